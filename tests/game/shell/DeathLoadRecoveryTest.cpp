#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/HealthController.h"
#include "game/player/HungerController.h"
#include "game/player/ThirstController.h"
#include "game/shell/save/DeathLoadRecoveryController.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/save/PlayerHealthSaveData.h"
#include "game/shell/save/PlayerLocationData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

class DeathLoadRecoveryTest : public kvtest::SaveSystemTest {
protected:
    ~DeathLoadRecoveryTest() override { AIHealthHandler::OnPlayerDamageAccepted.Clear(); }

    // A played slot in the first location whose player was saved with this health and need level.
    void PutSlot(float health, float need) {
        SaveData data;
        data.EnsureInitialized();
        SaveSlotData& slot = *data.GetSlot(SaveSlotTypes::Slot1);
        slot.HasSave = true;
        slot.Location->CurrentScene = SceneNames::SCENE_01;
        slot.Health->SetHealth(health);
        for (NeedTypes type : {NeedTypes::Temperature, NeedTypes::Energy, NeedTypes::Thirst, NeedTypes::Hunger})
            slot.Health->SetNeed(type, need);
        data.SaveVersion = SaveData::CurrentVersion;
        PutSave(data);
    }

    // Loads the slot as the main menu (false) or game over (true) does, then builds the scene's
    // parts and applies the loaded game as the scene's game controller does.
    void LoadSlot(bool afterDeath) {
        if (!saves) saves = StartSaveSystem();
        saves->PrepareToLoadGameScene(afterDeath);
        Frames(12);
        ASSERT_EQ(ActiveSceneName(), "SCENE_01");
        recovery = engine::GameObject::Create("DeathLoadRecoveryController")->AddComponent<DeathLoadRecoveryController>();
        recovery->SetSettings(std::make_shared<DeathLoadRecoverySettingsSO>());
        player = MakePlayer({0, 0, 0});
        engine::GameObject* root = player.manager->gameObject();
        hunger = root->AddComponent<HungerController>();
        thirst = root->AddComponent<ThirstController>();
        for (NeedController* need : {static_cast<NeedController*>(hunger), static_cast<NeedController*>(thirst)}) {
            NeedSettings settings;
            settings.NeedAsset.Type = need == hunger ? NeedTypes::Hunger : NeedTypes::Thirst;
            settings.NeedAsset.OnLoaded();
            need->SetSettings(settings);
        }
        player.health->SetNeeds({nullptr, nullptr, hunger, thirst});
        animal = engine::GameObject::Create("Wolf");
        animal->AddComponent<AIController>();
        animalHealth = animal->AddComponent<AIHealthHandler>();
        saves->OnLoadScene();
        ASSERT_FALSE(saves->HasFailedLoad());
    }

    // A wolf's bite: true when it hurt.
    bool Bite() {
        const float before = player.health->CurrentValue();
        HitData bite(animal, {}, 5.0f);
        player.health->Hit(bite);
        return player.health->CurrentValue() < before;
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }

    SaveSystem* saves = nullptr;
    DeathLoadRecoveryController* recovery = nullptr;
    Player player{};
    HungerController* hunger = nullptr;
    ThirstController* thirst = nullptr;
    engine::GameObject* animal = nullptr;
    AIHealthHandler* animalHealth = nullptr;
};

// Only a load that game over asked for is softened, and only the first scene start after it.
TEST_F(DeathLoadRecoveryTest, FloorsApplyOnlyToTheFirstLoadAfterADeath) {
    struct Case {
        bool afterDeath;
        float savedHealth, savedNeed;
        float health, need;
    };
    const Case cases[] = {
        {false, 10.0f, 0.05f, 10.0f, 0.05f},  // from the main menu: nothing changes
        {true, 10.0f, 0.05f, 25.0f, 0.2f},    // raised to the floors
        {true, 60.0f, 0.5f, 60.0f, 0.5f},     // already above them: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.afterDeath << " " << c.savedHealth);
        PutSlot(c.savedHealth, c.savedNeed);
        LoadSlot(c.afterDeath);
        EXPECT_FLOAT_EQ(player.health->CurrentValue(), c.health);
        EXPECT_FLOAT_EQ(hunger->Value(), c.need);
        EXPECT_FLOAT_EQ(thirst->Value(), c.need);
        EXPECT_EQ(recovery->IsAnimalDamageProtectionActive(), c.afterDeath);

        // The scene applied again without a new request (a later load of the same game).
        saves->OnLoadScene();
        EXPECT_FLOAT_EQ(player.health->CurrentValue(), c.savedHealth);
        EXPECT_FLOAT_EQ(hunger->Value(), c.savedNeed);
    }
}

