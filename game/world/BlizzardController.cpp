/*
 * Runs storms from one record of game minutes, which the minute tick, the load and direct calls
 * change. A change of activity normally goes through ApplyActivity, which refreshes snow, wind and
 * fog and then tells the listeners. The queries work from the record, the settings and the scene
 * at each call, so they hold no copy that could go stale. Ticks are ignored until OnLoadSave has
 * run. The refreshes can be repeated freely, because the fades skip a target they are already
 * heading for, and _sceneFog carries the borrowed fog from the first thickening to the end of the
 * clearing fade.
 */
#include "game/world/BlizzardController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/text/Localization.h"
#include "game/construction/ConstructionRoomChecker.h"
#include "game/player/PlayerManager.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/PauseUI.h"
#include "game/world/Bonfire.h"

namespace {

// Hours to whole minutes, halves to the even neighbour.
int ToMinutes(float hours) { return static_cast<int>(std::nearbyint(static_cast<double>(hours) * 60.0)); }

// The text is cut at 255 characters by snprintf, so a longer message loses its tail instead of
// overrunning the buffer.
std::string Format(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Built at the first call and kept for the program's life, so the reference Settings() returns
// from here stays valid.
const BlizzardSettingsSO& DefaultSettings() {
    static const BlizzardSettingsSO defaults;
    return defaults;
}

}  // namespace

// ----- set-up ------------------------------------------------------------------------------------

const BlizzardSettingsSO& BlizzardController::Settings() const { return _settings ? *_settings : DefaultSettings(); }

void BlizzardController::SetAudioSource(engine::AudioSource* source) {
    // The same source again (a prefab sets it before the controller starts) keeps the volume it
    // was authored with, not the silence it was set to.
    if (source && source == _audioSource.Get()) return;
    _audioSource = source;
    if (!source) return;
    // The authored volume has to be read before the source is silenced below, or RefreshSound
    // would scale its targets from 0.
    _defaultAudioVolume = source->volume();
    source->SetLoop(true);
    source->SetPlayOnAwake(false);
    source->SetVolume(0.0f);
}

void BlizzardController::OnEnable() { Bind(true); }
void BlizzardController::OnDisable() { Bind(false); }

// One list serves both directions, so what OnEnable binds OnDisable unbinds; a new event belongs
// here and not in either of them.
void BlizzardController::Bind(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(BlizzardController::OnLoadSave));
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(BlizzardController::OnPrepareToSave));
    BindEvent(on, TimeSystem::OnNewMinute, this, ENGINE_METHOD(BlizzardController::OnNewMinute));
    BindEvent(on, ConstructionRoomChecker::OnEnterClosedRoom, this, ENGINE_METHOD(BlizzardController::OnEnterClosedRoom));
    BindEvent(on, ConstructionRoomChecker::OnExitClosedRoom, this, ENGINE_METHOD(BlizzardController::OnExitClosedRoom));
    BindEvent(on, PauseUI::OnChangeSound, this, ENGINE_METHOD(BlizzardController::OnChangeSoundSettings));
}

// Makes an empty record on demand, so callers need no null check. OnLoadSave may put the slot's
// record in its place, so a reference from here should not be held across a load.
BlizzardSaveData& BlizzardController::Data() {
    if (!_data) _data = std::make_shared<BlizzardSaveData>();
    return *_data;
}

// ----- queries -----------------------------------------------------------------------------------

int BlizzardController::CurrentMinute() {
    const TimeSystem* clock = TimeSystem::Instance();
    return clock ? clock->GetMinutesSinceStart() : 0;
}

SceneNames BlizzardController::CurrentScene() {
    const GameController* controller = GameController::Instance();
    return controller ? controller->Scene() : SceneNames::Init;
}

bool BlizzardController::IsClosedScene() const { return Settings().IsClosedScene(CurrentScene()); }

float BlizzardController::AnimalPerceptionDistanceMultiplier() {
    const BlizzardController* blizzard = Instance();
    return blizzard && !blizzard->IsDestroyed() && blizzard->IsActive() ? BlizzardAnimalPerceptionDistanceMultiplier
                                                                         : 1.0f;
}

