#pragma once
#include <deque>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A test tool: where the player taps (the first touch or the left mouse button), a copy of the
// decal template is laid on the surface hit by the main camera's ray, facing out of it. Only in
// developer builds; a release build leaves it idle. At most `maxDecals` are kept, the oldest
// removed first, so a long test session cannot pile up objects without end.
class DecalSpawner : public engine::Behaviour {
public:
    // The template's prefab name (a scene value).
    std::string decalPrefab;
    float decalSize = 0.5f;
    int maxDecals = 64;

    static bool DeveloperBuild();

    void Update() override;
    // Lays one decal where a ray from the main camera through the screen point meets a collider;
    // false when nothing is hit or no decal could be made.
    bool SpawnAt(engine::Vector2 screenPoint);
    int decalCount() const { return static_cast<int>(_decals.size()); }

private:
    std::deque<engine::Ref<engine::GameObject>> _decals;
    bool _warnedRelease = false;
};
