#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/inventory/ContextMenuView.h"
#include "game/inventory/InventorySliderView.h"
#include "game/shell/GlobalConstants.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class GameObject;
class Image;
class Text;
class GridLayoutGroup;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine
class ContainerItemsView;
class ReceiptPanel;
class ReceiptResourceItem;
class HotbarAmmoUI;
class InventoryNoteView;
class InventorySettingsSO;
class InventoryView;
class SlotView;
struct InventoryLayout;

// The inventory screen as this game lays it out, at 1280 x 720 canvas units scaled with the
// screen: a top bar (title, money, shop, skills, close), the worn places beside the figure with
// the temperature breakdown on the left, the grid and the drop area in the middle, the craft panel
// or the open container's grid on the right, and the hotbar at the bottom, which stays on the HUD
// while the screen is closed.
struct InventoryScreen {
    engine::GameObject* root = nullptr;
    InventoryView* view = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<SlotView*> grid;
    engine::GridLayoutGroup* gridGroup = nullptr;
    std::vector<SlotView*> hotbar;
    std::vector<HotbarAmmoUI*> ammo;
    std::vector<SlotView*> container;
    std::array<SlotView*, GlobalConstants::CLOTHES_SLOTS> clothes{};
    SlotView* trash = nullptr;
    engine::RectTransform* characterZone = nullptr;
    // The faded page covering the canvas.
    engine::RectTransform* page = nullptr;
    // Drawn over everything and never hit: the stack under the finger, and the one that flies to
    // a hotbar or worn cell after a drop on the figure.
    SlotView* dragged = nullptr;
    SlotView* flying = nullptr;
    ContainerItemsView* containerView = nullptr;
    // The note reader, opened by a tap on a note.
    InventoryNoteView* noteView = nullptr;
    // The craft panel's frame: the craft panel fills "List/Viewport/Content" with its rows and
    // "Categories" holds its five category buttons.
    engine::GameObject* craftPanel = nullptr;
    std::array<engine::GameObject*, 5> craftCategories{};
    engine::RectTransform* craftList = nullptr;
    engine::Text* craftTitle = nullptr;
    // The filter row above the grid, in the filter's button order.
    std::array<engine::Button*, 6> filterButtons{};
    std::array<engine::Image*, 6> filterImages{};
    std::array<engine::Text*, 6> filterTexts{};
};

// Builds the screen at the root of the current scene.
InventoryScreen BuildInventoryScreen(engine::World& world, const InventoryLayout& layout, const InventorySettingsSO& settings);

// One slot widget of `size` canvas units: background, highlight, icon, count, condition bar and
// the selection frame.
SlotView* BuildSlotView(engine::World& world, engine::GameObject* parent, const std::string& name, float size);

// One row of the craft panel's list (356 x 164 canvas units) under `parent`: the item's icon and
// name, the resource counters, the instrument markers, the time of one craft and the craft button.
ReceiptPanel* BuildReceiptRow(engine::Transform& parent);
// One resource counter of a row: the resource's icon and "held/needed".
ReceiptResourceItem* BuildResourceCounter(engine::Transform& parent);

// The canvas of the screen's popups (the item menu, the quantity slider) at the scene's root,
// scaled as every screen canvas and drawn over `screen` as an overlay: the screen's camera draws
// the figure in front of the screen's own widgets, never in front of these.
engine::GameObject* BuildInventoryPopups(engine::World& world, const engine::Canvas& screen);
// The item menu over `screen`: a dimmed background that closes it on a tap and
// a 340-unit panel (icon, name, weight, description, condition, food values, then the use, drop,
// move and two repair buttons) whose height follows the buttons shown. Hidden until opened.
ContextMenuView::Views BuildContextMenuWidget(engine::World& world, engine::GameObject* screen);
// The modal quantity slider over `screen` (560 x 310 units, centred): the question, the count, the
// bar with minus and plus, the limits, the weight, cancel and confirm. Hidden until opened.
InventorySliderView::Views BuildQuantitySliderWidget(engine::World& world, engine::GameObject* screen);
