/*
 * Builds the breakable scene objects in code and registers one builder under each prefab name. A
 * breakable's builder creates the root and its ray collider, passes both to BreakableRoot for the
 * common wiring, then adds the visible parts, sounds and particles and hands the component what it
 * needs for breaking. Rock pieces and crate boards are built up front under an inactive holder,
 * and every loose part has a kinematic body until it is freed. Links to other scene objects, such
 * as a crate's loot or the handler's list, are filled in by path callbacks.
 */
#include "game/world/BreakablePrefabs.h"

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/Container.h"
#include "game/shell/Interactable.h"
#include "game/world/BreakableObjectSettings.h"
#include "game/world/BreakablesHandler.h"
#include "game/world/DestroyableCrate.h"
#include "game/world/FallingTree.h"
#include "game/world/Rock.h"
#include "game/world/Tree.h"
#include "game/world/TreeCatcher.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Position, rotation and scale are all relative to the parent. A collider later added to a part is
// sized in the part's scaled space, so its numbers are fractions of the part, not metres.
GameObject* Part(engine::PrimitiveType shape, const std::string& name, GameObject* parent, Vector3 position,
                 Vector3 scale, Color colour, Vector3 euler = {}) {
    GameObject* go = engine::CreatePrimitive(shape, name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(colour, name));
    return go;
}

GameObject* Empty(const std::string& name, GameObject* parent, Vector3 position = {}) {
    GameObject* go = GameObject::Create(name, parent->world());
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(position);
    return go;
}

// A body that waits, still and out of the simulation's pull, until its object breaks.
engine::Rigidbody* KinematicBody(GameObject* go, float mass) {
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    // Whoever frees the body has to undo both settings: clearing the kinematic flag alone would
    // leave it floating without gravity.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return body;
}

std::vector<std::shared_ptr<engine::AudioClip>> Clips(std::initializer_list<const char*> paths) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (const char* path : paths) clips.push_back(engine::AudioClip::LoadContent(path));
    return clips;
}

// A sound in the world that follows the game's pause; `clip` plays each time it is enabled.
engine::AudioSource* WorldSource(GameObject* go, std::shared_ptr<engine::AudioClip> clip = nullptr) {
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetSpatialBlend(1.0f);
    source->SetMaxDistance(40.0f);
    source->SetPausesWithGame(true);
    // A source without a clip stays enabled and serves one-shot sounds. One with a clip starts
    // disabled, so that play on awake waits until something enables it.
    if (clip) {
        source->SetClip(std::move(clip));
        source->SetPlayOnAwake(true);
        source->SetEnabled(false);
    }
    return source;
}

// A little burst of chips at the point of a blow; it plays where the prefab put it.
engine::ParticleSystem* HitFx(GameObject* parent, Vector3 position, Color colour) {
    GameObject* go = Empty("HitFx", parent, position);
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    auto& main = fx->main();
    // Without looping, each Play gives one short burst; play on awake is off too, or every
    // breakable would throw chips when its scene starts.
    main.SetLoop(false);
    main.SetPlayOnAwake(false);
    main.SetDuration(0.15f);
    main.SetStartLifetime(0.6f);
    main.SetStartSpeed(2.5f);
    main.SetStartSize(0.07f);
    main.SetStartColor(colour);
    main.SetGravityModifier(1.0f);
    main.SetMaxParticles(40);
    // Over the 0.15 s duration this emits about 24 chips (160 x 0.15), which fits under the cap of
    // 40.
    fx->emission().SetRateOverTime(160.0f);
    fx->shape().SetAngle(35.0f);
    fx->shape().SetRadius(0.05f);
    return fx;
}

// The outline, the look collider and the common set-up of every breakable on its root.
template <class T>
T* BreakableRoot(engine::PrefabContext& ctx, GameObject* root, const char* defaultSettings, engine::Collider* ray) {
    // The component reads its settings when it wakes to choose its starting health, so they must
    // be set before then; otherwise it would start from the default.
    root->SetLayer(Interactable::Layer);
    auto* breakable = root->AddComponent<T>();
    breakable->SetHitSettings(BreakableObjectSettings::Load(ctx.String("settings", defaultSettings)));
    breakable->SetInteractionType(InteractionTypes::Hit);
    // The outline sits on the root next to the ray collider. FocusCollider looks on the outline's
    // object, so for these prefabs the focus collider and the ray collider are the same one, and
    // enabling either enables both.
    auto* outline = root->AddComponent<engine::Outline>();
    outline->SetEnabled(false);
    breakable->SetOutline(outline);
    breakable->SetRaycastCollider(ray);
    return breakable;
}

