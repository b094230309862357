/*
 * Listens to the clock's hour event and answers noon with a thought and a day event, using one
 * flag to carry a skipped noon over to a later hour.
 */
#include "game/shell/time/NewDayInformer.h"

#include "engine/text/Localization.h"
#include "game/shell/time/TimeSystem.h"

void NewDayInformer::OnEnable() { TimeSystem::OnNewHour.Subscribe(this, ENGINE_METHOD(NewDayInformer::OnNewHour)); }

void NewDayInformer::OnDisable() {
    TimeSystem::OnNewHour.Unsubscribe(this, ENGINE_METHOD(NewDayInformer::OnNewHour));
}

void NewDayInformer::OnNewHour(int hour) {
    const TimeSystem* clock = TimeSystem::Instance();
    if (!clock || clock->ActiveDay() < MinDayToShowMessage) return;
    if (hour == HourToShowMessage) {
        if (clock->IsSkipMode()) {
            // Two noons in one skip still give a single message, numbered by the day it appears.
            _isNewDayMessageDelayed = true;
            return;
        }
    } else if (!_isNewDayMessageDelayed || clock->IsSkipMode()) {
        // After a skip over noon ending at 14:20, the 15:00 event gets past this.
        return;
    }
    const int day = clock->ActiveDay();
    OnCallThought.Invoke(engine::Localization::Current().Get(MessageKey) + " " + std::to_string(day));
    _isNewDayMessageDelayed = false;
    OnDaysGone.Invoke(day);
}
