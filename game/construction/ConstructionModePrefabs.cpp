/*
 * Builds the construction mode's objects in code and registers their builders by name: one
 * see-through preview for each piece type, the recipe card, and the handler with its screen. A
 * preview is derived from the finished piece, which is built for a moment, copied part by part and
 * destroyed, so a change to a piece shows in its preview too. The builders of the card, the
 * previews and the screen follow one pattern: they make the widgets or parts, gather pointers to
 * them in a Parts struct and hand that to the component through SetParts at the end. Names tie the
 * pieces together, as the handler receives preview names and the screen receives the card's name.
 * A last function reports the live state of the mode's components as JSON.
 */
#include "game/construction/ConstructionModePrefabs.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/construction/ConstructionDummy.h"
#include "game/construction/ConstructionHandler.h"
#include "game/construction/ConstructionObject.h"
#include "game/construction/ConstructionObjectConfig.h"
#include "game/construction/ConstructionPieces.h"
#include "game/construction/ConstructionReceiptUI.h"
#include "game/construction/ConstructionShop.h"
#include "game/construction/ConstructionUI.h"
#include "game/construction/ConstructionVision.h"
#include "game/construction/ConstructionWarningsUI.h"
#include "game/inventory/ReceiptResourceItem.h"
#include "game/shell/Interactable.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using T = ConstructionObjectTypes;
using Z = ConstructionZoneTypes;

