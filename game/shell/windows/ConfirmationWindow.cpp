/*
 * Runs a shared yes/no dialog from question to answer. Init or InitCustom records the type and
 * whether Yes costs a rewarded ad, writes the texts and fades the group in; an accepted answer
 * fades it out and raises OnApprove or OnCancel. Hiding changes the canvas group's alpha and input
 * flags and leaves the object active, so the button handlers follow the component's enabling, not
 * the dialog's visibility. The type recorded last is also what the static show and hide events
 * report.
 */
#include "game/shell/windows/ConfirmationWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/monetisation/AdsSystem.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"

using engine::Localization;
using engine::Ref;

// Entry 4, for example, pairs SceneTransition with "Menu_TravelToHeader" here and
// "Menu_LeaveLocation" in QuestionKeys. A new type with texts needs an entry at its own position
// in both arrays and a higher TemplateCount; raising the count alone leaves a null pointer in the
// last slot.
const std::array<const char*, ConfirmationWindow::TemplateCount> ConfirmationWindow::ActionKeys = {
    "Menu_ExitGameHeader",   "Menu_StartNewGameHeader", "Menu_SaveSettingsHeader",
    "Menu_ClearAllDataHeader", "Menu_TravelToHeader",   "Menu_GoToMainMenuHeader",
    "Menu_LoadLastSaveHeader", "Menu_StuckHeader",      "Menu_ResetSkillsHeader",
};

const std::array<const char*, ConfirmationWindow::TemplateCount> ConfirmationWindow::QuestionKeys = {
    "Menu_ExitGame",     "Menu_NewGame",        "Menu_SaveSettings",
    "Menu_DeleteData",   "Menu_LeaveLocation",  "Menu_ExitToMenu",
    "Menu_LoadingNotSave", "Menu_Stuck",        "Menu_ResetSkills",
};

void ConfirmationWindow::Awake() {
    RefreshLocalizedTemplates();
    RefreshAnswerButtonsLocalization();
}

void ConfirmationWindow::OnEnable() { BindButtons(); }

void ConfirmationWindow::OnDisable() { UnbindButtons(); }

void ConfirmationWindow::SetParts(const Parts& parts) {
    // Handlers come off the old buttons before the references change, and BindButtons does nothing
    // until both bound references are empty. An inactive window is left unbound here, since
    // OnEnable binds it later.
    UnbindButtons();
    _canvasGroup = parts.canvasGroup;
    _actionText = parts.actionText;
    _questionText = parts.questionText;
    _yesButton = parts.yesButton;
    _yesButtonText = parts.yesButtonText;
    _yesRVImage = parts.yesRVImage;
    _noButton = parts.noButton;
    _noButtonText = parts.noButtonText;
    RefreshAnswerButtonsLocalization();
    if (isActiveAndEnabled()) BindButtons();
}

void ConfirmationWindow::BindButtons() {
    // OnEnable and SetParts both lead here; without this check a second call could subscribe the
    // handlers again and one press would answer twice.
    if (_boundYes || _boundNo) return;
    if (auto* yes = _yesButton.Get()) {
        yes->onClick.Subscribe(this, ENGINE_METHOD(ConfirmationWindow::OnYesButtonClick));
        _boundYes = yes;
    }
    if (auto* no = _noButton.Get()) {
        no->onClick.Subscribe(this, ENGINE_METHOD(ConfirmationWindow::OnNoButtonClick));
        _boundNo = no;
    }
}

void ConfirmationWindow::UnbindButtons() {
    if (auto* yes = _boundYes.Get()) yes->onClick.Unsubscribe(this, &ConfirmationWindow::OnYesButtonClick);
    if (auto* no = _boundNo.Get()) no->onClick.Unsubscribe(this, &ConfirmationWindow::OnNoButtonClick);
    _boundYes = nullptr;
    _boundNo = nullptr;
}

void ConfirmationWindow::RefreshLocalizedTemplates() {
    const Localization& table = Localization::Current();
    for (int i = 0; i < TemplateCount; ++i) {
        _actions[i] = table.Get(ActionKeys[i]);
        _questions[i] = table.Get(QuestionKeys[i]);
    }
}

void ConfirmationWindow::RefreshAnswerButtonsLocalization() {
    const Localization& table = Localization::Current();
    if (auto* yes = _yesButtonText.Get()) yes->SetText(table.Get(YesKey));
    if (auto* no = _noButtonText.Get()) no->SetText(table.Get(NoKey));
}

