#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/wildlife/MovementBarrierSO.h"

class Bonfire;
class SaveData;
enum class ToolTypes;
class Weapon;
namespace engine {
class NavMeshObstacle;
}

// A radius round fire that animals respect: a following animal keeps outside it, an attacker
// takes its position at least a little beyond it, and no bite lands inside it.
class MovementBarrier : public engine::Behaviour {
public:
    float Radius() const { return _radius; }
    // The asset's radii for the active slot's difficulty, read anew each time.
    float ActiveRadius() const;
    float InactiveRadius() const;

    void SetConfig(std::shared_ptr<const MovementBarrierSO> config) { _config = std::move(config); }
    const MovementBarrierSO* Config() const { return _config.get(); }

protected:
    std::shared_ptr<const MovementBarrierSO> _config;
    float _radius = 0.0f;
};

// The player's torch: the barrier switches at once with what is in hand.
class TorchMovementBarrier : public MovementBarrier {
public:
    void ResetRadius() { _radius = InactiveRadius(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGettingTool(ToolTypes tool);
    void OnGettingWeapon(const Weapon*) { ResetRadius(); }
    void OnClearActiveSlot() { ResetRadius(); }
    void OnLoadSave(SaveData&);
};

// A bonfire's barrier: its radius follows the fire at once, while the fire's navmesh obstacle
// grows or shrinks to it over a few seconds so that paths bend round the fire smoothly.
class BonfireMovementBarrier : public MovementBarrier {
public:
    void SetParts(Bonfire* bonfire, engine::NavMeshObstacle* obstacle);
    bool IsActiveRadiusApplied() const { return _initializeRadius; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChangeHealth();

    engine::Ref<Bonfire> _bonfire;
    engine::Ref<engine::NavMeshObstacle> _navMeshObstacle;
    engine::RoutineHandle _radiusChange;
    bool _initializeRadius = false;
    bool _bound = false;
};
