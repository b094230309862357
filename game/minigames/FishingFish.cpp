/*
 * Reads the JSON fish list into shared, read-only records and draws one of them by weight for a
 * hole. Parse leaves out an unusable entry with a warning and goes on, so the records it keeps
 * have a fish type, finite floats and a known template. The selector holds two lists matched by
 * index, fish and multipliers; a draw first brings them to one length, then adds up the effective
 * weights and walks the same weights again to find the fish.
 */
#include "game/minigames/FishingFish.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Serial.h"
#include "engine/storage/Settings.h"

namespace {

void Warn(const std::string& text) { engine::Log::Warning("[FishingFishCatalogue] " + text); }

}  // namespace

bool FishingFishConfig::IsFinite() const {
    // The floats are listed by hand: a new float field must be added here too, or a value that is
    // not finite gets past Parse. FishingBaitLoss is an int and needs no test.
    for (float v : {SpawnWeight, WanderSpeed, EscapeSpeed, PanicRadius, BurstChance, BurstMultiplier, FishPullBase,
                    FishPullWaveAmplitude, FishPullWaveFrequency, FishBurstChancePerSecond, FishBurstStrength,
                    FishBurstDuration, FishEscapeRiskPerSecond, FishEscapeRecoveryPerSecond,
                    TensionDifficultyMultiplier, FishingRodConditionLossOnSuccess, FishingRodConditionLossOnFail})
        if (!std::isfinite(v)) return false;
    return true;
}

bool IsFishType(ConsumableTypes type) {
    switch (type) {
        case ConsumableTypes::Fish_1_Pike:
        case ConsumableTypes::Fish_2_Zander:
        case ConsumableTypes::Fish_3_Bream:
        case ConsumableTypes::Fish_4_Crucian:
        case ConsumableTypes::Fish_5_Bass: return true;
        default: return false;
    }
}

const FishingFishCatalogue& FishingFishCatalogue::Game() {
    // Built on the first call and kept for the life of the program. A failed read is kept as well,
    // as an empty catalogue, and the templates must be registered before that first call, since
    // they are looked up only then.
    static const FishingFishCatalogue catalogue = [] {
        const char* file = "settings/FishingFish.json";
        std::optional<engine::Json> list = engine::LoadContentJson(file);
        if (!list) {
            Warn(std::string(file) + " could not be read: no fish bite at the holes");
            return FishingFishCatalogue();
        }
        return Parse(*list, file, [](const std::string& name) { return engine::PrefabRegistry::Has(name); });
    }();
    return catalogue;
}

FishingFishCatalogue FishingFishCatalogue::Parse(const engine::Json& list, std::string_view source,
                                                 const std::function<bool(const std::string&)>& hasTemplate) {
    FishingFishCatalogue catalogue;
    if (!list.IsArray()) {
        Warn(std::string(source) + ": expected a list of fish");
        return catalogue;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = std::string(source) + "[" + std::to_string(i) + "]";
        if (const engine::Json* name = list[i].Find("FishType"); name && name->IsString())
            where += " (" + engine::EchoValue(name->AsString()) + ")";
        FishingFishConfig config;
        int replaced = 0;
        try {
            engine::JsonReader reader(engine::ReadMode::Settings, "[FishingFishCatalogue] " + where + ":");
            reader.Read(list[i], config);
            replaced = reader.Repairs();
        } catch (const engine::SaveFormatError& e) {
            Warn(where + ": " + e.what() + ", left out of the holes");
            continue;
        }
        // A value the reader had to replace (a number too large to be finite, an unknown name) would
        // make a fish nobody authored.
        if (replaced > 0) {
            Warn(where + ": a value could not be used as written, left out of the holes");
            continue;
        }
        if (!IsFishType(config.FishType)) {
            Warn(where + ": " + std::string(engine::EnumName(config.FishType)) + " is no fish, left out of the holes");
            continue;
        }
        if (!config.IsFinite()) {
            Warn(where + ": a value is not finite, left out of the holes");
            continue;
        }
        if (config.FishTemplate.empty() || !hasTemplate(config.FishTemplate)) {
            Warn(where + ": the fish " + engine::EchoValue(config.DisplayName) + " has no template " +
                 engine::EchoValue(config.FishTemplate) + ", left out of the holes");
            continue;
        }
        // Kept fish close up: if entry 1 of 0 to 2 is left out, entry 2 of the file becomes index
        // 1 here, while the warnings go by the file's numbering.
        catalogue._fish.push_back(std::make_shared<const FishingFishConfig>(std::move(config)));
    }
    return catalogue;
}

float FishingFishSelector::GetSpawnWeightMultiplier(int fishIndex) const {
    if (fishIndex < 0 || fishIndex >= static_cast<int>(_spawnWeightMultipliers.size())) return 1.0f;
    const float m = _spawnWeightMultipliers[static_cast<std::size_t>(fishIndex)];
    // Written as a test for above zero so that a NaN multiplier also reads 0.
    return m > 0.0f ? m : 0.0f;
}

float FishingFishSelector::GetEffectiveSpawnWeight(int fishIndex) const {
    if (fishIndex < 0 || fishIndex >= static_cast<int>(_fishConfigs.size())) return 0.0f;
    const FishingFishConfigPtr& fish = _fishConfigs[static_cast<std::size_t>(fishIndex)];
    if (!fish) return 0.0f;
    return std::max(0.0f, fish->SpawnWeight) * GetSpawnWeightMultiplier(fishIndex);
}

void FishingFishSelector::EnsureMultipliersArraySize() {
    if (_spawnWeightMultipliers.size() == _fishConfigs.size()) return;
    // A list that is too long is cut, one that is too short is filled up: 3 fish with multipliers
    // {2} give {2, 1, 1}.
    std::vector<float> resized(_fishConfigs.size(), 1.0f);
    for (std::size_t i = 0; i < resized.size() && i < _spawnWeightMultipliers.size(); ++i)
        resized[i] = _spawnWeightMultipliers[i];
    _spawnWeightMultipliers = std::move(resized);
}

FishingFishConfigPtr FishingFishSelector::SelectRandomFish() {
    if (_fishConfigs.empty()) {
        engine::Log::Error("FishingFishSelector: Fish configs are not assigned.");
        return nullptr;
    }
    EnsureMultipliersArraySize();
    float total = 0.0f;
    FishingFishConfigPtr last;
    const int count = static_cast<int>(_fishConfigs.size());
    for (int i = 0; i < count; ++i) {
        const float w = GetEffectiveSpawnWeight(i);
        if (w <= 0.0f) continue;
        total += w;
        last = _fishConfigs[static_cast<std::size_t>(i)];
    }
    if (total <= 0.0f) {
        engine::Log::Error("FishingFishSelector: Total spawn weight is zero.");
        return nullptr;
    }
    // With effective weights 3, 0 and 1 the total is 4: a roll of 2.5 falls within the first 3 and
    // picks fish 0, a roll of 3.5 passes it and picks fish 2.
    const float r = engine::Random::Range(0.0f, total);
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float w = GetEffectiveSpawnWeight(i);
        // The skip matters for a roll of exactly 0: with a first weight of 0 the running sum would
        // be 0 too, and a fish that must never be drawn would match.
        if (w <= 0.0f) continue;
        sum += w;
        if (r <= sum) return _fishConfigs[static_cast<std::size_t>(i)];
    }
    // Rounding can leave the top of the range past the running sum.
    return last;
}
