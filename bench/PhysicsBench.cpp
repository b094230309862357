// Physics through our layer beside the same Bullet calls made directly on the same world: ray
// casts, a fixed step of many resting and some moving bodies, the character's move,
// SCENE_01's own step (its terrain, rocks and tree crowns on it, the kinematic pick-ups, its
// trigger zone and the player's capsule walking) beside a raw Bullet world of the same shapes
// built with Bullet's defaults, SCENE_01's whole frame with a crowd from a save (fires at one
// point and apart, pick-ups at one point), and loot thrown onto the terrain: a heightfield, the
// same ground as triangle-mesh tiles and as one mesh, as Bullet leaves them and as solid ground.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include "Scene01Run.h"

#include "engine/character/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

void Terrain(float size, int res) {
    auto* go = GameObject::Create("Ground");
    go->transform()->SetPosition({-size / 2, 0, -size / 2});
    std::vector<float> h(static_cast<size_t>(res) * res);
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x)
            h[static_cast<size_t>(z) * res + x] = 1.5f * std::sin(x * 0.3f) * std::cos(z * 0.25f);
    go->AddComponent<TerrainCollider>()->SetHeights(std::move(h), res, res, size, size);
}

// A level of rocks and crates on hills, and rays cast across it as the game's view rays are.
struct RayScene {
    std::unique_ptr<World> world;
    std::vector<Vector3> origins, directions;
    RayScene() {
        Time::Reset();
        world = std::make_unique<World>();
        Terrain(200, 97);
        for (int i = 0; i < 400; ++i) {
            auto* go = GameObject::Create("Rock");
            go->transform()->SetPosition({std::fmod(i * 37.0f, 180.0f) - 90, 1, std::fmod(i * 53.0f, 180.0f) - 90});
            if (i % 2) go->AddComponent<BoxCollider>()->SetSize({1.5f, 2, 1.5f});
            else go->AddComponent<SphereCollider>()->SetRadius(1.2f);
        }
        for (int i = 0; i < 256; ++i) {
            float a = i * 0.0245f;
            origins.push_back({std::cos(a) * 50, 1.7f, std::sin(a) * 50});
            directions.push_back(Vector3{-std::cos(a * 3), -0.05f, -std::sin(a * 3)} * 3.0f);  // unnormalised
        }
        FrameLoop::Step(*world, 0.02f);
    }
};

void BM_RaycastOurLayer(benchmark::State& state) {
    RayScene s;
    PhysicsWorld& physics = PhysicsWorld::Of(*s.world);
    RaycastHit hit;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += physics.Raycast(s.origins[i], s.directions[i], hit, 300.0f, LayerMask::DefaultRaycastLayers(),
                                QueryTriggerInteraction::UseGlobal);
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % s.origins.size();
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastOurLayer);

void BM_RaycastRawBullet(benchmark::State& state) {
    RayScene s;
    btDiscreteDynamicsWorld& raw = *PhysicsWorld::Of(*s.world).impl()->dynamics;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        Vector3 d = s.directions[i].normalized();
        btVector3 from = ToBt(s.origins[i]), to = ToBt(s.origins[i] + d * 300.0f);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        raw.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
        i = (i + 1) % s.origins.size();
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastRawBullet);

// 1,000 crates resting (asleep) on the ground in rows and 100 balls drifting and turning in the
// air above them, settled before timing starts.
struct StepScene {
    std::unique_ptr<World> world;
    StepScene() {
        Time::Reset();
        world = std::make_unique<World>();
        auto* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        for (int i = 0; i < 1000; ++i) {
            auto* go = GameObject::Create("Crate");
            go->transform()->SetPosition({(i % 40) * 2.0f - 40, 0.5f, (i / 40) * 2.0f - 25});
            go->AddComponent<BoxCollider>();
            go->AddComponent<Rigidbody>();
        }
        for (int i = 0; i < 100; ++i) {
            auto* go = GameObject::Create("Ball");
            go->transform()->SetPosition({(i % 10) * 6.0f - 30, 20, (i / 10) * 6.0f - 30});
            go->AddComponent<SphereCollider>();
            auto* b = go->AddComponent<Rigidbody>();
            b->SetUseGravity(false);
            b->SetAngularDrag(0);
            b->SetVelocity({0.3f * std::sin(i * 1.0f), 0, 0.3f * std::cos(i * 1.0f)});
            b->SetAngularVelocity({0, 2, 1});
        }
        PhysicsWorld& p = PhysicsWorld::Of(*world);
        for (int i = 0; i < 300; ++i) p.Step(0.02f);
    }
};

