/*
 * Runs the tension contest of one reel on a config that is read from JSON and repaired where it
 * cannot be used. Tick does nothing until Initialize has succeeded. Each tick then goes from the
 * fish's burst and pull to the target tension, the smoothed tension, progress, risks and result.
 * The steps hand values on through the controller's members, so their order matters: progress and
 * risks judge the tension already moved this frame. The first result other than Running stops the
 * controller until the next Initialize.
 */
#include "game/minigames/FishingTension.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"

namespace {

using engine::Mathf;

// Reads each field of the config from a JSON object, keeping the default of any that cannot be used.
class FieldReader {
public:
    // Keeps a reference and a view, no copies, so the JSON and the source text must outlive the
    // reader.
    FieldReader(const engine::Json& json, std::string_view source) : _json(json), _source(source) {}

    // Serialize calls this once per field, and the field's type picks the overload. The field
    // still holds its default on entry, so returning early is what keeps it.
    void operator()(const char* name, float& field) {
        const engine::Json* v = _json.IsObject() ? _json.Find(name) : nullptr;
        if (!v) {
            Keep(name, "is missing", field);
            return;
        }
        // Both widths are checked because 1e39 is finite as a double but not as a float.
        if (!v->IsNumber() || !std::isfinite(v->AsDouble()) || !std::isfinite(v->AsFloat())) {
            Keep(name, "is not a finite number", field);
            return;
        }
        field = v->AsFloat();
    }
    void operator()(const char* name, bool& field) {
        const engine::Json* v = _json.IsObject() ? _json.Find(name) : nullptr;
        // A missing value and one of the wrong kind share this branch; only the wording of the
        // warning tells them apart.
        if (!v || !v->IsBool()) {
            engine::Log::Warning("[FishingTension] " + std::string(_source) + ": " + name + (v ? " is not true or false" : " is missing") +
                                 ", " + (field ? "true" : "false") + " is used");
            return;
        }
        field = v->AsBool();
    }

private:
    void Keep(const char* name, const char* why, float value) {
        engine::Log::Warning("[FishingTension] " + std::string(_source) + ": " + name + " " + why + ", " +
                             std::to_string(value) + " is used");
    }
    const engine::Json& _json;
    std::string_view _source;
};

// A text too long for the buffer is cut to 31 characters and still ends properly.
std::string Fixed2(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
    return buffer;
}

// Takes a share and prints whole percents: 0.256 gives "26%".
std::string Percent(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f%%", static_cast<double>(v) * 100.0);
    return buffer;
}

// 0..max, and never below 0 even for a maximum of 0 or less (which then ends the reel at once).
float Within(float value, float max) { return std::max(0.0f, std::min(value, max)); }

// A maximum of 0 or less gives 0, so nothing is divided by it. Otherwise 0.45 of 0.9 gives 0.5.
float Share(float value, float max, bool hasConfig) {
    if (!hasConfig || max <= 0.0f) return 0.0f;
    return Mathf::Clamp01(value / max);
}

}  // namespace

FishingTensionConfig FishingTensionConfig::Parse(const engine::Json& json, std::string_view source) {
    FishingTensionConfig config;
    if (!json.IsObject())
        engine::Log::Warning("[FishingTension] " + std::string(source) + ": expected an object, every default is used");
    // A value that is not an object still goes through the reader, which finds nothing in it and
    // logs each field with the default it keeps.
    FieldReader reader(json, source);
    config.Serialize(reader);
    // Checked only after all fields are read, since an edge can clash with a default: a file that
    // sets just greenMin to 0.6 fails against the default greenMax of 0.58. Equal edges pass.
    const bool ordered = config.yellowMin <= config.greenMin && config.greenMin <= config.greenMax &&
                         config.greenMax <= config.yellowMax;
    if (!ordered) {
        const FishingTensionConfig defaults;
        engine::Log::Warning("[FishingTension] " + std::string(source) + ": the band edges are out of order (yellowMin " +
                             std::to_string(config.yellowMin) + ", greenMin " + std::to_string(config.greenMin) +
                             ", greenMax " + std::to_string(config.greenMax) + ", yellowMax " +
                             std::to_string(config.yellowMax) + "), the default bands are used");
        // All four go back together, because a single restored edge could still be out of order
        // with the others.
        config.greenMin = defaults.greenMin;
        config.greenMax = defaults.greenMax;
        config.yellowMin = defaults.yellowMin;
        config.yellowMax = defaults.yellowMax;
    }
    return config;
}

