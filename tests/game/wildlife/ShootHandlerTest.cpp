/*
 * Fires the player's weapons through the shoot handler and the shoot panel, and checks what
 * follows in ammunition, announcements, hits and camera state. The fixture builds the player, then
 * writes the handler's static events into one ordered log, so a test can compare both which
 * announcements came and in what order. A typical test puts a weapon in hand, aims, fires and
 * reads the log, the inventory or a target; taking the weapon and aiming both clear the log, so it
 * starts at the shot. A second, parameterised fixture gives the same panel real buttons and times
 * how long they rest after a shot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/TempDir.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemsContent.h"
#include "game/player/HealthController.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PlayerTest.h"
#include "game/progression/TutorialStateSetting.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/Hittable.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/progression/TaskSystem.h"
#include "game/ui/ShootPanelUI.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/wildlife/CombatPrefabs.h"
#include "game/wildlife/WildlifePrefabs.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/ShootHandler.h"

namespace {

using engine::Vector3;

// Anything that can be shot, remembering what reached it.
class ShotTarget : public Hittable {
public:
    void Hit(HitData& hit) override {
        // A hit that is not a shot is still recorded, with a null weapon, so the size of hits
        // counts whatever arrived.
        const auto* shot = dynamic_cast<const ShotHitData*>(&hit);
        hits.push_back({shot ? shot->Weapon : nullptr, hit.Attacker.Get(), hit.HitPosition, hit.Damage});
    }
    // Values copied out of the hit, since the HitData belongs to the caller and the test reads
    // these after Shot has returned.
    struct Received {
        const Weapon* weapon;
        engine::GameObject* attacker;
        Vector3 at;
        float damage;
    };
    std::vector<Received> hits;
};

// The player prefab on its flat ground, facing +z, with the game's weapons, a save system and a
// shoot panel without widgets (its presses and its answers to the shooting are what count), and a
// log of the shooting's announcements.
class ShootHandlerTest : public kvtest::PlayerTest {
protected:
    ShootHandlerTest() {
        // Directory and store are set to the temporary directory before the save system is
        // created, so that what it reads or writes through them stays inside the test.
        engine::DataDirectory::Set(dir.path());
        engine::SaveStore::SetCurrent(std::make_unique<engine::SaveStore>(dir.path()));
        // A fixture is constructed anew for each test, while the registry outlives it; the Has
        // checks keep a later test in the same process from registering the prefabs twice.
        if (!engine::PrefabRegistry::Has("Model")) engine::RegisterAnimationPrefabs();
        if (!engine::PrefabRegistry::Has("Primitive")) engine::RegisterRenderPrefabs();
        if (!engine::PrefabRegistry::Has("Arrow")) RegisterCombatPrefabs();
        saves = engine::GameObject::Create("SaveSystem", *world)->AddComponent<SaveSystem>();
        // Sets up the player and the manager, which the next two lines dereference, so it cannot
        // move below them.
        Build();
        shooter = player->GetComponent<ShootHandler>();
        inventory = manager->Inventory();
        panel = engine::GameObject::Create("ShootPanel", *world)->AddComponent<ShootPanelUI>();
        panel->SetShootHandler(shooter);
        // Recording starts before OnLoadSave below, so loading may leave entries in the log;
        // InHand clears them.
        Record(ShootHandler::OnCancelAim, "CancelAim");
        Record(ShootHandler::OnShowAimButton, "ShowAimButton");
        Record(ShootHandler::OnHideAimButton, "HideAimButton");
        Record(ShootHandler::OnPistolReload, "PistolReload");
        Record(ShootHandler::OnRifleReload, "RifleReload");
        Record(ShootHandler::OnShotgunReload, "ShotgunReload");
        ShootHandler::OnEmptyBullets.Add([this](WeaponTypes t) { log.push_back("EmptyBullets " + std::string(engine::EnumName(t))); });
        ShootHandler::OnCallThought.Add([this](const std::string& text) { log.push_back("Thought " + text); });
        ShootHandler::OnShoot.Add([this](WeaponTypes t) { log.push_back("Shoot " + std::string(engine::EnumName(t))); });
        // std::to_string prints six decimals, so 0.58f is logged as "0.580000". Expected entries
        // are built with the same call rather than typed by hand.
        ShootHandler::OnDelayToEnableShotButton.Add([this](float s) { log.push_back("Delay " + std::to_string(s)); });
        // Pellets are counted instead of logged, as their number comes from the tuning and would
        // lengthen the log by that much. Clearing the log leaves this count alone.
        ShootHandler::OnShotgunBulletHit.Add([this](Vector3) { ++pelletHits; });
        SaveData data;
        shooter->OnLoadSave(data);
    }
    // The lambdas capture this and the events are static, so a subscription left behind would call
    // into a destroyed fixture during the next test.
    ~ShootHandlerTest() override {
        for (auto* e : {&ShootHandler::OnCancelAim, &ShootHandler::OnShowAimButton, &ShootHandler::OnHideAimButton,
                        &ShootHandler::OnPistolReload, &ShootHandler::OnRifleReload, &ShootHandler::OnShotgunReload})
            e->Clear();
        ShootHandler::OnEmptyBullets.Clear();
        ShootHandler::OnCallThought.Clear();
        ShootHandler::OnShoot.Clear();
        ShootHandler::OnDelayToEnableShotButton.Clear();
        ShootHandler::OnShotgunBulletHit.Clear();
    }

    void Record(engine::Event<>& event, const char* name) {
        // The lambda keeps the pointer, not a copy of the text; the names passed in are literals,
        // which live long enough.
        event.Add([this, name] { log.push_back(name); });
    }
    static const Item* ItemNamed(const char* name) { return ItemsContent::Game().Find(name); }
    // Ammunition goes in before the weapon, so the weapon is already loaded when it comes to hand.
    // With no ammunition named, or zero rounds, the weapon is held empty.
    const Weapon* InHand(const char* weapon, const char* ammunition = nullptr, int rounds = 0) {
        if (ammunition && rounds > 0) inventory->Add(ItemNamed(ammunition), rounds, 100.0f);
        inventory->AddFromVision(ItemNamed(weapon), 1, 100.0f);
        // Picking up the weapon is relied on to make it the active item. A test that already holds
        // a weapon selects the new one itself, as the knife test does through the hotbar.
        EXPECT_EQ(inventory->ActiveItem(), ItemNamed(weapon));
        log.clear();
        return ItemNamed(weapon)->GetWeapon();
    }
    // Aims through the panel, as the aim button does, and lets the transitions finish.
    void Aim() {
        panel->OnStartAim();
        // A failed ASSERT returns from Aim alone: the calling test carries on, not aiming and with
        // its log uncleared, so read this failure before the ones after it.
        ASSERT_TRUE(shooter->IsAiming());
        // Half a second at the 60 frames a second these tests count with.
        Frames(30);
        log.clear();
    }
    engine::VirtualCamera* Rig() const {
        return player->transform()->FindDeep("PlayerVirtualCamera")->gameObject()->GetComponent<engine::VirtualCamera>();
    }
    engine::Camera* Optic() const {
        return player->transform()->FindDeep("OpticCamera")->gameObject()->GetComponent<engine::Camera>();
    }
    engine::Transform* Camera() const { return player->transform()->FindDeep("PlayerVirtualCamera"); }
    // A box across the line of fire, `distance` ahead of the camera.
    engine::GameObject* Wall(float distance, Vector3 size = {4, 4, 0.2f}) {
        auto* go = engine::GameObject::Create("Wall", *world);
        // Only the position follows the camera. The box keeps the world's axes, so it stands
        // square to the shot as long as the player faces +z. Its centre is at `distance`, so its
        // near face is half its depth closer.
        go->transform()->SetPosition(Camera()->position() + Camera()->forward() * distance);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }

    kvtest::TempDir dir;
    SaveSystem* saves = nullptr;
    ShootHandler* shooter = nullptr;
    InventoryManager* inventory = nullptr;
    ShootPanelUI* panel = nullptr;
    std::vector<std::string> log;
    int pelletHits = 0;
};

using Log = std::vector<std::string>;

TEST_F(ShootHandlerTest, TheLastCartridgeIsFiredThenAimEndsWithTheEmptyAmmunitionNews) {
    InHand("Pistol", "PistolRounds", 1);
    Aim();
    // The cartridge is spent here, at the shot, but the news of the empty weapon waits for
    // FinishShot; that is why the log is compared twice.
    shooter->Shot();
    EXPECT_EQ(inventory->GetAmmoCount(WeaponTypes::Pistol), 0);
    EXPECT_EQ(log, (Log{"Shoot Pistol"}));
    log.clear();
    // The tests call this by hand in place of the end of the shot animation. With the count at 0
    // it ends the aim; with rounds left, as in the next test, it announces the delay instead.
    shooter->FinishShot();
    // The panel answers the cancel by finishing the aim, which the handler confirms at once.
    EXPECT_EQ(log, (Log{"CancelAim", "EmptyBullets Pistol", "Thought " + engine::Localized("Thought_NoPistolAmmo"),
                        "PistolReload"}));
    EXPECT_FALSE(shooter->IsAiming());
}

TEST_F(ShootHandlerTest, AShotWithAmmunitionLeftRestsTheButtonsForTheWeaponsDelay) {
    InHand("Pistol", "PistolRounds", 3);
    Aim();
    shooter->Shot();
    shooter->FinishShot();
    EXPECT_EQ(inventory->GetAmmoCount(WeaponTypes::Pistol), 2);
    // The rest is announced before the reload, and neither CancelAim nor EmptyBullets appears, as
    // two of the three rounds remain.
    EXPECT_EQ(log, (Log{"Shoot Pistol", "Delay " + std::to_string(0.58f), "PistolReload"}));
    EXPECT_TRUE(shooter->IsAiming());
}

TEST_F(ShootHandlerTest, ASignalWithoutAmmunitionFiresNothingAndEndsAim) {
    InHand("Pistol");
    // Goes straight to the handler because the panel turns down an aim press without ammunition,
    // and then Shot would not be reached in this state.
    shooter->TryToStartAim();
    // The target stands in the line of fire, so an empty hits list means that nothing was fired,
    // not that the shot missed.
    ShotTarget* target = Wall(5)->AddComponent<ShotTarget>();
    log.clear();
    shooter->Shot();
    EXPECT_TRUE(target->hits.empty());
    // Compared with firing the last cartridge, there is no EmptyBullets and no reload: the aim
    // ends and the player has the thought.
    EXPECT_EQ(log, (Log{"CancelAim", "Thought " + engine::Localized("Thought_NoPistolAmmo")}));
}

// The shot reaches the first Hittable on the struck collider, else above it, else below it.
TEST_F(ShootHandlerTest, AHitIsResolvedOnTheObjectItsParentsThenItsChildren) {
    const Weapon* pistol = InHand("Pistol", "PistolRounds", 10);
    Aim();
    enum class Where { Self, Parent, Child };
    for (Where where : {Where::Self, Where::Parent, Where::Child}) {
        // Each round puts its wall at the same place, so the one before has to be gone by then or
        // it could take the shot.
        engine::GameObject* wall = Wall(6);
        auto* holder = engine::GameObject::Create("Holder", *world);
        ShotTarget* target = nullptr;
        if (where == Where::Self) target = wall->AddComponent<ShotTarget>();
        if (where == Where::Parent) {
            wall->transform()->SetParent(holder->transform(), true);
            target = holder->AddComponent<ShotTarget>();
        }
        if (where == Where::Child) {
            auto* child = engine::GameObject::Create("Child", *world);
            child->transform()->SetParent(wall->transform(), false);
            target = child->AddComponent<ShotTarget>();
        }
        Frame();
        // Three shots are fired without a FinishShot between them; the handler accepts that, and 3
        // of the 10 rounds are used.
        shooter->Shot();
        ASSERT_EQ(target->hits.size(), 1u) << static_cast<int>(where);
        const ShotTarget::Received& hit = target->hits.front();
        EXPECT_EQ(hit.weapon, pistol);
        EXPECT_EQ(hit.attacker, player);
        EXPECT_FLOAT_EQ(hit.damage, pistol->GetDamage());
        // At the wall's near face, not its centre.
        EXPECT_NEAR((hit.at - Camera()->position()).magnitude(), 5.9f, 0.02f);
        // The wall goes before the holder. In the Parent round the wall is the holder's child, so
        // destroying the holder first would take the wall along and leave this pointer dangling.
        engine::DestroyImmediate(wall);
        engine::DestroyImmediate(holder);
    }
}

TEST_F(ShootHandlerTest, AHeadShotIsScaledByTheZoneItStrikes) {
    if (!engine::PrefabRegistry::Has("Wolf")) RegisterWildlifePrefabs();
    const Weapon* pistol = InHand("Pistol", "PistolRounds", 2);
    Aim();
    engine::GameObject* wolfObject = engine::Instantiate("Wolf", Camera()->position() + Vector3{0, 0, 8});
    auto* wolf = wolfObject->GetComponent<AIController>();
    // Called before the health is read, so that `before` is the health of a finished animal.
    wolf->Create();
    // Put the head on the line of fire.
    const Vector3 head = wolfObject->transform()->Find("Head")->position();
    // The camera's x and y with the head's own z. Adding line minus head to the wolf therefore
    // shifts it sideways and up or down but not in depth: a head 0.7 below the camera lifts the
    // whole wolf by 0.7.
    const Vector3 line = Camera()->position() + Vector3{0, 0, head.z - Camera()->position().z};
    wolfObject->transform()->SetPosition(wolfObject->transform()->position() + (line - head));
    const float before = wolf->GetAbsoluteHealth();
    Frame();
    shooter->Shot();
    // The health must exceed the doubled damage, or a wolf brought down to zero would lose less
    // than the full amount and the comparison below would say nothing about the scale.
    ASSERT_GT(before, 2.0f * pistol->GetDamage());
    EXPECT_NEAR(before - wolf->GetAbsoluteHealth(), 2.0f * pistol->GetDamage(), 1e-3f);
}

TEST_F(ShootHandlerTest, ShotgunPelletsFlyStraightFirstAndSpreadWithinTheirBound) {
    // A fixed seed gives the same pellets on each run, so the check that some pellet leaves the
    // axis does not depend on luck.
    engine::Random::InitState(7);
    const Vector3 forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    const std::vector<Vector3> directions = ShootHandler::PelletDirections(forward, right, up, 6, 1.5f);
    ASSERT_EQ(directions.size(), 6u);
    EXPECT_EQ(directions[0], forward);
    // Each pellet aims at most 0.1 x angle off the axis per direction, on a plane 8 m ahead.
    const float bound = std::atan(0.1f * 1.5f * std::sqrt(2.0f) / 8.0f);
    bool spread = false;
    for (std::size_t i = 1; i < directions.size(); ++i) {
        const Vector3 d = directions[i].normalized();
        // Rounding can lift the dot product of two unit vectors slightly above 1, for which acos
        // returns NaN; the minimum prevents that.
        const float off = std::acos(std::min(1.0f, Vector3::Dot(d, forward)));
        // The worst case is a pellet at the corner: 0.15 off along both axes is 0.212 off the
        // centre, which at 8 m makes about 0.0265 radians, or 1.5 degrees.
        EXPECT_LE(off, bound + 1e-5f);
        spread = spread || off > 1e-4f;
    }
    EXPECT_TRUE(spread);
    // A count of zero or below still yields one pellet, so a shot is never without a direction.
    for (int count : {0, -3}) EXPECT_EQ(ShootHandler::PelletDirections(forward, right, up, count, 1.0f).size(), 1u);
}

TEST_F(ShootHandlerTest, EveryShotgunPelletThatStrikesAWallIsAnnounced) {
    InHand("Shotgun", "ShotgunShells", 2);
    Aim();
    // Ten by ten at 4 m is far wider than the spread, so no pellet can pass beside the wall and
    // the count must match the tuning exactly.
    Wall(4, {10, 10, 0.2f});
    Frame();
    shooter->Shot();
    EXPECT_EQ(pelletHits, shooter->GetTuning().shotgunBulletCount);
}

TEST_F(ShootHandlerTest, TakingAKnifeWhileAimingTheRifleLeavesAimAndRestoresTheView) {
    InHand("Rifle", "RifleRounds", 5);
    // Read before aiming, as the aim narrows the lens and this is the value it must come back to.
    const float wide = Rig()->lens().fieldOfView;
    ASSERT_FLOAT_EQ(shooter->DefaultFov(), wide);
    Aim();
    EXPECT_NEAR(Rig()->lens().fieldOfView, shooter->GetTuning().sniperFov, 0.02f);
    EXPECT_TRUE(Optic()->enabled());
    inventory->AddFromVision(ItemNamed("Knife"), 1, 100.0f);
    // With the rifle in hand the knife does not become active on pickup, so slot 1 is chosen
    // explicitly.
    inventory->UseHotbarItem(1);
    ASSERT_EQ(inventory->ActiveItem(), ItemNamed("Knife"));
    // The log starts after Aim, so these three entries belong to the switch to the knife.
    // HideAimButton comes twice, and a listener has to bear the repetition.
    EXPECT_EQ(log, (Log{"CancelAim", "HideAimButton", "HideAimButton"}));
    EXPECT_FALSE(shooter->IsAiming());
    // The handler and the panel each answer for their own aim state; a change that ends one must
    // end the other.
    EXPECT_FALSE(panel->IsAiming());
    Frames(30);
    // The aim flags fall at once, while the lens needs the frames above to travel back, so the
    // view is checked after them.
    EXPECT_NEAR(Rig()->lens().fieldOfView, wide, 0.02f);
    EXPECT_FALSE(Optic()->enabled());
    EXPECT_NEAR(Camera()->localPosition().magnitude(), 0.0f, 1e-4f);
}

TEST_F(ShootHandlerTest, DeathWhileAimingTheRifleEndsAimAndTheOpticGoesOffAfterTheTransition) {
    InHand("Rifle", "RifleRounds", 5);
    Aim();
    HealthController::OnDie.Invoke(DamageType::Animal);
    EXPECT_FALSE(shooter->IsAiming());
    // The length of the transition in frames, rounded down. If it lasted 0.25 s, that would be 15
    // frames: the optic is still on after 12 and must be off after 18.
    const int transitionFrames = static_cast<int>(shooter->GetTuning().cameraMovementTime * 60.0f);
    Frames(transitionFrames - 3);
    EXPECT_TRUE(Optic()->enabled());
    Frames(6);
    EXPECT_FALSE(Optic()->enabled());
    EXPECT_NEAR(Rig()->lens().fieldOfView, shooter->DefaultFov(), 0.02f);
}

TEST_F(ShootHandlerTest, ACompletedTaskEndsAim) {
    InHand("Bow", "Arrow", 3);
    Aim();
    ASSERT_TRUE(panel->IsAiming());
    TaskSystem::OnTaskComplete.Invoke(4, "Hunt");
    // One event, without any button press, has to end the aim on both sides.
    EXPECT_FALSE(panel->IsAiming());
    EXPECT_FALSE(shooter->IsAiming());
}

TEST_F(ShootHandlerTest, ATutorialStepThatForbidsLeavingKeepsAimThroughTheCancelAndDeath) {
    InHand("Bow", "Arrow", 3);
    TutorialStateSetting step;
    step.Shot.CanEnterAim = true;
    step.Shot.CanExitAim = false;
    step.Shot.CanShoot = true;
    // The tutorial is started before its step is sent, and the step is sent before Aim, since it
    // also decides whether aiming may begin.
    TutorialUI::OnStartTutorial.Invoke();
    TutorialUI::OnUpdateTutorialState.Invoke(step);
    Aim();
    EXPECT_TRUE(panel->TutorialBlocksExitAim());
    EXPECT_FALSE(shooter->TutorialAllowsExitAim());
    // Two ways out of the aim are tried in a row, the button and the death; under this step
    // neither may work.
    panel->OnCancelAim();
    HealthController::OnDie.Invoke(DamageType::Animal);
    EXPECT_TRUE(shooter->IsAiming());
    EXPECT_TRUE(panel->IsAiming());
    step.Shot.CanExitAim = true;
    // Changing the local step is not enough by itself; it is sent again so that the panel and the
    // handler work with the new permission.
    TutorialUI::OnUpdateTutorialState.Invoke(step);
    panel->OnCancelAim();
    EXPECT_FALSE(shooter->IsAiming());
}

}  // namespace

namespace {

// One weapon with its ammunition and the seconds its buttons rest, counted from the end of the
// shot animation.
struct PanelCase {
    const char* weapon;
    const char* ammunition;
    float delay;
};

// The panel with its buttons, over the same player.
class ShootPanelTest : public ShootHandlerTest, public ::testing::WithParamInterface<PanelCase> {
protected:
    // The base constructor has already created the panel and given it the handler; here the same
    // panel receives its widgets.
    ShootPanelTest() {
        auto button = [this](const char* name) {
            return engine::GameObject::Create(name, *world)->AddComponent<engine::Button>();
        };
        ShootPanelUI::Parts parts;
        parts.shootPanel = engine::GameObject::Create("Shots", *world);
        parts.leftShotButton = button("ShotButton");
        parts.rightShotButton = button("RightShotButton");
        parts.cancelButton = button("CancelButton");
        parts.aimButton = button("AimButton");
        // The two sprites are plain marker strings, so a test can tell from AimButtonSprite which
        // one the panel has chosen.
        parts.aimButtonHaveBullets = "loaded";
        parts.aimButtonEmptyBullets = "empty";
        parts.aimButtonImage = parts.aimButton->gameObject()->AddComponent<engine::Image>();
        panel->SetParts(parts);
        ShootPanelUI::OnCallThought.Add([this](const std::string& text) { log.push_back("PanelThought " + text); });
    }
    ~ShootPanelTest() override { ShootPanelUI::OnCallThought.Clear(); }
};

// From the end of the shot animation the three buttons rest for the weapon's delay.
TEST_P(ShootPanelTest, AShotRestsTheButtonsForTheWeaponsDelay) {
    const PanelCase& c = GetParam();
    InHand(c.weapon, c.ammunition, 3);
    EXPECT_EQ(panel->AimButtonSprite(), "loaded");
    Aim();
    // The callback below stamps `finishedAt` with the loop's current frame, so both share this
    // counter; -1 means not seen yet.
    int frame = 0, finishedAt = -1, enabledAt = -1;
    const auto token = PlayerHandsView::OnFinishShotSignal.Add([&] { finishedAt = frame; });
    panel->OnShootButtonClick();
    EXPECT_FALSE(panel->AreShotButtonsInteractable());
    // Stops after 240 frames, 4 seconds, which leaves room for the animation and the longest rest
    // of 1.5 s; a signal that never comes fails the test instead of hanging it.
    for (frame = 1; frame < 240 && enabledAt < 0; ++frame) {
        Frame();
        // The end of the animation is required first, so that buttons enabled before it could not
        // be taken for the end of the rest.
        if (finishedAt >= 0 && panel->AreShotButtonsInteractable()) enabledAt = frame;
    }
    // The callback refers to local variables, so it must go before the assertions below can leave
    // the test.
    PlayerHandsView::OnFinishShotSignal.Remove(token);
    ASSERT_GE(finishedAt, 0) << "the shot animation never ended";
    ASSERT_GE(enabledAt, 0);
    // For the pistol 0.58 s is 34.8 frames; a tolerance of 2.5 frames accepts 33 to 37.
    EXPECT_NEAR((enabledAt - finishedAt) / 60.0f, c.delay, 2.5f / 60.0f) << c.weapon;
    // Three rounds less one: the click fired exactly once.
    EXPECT_EQ(inventory->GetAmmoCount(ItemNamed(c.weapon)->GetWeapon()->WeaponType), 2);
}

// Both bows shoot the same arrows but rest for different times, so the delay belongs to the weapon
// and not to its ammunition.
INSTANTIATE_TEST_SUITE_P(EveryRangedWeapon, ShootPanelTest,
                         ::testing::Values(PanelCase{"Pistol", "PistolRounds", 0.58f},
                                           PanelCase{"Rifle", "RifleRounds", 1.5f},
                                           PanelCase{"Shotgun", "ShotgunShells", 1.5f},
                                           PanelCase{"Bow", "Arrow", 1.5f},
                                           PanelCase{"CompoundBow", "Arrow", 1.0f}));

TEST_F(ShootHandlerTest, AnAimPressWithoutAmmunitionOnlyThinksAboutIt) {
    InHand("Pistol");
    std::vector<std::string> thoughts;
    ShootPanelUI::OnCallThought.Add([&thoughts](const std::string& text) { thoughts.push_back(text); });
    panel->OnStartAim();
    // Cleared before `thoughts` goes out of scope, since the lambda writes to it by reference.
    ShootPanelUI::OnCallThought.Clear();
    EXPECT_FALSE(panel->IsAiming());
    EXPECT_FALSE(shooter->IsAiming());
    EXPECT_EQ(thoughts, (std::vector<std::string>{engine::Localized("Thought_NoPistolAmmo")}));
}

}  // namespace
