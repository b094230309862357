#include "game/construction/ConstructionPieces.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/construction/ConstructionObject.h"
#include "game/construction/ConstructionObjectConfig.h"
#include "game/construction/ConstructionSaveSystem.h"
#include "game/player/HingeDoor.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using T = ConstructionObjectTypes;
using Z = ConstructionZoneTypes;

namespace {

// How a part is drawn: a content texture (metres per copy) over a colour, or the colour alone.
struct Look {
    const char* texture = nullptr;
    Color colour = Color::white();
    float repeat = 1.0f;
    Color emission = Color::black();
};

const Look kPlanks{"planks", Color(1, 1, 1, 1), 1.0f};
const Look kDarkPlanks{"planks", Color(0.55f, 0.45f, 0.38f, 1), 1.0f};
const Look kStone{"rock", Color(0.85f, 0.85f, 0.88f, 1), 1.5f};
const Look kLog{"log_wall", Color(1, 1, 1, 1), 1.2f};
const Look kBark{"bark", Color(1, 1, 1, 1), 1.0f};
const Look kSnow{"snow", Color(1, 1, 1, 1), 2.0f};
const Look kMetal{"metal", Color(0.55f, 0.57f, 0.6f, 1), 1.0f};
const Look kWood{nullptr, Color(0.5f, 0.35f, 0.21f, 1)};
const Look kPane{nullptr, Color(0.72f, 0.85f, 0.95f, 0.55f)};
const Look kWool{nullptr, Color(0.62f, 0.16f, 0.14f, 1)};
const Look kLinen{nullptr, Color(0.86f, 0.82f, 0.72f, 1)};
const Look kMoss{nullptr, Color(0.3f, 0.42f, 0.28f, 1)};
const Look kNavy{nullptr, Color(0.2f, 0.27f, 0.45f, 1)};
const Look kBrass{nullptr, Color(0.78f, 0.62f, 0.3f, 1)};
const Look kBlack{nullptr, Color(0.08f, 0.08f, 0.09f, 1)};
const Look kPaper{nullptr, Color(0.93f, 0.92f, 0.86f, 1)};
const Look kFlame{nullptr, Color(1.0f, 0.8f, 0.35f, 1), 1.0f, Color(1.0f, 0.6f, 0.2f, 1)};
const Look kGlow{nullptr, Color(1.0f, 0.95f, 0.75f, 1), 1.0f, Color(0.9f, 0.8f, 0.5f, 1)};

std::shared_ptr<engine::Material> MaterialOf(const Look& look) {
    using Key = std::tuple<std::string, float, float, float, float, float>;
    static std::map<Key, std::weak_ptr<engine::Material>> kept;
    const Key key{look.texture ? look.texture : "", look.colour.r, look.colour.g, look.colour.b, look.colour.a,
                  look.emission.r};
    if (auto material = kept[key].lock()) return material;
    auto material = engine::Material::Create(look.colour, look.texture ? look.texture : "Piece");
    if (look.texture) {
        if (auto texture = engine::Texture::Find(look.texture)) {
            material->SetMainTexture(texture);
            material->SetFloat(engine::Material::kMainTexRepeat, look.repeat);
        }
    }
    if (look.colour.a < 1.0f) material->SetTransparent(true);
    if (look.emission != Color::black()) material->SetEmissionColor(look.emission);
    kept[key] = material;
    return material;
}

int ConstructionLayer() { return PieceLayer; }
int ZoneLayerIndex() { return ZoneLayer; }

// One piece being made: its parts, zones, signal points and skins, handed to its ConstructionObject
// at the end.
class Kit {
public:
    Kit(engine::PrefabContext& ctx, T type) : _ctx(ctx) {
        _root = GameObject::Create(ctx.name(), ctx.world());
        Adopt(_root, type);
    }
    // A piece whose root another prefab made (the built boxes).
    Kit(engine::PrefabContext& ctx, T type, GameObject* root) : _ctx(ctx), _root(root) { Adopt(root, type); }

