#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/player/Surface.h"
#include "game/player/SurfaceType.h"

// The step sounds of one surface type.
struct SurfaceSound {
    SurfaceType Type = SurfaceType::Snow;
    std::vector<std::shared_ptr<engine::AudioClip>> StepSounds;
};

// On the player's surface trigger: tracks the marked surfaces it touches and announces the step
// sounds of the surface underfoot. The surface touched last wins; on leaving one, the first of
// those still touched (in the order they were touched) takes over, or the default surface when
// none is left. Markers destroyed or deactivated while touched send no exit of their own, so
// every exit also drops them. The handler starts announcing 1 s after it starts (the default
// surface first), when its trigger is switched on. Each change of the steps heard is logged
// ("[SurfaceHandler] footsteps on Wood"), which is how a headless run sees where the player walks.
class SurfaceHandler : public engine::Behaviour {
public:
    static constexpr float ActivationDelay = 1.0f;

    static inline engine::Event<const std::vector<std::shared_ptr<engine::AudioClip>>&> OnChangeSurface;

    void SetSurface(SurfaceType type);
    // The first entry for the type, else the table's first entry; nullptr for an empty table.
    const SurfaceSound* GetSteps(SurfaceType type) const;
    SurfaceType GetLastActiveSurfaceType() const;
    int ActiveSurfaceCount() const { return static_cast<int>(_activeSurfaces.size()); }

    // Settings of the player object, in place before it starts.
    void SetStepSounds(std::vector<SurfaceSound> sounds) { _stepSounds = std::move(sounds); }
    void SetCollider(engine::Collider* collider) { _collider = collider; }
    void SetDefaultSurface(SurfaceType type) { _defaultSurface = type; }
    SurfaceType DefaultSurface() const { return _defaultSurface; }

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void ActivateSurfaceHandler();
    // Drops the markers destroyed or no longer active in the scene.
    void PurgeInactive();

    std::vector<SurfaceSound> _stepSounds;
    engine::Ref<engine::Collider> _collider;
    SurfaceType _defaultSurface = SurfaceType::Snow;
    // A set in the order its markers were touched.
    std::vector<engine::Ref<Surface>> _activeSurfaces;
    // The type of the steps announced last, for the log; none before the first.
    std::optional<SurfaceType> _announced;
};
