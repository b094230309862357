/*
 * Shows and fades the hint on building and craft window events, with the slot's TutorialData
 * deciding whether it may appear. Entering building mode shows it while the craft tutorial is
 * enabled and the ground hint is not yet marked as shown. Leaving building mode sets that mark and
 * disables the tutorial, so the next entry shows nothing. A single flag, set on show and cleared
 * on hide, turns repeated calls into no-ops.
 */
#include "game/progression/ContextTutorialPanel.h"

#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/construction/BuildingHandler.h"
#include "game/inventory/InventoryView.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/windows/Window.h"

namespace {

// Null without a save system, so each handler looks it up afresh and tests it.
TutorialData* SlotTutorial() {
    SaveSystem* saves = SaveSystem::Instance();
    return saves ? saves->Tutorial() : nullptr;
}

}  // namespace

void ContextTutorialPanel::SetParts(engine::CanvasGroup* canvasGroup, engine::Text* tutorialText) {
    _canvasGroup = canvasGroup;
    _tutorialText = tutorialText;
}

void ContextTutorialPanel::OnEnable() { Bind(true); }
void ContextTutorialPanel::OnDisable() { Bind(false); }

void ContextTutorialPanel::Bind(bool on) {
    BindEvent(on, InventoryView::OnOpenCraftWindow, this, ENGINE_METHOD(ContextTutorialPanel::OnOpenCraftWindow));
    BindEvent(on, BuildingHandler::OnEnterBuildingMode, this, ENGINE_METHOD(ContextTutorialPanel::OnEnterBuildingMode));
    BindEvent(on, BuildingHandler::OnExitBuildingMode, this, ENGINE_METHOD(ContextTutorialPanel::OnExitBuildingMode));
}

void ContextTutorialPanel::FadeTo(float alpha) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    // Stopped where it is, so a hint closed mid-fade fades out from what shows.
    engine::Tween::Kill(group, false);
    FadeCanvasGroupUnscaled(group, alpha, FadeTime);
}

void ContextTutorialPanel::ShowTutorialPanel(ContextTutorialType type) {
    // The flag means the hint is up now, not that it was ever shown; the once-per-slot rule rests
    // on the saved fields.
    if (_isLessonAboutOpenInventoryShowed) return;
    _isLessonAboutOpenInventoryShowed = true;
    // Only Build sets the text; the other types fade in whatever the label already holds.
    if (type == ContextTutorialType::Build)
        if (engine::Text* text = _tutorialText.Get())
            text->SetText(engine::Localization::Current().Get("ContextTutorial_FindPlaceAndBuild"));
    FadeTo(1.0f);
}

void ContextTutorialPanel::HideTutorialPanel() {
    if (!_isLessonAboutOpenInventoryShowed) return;
    _isLessonAboutOpenInventoryShowed = false;
    FadeTo(0.0f);
}

void ContextTutorialPanel::OnEnterBuildingMode() {
    const TutorialData* tutorial = SlotTutorial();
    if (tutorial && tutorial->IsCraftTutorialEnabled && !tutorial->InfoAboutLookAtGroundCraftShowed)
        ShowTutorialPanel(ContextTutorialType::Build);
}

void ContextTutorialPanel::OnExitBuildingMode() {
    // Written on every exit from building mode, even if no hint was up.
    if (TutorialData* tutorial = SlotTutorial()) {
        tutorial->InfoAboutLookAtGroundCraftShowed = true;
        tutorial->IsCraftTutorialEnabled = false;
    }
    HideTutorialPanel();
}

void ContextTutorialPanel::OnOpenCraftWindow() {
    if (!_isLessonAboutOpenInventoryShowed) return;
    // Hiding and saving come first, so listeners of the event find IsShowing() false and the stage
    // already recorded.
    HideTutorialPanel();
    if (TutorialData* tutorial = SlotTutorial()) tutorial->IsFirstStageCraftTutorialShowed = true;
    OnShowInventoryStage.Invoke();
}