    GameObject* root() const { return _root; }
    GameObject* Child(const char* name, GameObject* parent = nullptr, Vector3 at = {}, Vector3 euler = {}) {
        GameObject* go = GameObject::Create(name, _ctx.world());
        go->transform()->SetParent((parent ? parent : _root)->transform(), false);
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalRotation(engine::Quaternion::Euler(euler));
        go->SetLayer(ConstructionLayer());
        return go;
    }
    // A drawn part without a collider.
    GameObject* Shape(PrimitiveType shape, const char* name, const Look& look, Vector3 at, Vector3 scale,
                      Vector3 euler = {}, GameObject* parent = nullptr) {
        GameObject* go = engine::CreatePrimitive(shape, name);
        go->transform()->SetParent((parent ? parent : _root)->transform(), false);
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalScale(scale);
        go->transform()->SetLocalRotation(engine::Quaternion::Euler(euler));
        go->SetLayer(ConstructionLayer());
        go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(MaterialOf(look));
        return go;
    }
    // A solid box the player walks on or against, undrawn; skins may come and go above it.
    void Solid(Vector3 at, Vector3 size, Vector3 euler = {}) {
        GameObject* go = Child("Solid", nullptr, at, euler);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
    }
    // A drawn box that is also solid.
    GameObject* Block(const char* name, const Look& look, Vector3 at, Vector3 size, Vector3 euler = {},
                      GameObject* parent = nullptr) {
        Solid(at, size, euler);
        return Shape(PrimitiveType::Box, name, look, at, size, euler, parent);
    }
    GameObject* Skin(int index) {
        GameObject* skin = Child(("Skin" + std::to_string(index)).c_str());
        _parts.skins.push_back(skin);
        return skin;
    }
    // A snap zone: its trigger `size` at `at`, and where a snapped piece goes and how it is turned.
    void Zone(Z type, Vector3 at, Vector3 size, Vector3 point, float pointYaw) {
        GameObject* go = GameObject::Create(std::string("Zone") + std::string(engine::EnumName(type)), _ctx.world());
        go->transform()->SetParent(_root->transform(), false);
        go->transform()->SetLocalPosition(at);
        go->SetLayer(ZoneLayerIndex());
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        GameObject* installation = GameObject::Create("Point", _ctx.world());
        installation->transform()->SetParent(go->transform(), false);
        installation->transform()->SetLocalPosition(point - at);
        installation->transform()->SetLocalRotation(engine::Quaternion::Euler(0, pointYaw, 0));
        auto* zone = go->AddComponent<ConstructionZoneTrigger>();
        zone->SetParts(box, type, installation->transform());
        Group(type).ZoneTriggers.emplace_back(zone);
    }
    // Where the piece's support rays start (floor and plane rays go down from 0.4 above it, wall
    // rays along the reverse of its forward).
    void Signal(Vector3 at, float yaw = 0.0f) {
        _parts.pointsToSendSignal.push_back(Child("SignalPoint", nullptr, at, {0, yaw, 0})->transform());
    }
    // The carving obstacle of the piece's footprint.
    void Obstacle(Vector3 center, Vector3 size) {
        auto* obstacle = _root->AddComponent<engine::NavMeshObstacle>();
        obstacle->SetShape(engine::NavMeshObstacleShape::Box);
        obstacle->SetCenter(center);
        obstacle->SetSize(size);
        obstacle->SetCarving(true);
        _parts.navMeshObstacle = obstacle;
    }
    GameObject* Finish() {
        // The build's puff: snow thrown up and wood chips falling back, half a second of it.
        GameObject* fx = GameObject::Create("BuildFx", _ctx.world());
        fx->transform()->SetParent(_root->transform(), false);
        fx->transform()->SetLocalPosition({0, 0.3f, 0});
        fx->transform()->SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));
        for (int i = 0; i < 2; ++i) {
            GameObject* emitter = GameObject::Create(i == 0 ? "Snow" : "Chips", _ctx.world());
            emitter->transform()->SetParent(fx->transform(), false);
            auto* particles = emitter->AddComponent<engine::ParticleSystem>();
            auto& main = particles->main();
            main.SetPlayOnAwake(false);
            main.SetLoop(false);
            main.SetDuration(0.4f);
            main.SetStartLifetime(i == 0 ? 1.2f : 0.9f);
            main.SetStartSpeed(i == 0 ? 2.5f : 3.5f);
            main.SetStartSize(i == 0 ? 0.18f : 0.06f);
            main.SetGravityModifier(i == 0 ? 0.2f : 1.0f);
            main.SetStartColor(i == 0 ? Color(0.95f, 0.97f, 1.0f, 0.8f) : Color(0.55f, 0.38f, 0.2f, 1.0f));
            main.SetMaxParticles(80);
            main.SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
            particles->emission().SetRateOverTime(i == 0 ? 150.0f : 90.0f);
            particles->shape().SetAngle(40.0f);
            particles->shape().SetRadius(0.8f);
            if (i == 0) _parts.constructionFx = particles;
        }
        auto* outline = _root->AddComponent<engine::Outline>();
        outline->SetEnabled(false);
        _parts.outline = outline;
        // The rim goes round each drawn part, which the take-apart aim switches with the root's.
        for (engine::MeshRenderer* part : _root->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (part->gameObject() != _root && !part->gameObject()->GetComponent<engine::Outline>())
                if (auto* rim = part->gameObject()->AddComponent<engine::Outline>()) {
                    rim->SetWidth(4.0f);
                    rim->SetEnabled(false);
                }
        _piece->SetParts(_parts);
        return _root;
    }

private:
    void Adopt(GameObject* root, T type) {
        root->SetLayer(ConstructionLayer());
        _piece = root->AddComponent<ConstructionObject>();
        _parts.type = type;
        _parts.config = ConstructionRecipes::Game().FirstOf(type);
        _parts.layerToRaycastCheck = engine::LayerMask(1 << ConstructionLayer());
    }
    ConstructionTriggerCollection& Group(Z type) {
        for (auto& group : _parts.triggers)
            if (group.ObjectType == type) return group;
        _parts.triggers.push_back({type, {}});
        return _parts.triggers.back();
    }

    engine::PrefabContext& _ctx;
    GameObject* _root = nullptr;
    ConstructionObject* _piece = nullptr;
    ConstructionObject::Parts _parts;
};

// ----- the house: a 3 m grid, each piece's origin at its foot -----------------------------------

constexpr float kCell = 3.0f;
constexpr float kDeck = 0.5f;      // the floor's top above its foot
constexpr float kWallHeight = 2.8f;

