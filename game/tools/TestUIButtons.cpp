/*
 * Gives the developer panel its actions and keeps its status line current. The save, load,
 * transition and clock handlers fetch their system through Instance() at the click and log a
 * warning when the scene has none, so the panel can sit in a scene that lacks them. A background
 * load runs in two steps that share _sceneLoader: LoadSceneDelay starts and holds it, then
 * LoadScene releases it. Update handles the toggle key first and refreshes the status after it,
 * while the panel is up.
 */
#include "game/tools/TestUIButtons.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/EnumTraits.h"
#include "engine/ui/Text.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/shell/scenes/SceneTransitor.h"
#include "game/shell/time/TimeSystem.h"

void TestUIButtons::SaveButton() {
    if (SaveSystem* saves = SaveSystem::Instance()) {
        saves->Save(true);
        return;
    }
    engine::Log::Warning("[TestUIButtons] no save system in this scene; nothing saved");
}

void TestUIButtons::LoadButton() {
    if (SaveSystem* saves = SaveSystem::Instance()) {
        saves->PrepareToLoadGameScene(false);
        return;
    }
    engine::Log::Warning("[TestUIButtons] no save system in this scene; nothing loaded");
}

// Only raises the event; the quest work is done by whoever subscribed, and with no subscriber the
// click has no effect.
void TestUIButtons::SkipQuestButton() { OnSkipQuestButtonClick.Invoke(); }

void TestUIButtons::ClearQuestButton() {}

void TestUIButtons::StartSceneTransition() {
    if (SceneTransitor* transitor = SceneTransitor::Instance()) {
        transitor->Transite(SceneNames::SCENE_03_1);
        return;
    }
    engine::Log::Warning("[TestUIButtons] no scene transitor; staying here");
}

void TestUIButtons::LoadSceneDelay() {
    // The game's loading screen is the Transition scene; a load of a name without a scene file
    // would complete at once and change nothing.
    const std::string scene(engine::EnumName(SceneNames::Transition));
    if (!engine::SceneManager::SceneExists(scene)) {
        engine::Log::Warning("[TestUIButtons] no scene " + scene + " to load");
        return;
    }
    _sceneLoader = engine::SceneManager::LoadSceneAsync(scene);
    // Held before the timer starts, so a load that finishes early cannot switch scenes ahead of
    // TransiteTime.
    _sceneLoader->SetAllowSceneActivation(false);
    Invoke("LoadScene", GlobalConstants::TransiteTime, [this] { LoadScene(); });
}

void TestUIButtons::LoadScene() {
    // Null when no delayed load was started, in which case a direct call does nothing.
    if (_sceneLoader) _sceneLoader->SetAllowSceneActivation(true);
}

void TestUIButtons::SpeedUpTime(float value) {
    TimeSystem* clock = TimeSystem::Instance();
    if (!clock) {
        engine::Log::Warning("[TestUIButtons] no game clock in this scene");
        return;
    }
    // NaN and infinity fail isfinite; zero passes, since only values below it are refused.
    if (!std::isfinite(value) || value < 0.0f) {
        engine::Log::Warning("[TestUIButtons] clock speed " + std::to_string(value) + " refused");
        return;
    }
    // MultiplySpeed works on the current speed, so it is put back to 1 first: x10 followed by x2
    // gives 2, not 20.
    clock->SetTimeSpeed(1.0f);
    clock->MultiplySpeed(value);
    RefreshStatus();
}

void TestUIButtons::SpeedDefaultTime() { SpeedUpTime(1.0f); }

void TestUIButtons::OnDateSkipClick() {
    // The daily reward service is not part of this build's scenes yet; the button says so rather
    // than appearing to work.
    engine::Log::Warning("[TestUIButtons] no daily reward service in this scene; its date stays");
}

void TestUIButtons::ShowPanel(bool show) {
    if (!_parts.panel) return;
    _parts.panel->SetActive(show);
    if (show) {
        // The panel is clicked with the mouse even where the look has captured the cursor.
        engine::Cursor::visible = true;
        engine::Cursor::lockState = engine::CursorLockMode::None;
        RefreshStatus();
    }
}

bool TestUIButtons::IsPanelShown() const { return _parts.panel && _parts.panel->activeSelf(); }

void TestUIButtons::Update() {
    if (engine::Input::GetKeyDown(ToggleKey)) ShowPanel(!IsPanelShown());
    if (IsPanelShown()) RefreshStatus();
}

void TestUIButtons::RefreshStatus() {
    if (!_parts.status) return;
    TimeSystem* clock = TimeSystem::Instance();
    if (!clock) {
        _parts.status->SetText("No game clock");
        return;
    }
    char line[96];
    // ActiveDay counts from zero, so day 0 reads as Day 1; snprintf cuts a longer text to the 95
    // characters that fit.
    std::snprintf(line, sizeof line, "Clock x%g   Day %d  %02d:%02d", static_cast<double>(clock->TimeScale()),
                  clock->ActiveDay() + 1, clock->ActiveHour(), clock->ActiveMinute());
    _parts.status->SetText(line);
}
