/*
 * Runs the opening cutscene from the moment a save is loaded until play takes over. Awake keeps
 * the cover up; the load event then leads through Initialize either straight to DisableCutscene
 * or, after a short delay, to EnableCutscene. EnableCutscene starts two timed chains under fixed
 * names, "PlaySound" for the clips and "CompleteCutscene" for the end. The timed end and a skip
 * both finish in CompleteCutscene, which cancels those chains, restores the play view, marks the
 * save and raises OnFinishCutscene. The parts and the schedule have to be set before
 * EnableCutscene runs.
 */
#include "game/progression/CutsceneController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/services/Settings.h"
#include "game/shell/services/SettingsData.h"

// Replaces every reference, so a caller that fills in one part later must pass the whole set
// again, as the cutscene's prefab does.
void CutsceneController::SetParts(const Parts& parts) {
    _source = parts.source;
    _cutsceneObject = parts.cutsceneObject;
    _playCamera = parts.playCamera;
    _hands = parts.hands;
    _skipCanvas = parts.skipCanvas;
    _fatherNote = parts.fatherNote;
    _blackWindow = parts.blackWindow;
    _loadingCard = parts.loadingCard;
    _skipBackground = parts.skipBackground;
    _secondSkipButton = parts.secondSkipButton;
    _secondSkipButtonText = parts.secondSkipButtonText;
}

// EnableCutscene arms the first clip and the timed end from these values. An empty list gives a
// cutscene without clips that still ends on time.
void CutsceneController::SetSchedule(float cutsceneTime, std::vector<CutsceneAudioClass> audio) {
    _cutsceneTime = cutsceneTime;
    _audio = std::move(audio);
}

// An object that is not set or no longer exists is passed over, so a scene may leave parts out.
void CutsceneController::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// Nothing of the scene shows before the load decides whether the cutscene plays. A new game comes
// here straight from the start scene's loading card, so the cover goes on showing that card
// rather than a black screen; a move from the loading screen (whose curtain ends black) keeps the
// plain black.
void CutsceneController::Awake() {
    SetActive(_blackWindow, true);
    SaveSystem* saves = SaveSystem::Instance();
    // Without a save system or tutorial data the card stays hidden and the plain black remains.
    const TutorialData* tutorial = saves ? saves->Tutorial() : nullptr;
    SetActive(_loadingCard, tutorial && ShouldEnableCutscene(*tutorial));
}

void CutsceneController::OnEnable() { SaveSystem::OnLoadSave.Subscribe(this, ENGINE_METHOD(CutsceneController::OnLoadSave)); }

void CutsceneController::OnDisable() {
    SaveSystem::OnLoadSave.Unsubscribe(this, ENGINE_METHOD(CutsceneController::OnLoadSave));
}

void CutsceneController::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (slot && slot->Tutorial) Initialize(*slot->Tutorial);
}

bool CutsceneController::ShouldEnableCutscene(const TutorialData& tutorial) {
    // Either flag alone is enough to rule it out: a completed tutorial never brings the cutscene
    // back, even if it was not marked as passed.
    return !tutorial.IsCutscenePassed && !tutorial.IsTutorialCompleted;
}

void CutsceneController::Initialize(const TutorialData& tutorial) {
    if (!ShouldEnableCutscene(tutorial)) {
        DisableCutscene();
        return;
    }
    // The cover raised in Awake stays up during this delay, since only EnableCutscene or
    // DisableCutscene takes it down.
    StartRoutine(KVQLibrary::DelayedCall([this] { EnableCutscene(); }, GlobalConstants::DELAY_01));
}

// Serves both a load that needs no cutscene and the end of one that ran, so it sets each part's
// state outright instead of undoing EnableCutscene. The named calls are not cancelled here;
// CompleteCutscene does that before it comes here.
void CutsceneController::DisableCutscene() {
    _isCutsceneActive = false;
    // What the cutscene still had scheduled for its own screens ends with it.
    StopRoutine(_showConfirmation);
    StopRoutine(_hideNote);
    StopRoutine(_slide);
    SetActive(_playCamera, true);
    SetActive(_hands, true);
    if (engine::Image* flash = _skipBackground.Get()) flash->SetEnabled(false);
    SetActive(_cutsceneObject, false);
    SetActive(_fatherNote, false);
    SetActive(_skipCanvas, false);
    if (engine::AudioSource* source = _source.Get()) source->SetEnabled(false);
    SetActive(_blackWindow, false);
}

