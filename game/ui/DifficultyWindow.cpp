/*
 * Asks for the difficulty and stores it, holding the game paused meanwhile. The builder at the end
 * makes the canvas and widgets and wires the clicks; Show resets the window, Choose marks a level
 * and enables accept, and OnAcceptButtonClick saves, closes and resumes. The three levels share
 * one index, 0 to 2, across the key tables, buttons, images, gradients and scale routines, and
 * Choose gets it by casting the Difficulties value. Widgets are tested at use, so an absent one is
 * skipped.
 */
#include "game/ui/DifficultyWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"

namespace {

// Indexed by the Difficulties value, so the order easy, normal, hard must match the enum and the
// three buttons.
constexpr const char* LevelKeys[3] = {"Menu_Difficulty_Easy", "Menu_Difficulty_Normal", "Menu_Difficulty_Hard"};
constexpr const char* DescriptionKeys[3] = {"Menu_Difficulty_Easy_Desc", "Menu_Difficulty_Normal_Desc",
                                            "Menu_Difficulty_Hard_Desc"};

void Feedback() {
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    SoundSystem::TryToClick();
}

}  // namespace

void DifficultyWindow::SetParts(const Parts& parts) {
    _header = parts.header;
    _description = parts.description;
    for (size_t i = 0; i < 3; ++i) {
        _levelTexts[i] = parts.levelTexts[i];
        _buttons[i] = parts.levels[i].button;
        _images[i] = parts.levels[i].image;
        _gradients[i] = parts.levels[i].gradient;
    }
    _warning = parts.warning;
    _acceptText = parts.acceptText;
    _accept = parts.accept;
}

bool DifficultyWindow::CanAccept() const {
    engine::Button* accept = _accept.Get();
    return accept && accept->interactable();
}

// The empty string is static because the method returns a reference and needs something to refer
// to when the label is gone.
const std::string& DifficultyWindow::Description() const {
    static const std::string empty;
    engine::Text* text = _description.Get();
    return text ? text->text() : empty;
}

void DifficultyWindow::StopScales() {
    for (auto& scale : _scales) {
        // Clearing the handle after the stop keeps a later call from stopping the same routine
        // again.
        if (scale) StopRoutine(scale);
        scale.Clear();
    }
}

void DifficultyWindow::Show() {
    GameController::EnableCursor();
    GameController::Pause();
    Window::Show();
    const engine::Localization& table = engine::Localization::Current();
    auto set = [&](engine::Ref<engine::Text>& text, const char* key) {
        if (engine::Text* t = text.Get()) t->SetText(table.Get(key));
    };
    set(_header, "Menu_Difficulty_Header");
    for (size_t i = 0; i < 3; ++i) set(_levelTexts[i], LevelKeys[i]);
    set(_warning, "Menu_Difficulty_Warning");
    set(_acceptText, "Menu_Difficulty_Accept");

    // Routines from an earlier choice are stopped first, or they would go on changing the scales
    // set to 1 below.
    StopScales();
    if (engine::Text* text = _description.Get()) text->SetText("");
    // Off until Choose runs, so a level left over from an earlier showing cannot be accepted.
    if (engine::Button* accept = _accept.Get()) accept->SetInteractable(false);
    for (size_t i = 0; i < 3; ++i) {
        if (engine::Transform* button = _buttons[i].Get()) button->SetLocalScale({1, 1, 1});
        if (engine::Image* gradient = _gradients[i].Get()) gradient->SetEnabled(false);
        if (engine::Image* image = _images[i].Get()) image->SetColor(engine::Color::white());
    }
    _initTime = engine::Time::time();
}

void DifficultyWindow::Choose(Difficulties level) {
    const auto chosen = static_cast<size_t>(level);
    if (engine::Text* text = _description.Get())
        text->SetText(engine::Localization::Current().Get(DescriptionKeys[chosen]));
    if (engine::Button* accept = _accept.Get()) accept->SetInteractable(true);
    _choosenDifficulty = level;
    // Otherwise a routine from the previous choice and a new one would drive the same button's
    // scale together.
    StopScales();
    // All three are updated, so the previous choice is undone too: for index 1, button 1 goes to
    // ChosenScale and takes its gradient's colour, while 0 and 2 go back to scale 1 and white.
    for (size_t i = 0; i < 3; ++i) {
        const float scale = i == chosen ? ChosenScale : 1.0f;
        if (engine::Transform* button = _buttons[i].Get())
            _scales[i] = StartRoutine(KVQLibrary::LocalScale(button, {scale, scale, scale}, ScaleTime));
        engine::Image* gradient = _gradients[i].Get();
        if (gradient) gradient->SetEnabled(i == chosen);
        // Without a gradient there is no colour to take, and the chosen button stays white.
        if (engine::Image* image = _images[i].Get())
            image->SetColor(i == chosen && gradient ? gradient->color() : engine::Color::white());
    }
    // Easy chosen within EasyFeedbackDelay of Show gives no click or vibration; later it does, and
    // the other levels do at once.
    if (level != Difficulties::Easy || engine::Time::time() - _initTime > EasyFeedbackDelay) Feedback();
}

