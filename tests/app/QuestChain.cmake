# The first quest from the tutorial's skip: quest 0 current with its one marker, the mine's exit
# shut and the smoke over the chest; the walk to the chest completes it (the save file in the data
# folder holds quest 1, the safe's, with its total 1), walking on puts the smoke out, and the
# analytics report the quest's start and completion.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SceneDump.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/QuestChecks.cmake)
run_scripted_game(02_pointer 03_smoke)

file(READ ${WORK}/01_start.json save)
expect_quest_record("${save}" 0 1 true)
active_quest_record("${save}" quests)
string(JSON markers GET "${quests}" CurrentQuestMarkersStates)
if(NOT markers MATCHES "^\\[ *true *\\]$")
  message(FATAL_ERROR "quest 0 should show its one marker: ${markers}")
endif()
file(READ ${WORK}/01_scene.json scene)
expect_exit_open("${scene}" Exits/ToSCENE_04 false)
expect_smoke("${scene}" true)
scene_object("${scene}" QuestSystem system)
object_component("${system}" QuestSystem quests)
string(JSON current GET "${quests}" state current)
string(JSON active GET "${quests}" state active)
if(NOT current STREQUAL "Walk" OR NOT active)
  message(FATAL_ERROR "the first quest should be under way in the scene: ${quests}")
endif()

# At the chest, before the smoke: the quest done and the next one started, the smoke still there.
file(READ ${WORK}/03_at_chest.json save)
expect_quest_record("${save}" 1 1 true)
file(READ ${WORK}/03_scene.json scene)
expect_smoke("${scene}" true)
file(READ ${WORK}/04_in_smoke.json scene)
expect_smoke("${scene}" false)

file(READ ${WORK}/data/Kelvaro.Quillmere file)
expect_quest_record("${file}" 1 1 false)
expect_analytics(Stats:Quest:Walk_0:Start Stats:Quest:Walk_0:Complete)
