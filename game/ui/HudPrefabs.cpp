#include "game/ui/HudPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/InformationUI.h"

using engine::Color;
using engine::GameObject;

namespace {

engine::Image* AddImage(GameObject* go, Color colour, const std::string& sprite = "") {
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    if (!sprite.empty()) image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

// The message layer over the whole screen: the thought in the upper middle, where it does not
// cover what the player looks at, and the saved line at the top.
void BuildInformation(engine::World& world, GameObject* canvas, engine::PrefabContext& ctx) {
    GameObject* layer = engine::CreateWidget(world, "Information", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    layer->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* layerGroup = layer->AddComponent<engine::CanvasGroup>();
    layerGroup->SetBlocksRaycasts(false);

    GameObject* thoughtObject = engine::CreateWidget(world, "Thought", layer, {0.5f, 0.5f}, {0, 0}, {0, 0});
    thoughtObject->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* thoughtGroup = thoughtObject->AddComponent<engine::CanvasGroup>();
    thoughtGroup->SetAlpha(0.0f);
    thoughtGroup->SetBlocksRaycasts(false);
    GameObject* panel = engine::CreateWidget(world, "Panel", thoughtObject, {0.5f, 0.5f}, {0, 140}, {640, 56});
    AddImage(panel, Color(0.08f, 0.1f, 0.13f, 0.55f))->SetCornerRadius(12);
    engine::Text* line = engine::CreateLabel(world, "Text", panel, {0.5f, 0.5f}, {0, 0}, {620, 52}, 24,
                                             Color(0.97f, 0.98f, 1.0f, 1.0f));
    auto* thought = thoughtObject->AddComponent<CharacterThought>();
    thought->SetParts(thoughtGroup, panel->transform(), line);
    thought->SetTiming(ctx.Float("delayPerSymbol", 0.08f), ctx.Float("showTime", 2.0f));

    GameObject* save = engine::CreateWidget(world, "SaveMessage", layer, {0.5f, 1.0f}, {0, -70}, {300, 44});
    engine::Image* saveBack = AddImage(save, Color(0.08f, 0.1f, 0.13f, 0.6f));
    saveBack->SetCornerRadius(10);
    engine::Text* saveText = engine::CreateLabel(world, "Text", save, {0.5f, 0.5f}, {0, 0}, {290, 40}, 22,
                                                 Color(0.97f, 0.98f, 1.0f, 1.0f));

    auto* information = layer->AddComponent<InformationUI>();
    information->SetParts(layerGroup, thought, saveBack, saveText);
}

// values: "delayPerSymbol" (s per character of a thought, 0.08), "showTime" (s, 2).
GameObject* BuildHud(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto* root = GameObject::Create(ctx.name(), world);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1280, 720});
    canvas->SetMatchWidthOrHeight(0.5f);
    // Above the control panel, so the HUD's buttons take the finger before the look field does.
    canvas->SetSortingOrder(10);
    BuildInformation(world, root, ctx);
    return root;
}

}  // namespace

void RegisterHudPrefabs() { engine::PrefabRegistry::Register("HUD", BuildHud); }
