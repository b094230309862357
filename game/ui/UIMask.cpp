/*
 * Shows and hides full-screen masks in answer to events from the player's health, temperature and
 * movement. Requests meet in TryToShowMask and TryToHideMask, which start the alpha routines and
 * keep each mask's IsShowed flag. That flag stays set through the fade-out, so a new request
 * cannot start a fade-in against it.
 */
#include "game/ui/UIMask.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/player/HealthController.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerTemperature.h"
#include "game/player/TemperatureController.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"

void UIMask::SetMasks(std::vector<UIMasks> masks) {
    // A mask's position in the list decides which type it serves; its Type field is not consulted
    // here. A short list or an empty image is accepted with a warning.
    _masks = std::move(masks);
    for (UIMaskTypes type : engine::EnumMembers<UIMaskTypes>())
        if (static_cast<size_t>(type) >= _masks.size() || !_masks[static_cast<size_t>(type)].Mask.Get())
            engine::Log::Warning("[UIMask] no mask image for " + std::string(engine::EnumName(type)) +
                                 "; that mask never shows");
}

// Returns the entry even when it has no image, unlike Find, which the show and hide paths use
// because they need something to fade.
const UIMasks* UIMask::Get(UIMaskTypes type) const {
    const auto index = static_cast<size_t>(type);
    return index < _masks.size() ? &_masks[index] : nullptr;
}

UIMasks* UIMask::Find(UIMaskTypes type) {
    const auto index = static_cast<size_t>(type);
    return index < _masks.size() && _masks[index].Mask.Get() ? &_masks[index] : nullptr;
}

void UIMask::TryToShowMask(UIMaskTypes type) {
    if (SaveSystem* saves = SaveSystem::Instance(); saves && saves->IsActiveTutorial()) return;
    UIMasks* mask = Find(type);
    if (!mask || mask->IsShowed) return;
    mask->IsShowed = true;
    ++mask->TimesShown;
    StartRoutine(KVQLibrary::ChangeImageAlpha(mask->Mask, mask->Alpha, mask->AnimationTime));
    // Damage has no event that ends it, so it schedules its own hide. With a fade of 0.5 s, a hit
    // at 0 s starts fading out at 1.5 s, and the mask can be asked for again at 2 s.
    if (type == UIMaskTypes::Damage)
        StartRoutine(KVQLibrary::DelayedCall([this] { TryToHideMask(UIMaskTypes::Damage); }, DamageShowTime));
}

void UIMask::TryToHideMask(UIMaskTypes type) {
    UIMasks* mask = Find(type);
    if (!mask) return;
    StartRoutine(KVQLibrary::ChangeImageAlpha(mask->Mask, 0.0f, mask->AnimationTime));
    const auto index = static_cast<size_t>(type);
    // The flag is cleared only when the fade-out is over. The callback keeps an index rather than
    // the pointer, which would dangle if SetMasks replaced the list in the meantime.
    StartRoutine(KVQLibrary::DelayedCall([this, index] { _masks[index].IsShowed = false; }, mask->AnimationTime));
}

void UIMask::OnChangeMaskStatus(bool freezing) {
    const UIMasks* frost = Get(UIMaskTypes::Frozen);
    if (!frost) return;
    // Acts only when the report differs from the flag, so repeated reports of the same state do
    // not start the fade again.
    if (freezing && !frost->IsShowed)
        TryToShowMask(UIMaskTypes::Frozen);
    else if (!freezing && frost->IsShowed)
        TryToHideMask(UIMaskTypes::Frozen);
}

void UIMask::OnEnable() { Bind(true); }
void UIMask::OnDisable() { Bind(false); }

void UIMask::Bind(bool on) {
    BindEvent(on, TemperatureController::OnChangeMaskStatus, this, ENGINE_METHOD(UIMask::OnChangeMaskStatus));
    BindEvent(on, PlayerTemperature::OnEnterFreezeZone, this, ENGINE_METHOD(UIMask::OnEnterFreezeZone));
    BindEvent(on, PlayerTemperature::OnExitFreezeZone, this, ENGINE_METHOD(UIMask::OnExitFreezeZone));
    BindEvent(on, HealthController::OnGettingOutsideDamage, this, ENGINE_METHOD(UIMask::OnGettingOutsideDamage));
    BindEvent(on, MobileController::OnSit, this, ENGINE_METHOD(UIMask::OnSit));
    BindEvent(on, MobileController::OnStand, this, ENGINE_METHOD(UIMask::OnStand));
}
