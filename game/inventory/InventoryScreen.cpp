/*
 * Builds the widget tree of the inventory screen in code and hands back pointers into it. Small
 * local helpers place and paint a widget, and the larger builders combine them into the screen,
 * craft rows, resource counters, the item menu and the quantity question. BuildInventoryScreen
 * fills two structs side by side: the screen it returns to its caller and the parts it gives to
 * InventoryView. Widgets come first, then the view component gets its parts, and click handlers
 * are subscribed last because they need the view. Texts that vary are left empty here and passed
 * on for the views to write.
 */
#include "game/inventory/InventoryScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/inventory/ClothSlot.h"
#include "game/inventory/ContainerItemsView.h"
#include "game/inventory/ContainerWeightView.h"
#include "game/inventory/HotbarAmmoUI.h"
#include "game/inventory/InventoryCharacter.h"
#include "game/inventory/InventoryNoteView.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/InventorySettingsSO.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ReceiptPanel.h"
#include "game/inventory/ReceiptResourceItem.h"
#include "game/inventory/SlotView.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemIcons.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/ReceiptCategoryFilter.h"
#include "game/monetisation/SkipAdsOffers.h"
#include "game/ui/HoverCaption.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The screen's palette: cold dark panels, lighter cells, one ice-blue accent.
const Color kDim(0.03f, 0.05f, 0.08f, 0.9f);
const Color kPanel(0.1f, 0.13f, 0.18f, 0.96f);
const Color kBar(0.07f, 0.09f, 0.13f, 1.0f);
const Color kCell(0.18f, 0.22f, 0.29f, 1.0f);
// Shared by the frame of the place in hand, the fill of the weight bars and the quantity slider,
// so a change here recolours all of them together.
const Color kAccent(0.45f, 0.76f, 0.96f, 1.0f);
const Color kText(0.9f, 0.93f, 0.97f, 1.0f);
const Color kMuted(0.62f, 0.68f, 0.76f, 1.0f);
const Color kButton(0.22f, 0.3f, 0.4f, 1.0f);

using engine::Localized;

// A widget spanning the anchors, inset by the offsets (left, bottom) and (right, top).
GameObject* Area(engine::World& world, const std::string& name, GameObject* parent, Vector2 anchorMin,
                 Vector2 anchorMax, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    // The widget starts with no size; the anchors are set before the offsets because the offsets
    // are measured from them. The top bar, for example, has anchors (0,1) to (1,1) and offsets
    // (0,-56) to (0,0), which gives a strip 56 high along the whole top edge of its parent.
    GameObject* go = engine::CreateWidget(world, name, parent, anchorMin, {0, 0}, {0, 0});
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
    return go;
}

// A widget of a fixed size whose pivot sits at `position` from the parent's anchor point, both
// taken as the same fraction (a top-left anchor places it by its top-left corner).
GameObject* Box(engine::World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                Vector2 size) {
    // One fraction serves as anchor and pivot, so offsets point inward from the chosen corner:
    // anchor (1,1) with position (-14,-14) hangs the box 14 in from the parent's top right corner.
    // A caller that needs another pivot sets it after this call, as the item menu's panel does.
    GameObject* go = engine::CreateWidget(world, name, parent, anchor, position, size);
    go->GetComponent<RectTransform>()->SetPivot(anchor);
    return go;
}

// Paints a widget by adding an image to it, so call it once per widget. The image is returned for
// further setting up: decorations switch off its raycast target, which lets a press pass through
// to the button or cell underneath.
engine::Image* Fill(GameObject* go, Color colour, const std::string& sprite = "rounded", float radius = 8.0f) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetSprite(sprite);
    image->SetCornerRadius(radius);
    return image;
}

// Text from here does not take raycasts, so a caption lying over a button leaves the press to that
// button. The text stays empty until the caller sets it.
engine::Text* Label(engine::World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                    Vector2 size, int fontSize, Color colour, engine::TextAnchor align) {
    GameObject* go = Box(world, name, parent, anchor, position, size);
    auto* text = go->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(colour);
    text->SetAlignment(align);
    text->SetRaycastTarget(false);
    return text;
}

// A rewarded button's mark: the advert's play symbol on a gold disc, a token's while the player
// owns tokens.
GameObject* RewardedMark(engine::World& world, GameObject* button, Vector2 anchor, Vector2 position, float size) {
    // The mark's own corner is pinned to the same corner of the button, so a positive offset at
    // the top right makes it stick out: (6,6) puts it 6 beyond the button on both sides. Neither
    // the disc nor the glyph takes the press.
    GameObject* mark = Box(world, "RVIcon", button, anchor, position, {size, size});
    Fill(mark, Color(1.0f, 0.82f, 0.3f, 1.0f), "circle")->SetRaycastTarget(false);
    GameObject* glyph = engine::CreateWidget(world, "Play", mark, {0.5f, 0.5f}, {1, 0}, {size * 0.5f, size * 0.5f});
    engine::Image* play = Fill(glyph, Color(0.1f, 0.1f, 0.12f, 1.0f), "icon:▶", 0.0f);
    play->SetRaycastTarget(false);
    // The view is attached to the glyph's image, not to the disc, so the gold background stays
    // while the symbol changes.
    RewardedAdIconView::AddTo(play);
    return mark;
}

// The image and the button sit on the same object, which lets callers fetch the image from the
// returned button to recolour it. Pass `text` when the caption changes later, usually with an
// empty caption; leave it null for a caption that stays as given.
engine::Button* TextButton(engine::World& world, const std::string& name, GameObject* parent, Vector2 anchor,
                           Vector2 position, Vector2 size, const std::string& caption, int fontSize,
                           engine::Text** text = nullptr) {
    GameObject* go = Box(world, name, parent, anchor, position, size);
    Fill(go, kButton);
    auto* button = go->AddComponent<engine::Button>();
    engine::Text* label = Label(world, "Text", go, {0.5f, 0.5f}, {0, 0}, size, fontSize, kText,
                                engine::TextAnchor::MiddleCenter);
    label->SetText(caption);
    if (text) *text = label;
    return button;
}

// Positions count from the parent's top left corner with y going down as negative numbers, so
// (16,-72) lies 16 to the right and 72 below it.
GameObject* Panel(engine::World& world, const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* go = Box(world, name, parent, {0, 1}, position, size);
    Fill(go, kPanel, "rounded", 12.0f);
    return go;
}

// A title line at the top of a panel.
engine::Text* PanelTitle(engine::World& world, GameObject* panel, const std::string& text) {
    engine::Text* title = Label(world, "Title", panel, {0, 1}, {16, -8}, {360, 32}, 20, kMuted,
                                engine::TextAnchor::MiddleLeft);
    title->SetText(text);
    return title;
}

// Rows (or columns) are fixed, so a fill level's cells always make whole rows.
engine::GridLayoutGroup* Grid(GameObject* go, float cell, float spacing, engine::GridLayoutGroup::Constraint constraint,
                              int count) {
    // The constraint fixes one direction and the number of cells decides the other. With four
    // fixed rows, 16 cells make four columns; with four fixed columns, 16 cells make four rows and
    // four more cells add a fifth.
    auto* grid = go->AddComponent<engine::GridLayoutGroup>();
    grid->SetConstraint(constraint);
    grid->SetConstraintCount(count);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    grid->SetCellSize({cell, cell});
    grid->SetSpacing({spacing, spacing});
    grid->SetStartCorner(engine::GridLayoutGroup::Corner::UpperLeft);
    return grid;
}