// With a start at 600, an end at 840 and the clock at 660, progress is 60 / 240 = 0.25 and the
// curve is read there. An empty or reversed span gives 0 before the division. The activity flag is
// not looked at.
float BlizzardController::GetCurrentIntensity() const {
    if (!_data || _data->StartMinute >= _data->EndMinute) return 0.0f;
    const float progress = engine::Mathf::Clamp01(static_cast<float>(CurrentMinute() - _data->StartMinute) /
                                                  static_cast<float>(_data->EndMinute - _data->StartMinute));
    return engine::Mathf::Clamp01(Settings().IntensityCurve.Evaluate(progress));
}

// The activity is checked here because GetCurrentIntensity goes by the minutes alone, and a
// finished record keeps its start and end. A peak of 8 at intensity 0.5 gives 4.
float BlizzardController::CurrentTemperaturePenalty() const {
    return IsActive() ? Settings().PeakTemperaturePenalty * GetCurrentIntensity() : 0.0f;
}

bool BlizzardController::IsGameplayEffectActiveForPlayer() const {
    return IsActive() && !IsClosedScene() && !_isPlayerInsideClosedRoom;
}

bool BlizzardController::ShouldAffectBonfire(const Bonfire* bonfire) const {
    return IsActive() && bonfire && !IsClosedScene() && bonfire->BonfireType() == BonfireTypes::Bonfire;
}

float BlizzardController::GetFuelEfficiencyMultiplier(const Bonfire* bonfire) const {
    return ShouldAffectBonfire(bonfire) ? Settings().FuelEfficiencyMultiplier : 1.0f;
}

int BlizzardController::GetBonfireLifetimeClampMinutes(const Bonfire* bonfire) const {
    return ShouldAffectBonfire(bonfire) ? Settings().BonfireLifetimeClampMinutes : std::numeric_limits<int>::max();
}

float BlizzardController::GetClothesWearMultiplier() const {
    return IsGameplayEffectActiveForPlayer() ? Settings().ClothesWearMultiplier : 1.0f;
}

// The settings are held as const and may be shared, so a private copy is changed and put in their
// place; other holders keep the old factor. A controller that ran on the defaults has settings of
// its own from then on, which also lets RefreshFog act.
void BlizzardController::SetClothesWearMultiplier(float multiplier) {
    auto own = std::make_shared<BlizzardSettingsSO>(Settings());
    own->ClothesWearMultiplier = multiplier;
    _settings = std::move(own);
}

bool BlizzardController::IsVisualShown() const {
    const engine::Transform* root = _visualRoot.Get();
    return root && root->gameObject()->activeSelf();
}

float BlizzardController::WindVolume() const {
    const engine::AudioSource* source = _audioSource.Get();
    return source && source->isPlaying() ? source->volume() : 0.0f;
}

// ----- the clock ---------------------------------------------------------------------------------

void BlizzardController::OnNewMinute(int) {
    // Before the load there is no slot record to advance, and a roll would go into a record that
    // the load may replace.
    if (!_isSystemEnabled || !_isLoaded) return;
    const BlizzardSettingsSO& settings = Settings();
    BlizzardSaveData& data = Data();
    const int now = CurrentMinute();
    if (data.IsActive) {
        // The end minute is no longer part of the storm: with an end at 840, minute 839 refreshes
        // and minute 840 finishes.
        if (now < data.EndMinute)
            RefreshPresentation();
        else
            FinishBlizzard(true);
        return;
    }
    // Neither the cooldown nor the wait for the start hour adds to the chance; it grows only on
    // minutes that also roll.
    if (now < data.CooldownEndMinute) {
        Debug(Format("Tick minute=%d | cooldown active until minute %d", now, data.CooldownEndMinute));
        return;
    }
    const TimeSystem* clock = TimeSystem::Instance();
    const int hours = clock ? clock->HoursSinceStart() : 0;
    if (hours < settings.StartAvailableHour) {
        Debug(Format("Tick minute=%d | waiting start hour currentHour=%d requiredHour=%d", now, hours,
                     settings.StartAvailableHour));
        return;
    }
    // The chance grows before the roll, so the first eligible minute can already start a storm.
    // With 0.001 a minute, the first roll is held against 0.001 and the hundredth against about
    // 0.1. The clamp keeps the sum within 0..1.
    data.AccumulatedChance = engine::Mathf::Clamp01(data.AccumulatedChance + settings.ChanceIncreasePerMinute);
    const float roll = engine::Random::value();
    Debug(Format("Tick minute=%d | chance=%.4f roll=%.4f active=%s", now, data.AccumulatedChance, roll,
                 data.IsActive ? "True" : "False"));
    if (roll <= data.AccumulatedChance) StartBlizzard();
}

