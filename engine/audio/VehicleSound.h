#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class AudioSource;
class GameObject;
class Transform;
class VehicleController;
struct Collision;

// The sources of a vehicle's sound, paused, resumed and stopped together.
enum class VehicleSoundGroup { Engine, EngineExtras, Tyres, Drag, Wind };

// A new object `name` under `parent` at the world `position` with an AudioSource that copies the
// template's settings (group, volume, pitch, distances, spatial blend, Doppler, pause behaviour;
// not its clip or what it plays), or a fully 3D source without a template.
AudioSource* MakeSourceFromTemplate(const AudioSource* templateSource, Transform* parent, Vector3 position,
                                    const std::string& name);

// The sounds of a raycast vehicle (VehicleController on the same object or a parent), made from
// what the controller reports each frame: an engine loop whose pitch and volume follow the engine
// speed, the gear and the throttle; two engine layers above it (a whine that comes in high in the
// revolutions, the exhaust's bark under load); two tyre sources (the rolling noise by speed, the
// slide by sideways slip); two drag sources (the front and the rear of the hull in deep snow, by
// speed and by how far the suspension is pressed in); wind rising with speed; and a one-shot for
// each collision start, louder with the impulse. Every looping source sits on a child object of
// its own, fully 3D with the Doppler level set; one-shots are made from a template AudioSource
// (a new source with its settings) where the contact was.
//
// The operations are the hooks a game calls when it runs the frame itself (SetAutoUpdate(false));
// by default Update runs Tick. Each is virtual so a game's tests can record what its hooks ask.
class VehicleSound : public Behaviour {
public:
    struct Clips {
        std::shared_ptr<AudioClip> engine, highRev, exhaust;
        std::shared_ptr<AudioClip> roll, slip;  // the tyres
        std::shared_ptr<AudioClip> drag, wind;
        std::vector<std::shared_ptr<AudioClip>> impacts;
    };
    // Volumes 0..1, pitches as playback rates, speeds in m/s, impulses in N s.
    struct Tuning {
        float engineIdlePitch = 0.75f, engineMaxPitch = 1.9f;
        // Each gear above the first sits this much higher for the same revolutions.
        float gearPitchStep = 0.04f;
        float engineIdleVolume = 0.35f, engineMaxVolume = 0.8f;
        // The share of the engine's volume the throttle adds (the rest is there at idle).
        float engineLoadVolume = 0.3f;
        // The whine fades in from this fraction of the revolutions to its full volume at the top.
        float highRevStart = 0.55f, highRevVolume = 0.4f;
        float exhaustVolume = 0.45f;
        float rollVolume = 0.55f, slipVolume = 0.5f, slipFullSpeed = 4.0f;
        // Drag sounds once the suspension is pressed in past this fraction of its rest length.
        float dragDepth = 0.35f, dragVolume = 0.5f;
        float windStartSpeed = 3.0f, windVolume = 0.45f;
        float impactMinImpulse = 150.0f, impactMaxImpulse = 3000.0f, impactCooldown = 0.15f;
        // How quickly the loops follow their targets (a time constant, seconds).
        float smoothing = 0.08f;
        float minDistance = 2.0f, maxDistance = 60.0f, dopplerLevel = 0.5f;
    };

    VehicleSound();
    ~VehicleSound() override;

    void SetClips(Clips clips);
    const Clips& clips() const { return clips_; }
    Tuning& tuning() { return tuning_; }
    const Tuning& tuning() const { return tuning_; }
    // The source whose settings the one-shots copy; may be none.
    void SetTemplateSource(AudioSource* source);
    virtual AudioSource* TemplateSource() const;
    // Off, nothing runs by itself: a game's hooks call the operations from their own frame.
    void SetAutoUpdate(bool on) { autoUpdate_ = on; }
    bool autoUpdate() const { return autoUpdate_; }

    VehicleController* controller() const;
    // The source of a group (index 0 or 1 where it has two), for tests and the debug dump.
    AudioSource* Source(VehicleSoundGroup group, int index = 0) const;

    // The set-up: finds the controller, makes the missing sources and listens for impacts.
    virtual void SetUp();
    virtual void DropImpactListener();
    bool IsListeningForImpacts() const { return listening_; }
    // The controller is paused (a frozen vehicle makes no sound).
    virtual bool IsPhysicsPaused() const;

    // One frame of `dt` real seconds for each part; Stop silences it at once.
    virtual void RunEngineLoop(float dt);
    virtual void StopEngineLoop();
    virtual void RunEngineExtras(float dt);
    virtual void StopEngineExtras();
    virtual void RunTyres(float dt);
    virtual void RunDrag(float dt);
    virtual void RunWind(float dt);
    // Forgets the one-shots that have finished and counts down the impact pause.
    virtual void RunBookkeeping(float dt);
    virtual void PauseGroup(VehicleSoundGroup group);
    // Only a paused source plays on.
    virtual void ResumeGroup(VehicleSoundGroup group);
    virtual void StopGroup(VehicleSoundGroup group);
    // Every loop and one-shot.
    virtual void StopAll();
    // Where the engine is heard: its source, else the controller's object, else this one.
    virtual Vector3 EngineSoundPosition() const;
    virtual Transform* EngineSourceTransform() const;
    virtual Transform* PhysicsTransform() const;

    // Everything above for one frame (stopped while the controller is paused).
    void Tick(float dt);
    // The impact one-shot for a collision: `impulse` scaled to a volume; nothing below the
    // minimum, while listening is off or within the cooldown. Returns the source it made.
    AudioSource* PlayImpact(Vector3 point, float impulse);
    int liveOneShots() const { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    struct Loop {
        Ref<AudioSource> source;
        float volume = 0, pitch = 1;  // smoothed
    };
    struct OneShot {
        Ref<GameObject> object;
        float left;
    };
    Loop* LoopOf(VehicleSoundGroup group, int index);
    const Loop* LoopOf(VehicleSoundGroup group, int index) const;
    int Count(VehicleSoundGroup group) const;
    // Moves a loop towards the wanted volume and pitch and starts or stops its source.
    void Drive(Loop& loop, float volume, float pitch, float dt);
    void Silence(Loop& loop);
    float SpeedFraction() const;
    // How far the suspensions of the steering (front) or other (rear) wheels are pressed in past
    // the drag depth, 0..1, among those on the ground.
    float DragDepth(bool front) const;

    Clips clips_;
    Tuning tuning_;
    Ref<AudioSource> template_;
    Ref<VehicleController> controller_;
    Loop engine_, highRev_, exhaust_, roll_, slip_, dragFront_, dragRear_, wind_;
    std::vector<OneShot> oneShots_;
    float impactCooldown_ = 0;
    bool autoUpdate_ = true;
    bool listening_ = false;
    bool setUp_ = false;
};

}  // namespace engine
