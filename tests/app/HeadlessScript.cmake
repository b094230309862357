# Runs the same script twice with the same seed and compares what it dumped.
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  file(MAKE_DIRECTORY ${WORK}/${run})
  execute_process(COMMAND ${KELVARO} --headless --seed 7 --script ${SCRIPT} --data-dir ${WORK}/${run}
                  WORKING_DIRECTORY ${WORK}/${run}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc}\n${out}\n${err}")
  endif()
  if(NOT EXISTS ${WORK}/${run}/scene.json)
    message(FATAL_ERROR "run ${run} wrote no scene dump\n${err}")
  endif()
endforeach()
file(READ ${WORK}/a/scene.json a)
file(READ ${WORK}/b/scene.json b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "two runs with one seed differ")
endif()
# A script with a bad line stops before running, naming the line, with a non-zero exit.
file(WRITE ${WORK}/bad.kvs "frames 2\njump high\n")
execute_process(COMMAND ${KELVARO} --headless --script ${WORK}/bad.kvs --data-dir ${WORK}/a
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "bad.kvs:2: unknown command")
  message(FATAL_ERROR "a bad script line was not reported: ${rc} ${err}")
endif()
