/*
 * Turns a vehicle's state into looping sounds and its collisions into one-shots. SetUp finds the
 * controller and makes a child source for each loop; Tick then works out a target volume and pitch
 * per loop and passes them to Drive, which glides the source there and starts or stops it.
 * Collisions reach PlayImpact, which spawns short-lived objects that RunBookkeeping later
 * destroys. Sources are looked up through their references at each use and skipped when gone.
 */
#include "engine/audio/VehicleSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/time/Time.h"

namespace engine {

// Copies the template's mix settings but not its clip, loop flag or playOnAwake, which stay the
// caller's business. Without a template the source is fully 3D and otherwise keeps the component's
// defaults. A parent also decides the world the object is made in.
AudioSource* MakeSourceFromTemplate(const AudioSource* templateSource, Transform* parent, Vector3 position,
                                    const std::string& name) {
    World* world = parent ? &parent->gameObject()->world() : nullptr;
    GameObject* go = world ? GameObject::Create(name, *world) : GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    // Set after parenting, so that attaching to the parent has no say in the final position.
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    if (!templateSource) {
        source->SetSpatialBlend(1);
        return source;
    }
    source->SetGroup(templateSource->group());
    source->SetVolume(templateSource->volume());
    source->SetPitch(templateSource->pitch());
    source->SetMute(templateSource->mute());
    source->SetSpatialBlend(templateSource->spatialBlend());
    source->SetMinDistance(templateSource->minDistance());
    source->SetMaxDistance(templateSource->maxDistance());
    source->SetDopplerLevel(templateSource->dopplerLevel());
    source->SetPausesWithGame(templateSource->pausesWithGame());
    return source;
}

VehicleSound::VehicleSound() = default;
VehicleSound::~VehicleSound() = default;

// May come before SetUp: loops without a source are skipped here, and SetUp gives them the stored
// clips. The front and rear drag loops share one clip.
void VehicleSound::SetClips(Clips clips) {
    clips_ = std::move(clips);
    auto give = [](Loop& loop, const std::shared_ptr<AudioClip>& clip) {
        if (AudioSource* s = loop.source.Get(); s && s->clip() != clip) s->SetClip(clip);
    };
    give(engine_, clips_.engine);
    give(highRev_, clips_.highRev);
    give(exhaust_, clips_.exhaust);
    give(roll_, clips_.roll);
    give(slip_, clips_.slip);
    give(dragFront_, clips_.drag);
    give(dragRear_, clips_.drag);
    give(wind_, clips_.wind);
}

void VehicleSound::SetTemplateSource(AudioSource* source) { template_ = source; }
AudioSource* VehicleSound::TemplateSource() const { return template_.Get(); }

VehicleController* VehicleSound::controller() const { return controller_.Get(); }

// Bounds every walk over a group and must agree with the cases in LoopOf: a loop added there is
// unreachable until this count grows.
int VehicleSound::Count(VehicleSoundGroup group) const {
    return group == VehicleSoundGroup::Engine || group == VehicleSoundGroup::Wind ? 1 : 2;
}

VehicleSound::Loop* VehicleSound::LoopOf(VehicleSoundGroup group, int index) {
    return const_cast<Loop*>(static_cast<const VehicleSound*>(this)->LoopOf(group, index));
}

// An index outside the group gives null, which Source passes on to its callers.
const VehicleSound::Loop* VehicleSound::LoopOf(VehicleSoundGroup group, int index) const {
    if (index < 0 || index >= Count(group)) return nullptr;
    switch (group) {
        case VehicleSoundGroup::Engine: return &engine_;
        case VehicleSoundGroup::EngineExtras: return index == 0 ? &highRev_ : &exhaust_;
        case VehicleSoundGroup::Tyres: return index == 0 ? &roll_ : &slip_;
        case VehicleSoundGroup::Drag: return index == 0 ? &dragFront_ : &dragRear_;
        case VehicleSoundGroup::Wind: return &wind_;
    }
    return nullptr;
}

AudioSource* VehicleSound::Source(VehicleSoundGroup group, int index) const {
    const Loop* loop = LoopOf(group, index);
    return loop ? loop->source.Get() : nullptr;
}

// Runs at every enable and fills only the gaps: a controller already found and sources still alive
// are kept, with their glide state.
void VehicleSound::SetUp() {
    // The vehicle may sit on this object or on one above it; this object is asked first.
    if (!controller_.Get()) {
        controller_ = GetComponent<VehicleController>();
        if (!controller_.Get()) controller_ = GetComponentInParent<VehicleController>();
    }
    listening_ = true;
    if (setUp_) {
        bool whole = true;
        for (const Loop* l : {&engine_, &highRev_, &exhaust_, &roll_, &slip_, &dragFront_, &dragRear_, &wind_})
            whole = whole && l->source.Get();
        if (whole) return;
    }
    setUp_ = true;
    auto make = [this](Loop& loop, const char* name, const std::shared_ptr<AudioClip>& clip) {
        if (loop.source.Get()) return;
        AudioSource* s = MakeSourceFromTemplate(nullptr, transform(), transform()->position(), name);
        s->SetLoop(true);
        s->SetClip(clip);
        // Silent at first, in step with loop.volume, so Drive fades the loop in from 0.
        s->SetVolume(0);
        s->SetMinDistance(tuning_.minDistance);
        s->SetMaxDistance(tuning_.maxDistance);
        s->SetDopplerLevel(tuning_.dopplerLevel);
        loop.source = s;
        loop.volume = 0;
        loop.pitch = 1;
    };
    make(engine_, "Engine Audio", clips_.engine);
    make(highRev_, "Engine High Audio", clips_.highRev);
    make(exhaust_, "Exhaust Audio", clips_.exhaust);
    make(roll_, "Track Audio", clips_.roll);
    make(slip_, "Slip Audio", clips_.slip);
    make(dragFront_, "Drag Front Audio", clips_.drag);
    make(dragRear_, "Drag Rear Audio", clips_.drag);
    make(wind_, "Wind Audio", clips_.wind);
}

// Only lowers a flag that the collision path tests; SetUp raises it again at the next enable.
void VehicleSound::DropImpactListener() { listening_ = false; }

bool VehicleSound::IsPhysicsPaused() const {
    const VehicleController* c = controller_.Get();
    return c && c->IsPaused();
}

// Moves one loop a step towards its target and keeps its source running only while there is
// something to hear. The smoothed values live in the Loop, and the source gets copies.
void VehicleSound::Drive(Loop& loop, float volume, float pitch, float dt) {
    AudioSource* s = loop.source.Get();
    if (!s) return;
    // One pole towards the target: the same glide at any frame rate, and no zipper on steps.
    const float k = tuning_.smoothing > 0 && dt >= 0 ? 1.0f - std::exp(-dt / tuning_.smoothing) : 1.0f;
    loop.volume += (Mathf::Clamp01(volume) - loop.volume) * k;
    loop.pitch += (pitch - loop.pitch) * k;
    // Each step builds on the last, so without this reset a single NaN target would stay in the
    // loop for good.
    if (!std::isfinite(loop.volume)) loop.volume = 0;
    if (!std::isfinite(loop.pitch)) loop.pitch = 1;
    s->SetVolume(loop.volume);
    s->SetPitch(loop.pitch);
    if (!s->clip()) return;
    // A source left paused (by the game's pause) is not restarted here: resuming is the game's.
    if (loop.volume > 0.001f) {
        // Play starts the clip from its beginning, so it must not be called on a loop that is
        // already running.
        if (!s->isPlaying() && !s->isPaused()) s->Play();
    } else if (volume <= 0 && s->isPlaying()) {
        // Needs both a zero target and a glide that has all but finished, so a loop fades out
        // before it stops.
        s->Stop();
    }
}

// Stops at once, without the glide. The smoothed volume is zeroed too, so the next Drive fades in
// from silence and does not jump back to the old level.
void VehicleSound::Silence(Loop& loop) {
    loop.volume = 0;
    if (AudioSource* s = loop.source.Get()) {
        s->Stop();
        s->SetVolume(0);
    }
}

// Speed as a share of the maximum, 0 to 1, with reversing counted like driving forward: -5 of 20
// gives 0.25. Without a controller or a positive maximum it is 0, which also avoids dividing by
// zero.
float VehicleSound::SpeedFraction() const {
    const VehicleController* c = controller_.Get();
    if (!c || c->maxSpeed() <= 0) return 0;
    return Mathf::Clamp01(std::fabs(c->ForwardSpeed()) / c->maxSpeed());
}

void VehicleSound::RunEngineLoop(float dt) {
    const VehicleController* c = controller_.Get();
    if (!c) return;
    const float rpm = Mathf::InverseLerp(VehicleController::kIdleRpm, VehicleController::kMaxRpm, c->EngineRpm());
    // Gears 0 and -1 count as first gear and add no pitch step, while gear 3 adds two.
    const int gear = std::max(1, std::abs(c->Gear()));
    const float pitch = Mathf::Lerp(tuning_.engineIdlePitch, tuning_.engineMaxPitch, rpm) +
                        tuning_.gearPitchStep * static_cast<float>(gear - 1);
    const float load = std::fabs(c->throttleInput());
    // The load factor runs from 1 - engineLoadVolume with the throttle closed up to 1 at full
    // throttle: a setting of 0.4 and half throttle give 0.8.
    const float volume = Mathf::Lerp(tuning_.engineIdleVolume, tuning_.engineMaxVolume, rpm) *
                         (1.0f - tuning_.engineLoadVolume + tuning_.engineLoadVolume * load);
    Drive(engine_, volume, pitch, dt);
}

void VehicleSound::StopEngineLoop() { Silence(engine_); }

void VehicleSound::RunEngineExtras(float dt) {
    const VehicleController* c = controller_.Get();
    if (!c) return;
    const float rpm = Mathf::InverseLerp(VehicleController::kIdleRpm, VehicleController::kMaxRpm, c->EngineRpm());
    // Stays 0 up to highRevStart and reaches 1 at top revolutions: a start of 0.6 and revolutions
    // of 0.8 give 0.5.
    const float whine = Mathf::InverseLerp(tuning_.highRevStart, 1.0f, rpm);
    Drive(highRev_, whine * tuning_.highRevVolume, 0.8f + 0.6f * rpm, dt);
    // The exhaust barks when the throttle is open, most at low revolutions.
    const float load = std::fabs(c->throttleInput());
    Drive(exhaust_, tuning_.exhaustVolume * load * (1.0f - 0.5f * rpm), 0.85f + 0.4f * rpm, dt);
}

void VehicleSound::StopEngineExtras() {
    Silence(highRev_);
    Silence(exhaust_);
}

// Without a controller, contact and slip fall to 0 and both loops fade out, unlike the engine
// loops, which are then left as they are.
void VehicleSound::RunTyres(float dt) {
    const VehicleController* c = controller_.Get();
    int grounded = 0;
    if (c)
        for (const VehicleWheel* w : c->wheels()) grounded += w->isGrounded();
    // Share of wheels on the ground, which scales both tyre loops: three of four give 0.75, and a
    // vehicle in the air is silent. The empty test prevents a division by zero.
    const float contact = c && !c->wheels().empty() ? static_cast<float>(grounded) / static_cast<float>(c->wheels().size()) : 0.0f;
    const float speed = SpeedFraction();
    Drive(roll_, tuning_.rollVolume * speed * contact, 0.7f + 0.7f * speed, dt);
    float sideways = 0;
    if (c)
        if (const Rigidbody* body = c->body()) sideways = std::fabs(Vector3::Dot(body->velocity(), c->transform()->right()));
    // Sideways speed as a share of slipFullSpeed, capped at 1: 3 out of 6 gives 0.5. A setting of
    // 0 or less turns the slip sound off.
    const float slip = tuning_.slipFullSpeed > 0 ? Mathf::Clamp01(sideways / tuning_.slipFullSpeed) : 0.0f;
    Drive(slip_, tuning_.slipVolume * slip * contact, 0.9f + 0.3f * slip, dt);
}

// How hard the most compressed grounded wheel at one end is pressed, from 0 to 1. Wheels that
// steer stand for the front and the others for the rear.
float VehicleSound::DragDepth(bool front) const {
    const VehicleController* c = controller_.Get();
    if (!c) return 0;
    float deepest = 0;
    for (const VehicleWheel* w : c->wheels()) {
        // A rest length of 0 or less is skipped here because the next line divides by it.
        if (w->steers() != front || !w->isGrounded() || w->suspensionRestLength() <= 0) continue;
        // A rest length of 0.4 squeezed to 0.1 gives 0.75; with dragDepth 0.5 that is halfway to
        // fully pressed, so 0.5.
        const float pressed = 1.0f - w->suspensionLength() / w->suspensionRestLength();
        deepest = std::max(deepest, Mathf::InverseLerp(tuning_.dragDepth, 1.0f, pressed));
    }
    return deepest;
}

// Speed multiplies depth, so a vehicle at rest makes no drag sound however far its springs are
// pressed.
void VehicleSound::RunDrag(float dt) {
    const float speed = SpeedFraction();
    Drive(dragFront_, tuning_.dragVolume * speed * DragDepth(true), 0.8f + 0.4f * speed, dt);
    Drive(dragRear_, tuning_.dragVolume * speed * DragDepth(false), 0.7f + 0.4f * speed, dt);
}

void VehicleSound::RunWind(float dt) {
    const VehicleController* c = controller_.Get();
    const float top = c ? c->maxSpeed() : 0.0f;
    const float speed = c ? std::fabs(c->ForwardSpeed()) : 0.0f;
    // The upper end is kept at least 0.1 above the start, so the range cannot collapse or turn
    // round when the maximum speed is low or there is no controller.
    const float rise = Mathf::InverseLerp(tuning_.windStartSpeed, std::max(top, tuning_.windStartSpeed + 0.1f), speed);
    // Squaring keeps the wind faint until high speed: a rise of 0.5 gives a quarter of windVolume.
    Drive(wind_, tuning_.windVolume * rise * rise, 0.8f + 0.5f * rise, dt);
}

// Counts down the impact cooldown and the life of each impact object. A negative dt counts as 0,
// so neither can grow.
void VehicleSound::RunBookkeeping(float dt) {
    impactCooldown_ = std::max(0.0f, impactCooldown_ - std::max(0.0f, dt));
    for (OneShot& shot : oneShots_) shot.left -= std::max(0.0f, dt);
    auto done = [](const OneShot& shot) {
        GameObject* go = shot.object.Get();
        return !go || shot.left <= 0;
    };
    // Destroying comes before erasing, because the entry holds the reference used to reach the
    // object. The test still holds for the second pass, since left is unchanged; entries whose
    // object has already gone are simply erased.
    for (OneShot& shot : oneShots_)
        if (done(shot))
            if (GameObject* go = shot.object.Get()) go->world().Destroy(go);
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), done), oneShots_.end());
}