// values: "settings" (the BreakableObjectSettings record, "BreakablePine"). A stump with the trunk
// standing on it; the trunk carries the crown and is the body that falls.
GameObject* BuildPine(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    // Reaches from the ground to 4.4 m and is wider than the trunk's own capsule (0.32 against
    // 0.18), so it encloses the trunk from the sides.
    auto* ray = root->AddComponent<engine::CapsuleCollider>();
    ray->SetRadius(0.32f);
    ray->SetHeight(4.4f);
    ray->SetCenter({0, 2.2f, 0});
    auto* tree = BreakableRoot<Tree>(ctx, root, "BreakablePine", ray);
    root->AddComponent<TreeCatcher>();

    const Color bark(0.29f, 0.21f, 0.15f, 1), needles(0.18f, 0.31f, 0.24f, 1), snow(0.93f, 0.95f, 0.97f, 1);
    // Centred at 0.175 with a vertical scale of 0.175, the stump tops out at 0.35, the height
    // where Trunk starts. Its box, 2.0 high before scaling, is also 2.0 x 0.175 = 0.35 m high.
    // Change these numbers together.
    GameObject* stump = Part(engine::PrimitiveType::Cylinder, "Stump", root, {0, 0.175f, 0}, {0.4f, 0.175f, 0.4f}, bark);
    // A box of the stump's own size: it must end where the trunk begins, or the freed trunk would
    // start inside it and be thrown up.
    stump->AddComponent<engine::BoxCollider>()->SetSize({0.9f, 2.0f, 0.9f});
    // A child of the root, not of the trunk, so the pale disc stays on the stump when the trunk
    // falls.
    Part(engine::PrimitiveType::Cylinder, "Cut", root, {0, 0.352f, 0}, {0.36f, 0.004f, 0.36f}, Color(0.78f, 0.64f, 0.45f, 1));

    GameObject* trunk = Empty("Trunk", root, {0, 0.35f, 0});
    engine::Rigidbody* body = KinematicBody(trunk, 150.0f);
    body->SetAngularDrag(0.2f);
    // Height 4.2 around a centre of 2.1 puts the capsule's lower end exactly at the trunk's
    // origin, which is the cut.
    auto* trunkCollider = trunk->AddComponent<engine::CapsuleCollider>();
    trunkCollider->SetRadius(0.18f);
    trunkCollider->SetHeight(4.2f);
    trunkCollider->SetCenter({0, 2.1f, 0});
    trunk->AddComponent<FallingTree>()->SetTree(tree);
    Part(engine::PrimitiveType::Cylinder, "Bark", trunk, {0, 0.8f, 0}, {0.35f, 0.8f, 0.35f}, bark);
    GameObject* crown = Part(engine::PrimitiveType::Cone, "Crown", trunk, {0, 2.2f, 0}, {2.4f, 4.16f, 2.4f}, needles);
    // The crown's bulk, so the felled tree lies on its branches instead of its axis.
    auto* crownCollider = crown->AddComponent<engine::BoxCollider>();
    // Scaled by the crown, the box is 1.32 x 3.33 x 1.32 m. Its centre drops by 0.1 x 4.16 = 0.42
    // m, so it spans about 0.12 to 3.45 m above the cut.
    crownCollider->SetSize({0.55f, 0.8f, 0.55f});
    crownCollider->SetCenter({0, -0.1f, 0});
    Part(engine::PrimitiveType::Cone, "Snow", trunk, {0, 3.8f, 0}, {1.1f, 1.44f, 1.1f}, snow);

    auto* obstacle = root->AddComponent<engine::NavMeshObstacle>();
    obstacle->SetShape(engine::NavMeshObstacleShape::Capsule);
    obstacle->SetRadius(0.4f);
    obstacle->SetHeight(2.0f);

    auto* source = WorldSource(root);
    // The break list is empty on purpose of the data: PlayOneOf then plays nothing, and the fall
    // and crash come from their own sources below.
    tree->SetSounds(source, Clips({"audio/chop_1.wav", "audio/chop_2.wav"}), {});
    tree->SetHitFx(HitFx(root, {0, 1.0f, 0}, Color(0.78f, 0.64f, 0.45f, 1)));
    Tree::Parts parts;
    parts.trunk = body;
    parts.objectToUncutLayer = trunk;
    parts.navObstacle = obstacle;
    // Each of these sounds has its own child object and source, so enabling one starts neither the
    // other nor the hit source on the root.
    parts.fallTreeSource = WorldSource(Empty("FallSound", root, {0, 1, 0}), engine::AudioClip::LoadContent("audio/tree_fall.wav"));
    parts.fellTreeSource = WorldSource(Empty("CrashSound", root, {0, 1, 0}), engine::AudioClip::LoadContent("audio/tree_crash.wav"));
    tree->SetParts(parts);
    return root;
}

