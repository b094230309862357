/*
 * Simulates particles on the CPU: a step ages and moves the live ones, removes the expired, then
 * emits new ones. Update feeds it scaled frame time unless paused; Simulate feeds it small slices
 * and then pauses. Play, Stop, Pause and Clear change the state the next step works from,
 * optionally for child systems too. While enabled, the system is listed in its world's
 * RenderScene.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"
#include "engine/time/Time.h"

namespace engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren || !gameObject()) return;
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (child != this) f(*child);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        // Resuming keeps the clock and the emission state, so the first Play after Simulate merely
        // lifts the pause.
        if (ps.paused_) {
            ps.paused_ = false;
            return;
        }
        if (ps.emitting_) return;
        ps.emitting_ = true;
        ps.time_ = 0;
        ps.emitAccumulator_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& ps) {
        ps.emitting_ = false;
        // Update skips paused systems, so leftover particles would otherwise freeze instead of
        // dying out.
        ps.paused_ = false;
        ps.time_ = 0;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForEach(withChildren, [t, restart](ParticleSystem& ps) {
        if (restart) {
            ps.particles_.clear();
            ps.time_ = 0;
            ps.emitAccumulator_ = 0;
            ps.emitting_ = true;
        }
        constexpr float kStep = 1.0f / 30.0f;
        // Splits t into steps of at most 1/30: 0.05 becomes one of 1/30 and one of about 1/60.
        // simulationSpeed is not applied here.
        for (float left = t; left > 0; left -= kStep) ps.Step(std::min(left, kStep));
        // A simulated system stays where it was put until played.
        ps.paused_ = true;
    });
}

bool ParticleSystem::isPlaying() const { return !paused_ && IsAlive(); }

Vector3 ParticleSystem::ParticleWorldPosition(const Particle& p) const {
    if (main_.simulationSpace() == ParticleSystemSimulationSpace::World || !transform())
        return p.position;
    return transform()->TransformPoint(p.position);
}

void ParticleSystem::OnEnable() {
    RenderScene::For(gameObject()->world()).AddParticles(this);
    if (main_.playOnAwake()) Play(false);
}

void ParticleSystem::OnDisable() {
    if (RenderScene* s = RenderScene::Find(gameObject()->world())) s->RemoveParticles(this);
}

void ParticleSystem::Update() {
    if (paused_) return;
    Step(Time::deltaTime() * main_.simulationSpeed());
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    Vector3 gravity = Vector3{0, -9.81f, 0} * main_.gravityModifier();
    // Local particles live in the object's axes, so world gravity is turned into them to keep
    // pulling down.
    if (main_.simulationSpace() == ParticleSystemSimulationSpace::Local && transform())
        gravity = transform()->InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.lifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.lifetime <= 0; });

    if (!emitting_) return;
    float cycleLeft = main_.duration() - time_;
    // A one-shot system emits only up to its end: duration 1, time_ 0.9 and dt 0.25 give 0.1 of
    // emission.
    float emitTime = main_.loop() ? dt : std::min(dt, std::max(0.0f, cycleLeft));
    if (emission_.enabled()) {
        emitAccumulator_ += emission_.rateOverTime() * emitTime;
        // The fraction carries over: rate 10 over 0.25 adds 2.5, spawns two and leaves 0.5. Spawns
        // refused at the particle limit are still spent.
        while (emitAccumulator_ >= 1.0f) {
            emitAccumulator_ -= 1.0f;
            Spawn();
        }
    }
    time_ += dt;
    if (time_ >= main_.duration()) {
        // A zero duration cannot be wrapped with fmod, so it ends after one step even when
        // looping.
        if (main_.loop() && main_.duration() > 0) {
            time_ = std::fmod(time_, main_.duration());
        } else {
            emitting_ = false;
            time_ = main_.duration();
        }
    }
}

float ParticleSystem::Next01() {
    // Zero means unseeded; the xorshift below would stay at zero for good.
    if (rng_ == 0) rng_ = 0x9E3779B9u ^ static_cast<uint32_t>(GetInstanceID() * 2654435761u);
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn() {
    if (particleCount() >= main_.maxParticles()) return;
    float spread = shape_.angle() * Mathf::Deg2Rad;
    float cosMax = std::cos(spread);
    // Uniform in the cosine, which spreads directions evenly over the cap around +Z. An angle of
    // 60 gives cosMax 0.5, and a draw of 0.5 gives cosT 0.75, about 41 degrees.
    float cosT = 1.0f - Next01() * (1.0f - cosMax);
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = Next01() * 2.0f * Mathf::PI;
    Vector3 dir{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
    // The square root evens out density over the disc: a draw of 0.25 lands at half the radius.
    float rr = shape_.radius() * std::sqrt(Next01());
    float rphi = Next01() * 2.0f * Mathf::PI;
    Vector3 origin{rr * std::cos(rphi), rr * std::sin(rphi), 0};

    Particle p;
    // World particles are placed once at birth, so moving the object later does not drag them
    // along.
    if (main_.simulationSpace() == ParticleSystemSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(origin);
        p.velocity = transform()->TransformDirection(dir) * main_.startSpeed();
    } else {
        p.position = origin;
        p.velocity = dir * main_.startSpeed();
    }
    p.color = main_.startColor();
    p.size = main_.startSize();
    p.lifetime = p.startLifetime = main_.startLifetime();
    particles_.push_back(p);
}

}  // namespace engine
