/*
 * Builds the shared menu pieces out of engine widgets, from small helpers up to whole rows. Fill
 * paints an object and Stretched anchors one to its parent; the cards, buttons, switches and
 * sliders are put together from these and from Label. Each builder creates its objects under the
 * given parent and returns the part its caller has to wire up. No listeners are attached and no
 * starting values are set here, so that is left to the calling menu.
 */
#include "game/ui/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/windows/SwitchButton.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace menu {

namespace {

// Gives an object its one image. A null sprite leaves a plain coloured area, and `hit` decides
// whether the image takes touches or lets them through to what lies behind it.
engine::Image* Fill(GameObject* go, Color colour, const char* sprite, float radius, bool hit) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    if (sprite) image->SetSprite(sprite);
    image->SetCornerRadius(radius);
    image->SetRaycastTarget(hit);
    return image;
}

// The widget is created with no size, because its anchors and offsets define the rectangle.
// Anchors {0, 0.5} to {1, 0.5} with offsets {0, -5} and {0, 5}, for example, give a strip as wide
// as the parent and 10 high. The anchors go first, since the offsets are measured from them.
GameObject* Stretched(engine::World& world, const std::string& name, GameObject* parent, Vector2 anchorMin,
                      Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    GameObject* go = engine::CreateWidget(world, name, parent, anchorMin, {0, 0}, {0, 0});
    auto* rt = go->GetComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
    return go;
}

}  // namespace

