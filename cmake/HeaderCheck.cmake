# Every header compiles on its own: for each header under engine/, game/ and app/ a one-line
# translation unit that includes only it, compiled into the kelvaro_header_check target. A header
# that uses something it neither includes nor may use incomplete (an inline call through a
# forward-declared type, a template defined in another header) fails here by name, instead of
# compiling by luck wherever its includers happened to include the rest first.
#
# A header is never compiled as the main file: under `#pragma once` that reports false
# redefinitions.
file(GLOB_RECURSE KELVARO_CHECKED_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/engine/*.h ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/app/*.h)
if(NOT KELVARO_DEVELOPER_TOOLS)
  list(FILTER KELVARO_CHECKED_HEADERS EXCLUDE REGEX "^game/tools/")
endif()
set(KELVARO_HEADER_UNITS "")
foreach(header ${KELVARO_CHECKED_HEADERS})
  set(unit ${CMAKE_BINARY_DIR}/header_check/${header}.cpp)
  # Written only when its text changes, so a reconfigure recompiles nothing.
  file(CONFIGURE OUTPUT ${unit} CONTENT
       "// ${header} must compile on its own: include what it uses; a forward-declared type may\n// not be used inline (Ref<T> calls included).\n#include \"${header}\"\n")
  list(APPEND KELVARO_HEADER_UNITS ${unit})
endforeach()
add_library(kelvaro_header_check OBJECT EXCLUDE_FROM_ALL ${KELVARO_HEADER_UNITS})
# The engine's interface (include root, definitions) and its third-party include paths (Bullet,
# Recast), which its internal headers use.
target_link_libraries(kelvaro_header_check PRIVATE kelvaro_engine)
target_include_directories(kelvaro_header_check SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR})
target_compile_definitions(kelvaro_header_check PRIVATE KELVARO_VERSION="${PROJECT_VERSION}")
