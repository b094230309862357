/*
 * Builds a small playable scene for the player tests: a game controller, flat ground and the
 * player prefab, with the parts under test kept as pointers. A test calls Build first, since the
 * pointers are null until then; it then drives the parts directly, by keys or by the game's static
 * events, and lets frames pass. Screen and input are shared state outside the world, so both the
 * constructor and the destructor put them in a known state.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/character/CharacterMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/Screen.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/player/ControlUI.h"
#include "game/player/FirstPersonCharacter.h"
#include "game/player/FirstPersonCharacterInput.h"
#include "game/player/FirstPersonCharacterLookInput.h"
#include "game/player/HealthController.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerPrefabs.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/SingletonInstances.h"
#include "support/TestWorld.h"

namespace kvtest {

// The player prefab standing on a large flat box, with a game controller for `scene`.
class PlayerTest : public WorldTest {
protected:
    PlayerTest() {
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        if (!engine::PrefabRegistry::Has("Player")) RegisterPlayerPrefabs();
    }
    // The world goes first, so its objects are destroyed while the singleton instances and the
    // input are still in place; only then is the shared state cleared for the next test.
    ~PlayerTest() override {
        world.reset();
        SingletonInstances::ClearAll();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // The game controller has its scene set before the player is instantiated. The pointers taken
    // here refer to objects of the world and are valid only as long as those live.
    void Build(SceneNames scene = SceneNames::SCENE_01) {
        auto* controllerObject = engine::GameObject::Create("GameController", *world);
        controllerObject->AddComponent<GameController>()->SetScene(scene);
        auto* ground = engine::GameObject::Create("Ground", *world);
        // A box 1 high centred at -0.5 has its top face at 0, the height at which the player is
        // placed.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
        player = engine::Instantiate("Player", engine::Vector3{0, 0, 0});
        manager = player->GetComponent<PlayerManager>();
        controller = player->GetComponent<MobileController>();
        character = player->GetComponent<FirstPersonCharacter>();
        input = player->GetComponent<FirstPersonCharacterInput>();
        look = player->GetComponent<FirstPersonCharacterLookInput>();
        health = player->GetComponent<HealthController>();
        weight = player->GetComponent<InventoryWeightHandler>();
        controls = world->FindByPath("PlayerControls")->GetComponent<ControlUI>();
        moveStick = world->FindByPath("PlayerControls/MoveJoystick")->GetComponent<engine::OnScreenJoystick>();
        touchField = world->FindByPath("PlayerControls/TouchField")->GetComponent<engine::OnScreenJoystick>();
        jumpButton = world->FindByPath("PlayerControls/JumpButton");
        crawlButton = world->FindByPath("PlayerControls/CrawlButton");
        // Lets the first updates run before a test looks at anything.
        Frames(2);
    }
    bool JumpShown() const { return jumpButton->activeSelf(); }
    bool JumpInteractable() const { return jumpButton->GetComponent<engine::Button>()->interactable(); }
    bool CrawlShown() const { return crawlButton->activeSelf(); }

    engine::GameObject* player = nullptr;
    PlayerManager* manager = nullptr;
    MobileController* controller = nullptr;
    FirstPersonCharacter* character = nullptr;
    FirstPersonCharacterInput* input = nullptr;
    FirstPersonCharacterLookInput* look = nullptr;
    HealthController* health = nullptr;
    InventoryWeightHandler* weight = nullptr;
    ControlUI* controls = nullptr;
    engine::OnScreenJoystick* moveStick = nullptr;
    engine::OnScreenJoystick* touchField = nullptr;
    engine::GameObject* jumpButton = nullptr;
    engine::GameObject* crawlButton = nullptr;
};

}  // namespace kvtest
