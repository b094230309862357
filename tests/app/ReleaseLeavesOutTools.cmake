# Configures the source tree as a release build (nothing is compiled) and reads what it would
# compile: no source of game/tools may be among it, and the game library must not be told the
# tools are there. The developer build running this check must hold them, so that a moved folder
# cannot make the check pass by matching nothing.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G Ninja -DCMAKE_BUILD_TYPE=Release
                        -DKELVARO_BUILD_TESTS=OFF -DKELVARO_BUILD_BENCH=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the release configuration failed (${rc})\n${out}\n${err}")
endif()
file(READ ${WORK}/compile_commands.json release)
string(FIND "${release}" "/game/tools/" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the release configuration compiles developer tools from game/tools")
endif()
string(FIND "${release}" "KELVARO_DEVELOPER_TOOLS" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the release configuration defines KELVARO_DEVELOPER_TOOLS")
endif()
file(READ ${WORK}/CMakeCache.txt cache)
if(NOT cache MATCHES "KELVARO_DEVELOPER_TOOLS:BOOL=OFF")
  message(FATAL_ERROR "the release configuration has the developer tools option on")
endif()
if(THIS_HAS_TOOLS)
  file(READ ${THIS_BUILD}/compile_commands.json developer)
  string(FIND "${developer}" "/game/tools/TestUIButtons.cpp" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "this developer build does not compile game/tools/TestUIButtons.cpp")
  endif()
endif()
file(REMOVE_RECURSE ${WORK})
