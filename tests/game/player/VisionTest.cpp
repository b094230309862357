/*
 * Checks what the player's look finds and what the interaction button, cursor, pick-up circle and
 * cook button make of it. BuildLoaded builds the player and HUD and announces a loaded save; boxes
 * are then placed straight ahead on chosen layers, and frames are run so that the periodic ray
 * casts reach them. Vision reports its finds through events, InteractionHandler turns them into an
 * interaction type, and the views show it. Tests press the real button or raise its release event,
 * then read the state back. Many of these events are static, so listeners added here are removed
 * again by token.
 */
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "PlayerTest.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "game/construction/BuildingHandler.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/Container.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ItemsContent.h"
#include "game/player/EnergyController.h"
#include "game/player/InteractionHandler.h"
#include "game/player/InteractiveDoor.h"
#include "game/player/Vision.h"
#include "game/progression/SkillSystem.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/services/Settings.h"
#include "game/shell/Hittable.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/ui/GameUI.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/InteractionView.h"
#include "game/ui/PickupView.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/PlayerDamageSenseTargetSupplier.h"
#include "game/wildlife/ShootHandler.h"
#include "game/world/Bed.h"
#include "game/world/Bonfire.h"
#include "game/world/BreakHandler.h"

namespace {

// An interactable that counts what vision and the button do to it.
class Fixture : public Interactable {
public:
    // AddComponent builds the component without arguments, so the type and interaction are set
    // afterwards, before the frames in which a ray first meets it.
    void Configure(InteractableTypes type, InteractionTypes interaction) {
        _type = type;
        _interaction = interaction;
    }
    // Counts calls, not changes of focus: vision calls this again on every tick while the thing
    // stays in view, whereas LostFocus is expected once per look.
    void InitFocus() override { ++focused; }
    void LostFocus() override { ++lost; }
    void Interact() override { ++used; }
    int focused = 0;
    int lost = 0;
    int used = 0;
};

// A bare Hittable whose interaction is Hit, enough for vision to treat it as something to strike
// with a tool.
class Tree : public Hittable {
public:
    Tree() { _interaction = InteractionTypes::Hit; }
};

// Counts the raises of an event while it lives.
template <class... Args>
struct Counter {
    // The handler captures this, so a counter has to stay where it was built, and the event must
    // outlive it for the destructor to unsubscribe.
    explicit Counter(engine::Event<Args...>& e) : event(e) {
        token = event.Add([this](Args... args) {
            ++count;
            // An event without arguments has nothing to pass on, and Remember needs at least one,
            // so the call is compiled only for the others.
            if constexpr (sizeof...(Args) > 0) Remember(args...);
        });
    }
    ~Counter() { event.Remove(token); }
    template <class First, class... Rest>
    void Remember(const First& first, const Rest&...) {
        // Only a first argument that converts to a string is kept. For events that carry a pointer
        // or an enum, last stays empty and just the count is of use.
        if constexpr (std::is_convertible_v<First, std::string>) last = first;
    }
    engine::Event<Args...>& event;
    int token = 0;
    int count = 0;
    std::string last;
};

// A collector skill that halves the look before a pick-up.
class Collector : public SkillSystem {
public:
    // The delay is divided by this, so 0.8 s of looking becomes 0.4 s.
    float CollectableCoef() const override { return 2.0f; }
};

class VisionTest : public kvtest::PlayerTest {
protected:
    VisionTest() {
        // A fixed seed makes whatever draws on the engine's random numbers repeat from run to run.
        engine::Random::InitState(7);
        // The prefab registry outlives a single test, so the HUD prefabs are registered only if an
        // earlier test has not done so.
        if (!engine::PrefabRegistry::Has("HUD")) RegisterHudPrefabs();
    }

    // Call this first in each test: the pointers below are null until it has run. The HUD must
    // exist before its views are looked up, and the load event comes after both, so that player
    // and HUD alike can hear it. The two frames let the new components start before a test places
    // anything.
    void BuildLoaded() {
        Build();
        engine::Instantiate("HUD", engine::Vector3{});
        vision = manager->Vision();
        handler = player->GetComponent<InteractionHandler>();
        view = engine::FindObjectOfType<InteractionView>();
        hud = engine::FindObjectOfType<GameUI>();
        SaveData data;
        data.EnsureInitialized();
        SaveSystem::OnLoadSave.Invoke(data);
        Frames(2);
    }

