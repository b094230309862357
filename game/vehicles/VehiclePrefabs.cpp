/*
 * Builds the snowmobile and its driving screen in code and registers the prefab along with a debug
 * reader for the vehicle components. BuildSnowmobile first creates the model's objects under the
 * root, because the later steps find hull, tank, seat and camera points among them by name. It
 * then adds physics, entering, recovery, fuel, camera and driver, and wires them to each other
 * through their setters. The driving screen is not built with the machine: the driver mode
 * receives a function that makes it when called.
 */
#include "game/vehicles/VehiclePrefabs.h"

#include <string>

#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Outline.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VehicleSound.h"
#include "engine/render/Light.h"
#include "game/inventory/ItemsContent.h"
#include "game/monetisation/SkipAdsOffers.h"
#include "game/shell/Interactable.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleAnimalDamage.h"
#include "game/vehicles/VehicleCargoDoorController.h"
#include "game/vehicles/VehicleDrivingUI.h"
#include "game/vehicles/VehicleEngineSound.h"
#include "game/vehicles/VehicleEnterInteractable.h"
#include "game/vehicles/VehicleFuelService.h"
#include "game/vehicles/VehicleInputBridge.h"
#include "game/vehicles/VehicleLightingController.h"
#include "game/vehicles/VehicleOrbitCameraController.h"
#include "game/vehicles/VehicleOrbitInputArea.h"
#include "game/vehicles/VehicleParkingLock.h"
#include "game/vehicles/VehiclePersistence.h"
#include "game/vehicles/VehicleRecoveryService.h"
#include "game/vehicles/VehicleRefuelInteractable.h"
#include "game/vehicles/VehicleSteeringVisual.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

engine::Image* AddImage(GameObject* go, Color colour, const std::string& sprite = "") {
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    // With no sprite name the image keeps its default look and only the colour applies.
    if (!sprite.empty()) image->SetSprite(sprite);
    return image;
}

// A round control with a word on it: the pedals, the handbrake, the exit.
GameObject* RoundControl(engine::World& world, const std::string& name, GameObject* parent, Vector2 anchor,
                         Vector2 position, float size, Color tint, const std::string& word) {
    GameObject* go = engine::CreateWidget(world, name, parent, anchor, position, {size, size});
    AddImage(go, tint, "circle");
    engine::CreateLabel(world, "Label", go, {0.5f, 0.5f}, {0, 0}, {size, 34}, 22, Color(0.96f, 0.97f, 1.0f, 1));
    go->transform()->Find("Label")->GetComponent<engine::Text>()->SetText(word);
    return go;
}

// The top strip of the screen the orbit area leaves to the HUD (its pause button sits there).
constexpr float OrbitAreaTopMargin = 140;

// Anchors in opposite corners with a zero size delta tie the rectangle to its parent's edges, so
// it follows a canvas of another size without being set again.
void Stretch(GameObject* go) {
    auto* rt = go->GetComponent<engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

}  // namespace

