#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/player/HingeDoor.h"
#include "game/player/InteractionPrefabs.h"
#include "game/player/InteractiveDoor.h"
#include "game/player/PlayerManager.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/services/Settings.h"
#include "support/TestWorld.h"

namespace {

// A door leaf on a vertical hinge with three creaks, which the test keeps swinging back and forth
// by setting its spin every frame, as a player leaning on it does.
class HingeDoorTest : public kvtest::WorldTest {
protected:
    HingeDoorTest() {
        engine::Random::InitState(11);
        auto* go = engine::GameObject::Create("Door", *world);
        go->transform()->SetPosition({0, 1, 0});
        go->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 0.05f});
        body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        go->AddComponent<engine::HingeJoint>()->SetAnchor({-0.5f, 0, 0});
        source = go->AddComponent<engine::AudioSource>();
        std::vector<std::shared_ptr<engine::AudioClip>> clips;
        for (const char* name : {"creak_0", "creak_1", "creak_2"})
            clips.push_back(engine::AudioClip::FromSamples(name, std::vector<float>(441, 0.0f), 1, 44100));
        door = go->AddComponent<HingeDoor>();
        door->SetParts(body, clips, source);
    }
    ~HingeDoorTest() override { Settings::Current().Sound = true; }

    // Swings for `seconds` at `speed` rad/s, turning back every half second; the game time of each
    // creak is appended.
    void Swing(float seconds, float speed = 4.0f) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            const bool back = static_cast<int>(engine::Time::time() * 2.0f) % 2 == 1;
            body->SetAngularVelocity({0, back ? -speed : speed, 0});
            const int before = source->oneShotCount();
            Frame();
            if (source->oneShotCount() > before) creaks.push_back(engine::Time::time());
        }
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& shot : source->recentOneShots()) names.push_back(shot.clip->name());
        return names;
    }

    engine::Rigidbody* body = nullptr;
    engine::AudioSource* source = nullptr;
    HingeDoor* door = nullptr;
    std::vector<float> creaks;
};

TEST_F(HingeDoorTest, ASwingingDoorCreaksAtMostEveryTwoSecondsThroughItsClipsInTurn) {
    Frame();
    const int first = door->NextSoundNumber();
    ASSERT_GE(first, 0);
    ASSERT_LT(first, 3);
    Swing(7.0f);
    ASSERT_EQ(creaks.size(), 4u);
    for (std::size_t i = 1; i < creaks.size(); ++i) EXPECT_GT(creaks[i] - creaks[i - 1], HingeDoor::SoundDelay);
    const std::vector<std::string> played = Played();
    ASSERT_EQ(played.size(), 4u);
    for (std::size_t i = 0; i < played.size(); ++i)
        EXPECT_EQ(played[i], "creak_" + std::to_string((first + static_cast<int>(i)) % 3));
    for (const auto& shot : source->recentOneShots()) EXPECT_FLOAT_EQ(shot.volumeScale, HingeDoor::SoundVolume);
}

TEST_F(HingeDoorTest, ASlowSwingIsSilent) {
    Swing(3.0f, 1.5f);
    EXPECT_TRUE(creaks.empty());
}

TEST_F(HingeDoorTest, WithSoundOffNothingPlaysAndTheTimerWaits) {
    Frame();
    Swing(1.0f);
    ASSERT_EQ(creaks.size(), 1u);
    Settings::Current().Sound = false;
    Swing(3.0f);
    EXPECT_EQ(creaks.size(), 1u);
    // Back on, the door creaks at once: the silent swing took none of its turns.
    Settings::Current().Sound = true;
    const int next = door->NextSoundNumber();
    Swing(0.1f);
    ASSERT_EQ(creaks.size(), 2u);
    EXPECT_EQ(Played().back(), "creak_" + std::to_string(next));
}

// The swing test makes a PlayerManager: its registration would outlive this world and make the next
// test's player a duplicate that destroys itself.
class InteractiveDoorTest : public kvtest::WorldTest {
protected:
    ~InteractiveDoorTest() override {
        world.reset();
        SingletonInstances::ClearAll();
    }
};

TEST_F(InteractiveDoorTest, OpensOnceAndEnablesItsColliderWhenTheOpeningIsDone) {
    auto* go = engine::GameObject::Create("Door", *world);
    auto* animator = go->AddComponent<engine::Animator>();
    auto* stop = go->AddComponent<engine::BoxCollider>();
    stop->SetEnabled(false);
    auto* door = go->AddComponent<InteractiveDoor>();
    door->SetParts(animator, stop, 1.0f);
    Frames(2);
    EXPECT_FALSE(animator->enabled());

    door->Interact();
    EXPECT_TRUE(door->IsOpen());
    EXPECT_TRUE(animator->enabled());
    Frames(50);
    EXPECT_FALSE(stop->enabled());
    Frames(15);
    EXPECT_TRUE(stop->enabled());

    // A second use starts nothing: the collider switched off stays off.
    stop->SetEnabled(false);
    animator->SetEnabled(false);
    door->Interact();
    Frames(90);
    EXPECT_FALSE(stop->enabled());
    EXPECT_FALSE(animator->enabled());
}

// The hut's door opened from inside swung into the player; now the leaf swings away from whoever
// opens it, and the stop on that side is the one that becomes solid.
TEST_F(InteractiveDoorTest, TheLeafSwingsAwayFromThePlayerOnEitherSide) {
    if (!engine::PrefabRegistry::Has("InteractiveDoor")) RegisterInteractionPrefabs();
    auto* player = engine::GameObject::Create("Player", *world);
    player->AddComponent<PlayerManager>();
    float x = 0.0f;
    for (float side : {1.5f, -1.5f}) {
        SCOPED_TRACE(side);
        engine::GameObject* root = engine::Instantiate("InteractiveDoor", engine::Vector3{x, 0, 0});
        x += 5.0f;
        player->transform()->SetPosition(root->transform()->position() + engine::Vector3{0.4f, 1.0f, side});
        root->GetComponent<InteractiveDoor>()->Interact();
        Frames(90);
        const engine::Vector3 leaf = root->transform()->InverseTransformPoint(
            root->transform()->Find("Hinge/Leaf")->position());
        EXPECT_GT(leaf.z * -side, 0.3f) << "the leaf ends on the far side from the player";
        const bool back = side > 0.0f;
        EXPECT_EQ(root->transform()->Find("Stop")->gameObject()->GetComponent<engine::BoxCollider>()->enabled(), !back);
        EXPECT_EQ(root->transform()->Find("StopBack")->gameObject()->GetComponent<engine::BoxCollider>()->enabled(), back);
    }
}

}  // namespace