// The position in the returned vector is the number in the widget's name, so element 3 of "Cell"
// is "Cell3". A count of zero gives an empty vector.
std::vector<SlotView*> Cells(engine::World& world, GameObject* parent, const std::string& name, int count, float size) {
    std::vector<SlotView*> cells;
    for (int i = 0; i < count; ++i) cells.push_back(BuildSlotView(world, parent, name + std::to_string(i), size));
    return cells;
}

// The note reader over the middle of the screen: a page of pale paper with the note's icon, its
// header and its text, and a close button. Hidden until a note is opened.
InventoryNoteView* BuildNoteWindow(engine::World& world, GameObject* page) {
    const Color paper(0.87f, 0.84f, 0.76f, 1.0f);
    const Color ink(0.16f, 0.14f, 0.12f, 1.0f);
    GameObject* window = Box(world, "NoteWindow", page, {0.5f, 0.5f}, {0, -20}, {560, 440});
    Fill(window, paper, "rounded", 10.0f);
    auto* group = window->AddComponent<engine::CanvasGroup>();
    // Closed means transparent and deaf to input while the object itself stays active. All three
    // settings belong together: with the alpha alone at zero, an invisible page would still catch
    // presses in the middle of the screen.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    InventoryNoteView::Parts parts;
    GameObject* icon = Box(world, "Icon", window, {0, 1}, {24, -20}, {52, 52});
    parts.icon = icon->AddComponent<engine::Image>();
    parts.icon->SetColor(ink);
    parts.icon->SetRaycastTarget(false);
    parts.header = Label(world, "Header", window, {0, 1}, {92, -22}, {390, 48}, 26, ink, engine::TextAnchor::MiddleLeft);
    // The top inset of 92 clears the icon, which ends 72 below the window's top, and the header,
    // which ends at 70. In a window of 560 by 440 that leaves 504 by 320 for the note's text.
    GameObject* text = Area(world, "Description", window, {0, 0}, {1, 1}, {28, 28}, {-28, -92});
    parts.description = text->AddComponent<engine::Text>();
    parts.description->SetFontSize(20);
    parts.description->SetColor(ink);
    parts.description->SetAlignment(engine::TextAnchor::UpperLeft);
    // Wrapping keeps long lines inside the page's width.
    parts.description->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    parts.description->SetLineSpacing(1.15f);
    parts.description->SetRaycastTarget(false);
    GameObject* close = Box(world, "CloseButton", window, {1, 1}, {-14, -14}, {44, 44});
    Fill(close, Color(0.55f, 0.22f, 0.22f, 1.0f));
    parts.closeButton = close->AddComponent<engine::Button>();
    // Escape closes the note, drawn over the screen's own close button, and leaves the screen open.
    parts.closeButton->SetShortcutKey("escape");
    Label(world, "Icon", close, {0.5f, 0.5f}, {0, 0}, {44, 44}, 24, kText, engine::TextAnchor::MiddleCenter)->SetText("✕");
    auto* view = window->AddComponent<InventoryNoteView>();
    view->SetCanvasGroup(group);
    view->SetParts(parts);
    return view;
}

}  // namespace

// Builds one item place, used for the grid, the container, the hotbar, the clothes and the lifted
// stacks. It is anchored and pivoted at its parent's top left corner at (0,0); callers outside a
// grid reposition it themselves. The highlight, the icon, the condition bar and the frame all
// start hidden, so a fresh place looks empty until its SlotView shows something.
SlotView* BuildSlotView(engine::World& world, GameObject* parent, const std::string& name, float size) {
    GameObject* go = Box(world, name, parent, {0, 1}, {0, 0}, {size, size});
    Fill(go, kCell);
    SlotView::Parts parts;

    // A thin white veil over the whole cell. The image is disabled while its object stays active,
    // so the view switches it through the image.
    GameObject* highlight = Area(world, "Highlight", go, {0, 0}, {1, 1});
    parts.highlight = Fill(highlight, Color(1.0f, 1.0f, 1.0f, 0.16f));
    parts.highlight->SetRaycastTarget(false);
    parts.highlight->SetEnabled(false);

    // The icon is laid out in fractions of the cell, so it scales with the size asked for. It
    // takes 0.64 of both width and height and so stays square: about 59 in a cell of 92, about 41
    // in a cell of 64.
    GameObject* icon = Area(world, "Icon", go, {0.18f, 0.2f}, {0.82f, 0.84f});
    parts.icon = icon->AddComponent<engine::Image>();
    parts.icon->SetColor(kText);
    parts.icon->SetRaycastTarget(false);
    parts.icon->SetEnabled(false);

    // The number sits in the lower right corner, with 7 free at the right and 2 below it. Unlike
    // the icon, its font size is fixed at 18 whatever the size of the cell.
    GameObject* quantity = Area(world, "Quantity", go, {0, 0}, {1, 0.45f}, {4, 2}, {-7, 0});
    parts.quantity = quantity->AddComponent<engine::Text>();
    parts.quantity->SetFontSize(18);
    parts.quantity->SetColor(kText);
    parts.quantity->SetAlignment(engine::TextAnchor::LowerRight);
    parts.quantity->SetRaycastTarget(false);

    // The dark backing is the parent of the coloured fill, so switching this one object shows or
    // hides the whole bar. In a cell of 92 the bar is about 70 wide and 5.5 high.
    GameObject* condition = Area(world, "Condition", go, {0.12f, 0.07f}, {0.88f, 0.13f});
    Fill(condition, Color(0.05f, 0.06f, 0.08f, 0.9f), "rounded", 3.0f)->SetRaycastTarget(false);
    GameObject* fill = Area(world, "Fill", condition, {0, 0}, {1, 1});
    parts.conditionFill = Fill(fill, Color::white(), "", 0.0f);
    // A filled image shows a share of its width, so the condition can be drawn without resizing
    // the rectangle.
    parts.conditionFill->SetType(engine::ImageType::Filled);
    parts.conditionFill->SetFillMethod(engine::FillMethod::Horizontal);
    parts.conditionFill->SetRaycastTarget(false);
    parts.conditionRoot = condition;
    condition->SetActive(false);

    // The frame of the place in hand: four bars, so the icon stays clear.
    GameObject* frame = Area(world, "Choosen", go, {0, 0}, {1, 1});
    // Each bar is anchored to one edge and grows inward by this thickness, so the frame stays 3
    // thick in a cell of any size. The bars overlap at the corners, which does not show because
    // the accent colour is opaque.
    const float t = 3.0f;
    Fill(Area(world, "Top", frame, {0, 1}, {1, 1}, {0, -t}, {0, 0}), kAccent, "", 0)->SetRaycastTarget(false);
    Fill(Area(world, "Bottom", frame, {0, 0}, {1, 0}, {0, 0}, {0, t}), kAccent, "", 0)->SetRaycastTarget(false);
    Fill(Area(world, "Left", frame, {0, 0}, {0, 1}, {0, 0}, {t, 0}), kAccent, "", 0)->SetRaycastTarget(false);
    Fill(Area(world, "Right", frame, {1, 0}, {1, 1}, {-t, 0}, {0, 0}), kAccent, "", 0)->SetRaycastTarget(false);
    parts.choosen = frame;
    frame->SetActive(false);

    auto* view = go->AddComponent<SlotView>();
    view->SetParts(parts);
    return view;
}