    // A box straight ahead of the eyes (the player looks along +z).
    engine::GameObject* Box(const std::string& name, float distance, const char* layer, engine::Vector3 size = {1, 1, 0.2f}) {
        auto* go = engine::GameObject::Create(name, *world);
        // The distance is to the box's centre. With the default depth of 0.2, a box at 2.0 shows
        // its near face at 1.9.
        go->transform()->SetPosition({0, Eye().y, distance});
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        go->SetLayer(engine::Layers::NameToLayer(layer));
        return go;
    }
    engine::Vector3 Eye() const { return vision->CameraPoint()->position(); }
    // Adding 0.5 rounds to the nearest frame, because a product such as 0.3 * 60 can fall just
    // under 18 and would be cut to 17.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    Fixture* Usable(const std::string& name, float distance, InteractableTypes type, InteractionTypes interaction) {
        auto* fixture = Box(name, distance, "Interactable")->AddComponent<Fixture>();
        fixture->Configure(type, interaction);
        return fixture;
    }

    // A branch lying at eye height straight ahead.
    Collectable* Branch(float distance = 2.0f) {
        // The branch sits on its own layer and is given its collider by hand, since no prefab does
        // that wiring here.
        auto* box = Box("Branch", distance, "Collectable", {0.4f, 0.2f, 0.4f});
        auto* branch = box->AddComponent<Collectable>();
        branch->CollectableItem = ItemsContent::Game().Find("Branch");
        branch->SetCollider(box->GetComponent<engine::BoxCollider>());
        return branch;
    }
    int Branches() const { return manager->Inventory()->GetItemCount(ItemsContent::Game().Find("Branch")); }

    Vision* vision = nullptr;
    InteractionHandler* handler = nullptr;
    InteractionView* view = nullptr;
    GameUI* hud = nullptr;
};

TEST_F(VisionTest, EachGroupCastsOnItsPeriodAndALongFrameCastsItOnceWithoutCatchingUp) {
    BuildLoaded();
    Box("Wall", 2.0f, "Interactable");  // no interactable on it: each interactable cast says so
    // Each interactable cast that meets the wall raises this event once, so its count stands for
    // the number of casts.
    Counter<> stops(Vision::OnStopLookAtSomething);
    Seconds(0.5f);  // past every group's spread first cast
    ASSERT_GT(stops.count, 0);

    stops.count = 0;
    Seconds(1.0f);  // the interactable ray's group casts every 0.1 s
    // A window of 1 s holds nine or ten casts at a 0.1 s period, depending on where in the period
    // it opens and on the period being rounded up to whole frames.
    EXPECT_GE(stops.count, 9);
    EXPECT_LE(stops.count, 10);

    stops.count = 0;
    Frame(0.3f);  // three periods in one frame: one cast, the rest is not made up
    EXPECT_EQ(stops.count, 1);
}

TEST_F(VisionTest, TheDefaultRayReportsItsHitAndOnAMissTheEndOfTheRayKeepingTheLastNormal) {
    BuildLoaded();
    engine::GameObject* wall = Box("Wall", 3.0f, "Default", {4, 4, 0.2f});
    Seconds(0.5f);
    // The wall's centre is at 3.0 and it is 0.2 thick, so the ray meets its near face at 2.9, with
    // the normal pointing back at the player.
    EXPECT_NEAR(vision->Position().z, 2.9f, 1e-3f);
    EXPECT_NEAR(vision->Normal().z, -1.0f, 1e-3f);

    wall->SetActive(false);
    Seconds(0.5f);
    const engine::Vector3 forward = vision->CameraPoint()->forward();
    // The ray starts one unit behind the eyes, so on a miss it ends Length - 1 ahead of them, not
    // Length.
    const engine::Vector3 end = Eye() - forward + forward * vision->Visions().front().Length;
    EXPECT_NEAR((vision->Position() - end).magnitude(), 0.0f, 1e-3f);
    EXPECT_GT(vision->Position().z, 5.0f);  // out where the ray ended, not near the origin
    // A miss has no surface to take a normal from, so the wall's is still reported.
    EXPECT_NEAR(vision->Normal().z, -1.0f, 1e-3f);
}

