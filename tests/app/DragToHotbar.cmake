# The axe dragged from the grid onto the hotbar: after the save, the slot's hotbar holds the axe,
# linked to the grid's stack, which still holds it and the two branches. The screenshots (one while
# the stack is carried, one after the drop) stay in WORK for a look.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
run_scripted_game(01_dragging 02_dropped)
file(READ ${WORK}/save.json save)
file(READ ${CONTENT}/items.json items)
string(JSON slotType GET "${save}" ActiveSlotType)
string(JSON inventory GET "${save}" SaveSlots Slots ${slotType} Inventory)
string(JSON grid GET "${inventory}" Inventory Items)
describe_items("${grid}" "${items}" grid)
if(NOT grid STREQUAL "Axex1;Branchx2")
  message(FATAL_ERROR "the grid holds [${grid}], not the axe and the two branches\n${err}")
endif()
string(JSON hotbar GET "${inventory}" Hotbar Items)
describe_items("${hotbar}" "${items}" hotbar)
if(NOT hotbar STREQUAL "Axex1")
  message(FATAL_ERROR "the hotbar holds [${hotbar}], not the dragged axe\n${err}")
endif()
