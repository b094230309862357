/*
 * Builds the placement ghosts, the blocker zones and the on-screen rotate and cancel control in
 * code, and registers the ghost and zone builders by name. A ghost builder hands its size and a
 * look callback to BuildGhost, which makes the root and pivot, lets the callback hang shapes under
 * the pivot, then passes the collected meshes to the BuildingDummy. The ghosts share two cached
 * materials. RegisterConstructionPrefabs also hooks up the scene dump's state function, while
 * BuildBuildingControl stands apart and needs a world and a canvas from its caller.
 */
#include "game/construction/ConstructionPrefabs.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Serial.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/construction/BuildingBlockerZone.h"
#include "game/construction/BuildingControlView.h"
#include "game/construction/BuildingDummy.h"
#include "game/construction/BuildingHandler.h"
#include "game/construction/ConstructionModePrefabs.h"
#include "game/construction/ConstructionPieces.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The two see-through looks of every ghost: green where it may stand, red where it may not.
std::shared_ptr<engine::Material> GhostMaterial(bool correct) {
    // Slot 1 holds the green look and slot 0 the red one. The pointers are weak, so a material
    // lives only while something else holds it; the first call after that makes a new one.
    static std::weak_ptr<engine::Material> kept[2];
    if (auto material = kept[correct ? 1 : 0].lock()) return material;
    auto material = engine::Material::Create(correct ? Color(0.35f, 0.95f, 0.45f, 0.45f) : Color(1.0f, 0.25f, 0.2f, 0.5f),
                                              correct ? "GhostCorrect" : "GhostWrong");
    // The colours carry alpha 0.45 and 0.5, which show as see-through only on a transparent
    // material.
    material->SetTransparent(true);
    material->SetUnlit(true);
    kept[correct ? 1 : 0] = material;
    return material;
}

// Working state for one BuildGhost call. The look callback adds parts through Shape, and the mesh
// list grows with them so that the dummy can later recolour the whole ghost.
struct GhostBuilder {
    GameObject* root = nullptr;
    GameObject* pivot = nullptr;
    std::vector<engine::MeshRenderer*> meshes;

    // Adds one primitive to the look. Position, scale and Euler angles in degrees are local to the
    // pivot, so the shape follows when the pivot or the root moves.
    void Shape(engine::PrimitiveType type, const char* name, Vector3 position, Vector3 scale, Vector3 euler = {}) {
        GameObject* part = engine::CreatePrimitive(type, name);
        part->transform()->SetParent(pivot->transform(), false);
        part->transform()->SetLocalPosition(position);
        part->transform()->SetLocalScale(scale);
        part->transform()->SetLocalRotation(engine::Quaternion::Euler(euler));
        // A part left out of this list would never reach the dummy's SetMeshes call.
        meshes.push_back(part->GetComponent<engine::MeshRenderer>());
    }
};

// A ghost: the dummy and its trigger on the root, the look under the pivot (the first child).
// The trigger stands `size` high on a base sunk `sink` into the ground, so the ground it stands on
// always touches it.
template <class Look>
GameObject* BuildGhost(engine::PrefabContext& ctx, const char* building, Vector3 size, Look look) {
    // In metres. For the bonfire's 0.5 m height the centre lands at 0.25 - 0.05 = 0.2, so the
    // trigger spans -0.05 to 0.45 around the root's origin.
    constexpr float sink = 0.05f;
    GhostBuilder ghost;
    ghost.root = GameObject::Create(ctx.name(), ctx.world());
    ghost.pivot = GameObject::Create("Pivot", ctx.world());
    ghost.pivot->transform()->SetParent(ghost.root->transform(), false);
    // Must run before SetMeshes below, since it is the callback that fills ghost.meshes.
    look(ghost);
    auto* trigger = ghost.root->AddComponent<engine::BoxCollider>();
    trigger->SetSize(size);
    trigger->SetCenter({0, size.y * 0.5f - sink, 0});
    trigger->SetIsTrigger(true);
    // Blocker zones are triggers themselves, so the ghost's own trigger has to be able to meet
    // other triggers.
    trigger->SetMeetsTriggers(true);
    // Out of every view ray: the ghost must not stand in the way of the point it follows.
    ghost.root->SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
    auto* dummy = ghost.root->AddComponent<BuildingDummy>();
    // The prefab's "template" value names what gets built; the builder's own name is the fallback.
    dummy->SetBuildingTemplate(ctx.String("template", building));
    dummy->SetMeshes(ghost.meshes);
    dummy->SetMaterials(GhostMaterial(true), GhostMaterial(false));
    return ghost.root;
}