void BM_FixedStepOurLayer(benchmark::State& state) {
    StepScene s;
    PhysicsWorld& p = PhysicsWorld::Of(*s.world);
    for (auto _ : state) p.Step(0.02f);
    state.counters["bodies"] = p.bodyCount();
}
BENCHMARK(BM_FixedStepOurLayer)->Unit(benchmark::kMicrosecond);

void BM_FixedStepRawBullet(benchmark::State& state) {
    StepScene s;
    btDiscreteDynamicsWorld& raw = *PhysicsWorld::Of(*s.world).impl()->dynamics;
    for (auto _ : state) raw.stepSimulation(0.02f, 0, 0.02f);
    state.counters["bodies"] = raw.getNumCollisionObjects() - 1;
}
BENCHMARK(BM_FixedStepRawBullet)->Unit(benchmark::kMicrosecond);

// The two above in turn on one world, rounds of 100 steps each, so that the machine's load falls
// on both alike: the medians of the rounds give the ratio. A raw step is one our layer does not
// see; the bodies it moved are read back by our next step as any step's are.
void BM_FixedStepOurLayerAgainstRawBullet(benchmark::State& state) {
    StepScene s;
    PhysicsWorld& p = PhysicsWorld::Of(*s.world);
    btDiscreteDynamicsWorld& raw = *p.impl()->dynamics;
    using Clock = std::chrono::steady_clock;
    const int perRound = 100;
    std::vector<double> ours, raws;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < perRound; ++i) p.Step(0.02f);
        ours.push_back(std::chrono::duration<double>(Clock::now() - start).count() / perRound);
        start = Clock::now();
        for (int i = 0; i < perRound; ++i) raw.stepSimulation(0.02f, 0, 0.02f);
        raws.push_back(std::chrono::duration<double>(Clock::now() - start).count() / perRound);
        state.SetIterationTime(ours.back());  // a step
    }
    std::sort(ours.begin(), ours.end());
    std::sort(raws.begin(), raws.end());
    const double oursMedian = ours[ours.size() / 2], rawMedian = raws[raws.size() / 2];
    state.counters["ours_us"] = oursMedian * 1e6;
    state.counters["raw_us"] = rawMedian * 1e6;
    state.counters["ratio"] = oursMedian / rawMedian;
    state.counters["bodies"] = p.bodyCount();
    state.counters["touching"] = static_cast<double>(p.impl()->pairs.size());
}
BENCHMARK(BM_FixedStepOurLayerAgainstRawBullet)->Iterations(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Where our layer's fixed step goes, in microseconds a step: pushing the game's changes in,
// Bullet's own step, reading the bodies back, gathering the touching pairs and delivering the
// messages.
void BM_FixedStepOurLayerParts(benchmark::State& state) {
    StepScene s;
    PhysicsWorld::Impl& im = *PhysicsWorld::Of(*s.world).impl();
    using Clock = std::chrono::steady_clock;
    double parts[5] = {0, 0, 0, 0, 0};
    auto add = [&](int part, Clock::time_point& since) {
        const auto now = Clock::now();
        parts[part] += std::chrono::duration<double>(now - since).count();
        since = now;
    };
    for (auto _ : state) {
        auto t = Clock::now();
        im.Flush();
        im.SyncBeforeStep();
        add(0, t);
        im.dynamics->stepSimulation(0.02f, 0, 0.02f);
        add(1, t);
        im.SyncAfterStep();
        add(2, t);
        im.FindContacts();
        add(3, t);
        im.Deliver();
        add(4, t);
    }
    const double n = static_cast<double>(state.iterations()) / 1e6;
    state.counters["before_us"] = parts[0] / n;
    state.counters["bullet_us"] = parts[1] / n;
    state.counters["after_us"] = parts[2] / n;
    state.counters["contacts_us"] = parts[3] / n;
    state.counters["deliver_us"] = parts[4] / n;
    state.counters["manifolds"] = im.dispatcher->getNumManifolds();
    state.counters["touching"] = static_cast<double>(im.pairs.size());
}
BENCHMARK(BM_FixedStepOurLayerParts)->Unit(benchmark::kMicrosecond);

// One frame's move of a character walking round on hills among rocks.
void BM_CharacterMove(benchmark::State& state) {
    RayScene s;
    auto* player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 3, 0});
    auto* c = player->AddComponent<Character>();
    FrameLoop::StepFrames(*s.world, 60, 1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        float a = static_cast<float>(frame++) * 0.01f;
        c->SetMovementDirection({std::cos(a), 0, std::sin(a)});
        c->movement()->Move(1.0f / 60);
    }
    state.counters["walking"] = c->movementMode() == MovementMode::Walking;
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

