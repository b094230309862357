#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Vector3.h"
#include "game/shell/difficulty/Difficulties.h"
#include "game/wildlife/AICombatActorSO.h"
#include "game/wildlife/AITypes.h"
#include "game/wildlife/AIVisionSO.h"
#include "game/wildlife/AttackSettings.h"
#include "game/wildlife/SoundEvent.h"

// One row of a table tuned per difficulty.
struct AnimalHealthRow {
    Difficulties Difficulty = Difficulties::Normal;
    int Health = 0;

    template <class A>
    void Serialize(A& a) {
        a("Difficulty", Difficulty);
        a("Health", Health);
    }
};

// One loot row: every row always drops; `Chance` is authored but not rolled.
struct LootSettings {
    // The item's name in the item list.
    std::string Item;
    // Count before the butcher skill.
    int Quantity = 0;
    float Chance = 0.0f;
    // The pick-up template that lies on the ground holding the item.
    std::string Prefab;

    template <class A>
    void Serialize(A& a) {
        a("Item", Item);
        a("Quantity", Quantity);
        a("Chance", Chance);
        a("Prefab", Prefab);
    }
};

// Bleeding, death timing and loot of a species.
struct AIDeathData {
    bool CanBleed = false;
    // From the loot drop to the start of sinking.
    float TimeToDisappear = 0.0f;
    // From death to the loot drop.
    float TimeToDropLoot = 0.0f;
    std::vector<LootSettings> LootSettingsList;

    template <class A>
    void Serialize(A& a) {
        a("CanBleed", CanBleed);
        a("TimeToDisappear", TimeToDisappear);
        a("TimeToDropLoot", TimeToDropLoot);
        a("LootSettingsList", LootSettingsList);
    }
};

// The drops of blood an animal sheds at its death.
struct AIBloodSO {
    // Template of one drop carrying a blood splat.
    std::string BloodSpherePrefab;
    int Amount = 3;
    // Drops start this high above the animal's position.
    float SpawnOffsetY = 2.0f;
    // Half-range of each drop's random start velocity, per axis.
    engine::Vector3 RandomSplatForceRange{4.0f, 2.0f, 4.0f};

    // Each component uniform in [-range, range] of its axis.
    engine::Vector3 GetRandomForce() const;

    template <class A>
    void Serialize(A& a) {
        a("BloodSpherePrefab", BloodSpherePrefab);
        a("Amount", Amount);
        a("SpawnOffsetY", SpawnOffsetY);
        a("RandomSplatForceRange", RandomSplatForceRange);
    }
};

// Which species another one fears and which it hunts.
struct AnimalRelationsSettings {
    std::vector<AITypes> FearTargets;
    std::vector<AITypes> AttackTargets;

    // Fear wins over attack; a species in neither list is ignored.
    AIRelationType GetRelationTo(AITypes other) const;

    template <class A>
    void Serialize(A& a) {
        a("FearTargets", FearTargets);
        a("AttackTargets", AttackTargets);
    }
};

// Movement tuning of a species; its animal movement reads it. Speeds are metres per second.
struct AIMovementData {
    float WalkSpeed = 0.0f;
    // Also the base of the speed it closes in to bite at.
    float RunSpeed = 0.0f;
    // Seconds after its last destination during which a panicking animal keeps choosing new
    // retreat points.
    float PanicRunDuration = 0.0f;
    // How far a wanted point may lie from the navmesh and still be taken (metres).
    float RequiredClosenessToSamplePoint = 5.0f;

    // Both speeds positive: an animal without them stands where it is.
    bool CanMove() const { return WalkSpeed > 0.0f && RunSpeed > 0.0f; }

    template <class A>
    void Serialize(A& a) {
        a("WalkSpeed", WalkSpeed);
        a("RunSpeed", RunSpeed);
        a("PanicRunDuration", PanicRunDuration);
        a("RequiredClosenessToSamplePoint", RequiredClosenessToSamplePoint);
    }
};

// Combat memory and update timing of a species; its combat vision reads it. Seconds and metres.
struct AICombatVisionSO {
    static constexpr float DefaultUnreachableVictimMinDistance = 6.0f;
    static constexpr float DefaultUnreachableVictimForgetDelay = 2.5f;
    static constexpr float DefaultUnreachableVictimIgnoreDuration = 5.0f;

    float UpdateCooldown = 0.5f;
    float MemoryDuration_Dangerous = 5.0f;
    float MemoryDuration_Victim = 1.0f;
    float MemoryDuration_Attacker = 5.0f;
    // Victims nearer than this are never judged out of reach.
    float UnreachableVictimMinDistance = DefaultUnreachableVictimMinDistance;
    // How long a victim must stay out of reach before it is dropped.
    float UnreachableVictimForgetDelay = DefaultUnreachableVictimForgetDelay;
    // How long a dropped victim is ignored at least.
    float UnreachableVictimIgnoreDuration = DefaultUnreachableVictimIgnoreDuration;