// A scene member Foo is looked up as "Foo_Name"; when the table has no such key, the bare member
// name is shown.
std::string ConfirmationWindow::SceneDisplayName(SceneNames scene) {
    std::string member(engine::EnumName(scene));
    std::string key = member + "_Name";
    const Localization& table = Localization::Current();
    return table.HasKey(key) ? table.Get(key) : member;
}

void ConfirmationWindow::SetRVMark(bool visible) {
    if (auto* mark = _yesRVImage.Get()) mark->gameObject()->SetActive(visible);
}

void ConfirmationWindow::Init(ConfirmationTypes type, SceneNames scene, bool isShowTutorialButton) {
    auto index = engine::EnumIndex(type);
    // Custom has index 9, equal to TemplateCount, so it is turned away here along with a type that
    // yields no index. Nothing has been changed yet, so a rejected call leaves a dialog already on
    // screen as it was.
    if (!index || *index >= static_cast<std::size_t>(TemplateCount)) {
        engine::Log::Warning("[ConfirmationWindow] Init needs a type with texts, got " +
                             std::to_string(engine::EnumToInt(type)) + "; use InitCustom");
        return;
    }
    _type = type;
    _isShowTutorialButton = isShowTutorialButton;
    _isRewardedConfirm = type == ConfirmationTypes::ResetSkillPoints;
    // The language may have changed since the dialog was made.
    RefreshLocalizedTemplates();
    RefreshAnswerButtonsLocalization();

    std::string header = _actions[*index];
    if (type == ConfirmationTypes::SceneTransition) header += " " + SceneDisplayName(scene);
    if (auto* action = _actionText.Get()) action->SetText(header);
    if (auto* question = _questionText.Get()) question->SetText(_questions[*index]);
    SetRVMark(type == ConfirmationTypes::ResetSkillPoints);
    ShowWindow();
}

// Both texts are shown as given, not looked up as keys, so the caller passes them already
// localised.
void ConfirmationWindow::InitCustom(const std::string& actionText, const std::string& questionText,
                                    bool isRewardedConfirm) {
    _type = ConfirmationTypes::Custom;
    _isShowTutorialButton = false;
    _isRewardedConfirm = isRewardedConfirm;
    RefreshAnswerButtonsLocalization();
    if (auto* action = _actionText.Get()) action->SetText(actionText);
    if (auto* question = _questionText.Get()) question->SetText(questionText);
    SetRVMark(isRewardedConfirm);
    ShowWindow();
}

void ConfirmationWindow::FadeTo(float alpha, bool interactive) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    // Stopped where it is, unlike a screen's fade, so a quick answer fades out from where it got.
    engine::Tween::Kill(group, false);
    Ref<engine::CanvasGroup> target = group;
    engine::Tween::To([target] { return target ? target->alpha() : 0.0f; },
                      [target](float a) {
                          if (target) target->SetAlpha(a);
                      },
                      alpha, GlobalConstants::DELAY_02)
        ->SetTarget(group)
        .SetLink(group);
    // Input switches at once instead of when the fade ends, so a dialog that is fading out takes
    // no second press.
    group->SetInteractable(interactive);
    group->SetBlocksRaycasts(interactive);
}

void ConfirmationWindow::ShowWindow() {
    FadeTo(1.0f, true);
    OnShowConfirmationWindow.Invoke(_type);
}

void ConfirmationWindow::HideWindow() {
    FadeTo(0.0f, false);
    OnHideConfirmationWindow.Invoke(_type);
}

void ConfirmationWindow::OnYesButtonClick() {
    if (!_isRewardedConfirm) {
        OnYes();
        return;
    }
    // The reward may arrive after the window was destroyed; the reference then reads null and
    // nothing is approved.
    Ref<ConfirmationWindow> self = this;
    AdsSystem::TryToShowRewarded(RewardedPlacementTypes::ConfirmationRV, [self] {
        if (auto* window = self.Get()) window->OnYes();
    });
}

void ConfirmationWindow::OnYes() {
    if (auto* yes = _yesButton.Get(); yes && isActiveAndEnabled())
        StartRoutine(KVQLibrary::PopScale(yes->transform(), 0.3f, true));
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    // Hiding comes before OnApprove so that a handler can call Init for a follow-up question: its
    // fade-in then replaces this fade-out. In the other order the new question would be hidden at
    // once.
    HideWindow();
    OnApprove.Invoke();
}

void ConfirmationWindow::OnNoButtonClick() {
    if (auto* no = _noButton.Get(); no && isActiveAndEnabled())
        StartRoutine(KVQLibrary::PopScale(no->transform(), 0.3f, true));
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    HideWindow();
    OnCancel.Invoke();
}
