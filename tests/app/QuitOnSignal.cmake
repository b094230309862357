# A run ended from the terminal ends as the script's `quit` does: for each of SIGINT and SIGTERM, a
# game started on a script whose first line is `place` puts the player where it asks once the
# location has loaded, and the signal then ends the run with exit status 0, the quit save holding
# the player where it was placed; the run's lines are in the data directory's kelvaro.log.
include(${CMAKE_CURRENT_LIST_DIR}/SceneDump.cmake)
foreach(signal INT TERM)
  set(work ${WORK}/${signal})
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work}/data)
  configure_file(${SAVE} ${work}/data/Kelvaro.Quillmere COPYONLY)
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/RunUntilSignalled.sh ${signal} ${work}/placed.json --
                          ${KELVARO} --headless --seed 3 --script ${SCRIPT} --data-dir ${work}/data
                  WORKING_DIRECTORY ${work} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "SIG${signal}: kelvaro exited with ${rc}, not 0 as after quit\n${out}\n${err}")
  endif()

  file(READ ${work}/placed.json placed)
  scene_object("${placed}" Player player)
  string(JSON x GET "${player}" position x)
  string(JSON z GET "${player}" position z)
  if(x LESS 3.5 OR x GREATER 3.7 OR z LESS 4.1 OR z GREATER 4.3)
    message(FATAL_ERROR "SIG${signal}: the player is at ${x} ${z}, not where the script's first line put it\n${err}")
  endif()

  file(READ ${work}/data/Kelvaro.Quillmere save)
  string(JSON slotType GET "${save}" ActiveSlotType)
  string(JSON x GET "${save}" SaveSlots Slots ${slotType} Location Position Position x)
  string(JSON z GET "${save}" SaveSlots Slots ${slotType} Location Position Position z)
  if(x LESS 3.5 OR x GREATER 3.7 OR z LESS 4.1 OR z GREATER 4.3)
    message(FATAL_ERROR "SIG${signal}: the save has the player at ${x} ${z}: no quit save was written\n${err}")
  endif()

  file(READ ${work}/data/kelvaro.log log)
  foreach(line "[info] [Script] stage: placed" "[info] [App] SIG${signal}: ending the run")
    string(FIND "${log}" "${line}" at)
    if(at LESS 0)
      message(FATAL_ERROR "SIG${signal}: kelvaro.log lacks \"${line}\"\n${log}")
    endif()
  endforeach()
endforeach()
