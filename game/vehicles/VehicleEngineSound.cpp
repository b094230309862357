/*
 * Runs a vehicle's engine sound as a small state machine: off, starting, running, stopping. Driver
 * mode and fuel events start, stop or cut the engine, a timer as long as the start or stop clip
 * carries it to the next state, and Tick plays the loops that fit. The clips play on a source of
 * their own, apart from the loops of the vehicle sound. OnEnable has to find the references before
 * it binds, because the fuel events are bound to the service found there. While the pause screen
 * is open, both the sounds and the timer stand still.
 */
#include "game/vehicles/VehicleEngineSound.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VehicleSound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/shell/EventBinding.h"
#include "game/ui/PauseUI.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleFuelService.h"

namespace {
// The groups a pause silences. ResumeAllAudioSources names them one by one, since the engine's two
// depend on the state, so a new group has to be added in both places.
constexpr engine::VehicleSoundGroup kGroups[] = {engine::VehicleSoundGroup::Engine, engine::VehicleSoundGroup::EngineExtras,
                                                 engine::VehicleSoundGroup::Tyres, engine::VehicleSoundGroup::Drag,
                                                 engine::VehicleSoundGroup::Wind};
}  // namespace

void VehicleEngineSound::SetSound(engine::VehicleSound* sound) { m_sound = sound; }
void VehicleEngineSound::SetDriverMode(VehicleDriverMode* mode) { m_driverMode = mode; }
void VehicleEngineSound::SetFuelService(VehicleFuelService* fuel) { m_fuelService = fuel; }

// Either clip may be null: it then counts as zero seconds long and its state passes at once.
void VehicleEngineSound::SetClips(std::shared_ptr<engine::AudioClip> start, std::shared_ptr<engine::AudioClip> stop) {
    m_engineStartClip = std::move(start);
    m_engineStopClip = std::move(stop);
}

engine::VehicleSound* VehicleEngineSound::Sound() const { return m_sound.Get(); }
engine::AudioSource* VehicleEngineSound::EngineStateSource() const { return m_engineStateAudioSource.Get(); }

// ----- references and questions ----------------------------------------------------------------

void VehicleEngineSound::ResolveGameplayReferences() {
    // Only empty references are looked up, so those set by hand stay.
    if (!m_driverMode.Get()) m_driverMode = GetComponentInParent<VehicleDriverMode>(true);
    // The seat sits on a child of the vehicle: look down from the component's object too.
    if (!m_driverMode.Get()) m_driverMode = GetComponentInChildren<VehicleDriverMode>(true);
    if (!m_fuelService.Get()) {
        // Asked in order: the driver mode, then the vehicle, then the parents of this object.
        if (VehicleDriverMode* mode = m_driverMode.Get()) m_fuelService = mode->FuelService();
        // The seat may not have looked for its tank yet: the vehicle's tree holds it.
        if (!m_fuelService.Get())
            if (Vehicle* vehicle = GetComponentInParent<Vehicle>(true)) {
                // Lets the vehicle gather its own references first, so that the question on the
                // next line can be answered.
                vehicle->AssignReferences();
                m_fuelService = vehicle->FuelService();
            }
        if (!m_fuelService.Get()) m_fuelService = GetComponentInParent<VehicleFuelService>(true);
    }
}

bool VehicleEngineSound::IsTargetDriverMode(const VehicleDriverMode* mode) const {
    // The null check matters when no driver mode was found: two nulls would otherwise compare as
    // equal.
    return mode && mode == m_driverMode.Get();
}

// No fuel service counts as no fuel, so climbing into such a vehicle leaves its engine silent.
bool VehicleEngineSound::HasFuel() const {
    const VehicleFuelService* fuel = m_fuelService.Get();
    return fuel && fuel->HasFuel();
}

// True from climbing in until the exit begins, and only for the vehicle in use.
bool VehicleEngineSound::IsPlayerInThisVehicle() const {
    const VehicleDriverMode* mode = m_driverMode.Get();
    return mode && mode->IsDriving() && mode == VehicleDriverMode::CurrentActiveMode();
}

// ----- the state machine -----------------------------------------------------------------------