namespace {

// Used both to register the card's builder and as the name given to the screen in BuildScreen, so
// the two cannot drift apart.
constexpr const char* CardPrefab = "ConstructionReceipt";
// The preview's root, drawn parts and check points are all put on this layer, which is not named
// among the layers of the ray mask set in BuildDummy.
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kPlayerLayer = 8;

// ----- previews -----------------------------------------------------------------------------------

std::shared_ptr<engine::Material> PreviewMaterial(bool correct) {
    // Slot 1 holds the correct look and slot 0 the wrong one. The pointers are weak, so previews
    // share a material while somebody holds it, and the next call after the last holder has gone
    // makes a new one.
    static std::weak_ptr<engine::Material> kept[2];
    if (auto material = kept[correct ? 1 : 0].lock()) return material;
    auto material = engine::Material::Create(correct ? Color(0.3f, 0.95f, 0.4f, 0.42f) : Color(1.0f, 0.22f, 0.18f, 0.48f),
                                              correct ? "PreviewCorrect" : "PreviewWrong");
    material->SetTransparent(true);
    material->SetUnlit(true);
    kept[correct ? 1 : 0] = material;
    return material;
}

// Walks from t up to root, testing t itself but not root. One ancestor such as "Skin1" is enough
// for true, even if a "Skin0" lies below it; a part with no skin above it gives false and is drawn
// in the preview.
bool UnderUnusedSkin(const engine::Transform* t, const engine::Transform* root) {
    for (; t && t != root; t = t->parent()) {
        const std::string& name = t->gameObject()->name;
        // rfind with position 0 can match only at the start, so this is a prefix test: "Skin2" and
        // "Skin10" count as unused, "OldSkin" does not.
        if (name.rfind("Skin", 0) == 0 && name != "Skin0") return true;
    }
    return false;
}

// How far the preview's trigger stays inside the piece on each side: 5 cm, so a piece on its zone
// touches nothing; a wall's length gives way to the walls it meets at a corner, and a roof's to
// the roofs beside it that overlap it by their eaves.
Vector3 TriggerInset(T type) {
    // The insets are per side and in the piece's own axes, with x as a wall's length. BuildDummy
    // takes them off twice, so a wall drawn 3 m long gets a trigger 2.7 m long.
    switch (GetZoneByObjectType(type)) {
        case Z::Wall: case Z::RoofWall: return {0.15f, 0.05f, 0.05f};
        case Z::Roof: case Z::RoofPitch: return {0.45f, 0.05f, 0.45f};
        default: return {0.05f, 0.05f, 0.05f};
    }
}

// Asked in the default branch of BuildDummy's switch, where it separates furniture, which needs
// floor under its corners, from kinds such as walls that get no check points there.
bool StandsOnFloor(T type) {
    const Z zone = GetZoneByObjectType(type);
    return zone == Z::Interactive || zone == Z::Decor;
}

// "Dummy_<Type>": the finished piece's drawn parts (its first skin) in the see-through looks, its
// trigger inset from the piece's box, and its check points by the table of its kind.
GameObject* BuildDummy(engine::PrefabContext& ctx, T type) {
    // The context's name becomes the object's name, so a preview carries the name it was
    // registered under.
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    root->SetLayer(kIgnoreRaycastLayer);
    // The context keeps a pointer to its values: they must outlive it.
    const engine::Json noValues = engine::Json::Object();
    engine::PrefabContext pieceCtx(ctx.world(), PieceTemplateName(type), noValues, nullptr);
    GameObject* piece = engine::PrefabRegistry::Build(PieceTemplateName(type), pieceCtx);
    std::vector<engine::MeshRenderer*> meshes;
    engine::Bounds box;
    bool any = false;
    // Without a piece the preview has no drawn parts, but it still gets a trigger from the
    // stand-by box below.
    if (piece) {
        // The piece must stand unturned at the origin before its parts are read: their world
        // positions, rotations and bounds are then also their values relative to the piece, and
        // can be used as local values under the preview's root.
        piece->transform()->SetPosition({});
        piece->transform()->SetRotation(engine::Quaternion::identity());
        for (engine::MeshRenderer* source : piece->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            engine::Transform* st = source->transform();
            // Renderers without a mesh have nothing to draw, and parts of the other skins would be
            // drawn over the first one and swell the box.
            if (!source->sharedMesh() || UnderUnusedSkin(st, piece->transform())) continue;
            GameObject* part = GameObject::Create("Part", ctx.world());
            part->SetLayer(kIgnoreRaycastLayer);
            part->transform()->SetParent(root->transform(), false);
            part->transform()->SetLocalPosition(st->position());
            part->transform()->SetLocalRotation(st->rotation());
            // The copies hang directly under the root, without the parents they had in the piece,
            // so they need the full world scale. The local scale would lose whatever the parents
            // contributed.
            part->transform()->SetLocalScale(st->lossyScale());
            auto* copy = part->AddComponent<engine::MeshRenderer>();
            // The mesh is shared and nothing else is copied: the piece's colliders and behaviours
            // stay out of the preview, and its looks come from the two materials set in the Parts.
            copy->SetMesh(source->sharedMesh());
            meshes.push_back(copy);
            const engine::Bounds b = source->bounds();
            // The first part sets the box instead of growing it. Growing the default box could
            // pull in a region where nothing is drawn.
            if (!any) box = b; else box.Encapsulate(b);
            any = true;
        }
        // The piece served only as a source to copy from. It goes at once, so that it does not
        // stay in the world at the origin beside its preview.
        engine::DestroyImmediate(piece);
    }
    // A cube of one metre standing on the ground, from y = 0 to y = 1, so that the trigger and the
    // check points have a size to work from.
    if (!any) box = engine::Bounds({0, 0.5f, 0}, {1, 1, 1});
    const Vector3 inset = TriggerInset(type);
    Vector3 size = box.size() - inset * 2.0f;
    // Thin pieces would otherwise end up with a negative size: one 0.04 m high less 0.05 m on both
    // sides gives -0.06 m, which is raised to 0.02 m.
    size = Vector3::Max(size, Vector3{0.02f, 0.02f, 0.02f});
    auto* trigger = root->AddComponent<engine::BoxCollider>();
    // The centre stays that of the drawn box, so the inset is taken equally from opposite sides.
    trigger->SetCenter(box.center);
    trigger->SetSize(size);
    trigger->SetIsTrigger(true);
    trigger->SetMeetsTriggers(true);

    ConstructionDummy::Parts parts;
    parts.type = type;
    parts.config = ConstructionRecipes::Game().FirstOf(type);
    parts.buildingTemplate = PieceTemplateName(type);
    parts.container = root->transform();
    parts.meshes = meshes;
    parts.rayLength = 5.0f;
    // Layer numbers become bits here: layers 0 and 8 give 1 + 256 = 257, to which the bit of
    // PieceLayer is added.
    parts.layerToRaycastCheck = engine::LayerMask((1 << 0) | (1 << kPlayerLayer) | (1 << PieceLayer));
    parts.breakableLayer = engine::LayerMask(1 << Interactable::Layer);
    parts.correctMaterial = PreviewMaterial(true);
    parts.wrongMaterial = PreviewMaterial(false);
    // Makes an empty child at a place in the preview's own space, so the point moves and turns
    // with the preview.
    auto point = [&](const char* name, Vector3 at, float yaw = 0.0f) {
        GameObject* p = GameObject::Create(name, ctx.world());
        p->SetLayer(kIgnoreRaycastLayer);
        p->transform()->SetParent(root->transform(), false);
        p->transform()->SetLocalPosition(at);
        p->transform()->SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
        return p->transform();
    };
    const Z zone = GetZoneByObjectType(type);
    // Taken from the drawn box and not from the inset trigger, so the feet below are measured from
    // the real footprint.
    const Vector3 lo = box.min();
    const Vector3 hi = box.max();
    switch (zone) {
        // These three kinds switch the ray check on but add no points to the list, unlike the
        // kinds below.
        case Z::Basement:
        case Z::Roof:
        case Z::RoofPitch: parts.hasRaycastCheck = true; break;
        case Z::HangedOnWall:
            parts.hasRaycastCheck = true;
            parts.pointsToCheck.push_back(point("CheckPoint", {0, 0, 0}));
            // A fireplace must meet the floor as well as the wall, so it has a second point 0.4 m
            // out along z and 0.1 m up, kept apart from the wall points in its own field.
            if (type == T::Fireplace) {
                parts.hasRaycastCheckFloor = true;
                parts.pointToCheckFloor = point("FloorCheckPoint", {0, 0.1f, 0.4f});
            }
            break;
        case Z::PlacedOnPlane:
        case Z::UnderCeiling:
            parts.hasRaycastCheck = true;
            parts.pointsToCheck.push_back(point("CheckPoint", {0, 0, 0}));
            break;
        default:
            if (StandsOnFloor(type)) {
                // Its feet: the corners of its footprint, a little inside.
                parts.hasRaycastCheck = true;
                // Half the width less 8 cm: a table of 1.2 by 0.8 m gives 0.52 and 0.32. For a
                // piece narrower than 16 cm the limit of 0 applies, and its points fall together
                // on the middle line instead of crossing over.
                const float mx = std::max(0.0f, (hi.x - lo.x) * 0.5f - 0.08f);
                const float mz = std::max(0.0f, (hi.z - lo.z) * 0.5f - 0.08f);
                // The drawn box need not be centred on the piece's origin, so the corners are laid
                // out round the box's own middle.
                const float cx = (hi.x + lo.x) * 0.5f;
                const float cz = (hi.z + lo.z) * 0.5f;
                // Four points at height 0, the level of the piece's origin. With the table above,
                // centred on its origin, they lie at x = -0.52 and 0.52, each with z = -0.32 and
                // 0.32.
                for (float x : {-mx, mx})
                    for (float z : {-mz, mz}) parts.pointsToCheck.push_back(point("CheckPoint", {cx + x, 0, cz + z}));
            }
            break;
    }
    root->AddComponent<ConstructionDummy>()->SetParts(parts);
    return root;
}

// A builder receives nothing but the context, so the type is fixed as a template argument, which
// gives a separate function for each type.
template <int I>
GameObject* BuildDummyOf(engine::PrefabContext& ctx) {
    return BuildDummy(ctx, static_cast<T>(I));
}

// The fold over the comma operator makes one Register call per index, in rising order. It relies
// on the type values running from 0 to the count less one without gaps.
template <int... I>
void RegisterDummies(std::integer_sequence<int, I...>) {
    (engine::PrefabRegistry::Register(DummyTemplateName(static_cast<T>(I)), BuildDummyOf<I>), ...);
}

// ----- the screen ---------------------------------------------------------------------------------

const Color kInk(0.95f, 0.96f, 0.98f, 1.0f);
const Color kPanel(0.08f, 0.1f, 0.13f, 0.82f);
const Color kCard(0.14f, 0.17f, 0.22f, 0.95f);
// Marks what is chosen on the cards, the tabs and the two mode buttons, and also fills the buy
// button, so changing it alters all of these together.
const Color kAmber(0.98f, 0.72f, 0.25f, 1.0f);
const Color kGo(0.2f, 0.55f, 0.34f, 0.95f);
const Color kPlain(0.24f, 0.31f, 0.4f, 0.95f);
const Color kWarn(0.62f, 0.24f, 0.2f, 0.95f);

// Pointer events pass through unless target is true, so a widget that is to be pressed must ask
// for it. An empty sprite name leaves the image without a sprite, as for the card icons.
engine::Image* AddImage(GameObject* go, Color colour, const std::string& sprite = "rounded", bool target = false) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    if (!sprite.empty()) image->SetSprite(sprite);
    image->SetRaycastTarget(target);
    return image;
}

