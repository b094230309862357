#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/construction/ConstructionObjectConfig.h"
#include "game/construction/ConstructionSaveData.h"
#include "game/construction/ConstructionTypes.h"
#include "game/construction/ConstructionZoneTrigger.h"

namespace engine {
class GameObject;
class NavMeshObstacle;
class Outline;
class ParticleSystem;
class Transform;
}  // namespace engine

// A built piece of a house. Its colliders count as one object for the player's sight, so a wall
// does not hide the door it holds. It offers snap zones for further pieces, counts the pieces that
// rest on it (its connected count) and refuses to be taken apart while it carries any or while a
// zone of it other than a floor's is occupied.
class ConstructionObject : public engine::Behaviour {
public:
    // A signal point's ray starts this far above the point, so it finds the floor the point rests on.
    static constexpr float SignalRayLift = 0.4f;
    // Squared metres: a zone whose installation point lies this near a removed piece was its place.
    static constexpr float FreeZoneSqrDistance = 0.1f;
    // Seconds the navigation obstacle takes to grow to its size after a build or a load.
    static constexpr float ObstacleGrowTime = 3.0f;

    // The pieces of the scene, while they are enabled, in the order they became so.
    static const std::vector<ConstructionObject*>& ScenePieces();

    struct Parts {
        std::shared_ptr<const ConstructionObjectConfig> config;
        ConstructionObjectTypes type = ConstructionObjectTypes::Basement;
        std::vector<ConstructionTriggerCollection> triggers;
        std::vector<engine::GameObject*> skins;
        engine::NavMeshObstacle* navMeshObstacle = nullptr;
        int rayLength = 2;
        engine::LayerMask layerToRaycastCheck;
        std::vector<engine::Transform*> pointsToSendSignal;
        engine::ParticleSystem* constructionFx = nullptr;
        engine::Outline* outline = nullptr;
    };
    void SetParts(const Parts& parts);

    const ConstructionObjectConfig* Config() const { return _config.get(); }
    ConstructionObjectTypes Type() const { return _type; }
    int ConnectedCount() const { return _connectedObjectsCount; }
    bool HasConnectedObjects() const { return _connectedObjectsCount > 0; }
    int SkinNumber() const { return _skinNumber; }
    bool IsOutlineEnabled() const { return _isOutlineEnabled; }
    // Every zone in the flat order: the groups in order, each group's zones in order.
    std::vector<ConstructionZoneTrigger*> Zones() const;
    const std::vector<ConstructionTriggerCollection>& Triggers() const { return _triggers; }
    // The skin objects still there.
    int SkinsLeft() const;

    // A recipe was chosen: the free zones of the groups that wait for its kind switch on, all
    // others off.
    void OnChooseObjectToBuild(ConstructionObjectTypes type);
    void DisableTriggerZones();
    // The freshly built piece: its effect, its obstacle growing in, +1 to what it rests on, its skin.
    void OnStand(int skinNumber);
    bool CanBeDestroyed() const;
    // A piece at `objectPos` is being removed: the zones of this piece it occupied are free again.
    void OnDestroyConstructionObject(engine::Vector3 objectPos);
    // Taken apart: its routines stop, half its resources come back (a box's or a closet's
    // contents too; what finds no room goes into the dropped-items bag), its effect plays on its
    // own, what it rested on hears -1, and it shrinks away. It leaves the scene's pieces at once.
    void Destroy();
    // Seconds the shrink takes, and the piece's and the detached effect's lives after it starts.
    static constexpr float ShrinkTime = 0.03f;
    static constexpr float DestroyDelay = 0.1f;
    static constexpr float EffectLife = 2.0f;
    bool IsBeingDestroyed() const { return _isBeingDestroyed; }
    void OnStartLookToDestroy();
    void OnStopLookToDestroy();
    void OnPlacingObject(int connectedValue);
    // Keeps the skin of that index and destroys the others; a number past them destroys all.
    void UpdateSkin(int skinNumber);
    void InitializeNavMeshObstacle();
    // The light switch of a light piece; false for the others (and for lights without a switch).
    bool GetSwitchStatus() const;
    // Adds `connectedValue` to every piece the recipe's support rays find (Algorithms of the
    // signal: floor and plane rays down, wall rays back, roof rays up), once per ray.
    void TryToSendConnectedSignal(int connectedValue);

    ConstructionSaveStructure GetSavingData() const;
    // A piece made from the save: busy flags in flat order (false = busy; flags past the zones are
    // ignored), the connected count as saved (no signals), the skin and the obstacle growing in.
    void LoadStatuses(const std::vector<bool>& statuses, int connectedCount, int skinNumber, bool controlStatus);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetOutlines(bool on);

    std::shared_ptr<const ConstructionObjectConfig> _config;
    ConstructionObjectTypes _type = ConstructionObjectTypes::Basement;
    std::vector<ConstructionTriggerCollection> _triggers;
    std::vector<engine::Ref<engine::GameObject>> _skins;
    engine::Ref<engine::NavMeshObstacle> _navMeshObstacle;
    engine::Vector3 _obstacleSize{};
    int _rayLength = 2;
    engine::LayerMask _layerToRaycastCheck;
    std::vector<engine::Ref<engine::Transform>> _pointsToSendSignal;
    engine::Ref<engine::ParticleSystem> _constructionFx;
    engine::Ref<engine::Outline> _outline;
    int _connectedObjectsCount = 0;
    int _skinNumber = 0;
    bool _isOutlineEnabled = false;
    bool _isBeingDestroyed = false;
};