// Here `screen` gathers what the caller goes on using and `parts` what InventoryView uses, and
// some widgets go into both. The layout supplies the numbers of grid, container and hotbar cells;
// the settings are passed on to the container's view.
InventoryScreen BuildInventoryScreen(engine::World& world, const InventoryLayout& layout, const InventorySettingsSO& settings) {
    InventoryScreen screen;
    // Above the HUD, the controls and the info panel, below the scene transition.
    auto* canvas = engine::CreateScreenCanvas(world, "InventoryScreen", 60);
    auto* root = canvas->gameObject();
    screen.root = root;
    canvas->SetPlaneDistance(1.0f);

    // The screen's own camera draws the figure; it clears nothing and sees only its own layer.
    GameObject* cameraObject = GameObject::Create("InventoryCamera", world);
    screen.camera = cameraObject->AddComponent<engine::Camera>();
    // The picture already drawn stays in place, so the figure appears on top of it and not on a
    // blank background.
    screen.camera->SetClearFlags(engine::CameraClearFlags::Depth);
    // A culling mask has one bit per layer, hence the shift: layer 3 would become 8. Passing the
    // layer number itself would select other layers.
    screen.camera->SetCullingMask(engine::LayerMask(1 << InventoryCharacter::FigureLayer));
    screen.camera->SetDepth(5.0f);
    screen.camera->SetNearClipPlane(0.3f);
    screen.camera->SetFarClipPlane(10.0f);

    // Filled step by step through the rest of the function and handed over in a single SetParts
    // call near the end, so a new part has to be stored before that call.
    InventoryView::Parts parts;
    parts.canvas = canvas;
    parts.inventoryCamera = screen.camera;

    // Parent of everything that opens and closes with the screen, which the canvas group on it
    // controls as a whole. The hotbar and the lifted stacks hang on the root instead, so hiding
    // the page does not hide them.
    GameObject* page = Area(world, "Screen", root, {0, 0}, {1, 1});
    Fill(page, kDim, "", 0.0f);
    parts.inventoryCanvasGroup = page->AddComponent<engine::CanvasGroup>();
    screen.page = page->GetComponent<RectTransform>();

    // ----- top bar -------------------------------------------------------------------------------
    // The corners stay free for the info panel's counter and buttons, drawn over every screen.
    GameObject* top = Area(world, "TopBar", page, {0, 1}, {1, 1}, {0, -56}, {0, 0});
    Fill(top, kBar, "", 0.0f);
    Label(world, "Title", top, {0, 0.5f}, {170, 0}, {200, 40}, 26, kText, engine::TextAnchor::MiddleLeft)
        ->SetText(Localized("Inventory_Header"));
    // Placed 10 above the bar's middle line, over the right end of the title's box, which runs
    // from 170 to 370.
    GameObject* notes = Box(world, "NotesSign", top, {0, 0.5f}, {330, 10}, {20, 20});
    Fill(notes, Color(0.95f, 0.55f, 0.2f, 1.0f), "circle");
    Label(world, "Mark", notes, {0.5f, 0.5f}, {0, 0}, {20, 20}, 14, kText, engine::TextAnchor::MiddleCenter)->SetText("!");
    parts.notesAttentionSign = notes;

    // The right half of the bar is laid out from the right edge inward, with 262 left free. Each
    // next offset is the previous offset plus that widget's width plus a gap of 12: 262 + 44 + 12
    // = 318 for the skills, then 318 + 130 + 12 = 460 for the shop, then 582 and 684. Changing one
    // width means moving all widgets further left.
    GameObject* close = Box(world, "CloseButton", top, {1, 0.5f}, {-262, 0}, {44, 44});
    Fill(close, Color(0.55f, 0.22f, 0.22f, 1.0f));
    // I opens the screen from the HUD's bag, which hides while it is open: here it closes it again.
    engine::Button* closeButton = close->AddComponent<engine::Button>();
    closeButton->SetShortcutKey("escape");
    closeButton->AddShortcutKey("i");
    Label(world, "Icon", close, {0.5f, 0.5f}, {0, 0}, {44, 44}, 24, kText, engine::TextAnchor::MiddleCenter)->SetText("✕");
    parts.closeInventoryButton = close;

    // The caption is left empty and its text goes to the view, unlike the shop and dog buttons
    // beside it, whose captions are settled here.
    engine::Button* skills = TextButton(world, "SkillsButton", top, {1, 0.5f}, {-318, 0}, {130, 40}, "", 18,
                                        &parts.skillsButtonText);
    parts.skillsButton = skills->gameObject();
    engine::Button* shop = TextButton(world, "ShopButton", top, {1, 0.5f}, {-460, 0}, {110, 40},
                                      Localized("Menu_Shop"), 18);
    parts.shopButton = shop->gameObject();
    engine::Button* dog = TextButton(world, "DogButton", top, {1, 0.5f}, {-582, 0}, {90, 40}, Localized("Menu_Dog"), 18);
    parts.dogButton = dog->gameObject();
    GameObject* money = Box(world, "MoneyPanel", top, {1, 0.5f}, {-684, 0}, {170, 40});
    Fill(money, Color(0.16f, 0.2f, 0.27f, 1.0f));
    // The whole money panel is a button and the plus inside it is another, with separate handlers.
    // Both are subscribed at the end of the function.
    money->AddComponent<engine::Button>();
    Label(world, "Coin", money, {0, 0.5f}, {8, 0}, {28, 28}, 22, Color(1.0f, 0.82f, 0.3f, 1.0f),
          engine::TextAnchor::MiddleCenter)
        ->SetText("¤");
    parts.moneyText = Label(world, "Money", money, {0, 0.5f}, {40, 0}, {100, 36}, 22, kText, engine::TextAnchor::MiddleLeft);
    parts.moneyText->SetText("0");
    engine::Button* plus = TextButton(world, "PlusMoneyButton", money, {1, 0.5f}, {-4, 0}, {32, 32}, "+", 22);
    parts.plusMoneyButton = plus->gameObject();

    // ----- left: the figure, the worn places and the warmth ----------------------------------------
    GameObject* character = Panel(world, "CharacterPanel", page, {16, -72}, {300, 548});
    PanelTitle(world, character, Localized("Inventory_Clothes"));
    // The figure itself is drawn by the screen's camera over this area (see InventoryCharacter).
    GameObject* figure = Box(world, "Figure", character, {0, 1}, {120, -52}, {160, 300});
    Fill(figure, Color(0.14f, 0.17f, 0.23f, 1.0f));
    screen.characterZone = figure->GetComponent<RectTransform>();
    // In the order of the worn places, since the index also selects the entry in screen.clothes.
    // The list needs a name for each entry of that array, because the loop below runs over the
    // array's size.
    const char* places[] = {"Head", "Body", "Legs", "Shoes"};
    for (std::size_t i = 0; i < screen.clothes.size(); ++i) {
        // The step of 76 is an outline's height of 72 plus a gap of 4. The tops fall at -52, -128,
        // -204 and -280, so the fourth outline ends at -352, just above the temperature lines that
        // begin at -370.
        const float y = -52.0f - 76.0f * static_cast<float>(i);
        GameObject* outline = Box(world, std::string(places[i]) + "Outline", character, {0, 1}, {14, y}, {80, 72});
        // Outlines are appended in the same order as the places, so clothesOutline[i] surrounds
        // clothes[i].
        parts.clothesOutline.push_back(Fill(outline, Color(0.22f, 0.28f, 0.36f, 1.0f)));
        parts.clothesOutline.back()->SetRaycastTarget(false);
        SlotView* place = BuildSlotView(world, outline, places[i], 64);
        auto* rt = place->GetComponent<RectTransform>();
        // The builder leaves a place at its parent's top left corner. Anchors and pivot both move
        // to the middle, which centres the cell of 64 in the outline of 80 by 72, leaving 8 at the
        // sides and 4 above and below.
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 0});
        screen.clothes[i] = place;
    }
    // Addresses of the fields to fill, matched by index with the names below; the two lists have
    // to keep the same order and length.
    engine::Text** lines[] = {&parts.outsideTemperatureText, &parts.clothesTemperatureText, &parts.insideTemperatureText,
                              &parts.bonusesTemperatureText, &parts.totalTemperatureText};
    const char* lineNames[] = {"Outside", "Clothes", "Inside", "Bonuses", "Total"};
    // Lines start 30 apart, from -370 down to -490, so the last one ends at -518 inside the
    // panel's 548. Index 4 is the total, which gets a larger font and the bright text colour.
    for (std::size_t i = 0; i < 5; ++i)
        *lines[i] = Label(world, std::string(lineNames[i]) + "Temperature", character, {0, 1},
                          {16, -370.0f - 30.0f * static_cast<float>(i)}, {270, 28}, i == 4 ? 19 : 17,
                          i == 4 ? kText : kMuted, engine::TextAnchor::MiddleLeft);

    // ----- middle: the grid and the drop area ------------------------------------------------------
    GameObject* items = Panel(world, "InventoryPanel", page, {332, -72}, {536, 548});
    PanelTitle(world, items, Localized("Inventory_Items"));
    // Six filter buttons, in the filter's button order; their labels are the filter's.
    GameObject* filter = Box(world, "FilterPanel", items, {1, 1}, {-12, -10}, {6 * 54.0f - 4.0f, 30});
    parts.filterPanel = filter;
    // Button, text and image are stored under one index, so the filter can address all three by
    // the button's number.
    for (std::size_t i = 0; i < screen.filterButtons.size(); ++i) {
        engine::Button* button = TextButton(world, "Filter" + std::to_string(i), filter, {0, 1},
                                            {54.0f * static_cast<float>(i), 0}, {50, 30}, "", 12,
                                            &screen.filterTexts[i]);
        screen.filterButtons[i] = button;
        screen.filterImages[i] = button->GetComponent<engine::Image>();
    }
    GameObject* gridObject = Box(world, "Grid", items, {0, 1}, {16, -52}, {504, 420});
    // Four rows of 96 with three gaps of 10 come to 414 and fit the height of 420. More cells add
    // columns to the right, not rows below.
    screen.gridGroup = Grid(gridObject, 96, 10, engine::GridLayoutGroup::Constraint::FixedRowCount, 4);
    screen.grid = Cells(world, gridObject, "Cell", layout.InventoryCells, 92);
    GameObject* trash = Box(world, "Trash", items, {1, 0}, {-16, 12}, {200, 52});
    Fill(trash, Color(0.3f, 0.16f, 0.16f, 0.9f));
    Label(world, "Label", trash, {0.5f, 0.5f}, {0, 0}, {190, 48}, 18, kText, engine::TextAnchor::MiddleCenter)
        ->SetText(Localized("Inventory_Drop"));
    // The drop area carries a SlotView like the cells, but gets no parts, as it has no icon,
    // quantity or condition bar to show. The screen keeps the view and the parts keep the object.
    screen.trash = trash->AddComponent<SlotView>();
    parts.trash = trash;
    GameObject* loadBar = Box(world, "WeightBar", items, {0, 0}, {16, 44}, {290, 10});
    Fill(loadBar, Color(0.05f, 0.06f, 0.08f, 1.0f), "rounded", 4.0f)->SetRaycastTarget(false);
    engine::Image* loadFill = Fill(Area(world, "Fill", loadBar, {0, 0}, {1, 1}), kAccent, "", 0.0f);
    loadFill->SetType(engine::ImageType::Filled);
    loadFill->SetFillMethod(engine::FillMethod::Horizontal);
    loadFill->SetRaycastTarget(false);
    engine::Text* loadText =
        Label(world, "WeightText", items, {0, 0}, {16, 14}, {290, 24}, 16, kMuted, engine::TextAnchor::MiddleLeft);
    // The same image is passed for the first two parts, since this panel has a single bar.
    items->AddComponent<InventoryWeightView>()->SetParts(loadFill, loadFill, loadText);

    // ----- right: the craft panel, or the open container in its place ------------------------------
    GameObject* craft = Panel(world, "CraftPanel", page, {884, -72}, {380, 548});
    screen.craftTitle = PanelTitle(world, craft, Localized("Craft_Header"));
    GameObject* categories = Box(world, "Categories", craft, {0, 1}, {12, -46}, {356, 48});
    auto* row = categories->AddComponent<engine::HorizontalLayoutGroup>();
    // The row divides its width among the tabs: 356 less four gaps of 6 leaves 332, or about 66
    // for each of five. The size given to a tab below is therefore just a starting value.
    row->SetSpacing(6);
    row->SetChildControlWidth(true);
    row->SetChildControlHeight(true);
    // Each tab shows the picture of a thing of its kind, as the slots show items, and names its
    // kind on hover; a glyph stands in where no picture could be drawn.
    const char* categoryItems[] = {"Bow", "Axe", "Shelter", "Jacket", "Stew"};
    // Matched by index with the items above and with the values of ReceiptCategoryFilter, so a new
    // or moved category has to change in all three places.
    const char* categoryGlyphs[] = {"icon:†", "icon:⚒", "icon:⌂", "icon:Ш", "icon:♨"};
    for (std::size_t i = 0; i < screen.craftCategories.size(); ++i) {
        GameObject* button = Box(world, "Category" + std::to_string(i), categories, {0, 1}, {0, 0}, {66, 48});
        Fill(button, kButton);
        // No handler is subscribed here; the tab is returned in craftCategories for its user to
        // connect.
        button->AddComponent<engine::Button>();
        // The picture is looked up by the item's name in the game's content, and HasPicture
        // decides between it and the glyph. That choice then governs the layout, the sprite and
        // the colour together.
        const Item* item = ItemsContent::Game().Find(categoryItems[i]);
        const bool picture = ItemIcons::HasPicture(item);
        // A picture gets a fixed square of 44 in the middle of the tab. A glyph is sized by
        // fractions, roughly 33 by 34 in a tab of 66 by 48.
        GameObject* icon = picture ? Area(world, "Icon", button, {0.5f, 0.5f}, {0.5f, 0.5f}, {-22, -22}, {22, 22})
                                   : Area(world, "Icon", button, {0.25f, 0.15f}, {0.75f, 0.85f});
        auto* image = icon->AddComponent<engine::Image>();
        image->SetSprite(picture ? ItemIcons::SpriteOf(item) : std::string(categoryGlyphs[i]));
        // White leaves a picture in its own colours, while a glyph takes the screen's text colour.
        image->SetColor(picture ? Color(1, 1, 1, 1) : kText);
        image->SetRaycastTarget(false);
        // The caption's key is the prefix followed by the name of the enum value, so renaming a
        // value in the enum also changes which text is looked up.
        HoverCaption::Add(world, button,
                          std::string("Craft_Category_") +
                              std::string(engine::EnumName(static_cast<ReceiptCategoryFilter>(i))),
                          true);
        screen.craftCategories[i] = button;
    }
    GameObject* list = Box(world, "List", craft, {0, 1}, {12, -104}, {356, 432});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    GameObject* viewport = Area(world, "Viewport", list, {0, 0}, {1, 1});
    // Clips the rows to the list's area, so that rows scrolled past its top or bottom do not show
    // over the rest of the panel.
    viewport->AddComponent<engine::RectMask2D>();
    // Nearly transparent, there to give touches something to land on where no row lies, so a drag
    // can begin in the empty part of the list.
    Fill(viewport, Color(0, 0, 0, 0.01f), "", 0.0f);
    // The craft panel sets the list's height and puts its centre half a height under the
    // viewport's pivot: with the pivot at the viewport's top, that shows the first row.
    viewport->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    // Hung from the viewport's top edge with the list's own height of 432 to begin with.
    GameObject* content = Area(world, "Content", viewport, {0, 1}, {1, 1}, {0, -432}, {0, 0});
    auto* contentRect = content->GetComponent<RectTransform>();
    // With the pivot in the middle, the content's position is that of its centre. Three rows of
    // 164 make 492, so the first row shows at the top when the centre is 246 below the viewport's
    // top.
    contentRect->SetPivot({0.5f, 0.5f});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(0);
    column->SetChildControlWidth(true);
    // Rows keep the height they were built with. Neither stretching nor spacing is needed, because
    // the visible gap between cards is part of the row itself.
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    scroll->SetViewport(viewport->GetComponent<RectTransform>());
    scroll->SetContent(contentRect);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    screen.craftPanel = craft;
    screen.craftList = contentRect;
    parts.craftWindow = craft;

    // Takes exactly the rectangle of the craft panel, so the two are meant to be shown in turn.
    // Its canvas group starts it invisible and without input, which leaves the craft panel
    // underneath usable.
    GameObject* containerPanel = Panel(world, "ContainerPanel", page, {884, -72}, {380, 548});
    auto* containerGroup = containerPanel->AddComponent<engine::CanvasGroup>();
    containerGroup->SetAlpha(0.0f);
    containerGroup->SetInteractable(false);
    containerGroup->SetBlocksRaycasts(false);
    ContainerItemsView::Parts containerParts;
    containerParts.name = Label(world, "Name", containerPanel, {0, 1}, {16, -8}, {348, 34}, 22, kText,
                                engine::TextAnchor::MiddleLeft);
    GameObject* weightBar = Box(world, "WeightBar", containerPanel, {0, 1}, {16, -50}, {348, 10});
    Fill(weightBar, Color(0.05f, 0.06f, 0.08f, 1.0f), "rounded", 4.0f)->SetRaycastTarget(false);
    engine::Image* weightFill = Fill(Area(world, "Fill", weightBar, {0, 0}, {1, 1}), kAccent, "", 0.0f);
    weightFill->SetType(engine::ImageType::Filled);
    weightFill->SetFillMethod(engine::FillMethod::Horizontal);
    weightFill->SetRaycastTarget(false);
    engine::Text* weightText = Label(world, "WeightText", containerPanel, {0, 1}, {16, -64}, {348, 24}, 16, kMuted,
                                     engine::TextAnchor::MiddleRight);
    containerPanel->AddComponent<ContainerWeightView>()->SetParts(weightFill, weightText);
    GameObject* containerGrid = Box(world, "Grid", containerPanel, {0, 1}, {16, -96}, {348, 372});
    // Four columns of 80 with three gaps of 8 take 344 of the 348 available. Further cells
    // continue in new rows downward.
    containerParts.gridGroup = Grid(containerGrid, 80, 8, engine::GridLayoutGroup::Constraint::FixedColumnCount, 4);
    screen.container = Cells(world, containerGrid, "Cell", layout.ContainerCells, 76);
    containerParts.takeAllButton = TextButton(world, "TakeAllButton", containerPanel, {0.5f, 0}, {0, 16}, {220, 56},
                                              "", 22, &containerParts.takeAllButtonText);
    // This view and the weight view share one object with the canvas group. It receives its group,
    // its parts and the settings before the screen is returned, so callers get it ready set up.
    screen.containerView = containerPanel->AddComponent<ContainerItemsView>();
    screen.containerView->SetCanvasGroup(containerGroup);
    screen.containerView->SetParts(containerParts);
    screen.containerView->SetSettings(settings);

    // ----- the one-time hint about the craft panel -------------------------------------------------
    GameObject* hint = Box(world, "CraftHint", page, {1, 0}, {-16, 16}, {380, 96});
    Fill(hint, Color(0.16f, 0.3f, 0.42f, 0.97f), "rounded", 12.0f);
    parts.craftTutorialCanvasGroup = hint->AddComponent<engine::CanvasGroup>();
    parts.craftTutorialText = Label(world, "Text", hint, {0.5f, 0.5f}, {0, 0}, {356, 84}, 18, kText,
                                    engine::TextAnchor::MiddleCenter);

    // Built after the panels so that the open note lies over them.
    screen.noteView = BuildNoteWindow(world, page);

    // ----- the hotbar: on the HUD whether the screen is open or not --------------------------------
    const float cell = 72.0f;
    const float gap = 8.0f;
    // One gap fewer than cells, because none follows the last. Eight cells would give 8 * 80 - 8 =
    // 632, and the panel adds 8 on every side, making it 648 by 88.
    const float width = static_cast<float>(layout.HotbarCells) * (cell + gap) - gap;
    GameObject* hotbar = Box(world, "HotbarPanel", root, {0.5f, 0}, {0, 10}, {width + 16, cell + 16});
    Fill(hotbar, Color(0.06f, 0.08f, 0.11f, 0.55f), "rounded", 12.0f);
    for (int i = 0; i < layout.HotbarCells; ++i) {
        SlotView* place = BuildSlotView(world, hotbar, "Hotbar" + std::to_string(i), cell);
        // The builder's top left anchoring is kept and just the position changes. Cells start at
        // 8, 88, 168 and so on, where the first 8 is the panel's margin.
        place->GetComponent<RectTransform>()->SetAnchoredPosition({8.0f + static_cast<float>(i) * (cell + gap), -8.0f});
        auto* button = place->gameObject()->AddComponent<engine::Button>();
        // Keys 1 to 9 cover the first nine places. A tenth place would still be labelled 10 but
        // gets no key, as that is not a single digit.
        if (i < 9) button->SetShortcutKey(std::to_string(i + 1));
        Label(world, "Key", place->gameObject(), {0, 1}, {5, -2}, {20, 20}, 13, kMuted, engine::TextAnchor::UpperLeft)
            ->SetText(std::to_string(i + 1));
        // Badge i belongs to place i, since both vectors are filled in the same pass. It starts
        // inactive, so a place shows no counter until the badge is switched on.
        GameObject* ammo = Box(world, "Ammo", place->gameObject(), {0, 0}, {4, 2}, {40, 20});
        auto* badge = ammo->AddComponent<HotbarAmmoUI>();
        GameObject* ammoIcon = Box(world, "Icon", ammo, {0, 0.5f}, {0, 0}, {16, 16});
        ammoIcon->AddComponent<engine::Image>()->SetRaycastTarget(false);
        badge->SetParts(ammoIcon->GetComponent<engine::Image>(),
                        Label(world, "Counter", ammo, {1, 0.5f}, {0, 0}, {24, 18}, 13, kText, engine::TextAnchor::MiddleRight));
        ammo->SetActive(false);
        screen.ammo.push_back(badge);
        screen.hotbar.push_back(place);
    }
    parts.hotbarPanel = hotbar;

    // ----- the lifted stack, over everything -------------------------------------------------------
    for (SlotView** view : {&screen.dragged, &screen.flying}) {
        *view = BuildSlotView(world, root, view == &screen.dragged ? "DraggedItem" : "FlyingItem", 92);
        // Anchors and pivot move to the middle so that positioning the stack moves its centre,
        // which suits a widget that follows a point.
        auto* rt = (*view)->GetComponent<RectTransform>();
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        auto* group = (*view)->gameObject()->AddComponent<engine::CanvasGroup>();
        // A lifted stack lies right under the pointer. If it caught raycasts, it would hide the
        // cell beneath it, and the place where it is released could not be found.
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
        (*view)->gameObject()->SetActive(false);
    }

    // The view is created after all the widgets and receives the finished parts before a handler
    // is connected, so a click cannot reach a view that has no parts yet.
    InventoryView* view = root->AddComponent<InventoryView>();
    view->SetParts(parts);
    close->GetComponent<engine::Button>()->onClick.Subscribe(view, &InventoryView::CloseInventoryButtonPressed);
    skills->onClick.Subscribe(view, &InventoryView::OnSkillButtonClick);
    shop->onClick.Subscribe(view, &InventoryView::OnShopButtonPressed);
    dog->onClick.Subscribe(view, &InventoryView::OnDogButtonPressed);
    plus->onClick.Subscribe(view, &InventoryView::AddMoneyClick);
    money->GetComponent<engine::Button>()->onClick.Subscribe(view, &InventoryView::OnMoneyPanelClick);
    screen.view = view;
    return screen;
}

