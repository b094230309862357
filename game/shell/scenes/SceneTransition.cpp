/*
 * Runs the loading screen from its opening fade to the switch of scenes. Start reads the target
 * from the save slot, fills in the texts and, once the curtain has had time to open, starts
 * LoadingRoutine. That routine loads the target with activation held and calls OnTargetHeld when
 * it is ready; a tap, or the tutorial, then leads through OnContinueButtonClick to AllowLoad. The
 * shared _sceneLoader ties these steps together: while it is null, a tap does nothing.
 */
#include "game/shell/scenes/SceneTransition.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/EnumTraits.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveSystem.h"

namespace {

// Readiness is judged by this value because isDone cannot turn true while activation is held;
// waiting for isDone before offering the button would wait forever.
constexpr float kHeldProgress = 0.9f;

std::vector<std::string> Localise(const std::vector<std::string>& keys) {
    engine::Localization& table = engine::Localization::Current();
    std::vector<std::string> texts;
    texts.reserve(keys.size());
    for (const auto& key : keys) texts.push_back(table.Get(key));
    return texts;
}

// A widget that is not wired or no longer exists is skipped, so the screen works with some of its
// parts missing.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetFill(const engine::Ref<engine::Image>& image, float amount) {
    if (engine::Image* i = image.Get()) i->SetFillAmount(amount);
}

}  // namespace

const std::vector<std::string>& SceneTransition::HintKeys() {
    // Hints_Bow has a text but is not one of the hints the loading screen shows.
    static const std::vector<std::string> keys{
        "Hints_Axe",  "Hints_Pickaxe", "Hints_branch",  "Hints_food",  "Hints_drink",   "Hints_cloth",
        "Hints_shelter", "Hints_bonfire", "Hints_ShelterCondition", "Hints_Knife", "Hints_Rifle",
        "Hints_Craft", "Hints_Shop", "Hints_Fuel", "Hints_Hunt", "Hints_Explore", "Hints_Tasks"};
    return keys;
}

const std::vector<std::string>& SceneTransition::ConstructionHintKeys() {
    static const std::vector<std::string> keys{"Hints_Construction_01", "Hints_Construction_02",
                                               "Hints_Construction_03", "Hints_Construction_04",
                                               "Hints_Construction_05", "Hints_Construction_06"};
    return keys;
}

const std::vector<std::string>& SceneTransition::ShopHintKeys() {
    static const std::vector<std::string> keys{"ShopHints_Hint1", "ShopHints_Hint2", "ShopHints_Hint3",
                                               "ShopHints_Hint4"};
    return keys;
}

void SceneTransition::SetParts(const Parts& parts) {
    _continueButton = parts.continueButton;
    _loadProgressBar = parts.loadProgressBar;
    _loadProgressFiller = parts.loadProgressFiller;
    _blackCurtain = parts.blackCurtain;
    _locationBackground = parts.locationBackground;
    _loadProgressCounter = parts.loadProgressCounter;
    _hintText = parts.hintText;
    _tapToContinueText = parts.tapToContinueText;
    _locationName = parts.locationName;
    _locationDesc = parts.locationDesc;
}

// The button must have been handed over through SetParts by now, or no click handler is bound. The
// flag records that binding, so OnDisable removes just what was added here.
void SceneTransition::OnEnable() {
    if (engine::Button* button = _continueButton.Get()) {
        button->onClick.Subscribe(this, ENGINE_METHOD(SceneTransition::OnContinueButtonClick));
        _isButtonSubscribed = true;
    }
}

void SceneTransition::OnDisable() {
    if (!_isButtonSubscribed) return;
    if (engine::Button* button = _continueButton.Get())
        button->onClick.Unsubscribe(this, &SceneTransition::OnContinueButtonClick);
    _isButtonSubscribed = false;
}

void SceneTransition::Start() {
    OnStartTransition.Invoke();

    _hints = Localise(HintKeys());
    _constructionHints = Localise(ConstructionHintKeys());
    _shopHints = Localise(ShopHintKeys());

    // Hidden until OnTargetHeld shows it, since a tap has nothing to release before then.
    if (engine::Button* button = _continueButton.Get()) button->gameObject()->SetActive(false);

    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (slot) {
        // The target comes from the slot and not from a caller, so the move must be recorded there
        // before this scene starts. Without a slot the name stays empty and LoadingRoutine ends
        // without loading.
        _toSceneName = std::string(engine::EnumName(saves->LoadableLocation(slot->Location->CurrentScene)));
    } else {
        engine::Log::Warning("[SceneTransition] no save slot; there is no scene to load");
    }

    ShowLocationCard();

    engine::Localization& table = engine::Localization::Current();
    SetText(_loadProgressCounter, "0%");
    _loadingString = table.Get("Menu_Loading");
    SetText(_tapToContinueText, table.Get("Menu_TapToContinue"));
    SetFill(_loadProgressFiller, 0.0f);

    ShowHint();

    if (engine::Image* curtain = _blackCurtain.Get()) {
        // The curtain starts opaque to cover the screen while it is being filled in, and is
        // switched off after the fade.
        curtain->SetColor(engine::Color::black());
        curtain->SetEnabled(true);
        StartRoutine(KVQLibrary::ChangeImageAlpha(curtain, 0.0f, GlobalConstants::TransiteTime));
        StartRoutine(KVQLibrary::DeactivateImage(curtain, GlobalConstants::TransiteTime));
    }

    // Loading begins after the fade time, so the opening fade is not competing with the start of
    // the load.
    Invoke("StartLoading", GlobalConstants::TransiteTime, [this] { StartRoutine(LoadingRoutine()); });
}

