/*
 * Runs the skills window: the player picks a category, spreads free points over its skills as
 * pending points, and either commits them to the save record or loses them. A row checks a press,
 * counts its own pending points and then tells the window, which keeps the matching count per
 * skill, the free points left and the information texts. RefreshCategory is the one way back to
 * the stored state: it rereads the record and the points total, drops what is pending and sets up
 * the rows again. Upgrade, reset and purchase therefore change the data first and refresh
 * afterwards.
 */
#include "game/progression/SkillsUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/storage/EnumTraits.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryView.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/IAPPriceDisplayUtility.h"
#include "game/monetisation/ShopProductNames.h"
#include "game/progression/LevelUpWindow.h"
#include "game/progression/PlayerLevelPointsData.h"
#include "game/progression/PlayerLevelSystem.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/windows/ConfirmationWindow.h"
#include "game/shell/windows/UIHandler.h"
#include "game/vehicles/VehicleDriverMode.h"

using engine::Localized;

namespace {

// Changes the alpha alone and keeps the text's colour. A null text is accepted, so callers can
// pass unset parts straight through.
void SetTextAlpha(engine::Text* text, float alpha) {
    if (!text) return;
    engine::Color colour = text->color();
    colour.a = alpha;
    text->SetColor(colour);
}

// The enumerator's own name becomes part of localization keys, so renaming a category also changes
// the keys that are looked up.
std::string CategoryName(SkillCategories category) { return std::string(engine::EnumName(category)); }

}  // namespace

// ----- a skill's row -----------------------------------------------------------------------------

void SkillPanelUI::SetParts(const Parts& parts) {
    _minusButton = parts.minusButton;
    _plusButton = parts.plusButton;
    _skillName = parts.skillName;
    // Cleared before filling, so a second call replaces the icons instead of adding to them. The
    // number of icons is also the highest level the row lets the player reach.
    _skillPointIcons.clear();
    for (engine::Image* icon : parts.skillPointIcons) _skillPointIcons.emplace_back(icon);
    _skillPointEmpty = parts.skillPointEmpty;
    _skillPointChoosen = parts.skillPointChoosen;
    _skillPointFull = parts.skillPointFull;
}

// Puts the row back to a stored level with nothing pending. The owner, the level and the pending
// count are set before the buttons, because CanAddPoint reads all three; the owner's free points
// must be up to date by then as well.
void SkillPanelUI::Initialize(SkillsUI* owner, const std::string& name, int level, int skillNumber) {
    _skillsSystem = owner;
    _currentLevel = level;
    _addedPoints = 0;
    _skillNumber = skillNumber;
    if (engine::Text* text = _skillName.Get()) text->SetText(name);
    RefreshIcons();
    SetShown(_minusButton.Get(), false);
    SetShown(_plusButton.Get(), CanAddPoint());
}

// Stored and pending points together must leave an icon free: with 5 icons, level 3 and 2 pending
// points the row is full, whatever free points remain. Without an owner nothing can be added.
bool SkillPanelUI::CanAddPoint() const {
    const SkillsUI* owner = _skillsSystem.Get();
    return _currentLevel + _addedPoints < IconCount() && owner && owner->FreePoints() > 0;
}

// The plus is shown again by the test before the window takes the point: a plus that took the last
// free point still shows until the next refresh, and a press on it is then ignored.
void SkillPanelUI::OnPlusButtonPressed() {
    if (!CanAddPoint()) return;
    SkillsUI::ButtonFeedback();
    ++_addedPoints;
    SetShown(_minusButton.Get(), true);
    SetShown(_plusButton.Get(), CanAddPoint());
    // The window is told after the row has counted the point; it lowers the free points and
    // rewrites the information texts, while the row's icons are its own to redraw.
    if (SkillsUI* owner = _skillsSystem.Get()) owner->OnSkillUpButtonClicked(_skillNumber);
    RefreshIcons();
    // The pop runs as a routine of this row, so it is started only while the row is active and
    // enabled.
    if (engine::Button* plus = _plusButton.Get(); plus && isActiveAndEnabled())
        StartRoutine(KVQLibrary::PopScale(plus->transform(), SkillsUI::ButtonPopTime, true));
}

void SkillPanelUI::OnMinusButtonPressed() {
    // Only pending points can be taken back; a stored level is never lowered from here.
    if (_addedPoints <= 0) return;
    SkillsUI::ButtonFeedback();
    --_addedPoints;
    SetShown(_minusButton.Get(), _addedPoints > 0);
    // No test is needed for the plus: the point just returned leaves both a free icon and a free
    // point.
    SetShown(_plusButton.Get(), true);
    if (SkillsUI* owner = _skillsSystem.Get()) owner->OnSkillDownButtonClicked(_skillNumber);
    RefreshIcons();
    if (engine::Button* minus = _minusButton.Get(); minus && isActiveAndEnabled())
        StartRoutine(KVQLibrary::PopScale(minus->transform(), SkillsUI::ButtonPopTime, true));
}

