/*
 * Runs the rating dialog: a star click repaints the row and records the count, while submit and
 * later both raise OnRateComplete and close the panel. Submit also acts on the count and sets the
 * saved mark before raising the event, so listeners already see it. Widget references may be
 * empty, and each use checks for that.
 */
#include "game/ui/RateGamePanel.h"

#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/ui/StoreReview.h"

namespace {

void SetLocalized(const engine::Ref<engine::Text>& text, const char* key) {
    if (engine::Text* t = text.Get()) t->SetText(engine::Localization::Current().Get(key));
}

}  // namespace

void RateGamePanel::SetParts(const Parts& parts) {
    // Bind reaches only the buttons held at that moment. The old ones must be released before they
    // are replaced, or their handlers would stay attached; a disabled panel binds later in
    // OnEnable.
    const bool bound = isActiveAndEnabled();
    if (bound) Bind(false);
    _headerText = parts.header;
    _descText = parts.description;
    _laterText = parts.laterText;
    _submitText = parts.submitText;
    _laterButton = parts.laterButton;
    _submitButton = parts.submitButton;
    for (int i = 0; i < StarCount; ++i) _starButtons[static_cast<size_t>(i)] = parts.stars[static_cast<size_t>(i)];
    if (bound) Bind(true);
}

void RateGamePanel::SetStarSprites(std::string on, std::string off) {
    _starOn = std::move(on);
    _starOff = std::move(off);
}

void RateGamePanel::Show() {
    Window::Show();
    _currentStarCount = StarCount;
    StarClick(StarCount);
    if (engine::Button* submit = _submitButton.Get()) submit->SetInteractable(true);
    SetLocalized(_headerText, "Rate_Header");
    SetLocalized(_descText, "Rate_Desc");
    SetLocalized(_laterText, "Rate_Later");
    SetLocalized(_submitText, "Rate_Submit");
}

void RateGamePanel::StarClick(int starCount) {
    for (int i = 0; i < StarCount; ++i) {
        engine::Image* star = _starButtons[static_cast<size_t>(i)].Get();
        if (!star) continue;
        // Indexes start at 0, so a count of 3 lights stars 0, 1 and 2.
        const bool lit = i < starCount;
        star->SetSprite(lit ? _starOn : _starOff);
        // Lit stars glow warm; dark ones stay readable on the card.
        star->SetColor(lit ? engine::Color(1.0f, 0.8f, 0.25f, 1.0f) : engine::Color(0.55f, 0.6f, 0.68f, 1.0f));
    }
    _currentStarCount = starCount;
    if (engine::Button* submit = _submitButton.Get()) submit->SetInteractable(true);
}

// Judged by the sprite on display, not by the stored count. An index outside 0 to 4 or a missing
// star gives false.
bool RateGamePanel::IsStarLit(int index) const {
    if (index < 0 || index >= StarCount) return false;
    engine::Image* star = _starButtons[static_cast<size_t>(index)].Get();
    return star && star->sprite() == _starOn;
}

void RateGamePanel::OnSubmitClick() {
    // Three stars skip the store but still count as rated below.
    if (_currentStarCount >= StarsForReview) store_review::Start();
    if (SaveSystem* saves = SaveSystem::Instance())
        if (SaveData* data = saves->Data())
            if (data->Analytics) data->Analytics->RateDone = true;
    OnRateComplete.InvokeGuarded();
    Hide();
}

// RateDone is left as it was, so this answer alone does not keep a RateApp started later from
// asking again.
void RateGamePanel::OnLaterClick() {
    OnRateComplete.InvokeGuarded();
    Hide();
}

void RateGamePanel::CallToShowInAppReview() { store_review::Start(); }

void RateGamePanel::OnEnable() { Bind(true); }
void RateGamePanel::OnDisable() { Bind(false); }

void RateGamePanel::Bind(bool on) {
    if (engine::Button* submit = _submitButton.Get())
        BindEvent(on, submit->onClick, this, ENGINE_METHOD(RateGamePanel::OnSubmitClick));
    if (engine::Button* later = _laterButton.Get())
        BindEvent(on, later->onClick, this, ENGINE_METHOD(RateGamePanel::OnLaterClick));
}