    // A value of 0 or below takes the default.
    float GetUnreachableVictimMinDistance() const {
        return UnreachableVictimMinDistance > 0.0f ? UnreachableVictimMinDistance : DefaultUnreachableVictimMinDistance;
    }
    float GetUnreachableVictimForgetDelay() const {
        return UnreachableVictimForgetDelay > 0.0f ? UnreachableVictimForgetDelay : DefaultUnreachableVictimForgetDelay;
    }
    float GetUnreachableVictimIgnoreDuration() const {
        return UnreachableVictimIgnoreDuration > 0.0f ? UnreachableVictimIgnoreDuration
                                                      : DefaultUnreachableVictimIgnoreDuration;
    }

    template <class A>
    void Serialize(A& a) {
        a("UpdateCooldown", UpdateCooldown);
        a("MemoryDuration_Dangerous", MemoryDuration_Dangerous);
        a("MemoryDuration_Victim", MemoryDuration_Victim);
        a("MemoryDuration_Attacker", MemoryDuration_Attacker);
        a("UnreachableVictimMinDistance", UnreachableVictimMinDistance);
        a("UnreachableVictimForgetDelay", UnreachableVictimForgetDelay);
        a("UnreachableVictimIgnoreDuration", UnreachableVictimIgnoreDuration);
    }
};


// The settings of one species. Kinds are told apart by identity: one shared record per kind,
// found by its name and read once from content/settings/animals/<name>.json.
class AnimalConfig {
public:
    // The name the record was found by ("Wolf").
    std::string Name;

    AITypes Type = AITypes::Rabbit;
    ::AttackSettings AttackSettings;
    std::vector<AnimalHealthRow> Health;
    AIDeathData DeathSettings;
    AICombatActorSO CombatActorSettings;
    AIMovementData MovementSettings;
    Sound::SoundEventRegistry SoundEventRegistry;
    AICombatVisionSO CombatVision;
    // Empty when the species' file has none: such an animal perceives nothing.
    std::optional<AIVisionSO> Vision;
    bool ShouldUpdateGoal = false;
    bool CanPatrol = true;
    bool FearPlayer = true;
    bool CanAttackPlayer = true;
    float PlayerVictimPriority = 0.25f;
    AIBloodSO Blood;
    std::optional<AnimalRelationsSettings> Relations;
    // The animal's template, by prefab name.
    std::string Prefab;

    // The row for the difficulty, else the first row; 0 for an empty table.
    int GetHealth(Difficulties difficulty) const;
    bool FearsPlayer() const { return FearPlayer; }
    bool CanAttackPlayerTarget() const { return CanAttackPlayer; }
    float GetPlayerVictimPriority() const { return PlayerVictimPriority; }
    bool FearsType(AITypes other) const;
    bool CanAttackType(AITypes other) const;
    AIRelationType GetRelationTo(AITypes other) const;
    // The localised "Animal_" + species name.
    std::string GetLocalName() const;
    std::string LocalNameKey() const;

    // Reads a species record; what cannot be used is logged naming `file` and the field, and
    // keeps the default (a missing or negative health row falls back to the first usable row).
    static AnimalConfig FromJson(const engine::Json& json, std::string_view file, std::string_view name);

    // The kind's one record, made on first ask; nullptr for an empty name.
    static const AnimalConfig* Find(std::string_view name);
    // The record of a species, by its member name.
    static const AnimalConfig* Find(AITypes type);
};

// How many animals of a species live in a scene, and how long the dead stay away.
class SpawnRule {
public:
    struct RespawnRow {
        Difficulties Difficulty = Difficulties::Normal;
        int RespawnHours = 0;

        template <class A>
        void Serialize(A& a) {
            a("Difficulty", Difficulty);
            a("RespawnHours", RespawnHours);
        }
    };

    const AnimalConfig* Config = nullptr;
    int InitialCount = 0;
    std::vector<RespawnRow> RespawnData;
    // Where the rule's animals stand when they are made, until a saved place or a route moves
    // them: animal n at point n, round again past the last; on the terrain under the point where
    // there is one, else at the point's height.
    std::vector<engine::Vector3> SpawnPoints;

    // The row for the difficulty, else the first row; 0 for an empty table.
    int GetRespawnHours(Difficulties difficulty) const;
    std::optional<engine::Vector3> SpawnPoint(int number) const {
        if (SpawnPoints.empty() || number < 0) return std::nullopt;
        return SpawnPoints[static_cast<size_t>(number) % SpawnPoints.size()];
    }
};
