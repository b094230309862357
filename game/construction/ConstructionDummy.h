#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "game/construction/ConstructionTypes.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine
struct ConstructionObjectConfig;

// The see-through preview of the piece being placed. It follows the aim (the mode poses it each
// frame) and decides from what its trigger touches and from its own rays whether the piece may be
// built there, painted green or red accordingly.
//
// Every touching collider is remembered with the counts and flags it raised, and its leaving undoes
// exactly those: a collectable's outline volume, ignored on the way in, takes nothing away on the
// way out, and one cut piece of furniture leaving does not clear the cut of another.
class ConstructionDummy : public engine::Behaviour {
public:
    // Check rays of floor-standing and plane pieces start this far above their points (and those
    // of under-roof pieces this far below).
    static constexpr float CheckRayLift = 0.4f;
    // A floor's four corner rays start this far from its middle on each axis, and this high.
    static constexpr float FloorCornerOffset = 1.0f;
    static constexpr float FloorCornerLift = 0.5f;

    struct Parts {
        ConstructionObjectTypes type = ConstructionObjectTypes::Basement;
        std::shared_ptr<const ConstructionObjectConfig> config;
        std::string buildingTemplate;
        engine::Transform* container = nullptr;
        std::vector<engine::MeshRenderer*> meshes;
        int limitTouches = 1;
        bool hasRaycastCheck = false;
        std::vector<engine::Transform*> pointsToCheck;
        bool hasRaycastCheckFloor = false;
        engine::Transform* pointToCheckFloor = nullptr;
        float rayLength = 5.0f;
        engine::LayerMask layerToRaycastCheck;
        engine::LayerMask breakableLayer;
        std::shared_ptr<engine::Material> correctMaterial;
        std::shared_ptr<engine::Material> wrongMaterial;
    };
    void SetParts(const Parts& parts);

    ConstructionObjectTypes Type() const { return _type; }
    const ConstructionObjectConfig* Config() const { return _config.get(); }
    const std::string& BuildingTemplate() const { return _buildingTemplate; }
    engine::Transform* SpawnPoint() const;

    // May be built here.
    bool Condition() const;
    bool TouchLimit() const;
    bool TriggerLimit() const { return _triggerCondition; }
    bool RaycastLimit() const { return _raycastCondition; }
    bool RestrictionArea() const { return _isAreaRestrictedForConstruction; }
    bool Animals() const { return _animalsCount > 0; }
    bool Breakable() const { return _breakableCount > 0 || _collectableCount > 0; }
    int TouchCount() const;
    int BreakableCount() const { return _breakableCount; }
    int AnimalsCount() const { return _animalsCount; }
    int CollectableCount() const { return _collectableCount; }
    bool WallThroughObjectCondition() const { return _isWallThroughObjectCondition; }
    // The look now on the renderers: true for the correct one.
    bool ShowsCorrect() const { return _lastCondition; }

    void ChangeTriggerCondition(bool status) { _triggerCondition = status; }
    void UpdateStatus();
    void EnableBuildedCondition();
    void DisableBuildedCondition();
    // True when the hit is neither the player nor any construction piece.
    static bool CheckRaycastHitCorrect(const engine::RaycastHit& hit);

    // This frame's rays (when the preview has any), then the look when the verdict changed. The
    // mode calls it after posing the preview.
    void UpdateRaycastCondition();
    void RefreshLook();

    // The touch changes, public so that tests can drive them without a physics step.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Awake() override;

private:
    // What one touching collider raised.
    struct Touch {
        engine::Ref<engine::Collider> collider;
        const engine::Collider* address = nullptr;
        bool listed = false;
        bool breakable = false;
        bool animal = false;
        bool collectable = false;
        bool cutsFurniture = false;
        bool restricts = false;
    };
    void Forget(const Touch& touch);
    void DropDeadTouches();
    void Recount();
    bool IsBreakable(const engine::Collider& other);
    bool RayHitsPiece(engine::Vector3 origin, engine::Vector3 direction, bool (*matches)(ConstructionObjectTypes)) const;

    ConstructionObjectTypes _type = ConstructionObjectTypes::Basement;
    std::shared_ptr<const ConstructionObjectConfig> _config;
    std::string _buildingTemplate;
    engine::Ref<engine::Transform> _container;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshes;
    int _limitTouches = 1;
    bool _hasRaycastCheck = false;
    std::vector<engine::Ref<engine::Transform>> _pointsToCheck;
    bool _hasRaycastCheckFloor = false;
    engine::Ref<engine::Transform> _pointToCheckFloor;
    float _rayLength = 5.0f;
    engine::LayerMask _layerToRaycastCheck;
    engine::LayerMask _breakableLayer;
    std::shared_ptr<engine::Material> _correctMaterial;
    std::shared_ptr<engine::Material> _wrongMaterial;

    std::vector<Touch> _touches;
    int _touchedCount = 0;
    int _breakableCount = 0;
    int _animalsCount = 0;
    int _collectableCount = 0;
    int _breakableLayerNumber = -1;
    bool _breakableLayerRead = false;
    bool _triggerCondition = false;
    bool _raycastCondition = true;
    bool _isAreaRestrictedForConstruction = false;
    bool _isWallThroughObjectCondition = true;
    bool _lastCondition = false;
};