// Stored levels fill from the left and pending points follow them. With level 2 and 1 pending
// point, icons 0 and 1 are Full, icon 2 is Choosen and the rest are Empty.
SkillPointState SkillPanelUI::IconState(int index) const {
    if (index < _currentLevel) return SkillPointState::Full;
    if (_addedPoints > 0 && index < _currentLevel + _addedPoints) return SkillPointState::Choosen;
    return SkillPointState::Empty;
}

void SkillPanelUI::RefreshIcons() {
    for (int i = 0; i < IconCount(); ++i) {
        engine::Image* icon = _skillPointIcons[static_cast<std::size_t>(i)].Get();
        if (!icon) continue;
        const SkillPointState state = IconState(i);
        const PointLook& look = state == SkillPointState::Full      ? _skillPointFull
                                : state == SkillPointState::Choosen ? _skillPointChoosen
                                                                    : _skillPointEmpty;
        // A look without a sprite changes only the colour and leaves the icon's present sprite in
        // place.
        if (!look.sprite.empty()) icon->SetSprite(look.sprite);
        icon->SetColor(look.colour);
    }
}

// Switches the button's whole object, which is also the state that IsPlusShown and IsMinusShown
// read back.
void SkillPanelUI::SetShown(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// Reads the button's own active flag, not that of its parents, so the answer holds while the
// window is hidden. A missing button counts as not shown.
bool SkillPanelUI::IsPlusShown() const {
    const engine::Button* plus = _plusButton.Get();
    return plus && plus->gameObject()->activeSelf();
}

bool SkillPanelUI::IsMinusShown() const {
    const engine::Button* minus = _minusButton.Get();
    return minus && minus->gameObject()->activeSelf();
}

// ----- the texts ---------------------------------------------------------------------------------

void SkillsUILocalization::SetParts(const Parts& parts) {
    _header = parts.header;
    for (std::size_t i = 0; i < _categories.size(); ++i) _categories[i] = parts.categories[i];
    _resetButtonText = parts.resetButtonText;
    _buyPointsText = parts.buyPointsText;
    _buyPointsPriceText = parts.buyPointsPriceText;
    _youHaveText = parts.youHaveText;
    _pointsCountText = parts.pointsCountText;
    _upgradeButtonText = parts.upgradeButtonText;
    _currentCategoryDescText = parts.currentCategoryDescText;
    _skillHeaderText = parts.skillHeaderText;
    _skillDescText = parts.skillDescText;
    _skillProfitText = parts.skillProfitText;
    _skillAlreadyText = parts.skillAlreadyText;
    _tutorialCategoryText = parts.tutorialCategoryText;
    _tutorialSkillsText = parts.tutorialSkillsText;
    _tutorialUpgradeText = parts.tutorialUpgradeText;
    _tutorialButtonText1 = parts.tutorialButtonText1;
    _tutorialButtonText2 = parts.tutorialButtonText2;
    _tutorialButtonText3 = parts.tutorialButtonText3;
    _tutorialButtonUpgrade = parts.tutorialButtonUpgrade;
}

// Writes the fixed texts at each opening, so they follow the language in use at that moment. Texts
// that depend on the category, the skill or the points have their own setters.
void SkillsUILocalization::OnOpen() {
    auto set = [](const engine::Ref<engine::Text>& text, const std::string& value) {
        if (engine::Text* t = text.Get()) t->SetText(value);
    };
    set(_header, Localized("Skills_Header"));
    set(_resetButtonText, Localized("Skills_Reset"));
    set(_upgradeButtonText, Localized("Skills_Upgrade"));
    set(_youHaveText, Localized("Skills_YouHave"));
    set(_tutorialCategoryText, Localized("Skills_Tutorial_Category"));
    set(_tutorialSkillsText, Localized("Skills_Tutorial_Skills"));
    set(_tutorialUpgradeText, Localized("Skills_Tutorial_Upgrade"));
    // One lookup serves the buttons of all three guide pages that carry this text.
    const std::string ok = Localized("Skills_Ok");
    set(_tutorialButtonText1, ok);
    set(_tutorialButtonText2, ok);
    set(_tutorialButtonText3, ok);
    // Copies what the upgrade button shows, so the guide's button always reads the same. It has to
    // come after the upgrade text is set above; without an upgrade text the guide's button keeps
    // what it had.
    if (const engine::Text* upgrade = _upgradeButtonText.Get()) set(_tutorialButtonUpgrade, upgrade->text());
    for (SkillCategories category : engine::EnumMembers<SkillCategories>()) {
        const auto index = static_cast<std::size_t>(engine::EnumToInt(category));
        // The category's value is its place in the array and its name completes the key, as in
        // "Skills_Category_Craft" for place 1.
        if (index < _categories.size()) set(_categories[index], Localized("Skills_Category_" + CategoryName(category)));
    }
}

void SkillsUILocalization::SetFreePoints(int count) {
    if (engine::Text* text = _youHaveText.Get()) text->SetText(Localized("Skills_YouHave"));
    // A count of 3 is shown as "x 3".
    if (engine::Text* text = _pointsCountText.Get()) text->SetText("x " + std::to_string(count));
}

// The category's name stands in the middle of the key: Craft reads "Skills_CraftDesc".
void SkillsUILocalization::SetCategoryDescription(SkillCategories category) {
    if (engine::Text* text = _currentCategoryDescText.Get())
        text->SetText(Localized("Skills_" + CategoryName(category) + "Desc"));
}

void SkillsUILocalization::SetBuyTexts(const std::string& points, const std::string& price) {
    if (engine::Text* text = _buyPointsText.Get()) text->SetText(points);
    if (engine::Text* text = _buyPointsPriceText.Get()) text->SetText(price);
}

// The four texts that fade together. Entries can be null where a part is not set, so each user of
// the list has to test them.
std::array<engine::Text*, 4> SkillsUILocalization::InfoTexts() const {
    return {_skillHeaderText.Get(), _skillDescText.Get(), _skillProfitText.Get(), _skillAlreadyText.Get()};
}

// Must run before new fades start. A fade left running would go on changing the same alpha, and a
// delayed write left waiting would put an earlier skill's lines over the newer ones.
void SkillsUILocalization::StopFades() {
    for (engine::RoutineHandle& fade : _fades) StopRoutine(fade);
    _fades.clear();
}

// Replaces all four lines, the empty ones too, so nothing of the previous skill stays behind when
// the new one has no gain or improvement line.
void SkillsUILocalization::Write(const SkillInfo& info) {
    if (engine::Text* text = _skillHeaderText.Get()) text->SetText(info.header);
    if (engine::Text* text = _skillDescText.Get()) text->SetText(info.description);
    if (engine::Text* text = _skillProfitText.Get()) text->SetText(info.profit);
    if (engine::Text* text = _skillAlreadyText.Get()) text->SetText(info.already);
}

// Only makes the lines invisible: their strings stay until the next Write. While the component is
// inactive no routine is started and the alpha is set at once.
void SkillsUILocalization::ClearSkillInfo() {
    StopFades();
    for (engine::Text* text : InfoTexts()) {
        if (!text) continue;
        if (isActiveAndEnabled())
            _fades.push_back(StartRoutine(KVQLibrary::TextAlphaToValue(text, FadeTime, 0.0f)));
        else
            SetTextAlpha(text, 0.0f);
    }
}

// Shows a skill's lines at once, or crosses over to them: the old lines fade out during FadeTime,
// the strings are exchanged at its end, and the new ones fade in after FadeInDelay. All the
// routines start together and only their delays order them, so FadeInDelay has to be no shorter
// than FadeTime for the exchange to stay unseen.
void SkillsUILocalization::WriteSkillInfo(const SkillInfo& info, bool fade) {
    StopFades();
    if (!fade || !isActiveAndEnabled()) {
        // The stopped fades may have left the texts half transparent, so full alpha is restored
        // here.
        for (engine::Text* text : InfoTexts()) SetTextAlpha(text, 1.0f);
        Write(info);
        return;
    }
    for (engine::Text* text : InfoTexts())
        if (text) _fades.push_back(StartRoutine(KVQLibrary::TextAlphaToValue(text, FadeTime, 0.0f)));
    // The lines are captured by value because the caller's object is gone when the delay ends, and
    // the component through a Ref that is tested before use.
    _fades.push_back(StartRoutine(KVQLibrary::DelayedCall(
        [ref = engine::Ref<SkillsUILocalization>(this), info] {
            if (SkillsUILocalization* texts = ref.Get()) texts->Write(info);
        },
        FadeTime)));
    for (engine::Text* text : InfoTexts())
        if (text) _fades.push_back(StartRoutine(KVQLibrary::TextAlphaToValueDelay(text, FadeTime, 1.0f, FadeInDelay)));
}

// ----- the window --------------------------------------------------------------------------------

void SkillsUI::SetParts(const Parts& parts) {
    for (std::size_t i = 0; i < _categoryButtons.size(); ++i) {
        _categoryButtons[i] = parts.categoryButtons[i];
        _categoryButtonsImages[i] = parts.categoryButtonsImages[i];
    }
    _categoryLogo = parts.categoryLogo;
    _categoryIcons = parts.categoryIcons;
    _choosenColor = parts.choosenColor;
    _unchoosenColor = parts.unchoosenColor;
    // The row's place in this list is its skill number, so the parts must come in the order of the
    // skill enumerations.
    _skillButtons.clear();
    for (SkillPanelUI* row : parts.skillButtons) _skillButtons.emplace_back(row);
    _closeButton = parts.closeButton;
    _upgradeButton = parts.upgradeButton;
    _resetButton = parts.resetButton;
    _buyButton = parts.buyButton;
    _confirmationWindow = parts.confirmationWindow;
    _tutorialWindow = parts.tutorialWindow;
    _tutorialPanels.clear();
    for (engine::GameObject* page : parts.tutorialPanels) _tutorialPanels.emplace_back(page);
    _localizationUI = parts.localization;
}

void SkillsUI::OnEnable() { Bind(true); }

// A confirmation dialog that is still open must not call back into a disabled window, so its
// handlers go as well.
void SkillsUI::OnDisable() {
    Bind(false);
    DetachReset();
}

// Subscribes or unsubscribes the same set of handlers. Buttons are looked up at the moment of the
// call, so they have to be set before the window is enabled and stay the same until it is
// disabled.
void SkillsUI::Bind(bool on) {
    using S = SkillsUI;
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(S::OnLoadSave));
    BindEvent(on, InventoryView::OnSkillButtonClicked, this, ENGINE_METHOD(S::Show));
    BindEvent(on, LevelUpWindow::OnShowSkillsUI, this, ENGINE_METHOD(S::Show));
    if (engine::Button* button = _resetButton.Get()) BindEvent(on, button->onClick, this, ENGINE_METHOD(S::OnResetButtonClicked));
    if (engine::Button* button = _buyButton.Get())
        BindEvent(on, button->onClick, this, ENGINE_METHOD(S::OnBuyExtraSkillPointsButtonClicked));
    if (engine::Button* button = _upgradeButton.Get())
        BindEvent(on, button->onClick, this, ENGINE_METHOD(S::OnUpgradeButtonClicked));
}

