/*
 * Ties a bed to the sleep events while it is enabled, so its sleep flag follows the bed named by
 * the start event, and takes its bonus from the given settings or, without them, from its own
 * number.
 */
#include "game/world/Bed.h"

#include "game/shell/EventBinding.h"
#include "game/world/BonfireSettingsSO.h"
#include "game/world/SleepHandler.h"

Bed::Bed() {
    _type = InteractableTypes::Bed;
    _interaction = InteractionTypes::Sleep;
}

void Bed::SetBedConfig(std::shared_ptr<const BedSettingsSO> config, std::string assetName) {
    _bedConfig = std::move(config);
    _assetName = std::move(assetName);
}

float Bed::GetBedSleepBonus() const {
    return _bedConfig ? _bedConfig->GetBedBonus(SlotDifficulty(), _assetName) : _sleepBonus;
}

// A start naming another bed clears the flag, so two beds do not both read as slept in.
void Bed::OnStartSleep(Bed* bed, int) { _isSleep = bed == this; }
void Bed::OnFinishSleep() { _isSleep = false; }

void Bed::OnEnable() {
    BindEvent(true, SleepHandler::OnStartSleep, this, ENGINE_METHOD(Bed::OnStartSleep));
    BindEvent(true, SleepHandler::OnFinishSleep, this, ENGINE_METHOD(Bed::OnFinishSleep));
}

void Bed::OnDisable() {
    BindEvent(false, SleepHandler::OnStartSleep, this, ENGINE_METHOD(Bed::OnStartSleep));
    BindEvent(false, SleepHandler::OnFinishSleep, this, ENGINE_METHOD(Bed::OnFinishSleep));
}
