#include "game/inventory/SpawnSpreader.h"

#include <cmath>
#include <vector>

#include "engine/physics/Physics.h"

namespace {
// The golden angle: successive turns never line up, so the spiral fills a disc evenly.
constexpr float kGoldenAngle = 2.39996323f;
// A sunflower spiral of radius c * sqrt(k) leaves about 1.6 c between neighbours.
constexpr float kSpiralStep = 0.68f;
// How far above and below the saved point the ground is looked for under a moved one.
constexpr float kGroundSearchUp = 3.0f;
constexpr float kGroundSearchLength = 10.0f;
constexpr int kCellRange = 1 << 20;

// How far above the saved point a surface may be and still be the one it was saved on.
constexpr float kSavedOnTolerance = 0.01f;

bool GroundAt(engine::Vector3 p, float& height) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(p + engine::Vector3::up() * kGroundSearchUp, engine::Vector3::down(), hit,
                                  kGroundSearchLength, engine::LayerMask::DefaultRaycastLayers(),
                                  engine::QueryTriggerInteraction::Ignore))
        return false;
    height = hit.point.y;
    return true;
}

// The surface the crowded point was saved on: the first one at or below it. The things already
// standing there (the first of the crowd, made before the rest are placed) rise above it and
// are not taken for the ground.
bool GroundUnder(engine::Vector3 p, float& height) {
    std::vector<engine::RaycastHit> hits;
    engine::Physics::RaycastAll(p + engine::Vector3::up() * kGroundSearchUp, engine::Vector3::down(), hits,
                                kGroundSearchLength, engine::LayerMask::DefaultRaycastLayers(),
                                engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& hit : hits)
        if (hit.point.y <= p.y + kSavedOnTolerance) {
            height = hit.point.y;
            return true;
        }
    return false;
}
}  // namespace

std::int64_t SpawnSpreader::CellOf(engine::Vector3 p) const {
    const auto x = static_cast<std::int64_t>(std::floor(p.x / _spacing)) & (kCellRange - 1);
    const auto z = static_cast<std::int64_t>(std::floor(p.z / _spacing)) & (kCellRange - 1);
    return x * kCellRange + z;
}

bool SpawnSpreader::IsFree(engine::Vector3 p) const {
    const auto cx = static_cast<std::int64_t>(std::floor(p.x / _spacing));
    const auto cz = static_cast<std::int64_t>(std::floor(p.z / _spacing));
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
            const std::int64_t key = ((cx + dx) & (kCellRange - 1)) * kCellRange + ((cz + dz) & (kCellRange - 1));
            const auto it = _cells.find(key);
            if (it == _cells.end()) continue;
            for (const engine::Vector3& q : it->second)
                if (engine::Vector3::SqrDistance(p, q) < _spacing * _spacing) return false;
        }
    return true;
}

void SpawnSpreader::Remember(engine::Vector3 p) { _cells[CellOf(p)].push_back(p); }

engine::Vector3 SpawnSpreader::Place(engine::Vector3 wanted) {
    // A position no number can place is left to the caller's own checks.
    if (!engine::Finite(wanted) || _spacing <= 0.0f || IsFree(wanted)) {
        if (engine::Finite(wanted)) Remember(wanted);
        return wanted;
    }
    float ground = 0.0f;
    const bool hasGround = GroundUnder(wanted, ground);
    const float above = hasGround ? wanted.y - ground : 0.0f;
    int& turn = _nextTurn[CellOf(wanted)];
    for (;;) {
        ++turn;
        const float radius = kSpiralStep * _spacing * std::sqrt(static_cast<float>(turn));
        const float angle = kGoldenAngle * static_cast<float>(turn);
        engine::Vector3 p(wanted.x + radius * std::cos(angle), wanted.y, wanted.z + radius * std::sin(angle));
        if (!IsFree(p)) continue;
        float height = 0.0f;
        if (hasGround && GroundAt(p, height)) p.y = height + above;
        Remember(p);
        return p;
    }
}

void SpawnSpreader::Clear() {
    _cells.clear();
    _nextTurn.clear();
}
