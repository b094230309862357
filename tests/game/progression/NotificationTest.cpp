// The local reminders: when they are handed to the notification service and when they are
// cancelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/TestNotificationService.h"
#include "engine/storage/Settings.h"
#include "engine/text/Localization.h"
#include "game/progression/Notification.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "tests/game/shell/ShellTest.h"

namespace {

// These tests drive the reminder component by raising the save system's load event, the tutorial's
// finish event and focus changes by hand, then read what reached the notification service's test
// double. The fixture creates the save system first, then the component, and hands it two rows of
// texts and hours. Each fixture test raises a load before anything else, because the tutorial flag
// at that moment decides whether the component starts. A last test, outside the fixture, checks
// the shipped reminder list against the default texts.
class NotificationTest : public kvtest::ShellTest {
protected:
    NotificationTest() {
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        notification = engine::GameObject::Create("Notification")->AddComponent<Notification>();
        notification->SetData({{"Fire_Header", "Fire_Desc", 6}, {"Story_Header", "Story_Desc", 72}});
    }
    // The load event is static, so a handler left on it would outlive this fixture's objects and
    // still be called by the next test's load.
    ~NotificationTest() override { SaveSystem::OnLoadSave.Clear(); }

    void Load(bool tutorialCompleted) {
        // The flag has to be set before the event is raised: the listener acts on it during the
        // load, and scheduling follows only when it is true.
        saves->Tutorial()->IsTutorialCompleted = tutorialCompleted;
        SaveSystem::OnLoadSave.Invoke(*saves->Data());
    }
    std::vector<std::string> Scheduled() const {
        std::vector<std::string> out;
        for (const auto& n : doubles.notifications->scheduled) out.push_back(n.customData);
        return out;
    }

    SaveSystem* saves = nullptr;
    Notification* notification = nullptr;
};

TEST_F(NotificationTest, NothingIsScheduledDuringTheTutorialEvenWhenTheGameLeavesTheScreen) {
    Load(false);
    notification->OnApplicationFocus(false);
    notification->OnApplicationFocus(true);
    notification->OnApplicationFocus(false);
    EXPECT_TRUE(doubles.notifications->scheduled.empty());
    // Not even a cancel goes out. Until the component is initialized, focus gained is ignored just
    // like focus lost.
    EXPECT_EQ(doubles.notifications->cancelAllCalls, 0);
    EXPECT_FALSE(notification->IsInitialized());
}

TEST_F(NotificationTest, ALoadPastTheTutorialSchedulesTheWholeListAndFocusGainedCancelsIt) {
    engine::Localization::Current().LoadFromText("Key\tEnglish\nFire_Header\tThe fire is out\n");
    Load(true);
    // The number in the custom data is the row's position in the list given to SetData, counted
    // from 0.
    EXPECT_EQ(Scheduled(), (std::vector<std::string>{"Notification #0", "Notification #1"}));
    const engine::LocalNotification& first = doubles.notifications->scheduled[0];
    EXPECT_EQ(first.title, "The fire is out");
    EXPECT_EQ(first.delayHours, 6.0);
    EXPECT_EQ(first.smallIcon, "kelvaro");
    EXPECT_EQ(first.largeIcon, "survival");
    EXPECT_EQ(doubles.notifications->scheduled[1].delayHours, 72.0);
    notification->OnApplicationFocus(true);
    EXPECT_TRUE(Scheduled().empty());
    notification->OnApplicationFocus(false);
    EXPECT_EQ(Scheduled().size(), 2u);
    Load(true);
    // Two reminders are still pending from the focus loss above, so a load that only scheduled
    // would leave four.
    EXPECT_EQ(Scheduled().size(), 2u) << "a load cancels before it schedules";
}

TEST_F(NotificationTest, TheTutorialsEndStartsTheServiceWithoutScheduling) {
    Load(false);
    TutorialUI::OnFinishTutorial.Invoke();
    EXPECT_TRUE(notification->IsInitialized());
    EXPECT_TRUE(Scheduled().empty());
    // This one cancel belongs to the finish event, as a load during the tutorial makes none.
    EXPECT_EQ(doubles.notifications->cancelAllCalls, 1);
    notification->OnApplicationFocus(false);
    EXPECT_EQ(Scheduled().size(), 2u);
}

TEST(NotificationContentTest, EveryReminderHasItsTextsAndADelay) {
    NotificationsSettings settings;
    ASSERT_TRUE(engine::LoadSettings(settings, "Notifications"));
    // An empty list would let the loop below pass without checking a single entry.
    ASSERT_FALSE(settings.Notifications.empty());
    engine::Localization texts;
    texts.LoadDefault();
    for (const NotificationData& entry : settings.Notifications) {
        EXPECT_GT(entry.Hours, 0) << entry.LocalCodeHeader;
        // A lookup that hands back the key itself counts as a missing text, the same as an empty
        // one.
        for (const std::string& key : {entry.LocalCodeHeader, entry.LocalCodeDescription})
            EXPECT_FALSE(texts.Get(key, "English").empty() || texts.Get(key, "English") == key) << key;
    }
}

}  // namespace
