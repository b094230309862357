# Helpers of the scripted headless runs and of their checks of dump-save files.

# Runs the game on SCRIPT in a fresh WORK directory, starting from the save file SAVE, and fails
# unless it ends well and left each screenshot NAME.png named after SHOTS. The game's error output
# is in `err` for later messages.
macro(run_scripted_game)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/data)
  configure_file(${SAVE} ${WORK}/data/Kelvaro.Quillmere COPYONLY)
  execute_process(COMMAND ${KELVARO} --headless --seed 3 --script ${SCRIPT} --data-dir ${WORK}/data
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "kelvaro exited with ${rc}\n${out}\n${err}")
  endif()
  foreach(shot ${ARGN})
    if(NOT EXISTS ${WORK}/${shot}.png)
      message(FATAL_ERROR "no screenshot ${shot}.png\n${err}")
    endif()
  endforeach()
endmacro()

# "NamexAmount" for each stack of a JSON list of saved items, by the item names of the JSON `items`
# (content/items.json).
function(describe_items list items out)
  set(held "")
  string(JSON count LENGTH "${list}")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON id GET "${list}" ${i} ID)
      string(JSON amount GET "${list}" ${i} Amount)
      string(JSON name GET "${items}" ${id} name)
      list(APPEND held "${name}x${amount}")
    endforeach()
  endif()
  set(${out} "${held}" PARENT_SCOPE)
endfunction()

# A JSON number as an integer count of ten-thousandths (2.81 -> 28100); a tiny number written with
# a negative exponent counts as 0.
function(to_ten_thousandths value out)
  if(value MATCHES "[eE]-")
    set(${out} 0 PARENT_SCOPE)
    return()
  endif()
  if(NOT value MATCHES "^(-?)([0-9]+)(\\.([0-9]*))?$")
    message(FATAL_ERROR "not a plain number: ${value}")
  endif()
  set(sign "${CMAKE_MATCH_1}")
  set(whole "${CMAKE_MATCH_2}")
  string(SUBSTRING "${CMAKE_MATCH_4}0000" 0 4 fraction)
  # The leading 1 keeps a fraction such as 0812 from being read as anything but decimal.
  math(EXPR v "${whole} * 10000 + 1${fraction} - 10000")
  if(sign STREQUAL "-")
    math(EXPR v "0 - ${v}")
  endif()
  set(${out} ${v} PARENT_SCOPE)
endfunction()
