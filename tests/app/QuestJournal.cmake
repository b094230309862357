# A story game at quest 0 in the quarry: once the load has settled the quest panel shows the first
# quest's short text and its counter 0/1; its button opens the journal on the current page with
# the quest's short and full texts; the finished tab shows the finished page without a line; the
# close button closes the journal and the panel stays.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/UiDump.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/QuestViews.cmake)
run_scripted_game(01_panel 02_current 03_finished)
english_text(Quest_1_Short short)
english_text(Quest_1_Full full)

file(READ ${WORK}/01_panel.json panel)
expect_ui_text("${panel}" HUD/QuestPanel/Description "${short}")
expect_ui_text("${panel}" HUD/QuestPanel/Counter "0/1")
ui_expect_shown("${panel}" HUD/QuestPanel/JournalButton button)
expect_ui_hidden("${panel}" HUD/Journal)

file(READ ${WORK}/02_current.json current)
expect_ui_text("${current}" HUD/Journal/CurrentPage/ShortText "${short}")
expect_ui_text("${current}" HUD/Journal/CurrentPage/FullText "${full}")
ui_expect_shown("${current}" HUD/Journal/CurrentPage/Picture/Logo logo)
ui_expect_shown("${current}" HUD/Journal/CurrentPage/Icon icon)
expect_ui_hidden("${current}" HUD/Journal/FinishedPage)

file(READ ${WORK}/03_finished.json finished)
ui_expect_shown("${finished}" HUD/Journal/FinishedPage page)
expect_ui_hidden("${finished}" HUD/Journal/CurrentPage)
ui_children_named("${finished}" HUD/Journal/FinishedPage/List/Viewport/Content Row rows)
if(NOT rows EQUAL 0)
  message(FATAL_ERROR "the finished page of quest 0 lists ${rows} lines")
endif()

file(READ ${WORK}/04_closed.json closed)
expect_ui_hidden("${closed}" HUD/Journal)
expect_ui_text("${closed}" HUD/QuestPanel/Counter "0/1")
