# A run ended from the terminal ends as the script's `quit` does: for each of SIGINT, SIGTERM and
# SIGHUP (the terminal closed), and for two SIGINTs 20 ms apart (the second comes while the game is
# ending, and waits for its save), headless and in the window (SDL's offscreen driver), a game
# started on a script whose first line is `place` puts the player where it asks once the location
# has loaded, and the signals then end the run with exit status 0, the quit save holding the
# player where it was placed and no temporary file left beside it; the run's lines are in the data
# directory's kelvaro.log.
include(${CMAKE_CURRENT_LIST_DIR}/SceneDump.cmake)
foreach(case INT TERM HUP INT,INT window:HUP window:INT,INT)
  string(REGEX REPLACE "^window:" "" signals ${case})
  string(REGEX REPLACE ",.*" "" signal ${signals})
  string(REPLACE "," "-" name ${case})
  string(REPLACE ":" "-" name ${name})
  set(work ${WORK}/${name})
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work}/data)
  configure_file(${SAVE} ${work}/data/Kelvaro.Quillmere COPYONLY)
  if(case MATCHES "^window:")
    set(frontEnd env SDL_VIDEODRIVER=offscreen ${KELVARO})
  else()
    set(frontEnd ${KELVARO} --headless)
  endif()
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/RunUntilSignalled.sh ${signals} ${work}/placed.json --
                          ${frontEnd} --seed 3 --script ${SCRIPT} --data-dir ${work}/data
                  WORKING_DIRECTORY ${work} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${case}: kelvaro exited with ${rc}, not 0 as after quit\n${out}\n${err}")
  endif()

  file(READ ${work}/placed.json placed)
  scene_object("${placed}" Player player)
  string(JSON x GET "${player}" position x)
  string(JSON z GET "${player}" position z)
  if(x LESS 3.5 OR x GREATER 3.7 OR z LESS 4.1 OR z GREATER 4.3)
    message(FATAL_ERROR "${case}: the player is at ${x} ${z}, not where the script's first line put it\n${err}")
  endif()

  file(READ ${work}/data/Kelvaro.Quillmere save)
  string(JSON slotType GET "${save}" ActiveSlotType)
  string(JSON x GET "${save}" SaveSlots Slots ${slotType} Location Position Position x)
  string(JSON z GET "${save}" SaveSlots Slots ${slotType} Location Position Position z)
  if(x LESS 3.5 OR x GREATER 3.7 OR z LESS 4.1 OR z GREATER 4.3)
    message(FATAL_ERROR "${case}: the save has the player at ${x} ${z}: no quit save was written\n${err}")
  endif()

  if(EXISTS ${work}/data/.Kelvaro.Quillmere.tmp)
    message(FATAL_ERROR "${case}: the quit save left its temporary file\n${err}")
  endif()

  file(READ ${work}/data/kelvaro.log log)
  foreach(line "[info] [Script] stage: placed" "[info] [App] SIG${signal}: ending the run")
    string(FIND "${log}" "${line}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${case}: kelvaro.log lacks \"${line}\"\n${log}")
    endif()
  endforeach()
endforeach()