void CutsceneController::EnableCutscene() {
    _isCutsceneActive = true;
    _currentAudioTrack = 0;
    SetActive(_blackWindow, false);
    SetActive(_playCamera, false);
    SetActive(_cutsceneObject, true);
    SetActive(_hands, false);
    SetActive(_skipCanvas, true);
    if (engine::Image* flash = _skipBackground.Get()) flash->SetEnabled(false);
    SetActive(_fatherNote, true);
    if (engine::Text* caption = _secondSkipButtonText.Get())
        caption->SetText(engine::Localization::Current().Get("Tutorial_SkipCutscene"));
    // The confirmation button appears by itself after this delay, even if the first button is
    // never tapped. The handle is kept so that DisableCutscene can stop a pending activation.
    if (_secondSkipButton) _showConfirmation = StartRoutine(KVQLibrary::Activate(_secondSkipButton, ConfirmationButtonDelay));
    if (_fatherNote) _hideNote = StartRoutine(KVQLibrary::Deactivate(_fatherNote, FatherNoteTime));
    // Only the first clip is armed here; PlaySound arms each next one. Delays of 1, 3 and 2 s
    // therefore start the clips at 1, 4 and 6 s.
    if (!_audio.empty()) Invoke("PlaySound", _audio.front().PlayDelay, [this] { PlaySound(); });
    Invoke("CompleteCutscene", _cutsceneTime, [this] { CompleteCutscene(); });
    engine::Services::Analytics().ProgressionEvent(engine::ProgressionStatus::Complete, {"-1"}, std::nullopt);
    OnStartCutscene.Invoke();
}

void CutsceneController::PlaySound() {
    // The sound setting is read for each clip, so a change during the cutscene counts from the
    // next clip on. With sound off the index still advances and the schedule runs on unheard.
    if (!_isCutsceneActive || _currentAudioTrack >= static_cast<int>(_audio.size())) return;
    if (engine::AudioSource* source = _source.Get(); source && Settings::Current().Sound)
        source->PlayOneShot(_audio[_currentAudioTrack].Clip);
    ++_currentAudioTrack;
    // Using the same name for each step lets one CancelInvoke end the whole chain.
    if (_currentAudioTrack < static_cast<int>(_audio.size()))
        Invoke("PlaySound", _audio[_currentAudioTrack].PlayDelay, [this] { PlaySound(); });
}

// Skips nothing yet: it brings in the confirmation button from below. A place at y 140 starts the
// slide at 140 - 1000 = -860 and is reached after ConfirmationSlideTime.
void CutsceneController::OnFirstSkipButtonClicked() {
    engine::GameObject* button = _secondSkipButton.Get();
    if (!button) return;
    engine::Transform* t = button->transform();
    // A slide still running would go on moving the same transform against the new one.
    StopRoutine(_slide);
    // Its place is where the scene put it, also when a second tap comes mid-slide.
    if (!_hasConfirmationPlace) {
        _confirmationPlace = t->localPosition();
        _hasConfirmationPlace = true;
    }
    const engine::Vector3 place = _confirmationPlace;
    t->SetLocalPosition(place - engine::Vector3{0.0f, ConfirmationSlide, 0.0f});
    button->SetActive(true);
    VibrateSystem::TryToTaptic(TapticTypes::Click);
    SoundSystem::TryToClick();
    _slide = StartRoutine(KVQLibrary::LocalSmoothMovement(t, place, ConfirmationSlideTime));
}

void CutsceneController::OnSecondSkipButtonClicked() {
    SetActive(_secondSkipButton, false);
    if (engine::AudioSource* source = _source.Get()) source->Stop();
    VibrateSystem::TryToTaptic(TapticTypes::Click);
    SoundSystem::TryToClick();
    SkipCutscene();
}

void CutsceneController::SkipCutscene() {
    if (!_isCutsceneActive) return;
    // The image goes from clear to black in FlashTime, and completion is set for the same moment,
    // so the views change when the screen is darkest.
    if (engine::Image* flash = _skipBackground.Get()) {
        flash->SetColor(engine::Color(0, 0, 0, 0));
        flash->SetEnabled(true);
        StartRoutine(KVQLibrary::ChangeImageAlpha(_skipBackground, 1.0f, FlashTime));
        StartRoutine(KVQLibrary::ChangeImageAlphaDelay(_skipBackground, 0.0f, FlashTime, FlashTime));
        StartRoutine(KVQLibrary::ChangeImageStatus(_skipBackground, false, 2 * FlashTime));
    }
    // The timed end is still pending under this name; it gives way to the one 0.1 s from now.
    CancelInvoke("CompleteCutscene");
    Invoke("CompleteCutscene", FlashTime, [this] { CompleteCutscene(); });
}

void CutsceneController::CompleteCutscene() {
    // Once: a skip's completion and the timed one cannot both end it.
    CancelInvoke("CompleteCutscene");
    CancelInvoke("PlaySound");
    DisableCutscene();
    if (SaveSystem* saves = SaveSystem::Instance())
        if (TutorialData* tutorial = saves->Tutorial()) tutorial->IsCutscenePassed = true;
    // Raised last, so listeners find the play camera on and the tutorial data already marked. It
    // is raised even when there is no save system to mark.
    OnFinishCutscene.Invoke();
}
