/*
 * Passes wear to the linked stack, then warns while the condition is under 15, with more than 150
 * seconds between warnings.
 */
#include "game/inventory/ClothSlot.h"

#include "engine/text/Localization.h"
#include "engine/time/Time.h"

void ClothSlot::ChangeCondition(float value) {
    if (!_linkedSlot || _linkedSlot->IsEmpty()) return;
    _linkedSlot->ChangeCondition(value);
    // Read back from the stack, so the worn copy matches what is stored.
    _condition = _linkedSlot->Condition();

    const float now = engine::Time::time();
    if (_condition < ConditionToShowThoughtAboutBrokenClothes && now - _lastShowTime > DelayBetweenClothesMessages) {
        OnCallThought.Invoke(engine::Localization::Current().Get("Thought_OnBadClothes"));
        OnBreakSoon.Invoke();
        _lastShowTime = now;
    }
}
