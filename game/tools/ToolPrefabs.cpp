/*
 * Turns scene data into the developer tools' objects: RegisterToolPrefabs ties prefab names to
 * builders, and the registry later calls a builder with a PrefabContext holding the scene's
 * values. A builder creates the object, adds its component, copies in the values it supports and
 * returns the object. Tools that run an action on demand get a ToolTrigger through Trigger, which
 * fires at scene start, on a key, or both. Callbacks that may run after the builder has returned
 * hold an engine::Ref and test it, as the component may be gone by then.
 */
#include "game/tools/ToolPrefabs.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/DeveloperPrefabs.h"
#include "game/tools/AlphaCameraScreenshot.h"
#include "game/tools/ChildCirclePlacementHelper.h"
#include "game/tools/ChildSurfacePlacementHelper.h"
#include "game/tools/CreativeCameraHandler.h"
#include "game/tools/ExtractTreeCollidersFromTerrain.h"
#include "game/tools/SmallTools.h"
#include "game/tools/SplineFollower.h"
#include "game/tools/TestUIButtons.h"
#include "game/ui/MenuWidgets.h"

using engine::GameObject;
using engine::PrefabContext;

namespace {

// Over every other screen (the pause menu is 70, its dialog 75): the panel is for driving them.
constexpr int PanelSortingOrder = 90;
constexpr float ButtonHeight = 44.0f;
constexpr float ButtonStep = 50.0f;
constexpr float PanelWidth = 300.0f;

// Runs an editor action once the scene has started, or on a key, so a developer build can use the
// tool without an editor. Both are scene values of the tool.
class ToolTrigger : public engine::Behaviour {
public:
    // Call it right after adding the component: the run at start happens only if the action is
    // already set when Start comes.
    void Set(std::function<void()> action, bool onStart, std::string key) {
        _action = std::move(action);
        _onStart = onStart;
        _key = std::move(key);
    }
    void Start() override {
        if (_onStart && _action) _action();
    }
    // An empty key means no key, so it is tested before the input is asked. The action runs once
    // per press and can be repeated, also after a run at start.
    void Update() override {
        if (!_key.empty() && _action && engine::Input::GetKeyDown(_key)) _action();
    }

private:
    std::function<void()> _action;
    bool _onStart = false;
    std::string _key;
};

// Reads runOnStart and key from the scene values and attaches the trigger to the tool's own
// object, so it goes when the object goes.
void Trigger(GameObject* go, PrefabContext& ctx, std::function<void()> action) {
    const bool onStart = ctx.Bool("runOnStart", false);
    std::string key = ctx.String("key");
    // With neither given no component is added and the action is dropped; the tool then runs only
    // when other code calls it.
    if (!onStart && key.empty()) return;
    go->AddComponent<ToolTrigger>()->Set(std::move(action), onStart, std::move(key));
}

// The behaviour goes on the outer object and the card on a canvas below it. Hiding the card
// therefore leaves TestUIButtons running, and its Update can still see the key that shows the card
// again.
GameObject* BuildTestUIButtons(PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto* go = GameObject::Create(ctx.name(), world);
    auto* panel = go->AddComponent<TestUIButtons>();
    auto* canvas = engine::CreateScreenCanvas(world, "TestUIButtonsCanvas", PanelSortingOrder);
    canvas->transform()->SetParent(go->transform(), false);

    struct Entry {
        const char* name;
        const char* caption;
        std::function<void(TestUIButtons&)> click;
    };
    const std::vector<Entry> entries = {
        {"SaveButton", "Save", [](TestUIButtons& p) { p.SaveButton(); }},
        {"LoadButton", "Load slot again", [](TestUIButtons& p) { p.LoadButton(); }},
        {"SkipQuestButton", "Skip quest", [](TestUIButtons& p) { p.SkipQuestButton(); }},
        {"ClearQuestButton", "Clear quest", [](TestUIButtons& p) { p.ClearQuestButton(); }},
        {"TransitionButton", "Go to SCENE_03_1", [](TestUIButtons& p) { p.StartSceneTransition(); }},
        {"LoadTransitionButton", "Load transition scene", [](TestUIButtons& p) { p.LoadSceneDelay(); }},
        {"SpeedX2Button", "Clock x2", [](TestUIButtons& p) { p.SpeedUpTime(2.0f); }},
        {"SpeedX10Button", "Clock x10", [](TestUIButtons& p) { p.SpeedUpTime(10.0f); }},
        {"SpeedX60Button", "Clock x60", [](TestUIButtons& p) { p.SpeedUpTime(60.0f); }},
        {"SpeedDefaultButton", "Clock normal", [](TestUIButtons& p) { p.SpeedDefaultTime(); }},
        {"DateSkipButton", "Daily reward: day back", [](TestUIButtons& p) { p.OnDateSkipClick(); }},
    };
    // One column at the left edge, clear of the HUD's right-hand buttons.
    const float height = 96.0f + ButtonStep * static_cast<float>(entries.size());
    // With 11 entries the height is 96 + 50 * 11 = 646. The centre is placed 150 + 16 = 166 from
    // the left edge of the screen, so the card keeps a margin of 16.
    GameObject* card = engine::CreateWidget(world, "Panel", canvas->gameObject(), {0.0f, 0.5f},
                                            {PanelWidth / 2.0f + 16.0f, 0.0f}, {PanelWidth, height});
    auto* back = card->AddComponent<engine::Image>();
    back->SetSprite("rounded");
    back->SetCornerRadius(14.0f);
    back->SetColor(engine::Color(menu::Card.r, menu::Card.g, menu::Card.b, 0.92f));
    // y runs down from the card's centre line: 323 - 26 = 297 for the header, 267 for the status,
    // 225 for the first button and -275 for the eleventh, whose lower edge at -297 stays 26 above
    // the card's end at -323.
    float y = height / 2.0f - 26.0f;
    menu::Label(world, "Header", card, {0, y}, {PanelWidth - 20.0f, 32}, 22)->SetText("Developer panel (F1)");
    y -= 30.0f;
    TestUIButtons::Parts parts;
    parts.panel = card;
    parts.status = menu::Label(world, "Status", card, {0, y}, {PanelWidth - 20.0f, 26}, 17, "", menu::Muted);
    y -= 42.0f;
    engine::Ref<TestUIButtons> ref = panel;
    for (const Entry& entry : entries) {
        engine::Text* caption = nullptr;
        engine::Button* button = menu::TextButton(world, entry.name, card, {0, y}, {PanelWidth - 28.0f, ButtonHeight},
                                                  menu::Plain, "", 19, &caption);
        caption->SetText(entry.caption);
        // Copied out of the entry, because the table is destroyed when the builder returns while
        // the handler lives on with the button.
        auto click = entry.click;
        button->onClick.Add([ref, click] {
            if (TestUIButtons* p = ref.Get()) click(*p);
        });
        y -= ButtonStep;
    }
    card->SetActive(false);
    panel->SetParts(parts);
    return go;
}

GameObject* BuildAlphaCameraScreenshot(PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* shot = go->AddComponent<AlphaCameraScreenshot>();
    // Each field passes its current value as the fallback, so the defaults stay in
    // AlphaCameraScreenshot alone and a scene names only what it changes.
    shot->width = ctx.Int("width", shot->width);
    shot->height = ctx.Int("height", shot->height);
    shot->fileNamePrefix = ctx.String("fileNamePrefix", shot->fileNamePrefix);
    shot->folderRelativeToProject = ctx.String("folderRelativeToProject", shot->folderRelativeToProject);
    shot->overwriteSameName = ctx.Bool("overwriteSameName", shot->overwriteSameName);
    shot->restoreCameraTargetTexture = ctx.Bool("restoreCameraTargetTexture", shot->restoreCameraTargetTexture);
    shot->forceTransparentBackground = ctx.Bool("forceTransparentBackground", shot->forceTransparentBackground);
    engine::Ref<AlphaCameraScreenshot> ref = shot;
    // The camera is another object of the scene, so it is found by path and set from a callback.
    // Without the key targetCamera keeps the value the tool came with.
    if (ctx.Has("targetCamera"))
        ctx.ResolvePath(
            ctx.String("targetCamera"),
            [ref](GameObject* target) {
                if (AlphaCameraScreenshot* s = ref.Get()) s->targetCamera = target ? target->GetComponent<engine::Camera>() : nullptr;
            },
            "targetCamera of AlphaCameraScreenshot");
    Trigger(go, ctx, [ref] {
        if (AlphaCameraScreenshot* s = ref.Get()) s->CaptureScreenshot();
    });
    return go;
}

GameObject* BuildCreativeCameraHandler(PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<engine::Camera>();
    auto* handler = go->AddComponent<CreativeCameraHandler>();
    handler->SetMoveSpeed(ctx.Float("moveSpeed", 5.0f));
    handler->SetRotateSpeed(ctx.Float("rotateSpeed", 10.0f));
    // A separate rider object carries the SplineFollower, and the handler gets a pointer to it.
    // Without a path array there is no rider and followOnStart is not even read.
    if (const engine::Json* points = ctx.Find("path"); points && points->IsArray()) {
        auto* rider = GameObject::Create(ctx.name() + "Follower", ctx.world());
        auto* follower = rider->AddComponent<SplineFollower>();
        std::vector<engine::Vector3> path;
        // Entries that are not objects are dropped, and a coordinate that is absent counts as 0:
        // an entry with only x = 3 becomes the point (3, 0, 0).
        for (const engine::Json& p : points->Elements())
            if (p.IsObject())
                path.push_back({p.Find("x") ? p.At("x").AsFloat() : 0.0f, p.Find("y") ? p.At("y").AsFloat() : 0.0f,
                                p.Find("z") ? p.At("z").AsFloat() : 0.0f});
        follower->SetPoints(std::move(path));
        handler->SetFollower(follower);
        engine::Ref<CreativeCameraHandler> ref = handler;
        // Trigger is bypassed here: this tool has its own flag name, followOnStart, and takes no
        // key.
        if (ctx.Bool("followOnStart", false))
            go->AddComponent<ToolTrigger>()->Set(
                [ref] {
                    if (CreativeCameraHandler* h = ref.Get()) h->StartFollowSpline();
                },
                true, "");
    }
    return go;
}

GameObject* BuildShaderTestSceneUI(PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<ShaderTestSceneUI>()->SetScene(ctx.String("scene"));
    return go;
}

// A slider with its minimum, maximum and value written under it, on a canvas of its own.
GameObject* BuildInventorySlider(PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), PanelSortingOrder - 1);
    GameObject* go = canvas->gameObject();
    auto* view = go->AddComponent<InventorySlider>();
    view->SetRange(ctx.Float("minValue", 0.0f), ctx.Float("maxValue", 1.0f));
    InventorySlider::Parts parts;
    parts.slider = menu::Slider(world, "Slider", go, {0, -200}, 420, "", 0, 1, &parts.sliderValue);
    parts.minSliderValue = menu::Label(world, "Min", go, {-190, -240}, {80, 28}, 18, "", menu::Muted);
    parts.maxSliderValue = menu::Label(world, "Max", go, {190, -240}, {80, 28}, 18, "", menu::Muted);
    // Fractions must be allowed: in the default range of 0 to 1 whole numbers would leave only the
    // two ends.
    parts.slider->SetWholeNumbers(false);
    view->SetParts(parts);
    return go;
}

