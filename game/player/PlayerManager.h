#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/shell/SingletonBehaviour.h"
#include "game/shell/save/SavedPlayer.h"

class BreakHandler;
class BuildingHandler;
class CombatActor;
class EnergyController;
class HealthController;
class HungerController;
class InventoryManager;
class InventoryWeightHandler;
class Item;
class MobileController;
class PlayerDamageSenseTargetSupplier;
class PlayerHandsView;
class PlayerTemperature;
class TemperatureController;
class ThirstController;
class Vision;
class AnimalConfig;

namespace engine {
class NavMeshObstacle;
class Transform;
}

// The one object through which the rest of the game reaches the player: it sits on the player's
// root and holds the player's components, wired when the player is built, stable for the whole
// scene. Its own behaviour is small: the player's navigation obstacle is 0.5 wide outside an
// animal attack and takes the scene's radius during one; vision narrows to its default ray while
// aiming; an approved building is placed only when the crafting time skip has finished.
class PlayerManager final : public SingletonBehaviour<PlayerManager>, public SavedPlayer {
public:
    static constexpr float DefaultObstacleRadius = 0.5f;

    InventoryManager* Inventory() const;
    engine::Transform* PointerPoint() const;
    MobileController* Controller() const;
    ::BreakHandler* BreakHandler() const;
    ::Vision* Vision() const;
    PlayerTemperature* Temperature() const;
    HealthController* Health() const;
    TemperatureController* TemperatureNeed() const;
    HungerController* Hunger() const;
    ThirstController* Thirst() const;
    EnergyController* Energy() const;
    PlayerHandsView* Hands() const;
    ::CombatActor* CombatActor() const;

    // The item in the player's hands; null when the hands are empty or there is no inventory.
    const Item* ActiveItem() const;
    // True while an animal attacks the player.
    bool IsUnderAttack() const;
    // Where the default vision ray last hit.
    engine::Vector3 VisionPosition() const;
    // The player camera's transform.
    engine::Transform* CameraPoint() const;
    // Carried weight over capacity; 0 without an inventory.
    float WeightLoad() const;
    // The inventory's weight component, or null.
    InventoryWeightHandler* InventoryWeight() const;
    float ObstacleAttackRadius() const { return _playerObstacleAttackRadius; }

    // The interaction button's confirmation of a building: false when it cannot be built or
    // crafted now; true when the craft has started, and the building follows at its end.
    bool OnApproveBuilding();
    void BuildCraftedItem();

    // Wiring of the player's parts.
    struct Parts {
        InventoryManager* inventory = nullptr;
        engine::Transform* pointerPoint = nullptr;
        MobileController* controller = nullptr;
        ::BreakHandler* breakHandler = nullptr;
        ::Vision* vision = nullptr;
        PlayerTemperature* temperature = nullptr;
        HealthController* health = nullptr;
        TemperatureController* temperatureNeed = nullptr;
        HungerController* foodNeed = nullptr;
        ThirstController* thirstNeed = nullptr;
        EnergyController* energyNeed = nullptr;
        PlayerDamageSenseTargetSupplier* damageSense = nullptr;
        BuildingHandler* buildHandler = nullptr;
        PlayerHandsView* handsView = nullptr;
        ::CombatActor* combatActor = nullptr;
        engine::NavMeshObstacle* navObstacle = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetInventory(InventoryManager* inventory);
    void SetController(MobileController* controller);
    void SetHealth(HealthController* health);

    void OnEnable() override;
    void OnDisable() override;

    // What a save takes from the player and how a load places it (PlayerSavedState.cpp).
    bool IsGone() const override;
    engine::Vector3 SavedPosition() const override;
    engine::Quaternion SavedRotation() const override;
    std::optional<float> SavedHealth() const override;
    bool CanStandAt(engine::Vector3 position) const override;
    void ReturnToStartPoint(bool withRotation) override;
    void PlaceAt(engine::Vector3 position, std::optional<engine::Quaternion> rotation) override;

protected:
    void AfterInit() override;

private:
    void Initialize();
    void Bind(bool on);
    void SetObstacleRadius(float radius);
    void OnStartTimeSkipping();
    void OnFinishTimeSkipping();
    void OnSetAttacker(const AnimalConfig* animal);
    void OnClearAttacker();
    void OnStartAim();
    void OnFinishAim();
    void OnOpenConfirmationWindow();
    void OnCloseConfirmationWindow();

    engine::Ref<InventoryManager> _inventory;
    engine::Ref<engine::Transform> _pointerPoint;
    engine::Ref<MobileController> _controller;
    engine::Ref<::BreakHandler> _breakHandler;
    engine::Ref<::Vision> _vision;
    engine::Ref<PlayerTemperature> _temperature;
    engine::Ref<HealthController> _health;
    engine::Ref<TemperatureController> _temperatureNeed;
    engine::Ref<HungerController> _foodNeed;
    engine::Ref<ThirstController> _thirstNeed;
    engine::Ref<EnergyController> _energyNeed;
    engine::Ref<PlayerDamageSenseTargetSupplier> _damageSense;
    engine::Ref<BuildingHandler> _buildHandler;
    engine::Ref<PlayerHandsView> _handsView;
    engine::Ref<::CombatActor> _combatActor;
    engine::Ref<engine::NavMeshObstacle> _playerNavObstacle;
    float _playerObstacleAttackRadius = DefaultObstacleRadius;
};
