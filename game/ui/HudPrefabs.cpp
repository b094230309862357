#include "game/ui/HudPrefabs.h"

#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffects.h"
#include "engine/ui/Widgets.h"
#include "game/construction/ConstructionPrefabs.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemIcons.h"
#include "game/inventory/ItemsContent.h"
#include "game/monetisation/MonetisationPrefabs.h"
#include "game/monetisation/SkipAdsOffers.h"
#include "game/player/NeedController.h"
#include "game/progression/CurrentQuestUI.h"
#include "game/progression/FinishedQuestsUI.h"
#include "game/progression/GamesServiceSettings.h"
#include "game/progression/JournalUI.h"
#include "game/progression/LevelPrefabs.h"
#include "game/progression/MovePointer.h"
#include "game/ui/CursorSettingsSO.h"
#include "game/ui/DifficultyWindow.h"
#include "game/ui/ExchangeResourceManager.h"
#include "game/ui/FuelButtonsView.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIMask.h"
#include "game/world/BreakableView.h"
#include "game/ui/HealthView.h"
#include "game/ui/HudWindowPrefabs.h"
#include "game/ui/HoverCaption.h"
#include "game/ui/NeedsView.h"
#include "game/ui/PauseMenuPrefab.h"
#include "game/ui/ShootPanelUI.h"
#include "game/ui/TimeUI.h"
#include "game/ui/InformationUI.h"
#include "game/ui/InteractionView.h"
#include "game/ui/PickupView.h"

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

    // Wide enough for "The game could not be saved" as well as "Game saved".
    // Under the quest panel, which takes the band under the advert's banner.
    GameObject* save = engine::CreateWidget(world, "SaveMessage", layer, {0.5f, 1.0f}, {0, -142}, {420, 44});
    engine::Image* saveBack = AddImage(save, Color(0.08f, 0.1f, 0.13f, 0.6f));
    saveBack->SetCornerRadius(10);
    engine::Text* saveText = engine::CreateLabel(world, "Text", save, {0.5f, 0.5f}, {0, 0}, {410, 40}, 22,
                                                 Color(0.97f, 0.98f, 1.0f, 1.0f));

    // The blizzard's line under the clock, and the curtain over everything when a move begins.
    engine::Text* blizzardText = engine::CreateLabel(world, "BlizzardText", layer, {0.5f, 1.0f}, {0, -220}, {560, 34},
                                                     22, Color(0.85f, 0.92f, 1.0f, 1.0f));
    blizzardText->SetEnabled(false);
    GameObject* curtainObject = engine::CreateWidget(world, "BlackCurtain", layer, {0.5f, 0.5f}, {0, 0}, {0, 0});
    curtainObject->GetComponent<engine::RectTransform>()->StretchToParent();
    engine::Image* curtain = AddImage(curtainObject, Color(0, 0, 0, 0));
    curtain->SetEnabled(false);

    auto* information = layer->AddComponent<InformationUI>();
    information->SetParts(layerGroup, thought, saveBack, saveText);
    information->SetScreenParts(curtain, blizzardText, nullptr);
}

