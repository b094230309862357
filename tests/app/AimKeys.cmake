cmake_policy(SET CMP0057 NEW)
# The aim and shot keys act through the HUD's buttons: under the open inventory they neither raise
# the pistol nor fire it (the save keeps its five rounds), and with nothing open Q raises it, shows
# the cross-hair and the cancel button, and Q again lowers it. The screenshot of the aim stays in
# WORK for a look.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/UiDump.cmake)
run_scripted_game(03_aiming)

# Each dump with what must show: the inventory, the aim button, the cancel button, the cross-hair.
foreach(step "01_inventory:1:0:0:0" "02_closed:0:1:0:0" "03_aiming:0:0:1:1" "04_lowered:0:1:0:0")
  string(REPLACE ":" ";" parts ${step})
  list(GET parts 0 name)
  set(got "")
  set(want "")
  set(i 1)
  foreach(path InventoryScreen/Screen/TopBar/CloseButton HUD/ShootPanel/AimButton HUD/ShootPanel/CancelButton
               HUD/AimCursor)
    ui_shown_in_file(${name} ${path} on)
    list(GET parts ${i} expected)
    string(APPEND got " ${on}")
    string(APPEND want " ${expected}")
    math(EXPR i "${i} + 1")
  endforeach()
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${name}: inventory, aim, cancel, cross-hair shown${got}; wanted${want}\n${err}")
  endif()
endforeach()

file(READ ${WORK}/save.json save)
file(READ ${CONTENT}/items.json items)
describe_saved_inventory("${save}" "${items}" held)
if(NOT "PistolRoundsx5" IN_LIST held)
  message(FATAL_ERROR "the inventory holds [${held}]: a shot left under the open inventory\n${err}")
endif()