// Drive does not restart a paused source, so a paused group stays quiet through later ticks until
// ResumeGroup or a stop.
void VehicleSound::PauseGroup(VehicleSoundGroup group) {
    for (int i = 0; i < Count(group); ++i)
        if (AudioSource* s = Source(group, i); s && s->isPlaying()) s->Pause();
}

void VehicleSound::ResumeGroup(VehicleSoundGroup group) {
    for (int i = 0; i < Count(group); ++i)
        if (AudioSource* s = Source(group, i); s && s->isPaused()) s->UnPause();
}

void VehicleSound::StopGroup(VehicleSoundGroup group) {
    for (int i = 0; i < Count(group); ++i)
        if (Loop* loop = LoopOf(group, i)) Silence(*loop);
}

// Impact sources are only stopped here; their objects stay until RunBookkeeping has counted them
// down.
void VehicleSound::StopAll() {
    for (VehicleSoundGroup g : {VehicleSoundGroup::Engine, VehicleSoundGroup::EngineExtras, VehicleSoundGroup::Tyres,
                                VehicleSoundGroup::Drag, VehicleSoundGroup::Wind})
        StopGroup(g);
    for (OneShot& shot : oneShots_)
        if (GameObject* go = shot.object.Get())
            if (auto* s = go->GetComponent<AudioSource>()) s->Stop();
}

