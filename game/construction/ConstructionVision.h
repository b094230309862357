#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}  // namespace engine
class Bed;
class Bonfire;
class ConstructionObject;
class ConstructionZoneTrigger;
class Container;

// What the build aim found this frame: a free snap zone (its installation point and angles) or a
// plain point, held down to the highest the chosen piece may stand above the player.
struct ConstructionVisionData {
    engine::Ref<ConstructionZoneTrigger> Trigger;
    engine::Vector3 HitPoint{};
    engine::Vector3 HitAngle{};
    engine::Vector3 HitNormal{};
    // The plain hit point, kept when the ray meets nothing.
    engine::Vector3 HitPosition{};
    bool HasTrigger = false;
};

// What the take-apart aim rests on.
struct DestroyVisionData {
    engine::Ref<ConstructionObject> Object;
    bool HasObject = false;
};

// The construction mode's aim, on the player's camera: one ray along the view each frame, for the
// build (zones and ground) or for taking apart (pieces, and the fires, beds and boxes among them).
class ConstructionVision : public engine::Behaviour {
public:
    struct Settings {
        engine::Transform* player = nullptr;
        float maxVisionHeight = 1.0f;
        engine::LayerMask visionLayer;
        int layerLength = 8;
        engine::LayerMask destroyLayer;
        engine::LayerMask interactableLayer;
    };
    void SetSettings(const Settings& settings);

    const ConstructionVisionData& ConstructionData() const { return _constructionData; }
    const DestroyVisionData& DestroyData() const { return _destroyData; }
    Bonfire* GetBonfire() const;
    Bed* Shelter() const;
    Container* GetContainer() const;
    bool HasBonfire() const { return _hasBonfire; }
    bool HasShelter() const { return _hasShelter; }
    bool HasContainer() const { return _hasContainer; }
    bool IsActive() const { return _isActive; }
    bool IsDestroyModeActive() const { return _isDestroyModeActive; }
    ConstructionObject* OutlinedPiece() const;
    float MaxVisionHeight() const { return _maxVisionHeight; }
    int RayLength() const { return _layerLenght; }

    void EnableVision() { _isActive = true; }
    void DisableVision() { _isActive = false; }
    void EnableDestroyVision();
    void DisableDestroyVision();
    void DisableDestructionVision() { _isDestroyModeActive = false; }
    void OnChooseObjectToBuild(float maxHeight) { _maxVisionHeight = maxHeight; }

    // What the aims hold, set from outside while they rest (tests, and a tutorial pointing the way).
    void SetConstructionData(const ConstructionVisionData& data) { _constructionData = data; }
    void SetDestroyData(const DestroyVisionData& data) { _destroyData = data; }

    // One frame of each aim; public so that tests can drive them from a chosen pose.
    void UpdateBuildAim();
    void UpdateDestroyAim();

    void Update() override;

private:
    engine::Ref<engine::Transform> _player;
    float _maxVisionHeight = 1.0f;
    engine::LayerMask _visionLayer;
    int _layerLenght = 8;
    engine::LayerMask _destroyLayer;
    engine::LayerMask _interactableLayer;

    ConstructionVisionData _constructionData;
    DestroyVisionData _destroyData;
    engine::Ref<ConstructionObject> _lastDestroyObject;
    engine::Ref<Bonfire> _destroyableBonfire;
    engine::Ref<Bed> _destroyableShelter;
    engine::Ref<Container> _destroyableContainer;
    bool _isActive = false;
    bool _isDestroyModeActive = false;
    bool _hasBonfire = false;
    bool _hasShelter = false;
    bool _hasContainer = false;
};