void SceneTransition::ShowLocationCard() {
    auto card = std::find_if(_gameLocationsList.begin(), _gameLocationsList.end(), [this](const LocationsData& l) {
        return engine::EnumName(l.SceneName) == _toSceneName;
    });
    // A target without a card gets blank texts, and the background is left as it was.
    if (card == _gameLocationsList.end()) {
        SetText(_locationName, "");
        SetText(_locationDesc, "");
        return;
    }
    engine::Localization& table = engine::Localization::Current();
    SetText(_locationName, table.Get(card->LocationNameCode));
    SetText(_locationDesc, table.Get(card->LocationDescCode));
    if (engine::Image* background = _locationBackground.Get()) {
        background->SetColor(card->LocationBack);
        background->SetEnabled(true);
    }
}

void SceneTransition::ShowHint() {
    SaveSystem* saves = SaveSystem::Instance();
    TutorialData* tutorial = saves ? saves->Tutorial() : nullptr;
    // The move that brought us here has already been counted (before its save), so the moves made
    // before it decide: the first move shows a shop hint, the second a construction or general
    // one, and so on in turn.
    const int movesBefore = tutorial ? std::max(0, tutorial->LoadSceneCounter - 1) : 0;
    const std::vector<std::string>* family = &_shopHints;
    // A counter of 2 gives movesBefore = 1, so one of the two other families is drawn with equal
    // chance; a counter of 3 gives 2 and stays with the shop hints. Without tutorial data the
    // value is 0, which also means a shop hint.
    if (movesBefore % 2 == 1) family = engine::Random::Range(0, 2) == 0 ? &_constructionHints : &_hints;
    if (family->empty()) return;
    // The upper end of the integer range is exclusive, so size() cannot be drawn as an index.
    SetText(_hintText, (*family)[engine::Random::Range(0, static_cast<int>(family->size()))]);
}

engine::Routine SceneTransition::LoadingRoutine() {
    co_await engine::NextFrame{};
    if (_toSceneName.empty()) co_return;
    _sceneLoader = engine::SceneManager::LoadSceneAsync(_toSceneName);
    // Held straight after the request, before the routine first yields, so the target cannot
    // replace this screen ahead of the tap.
    _sceneLoader->SetAllowSceneActivation(false);

    bool isHeld = false;
    while (!_sceneLoader->isDone()) {
        // Once the target is held the widgets are left alone; otherwise the next frame would write
        // the percentage back over the text that OnTargetHeld cleared. The loop itself goes on
        // until the activation is done.
        if (!isHeld) {
            const float progress = _sceneLoader->progress();
            // The cast cuts off the fraction: a progress of 0.456 shows as 45%.
            SetText(_loadProgressCounter, _loadingString + std::to_string(static_cast<int>(progress * 100.0f)) + "%");
            SetFill(_loadProgressFiller, progress);
            if (progress >= kHeldProgress) {
                isHeld = true;
                OnTargetHeld();
            }
        }
        co_await engine::NextFrame{};
    }
}

void SceneTransition::OnTargetHeld() {
    SetText(_loadProgressCounter, "");
    // The held load stops short of 1, so the bar is filled by hand.
    SetFill(_loadProgressFiller, 1.0f);
    if (engine::GameObject* bar = _loadProgressBar.Get()) bar->SetActive(false);
    engine::Button* button = _continueButton.Get();
    if (button) button->gameObject()->SetActive(true);

    SaveSystem* saves = SaveSystem::Instance();
    // The tutorial goes on without a tap by calling the click handler directly, then hides the
    // button that was shown just above.
    if (saves && saves->IsActiveTutorial()) {
        OnContinueButtonClick();
        if (button) button->gameObject()->SetActive(false);
    }
}

void SceneTransition::OnContinueButtonClick() {
    // A second pass would restart the closing fade and schedule AllowLoad again.
    if (!_sceneLoader || _isLoadClick) return;
    _isLoadClick = true;
    if (engine::Image* curtain = _blackCurtain.Get()) {
        // Made transparent before it is enabled, so that the black left from a previous use does
        // not flash up.
        curtain->SetColor(engine::Color::clear());
        curtain->SetEnabled(true);
        StartRoutine(KVQLibrary::ChangeImageAlpha(curtain, 1.0f, GlobalConstants::TransiteTime));
    }
    // The wait matches the fade, so the scenes are switched behind a closed curtain.
    Invoke("AllowLoad", GlobalConstants::TransiteTime, [this] { AllowLoad(); });
}

void SceneTransition::AllowLoad() {
    if (_sceneLoader) _sceneLoader->SetAllowSceneActivation(true);
}