FishingTensionConfigPtr FishingTensionConfig::Game() {
    // The lambda runs on the first call only; later calls share the same read-only object, so an
    // edit to the file shows after a restart.
    static const FishingTensionConfigPtr config = [] {
        const char* file = "settings/FishingTension.json";
        std::optional<engine::Json> json = engine::LoadContentJson(file);
        if (!json) {
            engine::Log::Warning("[FishingTension] " + std::string(file) + " could not be read, the defaults are used");
            return std::make_shared<const FishingTensionConfig>();
        }
        return std::make_shared<const FishingTensionConfig>(Parse(*json, file));
    }();
    return config;
}

// --- the controller --------------------------------------------------------------------------

void FishingTensionController::Initialize(FishingFishConfigPtr fishConfig, float rodControlMultiplier,
                                          float fishDifficultyMultiplier) {
    // Both checks come before the first write, so a refused call leaves the previous reel's state
    // as it was, including whether it runs.
    if (!_config) {
        engine::Log::Error("FishingTensionController: config is null.");
        return;
    }
    if (!fishConfig) {
        engine::Log::Error("FishingTensionController: fish config is null.");
        return;
    }
    _fishConfig = std::move(fishConfig);
    _progress = 0.0f;
    _lineBreakRisk = 0.0f;
    _fishEscapeRisk = 0.0f;
    _burstTimer = 0.0f;
    _currentBurstForce = 0.0f;
    // A hold from before the reel does not carry over; SetPlayerHolding has to be called again
    // after this.
    _isPlayerHolding = false;
    _rodControlMultiplierRuntime = rodControlMultiplier;
    _fishDifficultyMultiplierRuntime = fishDifficultyMultiplier;
    // Target and current start equal, so the smoothing has no gap to close at the start.
    _targetTension = _currentTension = Mathf::Clamp01(_config->startTension);
    _isRunning = true;
}

float FishingTensionController::Progress01() const {
    // The config is tested here as well, because the arguments are evaluated before Share can look
    // at hasConfig.
    return Share(_progress, _config ? _config->requiredProgress : 0.0f, _config != nullptr);
}

float FishingTensionController::LineBreakRisk01() const {
    return Share(_lineBreakRisk, _config ? _config->maxLineBreakRisk : 0.0f, _config != nullptr);
}

float FishingTensionController::FishEscapeRisk01() const {
    return Share(_fishEscapeRisk, _config ? _config->maxFishEscapeRisk : 0.0f, _config != nullptr);
}

bool FishingTensionController::IsInGreenZone() const {
    // The green edges count as green, while the red tests below are strict, so a tension exactly
    // on yellowMin or yellowMax is not red. UpdateProgress draws the same borders.
    return _config && _currentTension >= _config->greenMin && _currentTension <= _config->greenMax;
}

bool FishingTensionController::IsInUpperRedZone() const { return _config && _currentTension > _config->yellowMax; }

bool FishingTensionController::IsInLowerRedZone() const { return _config && _currentTension < _config->yellowMin; }

FishingTensionResult FishingTensionController::Tick() { return Tick(engine::Time::deltaTime(), engine::Time::time()); }

FishingTensionResult FishingTensionController::Tick(float dt, float now) {
    // A stopped controller also answers Running, so the caller must act on the tick that returns
    // the final result, or ask IsRunning.
    if (!_isRunning || !_config || !_fishConfig) return FishingTensionResult::Running;
    const FishingTensionConfig& c = *_config;
    // Comes before the force is taken, so a burst that starts this frame pulls in this frame.
    UpdateFishBurst(dt);
    const float fishForce = GetFishForce(now);
    const float holdForce = _isPlayerHolding ? c.playerHoldForce * c.rodControlMultiplier * _rodControlMultiplierRuntime : 0.0f;
    // With a hold of 0.35, a fish force of 0.15, a response of 1 and a dt of 0.02 the target rises
    // by 0.004. Clamping every tick stores no surplus: the target turns back as soon as the
    // balance of forces does.
    _targetTension = Mathf::Clamp01(_targetTension + dt * (holdForce - fishForce) * c.tensionResponseSpeed);
    // Closes a share of the gap: at a speed of 8 and a dt of 0.02 that is 0.16 of it. The clamp
    // makes a frame of 0.125 seconds or longer land on the target instead of shooting past it.
    _currentTension += (_targetTension - _currentTension) * Mathf::Clamp01(dt * c.tensionSmoothSpeed);
    UpdateProgress(dt);
    UpdateRisks(dt);
    const FishingTensionResult result = EvaluateResult();
    if (_debugLog)
        engine::Log::Info(std::string("Fishing Tension Debug | ") + "Tension:" + Fixed2(_currentTension) + " | " +
                          "Target:" + Fixed2(_targetTension) + " | " + "Progress:" + Percent(Progress01()) + " | " +
                          "BreakRisk:" + Percent(LineBreakRisk01()) + " | " + "EscapeRisk:" + Percent(FishEscapeRisk01()) +
                          " | " + "FishForce:" + Fixed2(fishForce) + " | " + "Holding:" +
                          (_isPlayerHolding ? "True" : "False") + " | " + "Result:" + std::string(engine::EnumName(result)));
    if (result != FishingTensionResult::Running) _isRunning = false;
    return result;
}