// Starts at once, without looking at the cooldown, the start hour or a storm already running;
// those checks are OnNewMinute's. At minute 1000 with 2 hours of storm and 24 of cooldown, the end
// is 1120 and the cooldown end 1120 + 1440 = 2560.
void BlizzardController::StartBlizzard() {
    const BlizzardSettingsSO& settings = Settings();
    BlizzardSaveData& data = Data();
    const int now = CurrentMinute();
    const engine::Vector2 range = settings.DurationHoursRange;
    // An equal or reversed range gives a fixed length, its x, held at 0.1 hours (6 minutes) or
    // more.
    const float hours = range.x >= range.y ? std::max(range.x, 0.1f) : engine::Random::Range(range.x, range.y);
    // At least one minute, so that the end lies after the start and GetCurrentIntensity has a span
    // to divide by.
    const int duration = std::max(1, ToMinutes(hours));
    const int cooldown = std::max(0, ToMinutes(settings.CooldownHours));
    data.AccumulatedChance = 0.0f;
    data.StartMinute = now;
    data.IsActive = true;
    data.EndMinute = now + duration;
    data.CooldownEndMinute = now + duration + cooldown;
    Debug(Format("StartBlizzard | currentMinute=%d durationMinutes=%d endMinute=%d cooldownEndMinute=%d", now, duration,
                 data.EndMinute, data.CooldownEndMinute));
    // The record's minutes are filled in by now, so a listener asking for the intensity gets that
    // of the new storm. The fires follow, as ShouldAffectBonfire needs the record to be active.
    ApplyActivity(true, true);
    ClampSceneBonfires();
    OnCallThought.InvokeGuarded(engine::Localization::Current().Get("Thought_BlizzardComing"));
}

// The cooldown end stays as StartBlizzard set it, so it counts from the planned end even if the
// storm is finished early: one planned to 1120 and ended at 1060 still cools down to 2560. The
// notify flag governs the end event only; the thought goes out either way.
void BlizzardController::FinishBlizzard(bool notify) {
    BlizzardSaveData& data = Data();
    Debug(Format("FinishBlizzard | currentMinute=%d previousEndMinute=%d cooldownEndMinute=%d", CurrentMinute(),
                 data.EndMinute, data.CooldownEndMinute));
    data.IsActive = false;
    data.AccumulatedChance = 0.0f;
    ApplyActivity(false, notify);
    OnCallThought.InvokeGuarded(engine::Localization::Current().Get("Thought_BlizzardFinishing"));
}

// The record's minutes are left alone, so a storm switched on with its end already past is
// finished by the next handled minute.
void BlizzardController::SetBlizzardActive(bool active) {
    Data().IsActive = active;
    ApplyActivity(active, false);
}

void BlizzardController::ApplyActivity(bool active, bool notify) {
    Data().IsActive = active;
    // The presentation is refreshed before the events go out, so a listener that queries it sees
    // the new state. The general event comes before the start or end one.
    RefreshPresentation();
    OnBlizzardActivityChanged.InvokeGuarded(active);
    if (!notify) return;
    if (active)
        OnBlizzardStarted.InvokeGuarded();
    else
        OnBlizzardEnded.InvokeGuarded();
}

