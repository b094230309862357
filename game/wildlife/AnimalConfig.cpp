/*
 * Loads a species' settings from JSON and answers lookups on them. Find reads a kind's file on the
 * first ask, passes it to FromJson and keeps the record in a static map for the rest of the run.
 * FromJson reads member by member through ReadMember, so a bad value costs only its own field, and
 * then repairs what would leave an unusable animal, such as an empty health table. Health and
 * respawn hours share one search by difficulty, while the relation queries work on the fear and
 * attack lists.
 */
#include "game/wildlife/AnimalConfig.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "game/wildlife/WildlifeRandom.h"
#include "engine/storage/Serial.h"
#include "engine/storage/Settings.h"
#include "engine/text/Localization.h"

namespace {

// The member pointer picks the column, so one search serves both row types. With a Normal row of
// 100 followed by a row of 150 for another difficulty, a third difficulty gets 100, the first
// row's value.
template <class Rows, class Value>
int LookUpRow(const Rows& rows, Difficulties difficulty, Value value) {
    if (rows.empty()) return 0;
    // Where a difficulty appears twice, the earlier row wins.
    for (const auto& row : rows)
        if (row.Difficulty == difficulty) return row.*value;
    return rows.front().*value;
}

bool Contains(const std::vector<AITypes>& list, AITypes type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// Reads one member with the save reader, so a value of the wrong type or an unknown name is
// logged with the file and field and keeps its default instead of losing the whole record.
template <class T>
bool ReadMember(const engine::Json& json, const char* field, T& value, std::string_view file) {
    const engine::Json* member = json.Find(field);
    // An absent member is not logged here; callers that need it warn on the false result, which
    // also covers a failed read.
    if (!member) return false;
    try {
        engine::JsonReader reader(engine::ReadMode::Save, "[AnimalConfig] " + std::string(file) + ": " + field + ":");
        // The reader fills a copy, so a read that throws part way leaves the caller's value as it
        // was.
        T copy = value;
        reader.Read(*member, copy);
        value = std::move(copy);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning("[AnimalConfig] " + std::string(file) + ": " + field + ": " + e.what() + ", keeping default");
        return false;
    }
}

// Each list entry on its own: a species name that is unknown is logged and only that entry skipped.
std::vector<AITypes> ReadSpeciesList(const engine::Json& relations, const char* field, std::string_view file) {
    std::vector<AITypes> list;
    const engine::Json* entries = relations.Find(field);
    if (!entries) return list;
    if (!entries->IsArray()) {
        engine::Log::Warning("[AnimalConfig] " + std::string(file) + ": Relations." + field + ": expected a list, keeping none");
        return list;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const engine::Json& entry = (*entries)[i];
        // An entry that is not a string takes the same path as an unknown name: ["Wolf", 7,
        // "Deer"] yields Wolf and Deer and one warning for [1].
        const std::optional<AITypes> type =
            entry.IsString() ? engine::EnumFromName<AITypes>(entry.AsString()) : std::optional<AITypes>();
        if (type)
            list.push_back(*type);
        else
            engine::Log::Warning("[AnimalConfig] " + std::string(file) + ": Relations." + field + "[" + std::to_string(i) +
                                 "]: " + engine::EchoValue(entry.Dump()) + " is no species, skipped");
    }
    return list;
}

AnimalRelationsSettings ReadRelations(const engine::Json& relations, std::string_view file) {
    AnimalRelationsSettings settings;
    settings.FearTargets = ReadSpeciesList(relations, "FearTargets", file);
    settings.AttackTargets = ReadSpeciesList(relations, "AttackTargets", file);
    return settings;
}

}  // namespace

engine::Vector3 AIBloodSO::GetRandomForce() const {
    const engine::Vector3& r = RandomSplatForceRange;
    // Braces evaluate their elements left to right, so the three draws are made in x, y, z order.
    // With the default range, x falls between -4 and 4 and y between -2 and 2.
    return {WildlifeRandom().Range(-r.x, r.x), WildlifeRandom().Range(-r.y, r.y), WildlifeRandom().Range(-r.z, r.z)};
}

AIRelationType AnimalRelationsSettings::GetRelationTo(AITypes other) const {
    if (Contains(FearTargets, other)) return AIRelationType::Fear;
    if (Contains(AttackTargets, other)) return AIRelationType::Attack;
    return AIRelationType::Ignore;
}

int AnimalConfig::GetHealth(Difficulties difficulty) const { return LookUpRow(Health, difficulty, &AnimalHealthRow::Health); }

int SpawnRule::GetRespawnHours(Difficulties difficulty) const {
    return LookUpRow(RespawnData, difficulty, &RespawnRow::RespawnHours);
}

bool AnimalConfig::FearsType(AITypes other) const { return Relations && Contains(Relations->FearTargets, other); }
// Looks at the attack list alone: a species in both lists is attackable here although
// GetRelationTo calls it Fear.
bool AnimalConfig::CanAttackType(AITypes other) const { return Relations && Contains(Relations->AttackTargets, other); }

AIRelationType AnimalConfig::GetRelationTo(AITypes other) const {
    // Without a Relations block every species is ignored, which agrees with the false that both
    // queries above then give.
    return Relations ? Relations->GetRelationTo(other) : AIRelationType::Ignore;
}

// Built from Type and not from Name, so a record whose file sets Type to Wolf is shown under
// "Animal_Wolf" whatever the file is called.
std::string AnimalConfig::LocalNameKey() const { return "Animal_" + std::string(engine::EnumName(Type)); }

std::string AnimalConfig::GetLocalName() const { return engine::Localization::Current().Get(LocalNameKey()); }

AnimalConfig AnimalConfig::FromJson(const engine::Json& json, std::string_view file, std::string_view name) {
    AnimalConfig config;
    config.Name = std::string(name);
    // A file whose Type cannot be read still describes the species it is named after.
    if (auto type = engine::EnumFromName<AITypes>(name)) config.Type = *type;
    if (!json.IsObject()) {
        engine::Log::Warning("[AnimalConfig] " + std::string(file) + ": expected an object, using defaults");
        return config;
    }
    // Has to follow the guess from the name: a readable Type replaces it, an unreadable one leaves
    // it standing.
    ReadMember(json, "Type", config.Type, file);
    ReadMember(json, "AttackSettings", config.AttackSettings, file);
    if (!ReadMember(json, "Health", config.Health, file) || config.Health.empty())
        engine::Log::Warning("[AnimalConfig] " + std::string(file) + ": Health: no table, the animal gets 1 point");
    // A negative or zero row would make an animal born dead; it takes the first usable row.
    const auto usable = std::find_if(config.Health.begin(), config.Health.end(), [](const AnimalHealthRow& r) { return r.Health > 0; });
    // Taken as a number before any row changes. Rows of 0, 80 and -5 all end up at 80; rows of 0
    // and -5 have no usable value and become 1.
    const int fallback = usable != config.Health.end() ? usable->Health : 1;
    for (std::size_t i = 0; i < config.Health.size(); ++i) {
        AnimalHealthRow& row = config.Health[i];
        if (row.Health > 0) continue;
        engine::Log::Warning("[AnimalConfig] " + std::string(file) + ": Health[" + std::to_string(i) +
                             "].Health: " + std::to_string(row.Health) + " is not a health, using " +
                             std::to_string(fallback));
        row.Health = fallback;
    }
    // Keeps the table non-empty, so GetHealth on a record made here returns at least 1 and does
    // not reach the 0 for an empty table.
    if (config.Health.empty()) config.Health.push_back({Difficulties::Normal, 1});
    ReadMember(json, "DeathSettings", config.DeathSettings, file);
    ReadMember(json, "CombatActorSettings", config.CombatActorSettings, file);
    ReadMember(json, "MovementSettings", config.MovementSettings, file);
    // Written as "not greater than zero" so that a NaN speed is reported too. The values are only
    // logged here; CanMove is what rejects them.
    for (auto [field, value] : {std::pair{"WalkSpeed", config.MovementSettings.WalkSpeed},
                                std::pair{"RunSpeed", config.MovementSettings.RunSpeed}})
        if (!(value > 0.0f))
            engine::Log::Warning("[AnimalConfig] " + std::string(file) + ": MovementSettings." + field + ": " +
                                 std::to_string(value) + " is no speed, the animal stands still");
    ReadMember(json, "SoundEventRegistry", config.SoundEventRegistry, file);
    config.SoundEventRegistry.Build(config.Name);
    if (!ReadMember(json, "CombatVision", config.CombatVision, file))
        engine::Log::Warning("[AnimalConfig] " + std::string(file) + ": CombatVision: none, using the defaults");
    // Read into a local so that Vision stays empty unless the read succeeds; AIVision takes an
    // empty one to mean that the animal has no senses.
    AIVisionSO vision;
    if (ReadMember(json, "Vision", vision, file)) config.Vision = vision;
    ReadMember(json, "ShouldUpdateGoal", config.ShouldUpdateGoal, file);
    ReadMember(json, "CanPatrol", config.CanPatrol, file);
    ReadMember(json, "FearPlayer", config.FearPlayer, file);
    ReadMember(json, "CanAttackPlayer", config.CanAttackPlayer, file);
    ReadMember(json, "PlayerVictimPriority", config.PlayerVictimPriority, file);
    ReadMember(json, "Blood", config.Blood, file);
    // An absent block is accepted silently, while one of the wrong type is logged; both leave
    // Relations empty.
    if (const engine::Json* relations = json.Find("Relations"); relations && relations->IsObject())
        config.Relations = ReadRelations(*relations, file);
    else if (relations)
        engine::Log::Warning("[AnimalConfig] " + std::string(file) + ": Relations: expected an object, keeping none");
    ReadMember(json, "Prefab", config.Prefab, file);
    // NaN is neither less than, equal to nor greater than any number, so this threat could not be
    // ranked against another.
    if (std::isnan(config.CombatActorSettings.Threat)) {
        engine::Log::Warning("[AnimalConfig] " + std::string(file) + ": CombatActorSettings.Threat is not a number, using 0");
        config.CombatActorSettings.Threat = 0.0f;
    }
    return config;
}

const AnimalConfig* AnimalConfig::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    // Records are held by pointer and never erased, so the addresses handed out stay valid as the
    // map grows. The transparent std::less<> lets find take the string_view without building a
    // string.
    static std::map<std::string, std::unique_ptr<AnimalConfig>, std::less<>> kinds;
    auto it = kinds.find(name);
    if (it == kinds.end()) {
        const std::string file = "settings/animals/" + std::string(name) + ".json";
        std::string error;
        std::optional<engine::Json> json = engine::LoadContentJson(file, error);
        // A file that cannot be loaded is read as an empty object: the record has its type from
        // the name where that is a species, 1 health and no vision. It is cached like any other,
        // so the file is not tried again.
        auto config = std::make_unique<AnimalConfig>(
            json ? FromJson(*json, file, name) : FromJson(engine::Json::Object(), file, name));
        it = kinds.emplace(std::string(name), std::move(config)).first;
    }
    return it->second.get();
}

// Wolf becomes the name "Wolf" and so settings/animals/Wolf.json, and both overloads return the
// same shared record.
const AnimalConfig* AnimalConfig::Find(AITypes type) { return Find(engine::EnumName(type)); }
