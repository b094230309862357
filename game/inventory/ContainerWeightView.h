#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The open container's load as a bar and "current/maximum kg".
class ContainerWeightView : public engine::Behaviour {
public:
    void SetParts(engine::Image* fill, engine::Text* text);
    void UpdateView(float currentWeight, float maxWeight);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Image> _fill;
    engine::Ref<engine::Text> _text;
};
