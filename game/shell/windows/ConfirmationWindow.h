#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/storage/EnumTraits.h"
#include "game/shell/scenes/SceneNames.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

// What the shared yes/no dialog asks. Each type but Custom has a header and a question key.
enum class ConfirmationTypes {
    ExitFromMainMenu = 0,
    NewGame = 1,
    SaveSettings = 2,
    ClearData = 3,
    SceneTransition = 4,
    ExitToMainMenu = 5,
    LoadAfterGameOver = 6,
    Stuck = 7,
    ResetSkillPoints = 8,
    Custom = 9,
};
ENGINE_ENUM_NAMES(ConfirmationTypes, ExitFromMainMenu, NewGame, SaveSettings, ClearData, SceneTransition,
                  ExitToMainMenu, LoadAfterGameOver, Stuck, ResetSkillPoints, Custom)

// The one shared yes/no dialog of a screen. A caller subscribes to OnApprove and OnCancel before
// Init or InitCustom and removes its handlers when answered. A Yes that costs a rewarded ad
// approves only once the reward is earned; without it the dialog simply stays open.
class ConfirmationWindow : public engine::Behaviour {
public:
    static constexpr int TemplateCount = 9;
    // Header and question keys by type, in member order (Custom has none).
    static const std::array<const char*, TemplateCount> ActionKeys;
    static const std::array<const char*, TemplateCount> QuestionKeys;
    static constexpr const char* YesKey = "Menu_Yes";
    static constexpr const char* NoKey = "Menu_No";

    // The widgets of the dialog, set by its prefab.
    struct Parts {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Text* actionText = nullptr;
        engine::Text* questionText = nullptr;
        engine::Button* yesButton = nullptr;
        engine::Text* yesButtonText = nullptr;
        engine::Image* yesRVImage = nullptr;
        engine::Button* noButton = nullptr;
        engine::Text* noButtonText = nullptr;
    };
    void SetParts(const Parts& parts);

    // `scene` matters only for SceneTransition, whose header names the destination.
    void Init(ConfirmationTypes type, SceneNames scene, bool isShowTutorialButton);
    void InitCustom(const std::string& actionText, const std::string& questionText, bool isRewardedConfirm);

    void ShowWindow();
    void HideWindow();
    void OnYesButtonClick();
    void OnNoButtonClick();
    void OnYes();
    void RefreshLocalizedTemplates();
    void RefreshAnswerButtonsLocalization();

    ConfirmationTypes Type() const { return _type; }
    bool IsRewardedConfirm() const { return _isRewardedConfirm; }

    engine::Event<> OnApprove;
    engine::Event<> OnCancel;
    static inline engine::Event<ConfirmationTypes> OnShowConfirmationWindow;
    static inline engine::Event<ConfirmationTypes> OnHideConfirmationWindow;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BindButtons();
    void UnbindButtons();
    void SetRVMark(bool visible);
    void FadeTo(float alpha, bool interactive);
    static std::string SceneDisplayName(SceneNames scene);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _actionText;
    engine::Ref<engine::Text> _questionText;
    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Text> _yesButtonText;
    engine::Ref<engine::Image> _yesRVImage;
    engine::Ref<engine::Button> _noButton;
    engine::Ref<engine::Text> _noButtonText;

    ConfirmationTypes _type = ConfirmationTypes::Custom;
    bool _isRewardedConfirm = false;
    bool _isShowTutorialButton = false;
    std::array<std::string, TemplateCount> _actions;
    std::array<std::string, TemplateCount> _questions;

    // The buttons the handlers are on now, so a re-wiring removes them from the right ones.
    engine::Ref<engine::Button> _boundYes;
    engine::Ref<engine::Button> _boundNo;
};