// The fire's ring of stones with its crossed logs, 1.2 m across.
GameObject* BuildBonfireGhost(engine::PrefabContext& ctx) {
    // The six stones sit 1.0472 rad (60 degrees) apart, closing the circle. Their centres lie 0.48
    // m out and each is 0.22 m wide, so the ring reaches 0.48 + 0.11 = 0.59 m, just inside the
    // trigger's half width of 0.6 m.
    return BuildGhost(ctx, "Bonfire", {1.2f, 0.5f, 1.2f}, [](GhostBuilder& g) {
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 1.0472f;
            g.Shape(engine::PrimitiveType::Sphere, "Stone", {0.48f * std::cos(a), 0.08f, 0.48f * std::sin(a)},
                    {0.22f, 0.16f, 0.22f});
        }
        // The logs share one centre and one 70 degree tilt; only the heading differs, at 0, 60 and
        // 120 degrees, which makes them cross.
        for (int i = 0; i < 3; ++i)
            g.Shape(engine::PrimitiveType::Cylinder, "Log", {0, 0.14f, 0}, {0.09f, 0.36f, 0.09f},
                    {70.0f, 60.0f * static_cast<float>(i), 0});
    });
}

// The lean-to's bed of boughs under its slanting roof, 2.2 m wide and 2.4 m deep.
GameObject* BuildShelterGhost(engine::PrefabContext& ctx) {
    // With the sink taken off, the trigger's top is at 1.6 - 0.05 = 1.55 m, the height of the
    // ridge's centre.
    return BuildGhost(ctx, "Shelter", {2.2f, 1.6f, 2.4f}, [](GhostBuilder& g) {
        // Half of the 0.16 m thickness as the centre's height puts the underside exactly on the
        // ground.
        g.Shape(engine::PrimitiveType::Box, "Boughs", {0, 0.08f, 0.1f}, {0.9f, 0.16f, 2.0f});
        g.Shape(engine::PrimitiveType::Box, "Roof", {0, 0.85f, 0.1f}, {2.2f, 0.06f, 2.3f}, {-38.0f, 0, 0});
        // The quarter turn about z lays the cylinder along x, across the shelter's width.
        g.Shape(engine::PrimitiveType::Cylinder, "Ridge", {0, 1.55f, -0.9f}, {0.1f, 1.15f, 0.1f}, {0, 0, 90});
    });
}

// The size is a template argument rather than a parameter, so each instance has the plain builder
// signature that PrefabRegistry::Register is given for the other prefabs. Only the width (1.0 or
// 0.7 m) and the building's name differ.
template <bool Large>
GameObject* BuildContainerGhost(engine::PrefabContext& ctx) {
    const float w = Large ? 1.0f : 0.7f;
    return BuildGhost(ctx, Large ? "CraftedContainerLarge" : "CraftedContainer", {w, 0.55f, 0.5f}, [w](GhostBuilder& g) {
        g.Shape(engine::PrimitiveType::Box, "Body", {0, 0.25f, 0}, {w, 0.5f, 0.5f});
        // The lid spans 0.49 to 0.55 m, overlapping the body's top by 1 cm so no gap shows, and
        // overhangs it by 2 cm on each side.
        g.Shape(engine::PrimitiveType::Box, "Lid", {0, 0.52f, 0}, {w + 0.04f, 0.06f, 0.54f});
    });
}

// A box volume that keeps placements out. values: "size" (metres, standing on the object's
// origin), "constructionAvailable" (false: the construction mode's pieces may not go there
// either), "restrictions" ([{"Template": prefab name, "IsBuildable": bool}]: the things that may).
GameObject* BuildBlockerZone(engine::PrefabContext& ctx) {
    // The zone component gets its rules first, then the box that gives it a volume. Without a
    // "restrictions" value the zone keeps the list it was created with.
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* zone = go->AddComponent<BuildingBlockerZone>();
    zone->SetConstructionAvailable(ctx.Bool("constructionAvailable", false));
    if (const engine::Json* entries = ctx.Find("restrictions")) {
        std::vector<BlockedDummy> restrictions;
        // Bad data must not stop the prefab from being built, so a format error ends in a warning
        // and a zone without exceptions.
        try {
            engine::JsonReader reader(engine::ReadMode::Settings, "[ConstructionPrefabs] " + ctx.name() + ":");
            reader.Read(*entries, restrictions);
        } catch (const engine::SaveFormatError& e) {
            engine::Log::Warning("[ConstructionPrefabs] " + ctx.name() + ": restrictions " + e.what() +
                                 ", the zone allows nothing");
            // The reader may have filled in some entries before it threw; dropping them keeps a
            // half-read list from letting anything in.
            restrictions.clear();
        }
        zone->SetRestrictions(std::move(restrictions));
    }
    // Lifting the centre by half the height puts the base on the origin: the default size of 4 x 3
    // x 4 reaches from y = 0 to y = 3.
    const Vector3 size = ctx.Vec3("size", {4, 3, 4});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y * 0.5f, 0});
    box->SetIsTrigger(true);
    // Keeps the invisible volume from catching rays that leave this layer out.
    go->SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
    return go;
}