// A Bullet world holding the same content as our layer's world, as a Bullet user would build it
// with Bullet's defaults: the same collision objects with the very same shapes (shared, so both
// step the same geometry) at the same poses; standing colliders as static bodies, kinematic
// bodies flagged so and kept awake as Bullet advises for bodies moved by hand, dynamic bodies
// with their mass and damping; each trigger volume as a ghost with its own pair cache and no
// contact response, meeting everything but other ghosts (our two volumes never meet either).
// The ghosts' pairs go through the step's narrow phase as any pair does, and after each step the
// game's reading of its triggers is made from it: of the objects in each ghost's pair cache,
// those with a penetrating contact point in the pair's manifolds (what our layer's exact test
// answers). `tuned` instead keeps the ghosts away from static bodies (a
// hand-made world that needs no trigger to see the ground).
struct RawScene01World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghostCallback;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unordered_map<const btCollisionObject*, btRigidBody*> kinematicOf;
    std::unordered_map<const btCollisionObject*, btCollisionObject*> ghostOf;

    RawScene01World(btDiscreteDynamicsWorld& ours, bool tuned) {
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        world.setGravity(ours.getGravity());
        btCollisionObjectArray& all = ours.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const btCollisionObject* o = all[i];
            if (o->getUserIndex() == kTriggerKind) {
                auto ghost = std::make_unique<btPairCachingGhostObject>();
                ghost->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
                ghost->setWorldTransform(o->getWorldTransform());
                ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
                // The dynamics world's default groups for a collision object are a static
                // body's, which never meets another static body: a ghost so added would not see
                // the ground, the hut or the rocks that our triggers see.
                const int sees = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;
                world.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                                         tuned ? sees ^ btBroadphaseProxy::StaticFilter : sees);
                ghostOf[o] = ghost.get();
                ghosts.push_back(ghost.get());
                objects.push_back(std::move(ghost));
                continue;
            }
            const btRigidBody* body = btRigidBody::upcast(o);
            const bool kinematic = o->isKinematicObject();
            const float mass = body && !kinematic && body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
            btVector3 inertia(0, 0, 0);
            auto* shape = const_cast<btCollisionShape*>(o->getCollisionShape());
            if (mass > 0) shape->calculateLocalInertia(mass, inertia);
            motions.push_back(std::make_unique<btDefaultMotionState>(o->getWorldTransform()));
            auto rb = std::make_unique<btRigidBody>(mass, motions.back().get(), shape, inertia);
            if (kinematic) {
                rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                rb->setActivationState(DISABLE_DEACTIVATION);
                kinematicOf[o] = rb.get();
            }
            if (body && mass > 0) rb->setDamping(body->getLinearDamping(), body->getAngularDamping());
            world.addRigidBody(rb.get());
            objects.push_back(std::move(rb));
        }
    }
    ~RawScene01World() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    // What a game reads of its triggers each step: the objects each ghost really touches, from
    // the manifolds the step made for the ghost's pairs.
    int TriggerOverlaps() {
        int n = 0;
        btOverlappingPairCache* all = broadphase.getOverlappingPairCache();
        for (btPairCachingGhostObject* ghost : ghosts) {
            btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
            for (int i = 0; i < pairs.size(); ++i) {
                btBroadphasePair* pair = all->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
                if (!pair || !pair->m_algorithm) continue;
                manifolds.resize(0);
                pair->m_algorithm->getAllContactManifolds(manifolds);
                bool touching = false;
                for (int m = 0; m < manifolds.size() && !touching; ++m)
                    for (int k = 0; k < manifolds[m]->getNumContacts() && !touching; ++k)
                        touching = manifolds[m]->getContactPoint(k).getDistance() < 0;
                n += touching;
            }
        }
        return n;
    }
    std::vector<btPairCachingGhostObject*> ghosts;
    int touching = 0;  // after the latest step
    btManifoldArray manifolds;
};

// The player's capsule walking back and forth along x, 5 m each way at 4 m/s, as a kinematic
// body is moved between steps.
Vector3 WalkOffset(int step, float dt) {
    const float t = static_cast<float>(step) * dt * 4.0f;
    const float leg = std::fmod(t, 10.0f);
    return {leg < 5.0f ? leg : 10.0f - leg, 0, 0};
}

int HullPoints(btDiscreteDynamicsWorld& world) {
    int points = 0;
    auto count = [&](const btCollisionShape* shape) {
        if (auto* hull = dynamic_cast<const btConvexHullShape*>(shape)) points += hull->getNumPoints();
    };
    btCollisionObjectArray& all = world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionShape* shape = all[i]->getCollisionShape();
        if (auto* compound = dynamic_cast<const btCompoundShape*>(shape))
            for (int k = 0; k < compound->getNumChildShapes(); ++k) count(compound->getChildShape(k));
        else count(shape);
    }
    return points;
}