Transform* VehicleSound::EngineSourceTransform() const {
    AudioSource* s = engine_.source.Get();
    return s ? s->transform() : nullptr;
}

Transform* VehicleSound::PhysicsTransform() const {
    VehicleController* c = controller_.Get();
    return c ? c->transform() : nullptr;
}

// Falls back from the engine source to the vehicle and then to this object, so there is a position
// even before SetUp.
Vector3 VehicleSound::EngineSoundPosition() const {
    if (Transform* t = EngineSourceTransform()) return t->position();
    if (Transform* t = PhysicsTransform()) return t->position();
    return transform()->position();
}

void VehicleSound::Tick(float dt) {
    // Returning early also freezes the impact cooldown and countdowns. Once physics resumes, the
    // loops fade in again from 0.
    if (IsPhysicsPaused()) {
        StopAll();
        return;
    }
    RunEngineLoop(dt);
    RunEngineExtras(dt);
    RunTyres(dt);
    RunDrag(dt);
    RunWind(dt);
    RunBookkeeping(dt);
}

// Returns the source made for the hit, or null when nothing is played. The source lives on an
// object of its own, which RunBookkeeping destroys, so callers should not keep the pointer.
AudioSource* VehicleSound::PlayImpact(Vector3 point, float impulse) {
    // The finite test is needed because a NaN impulse would pass the minimum test below, where
    // every comparison with NaN is false.
    if (!listening_ || impactCooldown_ > 0 || clips_.impacts.empty() || !std::isfinite(impulse)) return nullptr;
    if (impulse < tuning_.impactMinImpulse) return nullptr;
    // Even the weakest accepted hit is heard at 0.2; an impulse halfway between the limits gives
    // 0.6.
    const float volume = Mathf::Lerp(0.2f, 1.0f, Mathf::InverseLerp(tuning_.impactMinImpulse, tuning_.impactMaxImpulse, impulse));
    const auto& clip = clips_.impacts[static_cast<size_t>(Random::Range(0, static_cast<int>(clips_.impacts.size())))];
    if (!clip) return nullptr;
    AudioSource* s = MakeSourceFromTemplate(TemplateSource(), transform(), point, "Impact Audio");
    // The tuning's distances apply only without a template, whose own distances have already been
    // copied.
    if (!TemplateSource()) {
        s->SetMinDistance(tuning_.minDistance);
        s->SetMaxDistance(tuning_.maxDistance);
    }
    s->PlayOneShot(clip, volume);
    // The object outlasts the clip's nominal length by 0.1 s, so a 1.5 s clip is cleaned up after
    // 1.6 s of ticks.
    oneShots_.push_back({Ref<GameObject>(s->gameObject()), clip->length() + 0.1f});
    // Set only once a sound has started, so hits that were turned away do not hold back the next
    // one.
    impactCooldown_ = tuning_.impactCooldown;
    return s;
}