TEST_F(VisionTest, AFocusedWorkbenchLabelsTheButtonAndTheCursorAndLookingAwayClearsBoth) {
    BuildLoaded();
    Fixture* bench = Usable("Workbench", 2.0f, InteractableTypes::Workbench, InteractionTypes::Workbench);
    Seconds(0.5f);
    EXPECT_EQ(vision->GetInteractable(), bench->gameObject());
    EXPECT_GT(bench->focused, 2);  // every tick while in view
    EXPECT_EQ(view->CurrentInteractionType(), InteractionTypes::Workbench);
    EXPECT_EQ(view->Label(), "Interaction_Workbench");
    EXPECT_EQ(hud->CursorType(), CursorIconTypes::Active);
    EXPECT_EQ(hud->CursorLabel(), "Cursor_Workbench");

    view->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(bench->used, 1);

    // Switching the bench off stands for looking away. LostFocus must come exactly once, although
    // several ticks without the bench pass in these 0.3 s.
    bench->gameObject()->SetActive(false);
    Seconds(0.3f);
    EXPECT_EQ(vision->GetInteractable(), nullptr);
    EXPECT_EQ(bench->lost, 1);
    EXPECT_EQ(view->CurrentInteractionType(), InteractionTypes::Empty);
    EXPECT_EQ(hud->CursorType(), CursorIconTypes::Empty);
    EXPECT_EQ(hud->CursorLabel(), "");
}

TEST_F(VisionTest, OpeningAContainerAnnouncesItAndEmptiesTheButton) {
    BuildLoaded();
    auto* box = Box("Box", 2.0f, "Interactable")->AddComponent<Container>();
    box->SetInteractionType(InteractionTypes::Open);
    Seconds(0.5f);
    ASSERT_EQ(view->CurrentInteractionType(), InteractionTypes::Open);
    std::vector<Container*> opened;
    const int token = InteractionHandler::OnOpenContainer.Add([&](Container* c) { opened.push_back(c); });
    view->gameObject()->GetComponent<engine::Button>()->Press();
    InteractionHandler::OnOpenContainer.Remove(token);
    EXPECT_EQ(opened, std::vector<Container*>{box});
    EXPECT_EQ(handler->OpenedContainer(), box);
    // Opening uses up the action: the button empties although the player is still facing the box.
    EXPECT_EQ(view->CurrentInteractionType(), InteractionTypes::Empty);

    // Looking on at it and then at a bench, the box is taken apart: the button goes back to empty.
    Usable("Workbench", 1.0f, InteractableTypes::Workbench, InteractionTypes::Workbench);
    // The bench at 1.0 stands in front of the box at 2.0 and takes the focus, while the handler
    // still remembers the box as the opened container.
    Seconds(0.3f);
    ASSERT_EQ(view->CurrentInteractionType(), InteractionTypes::Workbench);
    Container::OnDestroyContainer.Invoke(box);
    EXPECT_EQ(view->CurrentInteractionType(), InteractionTypes::Empty);
}

TEST_F(VisionTest, AFocusedContainerThatGoesAwayIsNoLongerFocused) {
    BuildLoaded();
    auto* box = Box("Box", 2.0f, "Interactable")->AddComponent<Container>();
    Seconds(0.5f);
    ASSERT_EQ(vision->GetInteractable(), box->gameObject());
    // No frame runs between this and the check, so the focus has to be dropped by the event itself
    // and not by the next cast.
    Container::OnDestroyContainer.Invoke(box);
    EXPECT_EQ(vision->GetInteractable(), nullptr);
}

TEST_F(VisionTest, DuringTheTutorialTheButtonDoesOnlyWhatTheStepAllows) {
    BuildLoaded();
    Fixture* bench = Usable("Workbench", 2.0f, InteractableTypes::Workbench, InteractionTypes::Workbench);
    Seconds(0.5f);
    TutorialUI::OnStartTutorial.Invoke();
    TutorialStateSetting step;
    step.UI._isInteractionButtonEnabled = true;
    // The step enables the button but allows only Take, so a press at the workbench must do
    // nothing. Once the step names Workbench, the same press works.
    step.InteractionType = InteractionTypes::Take;
    TutorialUI::OnUpdateTutorialState.Invoke(step);
    view->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(bench->used, 0);

    step.InteractionType = InteractionTypes::Workbench;
    TutorialUI::OnUpdateTutorialState.Invoke(step);
    view->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(bench->used, 1);
    TutorialUI::OnFinishTutorial.Invoke();
}

