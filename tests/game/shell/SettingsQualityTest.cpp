/*
 * Checks how stored settings reach the game, from the record itself to the graphics it controls,
 * and how the wind shader's clock behaves across pauses. The settings tests compare addresses as
 * well as values, because Settings hands out the record inside the save tree when a SaveSystem
 * exists. The quality tests change that record and then apply it, either with Initialize or by
 * raising the load event, and look at the camera, lens, effects and snow. Quality level, fog and
 * shader values are global, so tests reset them or set a known value first.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "game/shell/services/QualitySystem.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotsData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/shell/scenes/WindShaderPauseController.h"
#include "game/ui/PostProcessor.h"
#include "game/world/SnowFXHandler.h"
#include "ShellTest.h"

using engine::GameObject;

namespace {

class SettingsTest : public kvtest::ShellTest {
protected:
    // Created as the fixture is built, so the constructors of derived fixtures and the test bodies
    // can rely on it.
    Settings* settings = GameObject::Create("Settings")->AddComponent<Settings>();
};

TEST_F(SettingsTest, AFreshInstallReadsTheDefaults) {
    // There is no SaveSystem in this test, so the defaults have to be available without a save
    // tree.
    const SettingsData& d = settings->Data();
    EXPECT_EQ(d.Quality, QualityTypes::Middle);
    EXPECT_EQ(d.FPS, 60);
    EXPECT_EQ(d.SensivityLevel, 5);
    EXPECT_FALSE(d.Joystick);
    EXPECT_TRUE(d.Sound && d.Music && d.Vibrate && d.Cursor && d.AutoPickup);
    EXPECT_EQ(&Settings::Current(), &d);
}

TEST_F(SettingsTest, ATreeWithoutARecordGetsOneWithTheDefaultsOnFirstRead) {
    auto* saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    saves->Data()->Settings.reset();
    SettingsData& d = settings->Data();
    ASSERT_TRUE(saves->Data()->Settings);
    // The same object and not a copy, which is why the update below can be seen through the tree.
    EXPECT_EQ(&d, saves->Data()->Settings.get());
    EXPECT_EQ(d.Quality, QualityTypes::Middle);
    settings->UpdateSound(false);
    EXPECT_FALSE(saves->Data()->Settings->Sound);
}

// With the record there a read leaves the rest of the tree as it is: it no longer completes the
// slots on every access.
TEST_F(SettingsTest, AReadWithTheRecordPresentTouchesNothingElse) {
    auto* saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    // The slots serve as a tell-tale: a read that completed the whole tree would bring them back.
    saves->Data()->SaveSlots.reset();
    EXPECT_EQ(&settings->Data(), saves->Data()->Settings.get());
    EXPECT_FALSE(saves->Data()->SaveSlots);
}

TEST_F(SettingsTest, UpdateSettingsCopiesAllNineAndNullChangesNothing) {
    settings->UpdateSettings(nullptr);
    EXPECT_EQ(settings->Data().FPS, 60);
    // Each of the nine values is set to something other than its default, so a field left out of
    // the copy shows up below.
    SettingsData changed;
    changed.Sound = changed.Vibrate = changed.Music = changed.Cursor = changed.AutoPickup = false;
    changed.Joystick = true;
    changed.Quality = QualityTypes::Ultra;
    changed.SensivityLevel = 9;
    changed.FPS = 30;
    settings->UpdateSettings(&changed);
    const SettingsData& d = settings->Data();
    EXPECT_FALSE(d.Sound || d.Vibrate || d.Music || d.Cursor || d.AutoPickup);
    EXPECT_TRUE(d.Joystick);
    EXPECT_EQ(d.Quality, QualityTypes::Ultra);
    EXPECT_EQ(d.SensivityLevel, 9);
    EXPECT_EQ(d.FPS, 30);
    settings->UpdateSettings(nullptr);
    EXPECT_EQ(d.FPS, 30);
}

class QualityTest : public SettingsTest {
protected:
    QualityTest() {
        // The level is global and would otherwise carry over from another test, so it is reset
        // here and again in the destructor.
        engine::QualitySettings::Reset();
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->AddComponent<engine::Camera>();
        pp = cameraObject->AddComponent<PostProcessor>();
        rig = GameObject::Create("Rig")->AddComponent<engine::VirtualCamera>();
        fx = GameObject::Create("AmbientFx");
        quality = GameObject::Create("QualitySystem")->AddComponent<QualitySystem>();
        quality->SetCameraPostProcessing(pp);
        quality->SetPlayerCamera(rig);
        quality->SetAmbientFx(fx);
        // The presets take a share of this distance: 160 is a fifth, 400 a half, 600 three
        // quarters and 800 the whole.
        quality->SetMaxFarClipPlaneDistance(800);
        token = QualitySystem::OnSetQualityLevel.Add([this](QualityTypes q) { announced.push_back(q); });
    }
    ~QualityTest() override {
        // The handler captures this fixture, so it must not stay in the static event after the
        // fixture is gone.
        QualitySystem::OnSetQualityLevel.Remove(token);
        engine::QualitySettings::Reset();
    }

    PostProcessor* pp = nullptr;
    engine::VirtualCamera* rig = nullptr;
    GameObject* fx = nullptr;
    QualitySystem* quality = nullptr;
    int token = 0;
    std::vector<QualityTypes> announced;
};

TEST_F(QualityTest, EachPresetSetsLevelEffectsFarClipAndAmbience) {
    struct Case {
        QualityTypes quality;
        int level;
        bool postProcessing;
        float farClip;
        bool ambient;
    };
    for (const Case& c : {Case{QualityTypes::Low, 0, false, 160, false}, Case{QualityTypes::Middle, 1, false, 400, false},
                          Case{QualityTypes::High, 2, true, 600, true}, Case{QualityTypes::Ultra, 3, true, 800, true}}) {
        SCOPED_TRACE(engine::EnumName(c.quality));
        // Set to a value the preset does not use, so the 0.01 found afterwards must have been
        // written by this pass.
        engine::RenderSettings::SetFogDensity(0.5f);
        settings->Data().Quality = c.quality;
        quality->Initialize();
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(pp->enabled(), c.postProcessing);
        EXPECT_EQ(pp->effect()->enabled(), c.postProcessing);
        EXPECT_FLOAT_EQ(rig->lens().farClipPlane, c.farClip);
        EXPECT_EQ(fx->activeSelf(), c.ambient);
        EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), 0.01f);
        // The list grows with each pass, so only its last entry belongs to this preset.
        EXPECT_EQ(announced.back(), c.quality);
    }
}

// High is applied first to give known values. With 7 the level stays 2 and the far clip 600, yet
// listeners still receive the raw 7, so they have to cope with a value outside the enum's names.
TEST_F(QualityTest, AValueOutsideThePresetsChangesNothingButIsAnnounced) {
    settings->Data().Quality = QualityTypes::High;
    quality->Initialize();
    settings->Data().Quality = static_cast<QualityTypes>(7);
    quality->Initialize();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_FLOAT_EQ(rig->lens().farClipPlane, 600);
    EXPECT_EQ(announced, (std::vector<QualityTypes>{QualityTypes::High, static_cast<QualityTypes>(7)}));
}

TEST_F(QualityTest, ALoadAppliesThePresetAndMiniGamesHoldTheBloom) {
    auto* saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    saves->Data()->Settings->Quality = QualityTypes::Ultra;
    // Raised by hand in place of a real load: the quality system listens to this event and applies
    // the preset from the record.
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);

    // A value of the test's own, so that its return after the mini-game shows that the earlier
    // intensity was remembered and not replaced by a default.
    pp->SetBloomIntensity(1.4f);
    MiniGame::OnStartMiniGame.Invoke(MiniGameTypes::Lockpick);
    EXPECT_FLOAT_EQ(pp->effect()->bloomIntensity(), PostProcessor::MiniGameBloom);
    MiniGame::OnFinishMiniGame.Invoke(MiniGameTypes::Lockpick);
    EXPECT_FLOAT_EQ(pp->effect()->bloomIntensity(), 1.4f);

    // A disabled quality system no longer reacts to loads, so the level stays at 3 although the
    // record now says Low.
    quality->SetEnabled(false);
    saves->Data()->Settings->Quality = QualityTypes::Low;
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
}

// Holding the bloom works on the intensity only and does not depend on the stack being switched
// on.
TEST_F(QualityTest, AMiniGameAtALowPresetHoldsTheBloomOfTheSwitchedOffStackAndGivesItBack) {
    auto* saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    saves->Data()->Settings->Quality = QualityTypes::Low;
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    ASSERT_FALSE(pp->effect()->enabled());
    pp->SetBloomIntensity(1.2f);
    MiniGame::OnStartMiniGame.Invoke(MiniGameTypes::Lockpick);
    EXPECT_FLOAT_EQ(pp->effect()->bloomIntensity(), PostProcessor::MiniGameBloom);
    MiniGame::OnFinishMiniGame.Invoke(MiniGameTypes::Lockpick);
    EXPECT_FLOAT_EQ(pp->effect()->bloomIntensity(), 1.2f);
    // The end of the mini-game restores the number but must leave the stack off, as the Low preset
    // had it.
    EXPECT_FALSE(pp->effect()->enabled());
}

// The preset picks the set the snow's next switch takes.
TEST_F(QualityTest, TheSnowUsesItsDenseSetOnlyOnTheTwoBestPresets) {
    for (auto [q, dense] : {std::pair{QualityTypes::Low, false}, std::pair{QualityTypes::Middle, false},
                            std::pair{QualityTypes::High, true}, std::pair{QualityTypes::Ultra, true}}) {
        // Each pass builds its own snow and both sets, so no choice from the previous preset is
        // left over.
        SnowFXHandler::Set high{}, low{};
        for (int i = 0; i < 3; ++i) {
            high[i] = GameObject::Create("SnowHigh")->AddComponent<engine::ParticleSystem>();
            low[i] = GameObject::Create("SnowLow")->AddComponent<engine::ParticleSystem>();
        }
        auto* snow = GameObject::Create("Snow")->AddComponent<SnowFXHandler>();
        snow->SetSets(high, low);
        snow->SetSchedule({{SnowFXHandler::SnowTypes::High, 5}});
        settings->Data().Quality = q;
        quality->Initialize();
        snow->OnNewHour(4);
        // The High in the schedule is a kind of snow and is found at index 2 of either set. The
        // preset decides only which set that index is used on.
        EXPECT_EQ(snow->CurrentSnow(), dense ? high[2] : low[2]) << engine::EnumName(q);
    }
}

class WindTest : public kvtest::ShellTest {
protected:
    float Global(const char* name) { return engine::Shader::GetGlobalFloat(name); }
    // Rounds to the nearest whole frame at 60 a second. Without the added half, a product just
    // under a whole number would lose a frame in the cast.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

// Engine time runs as follows: created at 1 s, paused at 1, second pause ignored at 3, resumed at
// 4, paused at 5, resumed at 7. The pauses last 3 s and 2 s, so the total ends at 5.
TEST_F(WindTest, PausesAddUpAndASecondPauseInARowIsIgnored) {
    Seconds(1);
    auto* wind = GameObject::Create("Wind")->AddComponent<WindShaderPauseController>();
    EXPECT_EQ(Global(WindShaderPauseController::PausedName), 0.0f);
    EXPECT_NEAR(Global(WindShaderPauseController::PausedTimeName), 1.0f, 1e-3);

    wind->Pause();
    Seconds(2);
    wind->Pause();  // ignored: the pause keeps its start
    EXPECT_EQ(Global(WindShaderPauseController::PausedName), 1.0f);
    // Still 1 although the engine is at 3 s: shader time stands still during a pause.
    EXPECT_NEAR(Global(WindShaderPauseController::PausedTimeName), 1.0f, 1e-3);
    Seconds(1);
    wind->Resume();
    EXPECT_FALSE(wind->isPaused());
    EXPECT_EQ(Global(WindShaderPauseController::PausedName), 0.0f);
    // 4 - 1 = 3. Had the second call restarted the pause at 3 s, only 1 would have been added.
    EXPECT_NEAR(Global(WindShaderPauseController::PausedDurationName), 3.0f, 1e-3);

    Seconds(1);
    wind->Pause();
    // Held where the wind stood: engine time less everything paused so far.
    EXPECT_NEAR(Global(WindShaderPauseController::PausedTimeName), 5.0f - 3.0f, 1e-3);
    Seconds(2);
    wind->Resume();
    // A resume without a pause adds nothing, so the total stays at 3 + 2.
    wind->Resume();
    EXPECT_NEAR(Global(WindShaderPauseController::PausedDurationName), 5.0f, 1e-3);

    // Shader globals outlive the component, so disabling it has to clear the shader's value as
    // well as its own total.
    wind->SetEnabled(false);
    EXPECT_EQ(Global(WindShaderPauseController::PausedDurationName), 0.0f);
    EXPECT_EQ(wind->totalPausedDuration(), 0.0f);
}

}  // namespace
