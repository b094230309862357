#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A small frame-rate read-out: frames per second of unscaled time, refreshed twice a second so
// the figure can be read.
class FPSCounter : public engine::Behaviour {
public:
    static constexpr float RefreshInterval = 0.5f;

    void SetText(engine::Text* text) { _text = text; }
    void Update() override;
    int Shown() const { return _shown; }

private:
    engine::Ref<engine::Text> _text;
    float _elapsed = 0.0f;
    int _frames = 0;
    int _shown = 0;
};
