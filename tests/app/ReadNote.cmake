# A note tapped in the inventory opens the note window and its close button shuts it (the tap on
# the close button fails the run while the window is not open over the screen); the reading is
# counted in the slot: one of the one note picked up. The screenshots stay in WORK for a look.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
run_scripted_game(01_note 02_closed)
file(READ ${WORK}/save.json save)
string(JSON slotType GET "${save}" ActiveSlotType)
string(JSON viewed GET "${save}" SaveSlots Slots ${slotType} ViewedNotes)
if(NOT viewed EQUAL 1)
  message(FATAL_ERROR "the note was read ${viewed} times, not once\n${err}")
endif()
