/*
 * Checks how an animal's config is read from JSON, what it falls back to when fields are missing
 * or bad, and whether the game's own animal records are fit to use. The parsing tests feed short
 * inline texts through Parse and read the warnings from a log capture. The tests that call
 * AnimalConfig::Find use the real content instead, so a change to the data alone can make them
 * fail.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/wildlife/AnimalConfig.h"

namespace {

// The path is only a label, as the JSON comes from the text; the warnings must quote it, and the
// log checks look for it.
AnimalConfig Parse(const char* text, const char* name = "Wolf") {
    return AnimalConfig::FromJson(engine::Json::Parse(text), "animals/Test.json", name);
}

TEST(AnimalConfigTest, FearWinsOverAttackAndASpeciesInNeitherListIsIgnored) {
    AnimalConfig owl = Parse(R"({"Relations": {"FearTargets": ["Wolf", "Bear"], "AttackTargets": ["Rabbit", "Wolf"]}})", "Owl");
    EXPECT_EQ(owl.GetRelationTo(AITypes::Wolf), AIRelationType::Fear);
    EXPECT_EQ(owl.GetRelationTo(AITypes::Bear), AIRelationType::Fear);
    EXPECT_EQ(owl.GetRelationTo(AITypes::Rabbit), AIRelationType::Attack);
    EXPECT_EQ(owl.GetRelationTo(AITypes::Deer), AIRelationType::Ignore);
    // These two report plain membership of each list, so both are true for the wolf. The
    // precedence of fear exists only in GetRelationTo, and a caller choosing behaviour from
    // CanAttackType alone would miss it.
    EXPECT_TRUE(owl.FearsType(AITypes::Wolf));
    EXPECT_TRUE(owl.CanAttackType(AITypes::Wolf));

    // Without any Relations each species is ignored, the deer's own included. A record with just
    // one of the lists is valid too.
    AnimalConfig loner = Parse("{}", "Deer");
    for (AITypes other : engine::EnumMembers<AITypes>()) EXPECT_EQ(loner.GetRelationTo(other), AIRelationType::Ignore);
    AnimalConfig fearful = Parse(R"({"Relations": {"FearTargets": ["Bear"]}})", "Deer");
    EXPECT_EQ(fearful.GetRelationTo(AITypes::Wolf), AIRelationType::Ignore);
}

TEST(AnimalConfigTest, ATableWithoutTheDifficultysRowGivesItsFirstRow) {
    AnimalConfig wolf = Parse(R"({"Health": [{"Difficulty": "Hard", "Health": 120}, {"Difficulty": "Easy", "Health": 80}]})");
    EXPECT_EQ(wolf.GetHealth(Difficulties::Easy), 80);
    // Falls back to the row written first, not the easiest or nearest: Hard comes first here, so
    // Normal gets 120.
    EXPECT_EQ(wolf.GetHealth(Difficulties::Normal), 120);
    SpawnRule rule;
    rule.RespawnData = {{Difficulties::Easy, 4}, {Difficulties::Hard, 9}};
    EXPECT_EQ(rule.GetRespawnHours(Difficulties::Hard), 9);
    EXPECT_EQ(rule.GetRespawnHours(Difficulties::Normal), 4);
}

TEST(AnimalConfigTest, BadFieldsAreLoggedWithTheFileAndFieldAndKeepTheirFallbacks) {
    engine::LogCapture log;
    AnimalConfig unknownType = Parse(R"({"Type": "Lynx", "Health": [{"Difficulty": "Normal", "Health": 90}]})");
    EXPECT_EQ(unknownType.Type, AITypes::Wolf);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "animals/Test.json"));
    EXPECT_TRUE(log.Contains("Type"));

    // Cleared before each record so that a warning left by the previous one cannot satisfy the
    // next check.
    log.Clear();
    AnimalConfig noTable = Parse(R"({"CanPatrol": false})");
    // Without a health table the animal gets 1, not 0, and the other fields of the record are
    // still read.
    EXPECT_EQ(noTable.GetHealth(Difficulties::Normal), 1);
    EXPECT_FALSE(noTable.CanPatrol);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "animals/Test.json: Health"));

    log.Clear();
    AnimalConfig negative = Parse(
        R"({"Health": [{"Difficulty": "Easy", "Health": 80}, {"Difficulty": "Normal", "Health": -5}]})");
    // The row with -5 is thrown out, which leaves no row for Normal, so the first row's 80
    // applies. The index in the warning counts from zero, hence Health[1] for the second row.
    EXPECT_EQ(negative.GetHealth(Difficulties::Normal), 80);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "animals/Test.json: Health[1].Health"));

    log.Clear();
    AnimalConfig wrongType = Parse(R"({"AttackSettings": {"Damage": "sharp"}, "ShouldUpdateGoal": true})");
    EXPECT_FLOAT_EQ(wrongType.AttackSettings.Damage, 0.0f);
    // A bad value costs only its own field; the one after it is still read.
    EXPECT_TRUE(wrongType.ShouldUpdateGoal);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "animals/Test.json"));
}

TEST(AnimalConfigTest, TheLocalNameKeyIsAnimalAndTheSpeciesName) {
    EXPECT_EQ(Parse("{}", "Glukhar").LocalNameKey(), "Animal_Glukhar");
}

TEST(AnimalConfigTest, BloodDefaultsAndItsRandomForceStaysInsideTheRange) {
    AIBloodSO blood;
    EXPECT_EQ(blood.Amount, 3);
    EXPECT_FLOAT_EQ(blood.SpawnOffsetY, 2.0f);
    // The force is random, so one draw would show little; fifty are checked against limits that
    // hold in both directions on each axis.
    for (int i = 0; i < 50; ++i) {
        const engine::Vector3 force = blood.GetRandomForce();
        EXPECT_LE(std::abs(force.x), 4.0f);
        EXPECT_LE(std::abs(force.y), 2.0f);
        EXPECT_LE(std::abs(force.z), 4.0f);
    }
}

TEST(AnimalConfigTest, EverySpeciesHasItsOwnRecordInTheContent) {
    for (AITypes type : engine::EnumMembers<AITypes>()) {
        const AnimalConfig* config = AnimalConfig::Find(type);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->Type, type);
        // Must exceed 1 because 1 is what a record without a health table yields; a greater value
        // shows the table was really read.
        EXPECT_GT(config->GetHealth(Difficulties::Normal), 1) << engine::EnumName(type);
        EXPECT_TRUE(config->Vision.has_value()) << engine::EnumName(type);
    }
    EXPECT_GT(AnimalConfig::Find(AITypes::Wolf)->AttackSettings.Damage, 0.0f);
    EXPECT_TRUE(AnimalConfig::Find(AITypes::Rabbit)->FearsType(AITypes::Wolf));
}

// A hunter that perceives the player and its prey together scores the player by its priority and
// each prey by its threat: every predator of the game goes for the player before any prey it hunts,
// wherever the two stand.
TEST(AnimalConfigTest, APredatorRanksThePlayerAboveEveryPreyItHunts) {
    for (AITypes type : engine::EnumMembers<AITypes>()) {
        const AnimalConfig* hunter = AnimalConfig::Find(type);
        ASSERT_NE(hunter, nullptr);
        const bool predator = type == AITypes::Wolf || type == AITypes::Bear;
        // Relations is tested before the loop dereferences it. A predator that fears the player or
        // may not attack him has no ranking to check and is passed over.
        if (!predator || hunter->FearsPlayer() || !hunter->CanAttackPlayerTarget() || !hunter->Relations) continue;
        for (AITypes preyType : hunter->Relations->AttackTargets) {
            const AnimalConfig* prey = AnimalConfig::Find(preyType);
            ASSERT_NE(prey, nullptr);
            // Strictly greater, since a tie would not put the player first. A priority of 0.5
            // against a prey threat of 1.0 would fail here.
            EXPECT_GT(hunter->GetPlayerVictimPriority(), prey->CombatActorSettings.Threat)
                << engine::EnumName(type) << " would leave the player for a " << engine::EnumName(preyType);
        }
    }
}

}  // namespace