void SkillsUI::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    // Without an active slot or its tutorial record the guide is not shown.
    _isNeedToShowTutorial = slot && slot->Tutorial && !slot->Tutorial->IsSkillsTutorialCompleted;
    // Another slot's guide starts from its first page.
    if (_isNeedToShowTutorial) _currentTutorialNumber = 0;
}

// Counts the enumerators themselves, so a skill added to an enumeration gets its row without a
// change here, as long as the window has a row left for it. A value outside the four categories
// has no skills.
int SkillsUI::SkillCount(SkillCategories category) const {
    switch (category) {
        case SkillCategories::Character: return static_cast<int>(engine::EnumCount<CharacterSkills>());
        case SkillCategories::Craft: return static_cast<int>(engine::EnumCount<CraftSkills>());
        case SkillCategories::Attack: return static_cast<int>(engine::EnumCount<AttackSkills>());
        case SkillCategories::Interaction: return static_cast<int>(engine::EnumCount<InteractionSkills>());
    }
    return 0;
}

// Without a skill system the built-in default of the settings applies, so the window can still
// work out its percentages.
int SkillsUI::MaxLevel() const {
    const SkillSystem* skills = SkillSystem::Instance();
    return skills ? skills->Config().MaxSkillLevel : SkillSystemConfig().MaxSkillLevel;
}