// A 3 x 3 m deck of 0.2 m on four log posts, its top 0.5 m above its foot. Zones: the four
// neighbouring floors, the four edges' walls (facing out), a stair outside each edge, its top.
GameObject* BuildBasement(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Basement);
    for (float x : {-1.35f, 1.35f})
        for (float z : {-1.35f, 1.35f})
            kit.Shape(PrimitiveType::Cylinder, "Post", kBark, {x, 0.15f, z}, {0.2f, 0.15f, 0.2f});
    const Look skins[3] = {kPlanks, kDarkPlanks, kStone};
    for (int i = 0; i < 3; ++i)
        kit.Shape(PrimitiveType::Box, "Deck", skins[i], {0, 0.4f, 0}, {kCell, 0.2f, kCell}, {}, kit.Skin(i));
    kit.Solid({0, 0.25f, 0}, {kCell, kDeck, kCell});
    const Vector3 sides[4] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    const float yaws[4] = {0, 180, 90, 270};
    for (const Vector3& s : sides) kit.Zone(Z::Basement, s * kCell + Vector3{0, 0.25f, 0}, {2.8f, 0.4f, 2.8f}, s * kCell, 0);
    for (int i = 0; i < 4; ++i) {
        const Vector3 edge = sides[i] * (kCell * 0.5f);
        const Vector3 along = sides[i].z != 0 ? Vector3{2.8f, 0.6f, 0.4f} : Vector3{0.4f, 0.6f, 2.8f};
        kit.Zone(Z::Wall, edge + Vector3{0, 0.8f, 0}, along, edge + Vector3{0, kDeck, 0}, yaws[i]);
    }
    for (int i = 0; i < 4; ++i) {
        const Vector3 edge = sides[i] * (kCell * 0.5f);
        const Vector3 size = sides[i].z != 0 ? Vector3{1.2f, 0.5f, 0.9f} : Vector3{0.9f, 0.5f, 1.2f};
        kit.Zone(Z::Stairs, edge + sides[i] * 0.45f + Vector3{0, 0.25f, 0}, size, edge, yaws[i]);
    }
    kit.Zone(Z::PlacedOnPlane, {0, kDeck + 0.01f, 0}, {2.8f, 0.02f, 2.8f}, {0, kDeck, 0}, 0);
    kit.Obstacle({0, 0.25f, 0}, {kCell, kDeck, kCell});
    return kit.Finish();
}

// The zones every full wall carries: things hung on either face, and on its top a flat roof, a
// pitched roof (both centred over the cell behind it) and a gable on the wall itself.
void WallZones(Kit& kit) {
    // Thin sheets on the faces: a hung thing goes where the aim meets the sheet, on the wall.
    kit.Zone(Z::HangedOnWall, {0, 1.4f, 0.11f}, {2.6f, 2.2f, 0.02f}, {0, 1.4f, 0.1f}, 0);
    kit.Zone(Z::HangedOnWall, {0, 1.4f, -0.11f}, {2.6f, 2.2f, 0.02f}, {0, 1.4f, -0.1f}, 180);
    kit.Zone(Z::Roof, {0, kWallHeight + 0.15f, 0}, {2.8f, 0.3f, 0.5f}, {0, kWallHeight, -kCell * 0.5f}, 0);
    kit.Zone(Z::RoofPitch, {0, kWallHeight + 0.15f, 0}, {2.8f, 0.3f, 0.5f}, {0, kWallHeight, -kCell * 0.5f}, 0);
    kit.Zone(Z::RoofWall, {0, kWallHeight + 0.15f, 0}, {2.8f, 0.3f, 0.5f}, {0, kWallHeight, 0}, 0);
    // A little inside the cell: the ray finds the floor behind the edge, not the edge itself.
    kit.Signal({0, 0, -0.1f});
    kit.Obstacle({0, 1.4f, 0}, {kCell, kWallHeight, 0.3f});
}

const Look kWallSkins[3] = {kLog, kPlanks, kStone};

// 3 x 2.8 x 0.2 m along local x, its outside towards +Z.
GameObject* BuildWall(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Wall);
    for (int i = 0; i < 3; ++i)
        kit.Shape(PrimitiveType::Box, "Logs", kWallSkins[i], {0, 1.4f, 0}, {kCell, kWallHeight, 0.2f}, {}, kit.Skin(i));
    kit.Solid({0, 1.4f, 0}, {kCell, kWallHeight, 0.2f});
    WallZones(kit);
    return kit.Finish();
}

// The wall round a 1 x 1 m opening at 1 m, closed by a pane that stops wind and view.
GameObject* BuildWallWithWindow(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::WallWithWindow);
    const struct {
        Vector3 at, size;
    } parts[4] = {{{0, 0.5f, 0}, {kCell, 1.0f, 0.2f}},
                  {{0, 2.4f, 0}, {kCell, 0.8f, 0.2f}},
                  {{-1.0f, 1.5f, 0}, {1.0f, 1.0f, 0.2f}},
                  {{1.0f, 1.5f, 0}, {1.0f, 1.0f, 0.2f}}};
    for (int i = 0; i < 3; ++i) {
        GameObject* skin = kit.Skin(i);
        for (const auto& p : parts) kit.Shape(PrimitiveType::Box, "Logs", kWallSkins[i], p.at, p.size, {}, skin);
    }
    for (const auto& p : parts) kit.Solid(p.at, p.size);
    kit.Block("Pane", kPane, {0, 1.5f, 0}, {1.0f, 1.0f, 0.04f});
    WallZones(kit);
    return kit.Finish();
}

