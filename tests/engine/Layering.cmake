# The engine's modules, lowest first (docs/architecture.md, "Engine modules"). A module includes
# only itself and the modules of the levels below its own: never one beside it, never one above.
# Every folder of engine/ must be placed. engine/ includes nothing of game/ or app/, game/ sees
# no third-party header (an angle-bracket include with a dot or a slash in it) and no game file
# includes ExtensionMethods.h. Fails naming every file and include that breaks the order.
set(levels
  "core"
  "storage;time;input;crypto"
  "text;scene;services"
  "physics;anim"
  "character;nav;render"
  "audio;ui"
  "prefabs;frame")

set(bad "")
set(rank 0)
foreach(level ${levels})
  string(REPLACE ";" " " names "${level}")
  separate_arguments(names)
  foreach(m ${names})
    set(rank_${m} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

file(GLOB modules LIST_DIRECTORIES true ${ROOT}/engine/*)
set(checked 0)
foreach(dir ${modules})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(m ${dir} NAME)
  if(NOT DEFINED rank_${m})
    list(APPEND bad "engine/${m}: a module with no place in the order")
    continue()
  endif()
  file(GLOB_RECURSE files ${dir}/*.h ${dir}/*.cpp ${dir}/*.inl)
  foreach(f ${files})
    math(EXPR checked "${checked} + 1")
    file(RELATIVE_PATH rel ${ROOT} ${f})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      if(line MATCHES "\"engine/([^/\"]+)/[^\"]+\"")
        set(to ${CMAKE_MATCH_1})
        if(to STREQUAL m)
          continue()
        endif()
        if(NOT DEFINED rank_${to})
          list(APPEND bad "${rel}: ${line} (no such module)")
        elseif(NOT rank_${to} LESS rank_${m})
          list(APPEND bad "${rel}: ${line} (${to} is not below ${m})")
        endif()
      else()
        list(APPEND bad "${rel}: ${line} (outside engine/)")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE game_files ${ROOT}/game/*.h ${ROOT}/game/*.cpp)
foreach(f ${game_files})
  file(RELATIVE_PATH rel ${ROOT} ${f})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line ${lines})
    if(line MATCHES "<[^>]*[./][^>]*>")
      list(APPEND bad "${rel}: ${line} (a third-party header in the game)")
    endif()
  endforeach()
  # Its generator is seeded by the clock: game code draws from engine::Random, so that a seeded
  # run repeats.
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/shell/ExtensionMethods.h\"")
  if(lines)
    list(APPEND bad "${rel}: includes game/shell/ExtensionMethods.h (its time-seeded generator)")
  endif()
endforeach()

if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "includes against the module order:\n  ${text}")
endif()
list(LENGTH game_files n)
message(STATUS "engine: ${checked} files keep the module order; game: ${n} files include no third-party header")
