# A skipped tutorial is over for good: completed with every tutorial scene counted, free play and
# a chosen difficulty saved, and the lessons' screen and the tutorial's cage gone from the scene.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TutorialChecks.cmake)
run_scripted_game(01_confirm 02_playmode 03_difficulty 04_play)
file(READ ${WORK}/save.json save)
expect_tutorial_record("${save}" true 3 Free true)
file(READ ${WORK}/scene.json scene)
expect_scene_object_active("${scene}" "TutorialUI" false)
expect_scene_object_active("${scene}" "TutorialObjects" false)
expect_scene_object_active("${scene}" "Exits/ToSCENE_02" true)
expect_scene_object_active("${scene}" "Exits/ToSCENE_03_1" true)
