# A thousand fires and a thousand shelters saved at one point each start and run their first 120
# frames within the test's time limit (set in CTest: started inside one another, their trigger
# volumes kept the physics busy for a minute and a half), and all of them are in the scene.
set(count 1000)
file(READ ${SAVE} template)
string(REPEAT "{\"Health\":60.0,\"Pos\":{\"x\":6.0,\"y\":0.3,\"z\":10.0},\"Rot\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},\"LocalAngleY\":0.0,\"HasLocalAngleY\":false,\"LastInteractionHour\":10,\"IsConstruction\":false,\"LastSavedMinute\":601.0,\"Id\":\"\"}," ${count} fires)
string(REPEAT "{\"Pos\":{\"x\":-3.0,\"y\":0.3,\"z\":12.0},\"Rot\":{\"x\":0.0,\"y\":180.0,\"z\":0.0},\"LocalRot\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},\"LocalAngleY\":0.0,\"HasLocalAngleY\":false,\"Condition\":80.0}," ${count} shelters)
string(REGEX REPLACE ",$" "" fires "${fires}")
string(REGEX REPLACE ",$" "" shelters "${shelters}")
string(REPLACE "@FIRES@" "${fires}" save "${template}")
string(REPLACE "@SHELTERS@" "${shelters}" save "${save}")
file(WRITE ${WORK}-save.json "${save}")
set(SAVE ${WORK}-save.json)
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
run_scripted_game(crowd)
# The dump is tens of megabytes: its lines are filtered as they are read.
foreach(kind Bonfire Shelter)
  file(STRINGS ${WORK}/scene.json found REGEX "\"name\": \"${kind}\"")
  list(LENGTH found n)
  if(n LESS ${count})
    message(FATAL_ERROR "only ${n} ${kind} in the scene, not the ${count} saved\n${err}")
  endif()
endforeach()
if(NOT err MATCHES "999 fires saved on top of others were set apart" OR
   NOT err MATCHES "999 shelters saved on top of others were set apart")
  message(FATAL_ERROR "the fires and shelters were not set apart\n${err}")
endif()