// Builds one ingredient of a craft row; the row's panel receives this function as its template and
// so can make as many as a recipe needs. The position of (0,0) is a placeholder, as the parent's
// horizontal layout arranges the counters. The parent has to belong to a world already, because
// the new widgets are created in that one.
ReceiptResourceItem* BuildResourceCounter(engine::Transform& parent) {
    engine::World& world = parent.gameObject()->world();
    GameObject* go = Box(world, "Resource", parent.gameObject(), {0, 1}, {0, 0}, {82, 40});
    Fill(go, Color(0.14f, 0.17f, 0.23f, 1.0f), "rounded", 6.0f);
    GameObject* iconObject = Box(world, "Icon", go, {0, 0.5f}, {4, 0}, {30, 30});
    auto* icon = iconObject->AddComponent<engine::Image>();
    icon->SetColor(kText);
    icon->SetRaycastTarget(false);
    engine::Text* counter = Label(world, "Counter", go, {1, 0.5f}, {-4, 0}, {46, 36}, 16, kText, engine::TextAnchor::MiddleRight);
    auto* item = go->AddComponent<ReceiptResourceItem>();
    item->SetParts(icon, counter);
    // Two text colours are supplied, the normal one and a light red, and the item picks between
    // them.
    item->SetColours(kText, Color(0.98f, 0.5f, 0.45f, 1.0f));
    go->AddComponent<engine::Button>()->onClick.Subscribe(item, &ReceiptResourceItem::OnInfoClick);
    return item;
}

