#pragma once
#include <memory>
#include <vector>

namespace engine {
class Json;
class JsonReader;
}

// A reversible consequence of a need's level on the player: slower walking, less or no running, no
// jumping, more or less carrying capacity. An effect is shared content and holds no state: whether
// it is applied lives in the list entry of the player that uses it. Receivers add on apply and
// subtract on revert, so effects of several needs stack.
class Effect {
public:
    virtual ~Effect() = default;
    virtual void Apply() const = 0;
    virtual void Revert() const = 0;
};

// Walk speed: adds the factor to the player controller's effects coefficient.
class SpeedChanger final : public Effect {
public:
    float _speedKoefficient = 0.0f;
    void Apply() const override;
    void Revert() const override;
    template <class A>
    void Serialize(A& a) {
        a("_speedKoefficient", _speedKoefficient);
    }
};

// Carrying capacity: adds the kilograms to the inventory weight's bonus.
class WeightChanger final : public Effect {
public:
    float _weightChangeValue = 0.0f;
    void Apply() const override;
    void Revert() const override;
    template <class A>
    void Serialize(A& a) {
        a("_weightChangeValue", _weightChangeValue);
    }
};

// One entry of a threshold list: the effect switched at a level of the need (0..1).
struct NeedEffectConfig {
    float NormalizedValue = 0.0f;
    std::shared_ptr<const ::Effect> Effect;
    // Per player: whether the effect is applied through this entry now.
    bool IsApplied = false;

    template <class A>
    void Serialize(A& a) {
        a("NormalizedValue", NormalizedValue);
        a("Effect", Effect);
    }
};

// A need's threshold list, read from content as {"Effects": [{"NormalizedValue", "Effect":
// {"Kind": "SpeedChanger" | "RunChanger" | "JumpChanger" | "WeightChanger", ...fields}}]}.
class NeedEffectList {
public:
    std::vector<NeedEffectConfig> Effects;

    // Sorted by threshold and nothing applied, without reverting anything: the receivers were just
    // created with neutral values.
    void Init();

    template <class A>
    void Serialize(A& a) {
        a("Effects", Effects);
    }
};

// Reads an effect by its "Kind"; an unknown kind is logged and leaves no effect.
void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, std::shared_ptr<const Effect>& effect);
