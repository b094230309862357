/*
 * Turns the quality option into engine and scene settings whenever a save loads while the
 * component is enabled. Initialize looks the option up in PresetFor and applies the result to the
 * objects the setters have stored by then; one stored later stays unadjusted until Initialize runs
 * again. Mini-game events go straight to the post processor.
 */
#include "game/shell/services/QualitySystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/ui/PostProcessor.h"

std::optional<QualitySystem::Preset> QualitySystem::PresetFor(QualityTypes quality) {
    switch (quality) {
        case QualityTypes::Low: return Preset{0, false, 0.2f, false};
        case QualityTypes::Middle: return Preset{1, false, 0.5f, false};
        case QualityTypes::High: return Preset{2, true, 0.75f, true};
        case QualityTypes::Ultra: return Preset{3, true, 1.0f, true};
    }
    // A number outside the enum matches no case and ends here; Initialize then changes no setting.
    return std::nullopt;
}

void QualitySystem::Initialize() {
    const QualityTypes quality = Settings::Current().Quality;
    if (auto preset = PresetFor(quality)) {
        engine::QualitySettings::SetQualityLevel(preset->engineLevel, true);
        if (auto* pp = _cameraPP.Get()) pp->SetEnabled(preset->postProcessing);
        // The factor scales the stored maximum, not the current clip distance, so repeated calls
        // don't shrink it: with 1000, Middle gives 500 each time.
        if (auto* camera = _playerCamera.Get())
            camera->lens().farClipPlane = _maxFarClipPlaneDistance * preset->farClipFactor;
        else if (auto* view = _viewCamera.Get())
            view->SetFarClipPlane(_maxFarClipPlaneDistance * preset->farClipFactor);
        if (auto* fx = _ambientFx.Get()) fx->SetActive(preset->ambientEffects);
        engine::RenderSettings::SetFogDensity(FogDensity);
    }
    OnSetQualityLevel.Invoke(quality);
}

void QualitySystem::OnEnable() {
    BindEvents(true);
}

void QualitySystem::OnDisable() {
    BindEvents(false);
}

void QualitySystem::BindEvents(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(QualitySystem::OnLoadSave));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(QualitySystem::OnStartMiniGame));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(QualitySystem::OnFinishMiniGame));
}

void QualitySystem::OnStartMiniGame(MiniGameTypes) {
    // Called even under Low and Middle, whose presets disable the post processor.
    if (auto* pp = _cameraPP.Get()) pp->OnEnterMiniGame();
}

void QualitySystem::OnFinishMiniGame(MiniGameTypes) {
    if (auto* pp = _cameraPP.Get()) pp->OnExitMiniGame();
}