GameObject* BuildDragHandler(PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<DragHandler>();
    return go;
}

GameObject* BuildExtractTreeColliders(PrefabContext& ctx) {
    // The tool sits on the terrain it reads: the prefab is the terrain with the tool on it.
    GameObject* go = engine::PrefabRegistry::Build("Terrain", ctx);
    if (!go) return nullptr;
    auto* tool = go->AddComponent<ExtractTreeCollidersFromTerrain>();
    // Only x and z of size are used; the height comes from amplitude. With nothing given the tree
    // space is 200 by 4 by 200, and an explicit treeSpace overrides all three.
    const engine::Vector3 size = ctx.Vec3("size", {200, 0, 200});
    tool->SetTerrainSize(ctx.Vec3("treeSpace", {size.x, ctx.Float("amplitude", 4.0f), size.z}));
    tool->SetPreserveTreePrototypeLayers(ctx.Bool("preserveTreePrototypeLayers", false));
    // Without a treeCapsule object the tool keeps its own capsule. With one, a missing prefab name
    // means Empty and missing values mean an empty object.
    if (const engine::Json* capsule = ctx.Find("treeCapsule"); capsule && capsule->IsObject()) {
        const engine::Json* values = capsule->Find("values");
        tool->SetTreeCapsule(capsule->Find("prefab") ? capsule->At("prefab").AsString() : "Empty",
                             values ? *values : engine::Json::Object());
    }
    std::vector<ExtractTreeCollidersFromTerrain::TreeInstance> instances;
    if (const engine::Json* trees = ctx.Find("treeInstances"); trees && trees->IsArray())
        for (const engine::Json& t : trees->Elements()) {
            // An entry that is an object is kept even when position or prototype is absent; the
            // missing part then keeps TreeInstance's default.
            if (!t.IsObject()) continue;
            ExtractTreeCollidersFromTerrain::TreeInstance tree;
            if (const engine::Json* p = t.Find("position"); p && p->IsObject())
                tree.position = {p->Find("x") ? p->At("x").AsFloat() : 0.0f, p->Find("y") ? p->At("y").AsFloat() : 0.0f,
                                 p->Find("z") ? p->At("z").AsFloat() : 0.0f};
            if (const engine::Json* i = t.Find("prototype")) tree.prototypeIndex = static_cast<int>(i->AsInt());
            instances.push_back(tree);
        }
    // Shared by the path callbacks, which may outlive this call; each fills its own slot in the
    // same list.
    auto prototypes = std::make_shared<std::vector<ExtractTreeCollidersFromTerrain::TreePrototype>>();
    engine::Ref<ExtractTreeCollidersFromTerrain> ref = tool;
    tool->SetTrees({}, instances);
    if (const engine::Json* paths = ctx.Find("treePrototypes"); paths && paths->IsArray()) {
        const size_t count = paths->Elements().size();
        // Sized before any path is resolved, so each slot exists when its callback writes to it,
        // whether at once or later.
        prototypes->resize(count);
        size_t index = 0;
        for (const engine::Json& path : paths->Elements()) {
            if (path.IsString())
                ctx.ResolvePath(
                    path.AsString(),
                    [ref, prototypes, instances, index](GameObject* prefab) {
                        (*prototypes)[index].prefab = prefab;
                        // The tool is handed the whole list again after each resolved path, so the
                        // order in which they arrive does not matter.
                        if (auto* t = ref.Get()) t->SetTrees(*prototypes, instances);
                    },
                    "treePrototypes of ExtractTreeCollidersFromTerrain");
            // Counts entries that are not strings too, so a tree's prototypeIndex still matches
            // the place in the list: with a path, a number and a path, the second path fills slot
            // 2 and slot 1 stays at its default.
            ++index;
        }
        tool->SetTrees(*prototypes, instances);
    }
    Trigger(go, ctx, [ref] {
        if (auto* t = ref.Get()) t->Extract();
    });
    return go;
}

