#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/storage/EnumTraits.h"
#include "game/inventory/FishCollectable.h"
#include "game/minigames/FishingFish.h"

// The phases of a fishing visit, as hints, analytics and the screen name them. No hint is ever
// started for Catch.
enum class FishingHintStage {
    None = 0,
    Chase = 1,
    Tension = 2,
    Catch = 3,
};
ENGINE_ENUM_NAMES(FishingHintStage, None, Chase, Tension, Catch)

// One phase of a visit.
class IFishingState {
public:
    virtual ~IFishingState() = default;
    // Whether the player may leave during this phase.
    virtual bool CanExitEarly() const = 0;
    // Called after the previous phase's Exit.
    virtual void Enter() = 0;
    // A second call does no harm.
    virtual void Exit() = 0;
    // One frame of the phase, once per frame while the visit is open.
    virtual void Tick() = 0;
};

// What the three phases of one hole share: the fish rolled for the attempt, the hooked fish once
// there is one, and where the landed fish goes.
class FishingCatchContext {
public:
    FishingFishConfigPtr FishConfig;
    engine::Ref<FishCollectable> SpawnedFish;
    engine::Ref<engine::Transform> DropPoint;

    bool HasFishConfig() const { return FishConfig != nullptr; }
    bool HasSpawnedFish() const { return SpawnedFish.Get() != nullptr; }
    void Clear() {
        FishConfig = nullptr;
        SpawnedFish = nullptr;
        DropPoint = nullptr;
    }
    void SetFish(FishingFishConfigPtr fish) { FishConfig = std::move(fish); }
    void SetSpawnedFish(FishCollectable* fish) { SpawnedFish = fish; }
    void SetDropPoint(engine::Transform* point) { DropPoint = point; }
};