void BlizzardController::ClampSceneBonfires() {
    for (Bonfire* fire : gameObject()->world().FindObjectsOfType<Bonfire>()) fire->ApplyBlizzardClamp();
}

// ----- save --------------------------------------------------------------------------------------

void BlizzardController::ValidateRecord(BlizzardSaveData& record, int now) const {
    const std::string where = "saved blizzard: ";
    // The finite check is needed because NaN fails both comparisons and would pass as in range. A
    // saved 1.3 is held at 1, while NaN or an infinity becomes 0.
    if (!std::isfinite(record.AccumulatedChance) || record.AccumulatedChance < 0.0f || record.AccumulatedChance > 1.0f) {
        const float held = std::isfinite(record.AccumulatedChance) ? engine::Mathf::Clamp01(record.AccumulatedChance) : 0.0f;
        ReportSaveRepair("BlizzardController", where + "AccumulatedChance " + std::to_string(record.AccumulatedChance) +
                             " is outside 0..1, held at " + std::to_string(held));
        record.AccumulatedChance = held;
    }
    bool impossible = false;
    // The pairs carry pointers, so the loop mends the record in place.
    for (auto [name, field] : {std::pair{"StartMinute", &record.StartMinute}, std::pair{"EndMinute", &record.EndMinute},
                               std::pair{"CooldownEndMinute", &record.CooldownEndMinute}}) {
        if (*field >= 0) continue;
        ReportSaveRepair("BlizzardController", where + name + " " + std::to_string(*field) + " is negative");
        *field = 0;
        impossible = true;
    }
    // Judged after the negatives were set to 0, so a start of 300 with an end of -5 is reported
    // twice: once as negative, once as 0 before 300. Equal minutes pass.
    if (record.EndMinute < record.StartMinute) {
        engine::Log::Warning("[BlizzardController] " + where + "EndMinute " + std::to_string(record.EndMinute) + " is before StartMinute " +
                             std::to_string(record.StartMinute));
        impossible = true;
    }
    // A calm record keeps its odd order of minutes, since GetCurrentIntensity gives 0 for it and
    // OnNewMinute then reads only the cooldown.
    if (impossible && record.IsActive) {
        // No storm can be running on such a record: calm, and the cooldown counted from now.
        ReportSaveRepair("BlizzardController", where + "treated as ended");
        record.IsActive = false;
        record.AccumulatedChance = 0.0f;
        record.StartMinute = record.EndMinute = now;
        // At minute 500 with a cooldown of 24 hours, the next storm can come from minute 1940 on.
        record.CooldownEndMinute = now + std::max(0, ToMinutes(Settings().CooldownHours));
    }
}

void BlizzardController::OnLoadSave(SaveData& data) {
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (slot) {
        if (!slot->Blizzard) slot->Blizzard = std::make_shared<BlizzardSaveData>();
        // The controller and the slot share one record from here, so later changes by the clock
        // are in the slot without copying.
        _data = slot->Blizzard;
    } else {
        Data();
    }
    _isLoaded = true;
    // The clock reads day 0 until it applies the slot's time a moment later: the slot's own time
    // is what the record is judged by.
    const int now = slot ? slot->Time : CurrentMinute();
    {
        const SaveRepairScope at("Blizzard");
        ValidateRecord(*_data, now);
    }
    Debug(Format("LoadSave | enabled=%s active=%s chance=%.4f startMinute=%d endMinute=%d cooldownEndMinute=%d",
                 _isSystemEnabled ? "True" : "False", _data->IsActive ? "True" : "False", _data->AccumulatedChance,
                 _data->StartMinute, _data->EndMinute, _data->CooldownEndMinute));
    // The record keeps its own flag: a storm saved as running stays so in the slot, while
    // IsActive() and the listeners get false.
    if (!_isSystemEnabled) {
        RefreshPresentation();
        OnBlizzardActivityChanged.InvokeGuarded(false);
        return;
    }
    // A storm whose end has already passed at the slot's time is closed without the end event; one
    // still running is applied again and the scene's fires are clamped anew, since they belong to
    // this scene.
    if (_data->IsActive && now >= _data->EndMinute) {
        FinishBlizzard(false);
    } else {
        ApplyActivity(_data->IsActive, false);
        if (_data->IsActive) ClampSceneBonfires();
    }
    RefreshPresentation();
    StartRoutine(RefreshLater());
}