// The wall round a 1 x 2.1 m doorway with its swinging leaf. A box on the "Door" layer fills the
// doorway: the player and the view pass through it and the leaf swings in it, but the room test
// finds the doorway shut. Two volumes inside and outside mark the door's two sides.
GameObject* BuildWallWithDoor(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::WallWithDoor);
    const struct {
        Vector3 at, size;
    } parts[3] = {{{-1.0f, 1.05f, 0}, {1.0f, 2.1f, 0.2f}},
                  {{1.0f, 1.05f, 0}, {1.0f, 2.1f, 0.2f}},
                  {{0, 2.45f, 0}, {kCell, 0.7f, 0.2f}}};
    for (int i = 0; i < 3; ++i) {
        GameObject* skin = kit.Skin(i);
        for (const auto& p : parts) kit.Shape(PrimitiveType::Box, "Logs", kWallSkins[i], p.at, p.size, {}, skin);
    }
    for (const auto& p : parts) kit.Solid(p.at, p.size);
    if (GameObject* leaf = engine::Instantiate("HingeDoor", kit.root()->transform(),
                                               engine::Json::Object({{"size", engine::Json::Object({{"x", 0.95f},
                                                                                                    {"y", 2.05f},
                                                                                                    {"z", 0.05f}})}})))
        leaf->transform()->SetLocalPosition({0, 1.04f, 0});
    GameObject* doorway = kit.Child("Doorway", nullptr, {0, 1.05f, 0});
    doorway->SetLayer(HingeDoor::DoorLayer);
    doorway->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 2.1f, 0.2f});
    for (float side : {0.6f, -0.6f}) {
        GameObject* point = kit.Child(side > 0 ? "DoorPointOutside" : "DoorPointInside", nullptr, {0, 1.0f, side});
        point->SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
        auto* box = point->AddComponent<engine::BoxCollider>();
        box->SetSize({1.0f, 2.0f, 0.6f});
        box->SetIsTrigger(true);
    }
    WallZones(kit);
    return kit.Finish();
}

// 3.4 x 3.4 m of planks under a layer of snow, its foot on the walls' tops. Zones: the four
// neighbouring flat roofs and a lamp's place under it.
GameObject* BuildRoofFlat(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::RoofFlat);
    kit.Block("Boards", kPlanks, {0, 0.075f, 0}, {3.4f, 0.15f, 3.4f});
    kit.Shape(PrimitiveType::Box, "Snow", kSnow, {0, 0.19f, 0}, {3.4f, 0.08f, 3.4f});
    const Vector3 sides[4] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    for (const Vector3& s : sides) {
        const Vector3 size = s.z != 0 ? Vector3{2.6f, 0.3f, 0.5f} : Vector3{0.5f, 0.3f, 2.6f};
        kit.Zone(Z::Roof, s * 1.7f + Vector3{0, 0.2f, 0}, size, s * kCell, 0);
    }
    kit.Zone(Z::UnderCeiling, {0, -0.01f, 0}, {2.6f, 0.02f, 2.6f}, {0, 0, 0}, 0);
    kit.Signal({0, 0, 0});
    return kit.Finish();
}

// Three steps of a sixth of a metre each (under the character's 0.35 m step) from the snow onto a
// floor's edge, leading away from it along +Z.
GameObject* BuildStair(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Stair);
    for (int i = 0; i < 3; ++i) {
        const float height = kDeck * static_cast<float>(3 - i) / 3.0f;
        kit.Block("Step", kPlanks, {0, height * 0.5f, 0.15f + 0.3f * static_cast<float>(i)}, {1.2f, height, 0.3f});
    }
    kit.Signal({0, 0.3f, -0.15f});
    kit.Obstacle({0, 0.25f, 0.45f}, {1.2f, kDeck, 0.9f});
    return kit.Finish();
}

// A gable of stepped log courses on a wall's top, narrowing to the ridge.
GameObject* BuildRoofWallTriangle(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::RoofWallTriangle);
    for (int i = 0; i < 4; ++i)
        kit.Block("Course", kLog, {0, 0.2f + 0.4f * static_cast<float>(i), 0}, {kCell - 0.8f * static_cast<float>(i), 0.4f, 0.2f});
    return kit.Finish();
}

// A 1.4 m course of logs on a wall's top, for a room higher than one wall.
GameObject* BuildRoofWallHalf(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::RoofWallHalf);
    kit.Block("Logs", kLog, {0, 0.7f, 0}, {kCell, 1.4f, 0.2f});
    return kit.Finish();
}

// Two slabs of planks at 30 degrees meeting at a ridge along local x, snow on each. Zones: the
// next pitched roofs along the ridge and a lamp's place under it.
GameObject* BuildRoofPitched(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::RoofPitched);
    for (float side : {1.0f, -1.0f}) {
        kit.Block("Slab", kPlanks, {0, 0.45f, 0.8f * side}, {3.4f, 0.15f, 1.95f}, {30.0f * side, 0, 0});
        kit.Shape(PrimitiveType::Box, "Snow", kSnow, {0, 0.53f, 0.8f * side}, {3.4f, 0.06f, 1.95f}, {30.0f * side, 0, 0});
    }
    for (float side : {1.0f, -1.0f})
        kit.Zone(Z::RoofPitch, {1.7f * side, 0.5f, 0}, {0.5f, 0.6f, 2.6f}, {kCell * side, 0, 0}, 0);
    kit.Zone(Z::UnderCeiling, {0, -0.01f, 0}, {2.6f, 0.02f, 2.6f}, {0, 0, 0}, 0);
    kit.Signal({0, 0, 0});
    return kit.Finish();
}

// ----- furniture: stands on a floor (its origin on the deck), hangs on a wall (its origin on the
// wall's face, its front towards +Z) or hangs under a roof ------------------------------------

void OnFloor(Kit& kit, Vector3 footprint) {
    kit.Signal({0, 0, 0});
    kit.Obstacle({0, footprint.y * 0.5f, 0}, footprint);
}

GameObject* BuildBedPiece(engine::PrefabContext& ctx, T type, const Look& blanket) {
    Kit kit(ctx, type);
    // The hut's bed itself, so a built bed sleeps as the hut's does.
    if (GameObject* bed = engine::Instantiate("Bed", kit.root()->transform())) bed->transform()->SetLocalPosition({});
    kit.Shape(PrimitiveType::Box, "Throw", blanket, {0, 0.4f, -0.55f}, {0.97f, 0.05f, 0.8f});
    OnFloor(kit, {1.0f, 0.6f, 2.05f});
    return kit.Finish();
}

