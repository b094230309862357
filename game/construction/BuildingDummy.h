#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine

// The see-through ghost of a thing being placed. Its trigger lies a little into the ground it
// stands on, so the ground is one of the colliders it counts; one further obstacle is tolerated,
// a second is not. It is painted with the allowed material while it may be built, else with the
// refused one.
class BuildingDummy : public engine::Behaviour {
public:
    // Steeper ground than this (either tilt, in degrees) refuses the placement.
    static constexpr float MaxGroundAllowedAngle = 32.0f;
    // Counted colliders from this many on refuse it.
    static constexpr int MaxTouchedColliders = 3;

    // Fewer than three counted colliders, on ground that is not too steep.
    bool Condition() const { return TouchedCount() < MaxTouchedColliders && _angleCondition; }
    bool AngleCondition() const { return _angleCondition; }
    int TouchedCount() const;
    const std::string& BuildingTemplate() const { return _buildingTemplate; }

    void SetBuildingTemplate(std::string name) { _buildingTemplate = std::move(name); }
    void SetMeshes(std::vector<engine::MeshRenderer*> meshes);
    void SetMaterials(std::shared_ptr<engine::Material> correct, std::shared_ptr<engine::Material> wrong);

    // Reads the ghost's world tilt (x and z, each taken as 360 - a above 270) and repaints when
    // the verdict on it changes. The building mode calls it each frame after turning the ghost.
    void UpdateAngleCondition();
    // An angle read back from a transform, as a tilt: 333 is 27 degrees the other way.
    static float Tilt(float degrees) { return degrees > 270.0f ? 360.0f - degrees : degrees; }

    // Whether a collider the ghost touches stands in its way: the player, a fire's warm zone, a
    // temperature zone and a blocker zone that allows this thing do not.
    bool Counts(const engine::Collider& other) const;
    // The contact changes, public so that tests can drive them without a physics step.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Awake() override;

private:
    void Repaint();

    std::string _buildingTemplate;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshes;
    std::shared_ptr<engine::Material> _correctMaterial;
    std::shared_ptr<engine::Material> _wrongMaterial;
    std::vector<engine::Ref<engine::Collider>> _touchedColliders;
    bool _angleCondition = true;
    bool _painted = false;
    bool _paintedCorrect = true;
};
