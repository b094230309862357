/*
 * Tests the parts that react to a vehicle's driver, fuel and motion: lamps, cargo lid, handlebars,
 * blows to animals and engine sound. The fixtures build a small sled with just the parts a group
 * needs, then act on it through the seat, the pedals, the tank or a hand-made collision. Several
 * checks follow an action with no frame between, because the part must answer inside the event and
 * not at the next update. Where time matters, frames run at 60 a second or the part is stepped by
 * hand. Fixtures with a vehicle destroy their world first and clear the singletons after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VehicleSound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/player/PlayerManager.h"
#include "game/shell/SingletonInstances.h"
#include "game/ui/PauseUI.h"
#include "game/vehicles/VehicleAnimalDamage.h"
#include "game/vehicles/VehicleCargoDoorController.h"
#include "game/vehicles/VehicleEngineSound.h"
#include "game/vehicles/VehicleFuelService.h"
#include "game/vehicles/VehicleLightingController.h"
#include "game/vehicles/VehicleSteeringVisual.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/WildlifePrefabs.h"
#include "support/TestVehicle.h"
#include "support/TestWorld.h"

namespace {

// The machine as the bridge sees it: a speed the test sets.
struct StandingDrive : IVehicleDriveInputs {
    float speed = 0;
    // The setters drop their input; the tests read the pedals' effect from the bridge, and only
    // the speed flows back from here.
    void SetSteer(float) override {}
    void SetThrottle(float) override {}
    void SetBrake(float) override {}
    void SetHandbrake(float) override {}
    float ForwardSpeed() const override { return speed; }
};

// A sled with a tank of 100, its three lamps and a low-beam light, a seat that hands over control
// at once, and its pedals into a machine whose speed the test sets.
class VehicleLightsTest : public kvtest::WorldTest {
protected:
    // The callback runs inside MakeTestVehicle, so the pointers it stores are ready afterwards.
    // Lamps and light are wired up between BeginConstruction and EndConstruction, ahead of the
    // first frame.
    VehicleLightsTest() {
        world->BeginConstruction();
        mode = kvtest::MakeTestVehicle(*world, "Sled", 0, [this](engine::GameObject* root) {
            auto* tank = engine::GameObject::Create("Tank", *world);
            tank->transform()->SetParent(root->transform(), false);
            fuel = tank->AddComponent<VehicleFuelService>();
            reverse = Lamp(root, "ReverseLights");
            brake = Lamp(root, "BrakeLights");
            beams = Lamp(root, "LowBeams");
            beam = beams->AddComponent<engine::Light>();
            lights = root->AddComponent<VehicleLightingController>();
            lights->SetLightObjects(reverse, brake, beams);
            lights->SetLowBeamLight(beam);
        });
        world->EndConstruction();
        mode->InputBridge()->SetDriveInputs(&drive);
        Frames(1);
    }
    // The bridge holds a pointer to the drive member, so it is detached first. The world then goes
    // while the other members still exist, and the singletons are cleared last.
    ~VehicleLightsTest() override {
        mode->InputBridge()->SetDriveInputs(nullptr);
        world.reset();
        SingletonInstances::ClearAll();
    }
    engine::GameObject* Lamp(engine::GameObject* root, const char* name) {
        auto* go = engine::GameObject::Create(name, *world);
        go->transform()->SetParent(root->transform(), false);
        return go;
    }
    // A failed assertion here ends only this helper and not the calling test, though the test is
    // still marked as failed.
    void Seat() { ASSERT_TRUE(mode->TryRestoreDrivingState()); }
    // At a consumption of 1 per metre, distance equals fuel. Level(0.25) on a tank of 100 fills it
    // and then burns 75, so the result doesn't depend on what was left before.
    void Level(float fraction) {
        fuel->SetBaseConsumptionPerMeter(1);
        fuel->ResetToFull();
        fuel->ConsumeByDistance(fuel->MaxFuel() * (1 - fraction));
    }

    VehicleDriverMode* mode = nullptr;
    VehicleFuelService* fuel = nullptr;
    VehicleLightingController* lights = nullptr;
    engine::GameObject *reverse = nullptr, *brake = nullptr, *beams = nullptr;
    engine::Light* beam = nullptr;
    StandingDrive drive;
};

TEST_F(VehicleLightsTest, ReverseAndBrakeLightsFollowThePedalsAndTheDirection) {
    EXPECT_FALSE(beams->activeSelf()) << "dark with nobody at the wheel";
    Seat();
    VehicleInputBridge* bridge = mode->InputBridge();

    // The brake pedal on a standing machine backs it up: reverse lights, no brake lights.
    bridge->SetBrakePressed(true);
    Frames(30);
    EXPECT_TRUE(bridge->IsReverseDriveInputActive());
    EXPECT_TRUE(reverse->activeSelf());
    EXPECT_FALSE(brake->activeSelf());
    EXPECT_TRUE(lights->AreReverseLightsActive());

    // Rolling forward, the same pedal is a brake, lit in the very frame it is asked for.
    bridge->SetBrakePressed(false);
    // Drops the ramp built up over the 30 frames, so that the brake starts from nothing and the
    // check below can tell the request from the applied force.
    bridge->ClearInputImmediate();
    // The speed alone changes the meaning of the pedal: at 0 it asks for reverse, at 5 for
    // braking.
    drive.speed = 5;
    bridge->SetBrakePressed(true);
    Frames(1);
    EXPECT_TRUE(bridge->IsForwardBrakeRequested());
    // The lamp follows the request. If it waited for the ramped brake value, it would light late.
    EXPECT_LT(bridge->CurrentBrake(), 0.1f) << "the ramp has barely begun";
    EXPECT_TRUE(brake->activeSelf());
    EXPECT_FALSE(reverse->activeSelf());

    ASSERT_TRUE(mode->TryExitVehicle());
    // Leaving has to darken the lamps at once; the brake pedal is still pressed at this point.
    EXPECT_FALSE(brake->activeSelf());
    EXPECT_FALSE(reverse->activeSelf());
    EXPECT_FALSE(beams->activeSelf());
    EXPECT_EQ(beam->intensity(), 0.0f);
}

TEST_F(VehicleLightsTest, LowBeamsDimOnTheLastThirdFlickerAndGoOutWhenEmpty) {
    Seat();
    EXPECT_TRUE(beams->activeSelf());
    EXPECT_FLOAT_EQ(beam->intensity(), 10.0f);
    EXPECT_FALSE(lights->IsFlickering());

    // Seeded before the fuel drops, since that is what starts the flicker, so the random intervals
    // repeat from run to run.
    engine::Random::InitState(7);
    Level(0.25f);
    // Below a threshold of 0.33 the intensity falls in proportion: 0.25 / 0.33 * 10 is about 7.58.
    // Above it the light stays at its full 10.
    EXPECT_NEAR(beam->intensity(), 0.25f / 0.33f * 10.0f, 1e-3f);
    EXPECT_NEAR(beam->intensity(), 7.6f, 0.05f);
    EXPECT_TRUE(lights->IsFlickering());
    // Over 20 s every dark spell lasts 0.3 to 0.5 s and follows 1.5 to 3.5 s of light.
    int spells = 0;
    // Running lengths of the present spell, and the extremes of the finished ones. The shortest
    // values start huge so that the first real spell replaces them.
    float lit = 0, dark = 0, shortestLit = 1e9f, longestLit = 0, shortestDark = 1e9f, longestDark = 0;
    bool wasOn = true;
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 20 * 60; ++i) {
        Frames(1, dt);
        const bool on = beams->activeSelf();
        // A change closes the spell that has just ended before this frame is added to the new one.
        // The spell still open when the loop ends is not measured.
        if (on != wasOn) {
            if (on) {
                shortestDark = std::min(shortestDark, dark);
                longestDark = std::max(longestDark, dark);
                dark = 0;
            } else {
                ++spells;
                shortestLit = std::min(shortestLit, lit);
                longestLit = std::max(longestLit, lit);
                lit = 0;
            }
        }
        (on ? lit : dark) += dt;
        wasOn = on;
    }
    // Even at the slowest pace, 3.5 s lit and 0.5 s dark, dark spells begin at 3.5, 7.5, 11.5,
    // 15.5 and 19.5 s, which makes five.
    EXPECT_GE(spells, 5);
    // Spells are measured in whole frames, so the limits allow two frames of slack on either side.
    EXPECT_GE(shortestLit, 1.5f - 2 * dt);
    EXPECT_LE(longestLit, 3.5f + 2 * dt);
    EXPECT_GE(shortestDark, 0.3f - 2 * dt);
    EXPECT_LE(longestDark, 0.5f + 2 * dt);

    Level(0.5f);
    EXPECT_FALSE(lights->IsFlickering()) << "a refill ends it";
    // Holds whether the refill found the beams lit or in a dark spell.
    EXPECT_TRUE(beams->activeSelf());
    EXPECT_FLOAT_EQ(beam->intensity(), 10.0f);

    Level(0);
    EXPECT_FALSE(beams->activeSelf());
    // The object is switched off and the light's own intensity drops too, so neither can be left
    // on without the other.
    EXPECT_EQ(beam->intensity(), 0.0f);
    EXPECT_FALSE(lights->IsFlickering());
}

TEST_F(VehicleLightsTest, SettingsAreHeldToTheirRanges) {
    lights->SetFlickerInterval(2, 1);
    EXPECT_EQ(lights->MaxFlickerInterval(), 2.0f) << "a maximum below the minimum is raised to it";
    // A negative minimum is raised to 0 and the valid maximum is left alone.
    lights->SetFlickerOffDuration(-1, 0.2f);
    EXPECT_EQ(lights->MinFlickerOffDuration(), 0.0f);
    EXPECT_EQ(lights->MaxFlickerOffDuration(), 0.2f);

    // A threshold of 0 reads 0.01: half a percent of a tank is dimmed to half.
    lights->SetLowFuelLightThreshold(0);
    Seat();
    Level(0.005f);
    // With the threshold held at 0.01, 0.005 / 0.01 * 10 gives 5. A threshold of 0 taken literally
    // would divide by zero.
    EXPECT_NEAR(beam->intensity(), 5.0f, 1e-3f);
}

TEST(VehicleLightingConfigTest, LowBeamHoursRunAcrossMidnight) {
    struct Case {
        int enable, disable, hour;
        bool on;
    } cases[] = {
        {18, 7, 17, false}, {18, 7, 18, true}, {18, 7, 6, true}, {18, 7, 7, false}, {18, 7, 0, true},
        {18, 7, 30, true},  {8, 20, 8, true},  {8, 20, 20, false}, {8, 20, 3, false}, {9, 9, 9, false},
    };
    // The enabling hour is included and the disabling one is not: 18 to 7 is lit at 18 and at 6
    // but dark at 7. Hour 30 wraps to 6 and is lit, and equal hours mean no lit time at all.
    for (const Case& c : cases) {
        VehicleLightingConfig config{c.enable, c.disable};
        EXPECT_EQ(config.IsLowBeamActive(c.hour), c.on) << c.enable << "-" << c.disable << " at " << c.hour;
    }
}

// ----- the lid and the handlebars ----------------------------------------------------------------

class VehicleDoorTest : public kvtest::WorldTest {};

TEST_F(VehicleDoorTest, TheLidStartsOpenRestartsFromWhereItIsAndJumpsWithoutADuration) {
    auto* lid = engine::GameObject::Create("Lid", *world);
    auto* door = lid->AddComponent<VehicleCargoDoorController>();
    // The first angles are the open pose and the second the closed one.
    door->SetAngles({-80, 0, 0}, {0, 0, 0});
    Frames(1);
    EXPECT_TRUE(door->IsOpen());
    // Euler angles read back between 0 and 360, so -80 appears as 280.
    EXPECT_NEAR(lid->transform()->localEulerAngles().x, 280, 0.01f);

    door->Close();
    // Stepping by hand gives exact halves of the 0.35 s turn, which whole frames would not.
    door->Step(0.35f / 2);
    EXPECT_TRUE(door->IsAnimating());
    const engine::Quaternion halfway = lid->transform()->localRotation();
    door->Open();
    door->Step(0.35f / 2);
    // Back from the halfway pose, not from the closed one: half the way to open in half the time.
    const engine::Quaternion want = engine::Quaternion::Slerp(halfway, engine::Quaternion::Euler(-80, 0, 0), 0.5f);
    EXPECT_NEAR(engine::Quaternion::Angle(lid->transform()->localRotation(), want), 0, 0.01f);
    // A step far longer than the time left must land on the open pose and not overshoot it.
    door->Step(1);
    EXPECT_FALSE(door->IsAnimating());
    EXPECT_NEAR(engine::Quaternion::Angle(lid->transform()->localRotation(), engine::Quaternion::Euler(-80, 0, 0)), 0, 0.01f);
    door->Open();
    EXPECT_FALSE(door->IsAnimating()) << "already open";

    door->SetRotationDuration(0);
    door->Close();
    // With no duration there is nothing to divide the time by, so even a tiny step has to finish
    // the turn.
    door->Step(0.001f);
    EXPECT_FALSE(door->IsAnimating());
    EXPECT_NEAR(engine::Quaternion::Angle(lid->transform()->localRotation(), engine::Quaternion::identity()), 0, 0.01f);
}

TEST_F(VehicleDoorTest, TheHandlebarsTurnWithTheSteeringUpTo45Degrees) {
    auto* bars = engine::GameObject::Create("Bars", *world);
    // A tilted rest pose shows that steering is added to the pose the bars were built with and
    // does not replace it.
    bars->transform()->SetLocalRotation(engine::Quaternion::Euler(10, 0, 0));
    auto* visual = engine::GameObject::Create("Visual", *world)->AddComponent<VehicleSteeringVisual>();
    // The empty entry has to be skipped without stopping the pivot beside it.
    visual->SetSteeringPivots({bars->transform(), nullptr});
    visual->SetSteerAngleMultiplier(2);
    // Doubled, 10 becomes 20, while 30 and -40 would become 60 and -80 and are held at 45 and -45.
    // The calls follow one another on the same bars, so a turn added to the last pose instead of
    // the rest pose would fail at the second value.
    for (auto [steer, want] : {std::pair{10.0f, 20.0f}, {30.0f, 45.0f}, {-40.0f, -45.0f}}) {
        visual->Apply(steer);
        EXPECT_FLOAT_EQ(visual->VisualSteerAngle(), want);
        const engine::Quaternion expected = engine::Quaternion::Euler(10, 0, 0) * engine::Quaternion::AngleAxis(want, {0, 1, 0});
        EXPECT_NEAR(engine::Quaternion::Angle(bars->transform()->localRotation(), expected), 0, 0.01f) << steer;
    }
}

// ----- animals ---------------------------------------------------------------------------------

// A driven sled's body and a wolf in front of it.
class VehicleAnimalDamageTest : public kvtest::WorldTest {
protected:
    VehicleAnimalDamageTest() {
        if (!engine::PrefabRegistry::Has("Wolf")) RegisterWildlifePrefabs();
        world->BeginConstruction();
        mode = kvtest::MakeTestVehicle(*world, "Sled", 0, [this](engine::GameObject* root) {
            root->AddComponent<engine::BoxCollider>();
            body = root->AddComponent<engine::Rigidbody>();
            // Kinematic, so forces and contacts don't push the sled and its speed is what the test
            // sets.
            body->SetIsKinematic(true);
            damage = root->AddComponent<VehicleAnimalDamage>();
        });
        world->EndConstruction();
        Frames(1);
    }
    ~VehicleAnimalDamageTest() override {
        world.reset();
        SingletonInstances::ClearAll();
    }
    // Makes a living wolf and listens on its hit zones. Dividing by the zone's modifier recovers
    // the blow as the vehicle dealt it, so a hit can be compared without caring which zone took
    // it.
    AIController* Wolf(engine::Vector3 at) {
        engine::GameObject* go = engine::Instantiate("Wolf", at);
        auto* wolf = go->GetComponent<AIController>();
        wolf->Create();
        for (auto* zone : go->GetComponentsInChildren<AIHittableCollider>())
            zone->OnHit.Add([this, zone](HitData& hit) {
                hits.push_back({hit.Attacker.Get(), hit.Damage / zone->DamageModifier()});
            });
        return wolf;
    }
    engine::Collider* ZoneCollider(AIController* wolf, const char* zone) {
        return wolf->transform()->Find(zone)->gameObject()->GetComponent<engine::Collider>();
    }
    // Hands the component a collision made by hand, with a single contact in front of the sled and
    // its normal pointing back at it. No physics step is involved, so one call is exactly one
    // contact.
    void Touch(engine::Collider* other) {
        engine::Collision collision;
        collision.collider = other;
        collision.gameObject = other->gameObject();
        collision.contacts.push_back({{0, 0.5f, 2}, {0, 0, -1}, 0});
        damage->OnCollisionEnter(collision);
    }

    struct Hit {
        engine::GameObject* attacker;
        float damage;
    };
    VehicleDriverMode* mode = nullptr;
    engine::Rigidbody* body = nullptr;
    VehicleAnimalDamage* damage = nullptr;
    std::vector<Hit> hits;
};

TEST_F(VehicleAnimalDamageTest, OnlyADrivenFastBodyHitsAnAnimalOnceASecond) {
    AIController* wolf = Wolf({0, 0, 2});
    // Fast enough for a blow, so the missing driver is the only thing that can hold it back.
    body->SetVelocity({0, 0, 5});
    Touch(ZoneCollider(wolf, "Body"));
    EXPECT_TRUE(hits.empty()) << "nobody at the wheel";

    ASSERT_TRUE(mode->TryRestoreDrivingState());
    body->SetVelocity({0, 0, 2.9f});
    Touch(ZoneCollider(wolf, "Body"));
    EXPECT_TRUE(hits.empty()) << "below 3 m/s the animal is pushed aside";

    body->SetVelocity({0, 0, 3.2f});
    Touch(ZoneCollider(wolf, "Body"));
    Touch(ZoneCollider(wolf, "Head"));
    Touch(ZoneCollider(wolf, "Legs"));
    ASSERT_EQ(hits.size(), 1u) << "three zones of one animal in a second are one blow";
    // The blow is credited to the player and not to the vehicle, so whatever reacts to the
    // attacker finds the driver.
    EXPECT_EQ(hits[0].attacker, PlayerManager::Instance()->gameObject());
    EXPECT_FLOAT_EQ(hits[0].damage, 30);

    AIController* other = Wolf({2, 0, 2});
    Touch(ZoneCollider(other, "Body"));
    EXPECT_EQ(hits.size(), 2u) << "each animal has its own second";

    // 61 frames are just over a second, enough to clear the wolf's wait.
    Frames(61);
    // Set again after the frames, so the touch is judged at a known speed.
    body->SetVelocity({0, 0, 3.2f});
    Touch(ZoneCollider(wolf, "Legs"));
    EXPECT_EQ(hits.size(), 3u) << "a second later it is hit again";

    // Something that is no animal's zone deals nothing.
    auto* rock = engine::GameObject::Create("Rock", *world)->AddComponent<engine::BoxCollider>();
    Touch(rock);
    EXPECT_EQ(hits.size(), 3u);
}

TEST_F(VehicleAnimalDamageTest, DeadAnimalsTakeNothingAndAreForgotten) {
    ASSERT_TRUE(mode->TryRestoreDrivingState());
    body->SetVelocity({0, 0, 6});
    AIController* wolf = Wolf({0, 0, 2});
    AIController* other = Wolf({2, 0, 2});
    Touch(ZoneCollider(wolf, "Body"));
    Touch(ZoneCollider(other, "Body"));
    EXPECT_EQ(damage->TrackedAnimals(), 2);
    // Kills through the health handler with no attacker, so the vehicle's own component is not
    // told and has to notice the death for itself.
    HitData kill(nullptr, {}, 10000);
    wolf->Health()->Hit(kill);
    ASSERT_FALSE(wolf->IsAlive());
    // Clears the two earlier blows, so that what follows is counted from zero.
    hits.clear();
    Frames(61);
    body->SetVelocity({0, 0, 6});
    Touch(ZoneCollider(wolf, "Body"));
    EXPECT_TRUE(hits.empty());
    // The living wolf's touch shows that the silence above came from the death and not from the
    // speed or the wait.
    Touch(ZoneCollider(other, "Body"));
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(damage->TrackedAnimals(), 1) << "the dead one's entry is dropped";
}

// ----- the engine ------------------------------------------------------------------------------

// The vehicle sound component as the hooks drive it: which parts ran, stopped, paused and resumed.
class FakeVehicleSound : public engine::VehicleSound {
public:
    // Only setup and the calls on groups are logged here. The per-frame Run calls stay out, so the
    // log can be compared whole however many frames have passed.
    std::vector<std::string> calls;
    // Counts the frames in which the loop was driven; engineLoop tells whether it is on now.
    int engineRuns = 0;
    bool engineLoop = false;
    void SetUp() override { calls.push_back("setup"); }
    void DropImpactListener() override { calls.push_back("drop impacts"); }
    bool IsPhysicsPaused() const override { return false; }
    void RunEngineLoop(float) override {
        ++engineRuns;
        engineLoop = true;
    }
    void StopEngineLoop() override { engineLoop = false; }
    void RunEngineExtras(float) override {}
    void StopEngineExtras() override {}
    void RunTyres(float) override {}
    void RunDrag(float) override {}
    void RunWind(float) override {}
    void RunBookkeeping(float) override {}
    void PauseGroup(engine::VehicleSoundGroup g) override { calls.push_back("pause " + Name(g)); }
    void ResumeGroup(engine::VehicleSoundGroup g) override { calls.push_back("resume " + Name(g)); }
    void StopGroup(engine::VehicleSoundGroup g) override { calls.push_back("stop " + Name(g)); }
    void StopAll() override { calls.push_back("stop all"); }
    static std::string Name(engine::VehicleSoundGroup g) {
        switch (g) {
            case engine::VehicleSoundGroup::Engine: return "engine";
            case engine::VehicleSoundGroup::EngineExtras: return "extras";
            case engine::VehicleSoundGroup::Tyres: return "tyres";
            case engine::VehicleSoundGroup::Drag: return "drag";
            case engine::VehicleSoundGroup::Wind: return "wind";
        }
        // Reached only by a value outside the enum, since the switch handles its cases without a
        // default.
        return "?";
    }
};

// A sled with its tank and the hooks over a fake sound component; a start clip of 1.2 s and a
// stop clip of 0.8 s.
class VehicleEngineSoundTest : public kvtest::WorldTest {
protected:
    VehicleEngineSoundTest() {
        world->BeginConstruction();
        mode = kvtest::MakeTestVehicle(*world, "Sled", 0, [this](engine::GameObject* root) {
            auto* tank = engine::GameObject::Create("Tank", *world);
            tank->transform()->SetParent(root->transform(), false);
            fuel = tank->AddComponent<VehicleFuelService>();
            sound = root->AddComponent<FakeVehicleSound>();
            hooks = root->AddComponent<VehicleEngineSound>();
            // Length is samples over rate: 1200 / 1000 gives the 1.2 s start and 800 / 1000 the
            // 0.8 s stop.
            hooks->SetClips(engine::AudioClip::Create("start", 1200, 1, 1000), engine::AudioClip::Create("stop", 800, 1, 1000));
        });
        world->EndConstruction();
        Frames(1);
    }
    ~VehicleEngineSoundTest() override {
        // The sled and its hooks go while the fixture's members still exist, and the singletons
        // are cleared only after them.
        world.reset();
        SingletonInstances::ClearAll();
    }
    // Asks for twice the tank, so that rounding can't leave a last drop.
    void Empty() {
        fuel->SetBaseConsumptionPerMeter(1);
        fuel->ConsumeByDistance(fuel->MaxFuel() * 2);
    }
    void Seat() { ASSERT_TRUE(mode->TryRestoreDrivingState()); }
    // Empty text covers a missing source, a silent one and one without a clip, so comparing with
    // "" means that nothing is heard.
    std::string StateClip() const {
        engine::AudioSource* s = hooks->EngineStateSource();
        return s && s->isPlaying() && s->clip() ? s->clip()->name() : "";
    }

    VehicleDriverMode* mode = nullptr;
    VehicleFuelService* fuel = nullptr;
    FakeVehicleSound* sound = nullptr;
    VehicleEngineSound* hooks = nullptr;
};

TEST_F(VehicleEngineSoundTest, TheEngineCranksRunsAndRunsDownWithTheSeat) {
    EXPECT_EQ(hooks->State(), EngineState::Off);
    Seat();
    EXPECT_EQ(hooks->State(), EngineState::Starting);
    EXPECT_EQ(StateClip(), "start");
    engine::AudioSource* source = hooks->EngineStateSource();
    EXPECT_EQ(source->gameObject()->name, "Engine State Audio");
    EXPECT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_EQ(source->dopplerLevel(), 0.0f);
    Frames(60);
    EXPECT_EQ(hooks->State(), EngineState::Starting) << "the clip is 1.2 s";
    EXPECT_FALSE(sound->engineLoop);
    // 75 frames in all make 1.25 s, just past the start clip's 1.2 s.
    Frames(15);
    EXPECT_EQ(hooks->State(), EngineState::Running);
    // The state changes first and the loop is driven by an update after it, so one more frame is
    // needed before the loop shows.
    Frames(1);
    EXPECT_TRUE(sound->engineLoop);

    ASSERT_TRUE(mode->TryExitVehicle());
    EXPECT_EQ(hooks->State(), EngineState::Stopping);
    EXPECT_EQ(StateClip(), "stop");
    EXPECT_FALSE(sound->engineLoop);
    // 50 frames are about 0.83 s, enough for the 0.8 s stop clip to play out.
    Frames(50);
    EXPECT_EQ(hooks->State(), EngineState::Off);
}

TEST_F(VehicleEngineSoundTest, LeavingDuringTheStartOrRunningDryCutsWithoutTheStopClip) {
    Seat();
    // A third of a second in, the start clip is still playing when the driver leaves.
    Frames(20);
    ASSERT_TRUE(mode->TryExitVehicle());
    EXPECT_EQ(hooks->State(), EngineState::Off);
    EXPECT_EQ(StateClip(), "") << "cut, not run down";

    // A cut start must not block the next one: seating again goes through the whole start.
    Seat();
    Frames(80);
    ASSERT_EQ(hooks->State(), EngineState::Running);
    Empty();
    // The driver is still seated, so the empty tank alone stops the engine, with no frame in
    // between.
    EXPECT_EQ(hooks->State(), EngineState::Off);
    EXPECT_FALSE(sound->engineLoop) << "the loop stops in the same frame";
    EXPECT_EQ(StateClip(), "");
}

TEST_F(VehicleEngineSoundTest, AnEmptyTankStartsNothingUntilItIsFilledWithTheDriverSeated) {
    Empty();
    Seat();
    // Longer than the start clip, so a start that was merely delayed would show up here.
    Frames(80);
    EXPECT_EQ(hooks->State(), EngineState::Off);
    EXPECT_EQ(StateClip(), "");
    // The refill itself has to start the engine, as the driver doesn't sit down again.
    fuel->Refill(10);
    EXPECT_EQ(hooks->State(), EngineState::Starting);
    Frames(80);
    EXPECT_EQ(hooks->State(), EngineState::Running);
}

TEST_F(VehicleEngineSoundTest, WithoutAStartClipTheEngineRunsAtOnce) {
    // Replaces the clips given in the constructor. With none to wait for, the starting and
    // stopping states are passed over.
    hooks->SetClips(nullptr, nullptr);
    Seat();
    EXPECT_EQ(hooks->State(), EngineState::Running);
    ASSERT_TRUE(mode->TryExitVehicle());
    EXPECT_EQ(hooks->State(), EngineState::Off) << "nor a stop clip: off at once";
}

TEST_F(VehicleEngineSoundTest, ThePauseMenuHoldsEveryGroupAndResumesTheEngineOnlyWhileRunning) {
    const std::vector<std::string> paused = {"pause engine", "pause extras", "pause tyres", "pause drag", "pause wind"};
    // The running case goes first; its exit at the end of the pass leaves the engine off for the
    // second.
    for (bool running : {true, false}) {
        SCOPED_TRACE(running ? "running" : "off");
        if (running) {
            Seat();
            Frames(80);
        }
        // Drops what setup and starting logged, so the comparison sees only the pause. Comparing
        // whole lists fixes the order of the groups as well as their number.
        sound->calls.clear();
        const int runs = sound->engineRuns;
        PauseUI::OnEnterPause.Invoke();
        EXPECT_EQ(sound->calls, paused);
        EXPECT_TRUE(hooks->IsPausedByPauseUI());
        Frames(5);
        EXPECT_EQ(sound->engineRuns, runs) << "nothing runs while paused";
        sound->calls.clear();
        PauseUI::OnExitPause.Invoke();
        // With the engine off, its two groups are stopped on leaving the menu instead of resumed,
        // or a silent engine could come back to life. Tyres, drag and wind don't depend on the
        // engine and resume either way.
        const std::vector<std::string> resumed =
            running ? std::vector<std::string>{"resume engine", "resume extras", "resume tyres", "resume drag", "resume wind"}
                    : std::vector<std::string>{"stop engine", "stop extras", "resume tyres", "resume drag", "resume wind"};
        EXPECT_EQ(sound->calls, resumed);
        if (running) {
            ASSERT_TRUE(mode->TryExitVehicle());
            // A full second outlasts the 0.8 s stop clip, so the next pass finds the engine truly
            // off and not still running down.
            Frames(60);
        }
    }
}

}  // namespace