TEST_F(VisionTest, WhenTheRaysStopTheLabelGoesStaleAfterSixTenthsOfASecond) {
    BuildLoaded();
    Usable("Workbench", 2.0f, InteractableTypes::Workbench, InteractionTypes::Workbench);
    Seconds(0.5f);
    vision->Pause();
    // 0.4 s without a tick is still under the 0.6 s limit and the label stays. The next wait
    // brings it to 0.8 s, and the view empties itself.
    Seconds(0.4f);
    EXPECT_EQ(view->CurrentInteractionType(), InteractionTypes::Workbench);
    Seconds(0.4f);
    EXPECT_EQ(view->CurrentInteractionType(), InteractionTypes::Empty);
    EXPECT_EQ(handler->CurrentInteractionType(), InteractionTypes::Workbench);  // only the view is reset
}

TEST_F(VisionTest, AnObjectInFrontHidesAnInteractableUnlessBothBelongToIt) {
    BuildLoaded();
    Fixture* bench = Usable("Workbench", 2.5f, InteractableTypes::Workbench, InteractionTypes::Workbench);
    // The ice is nearer than the bench, with its face at 1.4 against 2.4. Another ray has to find
    // it for the bench to count as hidden, because the interactable ray passes through its layer.
    engine::GameObject* ice = Box("Ice", 1.5f, "Water");  // seen, but not by the interactable ray
    Seconds(0.5f);
    EXPECT_EQ(vision->GetInteractable(), nullptr);

    // The same thing in front, part of the bench: not hidden.
    ice->transform()->SetParent(bench->transform(), true);
    Seconds(0.5f);
    EXPECT_EQ(vision->GetInteractable(), bench->gameObject());
}

TEST_F(VisionTest, EmptyHandsAtATreeThinkAtMostEveryThirtySeconds) {
    BuildLoaded();
    ASSERT_EQ(manager->ActiveItem(), nullptr);
    auto* tree = Box("Tree", 2.0f, "Interactable")->AddComponent<Tree>();
    Counter<const std::string&> thoughts(Vision::OnCallThought);
    // The first thought comes early in these ten seconds and starts the wait. At 29 s the second
    // is not yet due, and by 31 s it is.
    Seconds(10.0f);
    EXPECT_EQ(thoughts.count, 1);
    EXPECT_EQ(thoughts.last, "Thought_EmptyHandsToMine");
    // The tree is focused all the same; only the button stays empty, as there is nothing in hand
    // to hit it with.
    EXPECT_EQ(vision->GetInteractable(), tree->gameObject());
    EXPECT_EQ(view->CurrentInteractionType(), InteractionTypes::Empty);
    Seconds(19.0f);
    EXPECT_EQ(thoughts.count, 1);
    Seconds(2.0f);
    EXPECT_EQ(thoughts.count, 2);
}

TEST_F(VisionTest, TheCookButtonShowsAtABurningFireAndGoesWhenItIsOut) {
    BuildLoaded();
    auto* fire = Box("Fire", 2.0f, "Default")->AddComponent<Bonfire>();
    Seconds(0.5f);
    EXPECT_EQ(hud->CursorLabel(), fire->GetCursorName());
    ASSERT_TRUE(hud->IsCookButtonShown());
    Counter<> cooks(InteractionHandler::OnTryToCook);
    hud->gameObject()->transform()->Find("CookButton")->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(cooks.count, 1);
    // Cooking opens the inventory on the food recipes; the look rests until it closes.
    for (auto* screen : world->FindObjectsOfType<InventoryView>()) {
        // Each open inventory screen has to be closed, or the casts would not resume and the fire
        // going out would pass unnoticed.
        EXPECT_TRUE(screen->IsOpen());
        screen->CloseInventoryButtonPressed();
    }

    fire->SetHealth(0.0f);
    Seconds(0.2f);
    EXPECT_FALSE(hud->IsCookButtonShown());
    // Press is called on the hidden button directly, so the unchanged count shows that the handler
    // no longer cooks, not merely that the button is out of sight.
    hud->gameObject()->transform()->Find("CookButton")->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(cooks.count, 1);
}

