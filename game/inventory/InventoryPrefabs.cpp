#include "game/inventory/InventoryPrefabs.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Serial.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/ClothesHandler.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/ContainersHandler.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/ReceiptsContent.h"
#include "game/inventory/HotbarAmmoUI.h"
#include "game/inventory/ContextMenuView.h"
#include "game/inventory/InventoryControlSO.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventoryCharacter.h"
#include "game/inventory/InventoryItemContextMenu.h"
#include "game/inventory/InventoryFilter.h"
#include "game/inventory/ContainerWeightHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryScreen.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ReceiptPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryTrashHolder.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/ItemsList.h"
#include "game/inventory/SlotView.h"
#include "game/inventory/PredefinedContainer.h"
#include "game/inventory/TrashContainer.h"

namespace {

// The inventory's screen lives at the scene's root, beside its owner; it goes when the owner goes
// (a second screen would answer every open and close event too).
class InventoryScreenLink : public engine::Behaviour {
public:
    void SetScreen(engine::GameObject* screen, engine::GameObject* camera) {
        _screen = screen;
        _camera = camera;
    }
    void SetPopups(engine::GameObject* popups) { _popups = popups; }
    void OnDestroy() override {
        for (engine::GameObject* go : {_screen.Get(), _camera.Get(), _popups.Get()})
            if (go && !go->IsDestroyed()) engine::DestroyImmediate(go);
    }

private:
    engine::Ref<engine::GameObject> _screen;
    engine::Ref<engine::GameObject> _camera;
    engine::Ref<engine::GameObject> _popups;
};

// The scene's numbering of the items: the game's content.
engine::GameObject* BuildItemsList(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<ItemsList>();
    return go;
}

// The container values every container prefab reads: "containerType" (a ContainerTypes member
// name) and "name" (the localisation key of its name).
void ReadContainerValues(engine::PrefabContext& ctx, Container* container) {
    if (ctx.Has("containerType")) {
        const std::string name = ctx.String("containerType");
        if (auto type = engine::EnumFromName<ContainerTypes>(name))
            container->SetContainerType(*type);
        else
            engine::Log::Warning("[InventoryPrefabs] " + ctx.name() + ": unknown containerType \"" + name + "\"");
    }
    if (ctx.Has("name")) container->SetContainerName(ctx.String("name"));
}

// values: "slots" (authored slots, {"_item": name, "_quantity", "_condition"}), "containerType"
// (Predefined when absent), "name". Its look is authored in the scene as children.
engine::GameObject* BuildPredefinedContainer(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* container = go->AddComponent<PredefinedContainer>();
    ReadContainerValues(ctx, container);
    if (const engine::Json* slots = ctx.Find("slots")) {
        std::vector<Slot> authored;
        try {
            engine::JsonReader reader(engine::ReadMode::Settings, "[InventoryPrefabs] " + ctx.name() + ":");
            reader.Read(*slots, authored);
        } catch (const engine::SaveFormatError& e) {
            engine::Log::Warning("[InventoryPrefabs] " + ctx.name() + ": slots " + e.what() + ", the box is empty");
            authored.clear();
        }
        container->SetPredefinedSlots(std::move(authored));
    }
    return go;
}

engine::GameObject* AddBoxPart(engine::GameObject* parent, const std::string& name, engine::Vector3 position,
                               engine::Vector3 scale, engine::Color colour) {
    engine::GameObject* part = engine::CreatePrimitive(engine::PrimitiveType::Box, name);
    part->transform()->SetParent(parent->transform(), false);
    part->transform()->SetLocalPosition(position);
    part->transform()->SetLocalScale(scale);
    part->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(colour, name));
    return part;
}

