/*
 * Turns trigger contacts into footstep changes. Enter and exit keep the list of touched markers
 * and end in SetSurface, which finds the sound entry for a type and raises OnChangeSurface. The
 * event goes out on each such call, even for an unchanged type, as long as the sound table is not
 * empty.
 */
#include "game/player/SurfaceHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/player/Surface.h"

void SurfaceHandler::SetSurface(SurfaceType type) {
    const SurfaceSound* steps = GetSteps(type);
    if (!steps) return;
    // Only a change is logged: walking over one kind of ground enters and leaves many colliders.
    if (steps->Type != _announced) {
        // Compares the entry found, not the type asked for: a type without an entry falls back to
        // the first one, and the log names what is heard.
        _announced = steps->Type;
        engine::Log::Info("[SurfaceHandler] footsteps on " + std::string(engine::EnumName(steps->Type)));
    }
    OnChangeSurface.Invoke(steps->StepSounds);
}

const SurfaceSound* SurfaceHandler::GetSteps(SurfaceType type) const {
    if (_stepSounds.empty()) return nullptr;
    for (const SurfaceSound& sound : _stepSounds)
        if (sound.Type == type) return &sound;
    // The pointer leads into the table itself, so it must not be kept across SetStepSounds.
    return &_stepSounds.front();
}

SurfaceType SurfaceHandler::GetLastActiveSurfaceType() const {
    // Skips references whose marker is gone, but does not check whether the marker is active.
    for (const auto& ref : _activeSurfaces)
        if (const Surface* surface = ref.Get()) return surface->Type;
    return _defaultSurface;
}

void SurfaceHandler::Start() {
    Invoke("ActivateSurfaceHandler", ActivationDelay, [this] { ActivateSurfaceHandler(); });
}

void SurfaceHandler::ActivateSurfaceHandler() {
    SetSurface(_defaultSurface);
    // Switched on after the default surface is announced, so the first contact overrides the
    // default and not the other way round.
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
}

void SurfaceHandler::OnDisable() {
    _activeSurfaces.clear();
    SetSurface(_defaultSurface);
}

void SurfaceHandler::OnTriggerEnter(engine::Collider& other) {
    Surface* surface = Surface::Of(other.gameObject());
    if (!surface) return;
    // Several colliders can lie under one marker; it is stored once and keeps its first place in
    // the order.
    const bool known = std::any_of(_activeSurfaces.begin(), _activeSurfaces.end(),
                                   [surface](const engine::Ref<Surface>& ref) { return ref.Get() == surface; });
    if (!known) _activeSurfaces.emplace_back(surface);
    SetSurface(surface->Type);
}

void SurfaceHandler::OnTriggerExit(engine::Collider& other) {
    Surface* surface = Surface::Of(other.gameObject());
    if (!surface) return;
    std::erase_if(_activeSurfaces, [surface](const engine::Ref<Surface>& ref) { return ref.Get() == surface; });
    // Has to come before the choice below, which would otherwise accept a marker that has been
    // switched off.
    PurgeInactive();
    SetSurface(_activeSurfaces.empty() ? _defaultSurface : GetLastActiveSurfaceType());
}

void SurfaceHandler::PurgeInactive() {
    std::erase_if(_activeSurfaces, [](const engine::Ref<Surface>& ref) {
        const Surface* surface = ref.Get();
        return !surface || !surface->gameObject()->activeInHierarchy();
    });
}
