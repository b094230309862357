# Outputs never replace what the game keeps, and every write that fails ends the run non-zero:
# - a script whose dump names the save in the data folder stops before the run with FILE:LINE,
#   and the save is as it was;
# - each output command aimed at a full device ends the run with status 1 and a log line;
# - a game that cannot be saved at all (its data folder cannot be made, or its save cannot be
#   replaced) ends with status 3 and tells the player so.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
configure_file(${SAVE} ${WORK}/data/Kelvaro.Quillmere COPYONLY)
file(READ ${SAVE} original)

file(WRITE ${WORK}/over-save.kvs "wait 1\ndump-scene data/Kelvaro.Quillmere\nquit\n")
execute_process(COMMAND ${KELVARO} --headless --script ${WORK}/over-save.kvs --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "over-save.kvs:2: dump-scene: data/Kelvaro.Quillmere is the save")
  message(FATAL_ERROR "a dump over the save was not refused before the run: ${rc}\n${err}")
endif()
file(READ ${WORK}/data/Kelvaro.Quillmere after)
if(NOT after STREQUAL original)
  message(FATAL_ERROR "the save changed under a refused script")
endif()

foreach(command screenshot dump-save dump-scene dump-ui)
  file(WRITE ${WORK}/${command}.kvs "wait 0.5\n${command} /dev/full\nquit\n")
  execute_process(COMMAND ${KELVARO} --headless --seed 3 --script ${WORK}/${command}.kvs --data-dir ${WORK}/data
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(READ ${WORK}/data/kelvaro.log log)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${command} /dev/full ended with ${rc}, not 1\n${err}")
  endif()
  string(FIND "${log}" "[error] [Script] ${WORK}/${command}.kvs:2: cannot write /dev/full: No space left on device" at)
  if(at LESS 0)
    message(FATAL_ERROR "${command} /dev/full: no log line says it failed\n${log}")
  endif()
endforeach()

# A data folder under a plain file can never be made: no save of this run reaches the disk, and
# the run ends with a status of its own.
file(WRITE ${WORK}/file "")
file(WRITE ${WORK}/unsaved.kvs "save\nwait 1\nquit\n")
execute_process(COMMAND ${KELVARO} --headless --seed 3 --script ${WORK}/unsaved.kvs --data-dir ${WORK}/file/data
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT err MATCHES "\\[error\\] \\[App\\] the game could not be saved")
  message(FATAL_ERROR "a run whose data folder cannot be made ended with ${rc}, not 3\n${err}")
endif()

# A played save that can be read but not written (a directory where the save's temporary file
# goes, which fails even for root): the player is told where "saved" would show, the run ends with
# that status, headless and in the window (SDL's offscreen driver, where no message box is put
# up), and the save is as it was.
file(WRITE ${WORK}/blocked.kvs "wait 1\nsave\nwait 1\ndump-ui ${WORK}/blocked-ui.json\nquit\n")
foreach(frontEnd "${KELVARO};--headless" "env;SDL_VIDEODRIVER=offscreen;${KELVARO}")
  file(REMOVE_RECURSE ${WORK}/blocked)
  file(MAKE_DIRECTORY ${WORK}/blocked/.Kelvaro.Quillmere.tmp)
  file(WRITE ${WORK}/blocked/.Kelvaro.Quillmere.tmp/in-the-way "")
  configure_file(${SAVE} ${WORK}/blocked/Kelvaro.Quillmere COPYONLY)
  file(REMOVE ${WORK}/blocked-ui.json)
  execute_process(COMMAND ${frontEnd} --seed 3 --script ${WORK}/blocked.kvs --data-dir ${WORK}/blocked
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 3 OR NOT err MATCHES "\\[error\\] \\[App\\] the game could not be saved")
    message(FATAL_ERROR "${frontEnd}: a run that could not save ended with ${rc}, not 3\n${err}")
  endif()
  file(READ ${WORK}/blocked-ui.json ui)
  string(FIND "${ui}" "\"The game could not be saved\"" at)
  if(at LESS 0)
    message(FATAL_ERROR "${frontEnd}: the player was not told that the game could not be saved\n${err}")
  endif()
  file(READ ${WORK}/blocked/Kelvaro.Quillmere after)
  if(NOT after STREQUAL original)
    message(FATAL_ERROR "${frontEnd}: the save changed though no write could be made")
  endif()
endforeach()