// During the protection animals cannot hurt the player, while everything else still does; the
// countdown holds while the game is paused and ends on its own after the configured seconds.
TEST_F(DeathLoadRecoveryTest, ProtectionBlocksOnlyAnimalsAndCountsUnpausedPlayOnly) {
    PutSlot(50.0f, 0.5f);
    LoadSlot(true);
    EXPECT_FALSE(Bite());
    player.health->FallDamage(5.0f);
    EXPECT_FLOAT_EQ(player.health->CurrentValue(), 45.0f);
    HitData noAttacker(nullptr, {}, 5.0f);  // not an animal
    player.health->Hit(noAttacker);
    EXPECT_FLOAT_EQ(player.health->CurrentValue(), 40.0f);

    Seconds(5.0f);
    GameController::Pause();
    Seconds(30.0f);
    EXPECT_NEAR(recovery->RemainingAnimalDamageProtectionTime(), 10.0f, 1e-3f);
    EXPECT_FALSE(Bite());
    GameController::Resume();
    Seconds(9.5f);
    EXPECT_TRUE(recovery->IsAnimalDamageProtectionActive());
    Seconds(0.6f);
    EXPECT_FALSE(recovery->IsAnimalDamageProtectionActive());
    EXPECT_TRUE(Bite());
}

// Hurting an animal ends the protection at once; an animal hurt by something else does not.
TEST_F(DeathLoadRecoveryTest, HurtingAnAnimalEndsTheProtection) {
    PutSlot(50.0f, 0.5f);
    LoadSlot(true);
    Seconds(5.0f);
    engine::GameObject* otherWolf = engine::GameObject::Create("OtherWolf");
    HitData byWolf(otherWolf, {}, 10.0f);
    animalHealth->Hit(byWolf);
    EXPECT_TRUE(recovery->IsAnimalDamageProtectionActive());
    HitData byPlayer(player.manager->gameObject(), {}, 10.0f);
    animalHealth->Hit(byPlayer);
    EXPECT_FALSE(recovery->IsAnimalDamageProtectionActive());
    EXPECT_TRUE(Bite());
}

// A slot saved dead is judged after the load's recovery: game over's own load brings the player
// back at the floor with no second death, while the same slot from the main menu is dead.
TEST_F(DeathLoadRecoveryTest, ADeadSlotIsJudgedOnlyAfterTheRecoveryHadItsTurn) {
    int deaths = 0;
    const int token = HealthController::OnDie.Add([&](DamageType) { ++deaths; });
    for (bool afterDeath : {false, true}) {
        SCOPED_TRACE(afterDeath);
        deaths = 0;
        PutSlot(0.0f, 0.05f);
        LoadSlot(afterDeath);
        Frames(2);
        EXPECT_EQ(deaths, afterDeath ? 0 : 1);
        EXPECT_FLOAT_EQ(player.health->CurrentValue(), afterDeath ? 25.0f : 0.0f);
    }
    HealthController::OnDie.Remove(token);
}

// Without the parts it needs, the request is still used up and nothing is changed.
TEST_F(DeathLoadRecoveryTest, MissingSettingsAreWarnedAndTheRequestIsUsedUp) {
    PutSlot(10.0f, 0.05f);
    engine::LogCapture log;
    saves = StartSaveSystem();
    saves->PrepareToLoadGameScene(true);
    Frames(12);
    auto* bare = engine::GameObject::Create("Recovery")->AddComponent<DeathLoadRecoveryController>();
    player = MakePlayer({0, 0, 0});
    saves->OnLoadScene();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, DeathLoadRecoveryController::MissingPlayerWarning));
    EXPECT_FLOAT_EQ(player.health->CurrentValue(), 10.0f);
    EXPECT_FALSE(bare->IsAnimalDamageProtectionActive());
    EXPECT_FALSE(saves->ConsumeLoadAfterDeathRequest());
    EXPECT_EQ(DeathLoadRecoveryController::Instance(), bare);
    bare->SetEnabled(false);
    EXPECT_EQ(DeathLoadRecoveryController::Instance(), nullptr);
}

}  // namespace
