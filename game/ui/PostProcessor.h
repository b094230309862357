#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/PostProcessing.h"

// The game's side of the camera's image effects: switched on and off with the graphics preset
// (its enabled flag is the engine effect's), and holding a softer bloom while a mini game is open,
// so the close-up puzzles stay readable.
class PostProcessor : public engine::Behaviour {
public:
    static constexpr float MiniGameBloom = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnEnterMiniGame();
    void OnExitMiniGame();

    // The bloom of its own settings (what the mini game's hold returns to).
    float bloomIntensity() const { return _bloomIntensity; }
    void SetBloomIntensity(float v);
    engine::PostProcessing* effect() const { return _effect.Get(); }

private:
    engine::Ref<engine::PostProcessing> _effect;
    float _bloomIntensity = 1.0f;
};