// The count held by the points record, read anew at each call. Pending points are not taken from
// it; they lower only _currentFreePointsCount.
int SkillsUI::TotalPoints() const {
    const PlayerLevelSystem* levels = PlayerLevelSystem::Instance();
    const PlayerLevelPointsData* points = levels ? levels->PointsData() : nullptr;
    return points ? points->TotalPoints() : 0;
}

// Points pending for one skill of the shown category; a number outside the range gives 0.
int SkillsUI::TemporaryPoints(int skillNumber) const {
    if (skillNumber < 0 || skillNumber >= MaxSkillsInCategory) return 0;
    return _temporaryAddedPoints[static_cast<std::size_t>(skillNumber)];
}

bool SkillsUI::IsTutorialShown() const {
    const engine::GameObject* guide = _tutorialWindow.Get();
    return guide && guide->activeSelf();
}

void SkillsUI::ButtonFeedback() {
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    SoundSystem::TryToClick();
}

void SkillsUI::Show() {
    // The window does not open while a vehicle driver mode is active, and nothing of its state
    // changes then.
    if (VehicleDriverMode::CurrentActiveMode()) return;
    Window::Show();
    _isOpen = true;
    SkillsUILocalization* texts = _localizationUI.Get();
    if (texts) texts->OnOpen();
    _currentCategory = SkillCategories::Character;
    _currentFreePointsCount = TotalPoints();
    _currentSkill = nullptr;
    // -1 matches no skill number, so the first skill pressed after opening always counts as a new
    // one and has its lines faded in.
    _currentSkillNumber = -1;
    _temporaryAddedPoints = {};

    // The phone's store sells the points; where it is not up the button stays away.
    const bool canBuy = engine::Services::Billing().IsInitialized();
    // Set at each opening, since the store can become ready between two openings.
    if (engine::Button* buy = _buyButton.Get()) buy->gameObject()->SetActive(canBuy);
    if (canBuy && texts) {
        const SkillSystem* skills = SkillSystem::Instance();
        // The same setting that holds the size of one purchase supplies the label: a count of 5
        // gives "+5 " and the localized word for points.
        const int count = skills ? skills->BuyedCount() : SkillSystemConfig().IAPPointsCount;
        texts->SetBuyTexts("+" + std::to_string(count) + " " + Localized("Skills_SkillsPoints"),
                           IAPPriceDisplayUtility::GetLocalizedPriceText(ShopProductNames::ExtraSkillPoints, "SkillsUI"));
    }

    if (texts) {
        texts->SetCategoryDescription(_currentCategory);
        texts->ClearSkillInfo();
    }
    ShowFreePoints();
    SetUpgradeShown(false);
    // Fills the rows. Character is already the current category, so this call refreshes without
    // the button's pop, sound and vibration.
    OnCategoryButtonClicked(0);

    if (_isNeedToShowTutorial) {
        if (engine::GameObject* guide = _tutorialWindow.Get()) guide->SetActive(true);
        // Resumes at the page reached before: closing the window in the middle of the guide does
        // not finish it.
        ShowTutorialPage(_currentTutorialNumber);
    }
    // Tells the rest of the interface that the window is open, before the event;
    // OnCloseButtonClicked does the reverse in the same order.
    UIHandler::SetSkillsWindowOpen(true);
    OnOpenSkillsWindow.Invoke();
}

