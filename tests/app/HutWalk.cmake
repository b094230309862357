# A game in SCENE_01 past the tutorial: walking from the snow up the hut's steps changes the
# footsteps to wood (the surface handler logs each change), the interaction key opens the front door
# (its animator and door stop come on), the player ends on the wooden floor inside, still stepping
# on wood, and the stone thrown away there through the item menu lies in its bag on the floor in
# front of the player once the inventory closed (1.5 to 2.5 m ahead, less than 0.5 m aside), the
# tinder fungus kept.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SceneDump.cmake)
run_scripted_game(inside bag)

# The footsteps heard when each stage of the script was reached.
string(REGEX MATCHALL "\\[SurfaceHandler\\] footsteps on [A-Za-z]+|\\[Script\\] stage: [a-z ]+" events "${out}${err}")
set(steps "")
set(heard "")
foreach(event IN LISTS events)
  if(event MATCHES "footsteps on ([A-Za-z]+)")
    set(steps ${CMAKE_MATCH_1})
  elseif(event MATCHES "stage: (.+)$")
    list(APPEND heard "${CMAKE_MATCH_1}=${steps}")
  endif()
endforeach()
if(NOT heard STREQUAL "on the snow=Snow;at the door=Wood;on the floor=Wood")
  message(FATAL_ERROR "footsteps per stage: [${heard}], not snow, then wood on the steps and the floor\n${err}")
endif()

file(READ ${WORK}/door.json door)
file(READ ${WORK}/inside.json inside)
foreach(dump door inside)
  scene_object("${${dump}}" Hut/FrontDoor object)
  object_component("${object}" Animator animator)
  scene_object("${${dump}}" Hut/FrontDoor/Stop object)
  object_component("${object}" BoxCollider stop)
  if(NOT animator OR NOT stop)
    message(FATAL_ERROR "no front door with its animator and stop in ${dump}.json")
  endif()
  string(JSON opening GET "${animator}" enabled)
  string(JSON blocking GET "${stop}" enabled)
  set(${dump}_open "${opening}/${blocking}")
endforeach()
if(NOT door_open STREQUAL "OFF/OFF" OR NOT inside_open STREQUAL "ON/ON")
  message(FATAL_ERROR "the front door (animator/stop) was ${door_open} at the door and ${inside_open} inside, not closed then open")
endif()

# Inside the front room, standing on its floor (top at 1.75 m).
scene_object("${inside}" Player player)
string(JSON x GET "${player}" position x)
string(JSON y GET "${player}" position y)
string(JSON z GET "${player}" position z)
if(x LESS -7.45 OR x GREATER -4.65 OR z LESS 3.15 OR z GREATER 6.85 OR y LESS 1.7 OR y GREATER 1.85)
  message(FATAL_ERROR "the player is at ${x} ${y} ${z}, not on the floor of the hut's front room")
endif()

file(READ ${WORK}/save.json save)
file(READ ${CONTENT}/items.json items)
string(JSON slotType GET "${save}" ActiveSlotType)
string(JSON inventory GET "${save}" SaveSlots Slots ${slotType} Inventory Inventory Items)
describe_items("${inventory}" "${items}" held)
saved_trash_bag("${save}" SCENE_01 bag ahead aside)
if(NOT held STREQUAL "TinderFungusx1" OR NOT bag)
  message(FATAL_ERROR "the inventory holds [${held}] and the scene ${bag}, not the fungus and a bag\n${err}")
endif()
string(JSON bagItems GET "${bag}" Items)
describe_items("${bagItems}" "${items}" thrown)
string(JSON y GET "${bag}" Position y)
if(NOT thrown STREQUAL "Stonex1" OR ahead LESS 15000 OR ahead GREATER 25000 OR aside GREATER 5000 OR y LESS 1.7
   OR y GREATER 1.85)
  message(FATAL_ERROR "the bag holds [${thrown}] ${ahead} ahead, ${aside} aside (1/10000 m), ${y} m up: "
                      "not the stone on the floor in front of the player")
endif()