// The three screen masks, stretched over the whole screen under the HUD's buttons: a tint of the
// whole view, light enough that the world stays readable through it.
void BuildMasks(engine::World& world, GameObject* canvas) {
    GameObject* root = engine::CreateWidget(world, "Masks", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->GetComponent<engine::RectTransform>()->StretchToParent();
    struct Look {
        const char* name;
        Color colour;
        float alpha;
        float time;
    };
    // Frost creeps in slowly and stays; a hit flashes fast; a crouch dims the view a little.
    const Look looks[] = {{"Frozen", Color(0.8f, 0.9f, 1.0f, 0.0f), 0.3f, 1.0f},
                          {"Damage", Color(0.8f, 0.05f, 0.05f, 0.0f), 0.3f, 0.15f},
                          {"Crawl", Color(0.02f, 0.03f, 0.05f, 0.0f), 0.2f, 0.3f}};
    std::vector<UIMasks> masks;
    for (const Look& look : looks) {
        GameObject* go = engine::CreateWidget(world, look.name, root, {0.5f, 0.5f}, {0, 0}, {0, 0});
        go->GetComponent<engine::RectTransform>()->StretchToParent();
        UIMasks mask;
        mask.Mask = AddImage(go, look.colour);
        mask.Alpha = look.alpha;
        mask.AnimationTime = look.time;
        masks.push_back(mask);
    }
    masks[0].Type = UIMaskTypes::Frozen;
    masks[1].Type = UIMaskTypes::Damage;
    masks[2].Type = UIMaskTypes::Crawl;
    root->AddComponent<UIMask>()->SetMasks(std::move(masks));
}

// The "+item" lines appear under the need bars, where the eye goes after a pick-up.
void BuildExchange(engine::World& world, GameObject* canvas) {
    GameObject* root = engine::CreateWidget(world, "ExchangeResources", canvas, {0.0f, 1.0f}, {110, -260}, {180, 40});
    GameObject* spawn = engine::CreateWidget(world, "SpawnPoint", root, {0.5f, 0.5f}, {0, 0}, {180, 40});
    root->AddComponent<ExchangeResourceManager>()->SetSpawnPoint(spawn->GetComponent<engine::RectTransform>());
}

GameObject* BuildExchangeLine(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    GameObject* line = engine::CreateWidget(world, ctx.name(), nullptr, {0.5f, 0.5f}, {0, 0}, {180, 40});
    AddImage(line, Color(0.08f, 0.1f, 0.13f, 0.55f), "rounded")->SetCornerRadius(10);
    engine::Image* icon =
        AddImage(engine::CreateWidget(world, "Icon", line, {0.0f, 0.5f}, {24, 0}, {30, 30}), Color(1, 1, 1, 1));
    engine::Text* count = engine::CreateLabel(world, "Count", line, {0.5f, 0.5f}, {20, 0}, {120, 36}, 24,
                                              Color(1, 1, 1, 1));
    auto* group = line->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    // Green for a gain, a soft red for a loss: read before the number itself.
    line->AddComponent<ExchangeResourceMessage>()->SetParts(group, icon, count, Color(0.55f, 0.95f, 0.55f, 1),
                                                            Color(1.0f, 0.5f, 0.45f, 1));
    return line;
}

// The look cursor in the middle of the screen with the name of what is in view under it, and the
// pick-up circle that fills around it.
void BuildCursor(engine::World& world, GameObject* canvas, GameUI::Parts& parts, const CursorSettingsSO& cursorSettings) {
    // Amber like the ring it fills, half see-through so the item stays in sight.
    GameObject* pickup = engine::CreateWidget(world, "PickupCircle", canvas, {0.5f, 0.5f}, {0, 0}, {46, 46});
    engine::Image* filler = AddImage(pickup, Color(0.98f, 0.72f, 0.25f, 0.55f), "circle");
    filler->SetType(engine::ImageType::Filled);
    filler->SetFillMethod(engine::FillMethod::Radial360);
    filler->SetFillOrigin(2);  // from the top
    filler->SetFillAmount(0.0f);
    pickup->AddComponent<PickupView>()->SetFiller(filler);

    GameObject* cursor = engine::CreateWidget(world, "Cursor", canvas, {0.5f, 0.5f}, {0, 0}, {300, 120});
    const CursorImageData& look = cursorSettings.Get(CursorIconTypes::Empty);
    GameObject* icon = engine::CreateWidget(world, "Icon", cursor, {0.5f, 0.5f}, {0, 0}, look.Size);
    parts.cursorImage = AddImage(icon, look.Tint, look.Icon);
    parts.cursorText = engine::CreateLabel(world, "Label", cursor, {0.5f, 0.5f}, {0, -44}, {300, 36}, 22,
                                           Color(0.1f, 0.12f, 0.16f, 1.0f));
    // A pale rim keeps the dark name readable over a dark trunk or a fire's logs.
    auto* rim = parts.cursorText->gameObject()->AddComponent<engine::Shadow>();
    rim->SetEffectColor(Color(1.0f, 1.0f, 1.0f, 0.7f));
    rim->SetEffectDistance({1.5f, -1.5f});
    parts.cursor = cursor;

    // The aim's cross-hair replaces the cursor while a ranged weapon is raised: four white strokes
    // round an open middle (the target stays in sight) and a centre dot, each on a dark backing,
    // so it reads over snow and sky by day as over the dark at night.
    GameObject* aim = engine::CreateWidget(world, "AimCursor", canvas, {0.5f, 0.5f}, {0, 0}, {44, 44});
    const Color stroke(0.98f, 0.98f, 1.0f, 0.95f);
    const Color backing(0.05f, 0.06f, 0.08f, 0.75f);
    const struct {
        const char* name;
        engine::Vector2 at, size;
    } strokes[] = {{"Up", {0, 13}, {2, 10}},   {"Down", {0, -13}, {2, 10}}, {"Left", {-13, 0}, {10, 2}},
                   {"Right", {13, 0}, {10, 2}}, {"Dot", {0, 0}, {2, 2}}};
    for (const auto& piece : strokes) {
        GameObject* back = engine::CreateWidget(world, std::string(piece.name) + "Backing", aim, {0.5f, 0.5f}, piece.at,
                                                {piece.size.x + 4, piece.size.y + 4});
        AddImage(back, backing, "rounded");
        AddImage(engine::CreateWidget(world, piece.name, aim, {0.5f, 0.5f}, piece.at, piece.size), stroke);
    }
    aim->SetActive(false);
    parts.aimCursor = aim;
}

// The interaction button above the run button on the right, where the thumb rests, and left of
// the right-hand column of round buttons so neither covers the other; E on a desktop. The cook
// button above it shows only at a burning fire.
void BuildButtons(engine::World& world, GameObject* canvas, GameUI::Parts& parts) {
    const Color light(0.95f, 0.97f, 1.0f, 0.92f);
    GameObject* go = engine::CreateWidget(world, "InteractionButton", canvas, {1.0f, 0.0f}, {-190, 430}, {190, 68});
    engine::Image* background = AddImage(go, Color(0.1f, 0.12f, 0.15f, 0.6f), "rounded");
    background->SetRaycastTarget(true);
    auto* button = go->AddComponent<engine::Button>();
    button->SetShortcutKey("e");
    GameObject* iconObject = engine::CreateWidget(world, "Icon", go, {0.0f, 0.5f}, {30, 0}, {30, 30});
    engine::Image* icon = AddImage(iconObject, Color(0.95f, 0.97f, 1.0f, 0.9f), "ring");
    engine::Text* label = engine::CreateLabel(world, "Label", go, {0.5f, 0.5f}, {18, 0}, {140, 60}, 24,
                                              Color(0.97f, 0.98f, 1.0f, 1.0f));
    engine::Text* price = engine::CreateLabel(world, "Price", go, {0.5f, 0.0f}, {0, -16}, {190, 28}, 20,
                                              Color(1.0f, 0.85f, 0.4f, 1.0f));
    GameObject* adObject = engine::CreateWidget(world, "AdIcon", go, {1.0f, 1.0f}, {-6, -6}, {22, 22});
    engine::Image* adIcon = AddImage(adObject, Color(1.0f, 0.85f, 0.4f, 1.0f), "icon:▶");
    adIcon->SetEnabled(false);
    auto* view = go->AddComponent<InteractionView>();
    view->SetParts(button, background, icon, label, price, adIcon, go->transform());
    view->SetAdIconView(RewardedAdIconView::AddTo(adIcon));

    GameObject* cook = engine::CreateWidget(world, "CookButton", canvas, {1.0f, 0.0f}, {-190, 516}, {190, 60});
    AddImage(cook, Color(0.55f, 0.25f, 0.1f, 0.7f), "rounded")->SetRaycastTarget(true);
    cook->AddComponent<engine::Button>()->SetShortcutKey("f");
    auto* cookLabel = engine::CreateLabel(world, "Label", cook, {0.5f, 0.5f}, {0, 0}, {180, 56}, 24,
                                          Color(1.0f, 0.95f, 0.85f, 1.0f));
    cookLabel->gameObject()->AddComponent<engine::LocalizedText>()->SetKey("GameUI_Cook");
    cook->SetActive(false);
    parts.cookButton = cook;

    // The inventory: a backpack drawn from shapes beside the hotbar; I on a desktop.
    GameObject* bag = engine::CreateWidget(world, "InventoryButton", canvas, {0.5f, 0.0f}, {262, 54}, {84, 84});
    AddImage(bag, Color(0.1f, 0.12f, 0.15f, 0.6f), "rounded")->SetRaycastTarget(true);
    bag->AddComponent<engine::Button>()->SetShortcutKey("i");
    AddImage(engine::CreateWidget(world, "Handle", bag, {0.5f, 0.5f}, {0, 17}, {26, 22}), light, "ring");
    AddImage(engine::CreateWidget(world, "Bag", bag, {0.5f, 0.5f}, {0, -5}, {44, 42}), light, "rounded");
    AddImage(engine::CreateWidget(world, "Flap", bag, {0.5f, 0.5f}, {0, 4}, {30, 8}), Color(0.1f, 0.12f, 0.15f, 0.8f),
             "rounded");
    parts.inventoryButton = bag;
    // The overweight mark on the bag's corner.
    GameObject* weight = engine::CreateWidget(world, "OverWeightIcon", bag, {1.0f, 1.0f}, {-12, -12}, {26, 26});
    parts.inventoryOverWeightIcon = AddImage(weight, Color(1.0f, 0.8f, 0.3f, 1), "icon:⚠");
    parts.inventoryOverWeightIcon->SetEnabled(false);

    // The right-hand column under the info panel: pause (Escape), shop, construction (B), dog
    // call.
    auto roundButton = [&](const std::string& name, engine::Vector2 at, const std::string& glyph, Color tint,
                           const std::string& key) {
        GameObject* b = engine::CreateWidget(world, name, canvas, {1.0f, 1.0f}, at, {60, 60});
        AddImage(b, Color(0.1f, 0.12f, 0.15f, 0.6f), "rounded")->SetRaycastTarget(true);
        auto* button = b->AddComponent<engine::Button>();
        if (!key.empty()) button->SetShortcutKey(key);
        AddImage(engine::CreateWidget(world, "Icon", b, {0.5f, 0.5f}, {0, 0}, {34, 34}), tint, glyph);
        return b;
    };
    parts.pauseButton = roundButton("PauseButton", {-42, -92}, "icon:❚❚", light, "escape");
    parts.shopButton = roundButton("ShopButton", {-42, -160}, "icon:$", Color(1.0f, 0.85f, 0.4f, 1), "");
    GameObject* sign = engine::CreateWidget(world, "DailyRewardSign", parts.shopButton, {1.0f, 1.0f}, {-8, -8},
                                            {14, 14});
    AddImage(sign, Color(0.95f, 0.25f, 0.2f, 1), "circle");
    sign->SetActive(false);
    parts.shopDailyRewardSign = sign;
    parts.constructionButton = roundButton("ConstructionButton", {-42, -228}, "icon:⌂", light, "b");
    parts.dogCallButton = roundButton("DogCallButton", {-42, -296}, "icon:♪", light, "");
    parts.dogCallButtonText = engine::CreateLabel(world, "Label", parts.dogCallButton, {0.5f, 0.0f}, {0, -10},
                                                  {90, 20}, 14, light);
    parts.dogCallButton->SetActive(false);
    // The skip-tutorial button is the tutorial's own, on its canvas over the lesson cards.
}

// The health bar of the tree, rock or crate in view, high in the middle where it does not cover
// what is struck: its name over a bar that empties blow by blow.
void BuildBreakableBar(engine::World& world, GameObject* canvas) {
    GameObject* bar = engine::CreateWidget(world, "BreakableBar", canvas, {0.5f, 1.0f}, {0, -150}, {320, 64});
    auto* group = bar->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    engine::Text* name = engine::CreateLabel(world, "Name", bar, {0.5f, 1.0f}, {0, -16}, {320, 30}, 22,
                                             Color(0.97f, 0.98f, 1.0f, 1.0f));
    auto* rim = name->gameObject()->AddComponent<engine::Shadow>();
    rim->SetEffectColor(Color(0.05f, 0.06f, 0.08f, 0.8f));
    rim->SetEffectDistance({1.5f, -1.5f});
    GameObject* back = engine::CreateWidget(world, "Back", bar, {0.5f, 0.0f}, {0, 16}, {300, 16});
    AddImage(back, Color(0.08f, 0.1f, 0.13f, 0.6f), "rounded");
    GameObject* fill = engine::CreateWidget(world, "Fill", back, {0.5f, 0.5f}, {0, 0}, {296, 12});
    engine::Image* filler = AddImage(fill, Color(0.85f, 0.32f, 0.22f, 0.95f), "rounded");
    filler->SetType(engine::ImageType::Filled);
    filler->SetFillMethod(engine::FillMethod::Horizontal);
    filler->SetFillAmount(1.0f);
    bar->AddComponent<BreakableView>()->SetParts(group, filler, name);
}

// A horizontal bar: a dim track and a filler growing from the left.
engine::Image* AddBar(engine::World& world, GameObject* parent, engine::Vector2 position, engine::Vector2 size,
                      Color fill) {
    GameObject* track = engine::CreateWidget(world, "Track", parent, {0.0f, 0.5f}, position, size);
    AddImage(track, Color(0.06f, 0.07f, 0.09f, 0.55f), "rounded")->SetCornerRadius(size.y * 0.5f);
    GameObject* fillObject = engine::CreateWidget(world, "Filler", track, {0.5f, 0.5f}, {0, 0}, size);
    engine::Image* filler = AddImage(fillObject, fill, "rounded");
    filler->SetCornerRadius(size.y * 0.5f);
    filler->SetType(engine::ImageType::Filled);
    filler->SetFillMethod(engine::FillMethod::Horizontal);
    filler->SetFillOrigin(0);
    return filler;
}

// A tappable round button, faded out until its offer stands: the picture of what it restores on a
// dark disc, the advert's play badge on its corner, and its name on hover.
engine::CanvasGroup* AddOfferButton(engine::World& world, GameObject* parent, const std::string& name,
                                    engine::Vector2 position, const char* pictureItem, const std::string& captionKey,
                                    engine::Button*& button) {
    GameObject* go = engine::CreateWidget(world, name, parent, {0.0f, 0.5f}, position, {32, 32});
    AddImage(go, Color(0.05f, 0.06f, 0.08f, 0.9f), "circle")->SetRaycastTarget(true);
    button = go->AddComponent<engine::Button>();
    const Item* item = ItemsContent::Game().Find(pictureItem);
    AddImage(engine::CreateWidget(world, "Icon", go, {0.5f, 0.5f}, {0, 0}, {28, 28}), Color(1, 1, 1, 1),
             item ? ItemIcons::SpriteOf(item) : std::string("icon:+"));
    GameObject* badge = engine::CreateWidget(world, "AdBadge", go, {1.0f, 1.0f}, {-2, -2}, {14, 14});
    AddImage(badge, Color(0.35f, 0.65f, 1.0f, 1.0f), "circle");
    RewardedAdIconView::AddTo(
        AddImage(engine::CreateWidget(world, "Icon", badge, {0.5f, 0.5f}, {1, 0}, {8, 8}), Color(1, 1, 1, 1), "icon:\u25b6"));
    HoverCaption::Add(world, go, captionKey, false);
    return go->AddComponent<engine::CanvasGroup>();
}

// The player's state at the upper left, read at a glance: health on top in its own colours, the
// four needs under it (warmth first, as the cold is what kills first), each with its icon, its
// rise and fall arrows and a percent shown on a tap; the worn-out clothes light up beside them and
// the clock sits at the right end of the health bar. values: "warningCondition" (50),
// "criticalCondition" (25).
void BuildStatus(engine::World& world, GameObject* canvas, engine::PrefabContext& ctx, GameUI::Parts& parts) {
    GameObject* status = engine::CreateWidget(world, "Status", canvas, {0.0f, 1.0f}, {170, -130}, {300, 160});
    const Color light(0.95f, 0.97f, 1.0f, 0.95f);
    // Each row lies on a dark backing of its own, shown and hidden with it (the tutorial brings the
    // rows in one by one): icons and bars read the same on snow, a pale sky, at night and inside
    // the hut.
    const Color backing(0.04f, 0.05f, 0.07f, 0.78f);

    GameObject* health = engine::CreateWidget(world, "Health", status, {0.0f, 1.0f}, {150, -14}, {300, 28});
    AddImage(health, backing, "rounded")->SetRaycastTarget(true);
    auto* healthButton = health->AddComponent<engine::Button>();
    AddImage(engine::CreateWidget(world, "Icon", health, {0.0f, 0.5f}, {16, 0}, {24, 24}), Color(1.0f, 0.45f, 0.42f, 1),
             "icon:♥");
    engine::Image* healthFiller = AddBar(world, health, {140, 0}, {220, 14}, Color(0.4f, 0.8f, 0.35f, 1));
    engine::Button* healthRefillButton = nullptr;
    engine::CanvasGroup* healthRefill =
        AddOfferButton(world, health, "RefillButton", {270, 0}, "FirstAidKit", "GameUI_RefillHealth", healthRefillButton);
    auto* healthView = status->AddComponent<HealthView>();
    healthView->SetParts({health, healthFiller, healthRefill});
    // Green while safe, amber at half, red near the end: the colours every player already reads.
    healthView->SetColors(Color(0.4f, 0.8f, 0.35f, 1), Color(0.95f, 0.75f, 0.2f, 1), Color(0.85f, 0.2f, 0.15f, 1));
    healthButton->onClick.Add([view = engine::Ref<HealthView>(healthView)] {
        if (HealthView* v = view.Get()) v->OnHealthViewClick();
    });
    healthRefillButton->onClick.Add([view = engine::Ref<HealthView>(healthView)] {
        if (HealthView* v = view.Get()) v->OnRefillButtonClick();
    });

    // Red when nearly empty, orange, pale yellow, then a clear teal when well fed: apart from the
    // health bar's green and from the pale blue of a winter sky.
    const std::vector<Color> fillerColors = {Color(1.0f, 0.35f, 0.3f, 1), Color(1.0f, 0.6f, 0.22f, 1),
                                             Color(0.98f, 0.88f, 0.45f, 1), Color(0.25f, 0.78f, 0.85f, 1)};
    const Color offer(1.0f, 0.8f, 0.3f, 1);
    const NeedTypes order[] = {NeedTypes::Temperature, NeedTypes::Hunger, NeedTypes::Thirst, NeedTypes::Energy};
    GameObject* needs = engine::CreateWidget(world, "Needs", status, {0.0f, 1.0f}, {110, -90}, {220, 120});
    std::vector<NeedView*> bars;
    for (int i = 0; i < 4; ++i) {
        const NeedTypes type = order[i];
        GameObject* row = engine::CreateWidget(world, std::string(engine::EnumName(type)), needs, {0.0f, 1.0f},
                                               {110, -14.0f - 28.0f * static_cast<float>(i)}, {220, 26});
        AddImage(row, backing, "rounded")->SetRaycastTarget(true);
        row->AddComponent<engine::Button>();
        NeedView::Parts parts;
        // Inset from the row's rounded ends, so the backing surrounds the icon on every side.
        parts.icon = AddImage(engine::CreateWidget(world, "Icon", row, {0.0f, 0.5f}, {16, 0}, {22, 22}), light);
        // The need glyphs are line drawings a pixel thin at this size: a rim of their own colour
        // thickens the strokes so they read at a glance.
        auto* bold = parts.icon->gameObject()->AddComponent<engine::UiOutline>();
        bold->SetEffectColor(light);
        bold->SetEffectDistance({0.75f, 0.75f});
        parts.filler = AddBar(world, row, {110, 0}, {160, 10}, fillerColors.back());
        parts.arrowUp = AddImage(engine::CreateWidget(world, "ArrowUp", row, {0.0f, 0.5f}, {202, 0}, {14, 14}),
                                 Color(0.5f, 0.95f, 0.5f, 0.0f), "triangle-up");
        parts.arrowDown = AddImage(engine::CreateWidget(world, "ArrowDown", row, {0.0f, 0.5f}, {202, 0}, {14, 14}),
                                   Color(1.0f, 0.45f, 0.4f, 0.0f), "triangle-down");
        parts.counter = engine::CreateLabel(world, "Counter", row, {0.0f, 0.5f}, {110, 0}, {80, 24}, 16, light);
        parts.counter->SetAlignment(engine::TextAnchor::MiddleCenter);
        auto* bar = row->AddComponent<NeedView>();
        bar->SetParts(parts);
        bar->SetNeed(NeedSettings::Load(type).NeedAsset);
        bar->SetColors(fillerColors, offer);
        bars.push_back(bar);
    }
    engine::Button* needsRefillButton = nullptr;
    engine::CanvasGroup* needsRefill =
        AddOfferButton(world, needs, "RefillButton", {240, -56}, "SukhPai", "GameUI_RefillNeeds", needsRefillButton);
    auto* needsView = needs->AddComponent<NeedsView>();
    needsView->SetParts(bars, needsRefill);
    for (int i = 0; i < 4; ++i)
        bars[i]->gameObject()->GetComponent<engine::Button>()->onClick.Add(
            [view = engine::Ref<NeedsView>(needsView), i] {
                if (NeedsView* v = view.Get()) v->OnNeedClick(i);
            });
    needsRefillButton->onClick.Add([view = engine::Ref<NeedsView>(needsView)] {
        if (NeedsView* v = view.Get()) v->OnRefillButtonClick();
    });

    // Head, body, legs and feet from top to bottom in a column right of the need bars.
    GameObject* clothes = engine::CreateWidget(world, "Clothes", status, {0.0f, 1.0f}, {240, -90}, {22, 112});
    const char* clothSprites[] = {"icon:◠", "icon:Ш", "icon:Π", "icon:▂"};
    const char* clothNames[] = {"Head", "Body", "Legs", "Shoes"};
    std::array<engine::Image*, ClothesConditionHud::SlotCount> clothIcons{};
    std::array<engine::Image*, ClothesConditionHud::SlotCount> clothBackings{};
    for (size_t i = 0; i < ClothesConditionHud::SlotCount; ++i) {
        const engine::Vector2 at{0, -14.0f - 28.0f * static_cast<float>(i)};
        // A warning shows alone, with no row under it: a dark tile of its own lights up with it.
        clothBackings[i] = AddImage(engine::CreateWidget(world, std::string(clothNames[i]) + "Backing", clothes,
                                                         {0.5f, 1.0f}, at, {26, 26}),
                                    backing, "rounded");
        clothBackings[i]->SetEnabled(false);
        clothIcons[i] = AddImage(engine::CreateWidget(world, clothNames[i], clothes, {0.5f, 1.0f}, at, {20, 20}),
                                 light, clothSprites[i]);
        auto* bold = clothIcons[i]->gameObject()->AddComponent<engine::UiOutline>();
        bold->SetEffectDistance({0.75f, 0.75f});
        clothIcons[i]->SetEnabled(false);
    }
    auto* clothesHud = clothes->AddComponent<ClothesConditionHud>();
    clothesHud->SetParts(clothIcons, Color(1.0f, 0.8f, 0.3f, 1), Color(1.0f, 0.5f, 0.45f, 1), clothBackings);
    clothesHud->SetConditions(ctx.Float("warningCondition", 50.0f), ctx.Float("criticalCondition", 25.0f));

    // The clock: big enough to read in a glance, right of the health bar.
    GameObject* clock = engine::CreateWidget(world, "Clock", canvas, {0.0f, 1.0f}, {370, -64}, {96, 40});
    AddImage(clock, Color(0.04f, 0.05f, 0.07f, 0.72f), "rounded")->SetRaycastTarget(true);
    auto* clockButton = clock->AddComponent<engine::Button>();
    engine::Text* clockText = engine::CreateLabel(world, "Text", clock, {0.5f, 0.5f}, {0, 0}, {96, 40}, 26, light);
    auto* clockGroup = clock->AddComponent<engine::CanvasGroup>();
    auto* timeUI = clock->AddComponent<TimeUI>();
    timeUI->SetParts(clockGroup, clockText);
    clockButton->onClick.Add([view = engine::Ref<TimeUI>(timeUI)] {
        if (TimeUI* v = view.Get()) v->OnTimeViewClick();
    });
    // The blizzard's warning beside the clock, faded in while one rages.
    GameObject* blizzard = engine::CreateWidget(world, "BlizzardIcon", canvas, {0.0f, 1.0f}, {440, -64}, {34, 34});
    AddImage(blizzard, Color(0.8f, 0.9f, 1.0f, 1), "icon:❄");
    parts.blizzardIcon = blizzard->AddComponent<engine::CanvasGroup>();
    parts.blizzardIcon->SetAlpha(0.0f);
    parts.blizzardIcon->SetBlocksRaycasts(false);

    // The tooltip opens right of what was tapped, clear of the bars and the clothes column.
    GameObject* tip = engine::CreateWidget(world, "DescriptionPanel", canvas, {0.0f, 1.0f}, {0, 0}, {340, 64});
    tip->GetComponent<engine::RectTransform>()->SetPivot({-0.5f, 0.8f});
    AddImage(tip, Color(0.08f, 0.1f, 0.13f, 0.8f), "rounded")->SetCornerRadius(10);
    engine::Text* tipText = engine::CreateLabel(world, "Text", tip, {0.5f, 0.5f}, {0, 0}, {320, 58}, 18, light);
    auto* tipGroup = tip->AddComponent<engine::CanvasGroup>();
    tipGroup->SetAlpha(0.0f);
    tipGroup->SetBlocksRaycasts(false);
    tip->AddComponent<DescriptionPanelUI>()->SetParts(tipGroup, tipText);
}

constexpr const char* QuestJournalRowPrefab = "QuestJournalRow";

// The journal's tabs: the current one in the warm amber of the usable cursor, the other grey; the
// journal reads these colours as its two states.
const Color kTabActive(0.98f, 0.72f, 0.25f, 0.95f);
const Color kTabInactive(0.55f, 0.57f, 0.6f, 0.95f);
const Color kJournalInk(0.1f, 0.12f, 0.15f, 1.0f);
const Color kJournalLight(0.97f, 0.98f, 1.0f, 1.0f);

// A line of the finished page: the quest's short text and, at its right end, the details button.
GameObject* BuildQuestJournalRow(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    GameObject* row = engine::CreateWidget(world, ctx.name(), nullptr, {0.5f, 0.5f}, {0, 0}, {840, 48});
    AddImage(row, Color(0.13f, 0.15f, 0.19f, 0.95f), "rounded")->SetCornerRadius(10);
    engine::Text* text =
        engine::CreateLabel(world, "Text", row, {0.0f, 0.5f}, {334, 0}, {628, 40}, 21, kJournalLight);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    GameObject* details = engine::CreateWidget(world, "Details", row, {1.0f, 0.5f}, {-94, 0}, {168, 38});
    AddImage(details, Color(0.24f, 0.3f, 0.4f, 1.0f), "rounded")->SetRaycastTarget(true);
    auto* button = details->AddComponent<engine::Button>();
    engine::Text* caption =
        engine::CreateLabel(world, "Text", details, {0.5f, 0.5f}, {0, 0}, {160, 34}, 18, kJournalLight);
    auto* line = row->AddComponent<FinishedQuestPanelUI>();
    line->SetParts(caption, button);
    button->onClick.Add([ref = engine::Ref<FinishedQuestPanelUI>(line)] {
        if (FinishedQuestPanelUI* l = ref.Get()) l->OnClick();
    });
    return row;
}

// The story on the HUD. The panel sits at the top, centred, under the advert's banner and clear of
// the status views at the upper left and the button column at the right: the quest's short text
// and its counter over a thin bar, the journal's button at its right end. The journal is a card
// over the view with its two tabs and a close button (Escape on a desktop): the current page with
// the quest's picture, icon and texts, and the finished page, a scrolled list of lines with the
// details pop-up over it. values: "detailedInfoShowTime" (s, 4). Returns the panel, which the
// target pointers keep under.
engine::RectTransform* BuildQuestViews(engine::World& world, GameObject* canvas, engine::PrefabContext& ctx) {
    GameObject* panel = engine::CreateWidget(world, "QuestPanel", canvas, {0.5f, 1.0f}, {0, -86}, {300, 56});
    AddImage(panel, Color(0.06f, 0.07f, 0.09f, 0.78f), "rounded")->SetCornerRadius(12);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    JournalUI::Parts parts;
    parts.questPanel = group;
    parts.questDescription =
        engine::CreateLabel(world, "Description", panel, {0.5f, 0.5f}, {0, 11}, {284, 26}, 20, kJournalLight);
    parts.questCounter = engine::CreateLabel(world, "Counter", panel, {0.5f, 0.5f}, {0, -10}, {284, 20}, 15,
                                             Color(1.0f, 0.86f, 0.55f, 1.0f));
    parts.questFiller = AddBar(world, panel, {150, -23}, {276, 4}, kTabActive);
    parts.questFiller->SetFillAmount(0.0f);
    // J on a desktop.
    GameObject* openButton = engine::CreateWidget(world, "JournalButton", panel, {1.0f, 0.5f}, {30, 0}, {48, 48});
    AddImage(openButton, Color(0.06f, 0.07f, 0.09f, 0.78f), "rounded")->SetRaycastTarget(true);
    auto* open = openButton->AddComponent<engine::Button>();
    open->SetShortcutKey("j");
    AddImage(engine::CreateWidget(world, "Icon", openButton, {0.5f, 0.5f}, {0, 0}, {28, 28}), kJournalLight, "icon:✎");

    // A little above the middle: the hotbar's canvas lies over the HUD's at the bottom.
    GameObject* journal = engine::CreateWidget(world, "Journal", canvas, {0.5f, 0.5f}, {0, 12}, {900, 560});
    AddImage(journal, Color(0.06f, 0.07f, 0.09f, 0.95f), "rounded")->SetRaycastTarget(true);
    parts.journalPanel = journal;
    auto tab = [&](const char* name, float x, Color colour, engine::Image*& back, engine::Text*& caption) {
        GameObject* go = engine::CreateWidget(world, name, journal, {0.0f, 1.0f}, {x, -40}, {240, 52});
        back = AddImage(go, colour, "rounded");
        back->SetRaycastTarget(true);
        caption = engine::CreateLabel(world, "Text", go, {0.5f, 0.5f}, {0, 0}, {228, 44}, 22, kJournalInk);
        return go->AddComponent<engine::Button>();
    };
    engine::Button* currentTab =
        tab("CurrentTab", 144, kTabActive, parts.currentQuestButtonBack, parts.currentTaskText);
    engine::Button* finishedTab =
        tab("FinishedTab", 396, kTabInactive, parts.finishQuestButtonBack, parts.finishedButtonText);
    parts.currentQuestButton = currentTab->gameObject();
    parts.journalQuestButton = finishedTab->gameObject();
    GameObject* closeObject = engine::CreateWidget(world, "CloseButton", journal, {1.0f, 1.0f}, {-94, -40}, {160, 52});
    AddImage(closeObject, Color(0.24f, 0.26f, 0.3f, 1.0f), "rounded")->SetRaycastTarget(true);
    auto* close = closeObject->AddComponent<engine::Button>();
    close->SetShortcutKey("escape");
    engine::CreateLabel(world, "Text", closeObject, {0.5f, 0.5f}, {0, 0}, {150, 44}, 22, kJournalLight)
        ->gameObject()
        ->AddComponent<engine::LocalizedText>()
        ->SetKey("Quest_CloseJournal");

    // The current page: the quest's picture on a disc at the left, its icon and short text on top
    // of the right column, the full text under them.
    GameObject* currentPage = engine::CreateWidget(world, "CurrentPage", journal, {0.5f, 0.5f}, {0, -36}, {860, 460});
    GameObject* disc = engine::CreateWidget(world, "Picture", currentPage, {0.0f, 0.5f}, {150, 10}, {250, 250});
    AddImage(disc, Color(0.13f, 0.15f, 0.19f, 1.0f), "circle");
    CurrentQuestUI::Parts current;
    current.currentQuestPanel = currentPage;
    current.logo = AddImage(engine::CreateWidget(world, "Logo", disc, {0.5f, 0.5f}, {0, 0}, {170, 170}), kTabActive,
                            "icon:?");
    current.icon = AddImage(engine::CreateWidget(world, "Icon", currentPage, {0.0f, 1.0f}, {322, -36}, {40, 40}),
                            kTabActive, "icon:?");
    current.shortDesc =
        engine::CreateLabel(world, "ShortText", currentPage, {0.0f, 1.0f}, {597, -36}, {490, 48}, 30, kJournalLight);
    current.shortDesc->SetAlignment(engine::TextAnchor::MiddleLeft);
    current.fullDesc =
        engine::CreateLabel(world, "FullText", currentPage, {0.0f, 1.0f}, {572, -250}, {540, 340}, 22, kJournalLight);
    current.fullDesc->SetAlignment(engine::TextAnchor::UpperLeft);

    // The finished page: eight lines fit the authored list; more grow it to fit, with room at the
    // top and under the last line, and it scrolls.
    GameObject* finishedPage =
        engine::CreateWidget(world, "FinishedPage", journal, {0.5f, 0.5f}, {0, -36}, {860, 460});
    GameObject* list = engine::CreateWidget(world, "List", finishedPage, {0.5f, 0.5f}, {0, 0}, {840, 440});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    GameObject* viewport = engine::CreateWidget(world, "Viewport", list, {0.5f, 0.5f}, {0, 0}, {0, 0});
    viewport->GetComponent<engine::RectTransform>()->StretchToParent();
    viewport->AddComponent<engine::RectMask2D>();
    // All but invisible, so a drag between the lines reaches the list.
    AddImage(viewport, Color(0, 0, 0, 0.01f))->SetRaycastTarget(true);
    GameObject* content = engine::CreateWidget(world, "Content", viewport, {0.5f, 1.0f}, {0, 0}, {840, 440});
    auto* contentRect = content->GetComponent<engine::RectTransform>();
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetAnchoredPosition({0, 0});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(4);
    column->SetPadding({0, 0, 10, 0});
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetEnabled(false);
    scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
    scroll->SetContent(contentRect);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    GameObject* popup = engine::CreateWidget(world, "DetailsPopup", finishedPage, {0.5f, 0.5f}, {0, 0}, {600, 240});
    AddImage(popup, Color(0.16f, 0.18f, 0.23f, 1.0f), "rounded")->SetRaycastTarget(true);
    AddImage(engine::CreateWidget(world, "Band", popup, {0.5f, 1.0f}, {0, -8}, {580, 8}), kTabActive, "rounded");
    FinishedQuestsUI::Parts finished;
    finished.finishQuestPanel = finishedPage;
    finished.finishPanelsParent = content->transform();
    finished.rowPrefab = QuestJournalRowPrefab;
    finished.detailedInfoPanel = popup;
    finished.fitterPanel = contentRect;
    finished.fitterGroup = column;
    finished.fitter = fitter;
    finished.detailedInfoText =
        engine::CreateLabel(world, "Text", popup, {0.5f, 0.5f}, {0, -10}, {540, 176}, 22, kJournalLight);
    GameObject* popupCloseObject = engine::CreateWidget(world, "CloseButton", popup, {1.0f, 1.0f}, {-28, -30}, {40, 40});
    AddImage(popupCloseObject, Color(0.24f, 0.26f, 0.3f, 1.0f), "circle")->SetRaycastTarget(true);
    auto* popupClose = popupCloseObject->AddComponent<engine::Button>();
    AddImage(engine::CreateWidget(world, "Icon", popupCloseObject, {0.5f, 0.5f}, {0, 0}, {20, 20}), kJournalLight,
             "icon:✕");

    // The views live on the panel, which is never switched off: the journal's card is, while
    // it is closed.
    auto* currentView = panel->AddComponent<CurrentQuestUI>();
    currentView->SetParts(current);
    auto* finishedView = panel->AddComponent<FinishedQuestsUI>();
    finishedView->SetParts(finished);
    finishedView->SetDetailedInfoShowTime(ctx.Float("detailedInfoShowTime", 4.0f));
    parts.currentQuestUI = currentView;
    parts.finishedQuestUI = finishedView;
    auto* journalView = panel->AddComponent<JournalUI>();
    journalView->SetParts(parts);
    engine::Ref<JournalUI> ref = journalView;
    open->onClick.Add([ref] {
        if (JournalUI* j = ref.Get()) j->OnOpenJournalButtonClick();
    });
    currentTab->onClick.Add([ref] {
        if (JournalUI* j = ref.Get()) j->OnCurrentQuestButtonClick();
    });
    finishedTab->onClick.Add([ref] {
        if (JournalUI* j = ref.Get()) j->OnFinishedQuestButtonClick();
    });
    close->onClick.Add([ref] {
        if (JournalUI* j = ref.Get()) j->OnCloseJournalButtonClick();
    });
    popupClose->onClick.Add([view = engine::Ref<FinishedQuestsUI>(finishedView)] {
        if (FinishedQuestsUI* v = view.Get()) v->OnDetailedInfoCloseClick();
    });
    journal->SetActive(false);
    return panel->GetComponent<engine::RectTransform>();
}

// The arrow to the way out while the quest lies in another location: a 64 px arrow in the quest
// pointers' pale blue with a dark rim, which reads on snow and sky. Over its target it hangs just
// above it, pointing down. values: "pointerMaxScale" (1), "pointerMinScale" (0.6),
// "pointerMaxDistance" (squared, 2500: 50 m), "pointerSpeed" (0.2 of the way a frame).
void BuildMovePointer(engine::World& world, GameObject* canvas, engine::PrefabContext& ctx) {
    GameObject* root = engine::CreateWidget(world, "MovePointer", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The arrow's box is taller than its glyph: the border margins are three quarters of the box,
    // so at the bottom the arrow stands above the hotbar and at the top under the quest panel.
    GameObject* arrow = engine::CreateWidget(world, "Arrow", root, {0.5f, 0.5f}, {0, 0}, {64, 152});
    GameObject* pop = engine::CreateWidget(world, "Pop", arrow, {0.5f, 0.5f}, {0, 0}, {64, 64});
    GameObject* rotate = engine::CreateWidget(world, "Rotate", pop, {0.5f, 0.5f}, {0, 0}, {64, 64});
    // Behind the turning point, so the tip points at it whichever way the arrow turns.
    engine::Image* glyph = AddImage(engine::CreateWidget(world, "Glyph", rotate, {0.5f, 0.5f}, {0, -36}, {64, 64}),
                                    Color(0.62f, 0.85f, 1.0f, 1.0f), "arrow-up");
    auto* rim = glyph->gameObject()->AddComponent<engine::UiOutline>();
    rim->SetEffectColor(Color(0.03f, 0.05f, 0.09f, 0.85f));
    rim->SetEffectDistance({1.5f, 1.5f});
    arrow->SetActive(false);
    auto* pointer = root->AddComponent<MovePointer>();
    pointer->SetParts({arrow->GetComponent<engine::RectTransform>(), rotate->GetComponent<engine::RectTransform>(),
                       pop->transform()});
    pointer->SetScales(ctx.Float("pointerMaxScale", 1.0f), ctx.Float("pointerMinScale", 0.6f),
                       ctx.Float("pointerMaxDistance", 2500.0f));
    pointer->SetSpeed(ctx.Float("pointerSpeed", 0.2f));
}

// The fuel buttons where the interaction button stands, which they replace while the player looks
// at a fire: branch, wood and coal, each with its item's icon and the count carried; on
// a desktop Z, X and V (the number keys choose hotbar places). Hidden until the fuel mode starts.
void BuildFuelButtons(engine::World& world, GameObject* canvas) {
    GameObject* group = engine::CreateWidget(world, "FuelButtons", canvas, {1.0f, 0.0f}, {-240, 430}, {300, 96});
    auto* canvasGroup = group->AddComponent<engine::CanvasGroup>();
    FuelButtonsView::Parts parts;
    parts.canvasGroup = canvasGroup;
    struct Fuel {
        const char* name;
        const char* item;
        const char* key;
        float x;
        engine::Button** button;
        engine::Text** counter;
    };
    // Each fuel shows its item's own picture (its glyph where no picture could be drawn) and names
    // the item on hover.
    const Fuel fuels[] = {{"BranchButton", "Branch", "z", -100, &parts.branchButton, &parts.branchCounter},
                          {"WoodButton", "Wood", "x", 0, &parts.woodButton, &parts.woodCounter},
                          {"CoalButton", "Coal", "v", 100, &parts.coalButton, &parts.coalCounter}};
    for (const Fuel& fuel : fuels) {
        GameObject* go = engine::CreateWidget(world, fuel.name, group, {0.5f, 0.5f}, {fuel.x, 0}, {88, 88});
        AddImage(go, Color(0.04f, 0.05f, 0.07f, 0.72f), "rounded")->SetRaycastTarget(true);
        auto* button = go->AddComponent<engine::Button>();
        button->SetShortcutKey(fuel.key);
        const Item* item = ItemsContent::Game().Find(fuel.item);
        AddImage(engine::CreateWidget(world, "Icon", go, {0.5f, 0.5f}, {0, 8}, {56, 56}), Color(1, 1, 1, 1),
                 item ? ItemIcons::SpriteOf(item) : std::string("icon:?"));
        HoverCaption::Add(world, go, std::string("Item_") + fuel.item, true);
        *fuel.counter = engine::CreateLabel(world, "Counter", go, {0.5f, 0.0f}, {0, 16}, {80, 26}, 22,
                                            Color(0.97f, 0.98f, 1.0f, 1.0f));
        *fuel.button = button;
    }
    canvasGroup->SetAlpha(0.0f);
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
    group->AddComponent<FuelButtonsView>()->SetParts(parts);
}

// The ranged weapon's buttons in the right thumb's corner, left of the jump and run buttons: the
// aim button where the shot button comes while aiming, the second shot button above it, the
// cancel button low on their left, clear of the view's middle. Everything starts hidden: the aim button shows when a bow or firearm
// is in hand, the rest while aiming. The aim button's icon tells whether there is ammunition.
void BuildShootPanel(engine::World& world, GameObject* canvas) {
    GameObject* root = engine::CreateWidget(world, "ShootPanel", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->GetComponent<engine::RectTransform>()->StretchToParent();
    const Color icon(1.0f, 0.96f, 0.9f, 1.0f);
    auto roundButton = [&](const char* name, GameObject* parent, engine::Vector2 at, float size, Color colour,
                           const char* glyph, engine::Image** glyphImage = nullptr) {
        GameObject* go = engine::CreateWidget(world, name, parent, {1.0f, 0.0f}, at, {size, size});
        AddImage(go, colour, "circle")->SetRaycastTarget(true);
        auto* button = go->AddComponent<engine::Button>();
        engine::Image* image =
            AddImage(engine::CreateWidget(world, "Icon", go, {0.5f, 0.5f}, {0, 0}, {size / 2, size / 2}), icon, glyph);
        if (glyphImage) *glyphImage = image;
        return button;
    };
    ShootPanelUI::Parts parts;
    parts.aimButtonHaveBullets = "icon:\u25ce";
    parts.aimButtonEmptyBullets = "icon:\u25cb";
    parts.aimButton = roundButton("AimButton", root, {-320, 300}, 120, Color(0.14f, 0.2f, 0.26f, 0.8f),
                                  parts.aimButtonHaveBullets.c_str(), &parts.aimButtonImage);
    GameObject* shots = engine::CreateWidget(world, "Shots", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    shots->GetComponent<engine::RectTransform>()->StretchToParent();
    parts.shootPanel = shots;
    // The tutorial's pointer knows the left shot button by this name and place.
    parts.leftShotButton = roundButton("ShotButton", shots, {-320, 300}, 120, Color(0.62f, 0.18f, 0.14f, 0.8f), "icon:\u27b3");
    parts.rightShotButton =
        roundButton("RightShotButton", shots, {-190, 430}, 96, Color(0.62f, 0.18f, 0.14f, 0.7f), "icon:\u27b3");
    parts.cancelButton = roundButton("CancelButton", root, {-470, 250}, 80, Color(0.1f, 0.12f, 0.15f, 0.7f), "icon:\u2715");
    parts.aimButton->gameObject()->SetActive(false);
    shots->SetActive(false);
    parts.cancelButton->gameObject()->SetActive(false);
    root->AddComponent<ShootPanelUI>()->SetParts(parts);
}

// The death screen on a canvas of its own above the HUD and the hotbar, so no hidden HUD takes it
// along and no hotbar shows through it: the cause as the title, the time survived, the revive for
// an advert, the revive for money with its price, and the load of the last save. The title and
// the time sit above the band where the HUD's thought line shows through, and the two revives
// carry the same word, so each says what it costs: the advert's play badge on its corner, the
// coin sign beside the paid one's price, and the shortfall's line under that price.
void BuildGameOver(engine::World& world) {
    auto* canvas = engine::CreateScreenCanvas(world, "GameOverUI", 66);
    GameObject* root = canvas->gameObject();
    GameObject* window = engine::CreateWidget(world, "Window", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    window->GetComponent<engine::RectTransform>()->StretchToParent();
    AddImage(window, Color(0.05f, 0.0f, 0.0f, 0.75f))->SetRaycastTarget(true);
    auto* group = window->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    const Color light(0.97f, 0.97f, 1.0f, 1.0f);
    const Color gold(1.0f, 0.85f, 0.4f, 1);
    GameOverUI::Parts parts;
    parts.title = engine::CreateLabel(world, "Title", window, {0.5f, 0.5f}, {0, 250}, {900, 70}, 44, light);
    parts.survived = engine::CreateLabel(world, "Survived", window, {0.5f, 0.5f}, {0, 196}, {900, 40}, 24, light);
    auto button = [&](const char* name, engine::Vector2 at, Color colour, const char* key) {
        GameObject* b = engine::CreateWidget(world, name, window, {0.5f, 0.5f}, at, {300, 74});
        AddImage(b, colour, "rounded")->SetRaycastTarget(true);
        auto* clickable = b->AddComponent<engine::Button>();
        engine::Text* text = engine::CreateLabel(world, "Text", b, {0.5f, 0.5f}, {0, 0}, {290, 60}, 26, light);
        text->gameObject()->AddComponent<engine::LocalizedText>()->SetKey(key);
        return clickable;
    };
    parts.adButton = button("AdReviveButton", {-170, 10}, Color(0.25f, 0.45f, 0.75f, 1), "Menu_Main_ContinueGame")
                         ->gameObject();
    // The advert's badge: a play mark on a dark disc over the button's upper left corner.
    GameObject* adBadge = engine::CreateWidget(world, "AdBadge", parts.adButton, {0.0f, 1.0f}, {8, -8}, {40, 40});
    AddImage(adBadge, Color(0.08f, 0.1f, 0.13f, 0.95f), "circle");
    RewardedAdIconView::AddTo(
        AddImage(engine::CreateWidget(world, "Icon", adBadge, {0.5f, 0.5f}, {2, 0}, {22, 22}), gold, "icon:\u25b6"));
    parts.moneyButton = button("MoneyReviveButton", {170, 10}, Color(0.65f, 0.5f, 0.15f, 1), "Menu_Main_ContinueGame");
    // The price under the paid button: the coin sign, then the plain number.
    GameObject* coin = engine::CreateWidget(world, "Coin", parts.moneyButton->gameObject(), {0.5f, 0.0f}, {-22, -24},
                                            {26, 26});
    AddImage(coin, gold, "icon:\u00a4");
    parts.price = engine::CreateLabel(world, "Price", parts.moneyButton->gameObject(), {0.5f, 0.0f}, {30, -24},
                                      {80, 30}, 22, gold);
    parts.price->SetAlignment(engine::TextAnchor::MiddleLeft);
    parts.notEnough = engine::CreateLabel(world, "NotEnough", window, {0.5f, 0.5f}, {170, -84}, {340, 28}, 18,
                                          Color(1.0f, 0.5f, 0.45f, 1));
    parts.notEnough->gameObject()->AddComponent<engine::LocalizedText>()->SetKey("Menu_GameOverLoadNotEnough");
    parts.notEnough->SetEnabled(false);
    parts.loadButton = button("LoadButton", {0, -150}, Color(0.3f, 0.32f, 0.36f, 1), "Menu_GameOverLoad");
    auto* screen = window->AddComponent<GameOverUI>();
    screen->SetCanvasGroup(group);
    screen->SetParts(parts);
}

// values: "delayPerSymbol" (s per character of a thought, 0.08), "showTime" (s, 2), and those of
// the quest views and the way-out arrow (BuildQuestViews, BuildMovePointer).
GameObject* BuildHud(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    // Above the control panel, so the HUD's buttons take the finger before the look field does.
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), 10);
    auto* root = canvas->gameObject();
    GameUI::Parts parts;
    parts.canvas = canvas;
    CursorSettingsSO cursorSettings = CursorSettingsSO::Load();
    BuildMasks(world, root);
    BuildCursor(world, root, parts, cursorSettings);
    BuildMovePointer(world, root, ctx);
    BuildButtons(world, root, parts);
    BuildBreakableBar(world, root);
    BuildStatus(world, root, ctx, parts);
    BuildExchange(world, root);
    BuildFuelButtons(world, root);
    BuildShootPanel(world, root);
    BuildBuildingControl(world, root);
    BuildInformation(world, root, ctx);
    engine::RectTransform* questPanel = BuildQuestViews(world, root, ctx);
    BuildLevelViews(world, root);
    BuildGameOver(world);
    BuildPointerLayer(world, questPanel);
    BuildHudWindows(world);
    BuildPauseMenu(world, GamesServiceSettings::Content().LeaderboardId);
    BuildAdPause(world);
    BuildRemoveAdsInGameOffer(world, root);
    BuildSkipAdsOffers(world);
    BuildSkipAdsCounter(world, root);
    auto* hub = root->AddComponent<GameUI>();
    hub->SetParts(parts);
    hub->SetCursorSettings(std::move(cursorSettings));
    // Amber when the load nears the limit, red beyond it: the run and the speed suffer then.
    hub->SetOverweightColors(Color(1.0f, 0.8f, 0.3f, 1), Color(0.95f, 0.25f, 0.2f, 1));
    return root;
}

// What scene dumps show of the screen masks: each mask's present alpha and whether it is shown, so
// a scripted run can tell a hurt's flash from a clear view.
engine::Json HudComponentState(const engine::Component& component) {
    const auto* masks = dynamic_cast<const UIMask*>(&component);
    if (!masks) return engine::Json();
    engine::Json state = engine::Json::Object({});
    for (UIMaskTypes type : engine::EnumMembers<UIMaskTypes>()) {
        const UIMasks* mask = masks->Get(type);
        const engine::Image* image = mask ? mask->Mask.Get() : nullptr;
        state.Set(std::string(engine::EnumName(type)),
                  engine::Json::Object({{"alpha", image ? image->color().a : 0.0f},
                                        {"shown", mask && mask->IsShowed},
                                        {"timesShown", mask ? mask->TimesShown : 0}}));
    }
    return state;
}

}  // namespace

void RegisterHudPrefabs() {
    engine::DebugHooks::AddComponentState(&HudComponentState);
    engine::PrefabRegistry::Register("HUD", BuildHud);
    RegisterDifficultyWindowPrefab();
    engine::PrefabRegistry::Register(ExchangeResourceManager::LinePrefab, BuildExchangeLine);
    engine::PrefabRegistry::Register(QuestJournalRowPrefab, BuildQuestJournalRow);
    RegisterHudWindowPrefabs();
}