// Tries the types in turn and returns the state of the first match. Components unknown here go to
// the construction mode's describer and then to the pieces' one, whose null result is passed on
// for anything unrelated.
engine::Json ConstructionComponentState(const engine::Component& component) {
    if (const auto* handler = dynamic_cast<const BuildingHandler*>(&component))
        return engine::Json::Object({{"active", handler->IsBuildingModeActive()},
                                     {"approved", handler->IsApproved()},
                                     {"type", std::string(engine::EnumName(handler->CurrentBuildingType()))},
                                     {"angle", handler->CurrentAngleY()}});
    if (const auto* dummy = dynamic_cast<const BuildingDummy*>(&component))
        return engine::Json::Object({{"condition", dummy->Condition()},
                                     {"touches", dummy->TouchedCount()},
                                     {"angleOk", dummy->AngleCondition()}});
    // "allows" is the number of restriction entries, and entries whose IsBuildable is false count
    // as well.
    if (const auto* zone = dynamic_cast<const BuildingBlockerZone*>(&component))
        return engine::Json::Object({{"constructionAvailable", zone->IsConstructionAvailable()},
                                     {"allows", static_cast<int>(zone->Restrictions().size())}});
    engine::Json mode = DescribeConstructionMode(component);
    if (!mode.IsNull()) return mode;
    return DescribeConstructionPiece(component);
}

// Gives a widget its image and returns it, so that the caller can go on to change it, as the icons
// do to switch off their raycast target.
engine::Image* Backing(GameObject* go, Color colour, const std::string& sprite) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetSprite(sprite);
    return image;
}

}  // namespace

// Builds a full-canvas root that carries the view and its canvas group, with both buttons anchored
// to the lower right corner. The buttons only forward input; what a press does is up to
// BuildingControlView.
void BuildBuildingControl(engine::World& world, GameObject* canvas) {
    GameObject* root = engine::CreateWidget(world, "BuildingControl", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* view = root->AddComponent<BuildingControlView>();
    view->SetCanvasGroup(group);
    const Color icon(0.97f, 0.98f, 1.0f, 1.0f);
    // Left of the interaction button, which reads Build while the mode lasts: turn nearest to it,
    // cancel beyond.
    GameObject* rotate = engine::CreateWidget(world, "RotateButton", root, {1.0f, 0.0f}, {-345, 430}, {96, 68});
    Backing(rotate, Color(0.1f, 0.12f, 0.15f, 0.7f), "rounded");
    // The icon lies over the button, so it must not take the pointer itself; presses then land on
    // the backing.
    Backing(engine::CreateWidget(world, "Icon", rotate, {0.5f, 0.5f}, {0, 0}, {38, 38}), icon, "icon:\u21bb")
        ->SetRaycastTarget(false);
    // Turning lasts as long as the finger is down, so this needs separate press and release
    // events, which a click handler would not give.
    auto* hold = rotate->AddComponent<engine::EventTrigger>();
    // The listeners hold a Ref instead of a raw pointer and test it on each event, so input
    // arriving without a live view does nothing.
    engine::Ref<BuildingControlView> ref = view;
    hold->AddListener(engine::EventTriggerType::PointerDown, [ref](engine::PointerEventData&) {
        if (BuildingControlView* v = ref.Get()) v->OnRotateButtonPressed();
    });
    hold->AddListener(engine::EventTriggerType::PointerUp, [ref](engine::PointerEventData&) {
        if (BuildingControlView* v = ref.Get()) v->OnRotateButtonUnpressed();
    });
    // 115 units left of the rotate button; both are 96 wide, which leaves a gap of 19.
    GameObject* cancel = engine::CreateWidget(world, "CancelButton", root, {1.0f, 0.0f}, {-460, 430}, {96, 68});
    Backing(cancel, Color(0.45f, 0.14f, 0.12f, 0.75f), "rounded");
    Backing(engine::CreateWidget(world, "Icon", cancel, {0.5f, 0.5f}, {0, 0}, {30, 30}), icon, "icon:\u2715")
        ->SetRaycastTarget(false);
    auto* button = cancel->AddComponent<engine::Button>();
    button->onClick.Add([ref] {
        if (BuildingControlView* v = ref.Get()) v->CancelButtonClick();
    });
}

// Has to run before any of these names is asked for. A ghost's name is not the name of what it
// builds: "SmallContainerGhost" stands for "CraftedContainer" unless its "template" value says
// otherwise.
void RegisterConstructionPrefabs() {
    engine::DebugHooks::AddComponentState(&ConstructionComponentState);
    engine::PrefabRegistry::Register("BonfireGhost", BuildBonfireGhost);
    engine::PrefabRegistry::Register("ShelterGhost", BuildShelterGhost);
    engine::PrefabRegistry::Register("SmallContainerGhost", BuildContainerGhost<false>);
    engine::PrefabRegistry::Register("LargeContainerGhost", BuildContainerGhost<true>);
    engine::PrefabRegistry::Register("BuildingBlockerZone", BuildBlockerZone);
    RegisterConstructionPieces();
    RegisterConstructionModePrefabs();
}
