/*
 * Reads the positions of the object's children into a cached list and answers length and position
 * queries from it, filling it on first use.
 */
#include "game/wildlife/AIRoute.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

int AIRoute::Length() {
    if (!_collected || static_cast<int>(_positions.size()) != transform()->childCount()) FillPositions();
    return _length;
}

void AIRoute::FillPositions() {
    _collected = true;
    _children.clear();
    _positions.clear();
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        _children.emplace_back(child);
        _positions.push_back(child->position());
    }
    _length = static_cast<int>(_children.size());
}

engine::Vector3 AIRoute::GetPosition(int index) {
    if (!_collected) FillPositions();
    if (_positions.empty()) return transform()->position();
    // With four points, index 9 gives point 3 and -1 gives point 0. Only Length() notices a
    // changed child count; this method collects once.
    return _positions[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_positions.size()) - 1))];
}