// The driving screen on a canvas of its own above the HUD: the free drag area behind everything,
// the steering stick at the lower left, the pedals at the lower right with the handbrake above,
// the exit at the top right (left of the pause button), the fuel gauge at the top centre with the rewarded refuel under it.
GameObject* BuildVehicleDrivingUI(engine::World& world) {
    engine::Canvas* canvas = engine::CreateScreenCanvas(world, "VehicleDrivingUI", 20);
    GameObject* root = canvas->gameObject();
    // Collects the pointers as the widgets are made; the screen receives them in a single SetParts
    // call, so a part must be stored before that call.
    VehicleDrivingUI::Parts parts;
    parts.canvas = canvas;

    // Made first among the root's children, so the controls created later lie over it and get
    // their touches before it does. The zero size given here is replaced by Stretch.
    GameObject* orbit = engine::CreateWidget(world, "OrbitArea", root, {0, 0}, {0, 0}, {0, 0});
    Stretch(orbit);
    // Not over the top strip: the HUD's pause button there (and Escape, which a covered button does
    // not take) must still open the pause menu at the wheel.
    orbit->GetComponent<engine::RectTransform>()->SetOffsetMax({0, -OrbitAreaTopMargin});
    AddImage(orbit, Color(1, 1, 1, 0));  // takes the touches, shows nothing
    parts.orbitInputArea = orbit->AddComponent<VehicleOrbitInputArea>();

    // The stick turns only: its touch area is the lower left, its travel across.
    GameObject* stickArea = engine::CreateWidget(world, "SteeringJoystick", root, {0, 0}, {190, 150}, {340, 260});
    // This invisible image is what catches the finger. The disc and the handle are no raycast
    // targets, so a touch on them lands on this area, which carries the joystick.
    AddImage(stickArea, Color(1, 1, 1, 0));
    GameObject* background = engine::CreateWidget(world, "Background", stickArea, {0.5f, 0.5f}, {0, 0}, {220, 220});
    AddImage(background, Color(0.1f, 0.12f, 0.15f, 0.35f), "circle")->SetRaycastTarget(false);
    // A child of the disc, so its position is measured from the disc's centre, which is the
    // stick's rest position.
    GameObject* handle = engine::CreateWidget(world, "Handle", background, {0.5f, 0.5f}, {0, 0}, {100, 100});
    AddImage(handle, Color(0.95f, 0.97f, 1.0f, 0.85f), "circle")->SetRaycastTarget(false);
    auto* stick = stickArea->AddComponent<engine::OnScreenJoystick>();
    stick->SetBackground(background->GetComponent<engine::RectTransform>());
    stick->SetHandle(handle->GetComponent<engine::RectTransform>());
    stick->SetAxisOptions(engine::JoystickAxis::Horizontal);
    parts.steeringJoystick = stick;

    // Makes one hold-down pedal, placed from the lower right corner. The screen component does not
    // exist yet at this point, so the button gets a null screen here and the real one in the loop
    // near the end of this function.
    auto pedal = [&](const char* name, Vector2 position, Color tint, const char* word, VehicleDrivingButtonType type) {
        GameObject* go = RoundControl(world, name, root, {1, 0}, position, 150, tint, word);
        auto* feedback = go->AddComponent<VehicleDrivingButtonPressFeedback>();
        go->AddComponent<VehicleDrivingInputButton>()->SetParts(nullptr, type, feedback);
        return go;
    };
    GameObject* brake = pedal("BrakeButton", {-300, 120}, Color(0.55f, 0.12f, 0.1f, 0.7f), "BRAKE",
                              VehicleDrivingButtonType::Brake);
    GameObject* throttle = pedal("ThrottleButton", {-120, 140}, Color(0.12f, 0.42f, 0.16f, 0.7f), "GAS",
                                 VehicleDrivingButtonType::Throttle);
    GameObject* handbrake = RoundControl(world, "HandbrakeButton", root, {1, 0}, {-210, 300}, 110,
                                         Color(0.1f, 0.12f, 0.15f, 0.6f), "P");
    auto* handbrakeFeedback = handbrake->AddComponent<VehicleDrivingButtonPressFeedback>();
    // Kept in parts because it is also connected to the screen separately, through Initialize,
    // once that component exists.
    parts.handbrakeButton = handbrake->AddComponent<VehicleHandbrakeButton>();
    parts.handbrakeButton->SetPressFeedback(handbrakeFeedback);

    GameObject* exit = RoundControl(world, "ExitButton", root, {1, 1}, {-180, -120}, 100, Color(0.1f, 0.12f, 0.15f, 0.6f), "EXIT");
    parts.exitButton = exit->AddComponent<engine::Button>();

    // Below the advertisement banner's strip (50 high at the top centre) with a margin.
    GameObject* fuel = engine::CreateWidget(world, "FuelPanel", root, {0.5f, 1}, {0, -84}, {300, 30});
    AddImage(fuel, Color(0.08f, 0.1f, 0.13f, 0.8f), "rounded");
    parts.fuelPanelCanvasGroup = fuel->AddComponent<engine::CanvasGroup>();
    // 288 by 20 inside the panel's 300 by 30 leaves a border of 6 units at the sides and 5 above
    // and below.
    GameObject* fill = engine::CreateWidget(world, "Fill", fuel, {0.5f, 0.5f}, {0, 0}, {288, 20});
    engine::Image* fillImage = AddImage(fill, Color(0, 1, 0, 1));
    // A filled image is cut by its fill amount, so the level can be shown as a fraction without
    // resizing the widget.
    fillImage->SetType(engine::ImageType::Filled);
    fillImage->SetFillMethod(engine::FillMethod::Horizontal);
    fillImage->SetRaycastTarget(false);
    // One image plays both roles here: its fill shows the level and its colour is changed with it.
    // A design with a separate coloured part would set the two fields differently.
    parts.fuelFillImage = fillImage;
    parts.fuelFillColorImage = fillImage;

    GameObject* refuel = engine::CreateWidget(world, "RewardedRefuelButton", root, {0.5f, 1}, {0, -140}, {220, 56});
    AddImage(refuel, Color(0.12f, 0.42f, 0.16f, 0.85f), "rounded");
    parts.rewardedRefuelButton = refuel->AddComponent<engine::Button>();
    parts.rewardedRefuelButtonText =
        engine::CreateLabel(world, "Label", refuel, {0.5f, 0.5f}, {-14, 0}, {170, 40}, 22, Color(0.96f, 0.97f, 1.0f, 1));
    // The mark and its glyph take no touches, so a press on them reaches the image of the button
    // underneath.
    GameObject* mark = engine::CreateWidget(world, "AdMark", refuel, {1, 0.5f}, {-26, 0}, {30, 30});
    AddImage(mark, Color(1, 0.8f, 0.2f, 1), "circle")->SetRaycastTarget(false);
    engine::Image* glyph =
        AddImage(engine::CreateWidget(world, "Icon", mark, {0.5f, 0.5f}, {1, 0}, {15, 15}), Color(0.1f, 0.1f, 0.12f, 1), "icon:\u25b6");
    glyph->SetRaycastTarget(false);
    RewardedAdIconView::AddTo(glyph);

    auto* ui = root->AddComponent<VehicleDrivingUI>();
    ui->SetParts(parts);
    // On the desktop the mouse is the finger: its axes as well would turn the camera twice for
    // every drag.
    ui->SetEnableMouseOrbitInput(false);
    // Second half of the pedals' set-up: SetParts replaces all three values, so the type stored by
    // the first call is read back and passed on along with the screen.
    for (GameObject* go : {brake, throttle}) {
        auto* button = go->GetComponent<VehicleDrivingInputButton>();
        button->SetParts(ui, button->ButtonType(), go->GetComponent<VehicleDrivingButtonPressFeedback>());
    }
    parts.handbrakeButton->Initialize(ui);
    // The screen is built hidden; whoever shows it has to enable the canvas.
    canvas->SetEnabled(false);
    return root;
}

