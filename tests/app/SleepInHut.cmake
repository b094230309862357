# A tired player uses the hut's bed: the sleep screen shows the sleep's duration, Sleep opens the
# resting window, which closes a few seconds later with the save message of waking on the HUD; the
# save file (read from the data folder: the script never saves) holds the clock moved on by the
# sleep's minutes and full energy. The run's end writes the file again a few game minutes later,
# so the check allows those.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/UiDump.cmake)
run_scripted_game(sleep resting)

file(READ ${WORK}/sleep-ui.json sleepUi)
ui_expect_shown("${sleepUi}" SleepUI/Window/Panel/Recovery recovery)
string(JSON text GET "${recovery}" text)
if(NOT text MATCHES "^Rested in ([0-9][0-9]) h ([0-9][0-9])min$")
  message(FATAL_ERROR "the sleep screen reads '${text}', not the sleep's duration\n${err}")
endif()
math(EXPR minutes "${CMAKE_MATCH_1} * 60 + ${CMAKE_MATCH_2}")
if(minutes LESS 60)
  message(FATAL_ERROR "a tired player's sleep takes only ${minutes} minutes")
endif()
ui_expect_shown("${sleepUi}" SleepUI/Window/Panel/SleepButton sleepButton)

file(READ ${WORK}/resting-ui.json restingUi)
ui_expect_shown("${restingUi}" TimeSkipUI/Window/Header header)
string(JSON title GET "${header}" text)
if(NOT title STREQUAL "Resting")
  message(FATAL_ERROR "the time-skip window is titled '${title}', not Resting")
endif()

file(READ ${WORK}/woken-ui.json wokenUi)
ui_widget("${wokenUi}" TimeSkipUI/Window window)
string(JSON active GET "${window}" active)
if(active)
  message(FATAL_ERROR "the resting window is still open after the sleep")
endif()
ui_expect_shown("${wokenUi}" HUD/Information/SaveMessage/Text saved)

file(READ ${WORK}/data/Kelvaro.Quillmere save)
string(JSON slotType GET "${save}" ActiveSlotType)
string(JSON time GET "${save}" SaveSlots Slots ${slotType} Time)
math(EXPR expected "4200 + ${minutes}")
math(EXPR late "${expected} + 12")
if(time LESS expected OR time GREATER late)
  message(FATAL_ERROR "the save written on waking holds minute ${time}, not about ${expected} (a sleep of ${minutes})")
endif()
string(JSON energy GET "${save}" SaveSlots Slots ${slotType} Health Needs 1)
to_ten_thousandths(${energy} energy4)
if(energy4 LESS 9900)
  message(FATAL_ERROR "woken, the saved energy is ${energy}, not full")
endif()
