// The skip-ad token record as a save file holds it, and the reward buttons' symbol that follows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Serial.h"
#include "engine/ui/Image.h"
#include "game/monetisation/SkipAdsOffers.h"
#include "game/monetisation/SkipAdsSaveData.h"
#include "game/ui/InteractionView.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

using T = SkipAdsTypes;

// Checks the skip-ad token record from two sides: how it is read from JSON, and how the icon on
// reward buttons follows it. Damaged JSON must come out as a usable record, with a warning for
// what was dropped, and be written back without the bad entries. The icon tests change tokens in a
// running save system and read the image's sprite. They cover a change that raises events, one
// that happens while the icon is hidden, and one made without events, where the button itself has
// to refresh the icon.
TEST(SkipAdsSaveDataTest, ABadRecordIsHeldToWhatCanBeUsedWithALineForEachFault) {
    struct Case {
        const char* name;
        const char* json;
        int amount;
        std::vector<T> bought;
        // Parts of the warnings to expect. An empty list is stricter than it looks: the record
        // must then be read without any log entry.
        std::vector<const char*> lines;
    };
    // For example, -3 becomes 0 with a warning, while "Small" from the same record is kept. Of the
    // pack listed three times the first mention stays, so the order is Medium, Small.
    const Case cases[] = {
        {"a negative count", R"({"SkipAdsAmount": -3, "IsInfiniteSkipAds": false, "BuyedSkipAds": ["Small"]})", 0,
         {T::Small}, {"SkipAdsAmount: value -3 out of range"}},
        {"packs this game does not know", R"({"SkipAdsAmount": 5, "BuyedSkipAds": ["Small", "Gigantic", 9, "Big"]})", 5,
         {T::Small, T::Big}, {"BuyedSkipAds[1]: unknown name", "BuyedSkipAds[2]: unknown value 9"}},
        {"a pack listed twice", R"({"SkipAdsAmount": 2, "BuyedSkipAds": ["Medium", "Small", "Medium", "Medium"]})", 2,
         {T::Medium, T::Small}, {"Medium is listed twice"}},
        {"a count without its list", R"({"SkipAdsAmount": 4, "IsInfiniteSkipAds": false})", 4, {},
         {"BuyedSkipAds is missing"}},
        // What builds before tokens were sold wrote: nothing was bought, so nothing is worth a line.
        {"the empty record of older builds", "{}", 0, {}, {}},
        {"a sound record", R"({"SkipAdsAmount": 4, "IsInfiniteSkipAds": false, "BuyedSkipAds": ["Big", "Small"]})", 4,
         {T::Big, T::Small}, {}},
    };
    for (const Case& c : cases) {
        // Created anew in every round and before reading, so it holds the messages of this case
        // alone.
        engine::LogCapture capture;
        SkipAdsSaveData record;
        engine::JsonReader reader(engine::ReadMode::Save);
        reader.Read(engine::Json::Parse(c.json), record);
        EXPECT_EQ(record.SkipAdsAmount, c.amount) << c.name;
        EXPECT_EQ(record.BuyedSkipAds, c.bought) << c.name;
        for (const char* line : c.lines) EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, line)) << c.name << ": " << line;
        if (c.lines.empty()) {
            // The message calls front() on the entries, which is allowed here because googletest
            // evaluates it only when the check fails, and then there is an entry.
            EXPECT_TRUE(capture.Entries().empty()) << c.name << " logs " << capture.Entries().front().message;
        }
        // The bad entries are gone for good: the record writes back only what it kept.
        const engine::Json written = engine::JsonWriter::ToJson(record);
        EXPECT_EQ(written["BuyedSkipAds"].size(), c.bought.size()) << c.name;
    }
}

class RewardedAdIconViewTest : public kvtest::SaveSystemTest {
protected:
    RewardedAdIconViewTest() { saves = StartSaveSystem(); }
    // The views listen to static events, so those are emptied before the next test starts.
    ~RewardedAdIconViewTest() override {
        SkipAdsSaveData::OnUpdateSkipAdsAmount.Clear();
        SkipAdsSaveData::OnSkipAdsStateChanged.Clear();
    }
    engine::Image* Mark(engine::GameObject* go) {
        auto* image = go->AddComponent<engine::Image>();
        // Starts with the ad symbol, so a later change to the token symbol must come from the
        // view.
        image->SetSprite(icons.AdIcon);
        return image;
    }
    SkipAdsSaveData& Tokens() { return *saves->Data()->SkipAds; }

    SaveSystem* saves = nullptr;
    RewardedAdIcons icons;
};

TEST_F(RewardedAdIconViewTest, TheMarkShowsATokenWhileThePlayerOwnsOne) {
    engine::GameObject* go = engine::GameObject::Create("RVIcon");
    engine::Image* image = Mark(go);
    go->AddComponent<RewardedAdIconView>()->SetParts(image, icons);
    // If both symbols were the same sprite, the comparisons below would pass whatever the view
    // did, so the test stops here.
    ASSERT_NE(icons.AdIcon, icons.SkipAdsIcon);
    EXPECT_EQ(image->sprite(), icons.AdIcon);
    Tokens().AddSkipAds(1);
    EXPECT_EQ(image->sprite(), icons.SkipAdsIcon);
    Tokens().TryToUseSkipAds();
    EXPECT_EQ(image->sprite(), icons.AdIcon) << "the last token spent";

    // A mark hidden while tokens came (a closed window's) catches up when it shows again.
    go->SetActive(false);
    // The events are raised while the object is inactive, and the sprite is expected to stay as it
    // was until the object is switched on.
    Tokens().AddSkipAds(2);
    EXPECT_EQ(image->sprite(), icons.AdIcon);
    go->SetActive(true);
    EXPECT_EQ(image->sprite(), icons.SkipAdsIcon);

    // Two uses spend the two tokens. With the count at zero, the token symbol at the end can only
    // come from the unlimited state.
    Tokens().TryToUseSkipAds();
    Tokens().TryToUseSkipAds();
    Tokens().EnableInfiniteSkipAds();
    EXPECT_EQ(image->sprite(), icons.SkipAdsIcon) << "unlimited, with no count left";
}

TEST_F(RewardedAdIconViewTest, TheInteractionButtonPicksItsMarkEachTimeItTurnsItOn) {
    engine::GameObject* button = engine::GameObject::Create("InteractionButton");
    engine::GameObject* mark = engine::GameObject::Create("AdIcon");
    mark->transform()->SetParent(button->transform(), false);
    engine::Image* image = Mark(mark);
    auto* adView = mark->AddComponent<RewardedAdIconView>();
    adView->SetParts(image, icons);
    auto* view = button->AddComponent<InteractionView>();
    // Only the image is passed. The view has to work without its other parts.
    view->SetParts(nullptr, nullptr, nullptr, nullptr, nullptr, image, nullptr);
    view->SetAdIconView(adView);
    // A count set without its events, as a record replaced by a load is.
    Tokens().SkipAdsAmount = 3;
    // Turning the mark off leaves the sprite alone although three tokens are there. Turning it on
    // is what reads the record again.
    view->SetAdView(false, "");
    EXPECT_EQ(image->sprite(), icons.AdIcon);
    view->SetAdView(true, "");
    EXPECT_EQ(image->sprite(), icons.SkipAdsIcon);
}

}  // namespace
