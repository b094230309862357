/*
 * Connects two game events and the application's focus to the device's notification service.
 * Either event clears old reminders, starts the service and sets the flag without which focus
 * changes are ignored. From then on, losing focus schedules the list and regaining it cancels
 * everything.
 */
#include "game/progression/Notification.h"

#include "engine/services/Services.h"
#include "engine/text/Localization.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"

void Notification::Bind(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, &Notification::OnLoadSave);
    BindEvent(on, TutorialUI::OnFinishTutorial, this, &Notification::OnFinishTutorial);
}

void Notification::OnEnable() { Bind(true); }
void Notification::OnDisable() { Bind(false); }

void Notification::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    // A slot still in the tutorial, or one without tutorial data, leaves the service untouched
    // until OnFinishTutorial.
    if (!slot || !slot->Tutorial || !slot->Tutorial->IsTutorialCompleted) return;
    engine::INotificationService& service = engine::Services::Notifications();
    // Cancelling first keeps a repeated load from adding a second set of reminders.
    service.CancelAll();
    _isInitialized = true;
    service.Start();
    ScheduleAll();
}

// Nothing is scheduled here: the player is still in the game, and the next loss of focus does it.
void Notification::OnFinishTutorial() {
    engine::INotificationService& service = engine::Services::Notifications();
    service.CancelAll();
    _isInitialized = true;
    service.Start();
}

void Notification::OnApplicationFocus(bool focused) {
    if (!_isInitialized) return;
    if (focused)
        engine::Services::Notifications().CancelAll();
    else
        ScheduleAll();
}

void Notification::ScheduleAll() {
    engine::INotificationService& service = engine::Services::Notifications();
    const engine::Localization& texts = engine::Localization::Current();
    for (size_t i = 0; i < _data.size(); ++i) {
        const NotificationData& entry = _data[i];
        engine::LocalNotification notification;
        // The texts are resolved now, so a reminder keeps the language current at scheduling.
        notification.title = texts.Get(entry.LocalCodeHeader);
        notification.text = texts.Get(entry.LocalCodeDescription);
        notification.delayHours = entry.Hours;
        notification.smallIcon = SmallIcon;
        notification.largeIcon = LargeIcon;
        notification.customData = "Notification #" + std::to_string(i);
        service.Schedule(notification);
    }
}
