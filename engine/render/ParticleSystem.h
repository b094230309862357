#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemSimulationSpace { Local, World };

// A small CPU particle emitter: particles leave the object's position within a cone around its
// forward axis and live for startLifetime seconds of scaled time times simulationSpeed. They are
// drawn as camera-facing squares.
//
// States: playing (emitting, or stopped with particles still alive), paused (frozen, Play
// resumes) and stopped (no particles left and not emitting). Play, Stop, Pause and Clear act on
// the child systems too unless withChildren is false.
class ParticleSystem : public Behaviour {
public:
    class MainModule {
    public:
        float duration() const { return duration_; }
        void SetDuration(float v) { duration_ = v; }
        bool loop() const { return loop_; }
        void SetLoop(bool v) { loop_ = v; }
        bool playOnAwake() const { return playOnAwake_; }
        void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
        Color startColor() const { return startColor_; }
        void SetStartColor(Color c) { startColor_ = c; }
        float startSize() const { return startSize_; }
        void SetStartSize(float v) { startSize_ = v; }
        float startLifetime() const { return startLifetime_; }
        void SetStartLifetime(float v) { startLifetime_ = v; }
        float startSpeed() const { return startSpeed_; }
        void SetStartSpeed(float v) { startSpeed_ = v; }
        float simulationSpeed() const { return simulationSpeed_; }
        void SetSimulationSpeed(float v) { simulationSpeed_ = v; }
        float gravityModifier() const { return gravityModifier_; }
        void SetGravityModifier(float v) { gravityModifier_ = v; }
        int maxParticles() const { return maxParticles_; }
        void SetMaxParticles(int v) { maxParticles_ = v; }
        ParticleSystemSimulationSpace simulationSpace() const { return simulationSpace_; }
        void SetSimulationSpace(ParticleSystemSimulationSpace s) { simulationSpace_ = s; }

    private:
        float duration_ = 5.0f;
        bool loop_ = true;
        bool playOnAwake_ = true;
        Color startColor_ = Color::white();
        float startSize_ = 1.0f;
        float startLifetime_ = 5.0f;
        float startSpeed_ = 5.0f;
        float simulationSpeed_ = 1.0f;
        float gravityModifier_ = 0.0f;
        int maxParticles_ = 1000;
        ParticleSystemSimulationSpace simulationSpace_ = ParticleSystemSimulationSpace::Local;
    };

    class EmissionModule {
    public:
        bool enabled() const { return enabled_; }
        void SetEnabled(bool v) { enabled_ = v; }
        float rateOverTime() const { return rateOverTime_; }
        void SetRateOverTime(float v) { rateOverTime_ = v; }

    private:
        bool enabled_ = true;
        float rateOverTime_ = 10.0f;
    };

    class ShapeModule {
    public:
        float angle() const { return angle_; }  // half-angle of the cone, degrees
        void SetAngle(float v) { angle_ = v; }
        float radius() const { return radius_; }
        void SetRadius(float v) { radius_ = v; }

    private:
        float angle_ = 25.0f;
        float radius_ = 0.0f;
    };

    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        Color color;
        float size = 1;
        float lifetime = 0;  // remaining
        float startLifetime = 0;
    };

    ParticleSystem() = default;

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }
    ShapeModule& shape() { return shape_; }
    const ShapeModule& shape() const { return shape_; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles at once, whatever the state (a paused system shows them frozen).
    void Emit(int count);
    // Advances the simulation by t seconds (restart: from the beginning, cleared first).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !isPlaying() && !paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    // Whether it has live particles or will make more.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds since Play within the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is in world space (it may be simulated in local space).
    Vector3 ParticleWorldPosition(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class F> void ForEach(bool withChildren, F&& f);
    void Step(float dt);
    void Spawn();
    float Next01();

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
    // Cosmetic randomness of its own, so that effects never shift the game's seeded draws.
    uint32_t rng_ = 0;
};

}  // namespace engine