GameObject* BuildChildCirclePlacementHelper(PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* helper = go->AddComponent<ChildCirclePlacementHelper>();
    helper->SetRadius(ctx.Float("radius", ChildCirclePlacementHelper::DefaultRadius));
    engine::Ref<ChildCirclePlacementHelper> ref = helper;
    Trigger(go, ctx, [ref] {
        if (auto* h = ref.Get()) h->AlignChildrenToCircle();
    });
    return go;
}

GameObject* BuildChildSurfacePlacementHelper(PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* helper = go->AddComponent<ChildSurfacePlacementHelper>();
    ChildSurfacePlacementHelper::Settings s;
    // The scene holds the mask as a plain integer, so it is wrapped into a LayerMask; the default
    // goes through its value the same way.
    s.surfaceLayerMask = engine::LayerMask(ctx.Int("surfaceLayerMask", s.surfaceLayerMask.value));
    s.rayStartHeight = ctx.Float("rayStartHeight", s.rayStartHeight);
    s.rayDistance = ctx.Float("rayDistance", s.rayDistance);
    s.ignoreContainerHierarchyColliders = ctx.Bool("ignoreContainerHierarchyColliders", s.ignoreContainerHierarchyColliders);
    s.alignPosition = ctx.Bool("alignPosition", s.alignPosition);
    s.alignToSurfaceNormal = ctx.Bool("alignToSurfaceNormal", s.alignToSurfaceNormal);
    s.surfaceOffset = ctx.Float("surfaceOffset", s.surfaceOffset);
    s.addRandomRotationAroundNormal = ctx.Bool("addRandomRotationAroundNormal", s.addRandomRotationAroundNormal);
    s.randomAngleMin = ctx.Float("randomAngleMin", s.randomAngleMin);
    s.randomAngleMax = ctx.Float("randomAngleMax", s.randomAngleMax);
    s.logMissingSurfaceWarning = ctx.Bool("logMissingSurfaceWarning", s.logMissingSurfaceWarning);
    s.logSteepSlopeWarning = ctx.Bool("logSteepSlopeWarning", s.logSteepSlopeWarning);
    s.steepSlopeWarningAngle = ctx.Float("steepSlopeWarningAngle", s.steepSlopeWarningAngle);
    helper->SetSettings(s);
    engine::Ref<ChildSurfacePlacementHelper> ref = helper;
    Trigger(go, ctx, [ref] {
        if (auto* h = ref.Get()) h->AlignChildrenToSurface();
    });
    return go;
}

