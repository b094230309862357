#pragma once
#include "engine/core/Behaviour.h"
#include "engine/storage/EnumTraits.h"

// A trigger volume that grades the weight the player carries while he stays inside it. Only the
// grade is kept; nothing else reads it yet.
class WeightArea : public engine::Behaviour {
public:
    enum class OverWeightType { None = 0, Normal = 1, Loaded = 2, Overloaded = 3 };

    struct Rules {
        bool normal = true;
        bool loaded = true;
        bool overloaded = true;
        // A light load up to minWeight, a heavy one from maxWeight on, kg.
        float minWeight = 10.0f;
        float maxWeight = 20.0f;
    };
    void SetRules(const Rules& rules) { _rules = rules; }
    OverWeightType WeightType() const { return _weightType; }

    // The first of the five rules that applies to a carried weight.
    static OverWeightType Grade(const Rules& rules, float weight);
    OverWeightType SetWeightType(float weight) { return _weightType = Grade(_rules, weight); }

    void OnTriggerStay(engine::Collider& other) override;

private:
    Rules _rules;
    OverWeightType _weightType = OverWeightType::None;
};
ENGINE_ENUM_NAMES(WeightArea::OverWeightType, None, Normal, Loaded, Overloaded)
