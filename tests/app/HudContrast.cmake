# The HUD reads at a glance wherever the player stands: by day over the snow, over the sky and
# inside the hut, and by night over the snow and the sky, every icon of the status block (health,
# the four needs, the two worn-out clothes) has a contrast ratio of at least 3:1 against what lies
# around it on the screen (kelvaro_uicontrast). The pictures stay in WORK.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
set(icons HUD/Status/Health/Icon HUD/Status/Needs/Temperature/Icon HUD/Status/Needs/Hunger/Icon
          HUD/Status/Needs/Thirst/Icon HUD/Status/Needs/Energy/Icon HUD/Status/Clothes/Body HUD/Status/Clothes/Shoes
          HUD/Clock/Text)
set(base ${WORK})
file(MAKE_DIRECTORY ${base})
# The save's 17:05 of its third day, moved to noon and to midnight.
foreach(hour day:3600 night:4320)
  string(REPLACE ":" ";" parts ${hour})
  list(GET parts 0 name)
  list(GET parts 1 minutes)
  file(READ ${SAVE} save)
  string(REPLACE "\"Time\":3905" "\"Time\":${minutes}" moved "${save}")
  if(moved STREQUAL save)
    message(FATAL_ERROR "the save's clock is not at 3905 minutes")
  endif()
  set(WORK ${base}/${name})
  file(WRITE ${base}/${name}.save.json "${moved}")
  set(SAVE_OF_RUN ${SAVE})
  set(SAVE ${base}/${name}.save.json)
  run_scripted_game(snow sky hut)
  set(SAVE ${SAVE_OF_RUN})
  set(places snow sky)
  if(name STREQUAL "day")
    list(APPEND places hut)
  endif()
  foreach(place ${places})
    execute_process(COMMAND ${UICONTRAST} ${WORK}/${place}.png ${WORK}/${place}.json 3 ${icons}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE ratios ERROR_VARIABLE why)
    message(STATUS "${name} ${place}:\n${ratios}")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "an icon does not stand out by ${name} over the ${place} (at least 3 wanted):\n${ratios}${why}")
    endif()
  endforeach()
endforeach()