void VehicleEngineSound::StartEngine() {
    // A second request must not restart the clip of an engine already starting or running. An
    // engine still running down may start again, and the start clip then replaces the stop clip.
    if (m_engineState == EngineState::Starting || m_engineState == EngineState::Running) return;
    m_engineState = EngineState::Starting;
    if (engine::VehicleSound* sound = m_sound.Get()) {
        // The loops stay silent while the start clip plays; Tick brings them in once the state is
        // Running.
        sound->StopEngineLoop();
        sound->StopEngineExtras();
    }
    PlayEngineStateOneShot(m_engineStartClip);
    // With a clip of 1.2 s and steps of 0.5 s the timer reads 0.7, 0.2 and -0.3, and the third
    // step moves on to Running.
    m_engineStateTimer = GetClipDuration(m_engineStartClip);
    // Without a clip the state moves on here instead of waiting for the next Tick.
    if (m_engineStateTimer <= 0) UpdateEngineState(0);
}

// Has no check of the state it comes from; the exit handler calls it for a running engine only.
void VehicleEngineSound::StopEngine() {
    m_engineState = EngineState::Stopping;
    if (engine::VehicleSound* sound = m_sound.Get()) {
        sound->StopEngineLoop();
        sound->StopEngineExtras();
    }
    PlayEngineStateOneShot(m_engineStopClip);
    m_engineStateTimer = GetClipDuration(m_engineStopClip);
    if (m_engineStateTimer <= 0) UpdateEngineState(0);
}

// Goes straight to Off from any state and silences a start or stop clip still playing, with no
// timer left to act later.
void VehicleEngineSound::ForceEngineOff() {
    m_engineState = EngineState::Off;
    m_engineStateTimer = 0;
    StopEngineRelatedAudio();
}

// The engine dies without the run-down: the driver left before it caught, or the tank ran dry.
void VehicleEngineSound::CutEngine() { ForceEngineOff(); }

// Acts only in the two timed states; Off and Running last until an event changes them.
void VehicleEngineSound::UpdateEngineState(float dt) {
    if (m_engineState != EngineState::Starting && m_engineState != EngineState::Stopping) return;
    m_engineStateTimer -= dt;
    if (m_engineStateTimer > 0) return;
    if (m_engineState == EngineState::Starting) {
        // Asked again when the clip ends, because the player may have left or the fuel run out
        // since it began; the engine then goes off instead of running.
        if (IsPlayerInThisVehicle() && HasFuel()) {
            m_engineState = EngineState::Running;
        } else {
            ForceEngineOff();
        }
    } else {
        m_engineState = EngineState::Off;
    }
}

// ----- the start and stop clips ----------------------------------------------------------------

float VehicleEngineSound::GetClipDuration(const std::shared_ptr<engine::AudioClip>& clip) {
    return clip ? clip->length() : 0.0f;
}

// Prefers the place of the engine's own source, then the vehicle's physics body, then this object.
engine::Vector3 VehicleEngineSound::GetEngineAudioPosition() const {
    if (const engine::VehicleSound* sound = m_sound.Get()) {
        if (engine::Transform* t = sound->EngineSourceTransform()) return t->position();
        if (engine::Transform* t = sound->PhysicsTransform()) return t->position();
    }
    return transform()->position();
}

// Makes the source on first use and reuses it afterwards. The position is set on each call, so a
// clip starts where the engine is now.
engine::AudioSource* VehicleEngineSound::GetEngineStateAudioSource() {
    engine::AudioSource* source = m_engineStateAudioSource.Get();
    const engine::Vector3 at = GetEngineAudioPosition();
    if (!source) {
        engine::VehicleSound* sound = m_sound.Get();
        const engine::AudioSource* templateSource = sound ? sound->TemplateSource() : nullptr;
        engine::Transform* parent = nullptr;
        if (templateSource) {
            // Placed beside the template source in the hierarchy; without a template it hangs on
            // the physics body, or else on this object.
            parent = templateSource->transform()->parent();
        } else {
            parent = sound ? sound->PhysicsTransform() : nullptr;
            if (!parent) parent = transform();
        }
        source = engine::MakeSourceFromTemplate(templateSource, parent, at, "Engine State Audio");
        m_engineStateAudioSource = source;
    }
    source->transform()->SetPosition(at);
    return source;
}

void VehicleEngineSound::PlayEngineStateOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    // Nothing begins during a pause, because the resume wakes only sources that were already
    // paused.
    if (!clip || m_isPausedByPauseUI) return;
    engine::AudioSource* source = GetEngineStateAudioSource();
    if (!source || !source->isActiveAndEnabled()) return;
    // Start and stop clips share one source, so a new clip cuts off the earlier one and the two
    // never overlap.
    source->Stop();
    source->SetClip(clip);
    source->SetVolume(1);
    source->SetPitch(1);
    source->SetLoop(false);
    // The clip's pitch does not bend with the speed of the vehicle or the listener.
    source->SetDopplerLevel(0);
    source->Play();
}