// Builds one recipe of the craft list. The row is 356 by 164, with the card inset by 2 at the
// sides and 4 above and below. Neighbouring cards are thus 8 apart although the list's spacing is
// zero, and the row's height alone determines how far the list extends.
ReceiptPanel* BuildReceiptRow(engine::Transform& parent) {
    engine::World& world = parent.gameObject()->world();
    GameObject* go = Box(world, "Receipt", parent.gameObject(), {0, 1}, {0, 0}, {356, 164});
    GameObject* card = Area(world, "Card", go, {0, 0}, {1, 1}, {2, 4}, {-2, -4});
    Fill(card, Color(0.15f, 0.19f, 0.25f, 1.0f), "rounded", 10.0f);
    ReceiptPanel::Parts parts;
    GameObject* iconBox = Box(world, "ItemIcon", card, {0, 1}, {10, -10}, {68, 68});
    Fill(iconBox, kCell);
    GameObject* iconObject = Area(world, "Icon", iconBox, {0.15f, 0.15f}, {0.85f, 0.85f});
    parts.itemIcon = iconObject->AddComponent<engine::Image>();
    parts.itemIcon->SetColor(kText);
    parts.itemIcon->SetRaycastTarget(false);
    // Pressing the item's picture asks for information about it. The handler has to wait until the
    // panel exists further down.
    engine::Button* info = iconBox->AddComponent<engine::Button>();
    parts.itemName = Label(world, "Name", card, {0, 1}, {88, -8}, {256, 28}, 19, kText, engine::TextAnchor::MiddleLeft);
    // The width of 258 holds three counters of 82 with two gaps of 6. The layout leaves their
    // sizes alone, so a wider counter means fewer fit beside each other.
    GameObject* resources = Box(world, "Resources", card, {0, 1}, {88, -40}, {258, 40});
    auto* row = resources->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(6);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    parts.resourcesPanel = resources->transform();

    GameObject* instruments = Box(world, "Instruments", card, {0, 1}, {88, -88}, {120, 30});
    parts.instrumentsPanel = instruments;
    // These names serve twice: as the widgets' names and as the argument passed to
    // OnReceiptNeedInfoClick. Renaming one changes what the panel is asked about. Glyphs, markers
    // and icons follow the same order.
    const char* names[] = {"Knife", "Bonfire", "Workbench"};
    const char* glyphs[] = {"icon:†", "icon:♨", "icon:⚒"};
    GameObject** markers[] = {&parts.instrumentKnife, &parts.instrumentBonfire, &parts.instrumentWorkbench};
    engine::Image** icons[] = {&parts.instrumentKnifeIcon, &parts.instrumentBonfireIcon, &parts.instrumentWorkbenchIcon};
    for (int i = 0; i < 3; ++i) {
        // Markers of 30 stand 36 apart, at 0, 36 and 72, so the third ends at 102 within the box
        // of 120.
        GameObject* marker = Box(world, names[i], instruments, {0, 1}, {static_cast<float>(i) * 36.0f, 0}, {30, 30});
        *icons[i] = Fill(marker, kMuted, "rounded", 6.0f);
        GameObject* glyph = Area(world, "Icon", marker, {0.15f, 0.15f}, {0.85f, 0.85f});
        auto* image = glyph->AddComponent<engine::Image>();
        image->SetSprite(glyphs[i]);
        image->SetColor(kText);
        image->SetRaycastTarget(false);
        *markers[i] = marker;
    }
    parts.craftTime = Label(world, "CraftTime", card, {0, 0}, {12, 10}, {120, 30}, 18, kMuted, engine::TextAnchor::MiddleLeft);
    GameObject* buttonObject = Box(world, "CraftButton", card, {1, 0}, {-10, 10}, {132, 46});
    parts.craftButtonImage = Fill(buttonObject, kButton);
    parts.craftButton = buttonObject->AddComponent<engine::Button>();
    parts.craftButtonText = Label(world, "Text", buttonObject, {0.5f, 0.5f}, {0, 0}, {128, 42}, 19, kText,
                                  engine::TextAnchor::MiddleCenter);
    // The mark overhangs the craft button's top right corner by 6 and starts hidden; the panel
    // gets it to show when crafting is offered for a reward.
    GameObject* mark = RewardedMark(world, buttonObject, {1, 1}, {6, 6}, 22);
    mark->SetActive(false);
    parts.craftButtonRVIcon = mark;

    auto* panel = go->AddComponent<ReceiptPanel>();
    panel->SetParts(parts);
    // The builder is passed as a function, not as a finished widget, so the panel can create
    // counters when it knows the recipe.
    panel->SetCounterTemplate(BuildResourceCounter);
    panel->SetColours(Color(0.27f, 0.6f, 0.38f, 1.0f), Color(0.85f, 0.62f, 0.2f, 1.0f), Color(0.38f, 0.26f, 0.28f, 1.0f));
    info->onClick.Subscribe(panel, &ReceiptPanel::OnInfoCraftButtonClick);
    parts.craftButton->onClick.Subscribe(panel, &ReceiptPanel::CraftButtonClick);
    for (int i = 0; i < 3; ++i) {
        // The handler runs long after this function has returned, so it keeps its own copy of the
        // name instead of reaching into the local array.
        const std::string instrument = names[i];
        // The reference is checked at the moment of the click: once the panel is gone, Get gives
        // null and the press does nothing.
        engine::Ref<ReceiptPanel> ref = panel;
        (*markers[i])->AddComponent<engine::Button>()->onClick.Add([ref, instrument] {
            if (ReceiptPanel* p = ref.Get()) p->OnReceiptNeedInfoClick(instrument);
        });
    }
    return panel;
}