TEST_F(VisionTest, AimingAtAnAnimalReportsTheAim) {
    BuildLoaded();
    Box("Wolf", 5.0f, "Default")->AddComponent<AIController>();
    Counter<PlayerActionsTypes> aims(Vision::OnAim);
    // Looking at the animal is not enough: nothing is reported until a weapon starts to aim.
    Seconds(0.5f);
    EXPECT_EQ(aims.count, 0);
    ShootHandler::OnStartAim.Invoke(WeaponTypes::Bow);
    Seconds(0.5f);
    EXPECT_GT(aims.count, 0);
    ShootHandler::OnFinishAim.Invoke(WeaponTypes::Bow);
}

TEST_F(VisionTest, OpenWithNothingFocusedChangesNothingNotEvenTheLabel) {
    BuildLoaded();
    Counter<> stops(InteractionHandler::OnStopLookAtSomething);
    Counter<CursorIconTypes, const std::string&> starts(InteractionHandler::OnStartLookAtSomething);
    handler->SetInteractionType(InteractionTypes::Open);
    EXPECT_EQ(view->CurrentInteractionType(), InteractionTypes::Empty);
    // Counts can't be negative, so a sum of zero means that neither event was raised.
    EXPECT_EQ(stops.count + starts.count, 0);
}

TEST_F(VisionTest, ABuildingReleasedWithinThreeTenthsOfASecondIsIgnored) {
    BuildLoaded();
    BuildingHandler::OnEnterBuildingMode.Invoke();
    EXPECT_EQ(view->CurrentInteractionType(), InteractionTypes::Build);
    EXPECT_FALSE(vision->IsVisionActive(VisionTypes::Interactable));  // only the default ray

    // The approval asks vision back first; a release too soon never gets that far.
    Seconds(0.2f);
    InteractionView::OnInteractionButtonReleased.Invoke(InteractionTypes::Build);
    EXPECT_FALSE(vision->IsVisionActive(VisionTypes::Interactable));
    Seconds(0.2f);
    InteractionView::OnInteractionButtonReleased.Invoke(InteractionTypes::Build);
    EXPECT_TRUE(vision->IsVisionActive(VisionTypes::Interactable));
    BuildingHandler::OnExitBuildingMode.Invoke();
}

TEST_F(VisionTest, LookingAtAPickUpTakesItAfterTheDelayOverTheSkillWhileTheCircleShowsTheWholeDelay) {
    BuildLoaded();
    engine::GameObject::Create("Skills", *world)->AddComponent<Collector>();
    ASSERT_TRUE(Settings::Current().AutoPickup);
    auto* circle = engine::FindObjectOfType<PickupView>();
    const int before = Branches();
    // Each start is recorded with its length, so comparing with a one-element list below also
    // proves that the timer was started only once.
    std::vector<float> started;
    const int token = Vision::OnStartPickup.Add([&](float seconds) { started.push_back(seconds); });
    Counter<Collectable*> collected(Vision::OnCollect);
    Collectable* branch = Branch();

    // Frames are run one by one up to the first tick on the branch, so that the waits below are
    // measured from the start of the timer. The 5 s limit ends the loop if no pick-up ever starts.
    Frames(1);
    while (started.empty() && engine::Time::time() < 5.0f) Frames(1);  // the first tick on it
    Vision::OnStartPickup.Remove(token);
    ASSERT_EQ(started, std::vector<float>{vision->PickupDelay()});
    EXPECT_EQ(vision->PickupDelay(), 0.8f);
    Seconds(0.3f);
    EXPECT_FALSE(branch->IsCollected());
    // About 0.3 / 0.8 = 0.375 of the circle is filled by now. Filling over the shortened 0.4 s
    // would give about 0.75 and break the upper bound.
    EXPECT_GT(circle->FillAmount(), 0.2f);
    EXPECT_LT(circle->FillAmount(), 0.6f);  // filling towards the whole 0.8 s

    Seconds(0.3f);  // past 0.8 / 2 at the next tick
    EXPECT_TRUE(branch->IsCollected());
    EXPECT_EQ(collected.count, 1);
    EXPECT_EQ(Branches(), before + 1);
    EXPECT_EQ(circle->FillAmount(), 0.0f);
    EXPECT_EQ(vision->GetCollectable(), nullptr);
}

