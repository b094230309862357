# The desktop's keys act on the topmost window only: I toggles the inventory, Escape answers the
# quantity and the craft count questions without closing the screen under them, closes the screen
# (and the crate's) without opening the pause menu, opens the pause menu only with nothing else
# open, and leaves it again. Nothing was dropped or crafted by the answered questions.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/UiDump.cmake)
run_scripted_game(06_paused 08_craft_asked)

set(screen InventoryScreen/Screen/TopBar/CloseButton)
set(slider InventoryPopups/QuantitySlider/Panel/CancelButton)
set(pause PauseUI/Window/Panel/Actions/ContinueButton)
set(crate InventoryScreen/Screen/ContainerPanel)
# Each dump with what must show in it: the inventory screen, the question, the pause menu, the
# crate's panel.
foreach(step "01_open:1:0:0:0" "02_closed:0:0:0:0" "03_asked:1:1:0:0" "04_answered:1:0:0:0"
             "05_screen_closed:0:0:0:0" "06_paused:0:0:1:0" "07_resumed:0:0:0:0" "08_craft_asked:1:1:0:0"
             "09_craft_answered:1:0:0:0" "10_craft_closed:0:0:0:0" "11_crate:1:0:0:1" "12_crate_closed:0:0:0:0"
             "13_crate_again:1:0:0:1" "14_crate_escaped:0:0:0:0")
  string(REPLACE ":" ";" parts ${step})
  list(GET parts 0 name)
  list(GET parts 1 wantScreen)
  list(GET parts 2 wantSlider)
  list(GET parts 3 wantPause)
  list(GET parts 4 wantCrate)
  ui_shown_in_file(${name} ${screen} isScreen)
  ui_shown_in_file(${name} ${slider} isSlider)
  ui_shown_in_file(${name} ${pause} isPause)
  ui_shown_in_file(${name} ${crate} isCrate)
  if(NOT isScreen EQUAL wantScreen OR NOT isSlider EQUAL wantSlider OR NOT isPause EQUAL wantPause
     OR NOT isCrate EQUAL wantCrate)
    message(FATAL_ERROR "${name}: inventory ${isScreen}, question ${isSlider}, pause menu ${isPause}, "
                        "crate ${isCrate}; wanted ${wantScreen}, ${wantSlider}, ${wantPause}, ${wantCrate}\n${err}")
  endif()
endforeach()
# The HUD is back with nothing open, its bag and pause button on screen.
foreach(name 07_resumed 14_crate_escaped)
  file(READ ${WORK}/${name}.json resumed)
  ui_expect_shown("${resumed}" HUD/InventoryButton bag)
  ui_expect_shown("${resumed}" HUD/PauseButton pauseButton)
endforeach()

file(READ ${WORK}/save.json save)
file(READ ${CONTENT}/items.json items)
describe_saved_inventory("${save}" "${items}" held)
if(NOT held STREQUAL "Branchx5;TinderFungusx2")
  message(FATAL_ERROR "the inventory holds [${held}] after the answered questions, not what it held\n${err}")
endif()
