/*
 * Drives the player's arms through equip, aim, shoot and hit calls and through game-wide events,
 * lets frames pass, and checks the visible models, the animator and the signals sent. The fixture
 * hangs the arms on a camera under a player object and records the static hit and shot signals in
 * one list, so their order can be compared. Timing matters: an equip call changes state at once
 * but shows its model later, and a second one inside the lock is lost. Several tests therefore
 * wait just short of a limit and then just past it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/AnimationPrefabs.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Screen.h"
#include "game/inventory/ClothSlot.h"
#include "game/inventory/ItemsContent.h"
#include "game/minigames/MiniGame.h"
#include "game/player/PlayerHandsPrefab.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PlayerManager.h"
#include "game/player/RunController.h"
#include "game/player/Torch.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "support/TestVehicle.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace kvtest {
namespace {

using Hands = PlayerHandsView;

// The arms as the player prefab builds them, under a hands camera, for a player whose inventory
// is the fixture's.
class PlayerHandsViewTest : public InventoryManagerTest {
protected:
    // Registers the two prefab sets only when absent, since the registry outlives one fixture. The
    // player manager gets the fixture's inventory before the arms are built. The four handler
    // tokens are pushed in the order start hit, hit, shot, finish shot, and the destructor relies
    // on that order by index.
    PlayerHandsViewTest() {
        if (!engine::PrefabRegistry::Has("Model")) engine::RegisterAnimationPrefabs();
        if (!engine::PrefabRegistry::Has("Primitive")) engine::RegisterRenderPrefabs();
        auto* playerObject = engine::GameObject::Create("Player", *world);
        PlayerManager::Parts parts;
        parts.inventory = inventory;
        playerObject->AddComponent<PlayerManager>()->SetParts(parts);
        cameraObject = engine::GameObject::Create("HandsCamera", *world);
        cameraObject->transform()->SetParent(playerObject->transform(), false);
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetNearClipPlane(0.01f);
        camera->SetFarClipPlane(5.0f);
        world->BeginConstruction();
        view = BuildPlayerHands(cameraObject, 9);
        world->EndConstruction();
        animator = view->HandsAnimator();
        signals.push_back(Hands::OnStartHitSignal.Add([this] { heard.push_back("StartHit"); }));
        signals.push_back(Hands::OnHitSignal.Add([this] { heard.push_back("Hit"); }));
        signals.push_back(Hands::OnShotSignal.Add([this] { heard.push_back("Shot"); }));
        signals.push_back(Hands::OnFinishShotSignal.Add([this] { heard.push_back("FinishShot"); }));

        axe = MakeTool("Axe", ToolTypes::Axe);
        torch = MakeTool("Torch", ToolTypes::Torch);
        rifle = MakeWeapon("Rifle", WeaponTypes::Rifle);
        bow = MakeWeapon("Bow", WeaponTypes::Bow);
        compoundBow = MakeWeapon("CompoundBow", WeaponTypes::CompoundBow);
        arrows = MakeWeapon("Arrows", WeaponTypes::Bow, ItemFilterType::Ammunition);
    }
    // The signals are static and the handlers capture this fixture, so leaving one registered
    // would let a later test call into a destroyed object. Each index must match the position of
    // its push in the constructor.
    ~PlayerHandsViewTest() override {
        Hands::OnStartHitSignal.Remove(signals[0]);
        Hands::OnHitSignal.Remove(signals[1]);
        Hands::OnShotSignal.Remove(signals[2]);
        Hands::OnFinishShotSignal.Remove(signals[3]);
        engine::RenderSettings::Reset();
        engine::Screen::Reset();
    }

    engine::GameObject* Model(const char* path) const {
        engine::Transform* t = view->transform()->Find(std::string("RightArm/Grip/") + path);
        return t ? t->gameObject() : nullptr;
    }
    bool Shown(const char* path) const {
        engine::GameObject* go = Model(path);
        return go && go->activeSelf();
    }
    // Rounds to whole frames at 60 to the second: 0.05 gives 3 frames, 0.15 gives 9, 0.17 gives
    // 10, 0.35 gives 21.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    bool Bool(const char* name) const { return animator->GetBool(name); }

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    Hands* view = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<int> signals;
    std::vector<std::string> heard;
    Tool* axe = nullptr;
    Tool* torch = nullptr;
    Weapon* rifle = nullptr;
    Weapon* bow = nullptr;
    Weapon* compoundBow = nullptr;
    Weapon* arrows = nullptr;
};

// A tool locks changes for 0.15 s and a weapon for 0.2 s. The object in hand, the animator flag
// and the hit type switch within the call itself, while the model becomes visible only some frames
// afterwards.
TEST_F(PlayerHandsViewTest, TheChangeLockDropsRequestsInsteadOfQueueingThem) {
    ASSERT_NE(animator, nullptr);
    view->OnGettingTool(ToolTypes::Axe);
    EXPECT_TRUE(view->IsChangingObject());
    EXPECT_EQ(view->CurrentObjectInHands(), Model("Axe"));
    EXPECT_TRUE(Bool("Axe"));
    EXPECT_EQ(view->CurrentHitType(), Hands::HitTypes::Axe);
    EXPECT_FALSE(Shown("Axe")) << "the model shows a moment after the change begins";
    Seconds(0.05f);
    view->OnGettingWeapon(rifle);  // inside the tool's 0.15 s: dropped
    // 3 frames before the rifle request and 9 after it make 12, past the tool's lock of 9 frames.
    // A queued rifle would have taken over by now.
    Seconds(0.15f);
    EXPECT_TRUE(Shown("Axe"));
    EXPECT_FALSE(Shown("Rifle"));
    EXPECT_FALSE(Bool("Rifle"));
    EXPECT_FALSE(view->IsChangingObject());

    view->OnGettingWeapon(rifle);
    EXPECT_FALSE(Shown("Axe"));
    EXPECT_FALSE(Bool("Axe"));
    EXPECT_EQ(view->CurrentShotType(), Hands::ShotTypes::Rifle);
    // 10 frames are still inside the weapon's lock of 12, so the pickaxe is refused. The 3 frames
    // further on bring the total to 13, and the same request is accepted.
    Seconds(0.17f);
    view->OnGettingTool(ToolTypes::Pickaxe);  // a weapon locks for 0.2 s
    EXPECT_EQ(view->CurrentObjectInHands(), Model("Rifle"));
    Seconds(0.05f);
    EXPECT_TRUE(Shown("Rifle"));
    view->OnGettingTool(ToolTypes::Pickaxe);
    EXPECT_EQ(view->CurrentObjectInHands(), Model("Pickaxe"));
    EXPECT_EQ(view->CurrentShotType(), Hands::ShotTypes::Null);

    // Putting away is never locked.
    view->OnUnEquip();
    EXPECT_EQ(view->CurrentObjectInHands(), nullptr);
    EXPECT_FALSE(Shown("Pickaxe"));
    Seconds(0.2f);
    EXPECT_FALSE(Shown("Pickaxe")) << "a pending show does nothing once the hands are empty";
    EXPECT_EQ(animator->recentPlayRequests().back().state, "Change");
}

// The light outlasts the torch by the length of its fade: the torch goes inactive within the call,
// while the light dims over later frames and its object is switched off at the end.
TEST_F(PlayerHandsViewTest, TheTorchLightFadesInAndOutAndStaysWhenTheTorchIsTakenAgain) {
    inventory->AddFromVision(torch, 1, 80.0f);
    view->OnGettingTool(ToolTypes::Torch);
    engine::Light* light = view->transform()->Find("RightArm/Grip/TorchLight")->gameObject()->GetComponent<engine::Light>();
    Torch* burning = Model("Torch")->GetComponent<Torch>();
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(burning->IsActive());
    EXPECT_TRUE(light->gameObject()->activeSelf());
    EXPECT_LT(light->intensity(), 0.5f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(light->intensity(), 1.0f);

    view->OnGettingTool(ToolTypes::Torch);  // the same torch again: the light stays
    Seconds(0.3f);
    EXPECT_TRUE(burning->IsActive());
    EXPECT_TRUE(light->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(light->intensity(), 1.0f);

    view->OnGettingTool(ToolTypes::Axe);
    EXPECT_FALSE(burning->IsActive());
    // 3 frames in, the light must be strictly between dark and full; 9 more make 0.2 s, by when
    // the fade is over and the light object inactive.
    Seconds(0.05f);
    EXPECT_GT(light->intensity(), 0.0f);
    EXPECT_LT(light->intensity(), 1.0f);
    EXPECT_TRUE(light->gameObject()->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(light->gameObject()->activeSelf());

    // A weapon puts the torch out too.
    Seconds(0.2f);
    view->OnGettingTool(ToolTypes::Torch);
    Seconds(0.2f);
    view->OnGettingWeapon(rifle);
    EXPECT_FALSE(burning->IsActive());
    Seconds(0.2f);
    EXPECT_FALSE(light->gameObject()->activeSelf());
}

// Both bows share the arrows: the compound bow counts Bow ammunition too.
TEST_F(PlayerHandsViewTest, ThePreloadedArrowFollowsAimShotAndTheSecondAfter) {
    // The arrow model depends on the arrows carried, so aiming without them leaves it hidden. The
    // signal methods are called directly, shot before finish, which fixes the moment from which
    // the second is counted.
    view->OnGettingWeapon(bow);
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Bow"));
    EXPECT_FALSE(Shown("PreloadedArrow")) << "no arrows carried";
    view->OnStartAim();
    EXPECT_FALSE(Shown("PreloadedArrow"));
    view->OnCancelAim();

    inventory->Add(arrows, 2, 100.0f);
    view->OnStartAim();
    EXPECT_TRUE(Shown("PreloadedArrow"));
    view->OnShoot();
    EXPECT_TRUE(view->IsShooting());
    view->ShotSignal();
    EXPECT_FALSE(Shown("PreloadedArrow"));
    view->FinishShot();
    EXPECT_FALSE(view->IsShooting());
    // 54 frames fall short of the second, and 9 more make 63, just past it.
    Seconds(0.9f);
    EXPECT_FALSE(Shown("PreloadedArrow"));
    Seconds(0.15f);
    EXPECT_TRUE(Shown("PreloadedArrow")) << "back on the string a second after the shot";
    EXPECT_EQ(heard, (std::vector<std::string>{"Shot", "FinishShot"}));

    // The last arrow gone: no arrow after the next shot.
    inventory->Remove(arrows, 2, false);
    view->ShotSignal();
    view->FinishShot();
    Seconds(1.2f);
    EXPECT_FALSE(Shown("PreloadedArrow"));

    inventory->Add(arrows, 1, 100.0f);
    view->OnGettingWeapon(compoundBow);
    EXPECT_FALSE(Shown("PreloadedArrow"));
    Seconds(0.35f);
    EXPECT_TRUE(Shown("CompoundBow"));
    EXPECT_TRUE(Shown("PreloadedArrow"));
    EXPECT_EQ(view->CurrentShotType(), Hands::ShotTypes::Bow);
}

// No shot signal is called by hand here, unlike in the bow test: the signals have to come from the
// playing clips, so the waits must be long enough for the clips to reach them.
TEST_F(PlayerHandsViewTest, ARifleShotFlashesAndTheClipsRaiseEverySignal) {
    view->OnGettingWeapon(rifle);
    Seconds(0.5f);
    view->OnShoot();
    EXPECT_FALSE(view->IsShooting()) << "no shot before the rifle is lifted";
    view->OnStartAim();
    Seconds(0.3f);
    view->OnShoot();
    Seconds(0.1f);
    auto* flash = Model("Rifle/Muzzle")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->isPlaying());
    Seconds(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Shot", "FinishShot"}));
    EXPECT_FALSE(view->IsShooting());

    // A swing with a tool in hand raises the start and the impact; with empty hands only the impact.
    heard.clear();
    view->OnCancelAim();
    Seconds(0.3f);
    view->OnGettingTool(ToolTypes::Axe);
    Seconds(0.6f);
    view->OnSingleHit();
    EXPECT_TRUE(Bool("Hit"));
    // 21 frames are enough for a single hit to clear its own flag without OnStopHit. The further
    // second shows that no repeat swing adds another pair of signals.
    Seconds(0.35f);
    EXPECT_FALSE(Bool("Hit")) << "one swing";
    Seconds(1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"StartHit", "Hit"}));
    heard.clear();
    view->OnUnEquip();
    view->StartHitSignal();
    view->HitSignal();
    EXPECT_EQ(heard, std::vector<std::string>{"Hit"});
}

// A chop tap means two things: without an automatic swing it makes one hit, and during one it
// raises the animator's speed for a second. A new tap restarts that second.
TEST_F(PlayerHandsViewTest, ChopTapsSpeedTheAutomaticSwingUpForASecond) {
    view->OnChopHit();  // no automatic swing: a single one
    EXPECT_TRUE(Bool("Hit"));
    EXPECT_FALSE(view->IsAutoHit());
    Seconds(0.4f);
    view->OnStartHit();
    EXPECT_TRUE(view->IsAutoHit());
    view->OnChopHit();
    EXPECT_FLOAT_EQ(animator->speed(), Hands::AnimatorSpeedIncreaseKoef);
    Seconds(0.5f);
    view->OnChopHit();  // a second tap keeps the speed-up past the first one's second
    // Counted from the first tap this is 30 + 36 = 66 frames, over a second, but only 36 from the
    // second tap, so the speed must still be up. The next 30 make 66 from the second tap, and it
    // is back to 1.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(animator->speed(), Hands::AnimatorSpeedIncreaseKoef);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
    view->OnStopHit();
    EXPECT_FALSE(Bool("Hit"));
    EXPECT_FALSE(view->IsAutoHit());
}

// Running, a mini game and driving all lower the arms from rest to rest plus HideOffset, and
// walking again must not raise them during a mini game. The first two get 0.15 s to arrive, while
// entering a vehicle has to work within the call.
TEST_F(PlayerHandsViewTest, RunningMiniGamesAndVehiclesHideTheArms) {
    const engine::Vector3 rest = view->DefaultHandsPosition();
    const engine::Vector3 hidden = rest + Hands::HideOffset;
    auto at = [&](engine::Vector3 p) { return (view->transform()->localPosition() - p).magnitude() < 1e-4f; };
    view->OnStartHit();
    RunController::OnMovementTypeChanged.Invoke(ActivityTypes::Run);
    EXPECT_TRUE(view->IsHandsHiding());
    EXPECT_FALSE(Bool("Hit")) << "running stops the swing";
    Seconds(0.15f);
    EXPECT_TRUE(at(hidden));
    RunController::OnMovementTypeChanged.Invoke(ActivityTypes::Walk);
    EXPECT_TRUE(Bool("Walk"));
    EXPECT_FALSE(Bool("Run"));
    // 3 frames are half of the return; 6 more make 9, past its end.
    Seconds(0.05f);
    EXPECT_FALSE(at(rest)) << "the arms come back over 0.1 s";
    Seconds(0.1f);
    EXPECT_TRUE(at(rest));

    MiniGame::OnStartMiniGame.Invoke(MiniGameTypes::Lockpick);
    Seconds(0.15f);
    EXPECT_TRUE(at(hidden));
    // A change to Idle would raise the arms if only the movement were looked at; the mini game
    // holds them down until its finish event.
    RunController::OnMovementTypeChanged.Invoke(ActivityTypes::Idle);
    Seconds(0.15f);
    EXPECT_TRUE(at(hidden)) << "walking does not bring them up during a mini game";
    MiniGame::OnFinishMiniGame.Invoke(MiniGameTypes::Lockpick);
    Seconds(0.15f);
    EXPECT_TRUE(at(rest));

    VehicleDriverMode* driver = kvtest::MakeTestVehicle(*world, "Driver");
    ASSERT_TRUE(driver->TryEnterVehicle());
    EXPECT_TRUE(at(hidden)) << "at once";
    EXPECT_FALSE(camera->enabled());
    driver->TryExitVehicle();
    EXPECT_TRUE(camera->enabled());
    Seconds(0.15f);
    EXPECT_TRUE(at(rest));

    ASSERT_TRUE(driver->TryEnterVehicle());
    // Unlike TryExitVehicle, this way out leaves the hands camera off and the arms lowered, even
    // after 12 frames, longer than the normal return takes.
    driver->ForceExitVehicleOnPlayerDeath();
    Seconds(0.2f);
    EXPECT_TRUE(at(hidden)) << "after a death at the wheel the arms stay down";
    EXPECT_FALSE(camera->enabled());
}

// The sleeves take their material from the cloth in slot 1, where this test puts body clothes. An
// empty slot gives the bare material, but a cloth without sleeves changes nothing, so the result
// can depend on what was worn before.
TEST_F(PlayerHandsViewTest, TheSleevesFollowTheWornBodyCloth) {
    const Item* jacket = ItemsContent::Game().Find("Jacket");
    const Item* furCoat = ItemsContent::Game().Find("FurCoat");
    ASSERT_NE(jacket, nullptr);
    ASSERT_NE(furCoat, nullptr);
    engine::MeshRenderer* sleeve = view->transform()->Find("LeftArm/Sleeve")->gameObject()->GetComponent<engine::MeshRenderer>();
    ClothesHandler::Clothes clothes{};
    for (auto& slot : clothes) slot = std::make_shared<ClothSlot>();
    view->OnClothesChanged(clothes);
    const auto bare = view->SleeveMaterial();
    ASSERT_NE(bare, nullptr);

    clothes[1] = std::make_shared<ClothSlot>(furCoat, 1, 100.0f);
    view->OnClothesChanged(clothes);
    const auto fur = view->SleeveMaterial();
    EXPECT_NE(fur, bare);
    EXPECT_EQ(sleeve->sharedMaterial(), fur);
    clothes[1] = std::make_shared<ClothSlot>(jacket, 1, 100.0f);
    view->OnClothesChanged(clothes);
    EXPECT_NE(view->SleeveMaterial(), fur);
    EXPECT_NE(view->SleeveMaterial(), bare);

    // A body cloth without sleeves of its own keeps what the arms wore.
    const auto jacketSleeves = view->SleeveMaterial();
    clothes[1] = std::make_shared<ClothSlot>(MakeCloth("Vest", ClothTypes::Body), 1, 100.0f);
    view->OnClothesChanged(clothes);
    EXPECT_EQ(view->SleeveMaterial(), jacketSleeves);
    clothes[1] = std::make_shared<ClothSlot>();
    view->OnClothesChanged(clothes);
    EXPECT_EQ(view->SleeveMaterial(), bare);
    EXPECT_EQ(sleeve->sharedMaterial(), bare);
}

// Emptying the hands before the load makes sure that the axe seen afterwards comes from the save
// data and not from what was held. Pause and Resume show in the animator's speed, 0 and then 1.
TEST_F(PlayerHandsViewTest, ALoadTakesTheSavedHandAndThePauseFreezesTheArms) {
    inventory->AddFromVision(axe, 1, 60.0f);
    Seconds(0.3f);
    view->OnUnEquip();
    view->OnLoadSave(*saves->Data());
    EXPECT_EQ(view->CurrentObjectInHands(), Model("Axe"));
    view->Pause();
    EXPECT_FLOAT_EQ(animator->speed(), 0.0f);
    view->Resume();
    EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
}

// Drawn by its camera: the axe in hand stands in the lower right, and it moves with the swing.
TEST_F(PlayerHandsViewTest, TheHandsHoldTheToolOnScreen) {
    engine::Screen::SetSize(320, 180);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color::black());
    // The same layer number as given to BuildPlayerHands, so the camera draws the arms and leaves
    // out other layers.
    camera->SetCullingMask(engine::LayerMask(1 << 9));
    auto* sun = engine::GameObject::Create("Sun", *world)->AddComponent<engine::Light>();
    sun->transform()->SetEulerAngles({50, 30, 0});
    view->OnGettingTool(ToolTypes::Axe);
    Seconds(0.5f);

    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    std::string error;
    auto capture = [&] {
        if (const char* dump = std::getenv("KELVARO_HANDS_PNG")) engine::TakeScreenshot(*world, dump, nullptr);
        return engine::CaptureScreen(*world, rgba, width, height, &error);
    };
    if (!capture()) {
        if (engine::GraphicsDevice::CaptureUnavailable()) GTEST_SKIP() << error;
        FAIL() << error;
    }
    auto pixel = [&](engine::Vector3 p) {
        // Screen y counts up from the bottom while the buffer's rows run from the top, hence the
        // flip below: at 320 by 180, y 0 reads row 179, which starts at byte 179 * 320 * 4 =
        // 229120. Clamping keeps a point outside the screen from reading beyond the buffer.
        const int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, height - 1);
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return engine::Color{rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
    };
    engine::Transform* head = Model("Axe/Head")->transform();
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(head->position());
    EXPECT_GT(onScreen.x, width / 2.0f) << "in the right hand";
    EXPECT_GT(onScreen.y, 0.0f);
    const engine::Color steel = pixel(onScreen);
    // Lit grey steel: bright, and nearly as blue as it is red (unlike skin, wood or the black).
    EXPECT_GT(steel.r + steel.g + steel.b, 0.6f);
    EXPECT_LT(std::abs(steel.r - steel.b), 0.15f);
    const engine::Color handle = pixel(camera->WorldToScreenPoint(Model("Axe/Handle")->transform()->position()));
    EXPECT_GT(handle.r, handle.b + 0.1f) << "the wooden handle is brown";

    // Mid-swing the head is somewhere else on screen.
    view->OnStartHit();
    Seconds(0.25f);
    const engine::Vector3 swung = camera->WorldToScreenPoint(head->position());
    EXPECT_GT((swung - onScreen).magnitude(), 10.0f);
}

}  // namespace
}  // namespace kvtest