TEST_F(VisionTest, LookingAwayBeforeTheDelayCancelsThePickUp) {
    BuildLoaded();
    const int before = Branches();
    Collectable* branch = Branch();
    // No Collector is present here, so the full 0.8 s applies and the timer is still running after
    // half a second.
    Seconds(0.5f);
    ASSERT_TRUE(vision->IsAutoCollectTimerActive());
    Counter<> stops(Vision::OnStopPickup);
    branch->transform()->SetPosition({5, 1, 0});  // out of the look
    Seconds(0.2f);
    EXPECT_EQ(stops.count, 1);
    EXPECT_FALSE(vision->IsAutoCollectTimerActive());
    EXPECT_EQ(engine::FindObjectOfType<PickupView>()->FillAmount(), 0.0f);
    // Long enough for a timer that had wrongly kept running to finish and take the branch.
    Seconds(2.0f);
    EXPECT_FALSE(branch->IsCollected());
    EXPECT_EQ(Branches(), before);
}

TEST_F(VisionTest, WithoutAutomaticPickUpTheTakeButtonTakesItButNotOnceTheDogHasClaimedIt) {
    BuildLoaded();
    // The settings object is shared beyond this test, so the flag is put back at the end.
    Settings::Current().AutoPickup = false;
    const int before = Branches();
    Collectable* first = Branch();
    // Almost twice the pick-up delay, so an automatic pick-up would have happened by now.
    Seconds(1.5f);
    EXPECT_FALSE(first->IsCollected());
    ASSERT_EQ(view->CurrentInteractionType(), InteractionTypes::Take);
    EXPECT_EQ(hud->CursorLabel(), first->GetCollectableName());
    view->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(first->IsCollected());
    EXPECT_EQ(Branches(), before + 1);

    // The dog claims the next one between the look's tick and the tap.
    Collectable* second = Branch(2.2f);
    Seconds(0.5f);
    ASSERT_EQ(vision->GetCollectable(), second->gameObject());
    // No tick runs after the claim, so vision still holds the branch and the button's release has
    // to check the reservation for itself.
    ASSERT_TRUE(second->TryReserveForDog());
    InteractionView::OnInteractionButtonReleased.Invoke(InteractionTypes::Take);
    EXPECT_FALSE(second->IsCollected());
    EXPECT_TRUE(second->IsReservedByDog());
    EXPECT_EQ(Branches(), before + 1);
    Settings::Current().AutoPickup = true;
}

// The bed bonus for which the energy need gives exactly that many minutes of sleep.
float BonusFor(EnergyController* energy, int minutes) {
    // Bisection over eight powers of ten. The midpoint is the geometric mean, so each step halves
    // the ratio's exponent: the first try is 1, halfway between 1e-4 and 1e4 in scale, where an
    // arithmetic mean would start near 5000.
    float low = 1e-4f, high = 1e4f;  // minutes fall as the bonus grows
    for (int i = 0; i < 200; ++i) {
        const float mid = std::sqrt(low * high);
        const int got = energy->GetTimeToRecovery(mid);
        if (got == minutes) return mid;
        // Too many minutes means that the bonus is too small, so the search goes on in the upper
        // part.
        if (got > minutes)
            low = mid;
        else
            high = mid;
    }
    // Minutes are whole numbers and could skip the wanted one. That fails the test but still
    // returns a usable bonus, so the caller can finish.
    ADD_FAILURE() << "no bonus gives " << minutes << " minutes";
    return 1.0f;
}

TEST_F(VisionTest, SleepNeedsMoreThanTenMinutesOfRecoveryAndNoAttacker) {
    BuildLoaded();
    EnergyController* energy = manager->Energy();
    energy->ReduceNeedTo(0.5f);
    auto* bed = Box("Bed", 2.0f, "Interactable")->AddComponent<Bed>();
    Seconds(0.5f);
    ASSERT_EQ(view->CurrentInteractionType(), InteractionTypes::Sleep);

    Counter<const std::string&> thoughts(InteractionHandler::OnCallThought);
    Counter<Bed*, int> sleeps(InteractionHandler::OnEnterSleep);
    auto* sense = player->GetComponent<PlayerDamageSenseTargetSupplier>();
    struct Case {
        int minutes;
        bool attacked;
        const char* thought;
    };
    // Ten minutes is the last value refused and eleven the first accepted. The attacked case uses
    // eleven, so that the attack alone can be the reason for refusing.
    for (const Case& c : {Case{10, false, "Thought_DontWantToSleep"}, Case{11, true, "Thought_CantSleepUnderAttack"},
                          Case{11, false, ""}}) {
        SCOPED_TRACE(c.minutes);
        bed->SetSleepBonus(BonusFor(energy, c.minutes));
        sense->SetAttacked(c.attacked);
        // The counters live across all three cases, so they are emptied before each release.
        thoughts.count = sleeps.count = 0;
        thoughts.last.clear();
        InteractionView::OnInteractionButtonReleased.Invoke(InteractionTypes::Sleep);
        EXPECT_EQ(thoughts.last, c.thought);
        // An empty expected thought marks the case in which sleep must start; with a thought, it
        // must not.
        EXPECT_EQ(sleeps.count, *c.thought ? 0 : 1);
    }
}

