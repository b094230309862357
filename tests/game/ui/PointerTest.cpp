/*
 * Checks the pointers that lead the player to a target, first as plain arithmetic and then as
 * objects on the pointer layer. The arithmetic covers clamping an icon to the screen borders,
 * turning its arrow, finding where the line to a target leaves the view, and writing the distance.
 * The fixtures build on each other: a camera at the origin, then a player point just in front of
 * it and the layer itself. Layer tests raise the static quest, tutorial, inventory and mini-game
 * events, run frames and read the resulting pointers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/inventory/InventoryView.h"
#include "engine/ui/Screen.h"
#include "game/minigames/MiniGame.h"
#include "game/player/PlayerManager.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/SingletonInstances.h"
#include "game/ui/HudWindowPrefabs.h"
#include "game/ui/Marker.h"
#include "game/ui/Pointer.h"
#include "game/ui/PointerCanvas.h"
#include "game/ui/PointerPlacement.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
namespace pp = pointer_placement;

// ----- the arithmetic --------------------------------------------------------------------------

TEST(PointerEdges, ABorderHoldsTheIconAndTurnsTheArrowAlongIt) {
    const Vector2 screen{1280, 720};
    const float w = 20.0f;  // margins: bottom 22, top 30, sides 24
    const struct {
        const char* where;
        Vector2 local;
        Vector2 placed;
        bool atEdge;
        float degrees;
    } cases[] = {
        {"inside", {100, -50}, {100, -50}, false, 0.0f},
        {"below, at the middle", {0, -500}, {0, -338}, true, 180.0f},
        {"above, at the left quarter", {-320, 500}, {-320, 330}, true, 375.0f},
        {"left, at the middle", {-900, 0}, {-616, 0}, true, 90.0f},
        {"right, at the top quarter", {900, 180}, {616, 180}, true, 285.0f},
        // The top check runs first, then the left one overwrites its rotation by the height.
        {"top-left corner", {-900, 500}, {-616, 330}, true, 60.0f + 60.0f * (330.0f + 360.0f) / 720.0f},
        {"bottom-right corner", {900, -900}, {616, -338}, true, 240.0f + 60.0f * (22.0f / 720.0f)},
    };
    for (const auto& c : cases) {
        const pp::EdgePlacement out = pp::ClampToScreen(c.local, screen, w);
        EXPECT_NEAR(out.local.x, c.placed.x, 1e-3f) << c.where;
        EXPECT_NEAR(out.local.y, c.placed.y, 1e-3f) << c.where;
        EXPECT_EQ(out.atEdge, c.atEdge) << c.where;
        // The angle is compared only at a border; the value for an icon inside the screen is left
        // open.
        if (c.atEdge) {
            EXPECT_NEAR(out.arrowDegrees, c.degrees, 1e-3f) << c.where;
        }
    }
    // A widget reaching 114 px down from the top (the quest panel) moves the top border under it;
    // a point under that band stays where it is.
    EXPECT_NEAR(pp::ClampToScreen({-320, 500}, screen, w, 114.0f).local.y, 216.0f, 1e-3f);
    EXPECT_FALSE(pp::ClampToScreen({100, 200}, screen, w, 114.0f).atEdge);
}

// The threshold is inclusive: exactly 3.0 is written, 2.99 gives an empty label.
TEST(PointerLabel, OneDecimalAndTheSuffixButNothingUnderTheThreshold) {
    EXPECT_EQ(pp::LabelText(pp::LabelDistance({12.345f, 0, 0}, 1.0f), 3.0f, "m"), "12.3 m");
    EXPECT_EQ(pp::LabelText(2.99f, 3.0f, "m"), "");
    EXPECT_EQ(pp::LabelText(3.0f, 3.0f, "m"), "3.0 m");
    // The horizontal divided by the coefficient, the vertical weighed by 1.4.
    EXPECT_NEAR(pp::LabelDistance({6, 0, 8}, 2.0f), 5.0f, 1e-5f);
    // The coefficient does not touch the height: 10 * 1.4 = 14, not 7.
    EXPECT_NEAR(pp::LabelDistance({0, 10, 0}, 2.0f), 14.0f, 1e-5f);
}

// Straight interpolation between the near and far value: halfway to 50 the result is 1 + (0.5 - 1)
// * 25 / 50 = 0.75. Past the far distance it is held, as 500 would otherwise give a negative alpha
// or scale.
TEST(PointerLabel, ScaleAndAlphaRunFromNearToFarAndStayFarBeyond) {
    EXPECT_FLOAT_EQ(pp::ByDistance({1.0f, 0.5f}, 0.0f, 50.0f), 1.0f);
    EXPECT_FLOAT_EQ(pp::ByDistance({1.0f, 0.5f}, 25.0f, 50.0f), 0.75f);
    EXPECT_FLOAT_EQ(pp::ByDistance({1.0f, 0.5f}, 500.0f, 50.0f), 0.5f);
}

// A camera at the origin looking along +Z, as the player's.
class PointerCameraTest : public kvtest::WorldTest {
protected:
    PointerCameraTest() {
        // Set before the camera is used, because the sides of the view and the screen points
        // follow from the 1280 by 720 size.
        engine::Screen::SetSize(1280, 720);
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<engine::Camera>();
        camera->SetFieldOfView(60.0f);
    }
    ~PointerCameraTest() override { engine::Screen::Reset(); }
    // Taken from the camera on each call and reduced to the side planes, which is the form
    // PointedPoint expects.
    pp::SidePlanes Planes() const { return pp::SidePlanesOf(camera->CalculateFrustumPlanes()); }

    engine::Camera* camera = nullptr;
};

TEST_F(PointerCameraTest, ATargetInViewIsPointedAtItselfAndOneOutOfViewWhereTheLineLeavesTheView) {
    // The line starts slightly ahead of the camera, inside the view. At the origin itself the side
    // planes meet, and a crossing there would say nothing about direction.
    const Vector3 player{0, 0, 0.1f};
    EXPECT_NEAR((pp::PointedPoint(Planes(), player, {2, 1, 20}) - Vector3{2, 1, 20}).magnitude(), 0.0f, 1e-4f);

    // The target lies 50 to the right at a depth of 10, far outside a 60-degree view, so the
    // returned point is on the right side plane and projects to the last pixel column, 1280. A
    // positive depth confirms it is in front of the camera.
    const Vector3 right = pp::PointedPoint(Planes(), player, {50, 0, 10});
    const Vector3 onScreen = camera->WorldToScreenPoint(right);
    EXPECT_NEAR(onScreen.x, 1280.0f, 0.5f) << "where the line crosses the right side of the view";
    EXPECT_GT(onScreen.z, 0.0f);
}

// With both ends at one spot the line has no direction to intersect with a plane, so the player's
// own position comes back unchanged.
TEST_F(PointerCameraTest, PlayerAndTargetAtOneSpotPointAtThePlayer) {
    const Vector3 player{0, 0, 0.1f};
    EXPECT_EQ(pp::PointedPoint(Planes(), player, player), player);
}

// An empty list falls back to the built-in icon. With two entries of one kind the earlier one
// wins, so the order of the list matters.
TEST(PointerSettings, AKindWithoutAnEntryShowsTheDefaultRing) {
    PointerSettingsSO settings;
    EXPECT_EQ(settings.GetIcon(PointerTypes::Default), PointerSettingsSO::DefaultIcon);
    settings.Pointers.push_back({PointerTypes::Default, "icon:◆"});
    settings.Pointers.push_back({PointerTypes::Default, "circle"});
    EXPECT_EQ(settings.GetIcon(PointerTypes::Default), "icon:◆") << "the first entry of the kind";
}

class MarkerTest : public kvtest::WorldTest {};

// The map position is made of x and z; the height is dropped. While the target lives the mark
// follows it to (5, -8). Once it is gone the mark returns to (4, -7), the place stored by Init,
// not the last place seen.
TEST_F(MarkerTest, AMarkKeepsWhereItsTargetStoodOnceTheTargetIsGone) {
    engine::GameObject* target = engine::GameObject::Create("Cache");
    target->transform()->SetPosition({4, 1, -7});
    auto* marker = engine::GameObject::Create("Marker")->AddComponent<Marker>();
    marker->SetIcons({"icon:⚑", "icon:♨"});
    marker->Init(MarkerTypes::Food, target->transform());
    target->transform()->SetPosition({5, 1, -8});
    EXPECT_EQ(marker->Position(), (Vector2{5, -8}));
    // Destroys at once, so the next line already meets a missing target without a frame in
    // between.
    world->DestroyImmediate(target);
    EXPECT_EQ(marker->Position(), (Vector2{4, -7})) << "where it stood when the mark was set";
}

// ----- the pointers on the layer ---------------------------------------------------------------

// The pointer layer of a scene with the player's pointer point under the camera.
class PointerCanvasTest : public PointerCameraTest {
protected:
    PointerCanvasTest() {
        // A fresh table holding just the unit, which the distance labels such as "20.0 m" below
        // depend on.
        engine::Localization::SetCurrent(std::make_unique<engine::Localization>());
        engine::Localization::Current().LoadFromText("Key\tEnglish\nPointer_Meter\tm\n");
        if (!engine::PrefabRegistry::Has("TutorialPointer")) RegisterHudWindowPrefabs();
        engine::GameObject* point = engine::GameObject::Create("PointerPoint");
        point->transform()->SetParent(camera->transform());
        // Distances are measured from this point, not from the camera, which is why targets below
        // stand at 20.1 or 10.1 to read 20.0 and 10.0.
        point->transform()->SetLocalPosition({0, 0, 0.1f});
        engine::GameObject* player = engine::GameObject::Create("Player");
        PlayerManager::Parts parts;
        parts.pointerPoint = point->transform();
        player->AddComponent<PlayerManager>()->SetParts(parts);
        BuildPointerLayer(*world);
        canvas = engine::FindObjectOfType<PointerCanvas>();
        // One frame is run before a test raises events, so that the new layer has been through its
        // start.
        Frame();
    }
    ~PointerCanvasTest() override {
        // These instances are static and would otherwise still refer to objects of this test's
        // world when the next one is built.
        SingletonInstances::ClearAll();
        QuestSystem::ClearInstance();
    }
    engine::Transform* Target(Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Target");
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // Held by a weak handle: a destroyed pointer's memory goes at the end of its frame.
    static bool Gone(const engine::Ref<Pointer>& pointer) {
        // Either state counts: the handle is already empty, or the object is switched off while it
        // waits for its destruction.
        return !pointer.Get() || !pointer.Get()->gameObject()->activeInHierarchy();
    }

    PointerCanvas* canvas = nullptr;
};

TEST_F(PointerCanvasTest, MarkerEventsRebuildTheQuestPointersSkippingAMissingTarget) {
    // The null entry is passed over and takes no slot, so three markers give two pointers.
    QuestSystem::OnQuestMarkersInitialized.Invoke({Target({0, 0, 10}), nullptr, Target({5, 0, 10})});
    ASSERT_EQ(canvas->QuestPointers().size(), 2u);
    engine::Ref<Pointer> first = canvas->QuestPointers()[0];
    EXPECT_EQ(first.Get()->Type(), PointerTypes::Default) << "no current quest: the default kind";

    // An update replaces the whole set instead of adding to it, so two pointers become one and the
    // old first one is discarded. An empty list therefore clears them.
    QuestSystem::OnQuestMarkersUpdated.Invoke({Target({1, 0, 10})});
    EXPECT_EQ(canvas->QuestPointers().size(), 1u);
    Frame();
    EXPECT_TRUE(Gone(first));

    QuestSystem::OnQuestMarkersUpdated.Invoke({});
    EXPECT_TRUE(canvas->QuestPointers().empty());
}

TEST_F(PointerCanvasTest, ASecondTutorialTargetReplacesTheFirstAndLeavesTheQuestPointers) {
    QuestSystem::OnQuestMarkersInitialized.Invoke({Target({0, 0, 10})});
    TutorialUI::OnSetPointer.Invoke(Target({0, 0, 5}));
    engine::Ref<Pointer> first = canvas->TutorialPointer();
    ASSERT_NE(first.Get(), nullptr);
    TutorialUI::OnSetPointer.Invoke(Target({3, 0, 5}));
    // Holds whether the old handle is already empty or not: the current pointer must exist and
    // must be another one.
    EXPECT_NE(canvas->TutorialPointer(), first.Get());
    // No frame has run since the replacement, so the old pointer must be out of sight at once and
    // not merely queued for removal.
    EXPECT_TRUE(Gone(first));
    EXPECT_EQ(canvas->QuestPointers().size(), 1u);

    QuestSystem::OnQuestMarkersCleared.Invoke();
    EXPECT_TRUE(canvas->QuestPointers().empty());
    EXPECT_NE(canvas->TutorialPointer(), nullptr) << "marker events leave the tutorial pointer";
    TutorialUI::OnClearPointer.Invoke();
    EXPECT_EQ(canvas->TutorialPointer(), nullptr);
}

TEST_F(PointerCanvasTest, ADestroyedTargetTakesItsPointerOffTheScreenInTheSameFrame) {
    engine::Transform* target = Target({0, 0, 10});
    QuestSystem::OnQuestMarkersInitialized.Invoke({target, Target({2, 0, 10})});
    Frame();
    engine::Ref<Pointer> pointer = canvas->QuestPointers()[0];
    // The target vanishes without any marker event. The layer has to notice it on its own in the
    // next frame and drop that pointer, while the one for the other target stays.
    world->DestroyImmediate(target->gameObject());
    Frame();
    EXPECT_TRUE(Gone(pointer));
    EXPECT_EQ(canvas->QuestPointers().size(), 1u);
}

TEST_F(PointerCanvasTest, AQuestNamesTheKindOfItsPointers) {
    auto* quests = engine::GameObject::Create("Quests")->AddComponent<QuestSystem>();
    Quest quest;
    // The quest is made current before the markers arrive, so its kind is known when the pointers
    // are built.
    quests->SetCurrentQuest(&quest);
    QuestSystem::OnQuestMarkersInitialized.Invoke({Target({0, 0, 10})});
    EXPECT_EQ(canvas->QuestPointers()[0].Get()->Type(), quest.PointerType);
}

TEST_F(PointerCanvasTest, APointerSitsOverATargetInViewAndAtABorderWithItsArrowForOneBehind) {
    // Straight ahead on the camera's axis, so the icon belongs at the screen's centre, (0, 0),
    // with no arrow.
    TutorialUI::OnSetPointer.Invoke(Target({0, 0, 20.1f}));
    Frames(2);
    Pointer* pointer = canvas->TutorialPointer();
    EXPECT_NEAR(pointer->IconPosition().x, 0.0f, 0.5f);
    EXPECT_NEAR(pointer->IconPosition().y, 0.0f, 0.5f);
    EXPECT_FALSE(pointer->IsArrowShown());
    EXPECT_EQ(pointer->DistanceText(), "20.0 m");

    // Behind the camera and a little to the left. Plain projection would not place such a point
    // usefully, so the pointer must go to a border and show its arrow.
    TutorialUI::OnSetPointer.Invoke(Target({-0.5f, 0, -30}));
    Frames(2);
    // Fetched again, because a new tutorial target brings a new pointer object.
    pointer = canvas->TutorialPointer();
    EXPECT_TRUE(pointer->IsArrowShown());
    const Vector2 at = pointer->IconPosition();
    // A deliberately loose test: 320 and 180 are half of the way from the centre to the sides and
    // to the top or bottom.
    const bool onABorder = std::fabs(at.x) > 320.0f || std::fabs(at.y) > 180.0f;
    EXPECT_TRUE(onABorder) << at.x << ", " << at.y;
}

TEST_F(PointerCanvasTest, TheLabelIsRewrittenOnlyWhenTheDistanceChanges) {
    engine::Transform* target = Target({0, 0, 10.1f});
    TutorialUI::OnSetPointer.Invoke(target);
    Frames(2);
    Pointer* pointer = canvas->TutorialPointer();
    EXPECT_EQ(pointer->DistanceText(), "10.0 m");
    // The same target is moved, so the same pointer is read again. It is now 1.0 away, which is
    // under the threshold, and the old "10.0 m" must be wiped rather than left standing.
    target->SetPosition({0, 0, 1.1f});
    Frame();
    EXPECT_EQ(pointer->DistanceText(), "") << "under the threshold the target is right there";
}

// The canvas component is switched off, not its object, so the layer can still hear the inventory
// close.
TEST_F(PointerCanvasTest, ThePointerLayerStepsAsideForTheOpenInventory) {
    auto* layer = canvas->GetComponent<engine::Canvas>();
    InventoryView::OnOpenInventory.Invoke();
    EXPECT_FALSE(layer->enabled());
    InventoryView::OnCloseInventory.Invoke();
    EXPECT_TRUE(layer->enabled());
}

TEST_F(PointerCanvasTest, AMiniGameFadesThePointersOutAndItsEndBringsThemBack) {
    TutorialUI::OnSetPointer.Invoke(Target({0, 0, 10}));
    Frames(20);
    Pointer* pointer = canvas->TutorialPointer();
    auto* group = pointer->GetComponent<engine::CanvasGroup>();
    // The full alpha depends on the distance to the target, so the value reached is remembered and
    // compared at the end instead of assuming 1.
    const float shown = group->alpha();
    // Without this a pointer that never faded in would pass the check for zero below.
    ASSERT_GT(shown, 0.5f);
    MiniGame::OnStartMiniGame.Invoke(MiniGameTypes::Lockpick);
    Frames(20);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    MiniGame::OnFinishMiniGame.Invoke(MiniGameTypes::Lockpick);
    Frames(20);
    EXPECT_NEAR(group->alpha(), shown, 1e-4f);
}

}  // namespace