void SkillsUI::ShowFreePoints() {
    if (SkillsUILocalization* texts = _localizationUI.Get()) texts->SetFreePoints(_currentFreePointsCount);
}

void SkillsUI::SetUpgradeShown(bool shown) {
    if (engine::Button* upgrade = _upgradeButton.Get()) upgrade->gameObject()->SetActive(shown);
}

// The index is the value of the category. A press on the category already shown gives no feedback
// but still refreshes, so pending points are dropped in that case too.
void SkillsUI::OnCategoryButtonClicked(int index) {
    if (index < 0 || index >= static_cast<int>(engine::EnumCount<SkillCategories>())) return;
    const auto category = static_cast<SkillCategories>(index);
    if (category != _currentCategory) {
        if (engine::Button* button = _categoryButtons[static_cast<std::size_t>(index)].Get(); button && isActiveAndEnabled())
            StartRoutine(KVQLibrary::PopScale(button->transform(), CategoryPopTime, true));
        ButtonFeedback();
    }
    _currentCategory = category;
    RefreshCategory();
}

// The shown category from the record: colours, logo and description, the pending points dropped,
// and a row per skill of the category.
void SkillsUI::RefreshCategory() {
    const auto index = static_cast<std::size_t>(engine::EnumToInt(_currentCategory));
    SkillsUILocalization* texts = _localizationUI.Get();
    if (texts) texts->ClearSkillInfo();
    for (std::size_t i = 0; i < _categoryButtonsImages.size(); ++i)
        if (engine::Image* image = _categoryButtonsImages[i].Get()) image->SetColor(i == index ? _choosenColor : _unchoosenColor);
    if (engine::Image* logo = _categoryLogo.Get(); logo && index < _categoryIcons.size())
        logo->SetSprite(_categoryIcons[index]);
    if (texts) texts->SetCategoryDescription(_currentCategory);
    // Taking the total again is what returns the pending points. It must happen before the rows
    // are initialized below, because each row decides on its plus button by the free points.
    _currentFreePointsCount = TotalPoints();
    _temporaryAddedPoints = {};
    ShowFreePoints();
    SetUpgradeShown(false);

    // Zeroed first, so that without a record, or with a short one, the remaining skills show level
    // 0 and not the levels of the previous category.
    _alreadyAddedPoints = {};
    const SkillSystem* skills = SkillSystem::Instance();
    const SkillsData* data = skills ? skills->Data() : nullptr;
    const std::vector<int>* levels = data ? data->Levels(static_cast<int>(index)) : nullptr;
    if (levels)
        for (std::size_t k = 0; k < _alreadyAddedPoints.size() && k < levels->size(); ++k)
            _alreadyAddedPoints[k] = (*levels)[k];

    // Rows beyond the category's skills are hidden: of seven rows, Attack with its 5 skills shows
    // numbers 0 to 4.
    const int count = SkillCount(_currentCategory);
    for (std::size_t k = 0; k < _skillButtons.size(); ++k) {
        SkillPanelUI* row = _skillButtons[k].Get();
        if (!row) continue;
        const int number = static_cast<int>(k);
        const bool shown = number < count;
        row->gameObject()->SetActive(shown);
        if (!shown) continue;
        const SkillConfig* config = _configs.Find(_currentCategory, number);
        const int level = k < _alreadyAddedPoints.size() ? _alreadyAddedPoints[k] : 0;
        // A skill without a configuration still gets its row, with an empty name.
        row->Initialize(this, config ? Localized(config->Name_Code) : std::string(), level, number);
    }
}

