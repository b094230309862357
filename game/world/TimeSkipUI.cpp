#include "game/world/TimeSkipUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/CraftWindow.h"
#include "game/shell/time/TimeSystem.h"

void TimeSkipUI::SetViews(engine::GameObject* window, engine::Text* header, engine::Text* description,
                          engine::Image* bar) {
    _window = window;
    _headerText = header;
    _descriptionText = description;
    _bar = bar;
    Draw();
}

void TimeSkipUI::Awake() {
    if (engine::GameObject* window = _window.Get(); window && !_isShowing) window->SetActive(false);
}

void TimeSkipUI::OnEnable() {
    CraftWindow::OnStartSkipTimeOnCrafting.Subscribe(this, ENGINE_METHOD(TimeSkipUI::OnStartSkipTimeOnCrafting));
}

void TimeSkipUI::OnDisable() {
    CraftWindow::OnStartSkipTimeOnCrafting.Unsubscribe(this, ENGINE_METHOD(TimeSkipUI::OnStartSkipTimeOnCrafting));
    // Switched off mid-skip (the scene ends): the skip's end is not announced, so no craft is
    // paid or placed while the scene is torn down.
    _isShowing = false;
}

std::string TimeSkipUI::CraftDescription(int minutes, const std::string& itemName, int count) {
    const engine::Localization& texts = engine::Localization::Current();
    std::string text = count > 1 ? std::to_string(count) + " x " + itemName : itemName;
    const int shown = std::max(0, minutes);
    const std::string min = texts.Get("TimeSkip_Minutes");
    if (shown >= 60) {
        const int rest = shown % 60;
        text += ", " + std::to_string(shown / 60) + " " + texts.Get("TimeSkip_Hours") + " " + (rest < 10 ? "0" : "") +
                std::to_string(rest) + " " + min;
    } else {
        text += ", " + std::to_string(shown) + " " + min;
    }
    return text;
}

void TimeSkipUI::OnStartSkipTimeOnCrafting(SkipTypes, int minutes, const std::string& itemName, int count) {
    if (_isShowing) return;
    _header = engine::Localization::Current().Get("TimeSkip_Craft_Header");
    _description = CraftDescription(minutes, itemName, count);
    _elapsed = 0.0f;
    _progress = 0.0f;
    Draw();
    OnStartSkip.Invoke();
    Show();
}

void TimeSkipUI::Show() {
    _isShowing = true;
    if (engine::GameObject* window = _window.Get()) window->SetActive(true);
}

void TimeSkipUI::Update() {
    if (!_isShowing) return;
    _elapsed += engine::Time::deltaTime();
    const float length = TimeSystem::SkippingProccessTime;
    _progress = length > 0.0f ? std::min(1.0f, _elapsed / length) : 1.0f;
    Draw();
    if (_elapsed >= length) Close();
}

void TimeSkipUI::Close() {
    _isShowing = false;
    _progress = 1.0f;
    if (engine::GameObject* window = _window.Get()) window->SetActive(false);
    OnFinishSkip.Invoke();
}

void TimeSkipUI::Draw() {
    if (engine::Text* header = _headerText.Get()) header->SetText(_header);
    if (engine::Text* description = _descriptionText.Get()) description->SetText(_description);
    if (engine::Image* bar = _bar.Get()) bar->SetFillAmount(_progress);
}