// Silences the engine's loops, extras and clip; tyres, drag and wind are left alone, since the
// vehicle may still be rolling.
void VehicleEngineSound::StopEngineRelatedAudio() {
    if (engine::VehicleSound* sound = m_sound.Get()) {
        sound->StopEngineLoop();
        sound->StopEngineExtras();
    }
    if (engine::AudioSource* source = m_engineStateAudioSource.Get()) source->Stop();
}

void VehicleEngineSound::PauseAllAudioSources() {
    if (engine::VehicleSound* sound = m_sound.Get())
        for (engine::VehicleSoundGroup group : kGroups) sound->PauseGroup(group);
    // Only a playing source is paused, so a clip that had already ended is not woken by the
    // resume.
    if (engine::AudioSource* source = m_engineStateAudioSource.Get(); source && source->isPlaying()) source->Pause();
}

// The counterpart of the pause, except that the engine groups come back only when the engine runs.
// In any other state they are stopped, or a loop paused earlier could sound with the engine off.
void VehicleEngineSound::ResumeAllAudioSources() {
    if (engine::VehicleSound* sound = m_sound.Get()) {
        if (m_engineState == EngineState::Running) {
            sound->ResumeGroup(engine::VehicleSoundGroup::Engine);
            sound->ResumeGroup(engine::VehicleSoundGroup::EngineExtras);
        } else {
            sound->StopGroup(engine::VehicleSoundGroup::Engine);
            sound->StopGroup(engine::VehicleSoundGroup::EngineExtras);
        }
        sound->ResumeGroup(engine::VehicleSoundGroup::Tyres);
        sound->ResumeGroup(engine::VehicleSoundGroup::Drag);
        sound->ResumeGroup(engine::VehicleSoundGroup::Wind);
    }
    if (engine::AudioSource* source = m_engineStateAudioSource.Get(); source && source->isPaused()) source->UnPause();
}

// ----- events ----------------------------------------------------------------------------------

void VehicleEngineSound::HandleEnterPauseUI() {
    // From here on Tick returns before the state timer is counted, so the paused clip and its
    // timer stay in step.
    m_isPausedByPauseUI = true;
    PauseAllAudioSources();
}

void VehicleEngineSound::HandleExitPauseUI() {
    m_isPausedByPauseUI = false;
    ResumeAllAudioSources();
}

void VehicleEngineSound::HandleVehicleEnterStarted(VehicleDriverMode& mode) {
    // The event is static and arrives for every vehicle, hence the check for this one. With an
    // empty tank nothing starts here; HandleFuelNormalizedChanged does it once fuel comes in.
    if (IsTargetDriverMode(&mode) && HasFuel()) StartEngine();
}

void VehicleEngineSound::HandleVehicleExitStarted(VehicleDriverMode& mode) {
    if (!IsTargetDriverMode(&mode)) return;
    // An engine that has not caught yet is cut without the stop clip; a running one gets its
    // run-down. In Off and Stopping there is nothing left to end.
    if (m_engineState == EngineState::Starting)
        CutEngine();
    else if (m_engineState == EngineState::Running)
        StopEngine();
}

void VehicleEngineSound::HandleFuelEnded() {
    // An engine already stopping keeps its run-down clip.
    if (m_engineState == EngineState::Starting || m_engineState == EngineState::Running) CutEngine();
}

// Starts the engine when a dry tank gets fuel with the player inside: a change from 0 to 0.25 does
// it, one from 0.25 to 0.5 does not. The last value is stored on every change, so the next
// comparison is right even when nothing starts.
void VehicleEngineSound::HandleFuelNormalizedChanged(float fraction) {
    const float before = m_lastFuelNormalized;
    m_lastFuelNormalized = fraction;
    if (fraction > 0 && before <= 0 && IsPlayerInThisVehicle() && m_engineState == EngineState::Off) StartEngine();
}

// ----- life ------------------------------------------------------------------------------------

