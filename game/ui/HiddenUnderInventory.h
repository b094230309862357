#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

// Switches its object's canvas off while the inventory screen is open. That screen draws through
// its own camera, and a screen-overlay canvas is drawn after every camera: whatever its sort order,
// an overlay (the info panel's frame counter, version and buttons) would lie over the open screen.
// It also steps aside for the opening cutscene, which is a film, not a game screen.
class HiddenUnderInventory : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnOpenInventory();
    void OnCloseInventory();
    void OnStartCutscene();
    void OnFinishCutscene();

private:
    void Bind(bool on);
    void Apply();

    bool _underInventory = false;
    bool _underCutscene = false;
};
