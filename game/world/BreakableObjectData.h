#pragma once
#include <limits>

// The saved state of one breakable: the live object and the save tree share this very record, so
// the tree follows the game between saves. A `Health` of exactly 0 is broken.
class BreakableObjectData {
public:
    BreakableObjectData() = default;
    BreakableObjectData(float health, float maxHealth) : Health(health), MaxHealth(maxHealth) {}

    // Not a number until set: a saved record missing either (or holding null) is told apart from a
    // broken one and replaced by the object's fresh record.
    float Health = std::numeric_limits<float>::quiet_NaN();
    float MaxHealth = std::numeric_limits<float>::quiet_NaN();
    // `TimeSystem::HoursSinceStart` when the object broke; 0 until then.
    int DestroyHour = 0;

    bool IsDestroyed() const { return Health == 0.0f; }
    void Destroy(int hour) {
        Health = 0.0f;
        DestroyHour = hour;
    }
    void Restore() { Health = MaxHealth; }
    void ChangeHealth(float value) { Health = value; }

    template <class A>
    void Serialize(A& a) {
        a("Health", Health);
        a("MaxHealth", MaxHealth);
        a("DestroyHour", DestroyHour);
    }
};