namespace {

// The tag hung on the cap of a tank nobody has filled yet: red, with "EMPTY" on it, a world-space
// label small enough to sit on the cap.
GameObject* EmptyTag(engine::World& world, GameObject* tank) {
    // Made under the tank without keeping its world pose, so the position, turn and scale set
    // below are measured from the tank and the tag moves along with the machine.
    GameObject* tag = GameObject::Create("EmptyTag", world);
    tag->transform()->SetParent(tank->transform(), false);
    auto* rect = tag->AddComponent<engine::RectTransform>();
    tag->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    rect->SetSizeDelta({120, 44});
    // 0.18 m by 0.066 m, standing on the cap and leaning back towards whoever stands at the tank's
    // side of the machine (its right).
    tag->transform()->SetLocalPosition({0, 0.2f, 0});
    tag->transform()->SetLocalRotation(engine::Quaternion::Euler(35, 270, 0));
    tag->transform()->SetLocalScale({0.0015f, 0.0015f, 0.0015f});
    GameObject* plate = engine::CreateWidget(world, "Plate", tag, {0.5f, 0.5f}, {0, 0}, {120, 44});
    AddImage(plate, Color(0.78f, 0.08f, 0.06f, 1), "rounded")->SetRaycastTarget(false);
    engine::Text* word = engine::CreateLabel(world, "Label", tag, {0.5f, 0.5f}, {0, 0}, {120, 44}, 28,
                                             Color(1, 0.97f, 0.94f, 1));
    word->SetText("EMPTY");
    word->SetRaycastTarget(false);
    return tag;
}

// Finds a place the machine is expected to have. A missing one is logged but still returned as
// null, so the build goes on and the receiver gets the null.
engine::Transform* Point(GameObject* root, const char* name) {
    engine::Transform* t = root->transform()->Find(name);
    if (!t) engine::Log::Warning(std::string("[Snowmobile] its model has no ") + name);
    return t;
}

// The quiet counterpart of Point: a missing part is no warning here, and callers pass the null on
// or handle it themselves.
GameObject* Part(GameObject* root, const char* name) {
    engine::Transform* t = root->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

// The lamps, the handlebars, the cargo lid, the blows to animals and the sound, from the model's
// parts and the "lights", "cargoDoor" and "sound" entries of its file.
void AddBodyParts(engine::World& world, GameObject* root, const engine::PrefabContext& chassis) {
    auto* lights = root->AddComponent<VehicleLightingController>();
    GameObject* lowBeams = Part(root, "LowBeams");
    // A model may lack some of these lamps; their pointers are then null in this call.
    lights->SetLightObjects(Part(root, "ReverseLights"), Part(root, "BrakeLights"), lowBeams);
    lights->SetLowBeamLight(lowBeams ? lowBeams->GetComponentInChildren<engine::Light>(true) : nullptr);
    // The component's own value is the fallback, so a file without the entry leaves the default
    // unchanged. The drive tuning in BuildSnowmobile works the same way.
    lights->SetLowBeamDefaultIntensity(chassis.Float("lowBeamIntensity", lights->LowBeamDefaultIntensity()));
    lights->SetLowFuelLightThreshold(chassis.Float("lowFuelLightThreshold", lights->LowFuelLightThreshold()));

    auto* steering = root->AddComponent<VehicleSteeringVisual>();
    std::vector<engine::Transform*> pivots;
    // A model without handlebars gives an empty list rather than a list with a null in it.
    if (engine::Transform* bars = Point(root, "SteeringPivot")) pivots.push_back(bars);
    steering->SetSteeringPivots(std::move(pivots));
    steering->SetMaxVisualSteerAngle(chassis.Float("maxVisualSteerAngle", 45));

    if (GameObject* lid = Part(root, "CargoDoor")) {
        auto* door = lid->AddComponent<VehicleCargoDoorController>();
        // Local Euler angles in degrees. Without entries in the file the lid turns 75 degrees
        // about its x axis between closed and opened.
        door->SetAngles(chassis.Vec3("cargoDoorOpened", {-75, 0, 0}), chassis.Vec3("cargoDoorClosed", {0, 0, 0}));
        door->SetRotationDuration(chassis.Float("cargoDoorDuration", door->RotationDuration()));
    } else {
        engine::Log::Warning("[Snowmobile] its model has no CargoDoor: the cargo box has no lid that opens");
    }

    root->AddComponent<VehicleAnimalDamage>();

    auto* sound = root->AddComponent<engine::VehicleSound>();
    engine::VehicleSound::Clips clips;
    // Takes a bare file name: clip("snowmobile_wind_loop.ogg") loads
    // "audio/snowmobile_wind_loop.ogg".
    auto clip = [](const char* file) { return engine::AudioClip::LoadContent(std::string("audio/") + file); };
    clips.engine = clip("snowmobile_engine_loop.ogg");
    clips.highRev = clip("snowmobile_high_rev_loop.ogg");
    clips.exhaust = clip("snowmobile_exhaust_loop.ogg");
    clips.roll = clip("snowmobile_track_loop.ogg");
    clips.slip = clip("snowmobile_ski_hiss_loop.ogg");
    clips.drag = clip("snowmobile_snow_drag_loop.ogg");
    clips.wind = clip("snowmobile_wind_loop.ogg");
    clips.impacts = {clip("snowmobile_impact_1.wav"), clip("snowmobile_impact_2.wav")};
    sound->SetClips(std::move(clips));
    // Carries the settings for impact sounds on an object of its own. It is a child of the root,
    // so it stays with the machine.
    GameObject* templateObject = GameObject::Create("Impact Audio Template", world);
    templateObject->transform()->SetParent(root->transform(), false);
    auto* templateSource = templateObject->AddComponent<engine::AudioSource>();
    // Fully positional sound, with its distance range set to 2 and 40, and no pitch change from
    // relative movement.
    templateSource->SetSpatialBlend(1);
    templateSource->SetMinDistance(2);
    templateSource->SetMaxDistance(40);
    templateSource->SetDopplerLevel(0);
    sound->SetTemplateSource(templateSource);
    auto* hooks = root->AddComponent<VehicleEngineSound>();
    hooks->SetSound(sound);
    // The start and stop clips go to this component, while the loops and impacts belong to the
    // sound component it was given on the line above.
    hooks->SetClips(clip("snowmobile_engine_start.wav"), clip("snowmobile_engine_stop.wav"));
}

// A snowmobile: the model's parts and points from content/models/<model>.json (default
// "Snowmobile"), its chassis and drive tuning from the same file's "chassis", and the driver's
// seat, input, recovery and driving camera. values: "vehicleId" (the save identity),
// "definition" (content/settings/vehicles/<name>.json), "model".
GameObject* BuildSnowmobile(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    GameObject* root = GameObject::Create(ctx.name(), world);
    // The root itself is put on the interaction layer. The tank is a separate object and gets the
    // same layer further down.
    root->SetLayer(Interactable::Layer);
    const std::string model = ctx.String("model", "Snowmobile");
    std::string error;
    auto json = engine::LoadContentJson("models/" + model + ".json", error);
    // A file that failed to load and one whose top level is not an object both end as null here,
    // so the single check below covers them.
    const engine::Json* objects = json && json->IsObject() ? json->Find("objects") : nullptr;
    if (!objects || !objects->IsArray()) {
        // Two causes share this warning: a file that was read but has no objects array, or the
        // loader's own error text. The build continues either way, and the machine then has its
        // components but no model parts.
        engine::Log::Warning("[Snowmobile] " + ctx.name() + ": " + (json ? "models/" + model + ".json has no objects" : error));
    } else {
        engine::SceneBuilder builder(world);
        // The entries become children of the root now, because the lookups by name below only find
        // what already exists.
        for (const engine::Json& entry : objects->Elements()) builder.BuildObject(entry, root->transform(), "models/" + model);
        // Called after the whole list is built, so an entry may refer to one that comes later in
        // the file.
        builder.ResolvePending();
    }
    // Stands in for a missing "chassis" entry, so the reads below return their fallbacks instead
    // of needing a null check each. Being static, it outlives the context made from it.
    static const engine::Json none = engine::Json::Object();
    const engine::Json* chassisJson = json && json->IsObject() ? json->Find("chassis") : nullptr;
    // Two sources of values are in use from here on: chassis reads the model's file and applies to
    // each machine of that model, while ctx reads the values of this one placement. Moving a read
    // from one to the other changes who can set it.
    engine::PrefabContext chassis(world, ctx.name(), chassisJson && chassisJson->IsObject() ? *chassisJson : none,
                                  ctx.parent());

    auto* box = root->AddComponent<engine::BoxCollider>();
    // With both fallbacks the box reaches from 0.3 to 1.2 above the root's origin (0.75 minus and
    // plus half of 0.9), which leaves a gap below the hull.
    box->SetSize(chassis.Vec3("size", {1.1f, 0.9f, 2.6f}));
    box->SetCenter(chassis.Vec3("center", {0, 0.75f, 0}));
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(chassis.Float("mass", 300));
    body->SetDrag(chassis.Float("drag", 0.1f));
    body->SetAngularDrag(chassis.Float("angularDrag", 0.5f));
    // Smooths the drawn pose between physics steps; a camera that travels with the body would
    // otherwise show each step as a jerk.
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    auto* controller = root->AddComponent<engine::VehicleController>();
    controller->SetDriveForce(chassis.Float("driveForce", controller->driveForce()));
    controller->SetBrakeForce(chassis.Float("brakeForce", controller->brakeForce()));
    controller->SetHandbrakeForce(chassis.Float("handbrakeForce", controller->handbrakeForce()));
    controller->SetMaxSpeed(chassis.Float("maxSpeed", controller->maxSpeed()));
    controller->SetMaxReverseSpeed(chassis.Float("maxReverseSpeed", controller->maxReverseSpeed()));
    controller->SetMaxSteerAngle(chassis.Float("maxSteerAngle", controller->maxSteerAngle()));
    controller->SetHighSpeedSteerAngle(chassis.Float("highSpeedSteerAngle", controller->highSpeedSteerAngle()));
    controller->SetRollingResistance(chassis.Float("rollingResistance", controller->rollingResistance()));

    auto* vehicle = root->AddComponent<Vehicle>();
    const std::string definition = ctx.String("definition", "Snowmobile");
    vehicle->SetDefinition(VehicleDefinition::Load(definition));
    // VehiclePersistence compares this id with the one in the saved record, so a machine whose id
    // is changed no longer takes its place from older saves.
    vehicle->SetVehicleId(ctx.String("vehicleId", "Snowmobile"));
    root->AddComponent<VehiclePresentation>();

    auto* enter = root->AddComponent<VehicleEnterInteractable>();
    // The outline is optional: with no Hull in the model, entering is set up without one. An
    // outline the model already has is reused, and it starts switched off.
    if (engine::Transform* hull = root->transform()->Find("Hull")) {
        auto* outline = hull->gameObject()->GetOrAddComponent<engine::Outline>();
        outline->SetEnabled(false);
        enter->SetOutline(outline);
    }

    GameObject* recoveryObject = GameObject::Create("Recovery", world);
    recoveryObject->transform()->SetParent(root->transform(), false);
    auto* recovery = recoveryObject->AddComponent<VehicleRecoveryService>();
    // The service sits on a child object but is given the root's transform, so what it moves is
    // the whole machine.
    recovery->SetParts(root->transform(), body, controller);
    // Read from the placement's values, like the base point and the stuck points below, since
    // these depend on where the machine stands.
    recovery->SetRecoveryVerticalOffset(ctx.Float("recoveryVerticalOffset", 2.5f));
    // The path callbacks below may run after this function has returned. They hold this reference
    // and test it, so a service destroyed in the meantime is not touched.
    engine::Ref<VehicleRecoveryService> recoveryRef(recovery);
    if (const std::string base = ctx.String("basePoint", ""); !base.empty())
        ctx.ResolvePath(base, [recoveryRef](GameObject* point) {
            // A path that leads to no object leaves the base point as it was.
            if (VehicleRecoveryService* r = recoveryRef.Get(); r && point) r->SetBasePoint(point->transform());
        });
    if (const engine::Json* points = ctx.Find("stuckRecoveryPoints"); points && points->IsArray()) {
        // Kept in the scene's order: of two points at the same distance the earlier one is used.
        auto resolved = std::make_shared<std::vector<engine::Transform*>>(points->size(), nullptr);
        // Each path owns the slot of its index, so the order in which paths resolve does not
        // matter. With three points A, B and C, if C resolves first the service gets {null, null,
        // C}, then {A, null, C} once A is found.
        for (std::size_t i = 0; i < points->size(); ++i) {
            // An entry that is not text keeps its null slot, so the points after it keep their
            // index.
            if (!(*points)[i].IsString()) continue;
            ctx.ResolvePath((*points)[i].AsString(), [recoveryRef, resolved, i](GameObject* point) {
                (*resolved)[i] = point ? point->transform() : nullptr;
                // The list is handed over again after each callback, because there is no single
                // moment when all paths are known to be resolved. Until then it can contain nulls.
                if (VehicleRecoveryService* r = recoveryRef.Get()) r->SetStuckRecoveryPoints(*resolved);
            });
        }
    }
    // Both components find the Vehicle on this same object and take the driver mode and recovery
    // service from it, so they need no wiring here. They have to stay on the root with it.
    root->AddComponent<VehicleParkingLock>();
    root->AddComponent<VehiclePersistence>();

    // The tank: the fuel it holds and the cap the player fills. Its box stands out of the hull's, so
    // the look finds the cap before the seat.
    engine::Transform* tankPoint = root->transform()->Find("FuelTank");
    // A model without a FuelTank still gets a tank: an empty object at the root's origin, so that
    // the fuel and refuelling components have somewhere to live. No warning is logged for it.
    GameObject* tank = tankPoint ? tankPoint->gameObject() : GameObject::Create("FuelTank", world);
    if (!tankPoint) tank->transform()->SetParent(root->transform(), false);
    tank->SetLayer(Interactable::Layer);
    auto* tankBox = tank->AddComponent<engine::BoxCollider>();
    tankBox->SetSize(chassis.Vec3("tankSize", {0.3f, 0.3f, 0.34f}));
    tankBox->SetCenter(chassis.Vec3("tankCenter", {0, 0.1f, 0}));
    auto* fuel = tank->AddComponent<VehicleFuelService>();
    fuel->SetMaxFuel(chassis.Float("maxFuel", 100));
    // The fallback is 0, so a model has to name its own consumption for distance to cost fuel.
    fuel->SetBaseConsumptionPerMeter(chassis.Float("fuelPerMeter", 0));
    auto* refuel = tank->AddComponent<VehicleRefuelInteractable>();
    const std::string fuelItem = ctx.String("fuelItem", "FuelCanister");
    const Item* canister = ItemsContent::Game().Find(fuelItem);
    // An unknown item is only reported; the null is passed on below and the rest of the tank is
    // still set up.
    if (!canister) engine::Log::Warning("[Snowmobile] " + ctx.name() + ": no item " + fuelItem + " fills its tank");
    refuel->SetRequiredItem(canister, true);
    refuel->SetFuelAudioClip(engine::AudioClip::LoadContent("audio/fuel_pour.wav"));
    // Refuelling and entering are both given the same vehicle, and refuelling also gets the fuel
    // service made on this tank.
    refuel->SetVehicle(vehicle);
    refuel->SetFuelService(fuel);
    refuel->SetObjects({EmptyTag(world, tank)}, {});
    // The highlight goes on the cap alone, not on the whole tank. It starts switched off, and a
    // model without a cap simply has none.
    if (engine::Transform* cap = tank->transform()->Find("Cap")) {
        auto* outline = cap->gameObject()->GetOrAddComponent<engine::Outline>();
        outline->SetEnabled(false);
        refuel->SetOutline(outline);
    }
    // The entering component was added before the tank existed, so the rest of its wiring waits
    // until here; its driver mode follows further down.
    enter->SetVehicle(vehicle);
    enter->SetRequiredRefuelInteractable(refuel);

    GameObject* cameraObject = GameObject::Create("DrivingCamera", world);
    cameraObject->transform()->SetParent(root->transform(), false);
    auto* camera = cameraObject->AddComponent<engine::VirtualCamera>();
    camera->SetPriority(20);
    // With the body locked to the follow target and the aim copied from it, the camera has no
    // movement of its own. Turning the pivot is what turns the view, and that is the orbit
    // controller's work.
    camera->SetBody(engine::CameraBody::HardLockToTarget);
    camera->SetAim(engine::CameraAim::SameAsFollowTarget);
    camera->SetFollowOffset(chassis.Vec3("cameraOffset", {0, 1.2f, -4.5f}));
    camera->lens() = {60, 0.1f, 1000};

    // Input bridge, orbit controller and driver mode share this child object. VehicleParkingLock
    // and VehiclePersistence search the vehicle's children for the bridge, so it must stay below
    // the root.
    GameObject* driveObject = GameObject::Create("Driver", world);
    driveObject->transform()->SetParent(root->transform(), false);
    auto* bridge = driveObject->AddComponent<VehicleInputBridge>();
    bridge->SetVehicleController(controller);
    auto* orbit = driveObject->AddComponent<VehicleOrbitCameraController>();
    // This must be the same pivot as cameraFollowTarget below: the controller turns it and the
    // camera follows it. A model without a CameraPivot is warned about at both lookups.
    orbit->SetParts(camera, Point(root, "CameraPivot"), bridge);
    auto* mode = driveObject->AddComponent<VehicleDriverMode>();
    VehicleDriverMode::Parts parts;
    parts.vehicle = vehicle;
    parts.inputBridge = bridge;
    // Enter, seat and exit points come from the model. Each missing one is logged by name and
    // stays null in the parts.
    parts.enterPoint = Point(root, "EnterPoint");
    parts.seatPoint = Point(root, "SeatPoint");
    parts.exitPoint = Point(root, "ExitPoint");
    parts.cameraFollowTarget = Point(root, "CameraPivot");
    parts.drivingCamera = camera;
    parts.orbitCameraController = orbit;
    engine::World* home = &world;
    // The lambda keeps a plain pointer to the world, so it may only be called while that world
    // exists. Each call builds a new screen and returns its root.
    parts.drivingUITemplate = [home] { return BuildVehicleDrivingUI(*home); };
    mode->SetParts(std::move(parts));
    mode->SetCameraTransitionDuration(chassis.Float("cameraTransitionDuration", 1.0f));
    enter->SetDriverMode(mode);
    AddBodyParts(world, root, chassis);
    return root;
}

// Gives a debug view of one component as JSON. The types are tried in turn and the first match
// returns, so a new component needs its own branch before the final return. It only reads, and
// leaves the component's state alone.
engine::Json VehicleComponentState(const engine::Component& component) {
    // "active" compares this mode with the single current one, so with several vehicles at most
    // one of them reports true.
    if (const auto* mode = dynamic_cast<const VehicleDriverMode*>(&component))
        return engine::Json::Object({{"state", std::string(engine::EnumName(mode->State()))},
                                     {"locked", mode->IsLockedUntilVehicleUnlock()},
                                     {"active", VehicleDriverMode::CurrentActiveMode() == mode}});
    if (const auto* c = dynamic_cast<const engine::VehicleController*>(&component)) {
        int grounded = 0;
        // isGrounded counts as 0 or 1 in the sum: with three of four wheels on the ground the
        // result is 3.
        for (const engine::VehicleWheel* w : c->wheels()) grounded += w->isGrounded();
        return engine::Json::Object({{"forwardSpeed", c->ForwardSpeed()},
                                     {"steeringAngle", c->SteeringAngle()},
                                     {"gear", c->Gear()},
                                     {"built", c->isBuilt()},
                                     {"wheelsGrounded", grounded}});
    }
    if (const auto* ui = dynamic_cast<const VehicleDrivingUI*>(&component))
        return engine::Json::Object({{"visible", ui->IsVisible()},
                                     {"locked", ui->IsInputLocked()},
                                     {"rewardedRefuel", ui->IsRewardedRefuelOffered()}});
    if (const auto* orbit = dynamic_cast<const VehicleOrbitCameraController*>(&component))
        return engine::Json::Object({{"inputEnabled", orbit->IsInputEnabled()},
                                     {"horizontalAngle", orbit->CurrentHorizontalAngle()},
                                     {"verticalAngle", orbit->CurrentVerticalAngle()}});
    if (const auto* fuel = dynamic_cast<const VehicleFuelService*>(&component))
        return engine::Json::Object({{"currentFuel", fuel->CurrentFuel()}, {"maxFuel", fuel->MaxFuel()}});
    if (const auto* tank = dynamic_cast<const VehicleRefuelInteractable*>(&component))
        return engine::Json::Object({{"completed", tank->IsCompleted()},
                                     {"interaction", std::string(engine::EnumName(tank->InteractionType()))},
                                     {"rewardedRefuel", tank->IsRewardedRefuelAvailable()}});
    if (const auto* lights = dynamic_cast<const VehicleLightingController*>(&component))
        return engine::Json::Object({{"reverseLights", lights->AreReverseLightsActive()},
                                     {"brakeLights", lights->AreBrakeLightsActive()},
                                     {"lowBeams", lights->AreLowBeamLightsActive()},
                                     {"lowBeamIntensity", lights->LowBeamIntensity()},
                                     {"flickering", lights->IsFlickering()}});
    if (const auto* hooks = dynamic_cast<const VehicleEngineSound*>(&component)) {
        const engine::VehicleSound* sound = hooks->Sound();
        // The sound, its engine loop and the start or stop source can each be null. The fields
        // below then fall back to false, 0 or empty text, so a reader finds the same keys in
        // either case.
        const engine::AudioSource* loop = sound ? sound->Source(engine::VehicleSoundGroup::Engine) : nullptr;
        const engine::AudioSource* crank = hooks->EngineStateSource();
        return engine::Json::Object({{"engine", std::string(engine::EnumName(hooks->State()))},
                                     {"timer", hooks->EngineStateTimer()},
                                     {"pausedByMenu", hooks->IsPausedByPauseUI()},
                                     {"loopPlaying", loop && loop->isPlaying()},
                                     {"loopPitch", loop ? loop->pitch() : 0.0f},
                                     {"loopVolume", loop ? loop->volume() : 0.0f},
                                     {"stateClip", crank && crank->clip() ? crank->clip()->name() : std::string()},
                                     {"stateClipPlaying", crank && crank->isPlaying()}});
    }
    if (const auto* door = dynamic_cast<const VehicleCargoDoorController*>(&component)) {
        // A door without a lid transform reports an angle of 0, which looks like the closed
        // fallback; "open" and "animating" come from the door itself.
        const engine::Transform* lid = door->Door();
        return engine::Json::Object({{"open", door->IsOpen()},
                                     {"animating", door->IsAnimating()},
                                     {"angleX", lid ? lid->localEulerAngles().x : 0.0f}});
    }
    if (const auto* steering = dynamic_cast<const VehicleSteeringVisual*>(&component))
        return engine::Json::Object({{"visualSteerAngle", steering->VisualSteerAngle()}});
    if (const auto* strikes = dynamic_cast<const VehicleAnimalDamage*>(&component))
        return engine::Json::Object({{"hits", strikes->HitsDealt()}, {"tracked", strikes->TrackedAnimals()}});
    if (const auto* lock = dynamic_cast<const VehicleParkingLock*>(&component))
        return engine::Json::Object({{"parked", lock->IsParkingLocked()}});
    // An empty value means that the component is none of the types handled above.
    return engine::Json();
}

}  // namespace

// Has to run before a scene asks for "Snowmobile" by name, since the registry learns of the
// builder only here.
void RegisterVehiclePrefabs() {
    engine::PrefabRegistry::Register("Snowmobile", BuildSnowmobile);
    engine::DebugHooks::AddComponentState(&VehicleComponentState);
}
