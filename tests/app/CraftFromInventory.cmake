# The inventory opened by a tap, a torch crafted from the recipe panel, then the supply crate
# opened with the interaction key and emptied with take-all: after the save, the slot's inventory
# holds the torch and the crate's stacks (and no longer the two branches and the fungus the torch
# was made of), the crate's record is empty and the backpack beside it keeps its own. The
# screenshots stay in WORK for a look.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
run_scripted_game(01_inventory 02_tools 03_crafted 04_crate 05_taken)
file(READ ${WORK}/save.json save)
file(READ ${CONTENT}/items.json items)
string(JSON slotType GET "${save}" ActiveSlotType)
string(JSON inventory GET "${save}" SaveSlots Slots ${slotType} Inventory Inventory Items)
describe_items("${inventory}" "${items}" held)
list(SORT held)
set(expected "Branchx6;Coalx2;Stonex4;TinderFungusx3;Torchx1")
if(NOT held STREQUAL expected)
  message(FATAL_ERROR "the inventory holds [${held}], not [${expected}]\n${err}")
endif()
# The scene's boxes are saved in the handler's order: the backpack, then the crate.
string(JSON crate GET "${save}" SaveSlots Slots ${slotType} Containers Containers SCENE_01 1 Items)
describe_items("${crate}" "${items}" left)
if(NOT left STREQUAL "")
  message(FATAL_ERROR "the crate still holds [${left}]\n${err}")
endif()
string(JSON backpack GET "${save}" SaveSlots Slots ${slotType} Containers Containers SCENE_01 0 Items)
describe_items("${backpack}" "${items}" kept)
if(kept STREQUAL "")
  message(FATAL_ERROR "the backpack lost what it held\n${err}")
endif()
