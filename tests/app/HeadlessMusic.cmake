# A new game's first location plays its day music within seconds of starting, headless (the
# loopback device mixes it silently): the music system logs every track it starts. The hour's
# track waits a random 0 to 10 s, so the run lasts 12 s whatever the generator gave.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(COMMAND ${KELVARO} --headless --seconds 12 --seed 1 --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kelvaro exited with ${rc}\n${out}\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "\\[Music\\] music_day at hour 10")
  message(FATAL_ERROR "no day music in SCENE_01:\n${out}\n${err}")
endif()
