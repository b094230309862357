# The whole tutorial played through its three locations: completed with every tutorial scene
# counted, story mode on a chosen difficulty, the game in the quarry, the tutorial's screen and
# objects gone, the quarry's exits there (the mine's shut while the first quest runs) and the first
# quest under way. Every step's screen has no window over another.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TutorialChecks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/QuestChecks.cmake)
run_scripted_game(01_cutscene 02_lesson 03_finger 04_tree 05_fire 06_lodge 07_drag 08_bed 09_quarry 10_shot 11_meat
                  12_difficulty 13_play)
file(READ ${WORK}/save.json save)
expect_tutorial_record("${save}" true 3 Story true)
# The story's first quest is under way where the tutorial ended.
expect_quest_record("${save}" 0 1 true)
string(JSON slotType GET "${save}" ActiveSlotType)
string(JSON scene GET "${save}" SaveSlots Slots ${slotType} Location CurrentScene)
if(NOT scene STREQUAL "SCENE_03_1")
  message(FATAL_ERROR "the game is saved in ${scene}, not in the quarry")
endif()
file(READ ${WORK}/scene.json scene)
expect_scene_object_active("${scene}" "TutorialUI" false)
expect_scene_object_active("${scene}" "TutorialObjects" false)
foreach(exit ToSCENE_02 ToSCENE_01 ToSCENE_04 ToSCENE_05)
  expect_scene_object_active("${scene}" "Exits/${exit}" true)
endforeach()
# The hare's meat was taken: the last lesson in the quarry is the loot of the hunt.
file(READ ${CONTENT}/items.json items)
describe_saved_inventory("${save}" "${items}" held)
if(NOT held MATCHES "RawMeatx1")
  message(FATAL_ERROR "the hare's meat was not taken; the inventory holds ${held}")
endif()

# The screen of every step as the script met it: no text or button of one window lies on one of
# another (kelvaro_uioverlaps, which leaves out what a modal screen covers).
set(steps cutscene greeting look walk axe tree fire warmth path supplies needs open_inventory drink eat aid_kit
          close_inventory open_locker hat close_locker bed sleep back_door bow shoot meat difficulty free_play)
set(dumps "")
foreach(step ${steps})
  if(NOT EXISTS ${WORK}/ui/${step}.json)
    message(FATAL_ERROR "no dump of the step ${step}")
  endif()
  list(APPEND dumps ${WORK}/ui/${step}.json)
endforeach()
execute_process(COMMAND ${UIOVERLAPS} ${dumps} RESULT_VARIABLE rc OUTPUT_VARIABLE overlaps ERROR_VARIABLE why)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "windows lie on one another:\n${overlaps}${why}")
endif()
