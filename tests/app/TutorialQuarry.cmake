# The quarry's lessons from the player's arrival, the last of the tutorial: the bow and arrows
# taken from the hunter's stand, the shot at the hare, its meat taken where it fell, and the
# difficulty chosen. Run under several seeds and unseeded: where the meat falls is chance's.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TutorialChecks.cmake)
run_scripted_game()
file(READ ${WORK}/save.json save)
file(READ ${CONTENT}/items.json items)
describe_saved_inventory("${save}" "${items}" held)
if(NOT held MATCHES "RawMeatx1")
  message(FATAL_ERROR "the hare's meat was not taken; the inventory holds ${held}\n${err}")
endif()
expect_tutorial_record("${save}" true 3 Story true)
