/*
 * Takes the dog's service through taming, draining, exhaustion, calling, loading, searching,
 * naming and skins, and checks the record together with the order of the events. A test brings the
 * dog into a state, empties the fixture's log, makes a call and compares the log, so an added,
 * lost or moved event shows up. Tame() empties the log itself; after other preparation log.clear()
 * has to stand before the checked call. Minutes() raises the clock's event with no clock in the
 * scene, while the cooldown test creates a TimeSystem because it needs a time to compare.
 */
#include <gtest/gtest.h>

#include "engine/text/Localization.h"
#include "game/dog/DogAudioClipCarousel.h"
#include "game/monetisation/InAppData.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/game/dog/DogTest.h"

namespace {

using kvtest::DogTest;

// The clock's minute event, `minutes` times.
void Minutes(int minutes) {
    // The argument stays within 0 to 59: 285 minutes pass 0 to 59 four times and then 0 to 44.
    for (int i = 0; i < minutes; ++i) TimeSystem::OnNewMinute.Invoke(i % 60);
}

TEST_F(DogTest, TamingTellsTheStateBeforeTheStatsAndPlacesTheDogAtThePlayer) {
    config->StartHealth = 40;
    StandAt({5, 0, 7}, 90);
    service->TameDog();
    // The logger reads the health while the state event runs. It still sees the 40 from the
    // settings, and the following Health event brings 100, so a state listener must not take the
    // health it reads for the tamed dog's.
    EXPECT_EQ(log, (std::vector<std::string>{"State(Following,40)", "Tamed", "Health(100)", "Stamina(100)", "Renames(1)",
                                             "Transform(SCENE_03_1,5,0,7)"}));
    log.clear();
    // Taming a tamed dog changes nothing and raises nothing.
    service->TameDog();
    EXPECT_TRUE(log.empty());
}

// With the settings' drains: 0.35 a minute following, 0.1 waiting, then 0.5 health a minute at
// empty stamina.
TEST_F(DogTest, TheMinuteDrainEmptiesStaminaThenHealth) {
    Tame();
    // 285 minutes take 99.75 and leave 0.25. The next minute empties the stamina and already costs
    // health in the same step, hence 99.5.
    Minutes(285);
    EXPECT_GT(Dog().CurrentStamina, 0);
    EXPECT_EQ(Dog().CurrentHealth, 100);
    Minutes(1);
    EXPECT_EQ(Dog().CurrentStamina, 0);
    EXPECT_EQ(Dog().CurrentHealth, 99.5f);
    // 198 minutes at 0.5 bring 99.5 down to 0.5, so the dog is still on its feet and the single
    // minute after them exhausts it.
    Minutes(198);
    EXPECT_EQ(service->State(), DogState::Following);
    log.clear();
    Minutes(1);
    EXPECT_EQ(service->State(), DogState::Exhausted);
    // Health(0) comes twice, once for the loss and once for entering exhaustion. The drain reports
    // its amount and whether it reached zero before the state changes, and the first exhaustion is
    // told ahead of the general event.
    EXPECT_EQ(log, (std::vector<std::string>{"Stamina(0)", "Health(0)", "Drained(0.5,1)", "State(Exhausted,0)",
                                             "Health(0)", "FirstExhausted", "Exhausted", "Transform(SCENE_03_1,0,0,0)"}));
    log.clear();
    Minutes(10);
    EXPECT_TRUE(log.empty());

    service->RestoreFromExhausted();
    service->SetWaiting(SceneNames::SCENE_03_1, {}, {});
    // On paper 1000 steps of 0.1 use up 100, but float rounding leaves a small remainder, so the
    // stamina is empty one minute later.
    Minutes(1000);
    EXPECT_GT(Dog().CurrentStamina, 0);
    Minutes(1);
    EXPECT_EQ(Dog().CurrentStamina, 0);
}

TEST_F(DogTest, NothingDrainsAnUntamedDogOrWithoutAHealthDrain) {
    Minutes(50);
    EXPECT_EQ(Dog().CurrentStamina, 100);
    config->HealthDrainPerMinuteWhenStaminaEmpty = 0;
    Tame();
    // 0.2 is less than one minute's drain, so the stamina is empty from the first minute and all
    // 20 would cost health if the drain were not 0.
    Dog().CurrentStamina = 0.2f;
    Minutes(20);
    EXPECT_EQ(Dog().CurrentHealth, 100);
}

TEST_F(DogTest, ALossWhileExhaustedLaysTheDogDownAgainWithoutANewState) {
    Tame();
    service->ChangeHealth(-100, SceneNames::SCENE_03_1, {1, 0, 1}, {}, DogHealthChangeReason::CombatAssistSelfDamage);
    ASSERT_TRUE(service->IsExhausted());
    log.clear();
    service->ApplyPlayerDamage(7, SceneNames::SCENE_03_1, {4, 0, 2}, {0, 30, 0});
    // The damage is reported as the full 7 although no health was left to lose. Neither State nor
    // FirstExhausted is raised again, but the dog's place moves to where the hit happened.
    EXPECT_EQ(log, (std::vector<std::string>{"Health(0)", "Damaged(PlayerDamage,7,1)", "Health(0)", "Exhausted",
                                             "Transform(SCENE_03_1,4,0,2)"}));
    EXPECT_EQ(Dog().ExhaustedLocation.Position, LightVector3(4, 0, 2));

    // Exhaustion in the middle of a task stops it without announcing the following dog again.
    service->RestoreFromExhausted();
    ASSERT_TRUE(service->TryBeginActiveTask(DogActiveTaskType::Hunting));
    log.clear();
    service->ChangeHealth(-200, SceneNames::SCENE_03_1, {}, {});
    // Without a reason the loss counts as Unknown, and the amount is the 200 asked for. The fifth
    // entry must be the exhausted state: a State(Following) from the ended task would stand there
    // first.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"Health(0)", "Damaged(Unknown,200,1)", "Cancelled", "Task(None)"}));
    EXPECT_EQ(log[4], "State(Exhausted,0)");
}

TEST_F(DogTest, CallingTheWaitingDog) {
    Tame();
    service->SetWaiting(SceneNames::SCENE_03_1, {0, 0, 0}, {});
    // The call distance of 25 is a lower bound that counts itself: at 25 the dog can be called, at
    // 24.99 it is too near. On another scene the distance is not asked, so 3 is enough, but a
    // running task still refuses the call.
    EXPECT_TRUE(service->CanCallDog(SceneNames::SCENE_03_1, {25.0f, 0, 0}));
    EXPECT_FALSE(service->CanCallDog(SceneNames::SCENE_03_1, {24.99f, 0, 0}));
    EXPECT_FALSE(service->CanCallDog(SceneNames::SCENE_03_1, {0, 0, 3}));
    EXPECT_TRUE(service->CanCallDog(SceneNames::SCENE_04, {0, 0, 3}));
    ASSERT_TRUE(service->TryBeginActiveTask(DogActiveTaskType::Searching));
    EXPECT_FALSE(service->CanCallDog(SceneNames::SCENE_04, {0, 0, 3}));
    service->CompleteActiveTask(DogActiveTaskType::Searching);

    // The old text shows that a successful call empties the key and does not merely leave it
    // alone.
    std::string key = "stale";
    log.clear();
    // Called from another scene, the dog is put at the caller's pose, since it cannot walk there.
    EXPECT_TRUE(service->TryCallDog(SceneNames::SCENE_04, {9, 1, 9}, {0, 45, 0}, key));
    EXPECT_EQ(key, "");
    EXPECT_EQ(log, (std::vector<std::string>{"State(Following,100)", "Following"}));
    EXPECT_TRUE(Dog().CurrentLocation.HasValue);
    EXPECT_EQ(Dog().CurrentLocation.Scene, SceneNames::SCENE_04);
    EXPECT_EQ(Dog().CurrentLocation.Position, LightVector3(9, 1, 9));
    EXPECT_FALSE(Dog().WaitingLocation.HasValue);

    // A following dog refuses the call without a message; an exhausted one gives the player a
    // thought to show.
    EXPECT_FALSE(service->TryCallDog(SceneNames::SCENE_04, {}, {}, key));
    EXPECT_EQ(key, "");
    service->ChangeHealth(-500, SceneNames::SCENE_04, {}, {});
    EXPECT_FALSE(service->TryCallDog(SceneNames::SCENE_04, {}, {}, key));
    EXPECT_EQ(key, "Thought_DogNeedsHelp");

    // Waiting on the player's own scene, the dog keeps its place and walks over.
    service->RestoreFromExhausted();
    service->SetWaiting(SceneNames::SCENE_03_1, {30, 0, 0}, {});
    EXPECT_TRUE(service->TryCallDog(SceneNames::SCENE_03_1, {0, 0, 0}, {}, key));
    EXPECT_EQ(Dog().CurrentLocation.Position, LightVector3(30, 0, 0));
}

TEST_F(DogTest, ALoadCancelsTheTaskAndAnnouncesTheWholeDogInOrder) {
    Tame();
    service->TryBeginActiveTask(DogActiveTaskType::Feeding);
    service->TrySetDogSkin(0);
    log.clear();
    Load();
    // The first State belongs to the cancelled task, which returns the dog to following, and the
    // second opens the announcement of the record. The name is the default one, as none was
    // assigned.
    EXPECT_EQ(log, (std::vector<std::string>{"Cancelled", "Task(None)", "State(Following,100)", "State(Following,100)",
                                             "Name(Пёс)", "Health(100)", "Stamina(100)", "Renames(1)", "Unlock(0)",
                                             "Task(None)", "Skin(0)", "Transform(SCENE_03_1,0,0,0)"}));
    EXPECT_FALSE(service->IsBusy());

    log.clear();
    service->SetSystemEnabled(false);
    // Called directly, so the check does not depend on the service's subscription. A disabled
    // service still announces an inactive dog with empty values, which lets listeners drop what
    // they showed before.
    service->OnLoadSave(*saves->Data());
    EXPECT_EQ(log, (std::vector<std::string>{"State(Inactive,0)", "Name()", "Health(0)", "Stamina(0)", "Renames(0)",
                                             "Unlock(0)", "Skin(0)"}));
    EXPECT_EQ(service->State(), DogState::Inactive);
    EXPECT_FALSE(service->IsTamed());
}

// A search started late in one slot is no cooldown for a slot whose clock is earlier.
TEST_F(DogTest, TheSearchCooldownCountsOnTheLoadedSlotsClock) {
    config->SearchCooldownMinutes = 20;
    auto* clock = engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
    Tame();
    clock->SetTime(5000);
    std::string key;
    ASSERT_TRUE(service->CanStartSearchBase(key));
    service->MarkSearchStarted();
    clock->SetTime(5010);
    EXPECT_FALSE(service->CanStartSearchBase(key));
    EXPECT_EQ(key, "Thought_DogSearchCooldown");
    // Low stamina and the cooldown both forbid the search here. The emptied key shows that stamina
    // decides first and without a message.
    Dog().CurrentStamina = 5;
    EXPECT_FALSE(service->CanStartSearchBase(key));
    EXPECT_EQ(key, "");
    Dog().CurrentStamina = 100;
    // The cooldown ends on the minute itself: 5000 plus 20 is 5020. At 700 the elapsed time is
    // -4300, which is below 20 but must not count as a cooldown.
    clock->SetTime(5020);
    EXPECT_TRUE(service->CanStartSearchBase(key));
    clock->SetTime(700);
    EXPECT_FALSE(service->IsSearchOnCooldown());
    config->SearchCooldownMinutes = 0;
    clock->SetTime(5001);
    EXPECT_FALSE(service->IsSearchOnCooldown());
}

TEST_F(DogTest, NamesAreTrimmedCutAndComparedAsWritten) {
    struct Case {
        int maxLength;
        const char* typed;
        const char* stored;
    };
    // A maximum of 0 works as 1. The four bytes after "abc" are one UTF-8 character that counts as
    // two: with a maximum of 4 it is dropped whole, never split, and with 5 it fits.
    for (const Case& c : {Case{16, "  Rex  ", "Rex"}, Case{16, "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
                          Case{0, "Rex", "R"}, Case{4, "abc\xF0\x9F\x90\xB6", "abc"},
                          Case{5, "abc\xF0\x9F\x90\xB6", "abc\xF0\x9F\x90\xB6"}, Case{16, "   ", ""}}) {
        config->MaxNameLength = c.maxLength;
        // The fresh record takes away the last case's name and taming, without which TameDog()
        // would do nothing. The blank name comes last and is refused, so the dog is still unnamed
        // for the checks after the loop.
        Dog() = DogSaveData();
        Tame();
        std::string applied;
        EXPECT_EQ(service->TryAssignInitialName(c.typed, applied), *c.stored != 0) << c.typed;
        EXPECT_EQ(applied, c.stored) << c.typed;
    }
    config->MaxNameLength = 16;
    std::string applied;
    ASSERT_TRUE(service->TryAssignInitialName("Rex", applied));
    // The refused rename costs nothing, as the one free rename is still there for "rex". A
    // difference in case makes a new name, and the rewarded way works with no free renames left.
    EXPECT_FALSE(service->TryRenameDog("Rex", applied));
    EXPECT_TRUE(service->TryRenameDog("rex", applied));
    EXPECT_EQ(service->RemainingFreeRenames(), 0);
    EXPECT_FALSE(service->TryRenameDog("Bim", applied));
    EXPECT_FALSE(service->TryRenameDogByRewarded("rex", applied));
    EXPECT_TRUE(service->TryRenameDogByRewarded("Bim", applied));
    EXPECT_EQ(service->CurrentName(), "Bim");
    EXPECT_EQ(service->RemainingFreeRenames(), 0);
}

TEST_F(DogTest, SkinsAndRecovery) {
    EXPECT_FALSE(service->TryUnlockDogSkin(-1));
    EXPECT_FALSE(service->TrySetDogSkin(-1));
    EXPECT_FALSE(service->TrySetDogSkin(2));
    EXPECT_TRUE(service->TryUnlockDogSkin(2));
    EXPECT_TRUE(service->TrySetDogSkin(2));
    EXPECT_EQ(service->CurrentSkinNumber(), 2);
    // The number is refused before the list grows to it; the three entries are those that
    // unlocking skin 2 needed.
    EXPECT_FALSE(service->TryUnlockDogSkin(2000000000));
    EXPECT_EQ(Dog().UnlockedSkins.size(), 3u);

    // A restored share of 0 still gives 1 health, otherwise the dog would get up with nothing
    // left.
    config->RecoveryHealthRestoreNormalized = 0;
    Tame();
    service->ChangeHealth(-500, SceneNames::SCENE_03_1, {}, {});
    service->RestoreFromExhausted();
    EXPECT_EQ(service->State(), DogState::Following);
    EXPECT_EQ(service->CurrentHealth(), 1);
    EXPECT_FALSE(Dog().ExhaustedLocation.HasValue);
}

TEST_F(DogTest, ThePurchaseFlagIsTheWholeSavesAndTheCarouselTurns) {
    Load();
    EXPECT_TRUE(service->ShouldShowDogPurchaseButton());
    log.clear();
    service->SetGlobalUnlockPurchased(true);
    EXPECT_TRUE(saves->Data()->IAP->IsDogUnlocked);
    EXPECT_TRUE(service->ShouldShowOwnedUnlockClaimButton());
    EXPECT_EQ(log, std::vector<std::string>{"Unlock(1)"});
    // Setting the same value again is silent, so the log keeps its one entry.
    service->SetGlobalUnlockPurchased(true);
    EXPECT_EQ(log.size(), 1u);

    const std::vector<int> clips{7, 8, 9};
    // An index outside the list starts again at the first clip. The index is passed by reference
    // and carries the position from call to call, and an empty list gives the type's zero value.
    int index = 5;
    std::vector<int> played;
    for (int i = 0; i < 4; ++i) played.push_back(DogAudioClipCarousel::GetNextClip(clips, index));
    EXPECT_EQ(played, (std::vector<int>{7, 8, 9, 7}));
    EXPECT_EQ(DogAudioClipCarousel::GetNextClip(std::vector<int>{}, index), 0);
}

}  // namespace