// Refreshes once more after a short delay, picking up what has changed since the load. A fade
// already on its way to the same target is not restarted by it.
engine::Routine BlizzardController::RefreshLater() {
    co_await engine::WaitForSeconds{GlobalConstants::DELAY_02};
    RefreshPresentation();
}

void BlizzardController::OnPrepareToSave() {
    // Data() comes first so that the slot is not given a null record.
    BlizzardSaveData& data = Data();
    // After a load from a slot this assigns the record the slot already holds; it matters when the
    // record was made here instead.
    if (SaveSystem* saves = SaveSystem::Instance(); saves && saves->Data() && saves->SaveSlot())
        saves->SaveSlot()->Blizzard = _data;
    Debug(Format("PrepareToSave | active=%s chance=%.4f startMinute=%d endMinute=%d cooldownEndMinute=%d",
                 data.IsActive ? "True" : "False", data.AccumulatedChance, data.StartMinute, data.EndMinute,
                 data.CooldownEndMinute));
}

// ----- presentation ------------------------------------------------------------------------------

void BlizzardController::OnEnterClosedRoom() {
    // The room hides the snow and lowers the wind, but RefreshFog does not consult it, so the fog
    // stays as thick as outside.
    _isPlayerInsideClosedRoom = true;
    RefreshPresentation();
}

void BlizzardController::OnExitClosedRoom() {
    _isPlayerInsideClosedRoom = false;
    RefreshPresentation();
}

void BlizzardController::OnChangeSoundSettings() { RefreshSound(); }

void BlizzardController::Pause() {
    // The flag has to outlast this call: a refresh during the pause would otherwise start the wind
    // again through RefreshSound.
    _isPauseActive = true;
    if (engine::AudioSource* source = _audioSource.Get(); source && source->isPlaying()) source->Pause();
}

void BlizzardController::Resume() {
    _isPauseActive = false;
    // Going through RefreshSound covers a storm that ended or a sound setting that changed during
    // the pause: the wind is then faded out instead of resumed.
    RefreshSound();
}

// Runs at each handled minute of a storm as well as at changes, so whatever is added here must
// bear being repeated without starting over.
void BlizzardController::RefreshPresentation() {
    RefreshVisuals();
    RefreshSound();
    RefreshFog();
}

void BlizzardController::RefreshVisuals() {
    engine::Transform* root = _visualRoot.Get();
    if (!root) return;
    const bool show = IsActive() && !IsClosedScene() && !_isPlayerInsideClosedRoom;
    if (root->gameObject()->activeSelf() != show) root->gameObject()->SetActive(show);
    // Places the snow at once, so that it does not show at its old spot until the next Update.
    if (show) Update();
}

void BlizzardController::Update() {
    engine::Transform* root = _visualRoot.Get();
    if (!root || !root->gameObject()->activeSelf()) return;
    const PlayerManager* player = PlayerManager::Instance();
    if (!player || player->IsDestroyed()) return;
    // The offset is added as it is, so the snow follows the player's position but does not swing
    // round as the player turns. Without a player it stays where it was.
    root->SetPosition(player->transform()->position() + Settings().VisualFollowOffset);
}

