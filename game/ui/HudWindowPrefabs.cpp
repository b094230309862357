#include "game/ui/HudWindowPrefabs.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffects.h"
#include "engine/ui/Widgets.h"
#include "game/ui/HiddenUnderInventory.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/NoteWindow.h"
#include "game/ui/Pointer.h"
#include "game/ui/PointerCanvas.h"
#include "game/ui/RateApp.h"
#include "game/ui/RateGamePanel.h"

using engine::Color;
using engine::GameObject;

namespace {

constexpr const char* TutorialPointerPrefab = "TutorialPointer";
constexpr const char* QuestPointerPrefab = "QuestPointer";

engine::Image* AddImage(GameObject* go, Color colour, const std::string& sprite) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

// Read once: every pointer of the run shares the file's values.
std::shared_ptr<const PointerSettingsSO> SharedPointerSettings() {
    static const auto settings = std::make_shared<const PointerSettingsSO>(PointerSettingsSO::Load());
    return settings;
}

// A ring over the target with the distance under it and the arrow round it, which points the way
// while a border holds the ring. The tutorial's is amber like the lesson cards, the quests' pale
// blue like the sky, so the two never read as one.
GameObject* BuildPointer(engine::PrefabContext& ctx, Color tint) {
    engine::World& world = ctx.world();
    GameObject* root = engine::CreateWidget(world, ctx.name(), nullptr, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    Pointer::Parts parts;
    parts.group = group;
    // The icon's box is wider than its ring: the border margins are taken from the box, so the
    // arrow and the distance label stay on screen when a border holds the pointer.
    GameObject* icon = engine::CreateWidget(world, "Icon", root, {0.5f, 0.5f}, {0, 0}, {76, 76});
    parts.icon = icon->GetComponent<engine::RectTransform>();
    parts.iconImage = AddImage(engine::CreateWidget(world, "Ring", icon, {0.5f, 0.5f}, {0, 0}, {44, 44}), tint,
                               PointerSettingsSO::DefaultIcon);
    AddImage(engine::CreateWidget(world, "Dot", icon, {0.5f, 0.5f}, {0, 0}, {12, 12}), tint, "circle");
    GameObject* arrow = engine::CreateWidget(world, "Arrow", icon, {0.5f, 0.5f}, {0, 0}, {0, 0});
    parts.arrow = arrow->GetComponent<engine::RectTransform>();
    AddImage(engine::CreateWidget(world, "Head", arrow, {0.5f, 0.5f}, {0, 30}, {18, 12}), tint, "triangle");
    arrow->SetActive(false);
    const Color ink(0.97f, 0.98f, 1.0f, 1.0f);
    parts.distance = engine::CreateLabel(world, "Distance", icon, {0.5f, 0.5f}, {0, -38}, {120, 26}, 19, ink);
    parts.tip = engine::CreateLabel(world, "Tip", icon, {0.5f, 0.5f}, {0, 44}, {240, 28}, 18, ink);
    parts.tip->SetEnabled(false);
    // A dark rim keeps the label readable over snow and sky.
    for (engine::Text* label : {parts.distance, parts.tip}) {
        auto* rim = label->gameObject()->AddComponent<engine::Shadow>();
        rim->SetEffectColor(Color(0.03f, 0.05f, 0.09f, 0.8f));
        rim->SetEffectDistance({1.5f, -1.5f});
    }
    auto* pointer = root->AddComponent<Pointer>();
    pointer->SetParts(parts);
    pointer->SetSettings(SharedPointerSettings());
    return root;
}

GameObject* BuildTutorialPointer(engine::PrefabContext& ctx) { return BuildPointer(ctx, Color(1.0f, 0.78f, 0.3f, 1.0f)); }
GameObject* BuildQuestPointer(engine::PrefabContext& ctx) { return BuildPointer(ctx, Color(0.62f, 0.85f, 1.0f, 1.0f)); }

// The rate card: header, description, five stars in a row, later and submit.
void BuildRatePanel(engine::World& world) {
    engine::CanvasGroup* group = nullptr;
    GameObject* window = menu::HiddenWindow(world, "RateGamePanel", 58, group);
    GameObject* card = menu::DimmedCard(world, window, {620, 420});
    RateGamePanel::Parts parts;
    parts.header = menu::Label(world, "Header", card, {0, 160}, {560, 50}, 32);
    parts.description = menu::Label(world, "Description", card, {0, 85}, {560, 80}, 22, "", menu::Muted);
    auto* panel = window->AddComponent<RateGamePanel>();
    engine::Ref<RateGamePanel> ref = panel;
    GameObject* stars = engine::CreateWidget(world, "Stars", card, {0.5f, 0.5f}, {0, -10}, {500, 80});
    for (int i = 0; i < RateGamePanel::StarCount; ++i) {
        GameObject* star = engine::CreateWidget(world, "Star" + std::to_string(i + 1), stars, {0.5f, 0.5f},
                                                {-200.0f + 100.0f * static_cast<float>(i), 0}, {72, 72});
        auto* image = AddImage(star, Color::white(), "icon:★");
        image->SetRaycastTarget(true);
        star->AddComponent<engine::Button>()->onClick.Add([ref, i] {
            if (RateGamePanel* p = ref.Get()) p->StarClick(i + 1);
        });
        parts.stars[static_cast<size_t>(i)] = image;
    }
    parts.laterButton = menu::TextButton(world, "LaterButton", card, {-150, -140}, {260, 64}, menu::Plain, "", 24,
                                         &parts.laterText);
    parts.submitButton = menu::TextButton(world, "SubmitButton", card, {150, -140}, {260, 64}, menu::Go, "", 24,
                                          &parts.submitText);
    panel->SetCanvasGroup(group);
    panel->SetParts(parts);
    auto* prompt = window->AddComponent<RateApp>();
    const RateAppSettings settings = RateAppSettings::Load();
    prompt->SetItemNames(settings.ItemsToCraft, settings.ItemsToCollect);
}

template <class W>
W* BuildInfoWindow(engine::World& world, const std::string& name) {
    engine::CanvasGroup* group = nullptr;
    GameObject* window = menu::HiddenWindow(world, name, 44, group);
    // The game goes on behind a note: a light dim only.
    GameObject* card = menu::DimmedCard(world, window, {640, 440}, 0.3f);
    InfoWindow::Parts parts;
    parts.header = menu::Label(world, "Header", card, {0, 170}, {580, 50}, 30);
    parts.description = menu::Label(world, "Description", card, {0, 10}, {580, 250}, 22);
    parts.okButton = menu::TextButton(world, "OkButton", card, {0, -170}, {240, 64}, menu::Go, "", 24, &parts.okText);
    // Escape closes the note as its one button does; the HUD's pause under it stays covered.
    parts.okButton->SetShortcutKey("escape");
    auto* view = window->AddComponent<W>();
    view->SetCanvasGroup(group);
    view->SetParts(parts);
    return view;
}

}  // namespace

// The layer's origin is the screen centre at one unit per pixel, as the pointers place themselves;
// under the HUD's canvas, so its buttons and bars stay on top of a pointer. An overlay draws over
// the inventory's camera whatever its order, so the layer steps aside while that screen is open. The
// pointers keep under `topClearance` (the quest panel) while it shows, so it never hides them.
void BuildPointerLayer(engine::World& world, engine::RectTransform* topClearance) {
    auto* canvas = engine::CreateScreenCanvas(world, "Pointers", 9);
    canvas->SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
    canvas->SetScaleFactor(1.0f);
    GameObject* root = canvas->gameObject();
    GameObject* layer = engine::CreateWidget(world, "Layer", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* pointers = root->AddComponent<PointerCanvas>();
    pointers->SetTemplates(TutorialPointerPrefab, QuestPointerPrefab);
    pointers->SetPointersParent(layer->transform());
    pointers->SetTopClearance(topClearance);
    root->AddComponent<HiddenUnderInventory>();
}

void BuildHudWindows(engine::World& world) {
    BuildRatePanel(world);
    BuildInfoWindow<NoteWindow>(world, "NoteWindow");
    BuildInfoWindow<DaysGoneWindow>(world, "DaysGoneWindow");
}

void RegisterHudWindowPrefabs() {
    engine::PrefabRegistry::Register(TutorialPointerPrefab, BuildTutorialPointer);
    engine::PrefabRegistry::Register(QuestPointerPrefab, BuildQuestPointer);
}
