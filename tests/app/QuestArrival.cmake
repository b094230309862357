# A story save at quest 6 arriving in SCENE_04: the arrival completes it at the load and the thawing
# quest, 7, starts 0.8 s later; the file written by a save holds it with its total 2, and the
# analytics report both.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SceneDump.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/QuestChecks.cmake)
run_scripted_game()
file(READ ${WORK}/settled.json save)
expect_quest_record("${save}" 7 2 true)
file(READ ${WORK}/data/Kelvaro.Quillmere file)
expect_quest_record("${file}" 7 2 true)
expect_analytics(Stats:Quest:EnterScene_6:Complete Stats:Quest:WarmingBonfire_7:Start)