void BlizzardController::RefreshSound() {
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    const BlizzardSettingsSO& settings = Settings();
    // The leading :: is needed because the member function Settings() hides the class of the same
    // name.
    if (IsActive() && ::Settings::Current().Sound) {
        if (_isPauseActive) {
            if (source->isPlaying()) source->Pause();
            return;
        }
        // The factors stack: an authored volume of 0.8 with 0.5 for the storm, 0.5 for a closed
        // scene and 0.5 for a closed room goes 0.4, 0.2, 0.1.
        float target = settings.ActiveSoundVolume * _defaultAudioVolume;
        if (IsClosedScene()) target *= settings.ClosedSceneSoundVolumeMultiplier;
        if (_isPlayerInsideClosedRoom) target *= settings.IndoorSoundVolumeMultiplier;
        // A paused wind goes on from the volume it had, while a stopped one starts from silence so
        // that the fade has no burst of sound before it.
        if (source->isPaused()) {
            source->UnPause();
        } else if (!source->isPlaying()) {
            source->SetVolume(0.0f);
            source->Play();
        }
        FadeWind(target, settings.AudioFadeInDuration, false);
        return;
    }
    // A paused source counts too, or a wind paused when the storm ended would stay paused and
    // never be stopped.
    if (source->isPlaying() || source->isPaused()) {
        FadeWind(0.0f, settings.AudioFadeOutDuration, true);
    } else {
        source->SetVolume(0.0f);
    }
}

void BlizzardController::RefreshFog() {
    // Unlike the other effects, the fog does not fall back to the default settings: without
    // settings given, the scene's fog is not touched.
    if (!_settings) return;
    const BlizzardSettingsSO& settings = Settings();
    const bool thick = IsActive() && !IsClosedScene();
    // Calm and never thickened: the scene's fog belongs to the sky; nothing to give back.
    if (!thick && !_sceneFog.taken) return;
    const float target = thick ? settings.BlizzardFogEndDistance : _sceneFog.end;
    // Skipped only if the target is unchanged and either a fade is running or the fog is already
    // there; fog moved by something else is faded again. The target is NaN until the first fade,
    // so that one is not skipped.
    if (std::isfinite(_currentFogTarget) && engine::Mathf::Approximately(target, _currentFogTarget) &&
        (_fogFadeCoroutine || engine::Mathf::Approximately(engine::RenderSettings::fogEndDistance(), target)))
        return;
    _currentFogTarget = target;
    FadeFog(target, settings.FogTransitionDuration);
}

void BlizzardController::FadeWind(float target, float seconds, bool stopAtEnd) {
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    // The presentation is refreshed every game minute: a fade already heading for the same volume
    // runs on, or the wind would restart its fade each minute and never reach full strength.
    if (_audioFadeCoroutine.IsRunning() && _windFadeTarget == target && _windFadeStops == stopAtEnd) return;
    // The exact comparison works because a finished fade sets its target itself and not a value
    // near it. A fade that must stop the source goes on even at the right volume, since the source
    // still has to be stopped.
    if (!_audioFadeCoroutine.IsRunning() && source->volume() == target && !stopAtEnd) return;
    // The old fade has to end first, or two routines would write different volumes in the same
    // frame.
    StopRoutine(_audioFadeCoroutine);
    _audioFadeCoroutine = {};
    _windFadeTarget = target;
    _windFadeStops = stopAtEnd;
    // With no time to fade, or on a controller that is not active and enabled, the end state is
    // set directly instead of being left to a routine.
    if (seconds <= 0.0f || !isActiveAndEnabled()) {
        source->SetVolume(target);
        if (stopAtEnd) source->Stop();
        return;
    }
    _audioFadeCoroutine = StartRoutine(WindFade(source->volume(), target, seconds, stopAtEnd));
}

// The source is fetched again after each wait, as it may be gone by then. From 0 to 0.4 over 2
// seconds, the volume at 0.5 seconds is 0.1. The loop ends without having set the full target, so
// it is set once more after it.
engine::Routine BlizzardController::WindFade(float from, float to, float seconds, bool stopAtEnd) {
    for (float t = 0.0f; t < seconds; t += engine::Time::unscaledDeltaTime()) {
        if (engine::AudioSource* source = _audioSource.Get()) source->SetVolume(engine::Mathf::Lerp(from, to, t / seconds));
        co_await engine::NextFrame{};
    }
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->SetVolume(to);
        if (stopAtEnd) source->Stop();
    }
    _audioFadeCoroutine = {};
}