// Either counts down a running burst or rolls for a new one, never both in one call.
void FishingTensionController::UpdateFishBurst(float dt) {
    if (_burstTimer > 0.0f) {
        _burstTimer -= dt;
        // The frame a burst ends starts none: the pull gets at least one frame without it.
        if (_burstTimer <= 0.0f) {
            _burstTimer = 0.0f;
            _currentBurstForce = 0.0f;
        }
        return;
    }
    const float m = _fishDifficultyMultiplierRuntime;
    // The chance per second is scaled to the frame: 0.5 at a multiplier of 1 and a dt of 0.02 is
    // 0.01. A number is drawn in each call without a burst, so an extra or skipped draw would
    // change a seeded run.
    if (engine::Random::value() < _fishConfig->FishBurstChancePerSecond * m * dt) {
        _burstTimer = _fishConfig->FishBurstDuration;
        _currentBurstForce = m * _fishConfig->FishBurstStrength;
    }
}

float FishingTensionController::GetFishForce(float now) const {
    if (!_fishConfig) return 0.0f;
    const FishingFishConfig& f = *_fishConfig;
    // The game clock, not the time since the hook: two fish never pull in step.
    const float wave = f.FishPullWaveAmplitude * std::sin(now * f.FishPullWaveFrequency);
    // The floor matters when the wave dips below the base: 0.1 - 0.3 gives 0, so the fish can go
    // slack but never helps the player pull.
    return std::max(0.0f, _fishDifficultyMultiplierRuntime * (_currentBurstForce + f.FishPullBase + wave));
}

void FishingTensionController::UpdateProgress(float dt) {
    const FishingTensionConfig& c = *_config;
    const float t = _currentTension;
    if (t >= c.greenMin && t <= c.greenMax) {
        const float half = (c.greenMax - c.greenMin) / 2.0f;
        const float centre = (c.greenMin + c.greenMax) / 2.0f;
        // Distance from the centre as a share of the half-width. With the default bands 0.52 gives
        // 0.25, inside the perfect core of 0.35, and 0.55 gives 0.625, which is only good. A green
        // band without width counts as its own edge, which avoids dividing by 0.
        const float d = half <= 0.0f ? 1.0f : std::fabs(t - centre) / half;
        _progress += (d <= Mathf::Clamp01(c.perfectZoneNormalized) ? c.progressSpeedPerfect : c.progressSpeedGood) * dt;
    } else if (t >= c.yellowMin && t <= c.yellowMax) {
        // Green was ruled out above, so this covers the yellow strips on both sides of it.
        _progress += c.progressSpeedWarning * dt;
    } else {
        _progress -= c.progressDecaySpeed * dt;
    }
    // Time in the red leaves no debt below 0 to work off later.
    _progress = Within(_progress, c.requiredProgress);
}

// With the band edges in order at most one risk grows in a tick while the other heals. At the
// default rates the line breaks after about 1.1 seconds in the upper red, and a nearly full risk
// takes almost 2.9 seconds to heal.
void FishingTensionController::UpdateRisks(float dt) {
    const FishingTensionConfig& c = *_config;
    // The fish's difficulty makes it pull harder; the risks grow and heal at their own rates.
    _lineBreakRisk += (IsInUpperRedZone() ? c.lineBreakRiskPerSecond : -c.lineBreakRecoveryPerSecond) * dt;
    _fishEscapeRisk += (IsInLowerRedZone() ? _fishConfig->FishEscapeRiskPerSecond : -_fishConfig->FishEscapeRecoveryPerSecond) * dt;
    _lineBreakRisk = Within(_lineBreakRisk, c.maxLineBreakRisk);
    _fishEscapeRisk = Within(_fishEscapeRisk, c.maxFishEscapeRisk);
}

FishingTensionResult FishingTensionController::EvaluateResult() const {
    const FishingTensionConfig& c = *_config;
    // The order settles a tick that meets several limits: a loss goes before a success, and a
    // broken line before an escape.
    if (_lineBreakRisk >= c.maxLineBreakRisk) return FishingTensionResult::FailLineBreak;
    if (_fishEscapeRisk >= c.maxFishEscapeRisk) return FishingTensionResult::FailFishEscape;
    if (_progress >= c.requiredProgress) return FishingTensionResult::Success;
    return FishingTensionResult::Running;
}