// values: "settings" ("BreakableBoulder"), "size" (the rock's extent in m, 2.2 x 1.4 x 1.8). Half
// of it lies under the ground, as boulders do; its eight pieces fill the half above.
GameObject* BuildBoulder(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    const Vector3 size = ctx.Vec3("size", {2.2f, 1.4f, 1.8f});
    // An optional "color" value tints the body, the bump and the pieces; the snow keeps its fixed
    // colour.
    const Color stone = ctx.Colour("color", Color(0.43f, 0.45f, 0.48f, 1));
    auto* ray = root->AddComponent<engine::BoxCollider>();
    // Covers only the half above ground. At the default size the box is 1.98 x 0.7 x 1.62 m with
    // its centre at 0.35, so it runs from 0 to 0.7, the top of the body.
    ray->SetSize({size.x * 0.9f, size.y * 0.5f, size.z * 0.9f});
    ray->SetCenter({0, size.y * 0.25f, 0});
    auto* rock = BreakableRoot<Rock>(ctx, root, "BreakableBoulder", ray);

    GameObject* model = Empty("Model", root);
    Part(engine::PrimitiveType::Sphere, "Body", model, {}, size, stone);
    Part(engine::PrimitiveType::Sphere, "Bump", model, {size.x * 0.22f, size.y * 0.2f, -size.z * 0.1f},
         size * 0.55f, Color(stone.r * 0.92f, stone.g * 0.92f, stone.b * 0.94f, 1));
    Part(engine::PrimitiveType::Sphere, "Snow", model, {-size.x * 0.08f, size.y * 0.3f, size.z * 0.05f},
         {size.x * 0.6f, size.y * 0.18f, size.z * 0.55f}, Color(0.93f, 0.95f, 0.97f, 1));

    GameObject* cells = Empty("Pieces", root);
    std::vector<engine::Rigidbody*> pieces;
    // At the default size a lower piece is about 0.92 x 0.31 x 0.76 m. All piece measures are
    // shares of the rock's size, so a resized boulder still breaks into fitting pieces.
    const Vector3 piece{size.x * 0.42f, size.y * 0.22f, size.z * 0.42f};
    int index = 0;
    for (int layer = 0; layer < 2; ++layer)
        for (int ix = 0; ix < 2; ++ix)
            for (int iz = 0; iz < 2; ++iz) {
                // The offsets of -0.5 and 0.5 place the pieces on both sides of the centre. At the
                // default size x is -0.484 or 0.484 and the layers sit at 0.161 and 0.483. Before
                // it is turned, a lower piece therefore spans about 0.007 to 0.315 and starts just
                // above the ground.
                const Vector3 at{(ix - 0.5f) * size.x * 0.44f, (0.5f + layer) * size.y * 0.23f, (iz - 0.5f) * size.z * 0.44f};
                // Cycles through 0.90, 0.94 and 0.98 so that neighbouring pieces can be told
                // apart.
                const float shade = 0.9f + 0.04f * static_cast<float>(index % 3);
                // The turn comes from the index instead of a random draw, so every boulder breaks
                // into the same pieces. Piece 5 gets 5 x 37 % 90 = 5 degrees about x and 5 x 53 %
                // 180 = 85 about y.
                GameObject* go = Part(engine::PrimitiveType::Sphere, "Piece" + std::to_string(index), cells, at,
                                      layer == 0 ? piece : piece * 0.85f,
                                      Color(stone.r * shade, stone.g * shade, stone.b * shade, 1),
                                      {static_cast<float>(index * 37 % 90), static_cast<float>(index * 53 % 180), 0});
                go->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
                pieces.push_back(KinematicBody(go, 25.0f));
                ++index;
            }
    // Keeps the pieces hidden behind the whole model; they appear only when this holder is
    // switched on.
    cells->SetActive(false);

    auto* obstacle = root->AddComponent<engine::NavMeshObstacle>();
    obstacle->SetShape(engine::NavMeshObstacleShape::Box);
    obstacle->SetSize({size.x, size.y, size.z});

    auto* source = WorldSource(root);
    rock->SetSounds(source, Clips({"audio/rock_hit_1.wav", "audio/rock_hit_2.wav"}), Clips({"audio/rock_break.wav"}));
    // At the default size the chips start at 0.56 m, a little under the top at 0.7.
    rock->SetHitFx(HitFx(root, {0, size.y * 0.4f, 0}, Color(0.6f, 0.62f, 0.65f, 1)));
    Rock::Parts parts;
    parts.rockModel = model;
    parts.navObstacle = obstacle;
    parts.cellsContainer = cells;
    parts.pieces = pieces;
    rock->SetParts(parts);
    return root;
}

