/*
 * Runs the modal choice of a play mode, from opening to handover. Open makes the prefab and shows
 * it; Show pauses the game, frees the cursor, fills the texts and queues a preselection of story.
 * Both mode buttons lead to Choose, which records the mode, restyles the two buttons and unlocks
 * the accept button. Accepting stores and saves the mode, resumes the game, raises OnSetMode,
 * opens the difficulty window and destroys this one, in that order.
 */
#include "game/progression/PlaymodeWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/scenes/GameController.h"
#include "game/ui/DifficultyWindow.h"

namespace {

// A null key clears the text, and a Text that is not there is skipped.
void SetLocalized(const engine::Ref<engine::Text>& text, const char* key) {
    if (engine::Text* t = text.Get()) t->SetText(key ? engine::Localization::Current().Get(key) : std::string());
}

}  // namespace

void PlaymodeWindow::SetParts(const Parts& parts) {
    if (parts.canvasGroup) SetCanvasGroup(parts.canvasGroup);
    _header = parts.header;
    _description = parts.description;
    _storyModeText = parts.storyModeText;
    _freeModeText = parts.freeModeText;
    _warningText = parts.warningText;
    _acceptText = parts.acceptText;
    _acceptButton = parts.acceptButton;
    _storyModeButton = parts.storyModeButton;
    _freeModeButton = parts.freeModeButton;
    _storyButtonImage = parts.storyButtonImage;
    _freeButtonImage = parts.freeButtonImage;
    _storyButtonGradient = parts.storyButtonGradient;
    _freeButtonGradient = parts.freeButtonGradient;
    // Accept stays off until Choose has run, so nothing can be confirmed before a mode is picked.
    if (engine::Button* accept = _acceptButton.Get()) accept->SetInteractable(false);
}

PlaymodeWindow* PlaymodeWindow::Open(const std::string& difficultyWindow) {
    engine::GameObject* instance = engine::Instantiate(PrefabName);
    PlaymodeWindow* window = instance ? instance->GetComponentInChildren<PlaymodeWindow>(true) : nullptr;
    // Callers must expect null: it is returned, after one log line, when the prefab or its
    // component is missing.
    if (!window) {
        engine::Log::Warning("[PlaymodeWindow] the play-mode window could not be made");
        return nullptr;
    }
    window->SetDifficultiesWindow(difficultyWindow);
    window->Show();
    return window;
}

void PlaymodeWindow::StorePlaymode(Playmodes mode) {
    SaveSystem* saves = SaveSystem::Instance();
    // This changes the data but does not save it; OnAcceptButtonClick calls Save afterwards.
    // Without a save service nothing is stored.
    if (!saves) return;
    if (DifficultyData* difficulty = saves->Difficulty()) difficulty->Playmode = mode;
    if (TutorialData* tutorial = saves->Tutorial()) {
        // The first flag is an enable switch and the others mark something as already shown or
        // passed, hence the opposite values.
        tutorial->IsCraftTutorialEnabled = false;
        tutorial->IsFirstStageCraftTutorialShowed = true;
        tutorial->InfoAboutCraftPanelShowed = true;
        tutorial->InfoAboutLookAtGroundCraftShowed = true;
        tutorial->IsShopTutorialPassed = true;
    }
}

void PlaymodeWindow::OnEnable() { Bind(true); }
void PlaymodeWindow::OnDisable() { Bind(false); }

void PlaymodeWindow::Bind(bool on) {
    if (engine::Button* accept = _acceptButton.Get())
        BindEvent(on, accept->onClick, this, ENGINE_METHOD(PlaymodeWindow::OnAcceptButtonClick));
    // The modes are held as transforms because Choose scales them. Their Button must sit on the
    // same object, or the press is not bound.
    if (engine::Transform* story = _storyModeButton.Get())
        if (auto* button = story->gameObject()->GetComponent<engine::Button>())
            BindEvent(on, button->onClick, this, ENGINE_METHOD(PlaymodeWindow::OnStoryButtonClick));
    if (engine::Transform* free = _freeModeButton.Get())
        if (auto* button = free->gameObject()->GetComponent<engine::Button>())
            BindEvent(on, button->onClick, this, ENGINE_METHOD(PlaymodeWindow::OnFreeButtonClick));
}

