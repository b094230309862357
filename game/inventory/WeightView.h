#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A carried-weight bar: the filler shows current / maximum, the text "x.x/y.y kg".
class WeightView : public engine::Behaviour {
public:
    // `barFillerImage` is the image a subclass colours; it may be the filler itself.
    void SetParts(engine::Image* barFiller, engine::Image* barFillerImage, engine::Text* weightText);

    virtual void UpdateView(float currentWeight, float maxWeight);

    void OnEnable() override {}
    // The fill is set at once, so there is no running change to stop.
    void OnDisable() override {}

protected:
    engine::Ref<engine::Image> _barFiller;
    engine::Ref<engine::Image> _barFillerImage;
    engine::Ref<engine::Text> _weightTextValue;
};

// The inventory's bar. It colours itself by the load and says on every update whether the player
// is near the limit, which the weight offers watch.
class InventoryWeightView : public WeightView {
public:
    // Above this load the bar warns; at 1 it is full.
    static constexpr float AlmostFullLoad = 0.9f;
    static constexpr float FullLoad = 1.0f;

    static inline engine::Event<> OnOverheadWeight;
    static inline engine::Event<> OnNormalWeight;

    void SetColors(engine::Color normal, engine::Color almostFull, engine::Color full);

    void UpdateView(float currentWeight, float maxWeight) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color _normalColor{0.85f, 0.85f, 0.85f, 1.0f};
    engine::Color _almostFullColor{0.95f, 0.7f, 0.2f, 1.0f};
    engine::Color _fullColor{0.85f, 0.2f, 0.15f, 1.0f};
};