// A separate canvas one step above the screen, so popups cover everything on it, the lifted stacks
// included. Taking the order from the screen keeps that true if the screen's own order changes.
GameObject* BuildInventoryPopups(engine::World& world, const engine::Canvas& screen) {
    return engine::CreateScreenCanvas(world, "InventoryPopups", screen.sortingOrder() + 1)->gameObject();
}

// Builds the item menu closed: the background image is disabled and the panel inactive, while the
// root stays active. The view opens it by switching those two. Captions are left empty, and each
// action is returned both as a button to listen to and as an object to show or hide.
ContextMenuView::Views BuildContextMenuWidget(engine::World& world, GameObject* screen) {
    ContextMenuView::Views views;
    // Over everything else on the screen; a tap beside the panel closes it.
    GameObject* root = Area(world, "ContextMenu", screen, {0, 0}, {1, 1});
    GameObject* background = Area(world, "Background", root, {0, 0}, {1, 1});
    views.background = Fill(background, Color(0, 0, 0, ContextMenuView::BackgroundAlpha), "", 0.0f);
    views.background->SetEnabled(false);
    views.closeArea = background->AddComponent<engine::Button>();

    GameObject* panel = Box(world, "Panel", root, {0.5f, 0.5f}, {0, 0}, {340, 420});
    auto* panelRect = panel->GetComponent<RectTransform>();
    // The anchor stays in the middle of the screen while the pivot moves to the panel's top left
    // corner. The panel is then positioned by that corner and grows downward when more lines are
    // shown.
    panelRect->SetPivot({0, 1});
    Fill(panel, kPanel, "rounded", 12.0f);
    auto* column = panel->AddComponent<engine::VerticalLayoutGroup>();
    // The padding leaves 340 - 28 = 312 for the content, which is the width used by the lines
    // below.
    column->SetPadding({14, 14, 14, 14});
    column->SetSpacing(8);
    // Each line as tall as it asks (a text by its wrapped lines), so a short description or a
    // hidden line leaves no gap and the panel's height follows what is shown.
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    column->SetChildForceExpandHeight(false);
    // Replaces the starting height of 420 by what the visible lines ask for.
    panel->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    views.contextMenuPanel = panel;
    // For rows that are plain boxes or buttons. Unlike a text, they have no wrapped lines from
    // which the column could take a height, so it is stated for them.
    auto tall = [](GameObject* go, float height) {
        go->AddComponent<engine::LayoutElement>()->SetPreferredHeight(height);
        return go;
    };

    GameObject* header = tall(Box(world, "Header", panel, {0, 1}, {0, 0}, {312, 68}), 68);
    GameObject* iconBox = Box(world, "IconBox", header, {0, 1}, {0, 0}, {68, 68});
    Fill(iconBox, kCell);
    GameObject* icon = Area(world, "Icon", iconBox, {0.15f, 0.15f}, {0.85f, 0.85f});
    views.icon = icon->AddComponent<engine::Image>();
    views.icon->SetColor(kText);
    views.icon->SetRaycastTarget(false);
    // The name ends at 270, short of the close button, which begins at 312 - 36 = 276. The weight
    // line starts 36 down, just under that button, and so may run on to 310.
    views.name = Label(world, "Name", header, {0, 1}, {80, -2}, {190, 30}, 21, kText, engine::TextAnchor::MiddleLeft);
    views.weightCountText =
        Label(world, "Weight", header, {0, 1}, {80, -36}, {230, 26}, 17, kMuted, engine::TextAnchor::MiddleLeft);
    engine::Button* close = TextButton(world, "CloseButton", header, {1, 1}, {0, 0}, {36, 36}, "✕", 18);
    close->SetShortcutKey("escape");
    views.closeButton = close;

    views.description = Label(world, "Description", panel, {0, 1}, {0, 0}, {312, 62}, 15, kMuted,
                              engine::TextAnchor::UpperLeft);
    views.conditionText = Label(world, "Condition", panel, {0, 1}, {0, 0}, {312, 24}, 17, kText,
                                engine::TextAnchor::MiddleLeft);

    GameObject* food = tall(Box(world, "FoodInfo", panel, {0, 1}, {0, 0}, {312, 30}), 30);
    views.foodInfoPanel = food;
    // Glyphs and names follow the index of foodGroups, so the view has to supply its five values
    // in this order. The groups are 62 apart and the last one ends at 308 of 312.
    const char* glyphs[] = {"icon:♥", "icon:☀", "icon:≈", "icon:♨", "icon:ϟ"};
    const char* groups[] = {"Health", "Temperature", "Thirst", "Hunger", "Energy"};
    for (std::size_t i = 0; i < views.foodGroups.size(); ++i) {
        GameObject* group = Box(world, groups[i], food, {0, 1}, {62.0f * static_cast<float>(i), 0}, {60, 30});
        GameObject* glyph = Box(world, "Icon", group, {0, 0.5f}, {0, 0}, {18, 18});
        auto* image = glyph->AddComponent<engine::Image>();
        image->SetSprite(glyphs[i]);
        image->SetColor(kMuted);
        image->SetRaycastTarget(false);
        views.foodGroups[i] = group;
        views.foodTexts[i] =
            Label(world, "Value", group, {0, 0.5f}, {20, 0}, {40, 26}, 15, kMuted, engine::TextAnchor::MiddleLeft);
    }
    views.zeroColor = kMuted;
    views.positiveColor = Color(0.5f, 0.88f, 0.55f, 1.0f);

    // Makes a full-width action row. The column stacks its children in the order they are created,
    // so the order of the calls below is the order seen in the menu.
    auto button = [&](const std::string& name, engine::Text** text) {
        engine::Button* b = TextButton(world, name, panel, {0, 1}, {0, 0}, {312, 46}, "", 19, text);
        tall(b->gameObject(), 46);
        return b;
    };
    views.use = button("UseButton", &views.useText);
    views.drop = button("DropButton", &views.deleteText);
    views.replace = button("MoveButton", &views.moveText);
    views.repairRV = button("RepairRVButton", &views.repairRVText);
    RewardedMark(world, views.repairRV->gameObject(), {0, 0.5f}, {12, 0}, 24);
    views.repairMoney = button("RepairMoneyButton", &views.repairMoneyText);
    // The price lies inside the button as decoration. Its backing and both texts ignore raycasts,
    // so pressing the price counts as pressing the button.
    GameObject* price = Box(world, "Price", views.repairMoney->gameObject(), {1, 0.5f}, {-10, 0}, {70, 30});
    Fill(price, Color(0.16f, 0.2f, 0.27f, 1.0f), "rounded", 6.0f)->SetRaycastTarget(false);
    Label(world, "Coin", price, {0, 0.5f}, {4, 0}, {22, 26}, 18, Color(1.0f, 0.82f, 0.3f, 1.0f),
          engine::TextAnchor::MiddleCenter)
        ->SetText("¤");
    views.repairPriceText =
        Label(world, "Value", price, {1, 0.5f}, {-6, 0}, {42, 26}, 17, kText, engine::TextAnchor::MiddleRight);
    views.useButton = views.use->gameObject();
    views.dropButton = views.drop->gameObject();
    views.replaceButton = views.replace->gameObject();
    views.repairRVButton = views.repairRV->gameObject();
    views.repairMoneyButton = views.repairMoney->gameObject();
    // Switched off last, when the whole content has been built.
    panel->SetActive(false);
    return views;
}