// Takes the point that a row has just counted. Whether a point was free is the row's check; only
// the number is checked here.
void SkillsUI::OnSkillUpButtonClicked(int skillNumber) {
    if (skillNumber < 0 || skillNumber >= MaxSkillsInCategory) return;
    _lastButtonNum = skillNumber;
    const SkillConfig* config = _configs.Find(_currentCategory, skillNumber);
    // Skill 2 of one category and skill 2 of another share a number, so the configuration is
    // compared as well. Further presses on the same skill rewrite the lines without a fade.
    const bool changed = config != _currentSkill || skillNumber != _currentSkillNumber;
    _currentSkill = config;
    _currentSkillNumber = skillNumber;
    ++_temporaryAddedPoints[static_cast<std::size_t>(skillNumber)];
    --_currentFreePointsCount;
    ShowFreePoints();
    // The free count differs from the total just while something is pending. With 3 points, one
    // plus leaves 2 and shows the button; taking it back gives 3 again and hides it.
    SetUpgradeShown(_currentFreePointsCount != TotalPoints());
    WriteSkillInfo(skillNumber, _temporaryAddedPoints[static_cast<std::size_t>(skillNumber)], changed);
}

// The mirror of OnSkillUpButtonClicked. It relies on the row to call only when the skill has a
// pending point; otherwise the count here would go below 0.
void SkillsUI::OnSkillDownButtonClicked(int skillNumber) {
    if (skillNumber < 0 || skillNumber >= MaxSkillsInCategory) return;
    _lastButtonNum = skillNumber;
    const SkillConfig* config = _configs.Find(_currentCategory, skillNumber);
    const bool changed = config != _currentSkill || skillNumber != _currentSkillNumber;
    _currentSkill = config;
    _currentSkillNumber = skillNumber;
    --_temporaryAddedPoints[static_cast<std::size_t>(skillNumber)];
    ++_currentFreePointsCount;
    ShowFreePoints();
    SetUpgradeShown(_currentFreePointsCount != TotalPoints());
    WriteSkillInfo(skillNumber, _temporaryAddedPoints[static_cast<std::size_t>(skillNumber)], changed);
}

void SkillsUI::OnSkillInfoButtonClicked(int skillNumber) {
    if (skillNumber < 0 || skillNumber >= MaxSkillsInCategory) return;
    const SkillConfig* config = _configs.Find(_currentCategory, skillNumber);
    // The skill whose lines were written last is not written again, and the press gives no
    // feedback.
    if (skillNumber == _currentSkillNumber && config == _currentSkill) return;
    ButtonFeedback();
    _currentSkill = config;
    _currentSkillNumber = skillNumber;
    if (static_cast<std::size_t>(skillNumber) < _skillButtons.size())
        if (SkillPanelUI* row = _skillButtons[static_cast<std::size_t>(skillNumber)].Get(); row && isActiveAndEnabled())
            StartRoutine(KVQLibrary::PopScale(row->transform(), RowPopTime, true));
    // Pending points are passed on, so the gain shown matches what the row's icons show.
    WriteSkillInfo(skillNumber, _temporaryAddedPoints[static_cast<std::size_t>(skillNumber)], true);
}

std::optional<int> SkillsUI::ChangePercent(float from, float to) {
    if (from == 0.0f) return std::nullopt;
    const float change = std::fabs(from - to) * 100.0f / from;
    return static_cast<int>(std::trunc(std::fabs(change)));
}

