#pragma once
#include "engine/core/Event.h"
#include "game/inventory/WeightHandler.h"

class Container;

// The open container's load; announced to its view through a static event.
class ContainerWeightHandler : public WeightHandler {
public:
    // (current, maximum) in kg.
    static inline engine::Event<float, float> OnChangeContainerWeight;

    void UpdateContainer(const Container* container);
    void CallChangeWeight() override { OnChangeContainerWeight.Invoke(_currentWeight, MaxWeight()); }
};
