#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/shell/SingletonBehaviour.h"

namespace engine {
class Transform;
}

// The points of a gameplay scene that animals flee to. A fleeing animal runs to a point that
// lies nearer to it than to the player and well away from where it stands; when no point is
// like that, to any point. In a scene the holder's children are its points.
class RetreatPointsHolder : public SingletonBehaviour<RetreatPointsHolder> {
public:
    // Squared metres: about 31.6 m.
    static constexpr float DefaultMinDistance = 1000.0f;

    // None only when the holder has no points (logged once).
    engine::Transform* GetRetreatPoint(engine::Vector3 currentPos);
    bool HasPoints();

    void SetPoints(std::vector<engine::Transform*> points);
    void SetPlayer(engine::Transform* player) { _player = player; }
    void SetMinDistance(float squared) { _minDistance = squared; }

    void Start() override;

private:
    void CollectChildren();

    std::vector<engine::Ref<engine::Transform>> _retreatPointsCollection;
    float _minDistance = DefaultMinDistance;
    engine::Ref<engine::Transform> _player;
    bool _collected = false;
    bool _toldEmpty = false;
    std::vector<engine::Transform*> _candidates;
};
