#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// A drop of blood: thrown off with a start velocity, it falls with physics, stops where it first
// touches something and leaves a stain lying flat on that surface; after its lifetime the drop and
// the stain go back to their pool.
class BloodSplat : public engine::Behaviour {
public:
    void Initialize(engine::Vector3 velocity);

    // Template wiring: the drop's body and collider, the stain's template and how long both stay.
    void SetParts(engine::Rigidbody* body, engine::Collider* collider, std::string decalPrefab, float lifetime);
    bool IsActive() const { return _isActive; }
    engine::GameObject* Decal() const { return _decal.Get(); }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    void ReturnToPool();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    std::string _bloodDecalFXPrefab;
    float _lifeTime = 30.0f;
    bool _isActive = false;
    engine::Ref<engine::GameObject> _decal;
};