// A wooden box placed at run time. Its look hangs from one pivot, the first child, so the yaw the
// builder gave it is what the scene's save keeps and a reload turns the whole box back.
// values: "containerType", "name".
template <class TContainer>
engine::GameObject* BuildPlacedBox(engine::PrefabContext& ctx, ContainerTypes type, const char* nameKey) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* container = go->AddComponent<TContainer>();
    container->SetContainerType(type);
    container->SetContainerName(nameKey);
    ReadContainerValues(ctx, container);
    const bool large = container->ContainerType() == ContainerTypes::Craft_Large ||
                       container->ContainerType() == ContainerTypes::Construction_Large;
    const float w = large ? 1.0f : 0.7f;
    auto* model = engine::GameObject::Create("Model", ctx.world());
    model->transform()->SetParent(go->transform(), false);
    AddBoxPart(model, "Lid", {0, 0.52f, 0}, {w + 0.04f, 0.06f, 0.54f}, engine::Color(0.42f, 0.29f, 0.17f, 1.0f));
    AddBoxPart(model, "Body", {0, 0.25f, 0}, {w, 0.5f, 0.5f}, engine::Color(0.48f, 0.34f, 0.2f, 1.0f));
    auto* collider = go->AddComponent<engine::BoxCollider>();
    collider->SetSize({w, 0.55f, 0.5f});
    collider->SetCenter({0, 0.275f, 0});
    return go;
}

engine::GameObject* BuildCraftedContainer(engine::PrefabContext& ctx) {
    return BuildPlacedBox<CraftedContainer>(ctx, ContainerTypes::Craft_Small, "Container_Crafted");
}

engine::GameObject* BuildConstructionContainer(engine::PrefabContext& ctx) {
    return BuildPlacedBox<ConstructionContainer>(ctx, ContainerTypes::Construction_Small, "Container_Construction");
}

engine::GameObject* BuildLargeCraftedContainer(engine::PrefabContext& ctx) {
    return BuildPlacedBox<CraftedContainer>(ctx, ContainerTypes::Craft_Large, "Container_Crafted");
}

engine::GameObject* BuildLargeConstructionContainer(engine::PrefabContext& ctx) {
    return BuildPlacedBox<ConstructionContainer>(ctx, ContainerTypes::Construction_Large, "Container_Construction");
}

// The bag of thrown-away items. Its body rests kinematic: a bag re-created from a save stays where
// it was; a freshly thrown one is tossed by the holder. values: "mass" (kg, 3).
engine::GameObject* BuildTrashContainer(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* container = go->AddComponent<TrashContainer>();
    container->SetContainerName("Container_Trash");
    ReadContainerValues(ctx, container);
    engine::GameObject* bag = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Bag");
    bag->transform()->SetParent(go->transform(), false);
    bag->transform()->SetLocalPosition({0, 0.2f, 0});
    bag->transform()->SetLocalScale({0.45f, 0.4f, 0.45f});
    bag->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Material::Create(engine::Color(0.25f, 0.3f, 0.22f, 1.0f), "Bag"));
    // A box, not a ball: a tumbling sphere would roll away down the slightest slope.
    auto* collider = go->AddComponent<engine::BoxCollider>();
    collider->SetSize({0.45f, 0.4f, 0.45f});
    collider->SetCenter({0, 0.2f, 0});
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(std::max(0.1f, ctx.Float("mass", 3.0f)));
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    container->SetBody(body);
    return go;
}

// values: "containers" (object paths of the scene's own containers, in save order), "spawn"
// (templates of the containers placed at run time: [{"Type": ContainerTypes name, "Prefab": name}]).
engine::GameObject* BuildContainersHandler(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* handler = go->AddComponent<ContainersHandler>();
    std::vector<ContainerSpawnData> spawn{{ContainerTypes::Trash, "TrashContainer"},
                                          {ContainerTypes::Craft_Small, "CraftedContainer"},
                                          {ContainerTypes::Craft_Large, "CraftedContainerLarge"},
                                          {ContainerTypes::Construction_Small, "Piece_Box"},
                                          {ContainerTypes::Construction_Large, "Piece_Closet"}};
    if (const engine::Json* entries = ctx.Find("spawn")) {
        try {
            engine::JsonReader reader(engine::ReadMode::Settings, "[InventoryPrefabs] " + ctx.name() + ":");
            reader.Read(*entries, spawn);
        } catch (const engine::SaveFormatError& e) {
            engine::Log::Warning("[InventoryPrefabs] " + ctx.name() + ": spawn " + e.what() + ", the defaults stay");
        }
    }
    handler->SetSpawnData(std::move(spawn));
    const engine::Json* paths = ctx.Find("containers");
    if (!paths || !paths->IsArray()) return go;
    auto resolved = std::make_shared<std::vector<Container*>>(paths->size(), nullptr);
    engine::Ref<ContainersHandler> ref = handler;
    for (std::size_t i = 0; i < paths->size(); ++i) {
        const engine::Json& path = (*paths)[i];
        if (!path.IsString()) continue;
        ctx.ResolvePath(path.AsString(), [ref, resolved, i, name = ctx.name(), p = path.AsString()](engine::GameObject* target) {
            Container* container = target ? target->GetComponent<Container>() : nullptr;
            if (!container) engine::Log::Warning("[InventoryPrefabs] " + name + ": no container at " + p);
            (*resolved)[i] = container;
            if (ContainersHandler* h = ref.Get()) h->SetSceneContainers(*resolved);
        });
    }
    return go;
}

