/*
 * Chooses where a fleeing animal runs, at random among the points that suit it. The points come
 * either from SetPoints or, on the first query, from the holder's children, and from then on the
 * list is fixed. Points and player are kept as references that are asked again on each use.
 */
#include "game/wildlife/RetreatPointsHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/wildlife/WildlifeRandom.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerManager.h"

void RetreatPointsHolder::Start() {
    // A player given through SetPlayer before this runs is kept.
    if (!_player.Get())
        if (PlayerManager* player = PlayerManager::Instance(); player && !player->IsDestroyed()) _player = player->transform();
}

void RetreatPointsHolder::SetPoints(std::vector<engine::Transform*> points) {
    _retreatPointsCollection.assign(points.begin(), points.end());
    // Marks the list as final, so the children are not added to it later, even if the given list
    // is empty.
    _collected = true;
}

void RetreatPointsHolder::CollectChildren() {
    if (_collected) return;
    _collected = true;
    for (int i = 0; i < transform()->childCount(); ++i) _retreatPointsCollection.emplace_back(transform()->GetChild(i));
}

bool RetreatPointsHolder::HasPoints() {
    CollectChildren();
    for (const auto& point : _retreatPointsCollection)
        if (point.Get()) return true;
    return false;
}

engine::Transform* RetreatPointsHolder::GetRetreatPoint(engine::Vector3 currentPos) {
    CollectChildren();
    const engine::Transform* player = _player.Get();
    _candidates.clear();
    std::vector<engine::Transform*> all;
    for (const auto& ref : _retreatPointsCollection) {
        engine::Transform* point = ref.Get();
        if (!point) continue;
        all.push_back(point);
        const engine::Vector3 r = point->position();
        const float toAnimal = engine::Vector3::SqrDistance(r, currentPos);
        // With the animal 40 m and the player 50 m from a point, 2500 > 1600 passes, and 1600 also
        // beats the default minimum of 1000. With no player, only the minimum distance counts.
        const bool awayFromPlayer = !player || engine::Vector3::SqrDistance(r, player->position()) > toAnimal;
        if (awayFromPlayer && toAnimal > _minDistance) _candidates.push_back(point);
    }
    const std::vector<engine::Transform*>& pool = _candidates.empty() ? all : _candidates;
    if (pool.empty()) {
        if (!_toldEmpty) engine::Log::Warning("[RetreatPointsHolder] " + gameObject()->name + ": no retreat points");
        _toldEmpty = true;
        return nullptr;
    }
    return pool[static_cast<std::size_t>(WildlifeRandom().Range(0, static_cast<int>(pool.size())))];
}
