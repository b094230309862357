# The inventory opened by a tap, a torch crafted from the recipe panel: after the save, the slot's
# inventory holds the torch and no longer the two branches and the fungus it was made of. The
# screenshots stay in WORK for a look.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
run_scripted_game(01_inventory 02_tools 03_crafted)
file(READ ${WORK}/save.json save)
file(READ ${CONTENT}/items.json items)
string(JSON slotType GET "${save}" ActiveSlotType)
string(JSON inventory GET "${save}" SaveSlots Slots ${slotType} Inventory Inventory Items)
describe_items("${inventory}" "${items}" held)
if(NOT held STREQUAL "Torchx1")
  message(FATAL_ERROR "the inventory holds [${held}], not the crafted torch alone\n${err}")
endif()
