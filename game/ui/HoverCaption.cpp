/*
 * Builds a hidden caption as a child of a button and toggles it from pointer events on that
 * button. The pointer handlers and OnDisable go through Show, while _hovered remembers whether the
 * pointer is inside, so a release knows which state to return to.
 */
#include "game/ui/HoverCaption.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

HoverCaption* HoverCaption::Add(engine::World& world, engine::GameObject* button, const std::string& key, bool above) {
    auto* rect = button->GetComponent<engine::RectTransform>();
    const float height = rect ? rect->sizeDelta().y : 40.0f;
    // Centre to centre: a 40-high button gives 20 + 18 = 38, leaving 3 units between it and the
    // 30-high caption.
    const float offset = (height * 0.5f + 18.0f) * (above ? 1.0f : -1.0f);
    engine::GameObject* caption =
        engine::CreateWidget(world, "Caption", button, {0.5f, 0.5f}, {0, offset}, {160, 30});
    auto* back = caption->AddComponent<engine::Image>();
    back->SetColor(engine::Color(0.05f, 0.06f, 0.08f, 0.9f));
    back->SetSprite("rounded");
    // The caption can overlap neighbouring buttons and must not take their pointer events.
    back->SetRaycastTarget(false);
    engine::Text* text = engine::CreateLabel(world, "Text", caption, {0.5f, 0.5f}, {0, 0}, {150, 28}, 16,
                                             engine::Color(0.97f, 0.98f, 1.0f, 1.0f));
    caption->SetActive(false);
    auto* hover = button->AddComponent<HoverCaption>();
    hover->_caption = caption;
    hover->_text = text;
    hover->_key = key;
    return hover;
}

void HoverCaption::OnPointerEnter(engine::PointerEventData&) {
    _hovered = true;
    Show(true);
}

void HoverCaption::OnPointerExit(engine::PointerEventData&) {
    _hovered = false;
    Show(false);
}

void HoverCaption::OnPointerDown(engine::PointerEventData&) { Show(true); }

void HoverCaption::OnPointerUp(engine::PointerEventData&) { Show(_hovered); }

void HoverCaption::OnDisable() {
    // Cleared so a later release cannot bring the caption back from a stale hover.
    _hovered = false;
    Show(false);
}

void HoverCaption::Show(bool on) {
    engine::GameObject* caption = _caption.Get();
    if (!caption) return;
    if (on) {
        if (engine::Text* text = _text.Get()) {
            // Looked up on each show, and set before preferredWidth measures it.
            text->SetText(engine::Localized(_key));
            // As wide as the name, so a short one does not hide its neighbours.
            const float width = std::clamp(text->preferredWidth() + 20.0f, 60.0f, 240.0f);
            // A text 100 wide gives a 120 caption and a 110 label.
            text->rectTransform()->SetSizeDelta({width - 10.0f, 28.0f});
            caption->GetComponent<engine::RectTransform>()->SetSizeDelta({width, 30.0f});
        }
    }
    caption->SetActive(on);
}

// Reads the caption's active flag rather than _hovered, so a press counts too.
bool HoverCaption::IsShown() const {
    engine::GameObject* caption = _caption.Get();
    return caption && caption->activeSelf();
}
