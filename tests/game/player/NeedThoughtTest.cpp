/*
 * Feeds need values by hand into the component that turns them into spoken thoughts, and checks
 * what it says and when. Values arrive through the static change event, and the component answers
 * through two static events, one with the thought's text and one with the need that ran low.
 * Frames supply the passing time, which matters because nothing is said in the first ten seconds
 * and each need then waits ten seconds between its own thoughts. A separate content test checks
 * that the game's real text table covers the keys.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "game/player/NeedController.h"
#include "game/player/NeedThought.h"
#include "support/TestWorld.h"

namespace kvtest {
namespace {

// The thoughts reach the test as their keys: the table maps each key to itself with a marker.
class NeedThoughtTest : public WorldTest {
protected:
    NeedThoughtTest() {
        std::string tsv = "Key\tEnglish\n";
        for (NeedTypes need : {NeedTypes::Temperature, NeedTypes::Energy, NeedTypes::Thirst, NeedTypes::Hunger})
            for (auto limit : {NeedThought::LimitType::Start, NeedThought::LimitType::Middle, NeedThought::LimitType::Empty}) {
                // Each row maps a key to itself in angle brackets. A thought in brackets therefore
                // proves that the text went through the table and was not the bare key.
                const std::string key = NeedThought::ThoughtKey(need, limit);
                tsv += key + "\t<" + key + ">\n";
            }
        auto table = std::make_unique<engine::Localization>();
        table->LoadFromText(tsv);
        engine::Localization::SetCurrent(std::move(table));
        thoughtToken = NeedThought::OnCallThought.Add([this](const std::string& t) { thoughts.push_back(t); });
        lowToken = NeedThought::OnLowValue.Add([this](NeedTypes t) { lows.push_back(t); });
        object = engine::GameObject::Create("Player", *world);
        thought = object->AddComponent<NeedThought>();
    }
    // The events and the current table are static and outlive the fixture. The handlers capture
    // this object, so they must be removed, and an empty table replaces the marked one.
    ~NeedThoughtTest() override {
        NeedThought::OnCallThought.Remove(thoughtToken);
        NeedThought::OnLowValue.Remove(lowToken);
        engine::Localization::SetCurrent(std::make_unique<engine::Localization>());
    }

    // Application time passes (raw seconds, as the front end measures them).
    void Pass(float seconds) {
        // Time is fed in frames of at most one second: 9.5 becomes nine full frames and one of
        // 0.5.
        while (seconds > 0.0f) {
            const float step = seconds > 1.0f ? 1.0f : seconds;
            Frame(step);
            seconds -= step;
        }
    }
    // Raises the event directly, so no need controller has to exist and the value is exactly the
    // one given.
    void Change(NeedTypes type, float value) { NeedController::OnChangeNeed.Invoke(type, value); }
    static std::string Said(const char* key) { return std::string("<") + key + ">"; }

    engine::GameObject* object = nullptr;
    NeedThought* thought = nullptr;
    std::vector<std::string> thoughts;
    std::vector<NeedTypes> lows;
    int thoughtToken = 0;
    int lowToken = 0;
};

TEST_F(NeedThoughtTest, HungerFallingSlowlySpeaksAtEachLevelOnceAndWarnsWithTheQuarter) {
    Pass(11.0f);
    // One hundredth per half second: from 0.5 to 0.25 takes 25 steps, or 12.5 seconds, which
    // outlasts the ten-second wait. A level reached too early is not lost, since the later, lower
    // values ask again.
    for (int step = 100; step >= 0; --step) {
        Change(NeedTypes::Hunger, static_cast<float>(step) / 100.0f);
        Pass(0.5f);
    }
    EXPECT_EQ(thoughts, (std::vector<std::string>{Said("Thought_ImHungry50"), Said("Thought_ImHungry25"),
                                                   Said("Thought_ImHungry5")}));
    EXPECT_EQ(lows, std::vector<NeedTypes>{NeedTypes::Hunger});

    // Eaten back above half and falling again: only the half thought comes back.
    thoughts.clear();
    // A value of 0.6 clears the half flag and leaves the quarter and empty flags set, so the
    // second fall brings one thought and no new low warning.
    Change(NeedTypes::Hunger, 0.6f);
    Pass(11.0f);
    for (int step = 60; step >= 0; --step) {
        Change(NeedTypes::Hunger, static_cast<float>(step) / 100.0f);
        Pass(0.5f);
    }
    EXPECT_EQ(thoughts, std::vector<std::string>{Said("Thought_ImHungry50")});
    EXPECT_EQ(lows.size(), 1u);

    // The next scene enables the component again: every level may speak again.
    object->SetActive(false);
    // Enabling clears the flags, so 0.2 speaks and warns again. The last thought came at 0.49,
    // over twenty seconds earlier, so the wait does not interfere.
    object->SetActive(true);
    thoughts.clear();
    Change(NeedTypes::Hunger, 0.2f);
    EXPECT_EQ(thoughts, std::vector<std::string>{Said("Thought_ImHungry25")});
    EXPECT_EQ(lows.size(), 2u);
}

TEST_F(NeedThoughtTest, NothingIsSaidInTheFirstTenSecondsOfTheRun) {
    Pass(9.5f);
    // Events in the opening seconds are dropped, not queued. They also leave no flag behind, so
    // the same values speak when sent again at 10.1 seconds.
    Change(NeedTypes::Thirst, 0.4f);
    Change(NeedTypes::Energy, 0.02f);
    EXPECT_TRUE(thoughts.empty());
    Pass(0.6f);
    Change(NeedTypes::Thirst, 0.4f);
    Change(NeedTypes::Energy, 0.02f);
    EXPECT_EQ(thoughts, (std::vector<std::string>{Said("Thought_ImDehydrated50"), Said("Thought_ImTired5")}));
}

TEST_F(NeedThoughtTest, ANeedWaitsTenSecondsAfterItsLastThoughtButOtherNeedsDoNot) {
    Pass(20.0f);
    Change(NeedTypes::Temperature, 0.2f);  // the quarter thought
    Pass(5.0f);
    Change(NeedTypes::Temperature, 0.04f);  // too soon: the empty flag stays clear
    Change(NeedTypes::Hunger, 0.45f);       // another need has its own timer
    EXPECT_EQ(thoughts, (std::vector<std::string>{Said("Thought_ImFrozen25"), Said("Thought_ImHungry50")}));
    // 5 + 4.5 seconds since the quarter thought is 9.5, still too early; the further second makes
    // 10.5 and the empty thought is let through.
    Pass(4.5f);
    Change(NeedTypes::Temperature, 0.03f);
    EXPECT_EQ(thoughts.size(), 2u);
    Pass(1.0f);
    Change(NeedTypes::Temperature, 0.03f);
    ASSERT_EQ(thoughts.size(), 3u);
    EXPECT_EQ(thoughts[2], Said("Thought_ImFrozen5"));
    // The low warning belongs to the quarter thought; the empty one does not raise it again.
    EXPECT_EQ(lows, std::vector<NeedTypes>{NeedTypes::Temperature});
}

TEST_F(NeedThoughtTest, ADropPastSeveralLevelsSpeaksTheLowestAndTheRiseSpeaksTheSkippedOnes) {
    Pass(20.0f);
    Change(NeedTypes::Hunger, 0.03f);
    EXPECT_EQ(thoughts, std::vector<std::string>{Said("Thought_ImHungry5")});
    // The fall to 0.03 skips the quarter level, and with it the low warning.
    EXPECT_TRUE(lows.empty());
    Pass(11.0f);
    Change(NeedTypes::Hunger, 0.3f);  // eating: on the way up through the skipped half level
    EXPECT_EQ(thoughts.back(), Said("Thought_ImHungry50"));
}

TEST_F(NeedThoughtTest, ExactlyHalfNeitherSpeaksNorReArms) {
    Pass(20.0f);
    Change(NeedTypes::Energy, 0.5f);
    EXPECT_TRUE(thoughts.empty());
    Change(NeedTypes::Energy, 0.45f);
    // Waits out the ten seconds first, so the silence that follows can come from the flag alone
    // and not from the timer.
    Pass(11.0f);
    Change(NeedTypes::Energy, 0.5f);  // not above half: the flag stays set
    Change(NeedTypes::Energy, 0.45f);
    EXPECT_EQ(thoughts.size(), 1u);
    // Just above half is enough to clear the flag, and the next fall speaks again.
    Change(NeedTypes::Energy, 0.51f);
    Change(NeedTypes::Energy, 0.45f);
    EXPECT_EQ(thoughts.size(), 2u);
}

TEST_F(NeedThoughtTest, ADisabledComponentHearsNothing) {
    Pass(20.0f);
    thought->SetEnabled(false);
    Change(NeedTypes::Hunger, 0.1f);
    EXPECT_TRUE(thoughts.empty());
}

// Every thought key has an English text in the game's own table.
TEST(NeedThoughtContent, EveryKeyHasAnEnglishText) {
    engine::Localization table;
    ASSERT_TRUE(table.LoadDefault());
    for (NeedTypes need : {NeedTypes::Temperature, NeedTypes::Energy, NeedTypes::Thirst, NeedTypes::Hunger})
        for (auto limit : {NeedThought::LimitType::Start, NeedThought::LimitType::Middle, NeedThought::LimitType::Empty}) {
            const char* key = NeedThought::ThoughtKey(need, limit);
            EXPECT_TRUE(table.HasKey(key)) << key;
            // A key may exist with its own name as its text, which HasKey alone would accept.
            EXPECT_NE(table.Get(key, "English"), key) << key;
        }
}

}  // namespace
}  // namespace kvtest
