/*
 * Keeps a list of the colliders touching a placement ghost and joins it with the ground tilt into
 * one verdict, shown by the ghost's material. Trigger contacts maintain the list and the building
 * mode asks for the tilt check; both paths end in Repaint, which swaps materials only when the
 * verdict changes. Contacts are held by handles that empty when the collider is destroyed, so the
 * count skips those.
 */
#include "game/construction/BuildingDummy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/construction/BuildingBlockerZone.h"
#include "game/player/PlayerManager.h"
#include "game/world/BonfireWarmZone.h"
#include "game/world/TemperatureZone.h"

int BuildingDummy::TouchedCount() const {
    // A collider destroyed while touching leaves an empty handle until its exit arrives.
    return static_cast<int>(std::count_if(_touchedColliders.begin(), _touchedColliders.end(),
                                          [](const engine::Ref<engine::Collider>& ref) { return ref.Get() != nullptr; }));
}

void BuildingDummy::SetMeshes(std::vector<engine::MeshRenderer*> meshes) {
    _meshes.clear();
    for (engine::MeshRenderer* mesh : meshes) _meshes.emplace_back(mesh);
}

void BuildingDummy::SetMaterials(std::shared_ptr<engine::Material> correct, std::shared_ptr<engine::Material> wrong) {
    _correctMaterial = std::move(correct);
    _wrongMaterial = std::move(wrong);
}

void BuildingDummy::Awake() {
    _touchedColliders.clear();
    Repaint();
}

bool BuildingDummy::Counts(const engine::Collider& other) const {
    engine::GameObject* go = other.gameObject();
    if (!go) return false;
    if (go->GetComponentInParent<PlayerManager>()) return false;
    if (go->GetComponent<BonfireWarmZone>() || go->GetComponent<TemperatureZone>()) return false;
    // The template name is compared at the moment of contact and the result is not looked at again
    // while the contact lasts.
    if (const auto* zone = go->GetComponent<BuildingBlockerZone>(); zone && zone->IsBuildable(_buildingTemplate))
        return false;
    return true;
}

void BuildingDummy::OnTriggerEnter(engine::Collider& other) {
    std::erase_if(_touchedColliders, [](const engine::Ref<engine::Collider>& ref) { return ref.Get() == nullptr; });
    // One entry for each collider: if a repeated enter added a second, ground plus one obstacle
    // would reach 3 and be refused.
    const bool known = std::any_of(_touchedColliders.begin(), _touchedColliders.end(),
                                   [&](const engine::Ref<engine::Collider>& ref) { return ref.Get() == &other; });
    if (!known && Counts(other)) _touchedColliders.emplace_back(&other);
    Repaint();
}

void BuildingDummy::OnTriggerExit(engine::Collider& other) {
    std::erase_if(_touchedColliders, [&](const engine::Ref<engine::Collider>& ref) {
        return ref.Get() == nullptr || ref.Get() == &other;
    });
    Repaint();
}

void BuildingDummy::UpdateAngleCondition() {
    const engine::Vector3 angles = transform()->eulerAngles();
    // Angles of 20 and 340 both pass as a tilt of 20; 200 is left as it is and fails against 32.
    const bool holds = Tilt(angles.x) <= MaxGroundAllowedAngle && Tilt(angles.z) <= MaxGroundAllowedAngle;
    if (holds == _angleCondition) return;
    _angleCondition = holds;
    Repaint();
}

void BuildingDummy::Repaint() {
    const bool correct = Condition();
    if (_painted && correct == _paintedCorrect) return;
    const std::shared_ptr<engine::Material>& material = correct ? _correctMaterial : _wrongMaterial;
    // Returns before the verdict is recorded, so a later Repaint tries again once the material has
    // been set.
    if (!material) return;
    _painted = true;
    _paintedCorrect = correct;
    for (const auto& ref : _meshes) {
        engine::MeshRenderer* mesh = ref.Get();
        if (!mesh) continue;
        // Every slot of the mesh gets the same material; a mesh that reports no slots still gets
        // one.
        const std::size_t slots = std::max<std::size_t>(1, mesh->sharedMaterials().size());
        mesh->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(slots, material));
    }
}
