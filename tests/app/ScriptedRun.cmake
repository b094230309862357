# Helpers of the scripted headless runs and of their checks of dump-save files.

# Runs the game on SCRIPT in a fresh WORK directory, starting from the save file SAVE, and fails
# unless it ends well and left each screenshot NAME.png named after SHOTS. SIZE (WxH), when set,
# is the screen's size. The game's error output is in `err` for later messages. The run's seed is
# 3, or SEED when it is defined ("none": the game's own, from the clock). STORE_SANDBOX, when set,
# is the desktop store's state (store-sandbox.json) the run starts with; LOCAL_GAMES_SETTINGS, when
# set, is copied into the data folder as local-games-settings.json.
macro(run_scripted_game)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/data)
  configure_file(${SAVE} ${WORK}/data/Kelvaro.Quillmere COPYONLY)
  if(DEFINED STORE_SANDBOX)
    file(WRITE ${WORK}/data/store-sandbox.json "${STORE_SANDBOX}")
  endif()
  # How the desktop games service answers this run (its FailReports, SignInStatus, delay).
  if(DEFINED LOCAL_GAMES_SETTINGS)
    configure_file(${LOCAL_GAMES_SETTINGS} ${WORK}/data/local-games-settings.json COPYONLY)
  endif()
  set(seedArgs --seed 3)
  if(DEFINED SEED)
    set(seedArgs --seed ${SEED})
    if(SEED STREQUAL "none")
      set(seedArgs "")
    endif()
  endif()
  set(sizeOption "")
  if(DEFINED SIZE)
    set(sizeOption --size ${SIZE})
  endif()
  execute_process(COMMAND ${KELVARO} --headless ${seedArgs} ${sizeOption} --script ${SCRIPT} --data-dir ${WORK}/data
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

# A second run on SECOND_SCRIPT in the same WORK directory, from the save the first run left (seed
# 3), failing unless it ends well and left the screenshot SHOT.png.
macro(run_from_that_save SECOND_SCRIPT SHOT)
  execute_process(COMMAND ${KELVARO} --headless --seed 3 --script ${SECOND_SCRIPT} --data-dir ${WORK}/data
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/${SHOT}.png)
    message(FATAL_ERROR "the second run exited with ${rc}\n${err}")
  endif()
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

# "NamexAmount" for each stack of the inventory of the active slot in the JSON `save` (dump-save),
# by the item names of the JSON `items`.
function(describe_saved_inventory save items out)
  string(JSON slotType GET "${save}" ActiveSlotType)
  string(JSON inventory GET "${save}" SaveSlots Slots ${slotType} Inventory Inventory Items)
  describe_items("${inventory}" "${items}" held)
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

# The dropped-items bag among SCENE's saved containers of the active slot of the JSON `save`, as
# JSON (empty when there is none), and where it lies from the saved player: `ahead` along the way
# the player faces and `aside` (unsigned), in ten-thousandths of a metre. The player faces along
# the yaw of the saved rotation: forward = (2wy, 1 - 2y^2) for a turn about the vertical axis alone.
function(saved_trash_bag save scene bag_out ahead_out aside_out)
  set(${bag_out} "" PARENT_SCOPE)
  string(JSON slotType GET "${save}" ActiveSlotType)
  string(JSON containers ERROR_VARIABLE missing GET "${save}" SaveSlots Slots ${slotType} Containers Containers ${scene})
  if(missing)
    return()
  endif()
  string(JSON count LENGTH "${containers}")
  set(bag "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON type GET "${containers}" ${i} Type)
      if(type STREQUAL "Trash")
        string(JSON bag GET "${containers}" ${i})
      endif()
    endforeach()
  endif()
  if(NOT bag)
    return()
  endif()
  string(JSON position GET "${save}" SaveSlots Slots ${slotType} Location Position)
  foreach(axis x z)
    string(JSON v GET "${position}" Position ${axis})
    to_ten_thousandths(${v} player_${axis})
    string(JSON v GET "${bag}" Position ${axis})
    to_ten_thousandths(${v} bag_${axis})
  endforeach()
  string(JSON v GET "${position}" CharacterRotation y)
  to_ten_thousandths(${v} qy)
  string(JSON v GET "${position}" CharacterRotation w)
  to_ten_thousandths(${v} qw)
  math(EXPR fx "2 * ${qw} * ${qy} / 10000")
  math(EXPR fz "10000 - 2 * ${qy} * ${qy} / 10000")
  math(EXPR dx "${bag_x} - ${player_x}")
  math(EXPR dz "${bag_z} - ${player_z}")
  math(EXPR ahead "(${dx} * ${fx} + ${dz} * ${fz}) / 10000")
  math(EXPR aside "(${dx} * ${fz} - ${dz} * ${fx}) / 10000")
  if(aside LESS 0)
    math(EXPR aside "0 - ${aside}")
  endif()
  set(${bag_out} "${bag}" PARENT_SCOPE)
  set(${ahead_out} ${ahead} PARENT_SCOPE)
  set(${aside_out} ${aside} PARENT_SCOPE)
endfunction()