GameObject* BuildBed1(engine::PrefabContext& ctx) { return BuildBedPiece(ctx, T::Bed, kWool); }
GameObject* BuildBed2(engine::PrefabContext& ctx) { return BuildBedPiece(ctx, T::Bed2, kNavy); }
GameObject* BuildBed3(engine::PrefabContext& ctx) { return BuildBedPiece(ctx, T::Bed3, kMoss); }

GameObject* BuildWorkbenchPiece(engine::PrefabContext& ctx, T type, int level) {
    Kit kit(ctx, type);
    if (GameObject* bench = engine::Instantiate("Workbench", kit.root()->transform(),
                                                engine::Json::Object({{"level", level}})))
        bench->transform()->SetLocalPosition({});
    OnFloor(kit, {1.6f, 0.9f, 0.8f});
    return kit.Finish();
}

GameObject* BuildWorkbench1(engine::PrefabContext& ctx) { return BuildWorkbenchPiece(ctx, T::Workbench, 1); }
GameObject* BuildWorkbench2(engine::PrefabContext& ctx) { return BuildWorkbenchPiece(ctx, T::Workbench2, 2); }
GameObject* BuildWorkbench3(engine::PrefabContext& ctx) { return BuildWorkbenchPiece(ctx, T::Workbench3, 3); }

// A stove of sheet metal on short legs with its pipe's stub; its fire comes with the stove.
GameObject* BuildFurnace(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Furnace);
    kit.Block("Body", kMetal, {0, 0.55f, 0}, {0.7f, 0.8f, 0.6f});
    kit.Shape(PrimitiveType::Box, "Door", kBlack, {0, 0.5f, 0.305f}, {0.35f, 0.3f, 0.02f});
    kit.Shape(PrimitiveType::Cylinder, "Pipe", kMetal, {0, 1.15f, -0.1f}, {0.16f, 0.2f, 0.16f});
    for (float x : {-0.3f, 0.3f})
        for (float z : {-0.25f, 0.25f}) kit.Shape(PrimitiveType::Box, "Leg", kMetal, {x, 0.075f, z}, {0.05f, 0.15f, 0.05f});
    OnFloor(kit, {0.7f, 1.0f, 0.6f});
    return kit.Finish();
}

// A hearth of stone against a wall, its opening towards +Z.
GameObject* BuildFireplace(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Fireplace);
    kit.Block("Back", kStone, {0, 0.8f, 0.15f}, {1.4f, 1.6f, 0.3f});
    for (float x : {-0.55f, 0.55f}) kit.Block("Cheek", kStone, {x, 0.45f, 0.5f}, {0.3f, 0.9f, 0.5f});
    kit.Block("Mantel", kStone, {0, 1.0f, 0.55f}, {1.5f, 0.2f, 0.6f});
    kit.Shape(PrimitiveType::Box, "Soot", kBlack, {0, 0.45f, 0.31f}, {0.8f, 0.7f, 0.02f});
    kit.Signal({0, 0.8f, 0});
    kit.Obstacle({0, 0.5f, 0.4f}, {1.5f, 1.0f, 0.8f});
    return kit.Finish();
}

// The built boxes are the container system's own templates, which recreates them with their
// contents at load: the piece is that box with its construction part.
template <bool Large>
GameObject* BuildContainerPiece(engine::PrefabContext& ctx) {
    GameObject* box = engine::PrefabRegistry::Build(Large ? "ConstructionContainerLarge" : "ConstructionContainer", ctx);
    if (!box) return nullptr;
    Kit kit(ctx, Large ? T::Closet : T::Box, box);
    OnFloor(kit, {Large ? 1.0f : 0.7f, 0.55f, 0.5f});
    return kit.Finish();
}

// A framed picture on a wall: its canvas in one of three colour schemes.
GameObject* BuildPainting(engine::PrefabContext& ctx, T type, Color sky, Color land) {
    Kit kit(ctx, type);
    kit.Block("Frame", kWood, {0, 0, 0.025f}, {0.8f, 0.6f, 0.05f});
    kit.Shape(PrimitiveType::Box, "Sky", Look{nullptr, sky}, {0, 0.08f, 0.052f}, {0.7f, 0.34f, 0.01f});
    kit.Shape(PrimitiveType::Box, "Land", Look{nullptr, land}, {0, -0.17f, 0.052f}, {0.7f, 0.16f, 0.01f});
    kit.Signal({0, 0, 0.05f});
    return kit.Finish();
}

GameObject* BuildPainting1(engine::PrefabContext& ctx) {
    return BuildPainting(ctx, T::Painting1, Color(0.55f, 0.7f, 0.85f, 1), Color(0.9f, 0.92f, 0.95f, 1));
}
GameObject* BuildPainting2(engine::PrefabContext& ctx) {
    return BuildPainting(ctx, T::Painting2, Color(0.95f, 0.6f, 0.35f, 1), Color(0.2f, 0.3f, 0.22f, 1));
}
GameObject* BuildPainting3(engine::PrefabContext& ctx) {
    return BuildPainting(ctx, T::Painting3, Color(0.12f, 0.15f, 0.3f, 1), Color(0.75f, 0.78f, 0.85f, 1));
}

GameObject* BuildSeat(engine::PrefabContext& ctx, T type, float width, const Look& cloth, bool arms) {
    Kit kit(ctx, type);
    kit.Block("Seat", cloth, {0, 0.3f, 0}, {width, 0.2f, 0.8f});
    kit.Block("Back", cloth, {0, 0.65f, -0.32f}, {width, 0.6f, 0.16f});
    kit.Shape(PrimitiveType::Box, "Base", kWood, {0, 0.1f, 0}, {width, 0.2f, 0.78f});
    if (arms)
        for (float x : {-1.0f, 1.0f})
            kit.Block("Arm", cloth, {x * (width * 0.5f + 0.08f), 0.45f, 0}, {0.16f, 0.5f, 0.8f});
    OnFloor(kit, {width + (arms ? 0.32f : 0.0f), 0.95f, 0.8f});
    return kit.Finish();
}

