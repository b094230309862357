# Helpers of the quest panel's, journal's and way-out arrow's scripted runs on dump-ui files (with
# UiDump.cmake).

# The English text of KEY in CONTENT's localization table.
function(english_text key out)
  file(STRINGS ${CONTENT}/localization.tsv line REGEX "^${key}\t")
  if(NOT line MATCHES "^[^\t]*\t[^\t]*\t[^\t]*\t([^\t]*)")
    message(FATAL_ERROR "no English text of ${key}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Fails unless the widget at PATH of the dump is on screen and reads TEXT.
function(expect_ui_text dump path text)
  ui_expect_shown("${dump}" ${path} widget)
  string(JSON shown GET "${widget}" text)
  if(NOT shown STREQUAL "${text}")
    message(FATAL_ERROR "${path} reads '${shown}', not '${text}'")
  endif()
endfunction()

# Fails if the widget at PATH is on screen.
function(expect_ui_hidden dump path)
  ui_widget("${dump}" ${path} widget)
  if(widget STREQUAL "")
    return()
  endif()
  string(JSON active GET "${widget}" active)
  string(JSON visible GET "${widget}" visible)
  if(active AND visible)
    message(FATAL_ERROR "${path} is on screen")
  endif()
endfunction()

# The number of children named NAME of the widget at PATH.
function(ui_children_named dump path name out)
  ui_widget("${dump}" ${path} widget)
  set(n 0)
  string(JSON count ERROR_VARIABLE none LENGTH "${widget}" children)
  if(NOT none AND count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON childName GET "${widget}" children ${i} name)
      if(childName STREQUAL "${name}")
        math(EXPR n "${n} + 1")
      endif()
    endforeach()
  endif()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# The rectangle of the widget at PATH in whole screen pixels into X_OUT Y_OUT (its corner nearest
# the screen's origin) W_OUT H_OUT.
function(ui_rect dump path x_out y_out w_out h_out)
  ui_widget("${dump}" ${path} widget)
  if(widget STREQUAL "")
    message(FATAL_ERROR "no widget ${path} in the UI dump")
  endif()
  foreach(key x y width height)
    string(JSON v GET "${widget}" rect ${key})
    string(REGEX REPLACE "\\..*" "" v "${v}")
    set(rect_${key} ${v})
  endforeach()
  set(${x_out} ${rect_x} PARENT_SCOPE)
  set(${y_out} ${rect_y} PARENT_SCOPE)
  set(${w_out} ${rect_width} PARENT_SCOPE)
  set(${h_out} ${rect_height} PARENT_SCOPE)
endfunction()