void VehicleSound::OnEnable() { SetUp(); }

// The loop sources stay in place, stopped, for SetUp to find at the next enable.
void VehicleSound::OnDisable() {
    DropImpactListener();
    StopAll();
}

void VehicleSound::Update() {
    // Unscaled time matches the sources, which play in real time. With autoUpdate_ off, loops and
    // countdowns advance only when Tick is called directly.
    if (autoUpdate_) Tick(Time::unscaledDeltaTime());
}

void VehicleSound::OnCollisionEnter(const Collision& collision) {
    if (!listening_) return;
    const VehicleController* c = controller_.Get();
    const Rigidbody* body = c ? c->body() : GetComponent<Rigidbody>();
    if (!body) return;
    float impulse = collision.impulse.magnitude();
    if (impulse <= 0) {
        // The contact reports no impulse: the closing speed along the normal stops this much mass
        // (all of it against something standing, half of it against a body as heavy).
        Vector3 closing = body->velocity() - (collision.rigidbody ? collision.rigidbody->velocity() : Vector3{});
        // With no contact point the closing direction itself serves as the normal, so the whole
        // closing speed counts.
        Vector3 normal = collision.contacts.empty() ? closing.normalized() : collision.contacts.front().normal;
        // Against a movable body this becomes the product of the masses over their sum: two of
        // 1000 give 500, and closing at 4 then makes an impulse of 2000. A kinematic body, or
        // none, leaves the full mass.
        float mass = body->mass();
        if (const Rigidbody* other = collision.rigidbody; other && !other->isKinematic())
            mass = body->mass() * other->mass() / std::max(1e-3f, body->mass() + other->mass());
        impulse = std::fabs(Vector3::Dot(closing, normal)) * mass;
    }
    const Vector3 point = collision.contacts.empty() ? transform()->position() : collision.contacts.front().point;
    PlayImpact(point, impulse);
}

}  // namespace engine