GameObject* BuildCouch1(engine::PrefabContext& ctx) { return BuildSeat(ctx, T::Couch1, 1.8f, kNavy, true); }
GameObject* BuildCouch2(engine::PrefabContext& ctx) { return BuildSeat(ctx, T::Couch2, 1.8f, kMoss, true); }
GameObject* BuildArmchair1(engine::PrefabContext& ctx) { return BuildSeat(ctx, T::Armchair1, 0.7f, kWool, true); }
GameObject* BuildArmchair2(engine::PrefabContext& ctx) { return BuildSeat(ctx, T::Armchair2, 0.7f, kLinen, true); }

GameObject* BuildBench(engine::PrefabContext& ctx, T type, bool back) {
    Kit kit(ctx, type);
    kit.Block("Seat", kPlanks, {0, 0.42f, 0}, {1.4f, 0.06f, 0.4f});
    for (float x : {-0.6f, 0.6f}) kit.Shape(PrimitiveType::Box, "Leg", kWood, {x, 0.2f, 0}, {0.08f, 0.4f, 0.36f});
    if (back) kit.Block("Back", kPlanks, {0, 0.75f, -0.18f}, {1.4f, 0.3f, 0.05f});
    OnFloor(kit, {1.4f, back ? 0.9f : 0.45f, 0.4f});
    return kit.Finish();
}

GameObject* BuildBench1(engine::PrefabContext& ctx) { return BuildBench(ctx, T::Bench1, false); }
GameObject* BuildBench2(engine::PrefabContext& ctx) { return BuildBench(ctx, T::Bench2, true); }

// A coat stand: a post on a cross foot with four pegs near the top.
GameObject* BuildHanger(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Hanger);
    kit.Block("Post", kWood, {0, 0.9f, 0}, {0.08f, 1.8f, 0.08f});
    kit.Shape(PrimitiveType::Box, "Foot", kWood, {0, 0.03f, 0}, {0.5f, 0.06f, 0.08f});
    kit.Shape(PrimitiveType::Box, "Foot", kWood, {0, 0.03f, 0}, {0.08f, 0.06f, 0.5f});
    for (int i = 0; i < 4; ++i)
        kit.Shape(PrimitiveType::Cylinder, "Peg", kBrass, {0, 1.65f, 0}, {0.03f, 0.14f, 0.03f},
                  {60, 90.0f * static_cast<float>(i), 0});
    OnFloor(kit, {0.5f, 1.8f, 0.5f});
    return kit.Finish();
}

// A table with its top as a place for a lamp, a record player or a rabbit.
GameObject* BuildTable(engine::PrefabContext& ctx, T type, Vector3 top, const Look& look) {
    Kit kit(ctx, type);
    kit.Block("Top", look, {0, top.y - 0.03f, 0}, {top.x, 0.06f, top.z});
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            kit.Shape(PrimitiveType::Box, "Leg", kWood, {x * (top.x * 0.5f - 0.06f), (top.y - 0.06f) * 0.5f, z * (top.z * 0.5f - 0.06f)},
                      {0.06f, top.y - 0.06f, 0.06f});
    kit.Solid({0, (top.y - 0.06f) * 0.5f, 0}, {top.x, top.y - 0.06f, top.z});
    kit.Zone(Z::PlacedOnPlane, {0, top.y + 0.01f, 0}, {top.x - 0.1f, 0.02f, top.z - 0.1f}, {0, top.y, 0}, 0);
    OnFloor(kit, {top.x, top.y, top.z});
    return kit.Finish();
}

GameObject* BuildTable1(engine::PrefabContext& ctx) { return BuildTable(ctx, T::Table1, {1.4f, 0.76f, 0.8f}, kPlanks); }
GameObject* BuildTable2(engine::PrefabContext& ctx) { return BuildTable(ctx, T::Table2, {0.6f, 0.5f, 0.6f}, kDarkPlanks); }

// A board on two brackets on a wall, its top a place for small things.
GameObject* BuildWallShelf(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::WallShelf);
    kit.Block("Board", kPlanks, {0, 0, 0.14f}, {0.9f, 0.04f, 0.28f});
    for (float x : {-0.35f, 0.35f}) kit.Shape(PrimitiveType::Box, "Bracket", kWood, {x, -0.1f, 0.08f}, {0.03f, 0.2f, 0.16f});
    kit.Zone(Z::PlacedOnPlane, {0, 0.03f, 0.14f}, {0.8f, 0.02f, 0.24f}, {0, 0.02f, 0.14f}, 0);
    kit.Signal({0, 0, 0.02f});
    return kit.Finish();
}

// A candle in a brass holder on the wall.
GameObject* BuildCandle(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Candle);
    kit.Block("Holder", kBrass, {0, 0, 0.08f}, {0.1f, 0.02f, 0.16f});
    kit.Shape(PrimitiveType::Cylinder, "Wax", kPaper, {0, 0.08f, 0.12f}, {0.04f, 0.07f, 0.04f});
    kit.Shape(PrimitiveType::Sphere, "Flame", kFlame, {0, 0.18f, 0.12f}, {0.025f, 0.05f, 0.025f});
    kit.Signal({0, 0, 0.02f});
    return kit.Finish();
}