// Works out the two figures of the information panel: the gain of the pending points over the
// stored level, and what that level already gives over an unlearnt skill. For the table 1, 1.25,
// 1.5 at level 1 with nothing pending, the gain is 20 (1.25 to 1.5) and the improvement 25 (1 to
// 1.25).
SkillsUI::Percents SkillsUI::SkillPercents(const std::vector<float>& table, int level, int temporary, int maxLevel) {
    Percents out;
    if (table.empty()) return out;
    const int last = static_cast<int>(table.size()) - 1;
    // Levels are held to the highest level and then to the table's last entry, so a short table
    // repeats its end. maxLevel must not be negative, since std::clamp needs ordered bounds.
    auto at = [&](int i) { return table[static_cast<std::size_t>(std::clamp(std::clamp(i, 0, maxLevel), 0, last))]; };
    const float current = at(level);
    const float base = table[0];
    if (current == 0.0f || base == 0.0f) return out;
    // With nothing pending the next level is previewed. At the end of the table both values are
    // the same entry, the change is 0 and the gain stays unset.
    const std::optional<int> gain = ChangePercent(current, at(level + (temporary == 0 ? 1 : temporary)));
    const std::optional<int> already = ChangePercent(base, at(level));
    if (gain && *gain != 0) out.gain = gain;
    if (already && *already != 0) out.already = already;
    return out;
}

// Builds the four lines for a skill of the shown category and hands them to the texts. A skill
// without a configuration writes empty lines, which clears the panel.
void SkillsUI::WriteSkillInfo(int skillNumber, int temporary, bool fade) {
    SkillsUILocalization* texts = _localizationUI.Get();
    if (!texts) return;
    const SkillConfig* config = _configs.Find(_currentCategory, skillNumber);
    SkillsUILocalization::SkillInfo info;
    if (config) {
        info.header = Localized(config->Name_Code);
        info.description = Localized(config->Desc_Code);
        const int level = skillNumber >= 0 && skillNumber < MaxSkillsInCategory
                              ? _alreadyAddedPoints[static_cast<std::size_t>(skillNumber)]
                              : 0;
        const std::vector<float>& table = config->CoefficientByLevel;
        const int maxLevel = MaxLevel();
        const int last = static_cast<int>(table.size()) - 1;
        // For an empty table the upper bound is held at 0 to keep the clamp valid; the index is
        // then not used, because the test below checks for an empty table first.
        const int index = std::clamp(std::clamp(level, 0, maxLevel), 0, std::max(last, 0));
        if (table.empty() || table[static_cast<std::size_t>(index)] == 0.0f || table[0] == 0.0f) {
            // A broken row would divide by 0: its lines stay empty, named once.
            if (_loggedBrokenTables.insert(config->Name).second)
                engine::Log::Warning("[SkillsUI] the skill " + config->Name +
                                     " has a coefficient of 0 (or none) where the window divides: its gain "
                                     "and improvement lines stay empty");
        }
        // The level passed is the stored one, with the pending points given apart, so the gain is
        // measured from what the player has now.
        const Percents percents = SkillPercents(table, level, temporary, maxLevel);
        // The sentence names at least one point, in step with SkillPercents, which previews one
        // level when nothing is pending.
        if (percents.gain)
            info.profit = Localized("Skills_Adding") + " " + std::to_string(std::max(temporary, 1)) + " " +
                          Localized("Skills_skillpoints") + " " + Localized(config->Verb_Code) + " " +
                          Localized(config->Obj_Code) + " " + Localized("Skills_on") + " " +
                          std::to_string(*percents.gain) + "% " + Localized("Skills_fromCurrentValue");
        if (percents.already)
            info.already = Localized("Skills_AlreadyGives") + " " + std::to_string(*percents.already) + "% " +
                           Localized("Skills_Improvement");
    }
    texts->WriteSkillInfo(info, fade);
}

// Commits the pending points of the shown category to the bound record, announces how many were
// spent and then reloads the view. Without a record nothing is written and the event carries 0.
void SkillsUI::OnUpgradeButtonClicked() {
    SkillSystem* skills = SkillSystem::Instance();
    SkillsData* data = skills ? skills->Data() : nullptr;
    std::vector<int>* levels = data ? data->Levels(static_cast<int>(engine::EnumToInt(_currentCategory))) : nullptr;
    int sum = 0;
    if (levels) {
        // Each level is set to the sum of the level read at the last refresh and the pending
        // points, not added to the record, so a skill read at 2 with 1 pending becomes 3.
        for (std::size_t k = 0; k < levels->size() && k < _temporaryAddedPoints.size(); ++k) {
            (*levels)[k] = _alreadyAddedPoints[k] + _temporaryAddedPoints[k];
            sum += _temporaryAddedPoints[k];
        }
    }
    // Raised before the refresh, so a change that a listener makes to the points total already
    // shows in the new free count.
    OnUpgradeSkills.Invoke(sum);
    ButtonFeedback();
    RefreshCategory();
    // The refresh has hidden the lines and read the new levels. The skill's lines come back with 0
    // pending, so the gain now previews the level after the new one.
    if (_currentSkillNumber >= 0) WriteSkillInfo(_currentSkillNumber, 0, true);
    SetUpgradeShown(false);
}

