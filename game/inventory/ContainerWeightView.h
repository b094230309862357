#pragma once
#include "game/inventory/WeightView.h"

// The open container's load as a bar and "current/maximum kg".
class ContainerWeightView : public WeightView {
public:
    void SetParts(engine::Image* fill, engine::Text* text) { WeightView::SetParts(fill, fill, text); }

    void OnEnable() override;
    void OnDisable() override;
};