GameObject* HiddenWindow(engine::World& world, const std::string& name, int order, engine::CanvasGroup*& group) {
    auto* canvas = engine::CreateScreenCanvas(world, name, order);
    GameObject* window = engine::CreateWidget(world, "Window", canvas->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    window->GetComponent<engine::RectTransform>()->StretchToParent();
    group = window->AddComponent<engine::CanvasGroup>();
    // Zero alpha only makes the window invisible; the two flags below also keep it from answering
    // or blocking touches while it is hidden.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return window;
}

void Feedback() {
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

std::string LocalizedOr(const char* key, const char* fallback) {
    // The key is looked up before its text is read, so the fallback is chosen on a missing key and
    // not on what Get returns for one.
    const engine::Localization& table = engine::Localization::Current();
    return table.HasKey(key) ? table.Get(key) : std::string(fallback);
}

std::string Unit(const char* key) {
    std::string text = engine::Localization::Current().Get(key);
    // Only spaces at the two ends are cut. For " min " the first letter is at 1 and the last at 3,
    // so substr(1, 3) gives "min". An empty or all-space text has no such letter and is returned
    // unchanged.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return text;
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

GameObject* DimmedCard(engine::World& world, GameObject* window, Vector2 size, float dim) {
    // The dim takes touches itself, so a tap beside the card does not reach what lies under the
    // window.
    Fill(window, Color(0.0f, 0.01f, 0.03f, dim), nullptr, 0.0f, true);
    GameObject* card = engine::CreateWidget(world, "Panel", window, {0.5f, 0.5f}, {0, 0}, size);
    Fill(card, Card, "rounded", 18.0f, true);
    return card;
}

engine::Text* Label(engine::World& world, const std::string& name, GameObject* parent, Vector2 at, Vector2 size,
                    int fontSize, const std::string& key, Color colour) {
    engine::Text* text = engine::CreateLabel(world, name, parent, {0.5f, 0.5f}, at, size, fontSize, colour);
    // Without a key no LocalizedText is added, so nothing here competes with the text that code
    // sets on the label.
    if (!key.empty()) text->gameObject()->AddComponent<engine::LocalizedText>()->SetKey(key);
    return text;
}

engine::Button* TextButton(engine::World& world, const std::string& name, GameObject* parent, Vector2 at, Vector2 size,
                           Color colour, const std::string& key, int fontSize, engine::Text** caption) {
    GameObject* go = engine::CreateWidget(world, name, parent, {0.5f, 0.5f}, at, size);
    Fill(go, colour, "rounded", 12.0f, true);
    auto* button = go->AddComponent<engine::Button>();
    // The caption is kept inside the rounded edge: a 200 by 60 button gets a 188 by 52 text. An
    // empty key leaves the caption for code to fill through `caption`.
    engine::Text* text = Label(world, "Text", go, {0, 0}, {size.x - 12.0f, size.y - 8.0f}, fontSize, key);
    if (caption) *caption = text;
    return button;
}

SwitchButton* Switch(engine::World& world, const std::string& name, GameObject* parent, Vector2 at, float width,
                     const std::string& key) {
    // The label leaves room for the track at the right end. In a row 400 wide the label is 290
    // wide around -50, so it ends at 95, while the track, 88 wide and centred 46 from the right
    // edge, begins at 110.
    GameObject* row = engine::CreateWidget(world, name, parent, {0.5f, 0.5f}, at, {width, 44});
    engine::Text* label = Label(world, "Label", row, {-50, 0}, {width - 110, 40}, 22, key);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Grey when off, the menus' green when on; the knob slides to the side it stands for.
    GameObject* track = engine::CreateWidget(world, "Switch", row, {1.0f, 0.5f}, {-46, 0}, {88, 40});
    engine::Image* background = Fill(track, Color(0.32f, 0.36f, 0.42f, 1.0f), "rounded", 20.0f, true);
    auto* toggle = track->AddComponent<engine::Toggle>();
    GameObject* knob = engine::CreateWidget(world, "Handle", track, {0.5f, 0.5f}, {-22, 0}, {32, 32});
    // The knob takes no touches, so a press on it belongs to the track, which carries the toggle.
    engine::Image* handle = Fill(knob, Color(0.8f, 0.83f, 0.87f, 1.0f), "circle", 0.0f, false);
    auto* view = track->AddComponent<SwitchButton>();
    SwitchButton::Parts parts;
    parts.handle = knob->GetComponent<engine::RectTransform>();
    parts.backgroundImage = background;
    parts.handleImage = handle;
    parts.toggle = toggle;
    parts.backgroundActiveColor = Go;
    parts.handleActiveColor = Color(1, 1, 1, 1);
    // This has to match the knob's starting x of -22, the off side. On a track 88 wide the knob,
    // 32 wide, then ends 38 from the centre and keeps a gap of 6 on either side.
    parts.offset = 22.0f;
    view->SetParts(parts);
    return view;
}

engine::Slider* Slider(engine::World& world, const std::string& name, GameObject* parent, Vector2 at, float width,
                       const std::string& key, float min, float max, engine::Text** value) {
    // The row holds two bands: the texts, 32 high around +18, and under them the bar, 34 high
    // around -16.
    GameObject* row = engine::CreateWidget(world, name, parent, {0.5f, 0.5f}, at, {width, 70});
    engine::Text* label = Label(world, "Label", row, {-60, 18}, {width - 120, 32}, 22, key);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* number = Label(world, "Value", row, {width * 0.5f - 30, 18}, {60, 32}, 22);
    number->SetAlignment(engine::TextAnchor::MiddleRight);
    if (value) *value = number;

    GameObject* bar = engine::CreateWidget(world, "Slider", row, {0.5f, 0.5f}, {0, -16}, {width, 34});
    // A nearly clear image makes the whole bar, 34 high, a touch area; the visible groove is only
    // 10 high and takes no touches itself.
    Fill(bar, Color(0, 0, 0, 0.01f), nullptr, 0.0f, true);
    GameObject* groove = Stretched(world, "Track", bar, {0, 0.5f}, {1, 0.5f}, {0, -5}, {0, 5});
    Fill(groove, Color(0.04f, 0.05f, 0.08f, 1.0f), "rounded", 5.0f, false);
    // The fill area has the same anchors and offsets as the groove, so the coloured part lies
    // exactly over it.
    GameObject* fillArea = Stretched(world, "FillArea", bar, {0, 0.5f}, {1, 0.5f}, {0, -5}, {0, 5});
    GameObject* fill = Stretched(world, "Fill", fillArea, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Fill(fill, Color(0.45f, 0.76f, 0.96f, 1.0f), "rounded", 5.0f, false);
    // The slider stretches the handle over its area's height: the area is as tall as the handle.
    GameObject* handleArea = Stretched(world, "HandleArea", bar, {0, 0}, {1, 1}, {14, 2}, {-14, -2});
    // The handle has a width but no height of its own. The area is the 34 high bar less 2 at top
    // and bottom, so stretching makes the handle a 30 by 30 circle. The side insets of 14 keep it
    // over the bar at both ends of the range.
    GameObject* handle = engine::CreateWidget(world, "Handle", handleArea, {0.5f, 0.5f}, {0, 0}, {30, 0});
    Fill(handle, Ink, "circle", 0.0f, false);
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
    slider->SetHandleRect(handle->GetComponent<engine::RectTransform>());
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    // With whole numbers the slider stops only at integers, so the caller can print its value
    // without rounding.
    slider->SetWholeNumbers(true);
    return slider;
}

}  // namespace menu
