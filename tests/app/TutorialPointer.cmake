# The tutorial's pointer: over the marked pine with its distance while the pine is in view, held at
# a border with its arrow once the player turns away. The screenshots stay in WORK.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/UiDump.cmake)
run_scripted_game(01_over_the_pine 02_at_the_border)

set(pointer Pointers/Layer/TutorialPointer/Icon)
file(READ ${WORK}/pine.json pine)
ui_expect_shown("${pine}" ${pointer} icon)
ui_expect_shown("${pine}" ${pointer}/Distance label)
string(JSON distance GET "${label}" text)
if(NOT distance MATCHES "^[0-9]+\\.[0-9] m$")
  message(FATAL_ERROR "the pointer's label reads '${distance}'\n${err}")
endif()
ui_widget("${pine}" ${pointer}/Arrow arrow)
string(JSON arrowActive GET "${arrow}" active)
if(arrowActive)
  message(FATAL_ERROR "the arrow shows while the pine is in view\n${err}")
endif()

file(READ ${WORK}/away.json away)
ui_expect_shown("${away}" ${pointer}/Arrow/Head head)
