#include "PlayerTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/StuckedTeleport.h"
#include "game/player/Surface.h"
#include "game/player/SurfaceHandler.h"
#include "support/TestWorld.h"

namespace {

using kvtest::PlayerTest;

// The player's surface trigger with a table of snow, wood and stone steps (snow by default), and
// the names of the first clip of every announced set.
class SurfaceHandlerTest : public kvtest::WorldTest {
protected:
    SurfaceHandlerTest() {
        auto* go = engine::GameObject::Create("SurfaceTrigger");
        trigger = go->AddComponent<engine::SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetEnabled(false);
        handler = go->AddComponent<SurfaceHandler>();
        handler->SetStepSounds({Steps(SurfaceType::Snow), Steps(SurfaceType::Wood), Steps(SurfaceType::Stone)});
        handler->SetCollider(trigger);
        SurfaceHandler::OnChangeSurface.Add([this](const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
            heard.push_back(clips.empty() ? "" : clips.front()->name());
        });
    }
    ~SurfaceHandlerTest() override {
        world.reset();
        SurfaceHandler::OnChangeSurface.Clear();
    }

    static SurfaceSound Steps(SurfaceType type) {
        const std::string name(engine::EnumName(type));
        return {type, {std::make_shared<engine::AudioClip>(name, 0, 1, 44100)}};
    }
    // A level object marked with `type`, with a collider on a child below the marker.
    engine::Collider* Marked(const std::string& name, SurfaceType type) {
        auto* root = engine::GameObject::Create(name);
        root->AddComponent<Surface>()->Type = type;
        auto* part = engine::GameObject::Create(name + "Floor");
        part->transform()->SetParent(root->transform(), false);
        return part->AddComponent<engine::BoxCollider>();
    }

    engine::SphereCollider* trigger;
    SurfaceHandler* handler;
    std::vector<std::string> heard;
};

// The default is announced 1 s after the start (and the trigger switched on), whatever came
// before; a type without steps of its own takes the table's first entry.
TEST_F(SurfaceHandlerTest, TheDefaultComesAfterOneSecondAndUnknownTypesTakeTheFirstEntry) {
    Frames(1);
    handler->SetSurface(SurfaceType::Wood);
    Frames(50);
    EXPECT_EQ(heard, std::vector<std::string>{"Wood"});
    EXPECT_FALSE(trigger->enabled());
    Frames(15);
    EXPECT_EQ(heard, (std::vector<std::string>{"Wood", "Snow"}));
    EXPECT_TRUE(trigger->enabled());

    handler->SetSurface(SurfaceType::Metal);
    EXPECT_EQ(heard.back(), "Snow");
    EXPECT_EQ(handler->GetSteps(SurfaceType::Stone)->Type, SurfaceType::Stone);
    handler->SetStepSounds({});
    EXPECT_EQ(handler->GetSteps(SurfaceType::Snow), nullptr);
}

// The newest surface wins on entry; on leaving one, the first still touched takes over, after
// markers destroyed or deactivated while touched were dropped; with none left, the default.
TEST_F(SurfaceHandlerTest, LeavingASurfaceFallsBackToTheFirstStillTouchedOrTheDefault) {
    handler->SetDefaultSurface(SurfaceType::Ice);  // no entry: announces the first (snow)
    engine::Collider* snow = Marked("SnowField", SurfaceType::Snow);
    engine::Collider* stone = Marked("Rocks", SurfaceType::Stone);
    engine::Collider* wood = Marked("Hut", SurfaceType::Wood);
    auto* unmarked = engine::GameObject::Create("Fence")->AddComponent<engine::BoxCollider>();

    handler->OnTriggerEnter(*snow);
    handler->OnTriggerEnter(*stone);
    handler->OnTriggerEnter(*wood);
    handler->OnTriggerEnter(*unmarked);  // ignored
    EXPECT_EQ(heard, (std::vector<std::string>{"Snow", "Stone", "Wood"}));
    EXPECT_EQ(handler->GetLastActiveSurfaceType(), SurfaceType::Snow);

    // The snow field's marker is destroyed while touched: the next exit drops it, so leaving the
    // hut lands on the rocks, not on the snow nor the default.
    Surface* snowMarker = Surface::Of(snow->gameObject());
    world->Destroy(snowMarker);
    Frames(1);
    handler->OnTriggerExit(*wood);
    EXPECT_EQ(heard.back(), "Stone");
    EXPECT_EQ(handler->ActiveSurfaceCount(), 1);

    // A marked object deactivated while touched is dropped the same way.
    engine::Collider* wood2 = Marked("Shed", SurfaceType::Wood);
    handler->OnTriggerEnter(*wood2);
    stone->gameObject()->transform()->parent()->gameObject()->SetActive(false);
    handler->OnTriggerExit(*wood2);
    EXPECT_EQ(handler->ActiveSurfaceCount(), 0);
    EXPECT_EQ(heard.back(), "Snow");
    EXPECT_EQ(handler->GetLastActiveSurfaceType(), SurfaceType::Ice);

    // Disabling clears the set and announces the default.
    handler->OnTriggerEnter(*wood2);
    heard.clear();
    handler->SetEnabled(false);
    EXPECT_EQ(handler->ActiveSurfaceCount(), 0);
    EXPECT_EQ(heard, std::vector<std::string>{"Snow"});
}

// Only a change of the steps heard is logged, as the steps heard (a type without an entry of its
// own logs the first entry's); every call still announces its clips.
TEST_F(SurfaceHandlerTest, OnlyAChangeOfTheStepsHeardIsLogged) {
    engine::LogCapture log;
    for (SurfaceType type : {SurfaceType::Wood, SurfaceType::Wood, SurfaceType::Metal, SurfaceType::Snow,
                             SurfaceType::Stone})
        handler->SetSurface(type);
    std::vector<std::string> lines;
    for (const engine::LogEntry& entry : log.Entries()) lines.push_back(entry.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"[SurfaceHandler] footsteps on Wood", "[SurfaceHandler] footsteps on Snow",
                                               "[SurfaceHandler] footsteps on Stone"}));
    EXPECT_EQ(heard.size(), 5u);
}

