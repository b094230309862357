/*
 * Runs one time-skip window at a time. StartSkipping prepares the texts and zeroes the timer,
 * Update advances it by frame time, and Hide ends the skip, whether the timer or a tap led there.
 * The _isShowing flag ties them together: it turns away a second start, keeps Update idle between
 * skips and lets Hide announce a skip's end only once.
 */
#include "game/world/TimeSkipUI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/CraftWindow.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/SleepHandler.h"

void TimeSkipUI::SetViews(engine::GameObject* window, engine::Text* header, engine::Text* description,
                          engine::Image* bar) {
    _window = window;
    _headerText = header;
    _descriptionText = description;
    _bar = bar;
    // Views attached late, even in the middle of a skip, take over the current texts and bar at
    // once.
    Draw();
}

void TimeSkipUI::Awake() {
    // A skip that began before Awake keeps its window open.
    if (engine::GameObject* window = _window.Get(); window && !_isShowing) window->SetActive(false);
}

void TimeSkipUI::Subscribe(bool on) {
    BindEvent(on, CraftWindow::OnStartSkipTimeOnCrafting, this, ENGINE_METHOD(TimeSkipUI::OnStartSkipTimeOnCrafting));
    BindEvent(on, SleepHandler::OnStartSkippingTime, this, ENGINE_METHOD(TimeSkipUI::OnStartSkippingTime));
}

void TimeSkipUI::OnEnable() { Subscribe(true); }

void TimeSkipUI::OnDisable() {
    Subscribe(false);
    // Switched off mid-skip (the scene ends): the skip's end is not announced, so no craft is
    // paid or placed while the scene is torn down.
    _isShowing = false;
}

// Pads but never cuts. The buffer has room for the longest 32-bit value, 11 characters with its
// sign, and the terminator.
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string TimeSkipUI::DurationText(int minutes) {
    const engine::Localization& texts = engine::Localization::Current();
    // Negative minutes count as zero. 59 stays in the short form, while 60 already reads as 01
    // hours and 00 minutes.
    const int shown = std::max(0, minutes);
    const std::string min = texts.Get("Menu_Minutes");
    if (shown < 60) return TwoDigits(shown) + " " + min;
    return TwoDigits(shown / 60) + " " + texts.Get("Menu_Hoursh") + " " + TwoDigits(shown % 60) + " " + min;
}

std::string TimeSkipUI::Describe(SkipTypes type, int minutes, const std::string& itemName, int count) {
    const engine::Localization& texts = engine::Localization::Current();
    const std::string duration = DurationText(minutes);
    if (type == SkipTypes::Sleep) return texts.Get("TimeSkip_RestTakes") + " " + duration;
    std::string text = texts.Get("TimeSkip_CraftTakes") + " ";
    if (count > 1) text += std::to_string(count) + " x ";
    return text + itemName + " " + texts.Get("TimeSkip_Takes") + " " + duration;
}

void TimeSkipUI::OnStartSkipTimeOnCrafting(SkipTypes type, int minutes, const std::string& itemName, int count) {
    StartSkipping(type, minutes, itemName, count);
}

void TimeSkipUI::OnStartSkippingTime(SkipTypes type, int minutes) { StartSkipping(type, minutes, "", 1); }

void TimeSkipUI::StartSkipping(SkipTypes type, int minutes, const std::string& itemName, int count) {
    // Leaves before any field is touched, so the running skip keeps its texts and timer, and no
    // start event goes out for the ignored one.
    if (_isShowing) return;
    _currentType = type;
    _header = engine::Localization::Current().Get(type == SkipTypes::Sleep ? "TimeSkip_Resting" : "TimeSkip_Crafting");
    _description = Describe(type, minutes, itemName, count);
    _elapsed = 0.0f;
    _progress = 0.0f;
    // Drawn before the window opens; otherwise it would appear with the last skip's texts and bar.
    Draw();
    // Listeners run while IsShowing() is still false, since Show sets the flag afterwards.
    OnStartSkip.Invoke();
    Show();
}

void TimeSkipUI::OnProcessButtonClick() {
    if (!_isShowing || _currentType != SkipTypes::Sleep) return;
    Hide();
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

void TimeSkipUI::Show() {
    _isShowing = true;
    if (engine::GameObject* window = _window.Get()) window->SetActive(true);
}

void TimeSkipUI::Update() {
    if (!_isShowing) return;
    _elapsed += engine::Time::deltaTime();
    const float length = TimeSystem::SkippingProccessTime;
    // A length of zero counts as full, which avoids the division, and the check below then closes
    // the window in the same frame. With a length of 3, 1.5 s gives 0.5, and a last frame that
    // lands on 3.02 is held to 1.
    _progress = length > 0.0f ? std::min(1.0f, _elapsed / length) : 1.0f;
    Draw();
    if (_elapsed >= length) Hide();
}

void TimeSkipUI::Hide() {
    if (!_isShowing) return;
    // Cleared before OnFinishSkip goes out, so a listener may start the next skip from inside that
    // event; with the flag still set, StartSkipping would ignore it.
    _isShowing = false;
    // A sleep closed early by a tap also ends with full progress.
    _progress = 1.0f;
    if (engine::GameObject* window = _window.Get()) window->SetActive(false);
    OnFinishSkip.Invoke();
}

void TimeSkipUI::Draw() {
    if (engine::Text* header = _headerText.Get()) header->SetText(_header);
    if (engine::Text* description = _descriptionText.Get()) description->SetText(_description);
    if (engine::Image* bar = _bar.Get()) bar->SetFillAmount(_progress);
}