// A short tap on a stack of the screen (grid, hotbar, worn places, the open container) reaches the
// item menu, which finds the stack under the finger itself. A press that turns into a drag is no
// tap: the event system gives no click then.
void WireCellTaps(const InventoryScreen& screen, InventoryItemContextMenu* taps) {
    engine::Ref<InventoryItemContextMenu> ref = taps;
    auto wire = [&ref](SlotView* cell) {
        if (!cell) return;
        cell->gameObject()->GetOrAddComponent<engine::EventTrigger>()->AddListener(
            engine::EventTriggerType::PointerClick, [ref](engine::PointerEventData& e) {
                if (InventoryItemContextMenu* t = ref.Get()) t->InventoryItemClick(e.position);
            });
    };
    for (SlotView* cell : screen.grid) wire(cell);
    for (SlotView* cell : screen.hotbar) wire(cell);
    for (SlotView* cell : screen.clothes) wire(cell);
    for (SlotView* cell : screen.container) wire(cell);
}

// The item menu and the quantity slider (which also answers the recipe panel and drops on the
// trash) on the screen's popup canvas, with their buttons bound; returns that canvas's object.
engine::GameObject* BindItemMenu(const InventoryScreen& screen, ContextMenuView* menu, InventorySliderView* slider) {
    engine::World& world = screen.root->world();
    engine::GameObject* popups = BuildInventoryPopups(world, *screen.root->GetComponent<engine::Canvas>());
    const ContextMenuView::Views views = BuildContextMenuWidget(world, popups);
    menu->SetViews(views);
    views.use->onClick.Subscribe(menu, &ContextMenuView::UseButtonClick);
    views.drop->onClick.Subscribe(menu, &ContextMenuView::DropButtonClick);
    views.replace->onClick.Subscribe(menu, &ContextMenuView::ReplaceButtonClick);
    views.repairRV->onClick.Subscribe(menu, &ContextMenuView::RepairByRV);
    views.repairMoney->onClick.Subscribe(menu, &ContextMenuView::RepairByMoney);
    views.closeButton->onClick.Subscribe(menu, &ContextMenuView::CloseButtonClick);
    views.closeArea->onClick.Subscribe(menu, &ContextMenuView::HidePanel);
    slider->SetViews(BuildQuantitySliderWidget(world, popups));
    return popups;
}

// values: see InventoryLayoutFrom.
engine::GameObject* BuildPlayerInventoryPrefab(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    BuildPlayerInventory(go, InventoryLayoutFrom(ctx), InventorySettingsSO::Load(), StartInventoryItemsPresets::Load());
    return go;
}

