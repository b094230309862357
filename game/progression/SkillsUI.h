#pragma once
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/progression/SkillConfig.h"
#include "game/progression/SkillTypes.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ConfirmationWindow;
class SaveData;
class SkillsUI;

// How a skill row draws one level: learnt, chosen in the window but not yet upgraded, or empty.
enum class SkillPointState { Empty = 0, Choosen = 1, Full = 2 };

// One skill's row in the skills window: its name (a tap shows what the skill does), a minus and a
// plus for the points chosen in the window, and one icon per level the skill can reach.
class SkillPanelUI : public engine::Behaviour {
public:
    // The three looks of a level icon: a sprite and its tint.
    struct PointLook {
        std::string sprite;
        engine::Color colour;
    };
    struct Parts {
        engine::Button* minusButton = nullptr;
        engine::Button* plusButton = nullptr;
        engine::Text* skillName = nullptr;
        std::vector<engine::Image*> skillPointIcons;
        PointLook skillPointEmpty;
        PointLook skillPointChoosen;
        PointLook skillPointFull;
    };
    void SetParts(const Parts& parts);

    void Initialize(SkillsUI* owner, const std::string& name, int level, int skillNumber);
    void OnPlusButtonPressed();
    void OnMinusButtonPressed();

    // The committed level and the chosen points fit under the icons, and the window has a point.
    bool CanAddPoint() const;
    int CurrentLevel() const { return _currentLevel; }
    int AddedPoints() const { return _addedPoints; }
    int SkillNumber() const { return _skillNumber; }
    int IconCount() const { return static_cast<int>(_skillPointIcons.size()); }
    SkillPointState IconState(int index) const;
    bool IsPlusShown() const;
    bool IsMinusShown() const;

private:
    void RefreshIcons();
    void SetShown(engine::Button* button, bool shown);

    engine::Ref<SkillsUI> _skillsSystem;
    engine::Ref<engine::Button> _minusButton;
    engine::Ref<engine::Button> _plusButton;
    engine::Ref<engine::Text> _skillName;
    std::vector<engine::Ref<engine::Image>> _skillPointIcons;
    PointLook _skillPointEmpty;
    PointLook _skillPointChoosen;
    PointLook _skillPointFull;
    int _currentLevel = 0;
    int _addedPoints = 0;
    int _skillNumber = 0;
};

// The skills window's texts, on the window's object: every label through the localisation table,
// and the fades of the four lines about the selected skill.
class SkillsUILocalization : public engine::Behaviour {
public:
    static constexpr float FadeTime = 0.1f;
    static constexpr float FadeInDelay = 0.15f;

    struct Parts {
        engine::Text* header = nullptr;
        std::array<engine::Text*, 4> categories{};
        engine::Text* resetButtonText = nullptr;
        engine::Text* buyPointsText = nullptr;
        engine::Text* buyPointsPriceText = nullptr;
        engine::Text* youHaveText = nullptr;
        engine::Text* pointsCountText = nullptr;
        engine::Text* upgradeButtonText = nullptr;
        engine::Text* currentCategoryDescText = nullptr;
        engine::Text* skillHeaderText = nullptr;
        engine::Text* skillDescText = nullptr;
        engine::Text* skillProfitText = nullptr;
        engine::Text* skillAlreadyText = nullptr;
        engine::Text* tutorialCategoryText = nullptr;
        engine::Text* tutorialSkillsText = nullptr;
        engine::Text* tutorialUpgradeText = nullptr;
        engine::Text* tutorialButtonText1 = nullptr;
        engine::Text* tutorialButtonText2 = nullptr;
        engine::Text* tutorialButtonText3 = nullptr;
        engine::Text* tutorialButtonUpgrade = nullptr;
    };
    void SetParts(const Parts& parts);

    // The four lines about a skill, already localised; empty lines stay empty.
    struct SkillInfo {
        std::string header;
        std::string description;
        std::string profit;
        std::string already;
    };

    void OnOpen();
    void SetFreePoints(int count);
    void SetCategoryDescription(SkillCategories category);
    void SetBuyTexts(const std::string& points, const std::string& price);
    // Fades the four lines out.
    void ClearSkillInfo();
    // With a fade: out, written, then in after a short pause; without: written and opaque at once.
    void WriteSkillInfo(const SkillInfo& info, bool fade);

private:
    void StopFades();
    void Write(const SkillInfo& info);
    std::array<engine::Text*, 4> InfoTexts() const;

    engine::Ref<engine::Text> _header;
    std::array<engine::Ref<engine::Text>, 4> _categories;
    engine::Ref<engine::Text> _resetButtonText;
    engine::Ref<engine::Text> _buyPointsText;
    engine::Ref<engine::Text> _buyPointsPriceText;
    engine::Ref<engine::Text> _youHaveText;
    engine::Ref<engine::Text> _pointsCountText;
    engine::Ref<engine::Text> _upgradeButtonText;
    engine::Ref<engine::Text> _currentCategoryDescText;
    engine::Ref<engine::Text> _skillHeaderText;
    engine::Ref<engine::Text> _skillDescText;
    engine::Ref<engine::Text> _skillProfitText;
    engine::Ref<engine::Text> _skillAlreadyText;
    engine::Ref<engine::Text> _tutorialCategoryText;
    engine::Ref<engine::Text> _tutorialSkillsText;
    engine::Ref<engine::Text> _tutorialUpgradeText;
    engine::Ref<engine::Text> _tutorialButtonText1;
    engine::Ref<engine::Text> _tutorialButtonText2;
    engine::Ref<engine::Text> _tutorialButtonText3;
    engine::Ref<engine::Text> _tutorialButtonUpgrade;
    std::vector<engine::RoutineHandle> _fades;
};

