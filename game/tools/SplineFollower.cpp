/*
 * Moves its object at constant speed round a closed loop of points, facing along the current side.
 * Update measures the loop afresh each frame, so changed points take effect at once.
 */
#include "game/tools/SplineFollower.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SplineFollower::Update() {
    if (_points.size() < 2 || _speed <= 0.0f) return;
    float length = 0.0f;
    // The modulo joins the last point to the first; two points make a path there and back.
    for (size_t i = 0; i < _points.size(); ++i)
        length += engine::Vector3::Distance(_points[i], _points[(i + 1) % _points.size()]);
    if (length <= 0.0f) return;
    // Wraps the distance: on a loop of 10, 9.5 plus a step of 1 becomes 0.5.
    _travelled = std::fmod(_travelled + _speed * engine::Time::deltaTime(), length);
    float along = _travelled;
    for (size_t i = 0; i < _points.size(); ++i) {
        const engine::Vector3 a = _points[i], b = _points[(i + 1) % _points.size()];
        const float piece = engine::Vector3::Distance(a, b);
        // Repeated points make a side of length 0, which is passed over to avoid dividing by it.
        if (along <= piece && piece > 0.0f) {
            const engine::Vector3 heading = (b - a) / piece;
            transform()->SetPositionAndRotation(a + heading * along, engine::Quaternion::LookRotation(heading));
            return;
        }
        // On a square of side 4, a distance of 10 leaves 6, then 2, and so lands 2 along the third
        // side.
        along -= piece;
    }
}
