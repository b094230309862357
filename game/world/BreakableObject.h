#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/shell/Hittable.h"
#include "game/world/BreakableObjectData.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

class Health;

// A world resource the player strikes until it breaks: a tree, a rock or a loot crate. It keeps
// its health in a record shared with the save tree, breaks when the health runs out (the broken
// hour stamped), shows its health bar on the HUD while the player looks at it, and comes back
// once the game hours since breaking reach its restore hours. That check runs 1 s after every
// record is bound (so at every scene load) and at the start of every time skip, never on a timer
// of its own. While broken its look and focus colliders are off, so the player can neither focus
// nor strike it. The kinds differ only in what breaking and the two load states look like.
class BreakableObject : public Hittable {
public:
    // The health bar: (localised name, health 0..1) when the player starts looking at it; the
    // health after every hit; hidden on a break and when the player looks away from a whole one.
    static inline engine::Event<const std::string&, float> OnInitializeHealthView;
    static inline engine::Event<float> OnUpdateHealth;
    static inline engine::Event<> OnDisableHealthView;

    // Broken pieces sink by this much, from 30 s after the break, over 10 s.
    static inline const engine::Vector3 HideDistance{0.0f, -20.0f, 0.0f};
    static constexpr float DelayBeforeHide = 30.0f;
    static constexpr float DelayBeforePhysicDisable = 5.0f;
    static constexpr float HideTime = 10.0f;

    BreakableObject();
    ~BreakableObject() override;

    // What the prefab wires (before the component wakes).
    void SetRaycastCollider(engine::Collider* collider);
    void SetHitFx(engine::ParticleSystem* fx);
    void SetBreakPoint(engine::Transform* point);
    void SetSounds(engine::AudioSource* source, std::vector<std::shared_ptr<engine::AudioClip>> hitSounds,
                   std::vector<std::shared_ptr<engine::AudioClip>> breakSounds);

    void Awake() override;

    void InitFocus() override;
    void LostFocus() override;
    // Whole: the record's health is not 0.
    bool IsAlive() const override;
    // One blow: the hit listeners, the last hit point, the damage (a lethal one breaks the object
    // at once), the record, the bar, the particles and a hit sound.
    void Hit(HitData& hitData) override;

    // Binds a record (the object's fresh one at creation, or a loaded one) and checks it 1 s later.
    void InitializeData(std::shared_ptr<BreakableObjectData> record);
    // For a broken object: the broken look while its restore hours have not passed, otherwise
    // whole again.
    virtual void CheckToRestore();

    const std::shared_ptr<BreakableObjectData>& Data() const { return _data; }
    const BreakableObjectSettings* GetSettings() const { return _settings.get(); }
    ::Health& GetHealth() { return *_health; }
    engine::Vector3 LastForcePosition() const { return _lastForcePos; }
    engine::Collider* RaycastCollider() const;
    // The collider on the outline's object, which the look ray finds.
    engine::Collider* FocusCollider() const;

    void ShowHitFx(engine::Vector3 position);

protected:
    // The creation step, run as the component wakes: a fresh record at the Easy health.
    virtual void Create();
    virtual void InitializeHealthView();
    // Run by the health's death, never called directly.
    virtual void Break();
    // The base makes the object whole again; every override calls it first.
    virtual void OnLoadRestored();
    // The broken state shown directly, without effects.
    virtual void OnLoadDestroyed() = 0;
    virtual void Loss();

    // The player's position, or none without a player.
    static bool PlayerPosition(engine::Vector3& position);
    static bool IsSoundOn();
    static int HoursSinceStart();
    void PlayOneOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    void SetRaycastColliderEnabled(bool on);
    void SetFocusColliderEnabled(bool on);

    engine::Ref<engine::Collider> _raycastCollider;
    engine::Ref<engine::ParticleSystem> _hitFx;
    // Set by the prefab; nothing reads it.
    engine::Ref<engine::Transform> _breakPoint;
    std::vector<std::shared_ptr<engine::AudioClip>> _hitSounds;
    std::vector<std::shared_ptr<engine::AudioClip>> _breakSounds;
    engine::Ref<engine::AudioSource> _source;
    std::shared_ptr<BreakableObjectData> _data;
    std::unique_ptr<::Health> _health;
    engine::Vector3 _lastForcePos{};

private:
    void OnHealthDie() { Break(); }
    void ArmBreak(bool on);

    bool _isBreakArmed = false;
};
