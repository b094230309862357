# A story game at quest 12, whose place is Signal Hill, loaded in the quarry: the panel says the
# task lies elsewhere and names Signal Hill; the arrow hangs over the east exit, pointing down at
# it, while the player faces it, and holds to the left border when the player turns south and to the
# bottom border when the player turns away west.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/UiDump.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/QuestViews.cmake)
run_scripted_game(02_facing 03_south 04_west)

file(READ ${WORK}/01_loaded.json loaded)
english_text(Quest_NotTargetScene elsewhere)
english_text(Quest_ReturnToTargetScene goOn)
english_text(SCENE_05_Name hill)
expect_ui_text("${loaded}" HUD/QuestPanel/Description "${elsewhere}")
expect_ui_text("${loaded}" HUD/QuestPanel/Counter "${goOn} ${hill}")

string(JSON width GET "${loaded}" screen width)
string(JSON height GET "${loaded}" screen height)
set(arrow HUD/MovePointer/Arrow)

# Facing the exit: the arrow near the middle of the screen, its glyph above the point it marks
# (screen rectangles count upward).
file(READ ${WORK}/02_facing.json facing)
ui_expect_shown("${facing}" ${arrow}/Pop/Rotate/Glyph glyph)
ui_rect("${facing}" ${arrow} ax ay aw ah)
ui_rect("${facing}" ${arrow}/Pop/Rotate/Glyph gx gy gw gh)
math(EXPR centreX "${ax} + ${aw} / 2 - ${width} / 2")
math(EXPR centreY "${ay} + ${ah} / 2 - ${height} / 2")
if(centreX GREATER 120 OR centreX LESS -120 OR centreY GREATER 120 OR centreY LESS -120)
  message(FATAL_ERROR "facing the exit, the arrow is ${centreX}, ${centreY} px from the middle")
endif()
math(EXPR rise "${gy} - ${ay}")
if(rise LESS 20)
  message(FATAL_ERROR "facing the exit, the arrow does not hang over it (its glyph ${rise} px above)")
endif()

# Turned south, the east lies to the left: the arrow holds to the left border.
file(READ ${WORK}/03_south.json south)
ui_expect_shown("${south}" ${arrow}/Pop/Rotate/Glyph glyph)
ui_rect("${south}" ${arrow} sx sy sw sh)
math(EXPR left "${sx} + ${sw} / 2")
if(left GREATER 90)
  message(FATAL_ERROR "turned south, the arrow is ${left} px from the left border")
endif()

# Turned away west, the exit straight behind: at the bottom border above the hotbar, the way round
# (screen rectangles count from the lower left).
file(READ ${WORK}/04_west.json west)
ui_expect_shown("${west}" ${arrow}/Pop/Rotate/Glyph glyph)
ui_rect("${west}" ${arrow} wx wy ww wh)
math(EXPR midY "${wy} + ${wh} / 2")
if(midY GREATER 130)
  message(FATAL_ERROR "turned away, the arrow is ${midY} px above the bottom border")
endif()