// One board of the crate: index 0-2 front, 3-5 back, 6-7 left, 8-9 right, 10-11 lid.
engine::Rigidbody* MakeBoard(size_t index, engine::Transform* parent) {
    const Color wood = index % 2 ? Color(0.55f, 0.41f, 0.26f, 1) : Color(0.5f, 0.37f, 0.23f, 1);
    Vector3 at, scale;
    // Gives -1, 0 or 1 for the three boards of the front or back. Their centres are at 0.13, 0.33
    // and 0.53, and a height of 0.18 leaves gaps of 0.02 between them. The sides and the lid do
    // not use it.
    const float row = static_cast<float>(index % 3) - 1.0f;
    if (index < 3) {
        at = {0, 0.33f + row * 0.2f, -0.29f};
        scale = {0.86f, 0.18f, 0.04f};
    } else if (index < 6) {
        at = {0, 0.33f + row * 0.2f, 0.29f};
        scale = {0.86f, 0.18f, 0.04f};
    } else if (index < 10) {
        // On each side the even index is the lower board and the odd one the upper: 6 and 8 span
        // 0.08 to 0.32, 7 and 9 span 0.33 to 0.57.
        const float side = index < 8 ? -0.41f : 0.41f;
        at = {side, index % 2 ? 0.45f : 0.2f, 0};
        scale = {0.04f, 0.24f, 0.54f};
    } else {
        at = {0, 0.62f, index == 10 ? -0.14f : 0.14f};
        scale = {0.86f, 0.04f, 0.27f};
    }
    GameObject* go = Part(engine::PrimitiveType::Box, "Board" + std::to_string(index), parent->gameObject(), at, scale, wood);
    auto* collider = go->AddComponent<engine::BoxCollider>();
    // Activating the holder is not enough to make a board solid; its collider has to be enabled as
    // well.
    collider->SetEnabled(false);
    return KinematicBody(go, 2.0f);
}