// Every cell a stack can be lifted from or dropped on takes the press and the release; the release
// reaches the pressed cell wherever the finger is, so the drop is decided where it ends.
void WireDragAndDrop(const InventoryScreen& screen, InventoryDragHandler* drag) {
    InventoryDragHandler::Views views;
    views.draggedItem = screen.dragged;
    views.animationItem = screen.flying;
    for (std::size_t i = 0; i < screen.clothes.size(); ++i)
        views.wearSlots[i] = screen.clothes[i] ? screen.clothes[i]->transform() : nullptr;
    for (SlotView* cell : screen.hotbar) views.hotbarSlots.push_back(cell->transform());
    views.characterZone = screen.characterZone;
    views.inventoryView = screen.page;
    drag->SetViews(views);

    std::vector<SlotView*> cells = screen.grid;
    cells.insert(cells.end(), screen.hotbar.begin(), screen.hotbar.end());
    cells.insert(cells.end(), screen.container.begin(), screen.container.end());
    cells.insert(cells.end(), screen.clothes.begin(), screen.clothes.end());
    cells.push_back(screen.trash);
    engine::Ref<InventoryDragHandler> ref = drag;
    for (SlotView* cell : cells) {
        if (!cell) continue;
        auto* trigger = cell->gameObject()->GetOrAddComponent<engine::EventTrigger>();
        trigger->AddListener(engine::EventTriggerType::PointerDown, [ref](engine::PointerEventData&) {
            if (InventoryDragHandler* d = ref.Get()) d->InventorySlotMouseDown();
        });
        trigger->AddListener(engine::EventTriggerType::PointerUp, [ref](engine::PointerEventData&) {
            if (InventoryDragHandler* d = ref.Get()) d->InventorySlotMouseUp();
        });
    }
}

}  // namespace

InventoryLayout InventoryLayoutFrom(engine::PrefabContext& ctx) {
    InventoryLayout layout;
    layout.InventoryCells = std::max(0, ctx.Int("inventoryCells", layout.InventoryCells));
    layout.HotbarCells = std::max(0, ctx.Int("hotbarCells", layout.HotbarCells));
    layout.ContainerCells = std::max(0, ctx.Int("containerCells", layout.ContainerCells));
    layout.MaxWeight = std::max(0.0f, ctx.Float("maxWeight", layout.MaxWeight));
    return layout;
}