// The text never catches the pointer, so a press on a button's caption reaches the button beneath
// it.
engine::Text* Label(engine::World& world, const char* name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size,
                    int fontSize, Color colour = kInk) {
    engine::Text* text = engine::CreateLabel(world, name, parent, anchor, at, size, fontSize, colour);
    text->SetRaycastTarget(false);
    return text;
}

// The caption is optional: when a pointer is given, the label is stored through it before
// returning, which lets callers pass the address of a slot in their text list. The label is 12
// narrower and 4 lower than the button, so 280 by 76 leaves 268 by 72.
engine::Button* ButtonWith(engine::World& world, const char* name, GameObject* parent, Vector2 anchor, Vector2 at,
                           Vector2 size, Color colour, engine::Text** caption, int fontSize = 22) {
    GameObject* go = engine::CreateWidget(world, name, parent, anchor, at, size);
    AddImage(go, colour, "rounded", true);
    auto* button = go->AddComponent<engine::Button>();
    engine::Text* text = Label(world, "Text", go, {0.5f, 0.5f}, {0, 0}, size - Vector2{12, 4}, fontSize);
    if (caption) *caption = text;
    return button;
}

// A card: 170 x 150, its icon and name at the top, the stock at the right, the resource row at the
// bottom, the glow and the highlight round it, and the buy button hidden behind it.
GameObject* BuildCard(engine::PrefabContext& ctx) {
    // The order in which the children are made is the order in which they are stacked: buy button,
    // glow, highlight, then the face over them. Moving the face earlier would let the others cover
    // it.
    engine::World& world = ctx.world();
    GameObject* root = engine::CreateWidget(world, ctx.name(), nullptr, {0.5f, 0.5f}, {0, 0}, {170, 150});
    ConstructionReceiptUI::Parts parts;
    // Behind the card, so it slides out from under it.
    parts.buyButton = engine::CreateWidget(world, "BuyButton", root, {0.5f, 0.5f}, {0, 0}, {150, 48});
    AddImage(parts.buyButton, kAmber, "rounded", true);
    parts.buyButtonButton = parts.buyButton->AddComponent<engine::Button>();
    parts.buyButtonText = Label(world, "Text", parts.buyButton, {0.5f, 0.5f}, {0, 0}, {140, 44}, 22, Color(0.1f, 0.08f, 0.05f, 1));
    parts.buyButton->SetActive(false);
    // At 182 by 162 round a face of 170 by 150, the glow and the highlight show as a rim 6 wide on
    // each side.
    parts.notEnoughGlow = AddImage(engine::CreateWidget(world, "Glow", root, {0.5f, 0.5f}, {0, 0}, {182, 162}),
                                   Color(0.95f, 0.3f, 0.25f, 0.85f));
    parts.choosenOutline = AddImage(engine::CreateWidget(world, "Chosen", root, {0.5f, 0.5f}, {0, 0}, {182, 162}), kAmber);
    GameObject* face = engine::CreateWidget(world, "Card", root, {0.5f, 0.5f}, {0, 0}, {170, 150});
    // The face is the target for the whole card. The icon, labels and resource cells on it let the
    // pointer through, so a press on them still counts as a press on the card.
    AddImage(face, kCard, "rounded", true);
    parts.button = face->AddComponent<engine::Button>();
    parts.itemIcon = AddImage(engine::CreateWidget(world, "Icon", face, {0.0f, 1.0f}, {36, -34}, {52, 52}), kInk, "");
    parts.inStockCount = Label(world, "Stock", face, {1.0f, 1.0f}, {-56, -24}, {104, 30}, 17);
    parts.itemName = Label(world, "Name", face, {0.5f, 0.5f}, {0, 4}, {160, 44}, 17);
    parts.requirements = engine::CreateWidget(world, "Requirements", face, {0.5f, 0.0f}, {0, 26}, {162, 40});
    // The cells are centred at x = -54, 0 and 54 and are 54 wide, which fills the row's 162
    // exactly. They are stored from left to right.
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = engine::CreateWidget(world, "Resource" + std::to_string(i), parts.requirements, {0.5f, 0.5f},
                                                {-54.0f + 54.0f * static_cast<float>(i), 0}, {54, 40});
        engine::Image* icon = AddImage(engine::CreateWidget(world, "Icon", cell, {0.0f, 0.5f}, {13, 0}, {26, 26}), kInk, "");
        engine::Text* counter = Label(world, "Count", cell, {1.0f, 0.5f}, {-16, 0}, {34, 26}, 15);
        auto* resource = cell->AddComponent<ReceiptResourceItem>();
        resource->SetParts(icon, counter);
        parts.resourceItems.push_back(resource);
    }
    root->AddComponent<ConstructionReceiptUI>()->SetParts(parts);
    return root;
}