// The skills window, where the points of claimed levels buy skills. One category at a time, one
// row per skill: plus and minus choose points in the window, the information panel says what the
// next points would give, and the upgrade commits them into the slot's skills record (the next save
// of the game writes them). A reset gives every point back after a rewarded ad; extra points can be
// bought; a three-page guide runs on the first opening in a slot. Refused while driving.
class SkillsUI : public Window {
public:
    static constexpr int MaxSkillsInCategory = 7;
    static constexpr float CategoryPopTime = 0.3f;
    static constexpr float RowPopTime = 0.25f;
    static constexpr float ButtonPopTime = 0.1f;

    static inline engine::Event<> OnOpenSkillsWindow;
    static inline engine::Event<> OnCloseSkillsWindow;
    // Skills were raised, with the points they took.
    static inline engine::Event<int> OnUpgradeSkills;

    struct Parts {
        std::array<engine::Button*, 4> categoryButtons{};
        std::array<engine::Image*, 4> categoryButtonsImages{};
        engine::Image* categoryLogo = nullptr;
        std::array<std::string, 4> categoryIcons;
        engine::Color choosenColor;
        engine::Color unchoosenColor;
        std::vector<SkillPanelUI*> skillButtons;
        engine::Button* closeButton = nullptr;
        engine::Button* upgradeButton = nullptr;
        engine::Button* resetButton = nullptr;
        engine::Button* buyButton = nullptr;
        ConfirmationWindow* confirmationWindow = nullptr;
        engine::GameObject* tutorialWindow = nullptr;
        std::vector<engine::GameObject*> tutorialPanels;
        SkillsUILocalization* localization = nullptr;
    };
    void SetParts(const Parts& parts);
    // The window's own copy of the skills' settings (the game's content by default).
    void SetSkillConfigs(SkillConfigs configs) { _configs = std::move(configs); }

    // Opens the window, unless a vehicle is driven.
    void Show() override;

    void OnCategoryButtonClicked(int index);
    void OnSkillInfoButtonClicked(int skillNumber);
    void OnSkillUpButtonClicked(int skillNumber);
    void OnSkillDownButtonClicked(int skillNumber);
    void OnUpgradeButtonClicked();
    void OnResetButtonClicked();
    void ApproveReset();
    void CancelReset();
    void OnBuyExtraSkillPointsButtonClicked();
    void OnCloseButtonClicked();
    void OnOKButtonClick();
    void OnLoadSave(SaveData& data);

    int FreePoints() const { return _currentFreePointsCount; }
    SkillCategories CurrentCategory() const { return _currentCategory; }
    bool IsOpen() const { return _isOpen; }
    bool IsTutorialShown() const;
    int TemporaryPoints(int skillNumber) const;

    // What a skill's lines read: the gain of the chosen points (or of one more level with none)
    // and what its learnt levels already give, as whole percentages; none when the line is empty.
    struct Percents {
        std::optional<int> gain;
        std::optional<int> already;
    };
    // `temporary` points on a skill of `level` out of `maxLevel`, read from `table`. A table whose
    // divisor is 0 gives neither line.
    static Percents SkillPercents(const std::vector<float>& table, int level, int temporary, int maxLevel);
    // trunc(|from - to| x 100 / from) in single precision; none for a `from` of 0.
    static std::optional<int> ChangePercent(float from, float to);
    // The light pulse and the click every press of the window gives.
    static void ButtonFeedback();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    int SkillCount(SkillCategories category) const;
    int MaxLevel() const;
    int TotalPoints() const;
    void ShowFreePoints();
    void SetUpgradeShown(bool shown);
    void RefreshCategory();
    void WriteSkillInfo(int skillNumber, int temporary, bool fade);
    void ShowTutorialPage(int page);
    void DetachReset();

    std::array<engine::Ref<engine::Button>, 4> _categoryButtons;
    std::array<engine::Ref<engine::Image>, 4> _categoryButtonsImages;
    engine::Ref<engine::Image> _categoryLogo;
    std::array<std::string, 4> _categoryIcons;
    engine::Color _choosenColor;
    engine::Color _unchoosenColor;
    std::vector<engine::Ref<SkillPanelUI>> _skillButtons;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _upgradeButton;
    engine::Ref<engine::Button> _resetButton;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<ConfirmationWindow> _confirmationWindow;
    engine::Ref<engine::GameObject> _tutorialWindow;
    std::vector<engine::Ref<engine::GameObject>> _tutorialPanels;
    engine::Ref<SkillsUILocalization> _localizationUI;
    SkillConfigs _configs;

    SkillCategories _currentCategory = SkillCategories::Character;
    const SkillConfig* _currentSkill = nullptr;
    int _currentSkillNumber = -1;
    std::array<int, MaxSkillsInCategory> _alreadyAddedPoints{};
    std::array<int, MaxSkillsInCategory> _temporaryAddedPoints{};
    int _currentFreePointsCount = 0;
    int _lastButtonNum = 0;
    int _currentTutorialNumber = 0;
    bool _isNeedToShowTutorial = false;
    bool _isOpen = false;
    bool _isResetAttached = false;
    // Skills whose broken table was already logged, so a row tapped again adds no line.
    std::set<std::string> _loggedBrokenTables;
};
