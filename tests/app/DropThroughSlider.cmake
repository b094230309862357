# Five branches dropped through the item menu and the quantity slider: after the save, the slot's
# inventory holds only the tinder fungus, and the dropped-items bag holding the five branches lies
# in front of the player (1 to 3.5 m ahead along the way the player faces, less than 1 m aside).
# The screenshots stay in WORK for a look.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
run_scripted_game(01_menu 02_slider 03_bag)
file(READ ${WORK}/save.json save)
file(READ ${CONTENT}/items.json items)
describe_saved_inventory("${save}" "${items}" held)
if(NOT held STREQUAL "TinderFungusx1")
  message(FATAL_ERROR "the inventory holds [${held}], not the tinder fungus alone\n${err}")
endif()

saved_trash_bag("${save}" SCENE_01 bag ahead aside)
if(NOT bag)
  message(FATAL_ERROR "no dropped-items bag among the scene's containers\n${err}")
endif()
string(JSON bagItems GET "${bag}" Items)
describe_items("${bagItems}" "${items}" thrown)
if(NOT thrown STREQUAL "Branchx5")
  message(FATAL_ERROR "the bag holds [${thrown}], not the five branches")
endif()

if(ahead LESS 10000 OR ahead GREATER 35000 OR aside GREATER 10000)
  message(FATAL_ERROR "the bag lies ${ahead} ahead and ${aside} aside of the player (1/10000 m), not in front")
endif()

# The bag is in the scene too.
include(${CMAKE_CURRENT_LIST_DIR}/SceneDump.cmake)
file(READ ${WORK}/scene.json dump)
find_named("${dump}" TrashContainer inScene)
if(NOT inScene)
  message(FATAL_ERROR "no TrashContainer in the scene dump")
endif()
