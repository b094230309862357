/*
 * Builds the small world the dog tests share and turns the service's events into text that can be
 * compared in order. The constructor creates save system, service, controller and player and
 * subscribes the logger at the end; the destructor empties the static events again. Tests change
 * `config` or the record from Dog(), call the service or Load(), and then read `log`. Settings,
 * record and log are shared within one test, while each test gets its own fixture.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "game/dog/DogConfig.h"
#include "game/dog/DogSaveData.h"
#include "game/dog/DogService.h"
#include "game/player/PlayerManager.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/scenes/GameController.h"
#include "tests/game/shell/ShellTest.h"

namespace kvtest {

// A save system over a fresh file, the dog's service with fresh settings, a player and a game
// controller on SCENE_03_1, and a log of the service's events as "Name(args)".
class DogTest : public ShellTest {
protected:
    DogTest() {
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        config = std::make_shared<DogConfig>();
        service = engine::GameObject::Create("DogService")->AddComponent<DogService>();
        // The service and the fixture share this one object, so a test can change a setting later
        // and the service works with the new value.
        service->SetConfig(config);
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->SetScene(SceneNames::SCENE_03_1);
        player = engine::GameObject::Create("Player")->AddComponent<PlayerManager>();
        // Subscribed last, so events raised while the world is put together stay out of the log.
        Record();
    }
    ~DogTest() override {
        // The events are static and outlive the fixture, and the logger's handlers hold its
        // `this`. Left in place, they would write into a destroyed log during the next test. This
        // body runs before the base class takes its part down.
        for (auto* clear : Clears()) clear();
        SaveSystem::OnLoadSave.Clear();
        SaveSystem::OnPrepareToSave.Clear();
    }

    // Every static event of the service, cleared after each test.
    static std::vector<void (*)()> Clears() {
        using S = DogService;
        // The events have different argument types and do not fit into one container, but lambdas
        // without captures all convert to the same function pointer. A new event of the service
        // has to be added here as well. OnDogFed is cleared although Record() does not log it.
        return {[] { S::OnDogStateChanged.Clear(); }, [] { S::OnDogTransformChanged.Clear(); },
                [] { S::OnDogTamed.Clear(); }, [] { S::OnDogFed.Clear(); }, [] { S::OnDogNameChanged.Clear(); },
                [] { S::OnDogHealthChanged.Clear(); }, [] { S::OnDogStaminaChanged.Clear(); },
                [] { S::OnDogWaiting.Clear(); }, [] { S::OnDogFollowing.Clear(); }, [] { S::OnDogExhausted.Clear(); },
                [] { S::OnDogRestored.Clear(); }, [] { S::OnDogGlobalUnlockChanged.Clear(); },
                [] { S::OnDogFreeRenamesChanged.Clear(); }, [] { S::OnDogSkinChanged.Clear(); },
                [] { S::OnDogTaskCancelled.Clear(); }, [] { S::OnDogActiveTaskChanged.Clear(); },
                [] { S::OnDogDamaged.Clear(); }, [] { S::OnDogHealthDrainedByEmptyStamina.Clear(); },
                [] { S::OnDogAnalyticsFirstExhausted.Clear(); }, [] { S::OnDogAnalyticsFirstRecovered.Clear(); }};
    }

    void Record() {
        using S = DogService;
        // Used by handlers that run long after Record() has returned, so they capture it by copy.
        auto name = [](auto e) { return std::string(engine::EnumName(e)); };
        S::OnDogStateChanged.Add([=, this](DogState s) {
            // The health is read while the event runs and shows what a listener would find at that
            // moment, as in "State(Following,40)". It is left out when the service has no record
            // to read it from.
            log.push_back("State(" + name(s) + (service->Data() ? "," + engine::Format("{0}", service->CurrentHealth()) : "") + ")");
        });
        // The rotation is not written to the log; a test that cares about it has to read the
        // record.
        S::OnDogTransformChanged.Add([=, this](SceneNames s, engine::Vector3 p, engine::Vector3) {
            log.push_back("Transform(" + name(s) + "," + engine::Format("{0},{1},{2}", p.x, p.y, p.z) + ")");
        });
        S::OnDogTamed.Add([this] { log.push_back("Tamed"); });
        S::OnDogNameChanged.Add([this](const std::string& n) { log.push_back("Name(" + n + ")"); });
        S::OnDogHealthChanged.Add([this](float h) { log.push_back("Health(" + engine::Format("{0}", h) + ")"); });
        S::OnDogStaminaChanged.Add([this](float s) { log.push_back("Stamina(" + engine::Format("{0}", s) + ")"); });
        S::OnDogWaiting.Add([this] { log.push_back("Waiting"); });
        S::OnDogFollowing.Add([this] { log.push_back("Following"); });
        S::OnDogExhausted.Add([this] { log.push_back("Exhausted"); });
        S::OnDogRestored.Add([this] { log.push_back("Restored"); });
        S::OnDogGlobalUnlockChanged.Add([this](bool u) { log.push_back(std::string("Unlock(") + (u ? "1" : "0") + ")"); });
        S::OnDogFreeRenamesChanged.Add([this](int n) { log.push_back("Renames(" + std::to_string(n) + ")"); });
        S::OnDogSkinChanged.Add([this](int n) { log.push_back("Skin(" + std::to_string(n) + ")"); });
        S::OnDogTaskCancelled.Add([this] { log.push_back("Cancelled"); });
        S::OnDogActiveTaskChanged.Add([=, this](DogActiveTaskType t) { log.push_back("Task(" + name(t) + ")"); });
        // The flag at the end is 1 when the health stands at zero, so a hit of 7 on an exhausted
        // dog reads "Damaged(PlayerDamage,7,1)".
        S::OnDogDamaged.Add([=, this](DogHealthChangeReason r, float a, bool zero) {
            log.push_back("Damaged(" + name(r) + "," + engine::Format("{0}", a) + "," + (zero ? "1" : "0") + ")");
        });
        S::OnDogHealthDrainedByEmptyStamina.Add([this](float a, bool zero) {
            log.push_back("Drained(" + engine::Format("{0}", a) + "," + (zero ? "1" : "0") + ")");
        });
        // The two first-time events are logged apart from Exhausted and Restored, so a repeat of
        // either can be told from the first.
        S::OnDogAnalyticsFirstExhausted.Add([this] { log.push_back("FirstExhausted"); });
        S::OnDogAnalyticsFirstRecovered.Add([this] { log.push_back("FirstRecovered"); });
    }

    // Goes through the active slot at every call and so finds the record of a save loaded in
    // between; a reference kept from before such a load should be taken again. The slot must have
    // a dog, as nothing is checked here.
    DogSaveData& Dog() { return *saves->SaveSlot()->Dog; }
    void StandAt(engine::Vector3 at, float yaw = 0) {
        player->transform()->SetPosition(at);
        player->transform()->SetEulerAngles({0, yaw, 0});
    }
    void Tame() {
        // The taming events are dropped, so the log a test sees begins with its own calls.
        service->TameDog();
        log.clear();
    }
    // The slot's scene starts: the service binds and announces the record.
    void Load() { SaveSystem::OnLoadSave.Invoke(*saves->Data()); }

    // The components belong to their game objects; these pointers just borrow them.
    SaveSystem* saves = nullptr;
    std::shared_ptr<DogConfig> config;
    DogService* service = nullptr;
    GameController* controller = nullptr;
    PlayerManager* player = nullptr;
    // In the order the events were raised. It grows until a test or Tame() clears it.
    std::vector<std::string> log;
};

}  // namespace kvtest
