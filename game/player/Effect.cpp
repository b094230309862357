/*
 * Builds need effects from JSON and switches them on and off. ReadJsonValue picks the class by
 * kind and fills it through ReadEffect. Speed and weight effects act directly on receivers found
 * through PlayerManager, while run and jump effects only raise static events. Each Revert sends
 * the opposite of its Apply, so the two must be called in pairs.
 */
#include "game/player/Effect.h"

#include <algorithm>
#include <string>

#include "engine/core/Json.h"
#include "engine/storage/Serial.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/player/JumpChanger.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"
#include "game/player/RunChanger.h"

namespace {

// Null while no PlayerManager exists; the speed effect then does nothing.
MobileController* Controller() {
    PlayerManager* player = PlayerManager::Instance();
    return player ? player->Controller() : nullptr;
}

InventoryWeightHandler* Weight() {
    PlayerManager* player = PlayerManager::Instance();
    return player ? player->InventoryWeight() : nullptr;
}

template <class T>
std::shared_ptr<const Effect> ReadEffect(engine::JsonReader& r, const engine::Json& json) {
    // Filled while still mutable, then handed out as pointer to const, because one effect may be
    // shared by several list entries.
    auto effect = std::make_shared<T>();
    engine::Json fields = json;
    fields.Erase("Kind");  // the choice of class, not a field of it
    r.ReadInto(fields, *effect);
    return effect;
}

}  // namespace

// The coefficient is a sum: -0.2 and -0.3 applied together add -0.5, and reverting the first
// leaves -0.3.
void SpeedChanger::Apply() const {
    if (MobileController* c = Controller()) c->AddSpeedCoefficient(_speedKoefficient);
}
void SpeedChanger::Revert() const {
    if (MobileController* c = Controller()) c->AddSpeedCoefficient(-_speedKoefficient);
}

void WeightChanger::Apply() const {
    if (InventoryWeightHandler* w = Weight()) w->ChangeWeightBonus(_weightChangeValue);
}
void WeightChanger::Revert() const {
    if (InventoryWeightHandler* w = Weight()) w->ChangeWeightBonus(-_weightChangeValue);
}

// A disabling effect switches stamina off as a whole and ignores the coefficient; otherwise the
// coefficient is added, and Revert adds its negative.
void RunChanger::Apply() const {
    if (_isRunDisable)
        OnChangeStaminaStatus.Invoke(false);
    else
        OnChangeStaminaCoefficient.Invoke(_staminaKoefficient);
}
void RunChanger::Revert() const {
    if (_isRunDisable)
        OnChangeStaminaStatus.Invoke(true);
    else
        OnChangeStaminaCoefficient.Invoke(-_staminaKoefficient);
}

void JumpChanger::Apply() const {
    if (_isJumpDisable)
        OnDisableJump.Invoke();
    else
        OnEnableJump.Invoke();
}
void JumpChanger::Revert() const {
    if (_isJumpDisable)
        OnEnableJump.Invoke();
    else
        OnDisableJump.Invoke();
}

void NeedEffectList::Init() {
    // The stable sort keeps entries with equal thresholds in their content order.
    std::stable_sort(Effects.begin(), Effects.end(),
                     [](const NeedEffectConfig& a, const NeedEffectConfig& b) { return a.NormalizedValue < b.NormalizedValue; });
    for (NeedEffectConfig& entry : Effects) entry.IsApplied = false;
}

void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, std::shared_ptr<const Effect>& effect) {
    // Cleared first, so a null value or an unknown kind cannot leave an earlier effect in place.
    // Null passes silently; a value that is not an object, or has no string kind, ends in the
    // warning below.
    effect.reset();
    if (json.IsNull()) return;
    std::string kind;
    if (const engine::Json* k = json.IsObject() ? json.Find("Kind") : nullptr; k && k->IsString()) kind = k->AsString();
    if (kind == "SpeedChanger")
        effect = ReadEffect<SpeedChanger>(r, json);
    else if (kind == "RunChanger")
        effect = ReadEffect<RunChanger>(r, json);
    else if (kind == "JumpChanger")
        effect = ReadEffect<JumpChanger>(r, json);
    else if (kind == "WeightChanger")
        effect = ReadEffect<WeightChanger>(r, json);
    else
        r.Warn(r.Here() + ": unknown effect kind \"" + kind + "\", no effect");
}