// Builds the whole screen at once. Panels that depend on the state of the mode start switched off,
// and the presses go to ConstructionUI, not straight to the handler.
void BuildScreen(engine::World& world, ConstructionHandler* handler) {
    auto* canvas = engine::CreateScreenCanvas(world, "ConstructionScreen", 12);
    GameObject* root = canvas->gameObject();
    GameObject* screen = engine::CreateWidget(world, "Screen", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The widget is made with no size and then stretched over the canvas. The anchors of
    // everything below refer to this rectangle, so without the stretch the corner and edge widgets
    // would gather at the middle.
    screen->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* group = screen->AddComponent<engine::CanvasGroup>();
    auto* uiComponent = screen->AddComponent<ConstructionUI>();
    // The button callbacks hold this reference by value and ask it for the component at the time
    // of the press. Each of them does nothing if it gets null.
    engine::Ref<ConstructionUI> uiRef = uiComponent;
    auto ui = [uiRef] { return uiRef.Get(); };
    ConstructionUI::Parts parts;
    parts.canvasGroup = group;
    parts.receiptPanel = CardPrefab;
    parts.receiptCollection = ConstructionRecipes::Game().Recipes();
    // The list must have its full length before any label is made, because the code below writes
    // to slots by index. Slot 0 is the notice in the list, 1 to 6 the tabs, 7 and 8 the two modes,
    // 9 close, 10 build, 11 take apart and 12 the shop, so TextCount must be at least 13.
    parts.texts.assign(ConstructionUI::TextCount, nullptr);
    parts.shop = screen->AddComponent<ConstructionShop>();
    // The aim's point in the middle of the view.
    AddImage(engine::CreateWidget(world, "Crosshair", screen, {0.5f, 0.5f}, {0, 0}, {14, 14}),
             Color(0.05f, 0.07f, 0.1f, 0.8f), "circle");
    // The light dot of 6 on the dark disc of 14 leaves a dark ring 4 wide, which keeps the point
    // visible against both bright and dark views.
    AddImage(engine::CreateWidget(world, "CrosshairDot", screen, {0.5f, 0.5f}, {0, 0}, {6, 6}),
             Color(1, 1, 1, 0.95f), "circle");

    // The menu: tabs over the card list at the bottom, between the joystick and the jump button,
    // which stay free for walking round the house.
    GameObject* menu = engine::CreateWidget(world, "Menu", screen, {0.5f, 0.0f}, {0, 128}, {700, 244});
    parts.constructionMenu = menu;
    GameObject* tabs = engine::CreateWidget(world, "Tabs", menu, {0.5f, 1.0f}, {0, -24}, {700, 46});
    // The tabs are centred from x = -290 to 290 in steps of 116 and are 112 wide, leaving gaps of
    // 4 and keeping the row inside the menu's 700. The index i is the category passed on a press
    // and also the place in both filter lists, so the three must stay in step.
    for (int i = 0; i < 6; ++i) {
        GameObject* tab = engine::CreateWidget(world, "Tab" + std::to_string(i), tabs, {0.5f, 0.5f},
                                               {-290.0f + 116.0f * static_cast<float>(i), 0}, {112, 44});
        AddImage(tab, kPanel, "rounded", true);
        parts.filterButtonImages.push_back(
            AddImage(engine::CreateWidget(world, "Highlight", tab, {0.5f, 0.0f}, {0, 4}, {96, 5}), kAmber));
        parts.texts[static_cast<std::size_t>(1 + i)] = Label(world, "Text", tab, {0.5f, 0.5f}, {0, 2}, {108, 40}, 17);
        auto* button = tab->AddComponent<engine::Button>();
        parts.filterButtons.push_back(tab->transform());
        // i is captured by value, since the loop variable is gone by the time a tab is pressed.
        button->onClick.Add([ui, i] {
            if (ConstructionUI* u = ui()) u->OnPressCategoryButton(i);
        });
    }
    GameObject* list = engine::CreateWidget(world, "List", menu, {0.5f, 0.0f}, {0, 94}, {700, 180});
    AddImage(list, kPanel, "rounded");
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    GameObject* viewport = engine::CreateWidget(world, "Viewport", list, {0.5f, 0.5f}, {0, 0}, {0, 0});
    viewport->GetComponent<engine::RectTransform>()->StretchToParent();
    viewport->AddComponent<engine::RectMask2D>();
    // An all but invisible image that catches the pointer, so that a drag begun in the gap between
    // two cards still has something to hit. The list's own background is not a target.
    AddImage(viewport, Color(0, 0, 0, 0.01f), "", true);
    // Wide enough for five cards: more switch the fitter on, which grows it to hold them all.
    GameObject* content = engine::CreateWidget(world, "Content", viewport, {0.0f, 0.5f}, {0, 0}, {934, 180});
    auto* contentRect = content->GetComponent<engine::RectTransform>();
    // With the pivot on the left edge, the content grows to the right when the fitter widens it
    // and the first card stays in place. The position is set afterwards because it is measured
    // from the pivot.
    contentRect->SetPivot({0.0f, 0.5f});
    contentRect->SetAnchoredPosition({0, 0});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    // Five cards need 5 x 170 + 4 x 14 + 2 x 12 = 930, which fits the 934 above; six need 1114.
    // The height works out as 150 + 2 x 15 = 180. A new card size, spacing or padding means
    // working out the content's size again.
    row->SetSpacing(14);
    row->SetPadding({12, 12, 15, 15});
    // The row places the cards but must not resize them: they keep the 170 by 150 that BuildCard
    // gives them.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetEnabled(false);
    scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
    scroll->SetContent(contentRect);
    scroll->SetVertical(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    parts.fitterPanel = contentRect;
    parts.fitter = fitter;
    parts.receiptPanelContainer = content->transform();
    parts.underDevelopmentPanel = engine::CreateWidget(world, "UnderDevelopment", list, {0.5f, 0.5f}, {0, 0}, {660, 80});
    parts.texts[0] = Label(world, "Text", parts.underDevelopmentPanel, {0.5f, 0.5f}, {0, 0}, {640, 70}, 24);
    parts.underDevelopmentPanel->SetActive(false);
    // The warning line over the list.
    GameObject* warningLine = engine::CreateWidget(world, "Warning", screen, {0.5f, 0.0f}, {0, 362}, {800, 36});
    Label(world, "Text", warningLine, {0.5f, 0.5f}, {0, 0}, {790, 34}, 22, Color(1.0f, 0.75f, 0.6f, 1));
    parts.warning = warningLine->AddComponent<ConstructionWarningsUI>();

    // The building panel over the menu: turn, build, cancel.
    GameObject* building = engine::CreateWidget(world, "BuildingPanel", screen, {0.5f, 0.0f}, {0, 300}, {640, 90});
    parts.buildingPanel = building;
    // The take-apart button answers to the same key and its panel lies in the same place, so the
    // two panels must not be shown together.
    engine::Button* build = ButtonWith(world, "BuildButton", building, {0.5f, 0.5f}, {0, 0}, {280, 76}, kGo,
                                       &parts.texts[10], 28);
    build->SetShortcutKey("e");
    parts.buildButton = build->transform();
    build->onClick.Add([ui] {
        if (ConstructionUI* u = ui()) u->OnPressBuildButton();
    });
    GameObject* rotate = engine::CreateWidget(world, "RotateButton", building, {0.5f, 0.5f}, {-230, 0}, {130, 70});
    AddImage(rotate, kPlain, "rounded", true);
    AddImage(engine::CreateWidget(world, "Icon", rotate, {0.5f, 0.5f}, {0, 0}, {36, 36}), kInk, "icon:\u21bb");
    // Turning lasts as long as the button is held, so the press and the release are needed as
    // separate events, which a button's single click does not give.
    auto* hold = rotate->AddComponent<engine::EventTrigger>();
    hold->AddListener(engine::EventTriggerType::PointerDown, [ui](engine::PointerEventData&) {
        if (ConstructionUI* u = ui()) u->OnPressRotateButtonDown();
    });
    hold->AddListener(engine::EventTriggerType::PointerUp, [ui](engine::PointerEventData&) {
        if (ConstructionUI* u = ui()) u->OnPressRotateButtonUp();
    });
    parts.rotateButton = rotate;
    GameObject* cancel = engine::CreateWidget(world, "CancelButton", building, {0.5f, 0.5f}, {230, 0}, {130, 70});
    AddImage(cancel, kWarn, "rounded", true);
    AddImage(engine::CreateWidget(world, "Icon", cancel, {0.5f, 0.5f}, {0, 0}, {30, 30}), kInk, "icon:\u2715");
    cancel->AddComponent<engine::Button>()->onClick.Add([ui] {
        if (ConstructionUI* u = ui()) u->OnPressCancelButton();
    });
    building->SetActive(false);
    // The take-apart panel in the same place.
    GameObject* destroy = engine::CreateWidget(world, "DestroyPanel", screen, {0.5f, 0.0f}, {0, 300}, {340, 90});
    parts.destroyPanel = destroy;
    engine::Button* takeApart = ButtonWith(world, "DestroyButton", destroy, {0.5f, 0.5f}, {0, 0}, {280, 76}, kWarn,
                                           &parts.texts[11], 28);
    takeApart->SetShortcutKey("e");
    parts.destroyButton = takeApart->transform();
    takeApart->onClick.Add([ui] {
        if (ConstructionUI* u = ui()) u->OnPressDestroyButton();
    });
    destroy->SetActive(false);

    // The two modes at the top left, the close button and the shop at the top right.
    GameObject* modes = engine::CreateWidget(world, "Modes", screen, {0.0f, 1.0f}, {130, -150}, {220, 140});
    // The outline is made before its button so that it lies behind it, and at 216 by 60 against
    // 208 by 52 it shows as a border 4 wide. Both the outline and the caption are returned through
    // the pointers.
    auto modeButton = [&](const char* name, float y, engine::Text** caption, GameObject** outline) {
        GameObject* outlineObject = engine::CreateWidget(world, "Outline", modes, {0.5f, 1.0f}, {0, y}, {216, 60});
        AddImage(outlineObject, kAmber);
        *outline = outlineObject;
        return ButtonWith(world, name, modes, {0.5f, 1.0f}, {0, y}, {208, 52}, kPanel, caption, 22);
    };
    engine::Button* constructionMode =
        modeButton("ConstructionModeButton", -35, &parts.texts[7], &parts.constructionModeButtonOutline);
    constructionMode->onClick.Add([ui] {
        if (ConstructionUI* u = ui()) u->OnPressEnterConstructionButton();
    });
    parts.constructionModeButton = constructionMode->transform();
    engine::Button* destroyMode = modeButton("DestroyModeButton", -100, &parts.texts[8], &parts.destroyModeButtonOutline);
    destroyMode->onClick.Add([ui] {
        if (ConstructionUI* u = ui()) u->OnPressEnterDestroyButton();
    });
    parts.destroyModeButton = destroyMode->transform();
    engine::Button* shop = ButtonWith(world, "ShopButton", screen, {1.0f, 1.0f}, {-120, -180}, {200, 52}, Color(0.55f, 0.4f, 0.12f, 0.95f),
                                      &parts.texts[12], 22);
    shop->onClick.Add([ui] {
        if (ConstructionUI* u = ui()) u->OnPressShopButton();
    });
    engine::Button* close = ButtonWith(world, "CloseButton", screen, {1.0f, 1.0f}, {-120, -115}, {200, 52}, kWarn,
                                       &parts.texts[9], 24);
    close->SetShortcutKey("b");
    close->onClick.Add([ui] {
        if (ConstructionUI* u = ui()) u->OnPressCloseButton();
    });
    GameObject* tips = engine::CreateWidget(world, "KeyboardTips", screen, {0.0f, 0.5f}, {150, 0}, {260, 80});
    parts.keyboardShortcutTips = tips;
    (void)handler;
    // Must stay last: parts is a local that is filled all through this function, and a pointer
    // stored in it after this call would be lost.
    uiComponent->SetParts(parts);
}

// "ConstructionHandler": the mode (values "timeCoef" over the settings file's, "rotateSpeed" 1)
// and its screen.
GameObject* BuildConstructionHandler(engine::PrefabContext& ctx) {
    GameObject* go = GameObject::Create(ctx.name(), ctx.world());
    auto* handler = go->AddComponent<ConstructionHandler>();
    ConstructionModeConfig config = ConstructionModeConfig::Load();
    // The prefab's own value wins over the settings file: with 0.5 in the file, a "timeCoef" of
    // 0.2 gives 0.2, and without one 0.5 stays.
    config.TimeCoef = ctx.Float("timeCoef", config.TimeCoef);
    std::vector<std::shared_ptr<engine::AudioClip>> build;
    std::vector<std::shared_ptr<engine::AudioClip>> destroy;
    // A clip that fails to load is left out without a gap, so with three names and one failure the
    // handler gets two clips. Positions in its list need not match positions in the settings.
    for (const std::string& name : config.BuildSounds)
        if (auto clip = engine::AudioClip::LoadContent("audio/" + name + ".wav")) build.push_back(clip);
    for (const std::string& name : config.DestroySounds)
        if (auto clip = engine::AudioClip::LoadContent("audio/" + name + ".wav")) destroy.push_back(clip);
    if (build.empty()) engine::Log::Warning("[ConstructionHandler] no build clip: builds are silent");
    handler->SetSounds(std::move(build), std::move(destroy));
    // The settings are moved away here, so the sound names and any other value must be read from
    // config before this line.
    handler->SetSettings(std::move(config));
    handler->SetRotateSpeed(ctx.Float("rotateSpeed", 1.0f));
    std::vector<std::string> dummies;
    // No type is skipped, so the position in the list equals the type's value, which is how the
    // handler finds the preview for a chosen type.
    for (int i = 0; i < ConstructionObjectTypesCount; ++i) dummies.push_back(DummyTemplateName(static_cast<T>(i)));
    handler->SetDummies(std::move(dummies));
    // The screen is built as an object of its own in the world; the registry gets back the
    // handler's object alone.
    BuildScreen(ctx.world(), handler);
    return go;
}

engine::Json Triple(Vector3 v) { return engine::Json::Array({v.x, v.y, v.z}); }

}  // namespace

// The single source of the naming rule, used for registering the previews and for the handler's
// list. Fireplace gives "Dummy_Fireplace". Renaming an enum value therefore renames its preview.
std::string DummyTemplateName(ConstructionObjectTypes type) { return "Dummy_" + std::string(engine::EnumName(type)); }

// Registers builders and builds nothing yet. A preview asks the registry for its finished piece
// when it is built, so the piece prefabs must be registered by then, though not before this call.
void RegisterConstructionModePrefabs() {
    RegisterDummies(std::make_integer_sequence<int, ConstructionObjectTypesCount>{});
    engine::PrefabRegistry::Register(CardPrefab, BuildCard);
    engine::PrefabRegistry::Register("ConstructionHandler", BuildConstructionHandler);
}

// Tries the three known component types in turn and returns an empty value for any other, so it
// can be called on any component.
engine::Json DescribeConstructionMode(const engine::Component& component) {
    if (const auto* handler = dynamic_cast<const ConstructionHandler*>(&component)) {
        // The preview may be null, so its type is read only when the handler's flag is set and the
        // pointer is valid; otherwise "preview" is an empty value.
        const ConstructionDummy* dummy = handler->CurrentDummy();
        return engine::Json::Object(
            {{"active", handler->IsConstructionModeActive()},
             {"destroyMode", handler->IsDestroyModeActive()},
             {"preview", handler->HasActiveDummy() && dummy ? engine::Json(std::string(engine::EnumName(dummy->Type())))
                                                             : engine::Json()},
             {"delay", handler->IsDelayAfterBuildActive()},
             {"shopOpen", handler->IsOpenConstructionShop()},
             {"angle", handler->CurrentAngleY()}});
    }
    if (const auto* dummy = dynamic_cast<const ConstructionDummy*>(&component))
        return engine::Json::Object({{"type", std::string(engine::EnumName(dummy->Type()))},
                                     {"condition", dummy->Condition()},
                                     {"touches", dummy->TouchCount()},
                                     {"trigger", dummy->TriggerLimit()},
                                     {"raycast", dummy->RaycastLimit()},
                                     {"restricted", dummy->RestrictionArea()},
                                     {"animals", dummy->Animals()},
                                     {"breakable", dummy->Breakable()},
                                     {"correctLook", dummy->ShowsCorrect()}});
    if (const auto* vision = dynamic_cast<const ConstructionVision*>(&component)) {
        // Null when no piece is outlined, which is reported as an empty value. The hit point is
        // written whatever "hasTrigger" says, so a reader should look at both.
        const ConstructionObject* outlined = vision->OutlinedPiece();
        return engine::Json::Object(
            {{"hasTrigger", vision->ConstructionData().HasTrigger},
             {"hitPoint", Triple(vision->ConstructionData().HitPoint)},
             {"outlined", outlined ? Triple(outlined->transform()->position()) : engine::Json()}});
    }
    return engine::Json();
}