InventoryManager* BuildPlayerInventory(engine::GameObject* owner, const InventoryLayout& layout,
                                       InventorySettingsSO config, StartInventoryItemsPresets presets) {
    // Parts the owner already has (a player built with its own weight) are kept.
    owner->GetOrAddComponent<InventoryWeightHandler>()->SetMaxWeight(layout.MaxWeight);
    auto* craft = owner->GetOrAddComponent<CraftWindow>();
    owner->GetOrAddComponent<InventoryTrashHolder>();
    owner->GetOrAddComponent<ContainerItemsManager>();
    auto* slider = owner->GetOrAddComponent<InventorySliderView>();
    auto* filter = owner->GetOrAddComponent<InventoryFilter>();
    auto* drag = owner->GetOrAddComponent<InventoryDragHandler>();
    drag->SetControl(InventoryControlSO::Load());
    owner->GetOrAddComponent<ClothesHandler>();
    auto* manager = owner->GetOrAddComponent<InventoryManager>();
    auto* menu = owner->GetOrAddComponent<ContextMenuView>();
    menu->SetConfirmationWindow(slider);
    menu->SetInventory(manager);
    owner->GetOrAddComponent<InventoryItemContextMenu>()->SetContextMenuView(menu);
    craft->SetInventory(manager);
    craft->SetReceiptCollection(ReceiptsContent::Game().Receipts());

    owner->GetOrAddComponent<ContainerWeightHandler>();
    // The screen is a canvas of its own at the scene's root: a screen canvas does not follow a
    // moving parent.
    const InventoryScreen screen = BuildInventoryScreen(owner->world(), layout, config);
    auto* link = owner->AddComponent<InventoryScreenLink>();
    link->SetScreen(screen.root, screen.camera->gameObject());
    BuildInventoryCharacter(*screen.camera, screen.characterZone, manager);
    engine::Ref<InventoryManager> ref = manager;
    engine::Ref<InventoryView> viewRef = screen.view;
    // On the open screen a tap on a hotbar place is a tap on a stack like any other (the menu, or
    // a use on a double tap); on the HUD it takes the place's item in hand.
    for (std::size_t i = 0; i < screen.hotbar.size(); ++i)
        screen.hotbar[i]->GetComponent<engine::Button>()->onClick.Add([ref, viewRef, i] {
            const InventoryView* view = viewRef.Get();
            if (view && view->IsOpen()) return;
            if (InventoryManager* m = ref.Get()) m->UseHotbarItem(static_cast<int>(i));
        });
    WireCellTaps(screen, owner->GetOrAddComponent<InventoryItemContextMenu>());

    // The craft panel's widgets are the screen's; its rows are the recipe panel's.
    CraftWindow::Views views;
    views.confirmationWindow = slider;
    for (std::size_t i = 0; i < screen.craftCategories.size(); ++i) {
        engine::GameObject* button = screen.craftCategories[i];
        views.filterButtonImages[i] = button->GetComponent<engine::Image>();
        views.selectedColors[i] = engine::Color(0.45f, 0.76f, 0.96f, 1.0f);
        views.normalColors[i] = engine::Color(0.22f, 0.3f, 0.4f, 1.0f);
        engine::Ref<CraftWindow> craftRef = craft;
        button->GetComponent<engine::Button>()->onClick.Add([craftRef, i] {
            if (CraftWindow* c = craftRef.Get()) c->CraftCategoryButton(static_cast<int>(i));
        });
    }
    views.receiptPanelContainer = screen.craftList;
    views.fitterPanel = screen.craftList;
    views.craftPanelNameText = screen.craftTitle;
    craft->SetViews(views);
    const ItemsContent& items = ItemsContent::Game();
    const Item* buildings[] = {items.Find("Bonfire"), items.Find("Shelter"), items.Find("SmallCraftedContainer"),
                               items.Find("LargeCraftedContainer")};
    craft->SetRowTemplate([buildings](engine::Transform& parent) -> IReceiptRow* {
        ReceiptPanel* row = BuildReceiptRow(parent);
        row->SetBuildingItems(buildings[0], buildings[1], buildings[2], buildings[3]);
        return row;
    });
    menu->SetInventoryView(screen.view);
    engine::GameObject* popups = BindItemMenu(screen, menu, slider);
    link->SetPopups(popups);
    // The figure is drawn by the screen's camera in front of the screen's widgets, so a stack
    // lifted over it (where dressing and arming drops land) would pass behind it: the lifted and
    // flying copies live on the popups canvas, which is drawn after every camera.
    for (SlotView* copy : {screen.dragged, screen.flying})
        if (copy) copy->transform()->SetParent(popups->transform(), false);
    filter->SetButtons(screen.filterImages, screen.filterTexts);
    engine::Ref<InventoryFilter> filterRef = filter;
    for (std::size_t i = 0; i < screen.filterButtons.size(); ++i)
        screen.filterButtons[i]->onClick.Add([filterRef, i] {
            if (InventoryFilter* f = filterRef.Get()) f->FilterButtonClick(static_cast<int>(i));
        });

    manager->SetConfig(std::move(config));
    manager->SetPresets(std::move(presets.PresetForTutorial), std::move(presets.PresetSkipTutorial));
    manager->SetCellViews(screen.grid, screen.hotbar, screen.container, screen.clothes, screen.trash);
    manager->SetAmmoPanels(screen.ammo);
    manager->SetGridGroup(screen.gridGroup);
    manager->SetCharacterZone(screen.characterZone);
    WireDragAndDrop(screen, drag);
    manager->SetKnife(ItemsContent::Game().Find("Knife"));
    return manager;
}

InventoryManager* BuildPlayerInventory(engine::GameObject* owner) {
    return BuildPlayerInventory(owner, InventoryLayout(), InventorySettingsSO::Load(), StartInventoryItemsPresets::Load());
}

void RegisterInventoryPrefabs() {
    if (engine::Layers::LayerToName(InventoryCharacter::FigureLayer).empty())
        engine::Layers::SetName(InventoryCharacter::FigureLayer, "InventoryCharacter");
    engine::PrefabRegistry::Register("ItemsList", BuildItemsList);
    engine::PrefabRegistry::Register("PredefinedContainer", BuildPredefinedContainer);
    engine::PrefabRegistry::Register("CraftedContainer", BuildCraftedContainer);
    engine::PrefabRegistry::Register("ConstructionContainer", BuildConstructionContainer);
    engine::PrefabRegistry::Register("CraftedContainerLarge", BuildLargeCraftedContainer);
    engine::PrefabRegistry::Register("ConstructionContainerLarge", BuildLargeConstructionContainer);
    engine::PrefabRegistry::Register("TrashContainer", BuildTrashContainer);
    engine::PrefabRegistry::Register("ContainersHandler", BuildContainersHandler);
    engine::PrefabRegistry::Register("PlayerInventory", BuildPlayerInventoryPrefab);
}
