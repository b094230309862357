# A free-play slot loaded has no story: the record shows it finished, at the story's length.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/QuestChecks.cmake)
run_scripted_game()
file(READ ${WORK}/save.json save)
expect_story_finished("${save}" 23)
