# A new game in the first location starts with the tutorial's start items: after a save, the
# dumped save tree holds them in the active slot's inventory, in the preset's order, once.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(COMMAND ${KELVARO} --headless --seed 3 --script ${SCRIPT} --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kelvaro exited with ${rc}\n${out}\n${err}")
endif()
file(READ ${WORK}/save.json save)
file(READ ${CONTENT}/items.json items)
file(READ ${CONTENT}/settings/StartInventoryItemsSettings.json presets)

string(JSON slotType GET "${save}" ActiveSlotType)
string(JSON inventory GET "${save}" SaveSlots Slots ${slotType} Inventory)
string(JSON added GET "${inventory}" IsInitialItemsAdded)
if(NOT added)
  message(FATAL_ERROR "the start items are not marked as given\n${inventory}")
endif()

# What the grid holds, as "name x amount".
set(saved "")
string(JSON count LENGTH "${inventory}" Inventory Items)
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON id GET "${inventory}" Inventory Items ${i} ID)
    string(JSON amount GET "${inventory}" Inventory Items ${i} Amount)
    string(JSON name GET "${items}" ${id} name)
    list(APPEND saved "${name}x${amount}")
  endforeach()
endif()

set(expected "")
string(JSON entries LENGTH "${presets}" PresetForTutorial AddedItems)
math(EXPR last "${entries} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" PresetForTutorial AddedItems ${i} _item)
  string(JSON amount GET "${presets}" PresetForTutorial AddedItems ${i} _quantity)
  list(APPEND expected "${name}x${amount}")
endforeach()

if(NOT saved STREQUAL expected)
  message(FATAL_ERROR "the saved inventory is [${saved}], the tutorial preset [${expected}]\n${err}")
endif()