// An oil lamp standing on a table or shelf: a brass foot and a glass chimney.
GameObject* BuildOilLamp(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::OilLamp);
    kit.Block("Foot", kBrass, {0, 0.05f, 0}, {0.14f, 0.1f, 0.14f});
    kit.Shape(PrimitiveType::Cylinder, "Glass", kPane, {0, 0.2f, 0}, {0.09f, 0.1f, 0.09f});
    kit.Shape(PrimitiveType::Sphere, "Flame", kFlame, {0, 0.18f, 0}, {0.02f, 0.04f, 0.02f});
    kit.Signal({0, 0, 0});
    return kit.Finish();
}

// A bulb hanging from its cord under a roof.
GameObject* BuildBulb(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Bulb);
    kit.Shape(PrimitiveType::Cylinder, "Cord", kBlack, {0, -0.2f, 0}, {0.01f, 0.2f, 0.01f});
    kit.Block("Socket", kBlack, {0, -0.42f, 0}, {0.05f, 0.05f, 0.05f});
    kit.Shape(PrimitiveType::Sphere, "Bulb", kGlow, {0, -0.5f, 0}, {0.1f, 0.12f, 0.1f});
    for (float x : {-0.3f, 0.3f}) kit.Signal({x, -0.5f, 0});
    kit.Signal({0, -0.5f, 0.3f});
    return kit.Finish();
}

// A string of small lights along a wall.
GameObject* BuildGarland(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Garland);
    kit.Block("Wire", kBlack, {0, 0, 0.02f}, {1.6f, 0.01f, 0.01f});
    const Color colours[4] = {Color(1, 0.3f, 0.25f, 1), Color(1, 0.85f, 0.3f, 1), Color(0.35f, 0.8f, 0.4f, 1),
                              Color(0.35f, 0.55f, 1, 1)};
    for (int i = 0; i < 8; ++i) {
        const Color c = colours[i % 4];
        kit.Shape(PrimitiveType::Sphere, "Light", Look{nullptr, c, 1.0f, c * 0.6f},
                  {-0.7f + 0.2f * static_cast<float>(i), -0.04f - 0.03f * static_cast<float>(i % 2), 0.03f}, {0.04f, 0.05f, 0.04f});
    }
    kit.Signal({0, 0, 0.02f});
    return kit.Finish();
}

GameObject* BuildCalendar(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Calendar);
    kit.Block("Back", kWood, {0, 0, 0.01f}, {0.3f, 0.4f, 0.02f});
    kit.Shape(PrimitiveType::Box, "Page", kPaper, {0, -0.03f, 0.022f}, {0.26f, 0.3f, 0.005f});
    kit.Shape(PrimitiveType::Box, "Head", kWool, {0, 0.15f, 0.022f}, {0.26f, 0.06f, 0.005f});
    kit.Signal({0, 0, 0.02f});
    return kit.Finish();
}

// A tall case clock standing on the floor against a wall.
GameObject* BuildClock(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Clock);
    kit.Block("Case", kDarkPlanks, {0, 0.95f, 0}, {0.5f, 1.9f, 0.3f});
    kit.Shape(PrimitiveType::Cylinder, "Face", kPaper, {0, 1.55f, 0.16f}, {0.34f, 0.01f, 0.34f}, {90, 0, 0});
    kit.Shape(PrimitiveType::Box, "Hand", kBlack, {0, 1.6f, 0.17f}, {0.015f, 0.12f, 0.005f});
    kit.Shape(PrimitiveType::Sphere, "Pendulum", kBrass, {0, 0.7f, 0.16f}, {0.12f, 0.12f, 0.02f});
    OnFloor(kit, {0.5f, 1.9f, 0.3f});
    return kit.Finish();
}

GameObject* BuildThermometer(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Thermometer);
    kit.Block("Board", kWood, {0, 0, 0.01f}, {0.08f, 0.35f, 0.02f});
    kit.Shape(PrimitiveType::Cylinder, "Tube", kPane, {0, 0.02f, 0.03f}, {0.015f, 0.14f, 0.015f});
    kit.Shape(PrimitiveType::Sphere, "Bulb", kWool, {0, -0.13f, 0.03f}, {0.03f, 0.03f, 0.03f});
    kit.Signal({0, 0, 0.02f});
    return kit.Finish();
}

// A guitar hung on the wall by its neck.
GameObject* BuildGuitar(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Guitar);
    kit.Shape(PrimitiveType::Sphere, "Body", kWood, {0, -0.25f, 0.06f}, {0.38f, 0.48f, 0.1f});
    kit.Shape(PrimitiveType::Cylinder, "Hole", kBlack, {0, -0.2f, 0.11f}, {0.09f, 0.005f, 0.09f}, {90, 0, 0});
    kit.Block("Neck", kDarkPlanks, {0, 0.2f, 0.06f}, {0.06f, 0.5f, 0.03f});
    kit.Solid({0, -0.25f, 0.06f}, {0.38f, 0.48f, 0.1f});
    kit.Signal({0, 0, 0.02f});
    return kit.Finish();
}

// A record player on a table: its case, the platter and a record.
GameObject* BuildVinyl(engine::PrefabContext& ctx) {
    Kit kit(ctx, T::Vinyl);
    kit.Block("Case", kDarkPlanks, {0, 0.06f, 0}, {0.45f, 0.12f, 0.35f});
    kit.Shape(PrimitiveType::Cylinder, "Record", kBlack, {-0.03f, 0.125f, 0}, {0.3f, 0.005f, 0.3f});
    kit.Shape(PrimitiveType::Cylinder, "Label", kWool, {-0.03f, 0.13f, 0}, {0.09f, 0.004f, 0.09f});
    kit.Shape(PrimitiveType::Box, "Arm", kMetal, {0.16f, 0.14f, 0.05f}, {0.02f, 0.02f, 0.2f}, {0, 20, 0});
    kit.Signal({0, 0, 0});
    return kit.Finish();
}

