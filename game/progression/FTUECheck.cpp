/*
 * Waits a moment on the start scene, then lets the save decide where play goes. Start arms
 * OnLoadSceneDelay, which either hands over to the save system or begins loading a tutorial scene
 * in the background. That scene is held back until AllowActivation releases it.
 */
#include "game/progression/FTUECheck.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"

void FTUECheck::SetParts(const Parts& parts) {
    _ftuePanel = parts.ftuePanel;
    _bonfire = parts.bonfire;
}

SceneNames FTUECheck::TutorialScene(int tutorialNumber) {
    switch (tutorialNumber) {
        case 0:
            return SceneNames::SCENE_01;
        case 1:
            return SceneNames::SCENE_02;
        case 2:
            return SceneNames::SCENE_03_1;
        default:
            break;
    }
    // Only numbers outside 0 to 2 get here: 5 gives SCENE_03_1 and -1 gives SCENE_01.
    const SceneNames scene = tutorialNumber > 2 ? SceneNames::SCENE_03_1 : SceneNames::SCENE_01;
    engine::Log::Warning("[FTUECheck] tutorial number " + std::to_string(tutorialNumber) +
                         " names no tutorial scene; loading " + std::string(engine::EnumName(scene)));
    return scene;
}

void FTUECheck::Start() {
    if (engine::GameObject* panel = _ftuePanel.Get()) panel->SetActive(false);
    if (engine::GameObject* bonfire = _bonfire.Get()) bonfire->SetActive(true);
    Invoke("LoadSceneDelay", LoadSceneDelay, [this] { OnLoadSceneDelay(); });
    engine::Services::Analytics().DesignEvent("Stats:Init:Scene", 1);
}

void FTUECheck::OnLoadSceneDelay() {
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves) {
        engine::Log::Warning("[FTUECheck] no SaveSystem; the game cannot be continued");
        return;
    }
    const TutorialData* tutorial = saves->Tutorial();
    // Missing tutorial data takes the same way as a finished tutorial, so the number below is read
    // only from data that exists.
    if (!saves->IsActiveTutorial() || !tutorial) {
        // Through the save system, never a direct scene load: the slot's file is read again first.
        saves->PrepareToLoadGameScene(false);
        return;
    }
    // The enum value's name is also the name the scene is loaded by.
    const std::string scene(engine::EnumName(TutorialScene(tutorial->CurrentTutorialNumber)));
    _sceneLoader = engine::SceneManager::LoadSceneAsync(scene);
    if (!_sceneLoader) {
        engine::Log::Warning("[FTUECheck] the tutorial scene " + scene + " could not be loaded");
        return;
    }
    // The scene may load but not take over yet. AllowActivation comes 0.2 s later, so the change
    // happens 0.7 s after Start at the earliest.
    _sceneLoader->SetAllowSceneActivation(false);
    Invoke("LoadScene", ActivationDelay, [this] { AllowActivation(); });
}

void FTUECheck::AllowActivation() {
    if (_sceneLoader) _sceneLoader->SetAllowSceneActivation(true);
}