// For tools without scene values: a new type needs only a line in RegisterToolPrefabs, as long as
// it can be added without arguments.
template <class T>
GameObject* BuildMarker(PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<T>();
    return go;
}

}  // namespace

void RegisterToolPrefabs() {
    engine::PrefabRegistry::Register("TestUIButtons", BuildTestUIButtons);
    engine::PrefabRegistry::Register("AlphaCameraScreenshot", BuildAlphaCameraScreenshot);
    engine::PrefabRegistry::Register("CreativeCameraHandler", BuildCreativeCameraHandler);
    engine::PrefabRegistry::Register("CreativesHandler", BuildMarker<CreativesHandler>);
    engine::PrefabRegistry::Register("ShaderTestSceneUI", BuildShaderTestSceneUI);
    engine::PrefabRegistry::Register("InventorySlider", BuildInventorySlider);
    engine::PrefabRegistry::Register("DragHandler", BuildDragHandler);
    engine::PrefabRegistry::Register("ExtractTreeCollidersFromTerrain", BuildExtractTreeColliders);
    engine::PrefabRegistry::Register("ChildCirclePlacementHelper", BuildChildCirclePlacementHelper);
    engine::PrefabRegistry::Register("ChildSurfacePlacementHelper", BuildChildSurfacePlacementHelper);
    // Runs after the registrations, as it compares the registry with DeveloperPrefabNames. A
    // listed name without a builder is logged here, not at its first use in a scene.
    for (const char* name : DeveloperPrefabNames)
        if (!engine::PrefabRegistry::Has(name)) engine::Log::Warning(std::string("[ToolPrefabs] no prefab for ") + name);
}
