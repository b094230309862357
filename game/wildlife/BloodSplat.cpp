#include "game/wildlife/BloodSplat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectPool.h"

void BloodSplat::Play(engine::Vector3 velocity, float lifetime, float fallHeight) {
    _velocity = velocity;
    _landY = transform()->position().y - fallHeight;
    _flying = velocity.sqrMagnitude() > 0.0f && fallHeight > 0.0f;
    CancelInvoke();
    Invoke("Return", lifetime, [this] { engine::ObjectPool::Return(gameObject()); });
}

void BloodSplat::Update() {
    if (!_flying) return;
    const float dt = engine::Time::deltaTime();
    _velocity.y -= 9.81f * dt;
    engine::Vector3 position = transform()->position() + _velocity * dt;
    if (position.y <= _landY) {
        position.y = _landY;
        _flying = false;
    }
    transform()->SetPosition(position);
}

void BloodSplat::OnDisable() { _flying = false; }
