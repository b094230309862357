// The snowmobile on SCENE_03_1's ground: what one fixed physics step costs with the machine
// driving against the same step without it (its four rays, the vehicle action and its body), and
// one frame of its game code (input bridge, driving screen, driver mode) with W held. Release
// build: `make bench`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimationPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/prefabs/PhysicsPrefabs.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/UiPrefabs.h"
#include "game/GamePrefabs.h"
#include "game/player/PlayerManager.h"
#include "game/shell/SingletonInstances.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleDrivingUI.h"
#include "game/vehicles/VehicleInputBridge.h"

using namespace engine;

namespace {

// The quarry's ground as the scene file lays it: the "Ground" entry of Environment.
const Json* QuarryGround(const Json& scene) {
    for (const Json& o : scene.Find("objects")->Elements()) {
        if (o.Find("name")->AsString() != "Environment") continue;
        for (const Json& c : o.Find("children")->Elements())
            if (c.Find("name")->AsString() == "Ground") return &c;
    }
    return nullptr;
}

void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterRenderPrefabs();
    RegisterPhysicsPrefabs();
    RegisterAnimationPrefabs();
    RegisterUiPrefabs();
    RegisterGamePrefabs();
}

// A World with the quarry's ground and, unless `withVehicle` is off, the snowmobile where it is
// parked, released from its lock and driving in a wide circle at full throttle.
struct QuarryDrive {
    std::unique_ptr<World> world = std::make_unique<World>();
    VehicleController* vehicle = nullptr;
    explicit QuarryDrive(bool withVehicle) {
        Register();
        Time::Reset();
        std::string error;
        auto scene = LoadContentJson("scenes/SCENE_03_1.json", error);
        const Json* ground = scene ? QuarryGround(*scene) : nullptr;
        if (!ground) return;
        GameObject* terrain = Instantiate("Terrain", nullptr, *ground->Find("values"));
        if (!terrain) return;
        const Json* p = ground->Find("position");
        terrain->transform()->SetPosition({p->Find("x")->AsFloat(), p->Find("y")->AsFloat(), p->Find("z")->AsFloat()});
        if (!withVehicle) return;
        GameObject* machine = Instantiate("Snowmobile", Vector3{31.67f, 1.0f, 47.95f});
        if (!machine) return;
        machine->transform()->SetRotation(Quaternion::Euler(0, 209.3f, 0));
        machine->GetComponent<Rigidbody>()->SetIsKinematic(false);
        vehicle = machine->GetComponent<VehicleController>();
        // No driver: the bench writes the inputs itself, so the bridge (the machine's only writer
        // in the game) is switched off.
        if (auto* bridge = machine->GetComponentInChildren<VehicleInputBridge>()) bridge->SetEnabled(false);
        vehicle->SetHandbrakeInput(0);
        vehicle->SetThrottleInput(1);
        vehicle->SetSteerInput(0.25f);
        FrameLoop::StepFrames(*world, 60, 1.0f / 60.0f);  // on its springs and away
    }
    ~QuarryDrive() {
        world.reset();
        SingletonInstances::ClearAll();
    }
};

void StepWorld(benchmark::State& state, bool withVehicle) {
    QuarryDrive drive(withVehicle);
    PhysicsWorld* physics = PhysicsWorld::Find(*drive.world);
    if (!physics || (withVehicle && (!drive.vehicle || !drive.vehicle->isBuilt()))) {
        state.SkipWithError("the quarry's ground or the snowmobile did not build");
        return;
    }
    for (auto _ : state) physics->Step(Time::fixedDeltaTime());
    if (withVehicle) state.counters["speed_m_s"] = drive.vehicle->ForwardSpeed();
}

void BM_QuarryStepWithSnowmobile(benchmark::State& state) { StepWorld(state, true); }
BENCHMARK(BM_QuarryStepWithSnowmobile)->Unit(benchmark::kMicrosecond);

void BM_QuarryStepWithoutSnowmobile(benchmark::State& state) { StepWorld(state, false); }
BENCHMARK(BM_QuarryStepWithoutSnowmobile)->Unit(benchmark::kMicrosecond);

// One frame of the machine's game code while driven with W held: the driving screen feeding the
// bridge, the bridge's ramps and writes, and the driver mode keeping the player on the seat.
void BM_SnowmobileGameCodeFrame(benchmark::State& state) {
    QuarryDrive drive(true);
    if (!drive.vehicle) {
        state.SkipWithError("the snowmobile did not build");
        return;
    }
    GameObject::Create("Player", *drive.world)->AddComponent<PlayerManager>();
    GameObject* machine = drive.vehicle->gameObject();
    auto* mode = machine->GetComponentInChildren<VehicleDriverMode>();
    mode->SetCameraTransitionDuration(0);
    if (!mode->TryEnterVehicle() || !mode->DrivingUI()) {
        state.SkipWithError("the player could not climb in");
        return;
    }
    VehicleDrivingUI* ui = mode->DrivingUI();
    VehicleInputBridge* bridge = mode->InputBridge();
    Input::KeyDown("w");
    for (auto _ : state) {
        ui->Update();
        bridge->Update();
        mode->LateUpdate();
    }
    Input::KeyUp("w");
    state.counters["throttle"] = bridge->CurrentThrottle();
}
BENCHMARK(BM_SnowmobileGameCodeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