void SkillsUI::OnResetButtonClicked() {
    ButtonFeedback();
    ConfirmationWindow* dialog = _confirmationWindow.Get();
    if (!dialog) {
        engine::Log::Warning("[SkillsUI] no confirmation dialog: the reset cannot be asked");
        return;
    }
    // A second press before the dialog is answered would otherwise subscribe the two handlers
    // twice and run the reset twice.
    DetachReset();
    dialog->OnApprove.Subscribe(this, ENGINE_METHOD(SkillsUI::ApproveReset));
    dialog->OnCancel.Subscribe(this, ENGINE_METHOD(SkillsUI::CancelReset));
    _isResetAttached = true;
    dialog->Init(ConfirmationTypes::ResetSkillPoints, SceneNames::SCENE_01, false);
}

// Both records are changed before the refresh, which reads the points total and the levels back
// from them.
void SkillsUI::ApproveReset() {
    if (PlayerLevelSystem* levels = PlayerLevelSystem::Instance())
        if (PlayerLevelPointsData* points = levels->PointsData()) points->ResetPoints();
    if (SkillSystem* skills = SkillSystem::Instance()) skills->Clear();
    RefreshCategory();
    // The refresh cleared the panel; forgetting the skill lets a press on the same row write its
    // lines again.
    _currentSkill = nullptr;
    _currentSkillNumber = -1;
    DetachReset();
}

void SkillsUI::CancelReset() { DetachReset(); }

// Ends the subscription made by OnResetButtonClicked. It runs after either answer, before a new
// request and when the window is disabled; the flag makes the extra calls do nothing.
void SkillsUI::DetachReset() {
    if (!_isResetAttached) return;
    _isResetAttached = false;
    if (ConfirmationWindow* dialog = _confirmationWindow.Get()) {
        dialog->OnApprove.Unsubscribe(this, ENGINE_METHOD(SkillsUI::ApproveReset));
        dialog->OnCancel.Unsubscribe(this, ENGINE_METHOD(SkillsUI::CancelReset));
    }
}

void SkillsUI::OnBuyExtraSkillPointsButtonClicked() {
    ButtonFeedback();
    // The purchase can finish after the window is gone, so the callback holds a Ref and tests it.
    // The refresh shows the new total and drops points still pending.
    IAP::MakePurchase(ShopProductNames::ExtraSkillPoints, 1.0f, [ref = engine::Ref<SkillsUI>(this)] {
        if (SkillsUI* window = ref.Get()) window->RefreshCategory();
    });
}

// Points still pending are not written to the record; the next Show starts again from the stored
// levels.
void SkillsUI::OnCloseButtonClicked() {
    ButtonFeedback();
    Window::Hide();
    _isOpen = false;
    UIHandler::SetSkillsWindowOpen(false);
    OnCloseSkillsWindow.Invoke();
}

// Shows one page and hides the others. A number outside the list hides them all.
void SkillsUI::ShowTutorialPage(int page) {
    for (std::size_t i = 0; i < _tutorialPanels.size(); ++i)
        if (engine::GameObject* panel = _tutorialPanels[i].Get()) panel->SetActive(static_cast<int>(i) == page);
}

// Moves the guide on by one page and finishes it after the last. With 3 pages, the presses lead
// from page 0 to 1, then to 2, where a skill's lines are written, and the third press closes the
// guide.
void SkillsUI::OnOKButtonClick() {
    ButtonFeedback();
    const int pages = static_cast<int>(_tutorialPanels.size());
    if (_currentTutorialNumber < pages)
        if (engine::GameObject* panel = _tutorialPanels[static_cast<std::size_t>(_currentTutorialNumber)].Get())
            panel->SetActive(false);
    ++_currentTutorialNumber;
    if (_currentTutorialNumber < pages) {
        // The last page points at the information panel: a skill's lines are written for it.
        if (_currentTutorialNumber == pages - 1) OnSkillInfoButtonClicked(0);
        ShowTutorialPage(_currentTutorialNumber);
        return;
    }
    if (engine::GameObject* guide = _tutorialWindow.Get()) guide->SetActive(false);
    // Keeps the guide away for the rest of this session, while the flag set in the save's tutorial
    // record is what OnLoadSave reads at the next load.
    _isNeedToShowTutorial = false;
    if (SaveSystem* saves = SaveSystem::Instance())
        if (TutorialData* tutorial = saves->Tutorial()) tutorial->IsSkillsTutorialCompleted = true;
}
