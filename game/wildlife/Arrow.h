#pragma once
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

// A flying arrow. So far only the announcements of where one hit and of one that stopped on
// something it cannot hurt (with the flying model's transform: a pick-up takes its place).
class Arrow {
public:
    static inline engine::Event<engine::Vector3> OnHit;
    static inline engine::Event<engine::Transform*> OnSpawnCollectableArrow;
};
