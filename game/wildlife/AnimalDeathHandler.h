#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class AIController;
class Collectable;
struct AIBloodSO;
namespace engine {
class Collider;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

// An animal's death as the player sees it: blood, then after the species' delay the loot falling
// round the corpse, then the corpse sinking into the snow before the spawner hides it. A corpse
// the dog killed to bring to the player waits with its loot until the dog puts it down.
class AnimalDeathHandler : public engine::Behaviour {
public:
    // Each loot pick-up as it is made, already falling.
    static inline engine::Event<Collectable*> OnDropLoot;
    // The corpse has sunk and may be hidden.
    static inline engine::Event<AIController*> OnDeathDeactivate;

    // How far and how long the corpse sinks, and when after the start of sinking it is handed back.
    static constexpr float SinkDepth = 2.0f;
    static constexpr float SinkSeconds = 5.0f;
    static constexpr float DeactivateDelay = 6.0f;
    // Loot starts this high above the ground, within this distance on each flat axis.
    static constexpr float LootDropHeight = 3.0f;
    static constexpr float LootDropRadius = 1.0f;

    AIController* Controller() const;
    // The species' blood settings; none without a controller or a species.
    const AIBloodSO* Config() const;

    // A row's count after the butcher skill: halves go to the even neighbour (2.5 is 2, 4.5 is 4).
    static int LootQuantity(int quantity, float lootCoef);
    void CreateLoot();
    void CreateLootAt(engine::Vector3 center);

    // The dog's prey. `dog` is the dog that reserves it: should that dog be destroyed or switched
    // off before it puts the corpse down, the corpse's loot is dropped where it lies instead of
    // waiting for ever.
    bool TryReserveForDog(const engine::Behaviour* dog = nullptr);
    void ReleaseDogReservation();
    void EnableDeferredDogLootDrop(engine::Transform* carryAnchor);
    bool CompleteDeferredDogLootDrop(engine::Vector3 position);
    bool ForceDropDeferredLootAt(engine::Vector3 position);

    bool IsReservedByDog() const { return _isReservedByDog; }
    bool IsDeferredDogLootDrop() const { return _useDeferredDogLootDrop; }
    bool IsDeferredLootDropCompleted() const { return _isDeferredLootDropCompleted; }
    bool IsCarriedByDog() const { return _isCarriedByDog; }
    bool IsDying() const { return _deathRoutine.IsRunning(); }
    bool IsSinking() const { return _isSinking; }

    void SetController(AIController* controller);
    void SetDeathFx(engine::ParticleSystem* fx);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Death(AIController* controller);
    void SpawnBloodSpheres();
    engine::Routine DelayedDestroy();
    engine::Routine AfterLoot();
    engine::Routine SinkAndHide();
    bool IsDeferredDropPending() const { return _useDeferredDogLootDrop && !_isDeferredLootDropCompleted; }
    bool HasReservingDogLeft() const;
    void AttachCorpseToDogCarryAnchor(engine::Transform* carryAnchor);
    void HideCorpseForDogCarry();
    void DetachCorpseFromDogCarry(engine::Vector3 position);
    void EnsureVisualCaches();
    void RestoreVisualState();
    void Bind(bool on);

    engine::Ref<AIController> _aiController;
    engine::Ref<engine::ParticleSystem> _deathFx;
    bool _isReservedByDog = false;
    bool _useDeferredDogLootDrop = false;
    bool _isDeferredLootDropCompleted = false;
    bool _isCarriedByDog = false;
    bool _isSinking = false;
    // A drop forced while the corpse was being switched off: its sinking runs once it is back on.
    bool _sinkWhenEnabled = false;
    bool _hasReservingDog = false;
    engine::Ref<engine::Behaviour> _reservingDog;
    std::vector<engine::Ref<engine::Renderer>> _cachedRenderers;
    std::vector<bool> _cachedRendererEnabledStates;
    std::vector<engine::Ref<engine::Collider>> _cachedColliders;
    std::vector<bool> _cachedColliderEnabledStates;
    engine::Ref<engine::Transform> _cachedOriginalParent;
    bool _hasCachedOriginalParent = false;
    engine::RoutineHandle _deathRoutine;
    bool _bound = false;
};
