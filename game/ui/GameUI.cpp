#include "game/ui/GameUI.h"

#include "engine/core/GameObject.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryView.h"
#include "game/player/InteractionHandler.h"
#include "game/player/Vision.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/ui/PauseUI.h"
#include "game/wildlife/ShootHandler.h"

void GameUI::SetParts(const Parts& parts) {
    _gameUICanvas = parts.canvas;
    _cursor = parts.cursor;
    _cursorImage = parts.cursorImage;
    _cursorText = parts.cursorText;
    _cookButton = parts.cookButton;
    _inventoryButton = parts.inventoryButton;
}

// A small dark dot while nothing is in view, which shows on snow and sky alike; an amber ring
// around what can be used, rose for a purchase, blue for an advert.
GameUI::CursorLook GameUI::GetCursorLook(CursorIconTypes type) {
    switch (type) {
        case CursorIconTypes::Empty: break;
        case CursorIconTypes::Active: return {"ring", 0.98f, 0.72f, 0.25f, 0.95f, {34, 34}};
        case CursorIconTypes::IAP: return {"ring", 1.0f, 0.45f, 0.75f, 0.95f, {34, 34}};
        case CursorIconTypes::Ad:
        case CursorIconTypes::SkipAd: return {"ring", 0.4f, 0.7f, 1.0f, 0.95f, {34, 34}};
    }
    return {"circle", 0.12f, 0.14f, 0.18f, 0.75f, {8, 8}};
}

const std::string& GameUI::CursorLabel() const {
    static const std::string empty;
    engine::Text* text = _cursorText.Get();
    return text ? text->text() : empty;
}

bool GameUI::IsCursorShown() const {
    engine::GameObject* cursor = _cursor.Get();
    return cursor && cursor->activeSelf();
}

bool GameUI::IsCookButtonShown() const {
    engine::GameObject* button = _cookButton.Get();
    return button && button->activeSelf();
}

void GameUI::OnStartLookAtSomething(CursorIconTypes type, const std::string& label) {
    _cursorType = type;
    if (engine::Text* text = _cursorText.Get()) text->SetText(label);
    engine::Image* image = _cursorImage.Get();
    if (!image) return;
    const CursorLook look = GetCursorLook(type);
    image->SetSprite(look.sprite);
    image->SetColor(engine::Color(look.r, look.g, look.b, look.a));
    auto* rect = image->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Tween::Kill(rect);
    engine::Ref<engine::RectTransform> ref = rect;
    engine::Tween::To(
        [ref] {
            engine::RectTransform* r = ref.Get();
            return r ? engine::Vector3{r->sizeDelta().x, r->sizeDelta().y, 0} : engine::Vector3{};
        },
        [ref](engine::Vector3 size) {
            if (engine::RectTransform* r = ref.Get()) r->SetSizeDelta({size.x, size.y});
        },
        engine::Vector3{look.size.x, look.size.y, 0}, ChangeSizeDuration)
        ->SetTarget(rect)
        .SetLink(rect);
}

void GameUI::OnStopLookAtSomething() { OnStartLookAtSomething(CursorIconTypes::Empty, ""); }

// Only with the cursor option on, and never over the aim's cross-hair.
void GameUI::ShowCursor() {
    if (engine::GameObject* cursor = _cursor.Get()) cursor->SetActive(Settings::Current().Cursor && !_isAimActive);
}

void GameUI::HideCursor() {
    if (engine::GameObject* cursor = _cursor.Get()) cursor->SetActive(false);
}

void GameUI::ShowCookButton() {
    if (engine::GameObject* button = _cookButton.Get()) button->SetActive(true);
}

void GameUI::HideCookButton() {
    if (engine::GameObject* button = _cookButton.Get()) button->SetActive(false);
}

void GameUI::OnCookClicked() {
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    OnCookClick.Invoke();
}

// The cook button comes back with the next look at a burning fire, not with the resume.
void GameUI::Pause() { HideCookButton(); }

void GameUI::SetCanvas(bool on) {
    if (engine::Canvas* canvas = _gameUICanvas.Get()) canvas->SetEnabled(on);
}

void GameUI::OnOpenInventory() { SetCanvas(false); }
void GameUI::OnCloseInventory() { SetCanvas(true); }

void GameUI::OnStartAim(WeaponTypes) {
    _isAimActive = true;
    HideCursor();
}

void GameUI::OnFinishAim(WeaponTypes) {
    _isAimActive = false;
    ShowCursor();
}

void GameUI::OnLoadSave(SaveData& data) {
    if (!data.Settings || data.Settings->Cursor)
        ShowCursor();
    else
        HideCursor();
}

void GameUI::OnEnable() { Bind(true); }
void GameUI::OnDisable() { Bind(false); }

void GameUI::Bind(bool on) {
    if (engine::GameObject* cook = _cookButton.Get())
        if (auto* button = cook->GetComponent<engine::Button>())
            BindEvent(on, button->onClick, this, ENGINE_METHOD(GameUI::OnCookClicked));
    // The screen plays the click itself when it opens.
    if (engine::GameObject* inventory = _inventoryButton.Get())
        if (auto* button = inventory->GetComponent<engine::Button>())
            BindEvent(on, button->onClick, this, ENGINE_METHOD(GameUI::OnInventoryButtonClicked));
    BindEvent(on, Vision::OnStartLookAtSomething, this, ENGINE_METHOD(GameUI::OnStartLookAtSomething));
    BindEvent(on, InteractionHandler::OnStartLookAtSomething, this, ENGINE_METHOD(GameUI::OnStartLookAtSomething));
    BindEvent(on, Vision::OnStopLookAtSomething, this, ENGINE_METHOD(GameUI::OnStopLookAtSomething));
    BindEvent(on, InteractionHandler::OnStopLookAtSomething, this, ENGINE_METHOD(GameUI::OnStopLookAtSomething));
    BindEvent(on, Vision::OnShowCookButton, this, ENGINE_METHOD(GameUI::ShowCookButton));
    BindEvent(on, Vision::OnHideCookButton, this, ENGINE_METHOD(GameUI::HideCookButton));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(GameUI::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(GameUI::OnCloseInventory));
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(GameUI::OnEnterPause));
    BindEvent(on, PauseUI::OnExitPause, this, ENGINE_METHOD(GameUI::OnExitPause));
    BindEvent(on, ShootHandler::OnStartAim, this, ENGINE_METHOD(GameUI::OnStartAim));
    BindEvent(on, ShootHandler::OnFinishAim, this, ENGINE_METHOD(GameUI::OnFinishAim));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(GameUI::OnLoadSave));
}