// The player's step table gives every surface steps of its own, each clip a shipped sound.
TEST_F(PlayerTest, EverySurfaceStepsWithClipsOfItsOwn) {
    Build();
    const auto* handler = player->GetComponentInChildren<SurfaceHandler>();
    ASSERT_NE(handler, nullptr);
    for (int i = 0; i <= static_cast<int>(SurfaceType::Water); ++i) {
        const auto type = static_cast<SurfaceType>(i);
        const SurfaceSound* steps = handler->GetSteps(type);
        ASSERT_NE(steps, nullptr);
        EXPECT_EQ(steps->Type, type) << engine::EnumName(type);
        ASSERT_EQ(steps->StepSounds.size(), 2u) << engine::EnumName(type);
        for (const auto& clip : steps->StepSounds) EXPECT_GT(clip->length(), 0.1f) << clip->name();
    }
}

class StuckedTeleportTest : public kvtest::WorldTest {};

// The nearest point by squared distance; on a tie the earlier one; none without points.
TEST_F(StuckedTeleportTest, TheNearestPointWinsAndTheEarlierOneOnATie) {
    auto* teleport = engine::GameObject::Create("StuckedTeleport")->AddComponent<StuckedTeleport>();
    EXPECT_EQ(teleport->GetClosestPoint({0, 0, 0}), nullptr);
    std::vector<engine::Ref<engine::Transform>> points;
    for (engine::Vector3 at : {engine::Vector3{10, 0, 0}, engine::Vector3{-4, 0, 0}, engine::Vector3{0, 0, 4}}) {
        auto* point = engine::GameObject::Create("Point");
        point->transform()->SetPosition(at);
        points.emplace_back(point->transform());
    }
    teleport->SetTeleportPoints(points);
    EXPECT_EQ(teleport->GetClosestPoint({8, 0, 0}), points[0].Get());
    EXPECT_EQ(teleport->GetClosestPoint({0, 0, 0}), points[1].Get());  // -4 and +4 tie: the earlier
    EXPECT_EQ(teleport->GetClosestPoint({1, 0, 3}), points[2].Get());
}

}  // namespace
