#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/wildlife/Projectile.h"

namespace engine {
class Collider;
struct Collision;
class Rigidbody;
class Transform;
}  // namespace engine
class Weapon;

// A flying arrow from the object pool. Launched by the bow's shot, it flies straight along its
// nose at a fixed speed while the nose slowly dips, and stops on the first thing it touches that
// is not on its ignore list (the player, warm and temperature zones, pick-ups, trigger volumes
// that mark a surface). On something that can be hit it delivers the bow's raw damage and shows
// its broken model; on anything else a pick-up takes its place. Either way it goes back to the
// pool a while later; a flight that reaches nothing ends after its longest flying time.
//
// Every physics step it looks along the segment it is about to fly, so no speed lets it pass
// through a thin wall, and it comes to rest where it struck, not where it last was.
class Arrow : public Projectile {
public:
    // The arrow stopped, with where it came to rest.
    static inline engine::Event<engine::Vector3> OnHit;
    // The arrow stopped on something it cannot hurt: a pick-up takes the flying model's place.
    static inline engine::Event<engine::Transform*> OnSpawnCollectableArrow;

    struct Parts {
        engine::GameObject* activeArrow = nullptr;
        engine::GameObject* brokenArrow = nullptr;
        engine::Rigidbody* rigidbody = nullptr;
        engine::Collider* collider = nullptr;
    };
    struct Tuning {
        // Metres per second along the nose.
        float flySpeed = 45.0f;
        // Seconds from stopping to going back to the pool.
        float despawnTime = 20.0f;
        // Seconds after which a flight that met nothing ends.
        float maxFlyingTime = 4.0f;
        // Degrees per second the nose dips while flying.
        float flyingAngleChangePerSec = 6.0f;
        // The nose ahead of the arrow's origin: what it meets, it meets there.
        float noseOffset = 0.4f;
        // How deep the nose sinks into what it struck.
        float noseDepth = 0.1f;
        // Local Euler angles given to the first child (the model) at each launch.
        engine::Vector3 additionalAngle{0, 0, 0};
    };

    void SetParts(const Parts& parts);
    void SetTuning(const Tuning& tuning) { _tuning = tuning; }
    const Tuning& GetTuning() const { return _tuning; }

    // Launches towards `target` (ignored while already flying). `attacker` is the shooter's object.
    void StartFlying(engine::Vector3 target, const Weapon* parentWeapon, engine::GameObject* attacker);
    // Collider off and back to the pool at once.
    void Despawn();

    bool IsFlying() const { return _isFlying; }
    const Weapon* ParentWeapon() const { return _parentWeapon; }
    engine::GameObject* Attacker() const { return _attacker.Get(); }
    engine::GameObject* ActiveModel() const { return _activeArrow.Get(); }
    engine::GameObject* BrokenModel() const { return _brokenArrow.Get(); }

    // Whether an object stops the arrow: false for the player and for what the arrow flies through.
    // `collider` is the collider that was touched (a surface marker stops it only on a solid one).
    static bool Stops(const engine::GameObject& other, const engine::Collider* collider);

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    // The stop test with what was touched and where; true when the arrow stopped.
    bool TryStop(engine::GameObject* other, const engine::Collider* collider, engine::Vector3 contact);
    bool IsOwnCollider(const engine::Collider* collider) const;
    engine::Vector3 Nose() const;
    // Where the origin rests when the nose struck `contact`.
    engine::Vector3 RestFor(engine::Vector3 contact) const;
    void SetActive(const engine::Ref<engine::GameObject>& model, bool active);

    engine::Ref<engine::GameObject> _activeArrow;
    engine::Ref<engine::GameObject> _brokenArrow;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    Tuning _tuning;

    engine::Vector3 _startFlyingPos{};
    engine::Vector3 _lastPos{};
    float _flyingStartTime = 0.0f;
    bool _isFlying = false;
    const Weapon* _parentWeapon = nullptr;
    engine::Ref<engine::GameObject> _attacker;
};