void BlizzardController::FadeFog(float target, float seconds) {
    StopRoutine(_fogFadeCoroutine);
    _fogFadeCoroutine = {};
    // Taken once per storm: a fade that turns round halfway must not record the thickened fog as
    // the scene's own.
    if (!_sceneFog.taken) {
        // The scene's own fog is remembered to be given back once the storm has passed; a scene
        // without one gets a plain linear fog for the storm, switched off again afterwards.
        _sceneFog.taken = true;
        _sceneFog.on = engine::RenderSettings::fog();
        _sceneFog.start = _sceneFog.on ? engine::RenderSettings::fogStartDistance() : 0.0f;
        _sceneFog.end = _sceneFog.on ? engine::RenderSettings::fogEndDistance() : Settings().DefaultFogEndDistance;
        // The true distances are kept apart from start and end, which hold substitutes when the
        // scene has no fog. With a default end of 200 and a storm end of 40, the fog goes from 200
        // to 40 and back to 200, then is switched off and the old distances return.
        _sceneFog.wasEnd = engine::RenderSettings::fogEndDistance();
        _sceneFog.wasStart = engine::RenderSettings::fogStartDistance();
        if (!_sceneFog.on) {
            engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
            engine::RenderSettings::SetFogStartDistance(0.0f);
            engine::RenderSettings::SetFogEndDistance(_sceneFog.end);
            engine::RenderSettings::SetFog(true);
        }
    }
    // Read after the set-up above, so a fade begins at the default end just set, or at the point
    // an interrupted fade had reached.
    const float from = engine::RenderSettings::fogEndDistance();
    if (seconds <= 0.0f || !isActiveAndEnabled()) {
        SetFogEnd(target);
        if (target >= _sceneFog.end) GiveFogBack();
        return;
    }
    _fogFadeCoroutine = StartRoutine(FogFade(from, target, seconds));
}

// Needs _sceneFog filled in, as the start is scaled from it: a scene fog of 15 to 100 with its end
// at 40 gets a start of 15 * 0.4 = 6. The factor stops at 1, so the start does not move beyond the
// scene's own.
void BlizzardController::SetFogEnd(float end) {
    // The clear start moves in with the end, or a scene fog starting at 15 m would leave
    // everything nearer untouched and a wall beyond.
    const float start = _sceneFog.end > 0.0f ? _sceneFog.start * std::min(1.0f, end / _sceneFog.end) : 0.0f;
    engine::RenderSettings::SetFogStartDistance(start);
    engine::RenderSettings::SetFogEndDistance(end);
}

void BlizzardController::GiveFogBack() {
    if (!_sceneFog.taken) return;
    engine::RenderSettings::SetFogStartDistance(_sceneFog.wasStart);
    engine::RenderSettings::SetFogEndDistance(_sceneFog.on ? _sceneFog.end : _sceneFog.wasEnd);
    if (!_sceneFog.on) engine::RenderSettings::SetFog(false);
    // Clearing the record lets the next storm take the fog afresh, and the NaN target keeps
    // RefreshFog from taking that storm's equal target as already reached.
    _sceneFog = {};
    _currentFogTarget = std::numeric_limits<float>::quiet_NaN();
}

engine::Routine BlizzardController::FogFade(float from, float to, float seconds) {
    for (float t = 0.0f; t < seconds; t += engine::Time::unscaledDeltaTime()) {
        SetFogEnd(engine::Mathf::Lerp(from, to, t / seconds));
        co_await engine::NextFrame{};
    }
    SetFogEnd(to);
    _fogFadeCoroutine = {};
    // Only a fade out to the scene's own end gives the fog back; one that ends nearer is the
    // storm's and keeps the remembered values for later. The comparison must come before
    // GiveFogBack, which clears them.
    if (to >= _sceneFog.end) GiveFogBack();
}

// Only the output depends on the flag; callers format their message either way.
void BlizzardController::Debug(const std::string& message) const {
    if (_isDebugLoggingEnabled) engine::Log::Info("[BlizzardController] " + gameObject()->name + ": " + message);
}