void VehicleEngineSound::Bind(bool on) {
    // A repeated call with the same value does nothing, so no handler is bound twice.
    if (m_isBound == on) return;
    m_isBound = on;
    // Remembers the service the handlers were bound to, so they are taken off that same one even
    // if SetFuelService has replaced it in between.
    if (on) m_boundFuel = m_fuelService.Get();
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(VehicleEngineSound::HandleEnterPauseUI));
    BindEvent(on, PauseUI::OnExitPause, this, ENGINE_METHOD(VehicleEngineSound::HandleExitPauseUI));
    BindEvent(on, VehicleDriverMode::OnVehicleEnterStarted, this, ENGINE_METHOD(VehicleEngineSound::HandleVehicleEnterStarted));
    BindEvent(on, VehicleDriverMode::OnVehicleExitStarted, this, ENGINE_METHOD(VehicleEngineSound::HandleVehicleExitStarted));
    if (VehicleFuelService* fuel = m_boundFuel.Get()) {
        BindEvent(on, fuel->OnFuelEnded, this, ENGINE_METHOD(VehicleEngineSound::HandleFuelEnded));
        BindEvent(on, fuel->OnFuelNormalizedChanged, this, ENGINE_METHOD(VehicleEngineSound::HandleFuelNormalizedChanged));
    }
    if (!on) m_boundFuel = nullptr;
}

// Each enable starts from an engine that is off and silent; it sounds again after the next enter
// event, or when an empty tank is filled with the player inside.
void VehicleEngineSound::OnEnable() {
    if (!m_sound.Get()) m_sound = GetComponent<engine::VehicleSound>();
    if (!m_sound.Get()) m_sound = GetComponentInParent<engine::VehicleSound>(true);
    ResolveGameplayReferences();
    if (engine::VehicleSound* sound = m_sound.Get()) {
        // Tick runs the parts of the sound itself, engine loops by state, so the sound must not
        // update on its own as well.
        sound->SetAutoUpdate(false);
        sound->SetUp();
    }
    Bind(true);
    m_engineState = EngineState::Off;
    const VehicleFuelService* fuel = m_fuelService.Get();
    // Takes the present level as the starting point; with a stale zero, the first change of a
    // half-full tank would look like a refill from empty.
    m_lastFuelNormalized = fuel ? fuel->FuelNormalized() : 0.0f;
    StopEngineRelatedAudio();
    // One warning per enable, naming the first thing missing in the order sound, start clip, stop
    // clip.
    if (!m_engineStartClip || !m_engineStopClip || !m_sound.Get())
        engine::Log::Warning("[VehicleEngineSound] " + gameObject()->name + " has no " +
                             (!m_sound.Get() ? "vehicle sound" : !m_engineStartClip ? "start clip" : "stop clip") +
                             ": that part is skipped");
}

void VehicleEngineSound::OnDisable() {
    if (engine::VehicleSound* sound = m_sound.Get()) sound->DropImpactListener();
    Bind(false);
    // Once unbound, the end of a pause is no longer heard; a flag left set would keep the sound
    // paused after the next enable.
    m_isPausedByPauseUI = false;
    m_engineState = EngineState::Off;
    m_engineStateTimer = 0;
    if (engine::VehicleSound* sound = m_sound.Get()) sound->StopAll();
    if (engine::AudioSource* source = m_engineStateAudioSource.Get()) source->Stop();
}

void VehicleEngineSound::Tick(float dt) {
    engine::VehicleSound* sound = m_sound.Get();
    if (m_isPausedByPauseUI) {
        // Repeated on every paused frame, so a sound that began after the pause opened is caught
        // too.
        PauseAllAudioSources();
        return;
    }
    // With physics at rest everything is silenced, and the start or stop timer waits as well.
    if (sound && sound->IsPhysicsPaused()) {
        sound->StopAll();
        return;
    }
    // Comes before the check for a sound, so the states and the clips go on working without one.
    UpdateEngineState(dt);
    if (!sound) return;
    if (m_engineState == EngineState::Running) {
        sound->RunEngineLoop(dt);
        sound->RunEngineExtras(dt);
    } else {
        // Covers Starting and Stopping as well as Off: in those two only the clip is heard.
        sound->StopEngineLoop();
        sound->StopEngineExtras();
    }
    // Runs whatever the engine does, so a vehicle rolling with its engine off can still be heard.
    sound->RunDrag(dt);
    sound->RunWind(dt);
    sound->RunTyres(dt);
    sound->RunBookkeeping(dt);
}

void VehicleEngineSound::Update() { Tick(engine::Time::deltaTime()); }
