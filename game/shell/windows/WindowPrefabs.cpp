/*
 * Builds the confirmation dialog's widget tree in code and registers the builder under the name
 * "ConfirmationWindow". The builder makes the root with its canvas group first, then the card,
 * texts, buttons and advertisement mark, collecting pointers in a Parts value on the way. The
 * dialog component is added last and receives that value, so the widgets it writes to and listens
 * on exist by then.
 */
#include "game/shell/windows/WindowPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/Text.h"
#include "game/monetisation/SkipAdsOffers.h"
#include "game/shell/windows/ConfirmationWindow.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Gives the dialog's texts one dark colour; AnswerButton recolours its caption to white
// afterwards.
engine::Text* Label(engine::World& world, const std::string& name, GameObject* parent, Vector2 anchor,
                    Vector2 position, Vector2 size, int fontSize) {
    return engine::CreateLabel(world, name, parent, anchor, position, size, fontSize, Color(0.1f, 0.1f, 0.12f, 1.0f));
}

// Anchors the button to the bottom centre of its parent, so `position` counts from there. The
// caption comes back through the reference parameter because the dialog needs it later to write
// the localised Yes or No.
engine::Button* AnswerButton(engine::World& world, const std::string& name, GameObject* parent, Vector2 position,
                             Color colour, engine::Text*& caption) {
    GameObject* go = engine::CreateWidget(world, name, parent, {0.5f, 0.0f}, position, {220, 72});
    go->AddComponent<engine::Image>()->SetColor(colour);
    auto* button = go->AddComponent<engine::Button>();
    caption = Label(world, "Text", go, {0.5f, 0.5f}, {0, 0}, {200, 60}, 28);
    caption->SetColor(Color::white());
    return button;
}

// A full-screen dimmer with a centred card: header, question, No on the left, Yes on the right
// with the advertisement mark in its corner. It starts hidden; Init or InitCustom shows it.
GameObject* BuildConfirmationWindow(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto* root = GameObject::Create(ctx.name(), world);
    root->AddComponent<RectTransform>()->StretchToParent();
    auto* dimmer = root->AddComponent<engine::Image>();
    dimmer->SetColor(Color(0, 0, 0, 0.6f));
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    // Zero alpha alone would leave an invisible full-screen group that still catches touches, so
    // both input switches start off as well. FadeTo in the dialog turns them on together.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);

    GameObject* panel = engine::CreateWidget(world, "Panel", root, {0.5f, 0.5f}, {0, 0}, {640, 380});
    panel->AddComponent<engine::Image>()->SetColor(Color(0.93f, 0.94f, 0.96f, 1.0f));

    ConfirmationWindow::Parts parts;
    parts.canvasGroup = group;
    parts.actionText = Label(world, "Header", panel, {0.5f, 1.0f}, {0, -50}, {600, 60}, 34);
    parts.questionText = Label(world, "Question", panel, {0.5f, 0.5f}, {0, 30}, {580, 140}, 26);
    parts.noButton = AnswerButton(world, "NoButton", panel, {-140, 70}, Color(0.55f, 0.57f, 0.6f, 1.0f),
                                  parts.noButtonText);
    // Escape answers no: the question is the topmost window while it is open.
    parts.noButton->SetShortcutKey("escape");
    // The answers sit at x = -140 and 140, 280 apart, and each is 220 wide, which leaves a gap of
    // 60 between them.
    parts.yesButton = AnswerButton(world, "YesButton", panel, {140, 70}, Color(0.2f, 0.55f, 0.3f, 1.0f),
                                   parts.yesButtonText);
    GameObject* mark = engine::CreateWidget(world, "RVMark", parts.yesButton->gameObject(), {1.0f, 1.0f}, {-6, -6}, {36, 36});
    auto* markImage = mark->AddComponent<engine::Image>();
    markImage->SetSprite("circle");
    markImage->SetColor(Color(1.0f, 0.75f, 0.1f, 1.0f));
    // The mark lies over a corner of the Yes button; as a raycast target it would take presses
    // meant for the button. The icon inside it is set the same way.
    markImage->SetRaycastTarget(false);
    GameObject* glyph = engine::CreateWidget(world, "Icon", mark, {0.5f, 0.5f}, {2, 0}, {18, 18});
    auto* glyphImage = glyph->AddComponent<engine::Image>();
    glyphImage->SetSprite("icon:\u25b6");
    glyphImage->SetColor(Color(0.1f, 0.1f, 0.12f, 1.0f));
    glyphImage->SetRaycastTarget(false);
    RewardedAdIconView::AddTo(glyphImage);
    // The mark starts switched off, and SetRVMark turns it on for a rewarded question. Switching
    // this object also covers the icon, which is its child.
    mark->SetActive(false);
    parts.yesRVImage = markImage;

    root->AddComponent<ConfirmationWindow>()->SetParts(parts);
    return root;
}

}  // namespace

// Must run before the prefab is first requested by this name, which has to match the one callers
// use.
void RegisterWindowPrefabs() { engine::PrefabRegistry::Register("ConfirmationWindow", BuildConfirmationWindow); }