void DifficultyWindow::OnAcceptButtonClick() {
    // Checks the button itself, so a direct call without a choice changes nothing.
    if (!CanAccept()) return;
    SaveSystem* saves = SaveSystem::Instance();
    // The level is set before Save, so the saved game contains it. Without a save system the
    // choice is not stored, yet the window still closes and the game resumes.
    if (DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr) difficulty->SetDifficulty(_choosenDifficulty);
    if (saves) saves->Save(true);
    Hide();
    Feedback();
    OnSetDifficulty.Invoke();
    GameController::DisableCursor();
    GameController::Resume();
    // The template puts the window under a canvas root of its own, so the parent is destroyed and
    // the whole canvas goes with it. A window without a parent is only hidden.
    if (engine::Transform* parent = transform()->parent())
        gameObject()->world().Destroy(parent->gameObject(), DestroyDelay);
}

// ----- the template -------------------------------------------------------------------------------

namespace {

using engine::Color;
using engine::GameObject;

engine::Text* Label(engine::World& world, const char* name, GameObject* parent, engine::Vector2 at,
                    engine::Vector2 size, int fontSize, Color colour) {
    return engine::CreateLabel(world, name, parent, {0.5f, 0.5f}, at, size, fontSize, colour);
}

// A dimmed screen with a card: the header, three level buttons side by side (the chosen one grows
// and takes its colour: green, amber, red), the description of the chosen level, the warning that
// the choice is for the whole game, and the accept button, off until a level is chosen.
GameObject* BuildDifficultyWindow(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    // Above the HUD and its messages, below the confirmation dialog.
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), 45);
    GameObject* root = canvas->gameObject();
    // Zero size here, as StretchToParent then fits the window to the canvas.
    GameObject* window = engine::CreateWidget(world, "Window", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    window->GetComponent<engine::RectTransform>()->StretchToParent();
    window->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0.6f));
    auto* group = window->AddComponent<engine::CanvasGroup>();
    // Invisible and open to clicks on what lies behind until it is shown.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);

    const Color ink(0.1f, 0.1f, 0.12f, 1.0f);
    GameObject* card = engine::CreateWidget(world, "Panel", window, {0.5f, 0.5f}, {0, 0}, {760, 500});
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->SetColor(Color(0.93f, 0.94f, 0.96f, 1.0f));
    cardImage->SetSprite("rounded");

    DifficultyWindow::Parts parts;
    parts.header = Label(world, "Header", card, {0, 200}, {700, 56}, 34, ink);
    const char* names[3] = {"EasyButton", "NormalButton", "HardButton"};
    const Color tints[3] = {Color(0.55f, 0.85f, 0.55f, 1), Color(0.98f, 0.8f, 0.4f, 1), Color(0.95f, 0.5f, 0.45f, 1)};
    auto* view = window->AddComponent<DifficultyWindow>();
    for (int i = 0; i < 3; ++i) {
        // Centres at -230, 0 and 230 with a width of 200 leave gaps of 30.
        GameObject* b = engine::CreateWidget(world, names[i], card, {0.5f, 0.5f}, {-230.0f + 230.0f * i, 90}, {200, 80});
        auto* image = b->AddComponent<engine::Image>();
        image->SetSprite("rounded");
        image->SetColor(Color::white());
        image->SetRaycastTarget(true);
        auto* button = b->AddComponent<engine::Button>();
        GameObject* g = engine::CreateWidget(world, "Gradient", b, {0.5f, 0.5f}, {0, 0}, {200, 80});
        auto* gradient = g->AddComponent<engine::Image>();
        gradient->SetSprite("rounded");
        gradient->SetColor(tints[i]);
        // It covers the whole button, so it must not catch the click meant for the button below
        // it.
        gradient->SetRaycastTarget(false);
        gradient->SetEnabled(false);
        parts.levelTexts[i] = Label(world, "Text", b, {0, 0}, {190, 70}, 26, ink);
        parts.levels[i] = {b->transform(), image, gradient};
        engine::Ref<DifficultyWindow> ref = view;
        button->onClick.Add([ref, i] {
            DifficultyWindow* w = ref.Get();
            if (!w) return;
            if (i == 0) w->OnEasyButtonClick();
            if (i == 1) w->OnNormalButtonClick();
            if (i == 2) w->OnHardButtonClick();
        });
    }
    parts.description = Label(world, "Description", card, {0, -20}, {700, 100}, 22, ink);
    parts.warning = Label(world, "Warning", card, {0, -105}, {700, 40}, 18, Color(0.55f, 0.3f, 0.2f, 1));
    GameObject* accept = engine::CreateWidget(world, "AcceptButton", card, {0.5f, 0.5f}, {0, -180}, {260, 70});
    auto* acceptImage = accept->AddComponent<engine::Image>();
    acceptImage->SetSprite("rounded");
    acceptImage->SetColor(Color(0.2f, 0.55f, 0.3f, 1.0f));
    parts.accept = accept->AddComponent<engine::Button>();
    parts.acceptText = Label(world, "Text", accept, {0, 0}, {250, 60}, 28, Color::white());
    engine::Ref<DifficultyWindow> ref = view;
    parts.accept->onClick.Add([ref] {
        if (DifficultyWindow* w = ref.Get()) w->OnAcceptButtonClick();
    });
    view->SetCanvasGroup(group);
    // Comes last, when parts is complete; SetParts copies the fields, so later changes to parts
    // would not reach the window.
    view->SetParts(parts);
    return root;
}

}  // namespace

void RegisterDifficultyWindowPrefab() { engine::PrefabRegistry::Register(DifficultyWindow::Prefab, BuildDifficultyWindow); }
