/*
 * Helpers for building screens in code: a label is a widget with a Text set up on it, and a screen
 * canvas is the root such widgets can hang from. The created objects belong to the given world,
 * and callers get plain pointers to them.
 */
#include "engine/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

GameObject* CreateWidget(World& world, const std::string& name, GameObject* parent, Vector2 anchor,
                         Vector2 position, Vector2 size) {
    auto* go = GameObject::Create(name, world);
    auto* rect = go->AddComponent<RectTransform>();
    // Comes before the placement, which is relative to the parent. A null parent is allowed and
    // skips this step.
    if (parent) rect->SetParent(parent->transform(), false);
    // With both anchors at one point the rectangle does not stretch with its parent, so the size
    // delta is simply its size.
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return go;
}

Text* CreateLabel(World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                  Vector2 size, int fontSize, Color color) {
    auto* text = CreateWidget(world, name, parent, anchor, position, size)->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    return text;
}

Canvas* CreateScreenCanvas(World& world, const std::string& name, int sortingOrder) {
    auto* canvas = GameObject::Create(name, world)->AddComponent<Canvas>();
    canvas->SetScaleMode(CanvasScaleMode::Expand);
    canvas->SetReferenceResolution(kReferenceResolution);
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

}  // namespace engine