// values: "settings" ("BreakableCrate"), "lootContainer" (the path of the container that holds its
// loot; placed where the crate stands, it can be opened once the crate is broken).
GameObject* BuildLootCrate(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    auto* ray = root->AddComponent<engine::BoxCollider>();
    // Slightly larger than the whole crate on every side: it reaches 0.68, while the lid ends at
    // 0.66, so a ray meets it before the visible box.
    ray->SetSize({0.9f, 0.68f, 0.64f});
    ray->SetCenter({0, 0.34f, 0});
    auto* crate = BreakableRoot<DestroyableCrate>(ctx, root, "BreakableCrate", ray);

    const Color wood(0.52f, 0.39f, 0.24f, 1), band(0.32f, 0.24f, 0.15f, 1);
    GameObject* whole = Empty("Whole", root);
    Part(engine::PrimitiveType::Box, "Box", whole, {0, 0.33f, 0}, {0.86f, 0.62f, 0.58f}, wood);
    for (int i = 0; i < 2; ++i)
        Part(engine::PrimitiveType::Box, "Band", whole, {0, 0.22f + 0.24f * static_cast<float>(i), 0},
             {0.88f, 0.04f, 0.6f}, band);
    Part(engine::PrimitiveType::Box, "Lid", whole, {0, 0.645f, 0}, {0.88f, 0.03f, 0.6f}, Color(0.47f, 0.35f, 0.21f, 1));

    GameObject* boards = Empty("Boards", root);
    std::vector<engine::Rigidbody*> pieces;
    // Twelve is the number of boards MakeBoard lays out. An index of 12 would fall into the lid
    // case and land exactly on board 11.
    for (size_t i = 0; i < 12; ++i) pieces.push_back(MakeBoard(i, boards->transform()));
    // The floor of the crate, which stays, and what lies in it.
    Part(engine::PrimitiveType::Box, "Floor", root, {0, 0.03f, 0}, {0.86f, 0.04f, 0.58f}, band);
    // Floor and straw hang from the root, outside Whole and Boards, so swapping the two models
    // does not touch them. The straw starts at 0.05, the top of the floor.
    Part(engine::PrimitiveType::Box, "Straw", root, {0, 0.08f, 0}, {0.76f, 0.06f, 0.5f}, Color(0.78f, 0.68f, 0.42f, 1));
    boards->SetActive(false);

    auto* source = WorldSource(root);
    crate->SetSounds(source, Clips({"audio/crate_hit_1.wav", "audio/crate_hit_2.wav"}), Clips({"audio/crate_break.wav"}));
    crate->SetHitFx(HitFx(root, {0, 0.4f, 0}, Color(0.7f, 0.56f, 0.36f, 1)));
    DestroyableCrate::Parts parts;
    parts.wholeModel = whole;
    parts.cellsHolder = boards;
    parts.pieces = pieces;
    // Passes the function itself, so the crate can build a board again by its index, with the same
    // place, size and colour under its parent.
    parts.pieceMaker = MakeBoard;
    crate->SetParts(parts);
    if (ctx.Has("lootContainer")) {
        const std::string path = ctx.String("lootContainer");
        const std::string name = ctx.name();
        // The path and name are captured by value, so the callback does not depend on this
        // function's locals still existing when it runs.
        ctx.ResolvePath(path, [crate, path, name](GameObject* go) {
            // A missing object and an object without a container end the same way: a warning, and
            // a crate with no loot container set.
            Container* loot = go ? go->GetComponent<Container>() : nullptr;
            if (!loot) {
                engine::Log::Warning("[BreakablePrefabs] " + name + ": no container at \"" + path + "\"");
                return;
            }
            crate->SetLootContainer(loot);
        });
    }
    return root;
}

// values: "breakables" (object paths of the scene's breakables, in the order of their saved
// records: append only, never reorder). A path without a breakable keeps its place empty.
GameObject* BuildBreakablesHandler(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* handler = go->AddComponent<BreakablesHandler>();
    const engine::Json* list = ctx.Find("breakables");
    // Without a list the handler is still created, but SetBreakables is not called on it.
    if (!list || !list->IsArray()) return go;
    const size_t count = list->Elements().size();
    // Shared by all the callbacks, which keep it alive after this function returns.
    auto found = std::make_shared<std::vector<BreakableObject*>>(count, nullptr);
    // Hands over a list of full length before any path is resolved, so positions already match the
    // saved records. With three paths and the second one wrong, the list ends as first, null,
    // third, and the third object keeps record index 2.
    handler->SetBreakables(*found);
    const std::string name = ctx.name();
    for (size_t i = 0; i < count; ++i) {
        const engine::Json& entry = list->Elements()[i];
        // An entry that is not text is skipped without a warning, and its place stays null.
        if (!entry.IsString()) continue;
        const std::string path = entry.AsString();
        // The index is fixed when the callback is made, so the paths may resolve in any order. The
        // handler gets the updated list after each one, and the last call leaves it complete.
        ctx.ResolvePath(path, [handler, found, i, path, name](GameObject* target) {
            BreakableObject* breakable = target ? target->GetComponent<BreakableObject>() : nullptr;
            if (!breakable) engine::Log::Warning("[BreakablePrefabs] " + name + ": no breakable at \"" + path + "\"");
            (*found)[i] = breakable;
            handler->SetBreakables(*found);
        });
    }
    return go;
}

}  // namespace

// Call this before a scene asks for any of these names. The names are what scene content refers
// to, so renaming one breaks the scenes that use it.
void RegisterBreakablePrefabs() {
    engine::PrefabRegistry::Register("BreakablesHandler", BuildBreakablesHandler);
    engine::PrefabRegistry::Register("Pine", BuildPine);
    engine::PrefabRegistry::Register("Boulder", BuildBoulder);
    engine::PrefabRegistry::Register("LootCrate", BuildLootCrate);
}