// A stuffed animal standing still: the species' own model.
GameObject* BuildTrophy(engine::PrefabContext& ctx, T type, const char* model, Vector3 box) {
    Kit kit(ctx, type);
    if (GameObject* figure = engine::Instantiate("Model", kit.root()->transform(), engine::Json::Object({{"model", model}})))
        figure->transform()->SetLocalPosition({});
    kit.Solid({0, box.y * 0.5f, 0}, box);
    OnFloor(kit, box);
    return kit.Finish();
}

GameObject* BuildBear(engine::PrefabContext& ctx) { return BuildTrophy(ctx, T::Bear, "Animal_Bear", {0.9f, 1.3f, 2.0f}); }
GameObject* BuildDeer(engine::PrefabContext& ctx) { return BuildTrophy(ctx, T::Deer, "Animal_Deer", {0.5f, 1.6f, 1.5f}); }
GameObject* BuildRabbit(engine::PrefabContext& ctx) { return BuildTrophy(ctx, T::Rabbit, "Animal_Rabbit", {0.25f, 0.3f, 0.45f}); }
GameObject* BuildWolf(engine::PrefabContext& ctx) { return BuildTrophy(ctx, T::Wolf, "Animal_Wolf", {0.45f, 0.9f, 1.3f}); }

using Factory = GameObject* (*)(engine::PrefabContext&);

// By type value.
const Factory kFactories[ConstructionObjectTypesCount] = {
    BuildBasement,  BuildWall,      BuildWallWithWindow, BuildWallWithDoor, BuildRoofFlat, BuildStair,
    BuildRoofWallTriangle, BuildRoofWallHalf, BuildRoofPitched, BuildBed1, BuildWorkbench1, BuildFurnace,
    BuildContainerPiece<false>, BuildContainerPiece<true>, BuildPainting1, BuildPainting2, BuildPainting3,
    BuildBed2, BuildBed3, BuildCouch1, BuildCouch2, BuildArmchair1, BuildArmchair2, BuildBench1, BuildBench2,
    BuildHanger, BuildTable1, BuildTable2, BuildWallShelf, BuildCandle, BuildOilLamp, BuildBulb, BuildGarland,
    BuildWorkbench2, BuildWorkbench3, BuildCalendar, BuildClock, BuildBear, BuildDeer, BuildRabbit, BuildWolf,
    BuildThermometer, BuildFireplace, BuildGuitar, BuildVinyl,
};

// "ConstructionSaveSystem": values "templates" (the piece templates by type value; by default
// each type's own "Piece_<Type>").
GameObject* BuildConstructionSaveSystem(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* system = go->AddComponent<ConstructionSaveSystem>();
    std::vector<std::string> templates;
    for (int i = 0; i < ConstructionObjectTypesCount; ++i)
        templates.push_back(PieceTemplateName(static_cast<T>(i)));
    if (const engine::Json* list = ctx.Find("templates"); list && list->IsArray()) {
        templates.clear();
        for (std::size_t i = 0; i < list->size(); ++i)
            templates.push_back((*list)[i].IsString() ? (*list)[i].AsString() : std::string());
    }
    system->SetPieceTemplates(std::move(templates));
    return go;
}

}  // namespace

std::string PieceTemplateName(ConstructionObjectTypes type) { return "Piece_" + std::string(engine::EnumName(type)); }

bool HasPieceTemplate(ConstructionObjectTypes type) {
    return IsConstructionObjectType(static_cast<int>(type)) && engine::PrefabRegistry::Has(PieceTemplateName(type));
}

void RegisterConstructionPieces() {
    if (engine::Layers::LayerToName(PieceLayer).empty()) engine::Layers::SetName(PieceLayer, PieceLayerName);
    if (engine::Layers::LayerToName(ZoneLayer).empty()) engine::Layers::SetName(ZoneLayer, ZoneLayerName);
    // The leaf of a built door swings inside the doorway's box on its own layer.
    engine::Physics::IgnoreLayerCollision(HingeDoor::DoorLayer, HingeDoor::DoorLayer);
    for (int i = 0; i < ConstructionObjectTypesCount; ++i)
        engine::PrefabRegistry::Register(PieceTemplateName(static_cast<T>(i)), kFactories[i]);
    engine::PrefabRegistry::Register("ConstructionSaveSystem", BuildConstructionSaveSystem);
}

engine::Json DescribeConstructionPiece(const engine::Component& component) {
    if (const auto* system = dynamic_cast<const ConstructionSaveSystem*>(&component))
        return engine::Json::Object({{"enterCount", system->EnterCount()}});
    const auto* piece = dynamic_cast<const ConstructionObject*>(&component);
    if (!piece) return engine::Json();
    engine::Json zones = engine::Json::Array();
    auto triple = [](Vector3 v) { return engine::Json::Array({v.x, v.y, v.z}); };
    for (const ConstructionTriggerCollection& group : piece->Triggers())
        for (const auto& ref : group.ZoneTriggers) {
            const ConstructionZoneTrigger* zone = ref.Get();
            if (!zone) continue;
            const engine::Transform* point = zone->Point();
            zones.PushBack(engine::Json::Object({{"type", std::string(engine::EnumName(group.ObjectType))},
                                             {"free", zone->IsFree()},
                                             {"point", point ? triple(point->position()) : engine::Json()},
                                             {"angles", point ? triple(point->eulerAngles()) : engine::Json()}}));
        }
    return engine::Json::Object({{"type", std::string(engine::EnumName(piece->Type()))},
                                 {"skin", piece->SkinNumber()},
                                 {"connections", piece->ConnectedCount()},
                                 {"zones", std::move(zones)}});
}
