#include "game/ui/PauseMenuPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/shell/windows/ConfirmationWindow.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/PauseUI.h"

using engine::Color;
using engine::GameObject;

// A dimmed screen with one card: the options on the left (six switches and the look
// sensitivity), the slot's difficulty and the time survived at the top right, Continue as the
// widest button under them, then save, exit and stuck, and a row of small shop, leaderboard and
// restore buttons at the bottom, the subscription's under Restore.
void BuildPauseMenu(engine::World& world, const std::string& leaderboardId) {
    // Above the HUD (10), the inventory with its hotbar (60, 61) and the game-over screen, under
    // the shared dialog and the cutscene.
    auto* canvas = engine::CreateScreenCanvas(world, "PauseUI", 70);
    GameObject* window = engine::CreateWidget(world, "Window", canvas->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    window->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* group = window->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    GameObject* card = menu::DimmedCard(world, window, {1000, 620});

    PauseUI::Parts parts;
    menu::Label(world, "Header", card, {0, 265}, {900, 60}, 40, "Pause_Header");

    GameObject* options = engine::CreateWidget(world, "Options", card, {0.5f, 0.5f}, {-245, -20}, {440, 500});
    const char* switchNames[PauseUI::SwitchCount] = {"Sound", "Vibrate", "Music", "Joystick", "Cursor", "AutoPickup"};
    const char* switchKeys[PauseUI::SwitchCount] = {"Settings_Sound", "Settings_Vibrate",      "Menu_Music",
                                                    "Pause_DynamicJoystick", "Menu_Cursor", "Menu_AutoPickup"};
    for (size_t i = 0; i < PauseUI::SwitchCount; ++i)
        parts.switches[i] = menu::Switch(world, switchNames[i], options, {0, 200.0f - 58.0f * static_cast<float>(i)},
                                         420, switchKeys[i]);
    parts.sensitivity = menu::Slider(world, "Sensitivity", options, {0, -170}, 420, "Settings_Sensivity", 1, 10,
                                     &parts.sensitivityValue);

    GameObject* actions = engine::CreateWidget(world, "Actions", card, {0.5f, 0.5f}, {245, -20}, {440, 500});
    parts.difficulty = menu::Label(world, "Difficulty", actions, {0, 220}, {440, 34}, 22, "", menu::Muted);
    parts.survived = menu::Label(world, "Survived", actions, {0, 186}, {440, 34}, 22, "", menu::Muted);
    // A finished speedrun's time and code, over the buttons (hidden without one).
    GameObject* speedrun = engine::CreateWidget(world, "Speedrun", actions, {0.5f, 0.5f}, {0, 130}, {440, 70});
    parts.speedrun = speedrun;
    parts.speedrunHeader = menu::Label(world, "Header", speedrun, {-110, 14}, {220, 30}, 20);
    parts.speedrunTime = menu::Label(world, "Time", speedrun, {-110, -16}, {220, 30}, 24);
    // A code ("ABCDEF-3723004-0123456789") holds 25 characters or more: small enough to stay on one
    // line under its caption.
    parts.speedrunCode = menu::Label(world, "RunCode", speedrun, {115, 0}, {230, 64}, 15, "", menu::Muted);
    menu::Label(world, "Invite", speedrun, {0, -44}, {440, 24}, 16, "Speedrun_DiscordInvite", menu::Muted);
    speedrun->SetActive(false);

    parts.continueButton = menu::TextButton(world, "ContinueButton", actions, {0, 60}, {400, 76}, menu::Go,
                                            "Pause_Continue", 30);
    // Escape leaves the menu as Continue does; a question over the menu takes the key first.
    parts.continueButton->SetShortcutKey("escape");
    parts.saveButton = menu::TextButton(world, "SaveButton", actions, {-105, -30}, {190, 60}, menu::Plain, "Pause_Save");
    GameObject* done = engine::CreateWidget(world, "SaveDone", actions, {0.5f, 0.5f}, {-105, -30}, {190, 60});
    menu::Label(world, "Text", done, {0, 0}, {190, 56}, 22, "Pause_SaveDone", PauseUI::SaveDoneColour);
    done->SetActive(false);
    parts.saveDone = done;
    parts.exitButton = menu::TextButton(world, "ExitButton", actions, {105, -30}, {190, 60}, menu::Warn,
                                        "Pause_ExitToMenu");
    parts.stuckButton = menu::TextButton(world, "StuckButton", actions, {0, -104}, {400, 56}, menu::Plain,
                                         "Pause_ImStucked", 22);
    parts.shopButton = menu::TextButton(world, "ShopButton", actions, {-140, -190}, {124, 52},
                                        Color(0.6f, 0.47f, 0.15f, 1), "Shop_Header", 20);
    parts.leaderboardButton = menu::TextButton(world, "LeaderboardButton", actions, {0, -190}, {124, 52}, menu::Plain,
                                               "Pause_Leaderboard", 18);
    parts.restoreButton = menu::TextButton(world, "RestoreButton", actions, {140, -190}, {124, 52}, menu::Plain,
                                           "Pause_RestorePurchases", 16);
    // Under Restore, hidden until the store says the player could subscribe.
    parts.subscriptionButton = menu::TextButton(world, "SubscriptionButton", actions, {140, -246}, {124, 44},
                                                Color(0.2f, 0.45f, 0.7f, 1), "Subscription_Header", 15);
    parts.subscriptionButton->gameObject()->SetActive(false);

    // The scene's one yes/no dialog, over every screen: the pause menu's exit and stuck questions
    // and the exits' travel question.
    auto* dialogCanvas = engine::CreateScreenCanvas(world, "ConfirmationCanvas", 75);
    GameObject* dialog = engine::Instantiate("ConfirmationWindow", dialogCanvas->transform());
    parts.confirmation = dialog ? dialog->GetComponent<ConfirmationWindow>() : nullptr;

    auto* menu = window->AddComponent<PauseUI>();
    menu->SetCanvasGroup(group);
    menu->SetParts(parts);
    menu->SetLeaderboardId(leaderboardId);
}
