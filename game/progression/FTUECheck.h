#pragma once
#include "engine/core/Behaviour.h"

// Decides, on the start scene, where play begins once the shared services exist. For now every
// start continues the active slot at its saved location.
class FTUECheck : public engine::Behaviour {
public:
    static constexpr float LoadSceneDelay = 0.5f;

    void Start() override;

private:
    void OnLoadSceneDelay();
};
