#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// What a store carries against what it may carry, in kg: the shared base of the inventory's and a
// container's weight. The current weight is kept in step by the store's adds and removes and set
// again from a full recount now and then, which also mends any drift.
class WeightHandler : public engine::Behaviour {
public:
    // (current, maximum), raised by the base announcement.
    engine::Event<float, float> OnChangeWeight;

    float CurrentWeight() const { return _currentWeight; }
    virtual float MaxWeight() const { return _maxWeight; }
    // Current over maximum; may exceed 1.
    float WeightLoad() const;
    // Against the base maximum alone: bonuses never make room.
    float FreeSpace() const { return _maxWeight - _currentWeight; }

    // Set by the prefab, or from the container for a container's weight.
    void SetMaxWeight(float maxWeight) { _maxWeight = maxWeight; }

    void UpdateWeight(float weight);
    // A negative value adds (or removes) nothing but still announces.
    void AddWeight(float value);
    void RemoveWeight(float value);

    virtual void CallChangeWeight();

    void OnEnable() override { OnEnabled(); }
    void OnDisable() override { OnDisabled(); }

protected:
    // Run when the component is enabled and disabled; a container's weight subscribes here.
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}

    float _maxWeight = 0.0f;
    float _currentWeight = 0.0f;
};