// SCENE_01's fixed step through our layer, and the raw world's in the same run: rounds of 100
// steps each, taken in turn so that the machine's load falls on both alike; the medians of the
// rounds give the ratio. Without `exactTriggers` our triggers take Bullet's overlap lists as
// they are, to show what telling enters and exits on the right step costs.
void Scene01Step(benchmark::State& state, bool exactTriggers) {
    kvbench::Scene01Run run;
    if (!run.ok()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    PhysicsWorld& physics = PhysicsWorld::Of(run.world());
    physics.impl()->exactTriggers = exactTriggers;
    btDiscreteDynamicsWorld& ours = *physics.impl()->dynamics;
    auto* player = PlayerManager::Instance()->GetComponentInChildren<Character>();
    Rigidbody* playerBody = player ? player->GetComponent<Rigidbody>() : nullptr;
    auto* capsule = player ? player->GetComponent<CapsuleCollider>() : nullptr;
    const btCollisionObject* playerObject = capsule ? physics.impl()->ObjectOf(capsule) : nullptr;
    if (!playerBody || !playerObject || !playerObject->isKinematicObject()) {
        state.SkipWithError("no player capsule in SCENE_01");
        return;
    }
    const Vector3 playerStart = playerBody->transform()->position();
    RawScene01World raw(ours, false), tuned(ours, true);
    const float dt = Time::fixedDeltaTime();
    using Clock = std::chrono::steady_clock;
    // One round of steps of the raw world with the player's capsule walking; seconds per step.
    // The trigger volumes the player carries (what he can pick up, the surface under his feet)
    // move with him: in the raw worlds they are moved by hand beside his body.
    struct Carried {
        const btCollisionObject* ours;
        btTransform start;
    };
    std::vector<Carried> carried;
    for (Collider* c : player->gameObject()->GetComponentsInChildren<Collider>(true))
        if (const btCollisionObject* o = physics.impl()->ObjectOf(c); o && o->getUserIndex() == kTriggerKind)
            carried.push_back({o, o->getWorldTransform()});
    auto rawRound = [&](RawScene01World& w, int& step, int steps) {
        btRigidBody* player = w.kinematicOf[playerObject];
        const auto start = Clock::now();
        for (int i = 0; i < steps; ++i) {
            const btVector3 offset = ToBt(WalkOffset(step, dt));
            btTransform pose = player->getWorldTransform();
            pose.setOrigin(ToBt(playerStart + WalkOffset(step++, dt)));
            player->getMotionState()->setWorldTransform(pose);
            for (const Carried& c : carried) {
                btCollisionObject* ghost = w.ghostOf[c.ours];
                btTransform at = c.start;
                at.setOrigin(at.getOrigin() + offset);
                ghost->setWorldTransform(at);
                w.world.updateSingleAabb(ghost);
            }
            w.world.stepSimulation(dt, 0, dt);
            w.touching = w.TriggerOverlaps();
        }
        return std::chrono::duration<double>(Clock::now() - start).count() / steps;
    };
    auto ourRound = [&](int& step, int steps) {
        const auto start = Clock::now();
        for (int i = 0; i < steps; ++i) {
            playerBody->transform()->SetPosition(playerStart + WalkOffset(step++, dt));
            physics.Step(dt);
        }
        return std::chrono::duration<double>(Clock::now() - start).count() / steps;
    };
    int step = 0, rawStep = 0, tunedStep = 0;
    ourRound(step, 50);  // all settle before timing
    rawRound(raw, rawStep, 50);
    rawRound(tuned, tunedStep, 50);
    std::vector<double> oursRounds, rawRounds, tunedRounds;
    const int perRound = 100;
    for (auto _ : state) {
        oursRounds.push_back(ourRound(step, perRound));
        rawRounds.push_back(rawRound(raw, rawStep, perRound));
        tunedRounds.push_back(rawRound(tuned, tunedStep, perRound));
        state.SetIterationTime(oursRounds.back() * perRound);
    }
    int ourTouching = 0;
    for (const ContactPair& pr : physics.impl()->pairs) ourTouching += pr.trigger;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double oursMedian = median(oursRounds), rawMedian = median(rawRounds), tunedMedian = median(tunedRounds);
    state.counters["ours_us"] = oursMedian * 1e6;
    state.counters["raw_us"] = rawMedian * 1e6;
    state.counters["raw_tuned_us"] = tunedMedian * 1e6;
    state.counters["ratio"] = rawMedian > 0 ? oursMedian / rawMedian : 0;
    state.counters["ratio_tuned"] = tunedMedian > 0 ? oursMedian / tunedMedian : 0;
    state.counters["objects"] = ours.getNumCollisionObjects();
    state.counters["pairs"] = ours.getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs();
    state.counters["manifolds"] = physics.impl()->dispatcher->getNumManifolds();
    state.counters["raw_manifolds"] = raw.dispatcher.getNumManifolds();
    state.counters["hull_points"] = HullPoints(ours);
    state.counters["carried_triggers"] = static_cast<double>(carried.size());
    // What each side's triggers touch after the last step: the same, if both read them exactly.
    state.counters["trigger_touches"] = ourTouching;
    state.counters["raw_trigger_touches"] = raw.touching;
}
void BM_Scene01StepOurLayerAgainstRawBullet(benchmark::State& state) { Scene01Step(state, true); }
BENCHMARK(BM_Scene01StepOurLayerAgainstRawBullet)->Iterations(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Scene01StepWithoutExactTriggers(benchmark::State& state) { Scene01Step(state, false); }
BENCHMARK(BM_Scene01StepWithoutExactTriggers)->Iterations(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

// SCENE_01 started from a slot past the tutorial whose save holds a crowd, and a frame's cost
// once it stands, with its physics beside a raw Bullet world of the same content (see
// RawScene01World) stepped as many times: what the crowd adds is the difference from the case
// without one. Fires saved at one point are set apart as they load; fires 2 m apart are left where
// they are, each warm zone reaching a dozen other fires; pick-ups at one point are set apart too.
enum CrowdCase { kNoCrowd, kFiresAtOnePoint, kFiresApart, kPickupsAtOnePoint };

std::string CrowdSave(int which) {
    std::string fires, pickups;
    auto fire = [&](float x, float z) {
        char record[320];
        std::snprintf(record, sizeof record,
                      R"({"Health":60.0,"Pos":{"x":%.2f,"y":0.3,"z":%.2f},"Rot":{"x":0.0,"y":0.0,"z":0.0},)"
                      R"("LastInteractionHour":10,"IsConstruction":false,"LastSavedMinute":601.0,"Id":""})",
                      static_cast<double>(x), static_cast<double>(z));
        if (!fires.empty()) fires += ',';
        fires += record;
    };
    if (which == kFiresAtOnePoint)
        for (int i = 0; i < 1000; ++i) fire(6, 10);
    if (which == kFiresApart)
        for (int i = 0; i < 1000; ++i)
            fire(6.0f + 2.0f * static_cast<float>(i % 32 - 16), 10.0f + 2.0f * static_cast<float>(i / 32 - 16));
    if (which == kPickupsAtOnePoint)
        for (int i = 0; i < 10000; ++i) {
            if (!pickups.empty()) pickups += ',';
            pickups += R"({"ID":15,"Pos":{"x":6.0,"y":0.6,"z":9.0},"Rot":{"x":0.0,"y":0.0,"z":0.0},"CollectedHour":-1})";
        }
    // The past-tutorial slot with the player's place, the time of day and the crowd put in.
    std::string save = kvbench::PastTutorialSave();
    const std::string slot = R"("Slot1":{)";
    save.insert(save.find(slot) + slot.size(),
                R"("Location":{"CurrentScene":"SCENE_01","Position":{"Position":{"x":2.0,"y":0.35,"z":3.0}}},"Time":601,)"
                R"("Bonfires":{"Bonfires":{"SCENE_01":[)" +
                    fires + R"(]}},"Collectables":{"Collectables":{"SCENE_01":[)" + pickups +
                    R"(]},"SceneLengths":{"SCENE_01":0}},)");
    return save;
}


void BM_Scene01CrowdFrame(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const int frames = 240;
    for (auto _ : state) {
        const double rssBefore = kvbench::ResidentMb();
        const auto start = std::chrono::steady_clock::now();
        kvbench::Scene01Run run(false, CrowdSave(which));
        if (!run.ok()) {
            state.SkipWithError(run.error().c_str());
            return;
        }
        const double started = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine::World& world = run.world();
        PhysicsWorld& physics = PhysicsWorld::Of(world);
        const PhysicsWorld::Impl* impl = physics.impl();
        double physicsSeconds = 0;
        int steps = 0;
        world.SetSystemTimer([&](int id, engine::FramePhase, double s) {
            if (id == impl->fixedSystem) ++steps;
            if (id == impl->fixedSystem || id == impl->frameSystem) physicsSeconds += s;
        });
        double total = 0;
        for (int i = 0; i < frames; ++i) {
            const auto t = std::chrono::steady_clock::now();
            FrameLoop::Step(world, 1.0f / 60.0f);
            total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
        }
        world.SetSystemTimer({});
        // The same content in raw Bullet, stepped as often as our frames stepped: with its ghosts
        // meeting everything, and kept from standing objects as a hand-made world would be.
        const double rssRun = kvbench::ResidentMb();
        auto rawFrame = [&](bool tuned) {
            RawScene01World raw(*impl->dynamics, tuned);
            const float dt = Time::fixedDeltaTime();
            for (int i = 0; i < 10; ++i) raw.world.stepSimulation(dt, 0, dt);
            const auto t = std::chrono::steady_clock::now();
            for (int i = 0; i < steps; ++i) {
                raw.world.stepSimulation(dt, 0, dt);
                raw.touching = raw.TriggerOverlaps();
            }
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count() / frames;
        };
        const double raw = rawFrame(false), rawTuned = rawFrame(true);
        state.SetIterationTime(total / frames);
        state.counters["frame_ms"] = total / frames * 1e3;
        state.counters["physics_ms"] = physicsSeconds / frames * 1e3;
        state.counters["raw_ms"] = raw * 1e3;
        state.counters["raw_tuned_ms"] = rawTuned * 1e3;
        state.counters["start_s"] = started;
        // Resident memory the started scene added to the process (pages a case before freed may
        // be reused, so a case's figure is its own only where it grows the process).
        state.counters["rss_added_mb"] = rssRun - rssBefore;
        state.counters["colliders"] = physics.colliderCount();
        state.counters["pairs"] = impl->dynamics->getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs();
        state.counters["touching"] = static_cast<double>(impl->pairs.size());
    }
}
BENCHMARK(BM_Scene01CrowdFrame)
    ->ArgName("crowd")
    ->Arg(kNoCrowd)
    ->Arg(kFiresAtOnePoint)
    ->Arg(kFiresApart)
    ->Arg(kPickupsAtOnePoint)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Loot thrown onto rolling ground: 300 pieces of six of the pick-ups' sizes, each from 0.5 to 30 m
// over a random point and thrown down at up to 40 m/s, stepped for 3 s (150 steps, the last ones
// with most pieces at rest). Timed per step; `under` counts the pieces whose centre ended below
// the surface. Our layer (the terrain one triangle mesh of solid ground, each piece one convex
// shape swept when it moves fast) beside raw Bullet worlds of the same pieces as boxes: a
// heightfield, triangle-mesh tiles of 32 x 32 cells and one mesh (our layer's) of the same
// triangles with Bullet's defaults, each again with the pieces swept and the ground solid (our
// contacts with the ground), to tell which is cheaper, and the one mesh with the pieces swept and
// Bullet's own contacts, to show what the solid ground keeps.
constexpr int kGroundCells = 96;    // per side
constexpr float kGroundSize = 150;  // metres per side, about the locations' cell of 1.5 m
constexpr int kLootPieces = 300;
constexpr int kLootSteps = 150;

float GroundHeight(int x, int z) {
    return 1.2f * std::sin(x * 0.37f) * std::cos(z * 0.29f) + 0.6f * std::sin((x + 2 * z) * 0.71f);
}

std::vector<float> GroundHeights() {
    const int n = kGroundCells + 1;
    std::vector<float> h(static_cast<size_t>(n) * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) h[static_cast<size_t>(z) * n + x] = GroundHeight(x, z);
    return h;
}

// The surface under a world (x, z) of the ground laid from -size/2, as the cells split.
float SurfaceAt(float wx, float wz) {
    const float cell = kGroundSize / kGroundCells;
    const float gx = std::clamp((wx + kGroundSize / 2) / cell, 0.0f, kGroundCells - 0.001f);
    const float gz = std::clamp((wz + kGroundSize / 2) / cell, 0.0f, kGroundCells - 0.001f);
    const int ix = static_cast<int>(gx), iz = static_cast<int>(gz);
    const float fx = gx - ix, fz = gz - iz;
    const float a = GroundHeight(ix, iz), b = GroundHeight(ix + 1, iz), c = GroundHeight(ix, iz + 1),
                d = GroundHeight(ix + 1, iz + 1);
    return fx >= fz ? a + (b - a) * fx + (d - b) * fz : a + (c - a) * fz + (d - c) * fx;
}

struct LootThrow {
    Vector3 size, position, euler;
    float speed;
};

std::vector<LootThrow> LootThrows(unsigned seed) {
    const Vector3 sizes[] = {{0.4f, 0.2f, 0.3f}, {0.7f, 0.12f, 0.5f}, {0.2f, 0.12f, 0.8f},
                             {0.32f, 0.04f, 0.32f}, {0.25f, 0.1f, 0.3f}, {0.45f, 0.4f, 0.45f}};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<LootThrow> out;
    for (int i = 0; i < kLootPieces; ++i) {
        const float x = -60 + 120 * u(rng), z = -60 + 120 * u(rng);
        const float height = 0.5f + 29.5f * u(rng);
        out.push_back({sizes[i % 6], {x, SurfaceAt(x, z) + height, z}, {360 * u(rng), 360 * u(rng), 360 * u(rng)},
                       40 * u(rng)});
    }
    return out;
}

enum class RawGround {
    DefaultHeightfield,
    DefaultMeshTiles,
    DefaultOneMesh,
    SolidHeightfield,
    SolidMeshTiles,
    SolidOneMesh,
    SweptOneMesh
};

bool Solid(RawGround g) { return g >= RawGround::SolidHeightfield && g != RawGround::SweptOneMesh; }
bool Swept(RawGround g) { return g >= RawGround::SolidHeightfield; }
bool Tiles(RawGround g) { return g == RawGround::DefaultMeshTiles || g == RawGround::SolidMeshTiles; }
bool OneMesh(RawGround g) {
    return g == RawGround::DefaultOneMesh || g == RawGround::SolidOneMesh || g == RawGround::SweptOneMesh;
}

struct RawLootWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<float> heights = GroundHeights();
    std::vector<std::unique_ptr<btStridingMeshInterface>> meshes;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> loot;

    RawLootWorld(RawGround kind, const std::vector<LootThrow>& throws) {
        world.setGravity(btVector3(0, -9.81f, 0));
        const bool heightfield = !Tiles(kind) && !OneMesh(kind);
        if (Solid(kind)) UseSolidGround(dispatcher, heightfield ? TERRAIN_SHAPE_PROXYTYPE : TRIANGLE_MESH_SHAPE_PROXYTYPE);
        const float cell = kGroundSize / kGroundCells;
        auto addGround = [&](std::unique_ptr<btCollisionShape> shape, const btVector3& at) {
            if (Solid(kind)) MarkAsGround(*shape);
            auto ground = std::make_unique<btCollisionObject>();
            ground->setCollisionShape(shape.get());
            ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
            world.addCollisionObject(ground.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(ground));
        };
        if (Tiles(kind)) {
            constexpr int tile = 32;  // cells per tile side
            for (int tz = 0; tz < kGroundCells; tz += tile)
                for (int tx = 0; tx < kGroundCells; tx += tile) {
                    auto mesh = std::make_unique<btTriangleMesh>();
                    auto at = [&](int x, int z) {
                        return btVector3(x * cell - kGroundSize / 2, GroundHeight(x, z), z * cell - kGroundSize / 2);
                    };
                    for (int z = tz; z < tz + tile; ++z)
                        for (int x = tx; x < tx + tile; ++x) {
                            mesh->addTriangle(at(x, z), at(x + 1, z + 1), at(x + 1, z));
                            mesh->addTriangle(at(x, z), at(x, z + 1), at(x + 1, z + 1));
                        }
                    addGround(std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true), btVector3(0, 0, 0));
                    meshes.push_back(std::move(mesh));
                }
        } else if (OneMesh(kind)) {
            meshes.push_back(GroundTriangles(heights.data(), kGroundCells + 1, kGroundCells + 1, btVector3(cell, 1, cell)));
            addGround(std::make_unique<btBvhTriangleMeshShape>(meshes.back().get(), true),
                      btVector3(-kGroundSize / 2, 0, -kGroundSize / 2));
        } else {
            auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
            auto field = std::make_unique<btHeightfieldTerrainShape>(kGroundCells + 1, kGroundCells + 1, heights.data(),
                                                                     *lo, *hi, 1, true);
            field->setLocalScaling(btVector3(cell, 1, cell));
            addGround(std::move(field), btVector3(0, (*lo + *hi) / 2, 0));
        }
        for (const LootThrow& t : throws) {
            auto box = std::make_unique<btBoxShape>(ToBt(t.size * 0.5f));
            box->setMargin(std::min(0.04f, std::min({t.size.x, t.size.y, t.size.z}) * 0.1f));
            btVector3 inertia;
            box->calculateLocalInertia(0.5f, inertia);
            const Quaternion turn = Quaternion::Euler(t.euler);
            auto body = std::make_unique<btRigidBody>(0.5f, nullptr, box.get(), inertia);
            body->setWorldTransform(ToBt(t.position, turn));
            body->setLinearVelocity(btVector3(0, -t.speed, 0));
            if (Swept(kind)) {
                const float inner = std::min({t.size.x, t.size.y, t.size.z}) * 0.45f;
                body->setCcdSweptSphereRadius(inner);
                body->setCcdMotionThreshold(inner);
            }
            world.addRigidBody(body.get());
            loot.push_back(body.get());
            shapes.push_back(std::move(box));
            objects.push_back(std::move(body));
        }
    }
    ~RawLootWorld() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    int Under() const {
        int n = 0;
        for (const btRigidBody* b : loot) {
            const btVector3& o = b->getWorldTransform().getOrigin();
            n += o.y() < SurfaceAt(o.x(), o.z());
        }
        return n;
    }
};

using LootClock = std::chrono::steady_clock;

void BM_LootOnTerrainRawBullet(benchmark::State& state) {
    const auto kind = static_cast<RawGround>(state.range(0));
    int under = 0, iteration = 0;
    for (auto _ : state) {
        RawLootWorld raw(kind, LootThrows(static_cast<unsigned>(iteration++)));
        const auto start = LootClock::now();
        for (int i = 0; i < kLootSteps; ++i) raw.world.stepSimulation(0.02f, 0, 0.02f);
        state.SetIterationTime(std::chrono::duration<double>(LootClock::now() - start).count() / kLootSteps);
        under += raw.Under();
    }
    const char* labels[] = {"heightfield, Bullet's defaults",          "triangle-mesh tiles, Bullet's defaults",
                            "one triangle mesh, Bullet's defaults",    "heightfield, solid ground, swept",
                            "triangle-mesh tiles, solid ground, swept", "one triangle mesh, solid ground, swept",
                            "one triangle mesh, Bullet's contacts, swept"};
    state.SetLabel(labels[static_cast<int>(kind)]);
    state.counters["under"] = benchmark::Counter(under, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LootOnTerrainRawBullet)
    ->Arg(static_cast<int>(RawGround::DefaultHeightfield))
    ->Arg(static_cast<int>(RawGround::DefaultMeshTiles))
    ->Arg(static_cast<int>(RawGround::DefaultOneMesh))
    ->Arg(static_cast<int>(RawGround::SolidHeightfield))
    ->Arg(static_cast<int>(RawGround::SolidMeshTiles))
    ->Arg(static_cast<int>(RawGround::SolidOneMesh))
    ->Arg(static_cast<int>(RawGround::SweptOneMesh))
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// What the terrain's collision costs to build and to keep: the first step (or query) builds it;
// its bytes are the grid's vertices and triangles and the mesh's compressed tree.
void GroundCost(benchmark::State& state, World& world, const TerrainCollider& terrain) {
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    const auto start = LootClock::now();
    physics.Step(0.02f);
    state.counters["ground_build_ms"] = std::chrono::duration<double>(LootClock::now() - start).count() * 1e3;
    const btCollisionObject* object = physics.impl()->ObjectOf(&terrain);
    auto* mesh = object ? dynamic_cast<btBvhTriangleMeshShape*>(const_cast<btCollisionShape*>(object->getCollisionShape()))
                        : nullptr;
    if (!mesh) return;
    const btStridingMeshInterface& triangles = *mesh->getMeshInterface();
    double bytes = mesh->getOptimizedBvh()->calculateSerializeBufferSize();
    for (int part = 0; part < triangles.getNumSubParts(); ++part) {
        const unsigned char *vertices, *indices;
        int vertexCount, vertexStride, indexStride, triangleCount;
        PHY_ScalarType vertexType, indexType;
        triangles.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                                   triangleCount, indexType, part);
        bytes += static_cast<double>(vertexCount) * vertexStride + static_cast<double>(triangleCount) * indexStride;
        triangles.unLockReadOnlyVertexBase(part);
    }
    state.counters["ground_bytes_per_cell"] = bytes / (kGroundCells * kGroundCells);
}

void BM_LootOnTerrainOurLayer(benchmark::State& state) {
    int under = 0, iteration = 0;
    for (auto _ : state) {
        Time::Reset();
        auto world = std::make_unique<World>();
        auto* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({-kGroundSize / 2, 0, -kGroundSize / 2});
        auto* terrain = ground->AddComponent<TerrainCollider>();
        terrain->SetHeights(GroundHeights(), kGroundCells + 1, kGroundCells + 1, kGroundSize, kGroundSize);
        if (iteration == 0) GroundCost(state, *world, *terrain);
        std::vector<Rigidbody*> loot;
        for (const LootThrow& t : LootThrows(static_cast<unsigned>(iteration++))) {
            auto* go = GameObject::Create("Loot");
            go->transform()->SetPosition(t.position);
            go->transform()->SetEulerAngles(t.euler);
            go->AddComponent<BoxCollider>()->SetSize(t.size);
            auto* body = go->AddComponent<Rigidbody>();
            body->SetMass(0.5f);
            body->SetVelocity({0, -t.speed, 0});
            loot.push_back(body);
        }
        PhysicsWorld& physics = PhysicsWorld::Of(*world);
        const auto start = LootClock::now();
        for (int i = 0; i < kLootSteps; ++i) physics.Step(0.02f);
        state.SetIterationTime(std::chrono::duration<double>(LootClock::now() - start).count() / kLootSteps);
        for (const Rigidbody* b : loot) {
            const Vector3 at = b->transform()->position();
            under += at.y < SurfaceAt(at.x, at.z);
        }
    }
    state.counters["under"] = benchmark::Counter(under, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LootOnTerrainOurLayer)->Iterations(8)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
