#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "game/shell/windows/GameVersionView.h"
#include "game/shell/windows/OwnButtonClick.h"

// Buttons that hide and show the frame-rate counter and the version label; each press flips.
// Each binds to the button on its own object.
class HideFPSCounter : public engine::Behaviour {
public:
    void SetTarget(engine::GameObject* counter, bool hidden = false) {
        _hideFps = counter;
        _fpsHiden = hidden;
    }
    // The counter's active state becomes the flag, then the flag flips: with the flag false at
    // start, the first press hides the counter.
    void ChangeVisibilityFPS();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> _hideFps;
    bool _fpsHiden = false;
    OwnButtonClick _click;
};

class HideGameVersion : public engine::Behaviour {
public:
    void SetTarget(GameVersionView* version, bool hidden = false) {
        _hideVersion = version;
        _versionHiden = hidden;
    }
    void ChangeVisibilityVersion();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<GameVersionView> _hideVersion;
    bool _versionHiden = false;
    OwnButtonClick _click;
};
