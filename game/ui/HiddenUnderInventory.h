#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

// Switches its object's canvas off while the inventory screen is open. That screen draws through
// its own camera, and a screen-overlay canvas is drawn after every camera: whatever its sort order,
// an overlay (the info panel's frame counter, version and buttons) would lie over the open screen.
class HiddenUnderInventory : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnOpenInventory();
    void OnCloseInventory();

private:
    void Bind(bool on);
    void SetShown(bool shown);
};