TEST_F(VisionTest, ADoorInViewLightsItsOutlineAndNamesItselfOnTheCursor) {
    BuildLoaded();
    engine::GameObject* leaf = Box("Door", 2.0f, "Interactable");
    auto* outline = leaf->AddComponent<engine::Outline>();
    // The outline starts switched off, so finding it on later shows that the look lit it.
    outline->SetEnabled(false);
    auto* door = leaf->AddComponent<InteractiveDoor>();
    door->SetOutline(outline);
    Seconds(0.5f);
    EXPECT_EQ(view->CurrentInteractionType(), InteractionTypes::Open);
    EXPECT_EQ(hud->CursorLabel(), "Cursor_Door");
    EXPECT_TRUE(outline->enabled());
}

// Turning from something usable onto a plain wall behind it is looking away: the thing loses its
// focus and whatever it showed goes at once, not only once the label goes stale.
TEST_F(VisionTest, TurningFromAUsableThingOntoAWallLetsGoOfItAtOnce) {
    BuildLoaded();
    engine::GameObject* wall = Box("Wall", 3.0f, "Default", {4, 4, 0.2f});
    Counter<> lostTrees(Vision::OnLostHittable);
    struct Case {
        const char* name;
        // Each case pairs a function that builds the thing and returns it with the checks to run
        // once it is gone. They capture by reference, because press is filled in only when its
        // case is placed.
        std::function<engine::GameObject*()> place;
        std::function<void()> lookedAway;
    };
    Fixture* press = nullptr;
    const Case cases[] = {
        {"a button",
         [&] {
             press = Usable("Press", 2.0f, InteractableTypes::Switch, InteractionTypes::Press);
             return press->gameObject();
         },
         [&] {
             EXPECT_EQ(press->lost, 1);
             EXPECT_EQ(view->CurrentInteractionType(), InteractionTypes::Empty);
         }},
        {"a burning fire",
         [&] {
             engine::GameObject* fire = Box("Fire", 2.0f, "Default");
             fire->AddComponent<Bonfire>();
             return fire;
         },
         [&] { EXPECT_FALSE(hud->IsCookButtonShown()); }},
        {"a tree with an axe in hand",
         [&] {
             // The axe is needed for the tree to become a target; with empty hands the player
             // would only think about it.
             manager->Inventory()->TryToAdd(ItemsContent::Game().Find("Axe"), 1);
             engine::GameObject* tree = Box("Tree", 2.0f, "Interactable");
             tree->AddComponent<Tree>();
             return tree;
         },
         [&] {
             EXPECT_GT(lostTrees.count, 0);
             EXPECT_EQ(manager->BreakHandler()->Target(), nullptr) << "the break handler let go of the tree";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* thing = c.place();
        Seconds(0.5f);
        ASSERT_EQ(vision->GetInteractable(), thing);
        // Only losses caused by taking the thing away should count, not those raised while it was
        // being found.
        lostTrees.count = 0;
        // Removing the thing uncovers the wall at 3.0 behind it, and also clears the view for the
        // next case.
        thing->SetActive(false);
        // Well under the 0.6 s after which a label goes stale, so an emptied button here can only
        // come from the look moving on.
        Seconds(0.2f);
        // The wall has no interactable on it, yet it is what vision now reports, so this turn must
        // count as a loss even though the result is not null.
        EXPECT_EQ(vision->GetInteractable(), wall);
        c.lookedAway();
    }
}

}  // namespace