void PlaymodeWindow::Show() {
    GameController::EnableCursor();
    GameController::Pause();
    Window::Show();
    SetLocalized(_header, "Menu_Playmode_Header");
    SetLocalized(_description, nullptr);
    SetLocalized(_storyModeText, "Menu_Playmode_Story");
    SetLocalized(_freeModeText, "Menu_Playmode_Free");
    SetLocalized(_warningText, "Menu_Playmode_Warning");
    SetLocalized(_acceptText, "Menu_Difficulty_Accept");
    // Stamped before the delayed call is queued, because OnStoryButtonClick measures from it. A
    // difference of 0.2 is within the limit of 1.0 and stays silent, one of 1.5 gives feedback; a
    // press by the player inside that limit is silent as well.
    _initTime = engine::Time::time();
    Invoke("OnStoryButtonClick", GlobalConstants::DELAY_02, [this] { OnStoryButtonClick(); });
}

bool PlaymodeWindow::IsAcceptEnabled() const {
    const engine::Button* accept = _acceptButton.Get();
    return accept && accept->interactable();
}

void PlaymodeWindow::OnStoryButtonClick() {
    Choose(Playmodes::Story, engine::Time::time() - _initTime > SilentPreselectTime);
}

void PlaymodeWindow::OnFreeButtonClick() { Choose(Playmodes::Free, true); }

void PlaymodeWindow::Choose(Playmodes mode, bool feedback) {
    const bool story = mode == Playmodes::Story;
    SetLocalized(_description, story ? "Menu_Playmode_Story_Desc" : "Menu_Playmode_Free_Desc");
    if (engine::Button* accept = _acceptButton.Get()) accept->SetInteractable(true);
    _choosenPlaymode = mode;
    // Earlier scale routines end first, or two of them would drive one transform. Pressing free
    // while story still grows sends story back toward 1 and free up to 1.1.
    StopRoutine(_storyScale);
    StopRoutine(_freeScale);
    const float chosen = ChosenScale;
    if (_storyModeButton)
        _storyScale = StartRoutine(KVQLibrary::LocalScale(_storyModeButton, story ? engine::Vector3{chosen, chosen, chosen}
                                                                                  : engine::Vector3{1, 1, 1}, ScaleTime));
    if (_freeModeButton)
        _freeScale = StartRoutine(KVQLibrary::LocalScale(_freeModeButton, story ? engine::Vector3{1, 1, 1}
                                                                                : engine::Vector3{chosen, chosen, chosen}, ScaleTime));
    engine::Image* chosenGradient = (story ? _storyButtonGradient : _freeButtonGradient).Get();
    engine::Image* otherGradient = (story ? _freeButtonGradient : _storyButtonGradient).Get();
    engine::Image* chosenImage = (story ? _storyButtonImage : _freeButtonImage).Get();
    engine::Image* otherImage = (story ? _freeButtonImage : _storyButtonImage).Get();
    if (chosenGradient) {
        chosenGradient->SetEnabled(true);
        // The button's tint is read from its gradient, so a colour changed in the prefab needs no
        // change here.
        if (chosenImage) chosenImage->SetColor(chosenGradient->color());
    }
    if (otherGradient) otherGradient->SetEnabled(false);
    if (otherImage) otherImage->SetColor(engine::Color::white());
    if (feedback) {
        VibrateSystem::TryToTaptic(TapticTypes::Light);
        SoundSystem::TryToClick();
    }
}

void PlaymodeWindow::OnAcceptButtonClick() {
    // The window outlives the click by a short delay, so the flag keeps a second press from saving
    // and announcing again. It is never reset: one instance accepts once.
    if (_isAccepted || !IsAcceptEnabled()) return;
    _isAccepted = true;
    StorePlaymode(_choosenPlaymode);
    SaveSystem* saves = SaveSystem::Instance();
    // The mode is stored and saved before OnSetMode is raised, so listeners that look it up in the
    // save data find the new value.
    if (saves) saves->Save(true);
    // Undoes the cursor and pause of Show. It comes before the difficulty window opens, so what
    // that window sets in its own Show is not undone here.
    GameController::DisableCursor();
    GameController::Resume();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    SoundSystem::TryToClick();
    OnSetMode.Invoke(_choosenPlaymode);
    // Free play marks the story finished in its listeners: that state must reach the file too.
    if (_choosenPlaymode == Playmodes::Free && saves) saves->Save(false);
    if (engine::GameObject* instance = engine::Instantiate(_difficultiesWindow)) {
        if (DifficultyWindow* difficulty = instance->GetComponentInChildren<DifficultyWindow>(true))
            difficulty->Show();
        else {
            engine::Log::Warning("[PlaymodeWindow] DifficultyWindow component was not found on instantiated difficulty UI.");
            engine::Destroy(instance);
        }
    }
    // The component may sit below the prefab's root, so the climb finds the topmost ancestor and
    // removes the whole instance. Were the instance placed under another object, that object would
    // go with it.
    engine::GameObject* root = gameObject();
    while (root->transform()->parent()) root = root->transform()->parent()->gameObject();
    engine::Destroy(root, GlobalConstants::DELAY_01);
}