// Builds the question of how many units to take. It starts hidden through its canvas group, with
// the object active, and the range, the texts and the handlers are left to the view that receives
// these parts.
InventorySliderView::Views BuildQuantitySliderWidget(engine::World& world, GameObject* screen) {
    InventorySliderView::Views views;
    // Modal: the dimmed screen behind takes every touch while the question is open.
    GameObject* root = Area(world, "QuantitySlider", screen, {0, 0}, {1, 1});
    Fill(root, Color(0, 0, 0, 0.55f), "", 0.0f);
    views.group = root->AddComponent<engine::CanvasGroup>();
    views.group->SetAlpha(0.0f);
    views.group->SetInteractable(false);
    views.group->SetBlocksRaycasts(false);

    GameObject* panel = Box(world, "Panel", root, {0.5f, 0.5f}, {0, 0}, {560, 310});
    Fill(panel, kPanel, "rounded", 14.0f);
    views.description = Label(world, "Description", panel, {0.5f, 1}, {0, -16}, {520, 56}, 20, kText,
                              engine::TextAnchor::MiddleCenter);
    views.sliderValue = Label(world, "Value", panel, {0.5f, 1}, {0, -76}, {160, 44}, 34, kAccent,
                              engine::TextAnchor::MiddleCenter);

    GameObject* bar = Box(world, "Slider", panel, {0.5f, 1}, {0, -150}, {340, 36});
    // An almost invisible area 36 high that takes the touch. The visible track is just 12 high,
    // which would be hard to hit with a finger.
    Fill(bar, Color(0, 0, 0, 0.01f), "", 0.0f);
    GameObject* track = Area(world, "Track", bar, {0, 0.5f}, {1, 0.5f}, {0, -6}, {0, 6});
    Fill(track, Color(0.05f, 0.06f, 0.08f, 1.0f), "rounded", 6.0f)->SetRaycastTarget(false);
    // Same rectangle as the track. The fill is its child, so the slider can stretch it to a share
    // of the track's full length.
    GameObject* fillArea = Area(world, "FillArea", bar, {0, 0.5f}, {1, 0.5f}, {0, -6}, {0, 6});
    GameObject* fill = Area(world, "Fill", fillArea, {0, 0}, {1, 1});
    Fill(fill, kAccent, "rounded", 6.0f)->SetRaycastTarget(false);
    // The slider stretches the handle over its area's height: the area is as tall as the handle.
    GameObject* handleArea = Area(world, "HandleArea", bar, {0, 0}, {1, 1}, {14, 2}, {-14, -2});
    // A height of zero here is intended, since it is added to the stretched height of the area.
    GameObject* handle = Box(world, "Handle", handleArea, {0.5f, 0.5f}, {0, 0}, {32, 0});
    handle->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    Fill(handle, kText, "circle")->SetRaycastTarget(false);
    views.slider = bar->AddComponent<engine::Slider>();
    views.slider->SetFillRect(fill->GetComponent<RectTransform>());
    views.slider->SetHandleRect(handle->GetComponent<RectTransform>());
    // The slider counts units of an item, so it stops at whole numbers.
    views.slider->SetWholeNumbers(true);

    // The buttons mirror each other around the middle. With centres 214 out and a width of 48 they
    // begin at 190, which leaves 20 beside the bar's end at 170.
    views.minusButton = TextButton(world, "MinusButton", panel, {0.5f, 1}, {-214, -146}, {48, 48}, "−", 28);
    views.plusButton = TextButton(world, "PlusButton", panel, {0.5f, 1}, {214, -146}, {48, 48}, "+", 28);
    views.minSliderValue = Label(world, "MinValue", panel, {0.5f, 1}, {-150, -190}, {60, 24}, 16, kMuted,
                                 engine::TextAnchor::MiddleLeft);
    views.maxSliderValue = Label(world, "MaxValue", panel, {0.5f, 1}, {150, -190}, {60, 24}, 16, kMuted,
                                 engine::TextAnchor::MiddleRight);
    views.sliderWeightText = Label(world, "Weight", panel, {0.5f, 1}, {0, -190}, {200, 24}, 17, kMuted,
                                   engine::TextAnchor::MiddleCenter);
    // Two buttons of 210 with centres 230 apart leave a gap of 20. Escape answers with cancel, so
    // leaving the question by key does not confirm the amount.
    views.cancelButton = TextButton(world, "CancelButton", panel, {0.5f, 0}, {-115, 18}, {210, 52}, "", 20,
                                    &views.cancelText);
    views.cancelButton->SetShortcutKey("escape");
    views.confirmButton = TextButton(world, "ConfirmButton", panel, {0.5f, 0}, {115, 18}, {210, 52}, "", 20,
                                     &views.confirmText);
    // Works because TextButton puts its image on the button's own object; the green replaces the
    // common button colour set there.
    views.confirmButton->GetComponent<engine::Image>()->SetColor(Color(0.27f, 0.6f, 0.38f, 1.0f));
    return views;
}
