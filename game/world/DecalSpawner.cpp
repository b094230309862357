/*
 * Turns a press into a decal: Update reads the press and hands its screen point to SpawnAt, which
 * casts the ray, makes the prefab at the hit and queues it in `_decals`. The queue is in order of
 * creation, so trimming from the front removes the oldest. The build check sits in Update alone; a
 * direct call of SpawnAt passes it by.
 */
#include "game/world/DecalSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/PrefabRegistry.h"

bool DecalSpawner::DeveloperBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void DecalSpawner::Update() {
    bool down = engine::Input::GetMouseButtonDown(0);
    engine::Vector2 at = engine::Input::mousePosition();
    // A touch replaces the mouse values, so a finger held or moving counts as no press.
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        down = touch.phase == engine::TouchPhase::Began;
        at = touch.position;
    }
    if (!down) return;
    if (!DeveloperBuild()) {
        if (!_warnedRelease) engine::Log::Info("[DecalSpawner] decals are a developer tool: idle in this build");
        _warnedRelease = true;
        return;
    }
    SpawnAt(at);
}

bool DecalSpawner::SpawnAt(engine::Vector2 screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || decalPrefab.empty()) return false;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Mathf::Infinity, engine::LayerMask::All()))
        return false;
    // Lifted 0.01 off the surface, as two faces in one plane would flicker.
    engine::GameObject* decal = engine::Instantiate(decalPrefab, hit.point + hit.normal * 0.01f);
    if (!decal) return false;
    decal->transform()->SetRotation(engine::Quaternion::LookRotation(hit.normal));
    decal->transform()->SetLocalScale(engine::Vector3(decalSize, decalSize, decalSize));
    _decals.emplace_back(decal);
    // The floor of 1 keeps the new decal even when `maxDecals` is 0 or negative.
    while (static_cast<int>(_decals.size()) > std::max(maxDecals, 1)) {
        if (engine::GameObject* oldest = _decals.front().Get()) engine::Destroy(oldest);
        _decals.pop_front();
    }
    return true;
}
