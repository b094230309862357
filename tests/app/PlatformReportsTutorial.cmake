# A new game in the tutorial leaves the screen: the reminders start only once the tutorial is over,
# so none is scheduled (the file is absent or an empty list).
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
run_scripted_game(01_tutorial_left)
set(path ${WORK}/data/notifications.json)
if(EXISTS ${path})
  file(READ ${path} text)
  string(JSON count LENGTH "${text}")
  if(NOT count EQUAL 0)
    message(FATAL_ERROR "${count} reminders scheduled during the tutorial:\n${text}")
  endif()
endif()
