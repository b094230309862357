// What every product grants: the handler over the real save tree, with its wallet, clock, store
// answers and the level system's points watched through a recording subclass.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/construction/ConstructionOfferConfig.h"
#include "game/construction/ConstructionSaveData.h"
#include "game/inventory/Food.h"
#include "game/monetisation/AdsData.h"
#include "game/monetisation/InAppData.h"
#include "game/monetisation/KelvaroIapRewardHandler.h"
#include "game/monetisation/PurchaseRewardData.h"
#include "game/monetisation/SkipAdsSaveData.h"
#include "game/monetisation/SkipAdsOffers.h"
#include "game/monetisation/AdsSystem.h"
#include "engine/services/TestBillingService.h"
#include "game/shell/save/PlayerMoneySaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

using P = ShopProductNames;

// Drives the reward handler through purchases, restores and subscription events on a started save
// system, then compares what was logged, saved and signalled with the expected text. The recording
// subclass notes a hook call and then passes it to the base, so the real effects still reach the
// save tree. The fixture gathers the static events in lists of its own and clears them afterwards,
// because those events outlive a test. The last part covers skip-ad tokens: first the bare record,
// then the offer window, which opens on rewarded-ad requests while a billing double answers for
// the store.
class RecordingHandler : public KelvaroIapRewardHandler {
public:
    std::vector<std::string> log;
    // A fixed moment instead of the machine's clock, so that the daily reward's date check gives
    // the same result on every run. Tests move time by assigning a new value.
    engine::DateTime now = engine::DateTime(2026, 12, 29, 10, 0);
    bool featureOff = false;
    bool effectiveActive = false;
    // Makes the wallet hook log the call but skip the base, so MoneyFromInApp stays unchanged. The
    // daily reward test uses it as a payment that did not arrive.
    bool refuseMoney = false;

    using KelvaroIapRewardHandler::AddBoughtMoney;

protected:
    // Logged before the refusal is checked, so a refused payment still leaves its "money" line. A
    // test on the balance must therefore read InAppMoney and not the log.
    void AddBoughtMoney(int amount) override {
        log.push_back("money " + std::to_string(amount));
        if (!refuseMoney) KelvaroIapRewardHandler::AddBoughtMoney(amount);
    }
    // Logs the points even when nothing listens to OnExtraSkillPoints. The fixture's points total
    // grows only after LevelSystem has been called.
    void AddExtraPoints(Product product, int points) override {
        log.push_back("points " + std::to_string(points));
        KelvaroIapRewardHandler::AddExtraPoints(product, points);
    }
    void AddBoughtObjects(Product product, const ConstructionObjectConfig* object, int count) override {
        log.push_back("stock " + std::to_string(count));
        KelvaroIapRewardHandler::AddBoughtObjects(product, object, count);
    }
    // Reads item->name, so a null item must not get this far. The log shows the call itself, while
    // stacks shows what a listener received.
    void HandOutItem(const Item* item, int count) override {
        log.push_back("item " + item->name + " " + std::to_string(count));
        KelvaroIapRewardHandler::HandOutItem(item, count);
    }
    // Logging the save along with the other hooks lets a test check where in the order it happens,
    // and that a rejected grant does not save at all.
    void Save() override {
        log.push_back("save");
        KelvaroIapRewardHandler::Save();
    }
    engine::DateTime LocalNow() const override { return now; }
    bool SubscriptionFeatureOff() const override { return featureOff; }
    bool SubscriptionEffectiveActive() const override { return effectiveActive; }
    void UnlockDog() override {
        log.push_back("dog");
        KelvaroIapRewardHandler::UnlockDog();
    }
};

class KelvaroIapRewardHandlerTest : public kvtest::SaveSystemTest {
protected:
    // The settings hold values that Effects compares exactly, 15 and 10 for the weights and 0.8
    // and 0.7 for the speeds. Change one here and the matching comparison there has to change too,
    // or the flag silently drops out of the text.
    KelvaroIapRewardHandlerTest() {
        saves = StartSaveSystem();
        handler = engine::GameObject::Create("Handler")->AddComponent<RecordingHandler>();
        InAppSettings settings;
        settings.PermanentWeight = 15.0f;
        settings.StartOfferWeight = 10.0f;
        settings.FoodNeedSpeed = 0.8f;
        settings.ClothesConditionSpeed = 0.7f;
        handler->SetSettings(settings);
        // The names are what the log and stacks print, so without them the expected lines could
        // not tell one item from another.
        arrow.name = "Arrow";
        rope.name = "Rope";
        meat.name = "Meat";
        // The cast to int keeps the text short: 15.0f becomes "weight 15", where to_string on the
        // float would give "weight 15.000000".
        KelvaroIapRewardHandler::OnPermanentWeightBonus.Add([this](float kg) { events.push_back("weight " + std::to_string(static_cast<int>(kg))); });
        KelvaroIapRewardHandler::OnFirstOfferPermanentWeightBonus.Add([this](float kg) { events.push_back("starter weight " + std::to_string(static_cast<int>(kg))); });
        KelvaroIapRewardHandler::OnPremiumBonus.Add([this] { events.push_back("premium"); });
    }
    // The events are static and the listeners capture this. One left behind would be called by a
    // later test on a fixture that no longer exists.
    ~KelvaroIapRewardHandlerTest() override {
        KelvaroIapRewardHandler::OnAddShopItem.Clear();
        KelvaroIapRewardHandler::OnPermanentWeightBonus.Clear();
        KelvaroIapRewardHandler::OnFirstOfferPermanentWeightBonus.Clear();
        KelvaroIapRewardHandler::OnPremiumBonus.Clear();
        KelvaroIapRewardHandler::OnExtraSkillPoints.Clear();
        SkipAdsSaveData::OnUpdateSkipAdsAmount.Clear();
        SkipAdsSaveData::OnSkipAdsStateChanged.Clear();
    }

    // Returns the record inside the save tree and not a copy, so a test can also set state through
    // it, as the subscription test does with IsSubscriptionActive.
    InAppData& Record() { return *saves->Data()->IAP; }
    int InAppMoney() { return saves->Data()->Money->MoneyFromInApp; }
    // The bought-items container and the level system, as their scenes attach them.
    void Container() {
        // Some grants depend on this listener: without it the daily reward is postponed and an
        // item-only product counts as giving nothing. Calling it twice without a Clear between
        // would list every stack twice.
        KelvaroIapRewardHandler::OnAddShopItem.Add([this](const Item* item, int n) { stacks.push_back(item->name + " " + std::to_string(n)); });
    }
    void LevelSystem() {
        // Adds up rather than overwrites, so a reward that gives points from two sources shows
        // their sum.
        KelvaroIapRewardHandler::OnExtraSkillPoints.Add([this](int n) { points += n; });
    }
    // Everything a grant may change, as one line.
    std::string Effects() {
        // Builds the text in a fixed order: kits, special offers, starter offers, then the single
        // flags, then the events in brackets. Expected strings must follow it, as in "s-premium
        // factors no-ads [premium]". A product that changes nothing gives an empty string.
        const InAppData& r = Record();
        std::string out;
        auto flag = [&](bool on, const char* name) { if (on) out += std::string(name) + " "; };
        // A kit is listed when both its pop-up flag and its bought flag are set, so a grant that
        // sets just one of them fails the comparison.
        flag(r.IsStartOfferPopUp && r.IsStartOfferBuyed, "start-kit");
        flag(r.IsProOfferPopUp && r.IsProOfferBuyed, "pro-kit");
        const char* special[] = {"s-removeads", "s-weight", "s-clothes", "s-hunter", "s-food", "s-premium"};
        // Stops at the end of the saved list or of the names, whichever comes first, because a
        // saved list may be shorter than the six names. The position in the list decides the name.
        for (std::size_t i = 0; i < r.SpecialOffers.BuyingOffers.size() && i < 6; ++i) flag(r.SpecialOffers.BuyingOffers[i], special[i]);
        const char* starter[] = {"st-first", "st-extra"};
        for (std::size_t i = 0; i < r.StarterOffers.BuyingOffers.size() && i < 2; ++i) flag(r.StarterOffers.BuyingOffers[i], starter[i]);
        // The list may still be empty before an initial offer is granted, so that is checked
        // before the first element is read.
        flag(!r.InitialOffers.empty() && r.InitialOffers[0], "initial");
        flag(r.IsDogUnlocked, "dog");
        flag(r.SpecialOffers.PermanentWeightSize == 15.0f, "kg15");
        flag(r.StarterOffers.PermanentWeightSize == 10.0f, "kg10");
        flag(r.SpecialOffers.HungerSpeedKoef == 0.8f && r.SpecialOffers.ClothesConditionKoef == 0.7f, "factors");
        flag(!saves->Data()->Ads->IsAdsEnabled, "no-ads");
        for (const std::string& e : events) out += "[" + e + "] ";
        // Removes the space left by the last entry. The check is needed because pop_back on an
        // empty string is undefined.
        if (!out.empty()) out.pop_back();
        return out;
    }

    SaveSystem* saves = nullptr;
    RecordingHandler* handler = nullptr;
    // Owned by the fixture, while the offer lists hold plain pointers to them. They must stay
    // alive as long as the handler can still hand them out.
    Food arrow, rope, meat;
    std::vector<std::string> events;
    std::vector<std::string> stacks;
    int points = 0;
};

// The fixed grants of every product, bought and restored, with a money entry registered for each
// product: a restore never pays the entry.
TEST_F(KelvaroIapRewardHandlerTest, EveryProductGrantsItsFixedEffectsAndARestoreOnlyTheLastingOnes) {
    // Maps a product to the exact Effects text of its purchase. A product that is missing here
    // must change nothing that Effects looks at.
    const std::map<P, std::string> bought = {
        {P::SURVIVORSTARTERKIT, "start-kit no-ads"},
        {P::PROSURVIVORKIT, "pro-kit no-ads"},
        {P::RemoveAdsOffer, "s-removeads no-ads"},
        {P::WeightOffer, "s-weight kg15 [weight 15]"},
        {P::ClothesOffer, "s-clothes"},
        {P::HunterOffer, "s-hunter"},
        {P::FoodOffer, "s-food"},
        {P::PremiumOffer, "s-premium factors no-ads [premium]"},
        {P::StarterOffer, "st-first"},
        {P::StarterOffer_Extra, "st-extra kg10 [starter weight 10]"},
        {P::InitialPremiumOffer, "initial no-ads"},
        {P::OpenDog, "dog"},
    };
    // Holds the products of the table above except InitialPremiumOffer: bought, it gives "initial
    // no-ads", but restored it must give nothing.
    const std::set<P> lasting = {P::SURVIVORSTARTERKIT, P::PROSURVIVORKIT, P::RemoveAdsOffer, P::WeightOffer,
                                 P::ClothesOffer,       P::HunterOffer,    P::FoodOffer,      P::PremiumOffer,
                                 P::StarterOffer,       P::StarterOffer_Extra, P::OpenDog};
    // IAP is a shared pointer, so copying the pointer would leave both trees on one record and
    // nothing could be reset. A new InAppData is made from the current values instead.
    const SaveData pristine = [&] {
        SaveData copy;
        copy.IAP = std::make_shared<InAppData>(Record());
        return copy;
    }();
    GoodDataObject money;
    money.IsSellingGameCurrency = true;
    money.CurrencyCount = 7;
    // Walks the whole enum and not just the table, so a product added later is checked as well and
    // must grant nothing until it gets a row.
    for (const P product : engine::EnumMembers<P>()) {
        SCOPED_TRACE(std::string(engine::EnumName(product)));
        const auto it = bought.find(product);
        const std::string expected = it == bought.end() ? "" : it->second;
        // The purchase pass comes first and the restore pass second. The record is put back before
        // both, so the restore cannot pass on flags left by the purchase.
        for (const bool restore : {false, true}) {
            *saves->Data()->IAP = *pristine.IAP;
            // The ads switch lies outside the IAP record that was just put back, so it needs its
            // own reset. Otherwise "no-ads" would stick from the first product that turns ads off.
            saves->Data()->Ads->IsAdsEnabled = true;
            // The events start afresh with every pass, but the handler's log is kept on purpose:
            // the check after the loop reads all of it and expects nothing but saves, from the
            // fixed purchase grants as well.
            events.clear();
            if (restore)
                handler->GrantRestoredPurchase(product);
            else
                handler->GrantPurchase(product);
            // A restored product that is not in the lasting set must leave the text empty. In the
            // other cases the same text is expected from a purchase and from a restore.
            EXPECT_EQ(Effects(), restore && !lasting.contains(product) ? "" : expected) << (restore ? "restored" : "bought");
        }
        // Through the manager's entry: the registered money comes with a purchase, never a restore.
        IapPurchaseRewardEntry entry;
        entry.Product = product;
        entry.ShopGood = &money;
        handler->RegisterPurchaseReward(entry);
        // Compared with the balance just before and not with zero, because the money record is not
        // reset between products.
        const int before = InAppMoney();
        handler->ApplyPurchase(product, true);
        EXPECT_EQ(InAppMoney(), before);
    }
    // No restore pays an entry or tames the dog.
    for (const std::string& line : handler->log) EXPECT_TRUE(line == "save") << line;
}

// Every part of an entry, in the order the reward gives them, then the one save.
TEST_F(KelvaroIapRewardHandlerTest, AConfiguredRewardGivesItsPartsInOrderThenSaves) {
    Container();
    LevelSystem();
    // The parts carry different counts and sums, so a line in the log points back to its source:
    // "item Rope 1" is the good's and "item Rope 2" the kit's.
    GoodDataObject good;
    good.Items = {&rope};
    good.Counts = {1};
    OfferDataObject kit;
    kit.Items = {&rope};
    kit.Counts = {2};
    kit.CurrencyCount = 20;
    SpecialOfferDataObject special;
    special.Items = {&meat};
    special.Counts = {3};
    special.GameCurrencyBonus = 30;
    auto piece = std::make_shared<ConstructionObjectConfig>();
    // Type 5 with skin 2 is looked up below at 5 * 3 + 2 = 17, three slots to a type.
    piece->Type = static_cast<ConstructionObjectTypes>(5);
    piece->SkinNumber = 2;
    StartOfferDataObject starter;
    starter.Items = {&arrow};
    starter.Counts = {4};
    starter.GameCurrencyBonus = 40;
    starter.SkillPointsBonus = 2;
    starter.UseConstructionBonus = true;
    starter.ConstructionObjects = {piece};
    starter.ConstructionCounts = {6};
    // Left at its defaults, so it adds no money or item line to the log. Its trace is the first
    // InitialOffers flag, checked at the end.
    InitialOfferDataObject initial;
    NativeIAPObjectSettingsSO chest;
    chest.Product = P::Native_FoodBox;
    chest.Items = {&meat};
    chest.Amounts = {5};
    ConstructionOfferConfig construction;
    construction.Items = {piece};
    construction.Counts = {7};
    SkipAdsOfferSO pack;
    pack.Type = SkipAdsTypes::Medium;
    pack.Amount = 20;
    // Filled by position, so the arguments must keep the order of the entry's members. The last
    // two are the dog flag and 9 extra skill points.
    IapPurchaseRewardEntry entry{P::ForestHouse, &good, &kit, &special, &starter, &initial, &chest, &construction, &pack, true, 9};
    handler->RegisterPurchaseReward(entry);
    handler->ApplyPurchase(P::ForestHouse, false);
    // Comparing the whole list fixes the order as well as the content. Saves are expected at three
    // places: after the starter's stock of 6, after the construction kit's stock of 7, and at the
    // very end.
    EXPECT_EQ(handler->log, std::vector<std::string>({"item Rope 1", "item Rope 2", "money 20", "item Meat 3", "money 30",
                                                       "item Arrow 4", "money 40", "points 2", "stock 6", "save",
                                                       "item Meat 5", "stock 7", "save", "dog", "points 9", "save"}));
    // 20 from the kit, 30 from the special offer and 40 from the starter offer.
    EXPECT_EQ(InAppMoney(), 90);
    // 2 from the starter offer and 9 from the entry itself.
    EXPECT_EQ(points, 11);
    // The starter's 6 and the construction kit's 7 are the same piece, so they add up to 13 in one
    // slot instead of the second replacing the first.
    EXPECT_EQ(saves->SaveSlot()->Construction->IAP->BuyedCounts[5 * 3 + 2], 13);
    EXPECT_TRUE(Record().InitialOffers[0]);
    EXPECT_EQ(saves->Data()->SkipAds->SkipAdsAmount, 20);
    EXPECT_EQ(saves->Data()->SkipAds->BuyedSkipAds, std::vector<SkipAdsTypes>({SkipAdsTypes::Medium}));
    EXPECT_TRUE(Record().IsDogUnlocked);
}

// Items pair with counts up to the shorter list; money goods give no items; the registered entry
// wins over the prefab's; a money box gives what its amounts hold.
TEST_F(KelvaroIapRewardHandlerTest, ListsPairUpAndEntriesResolveAsSellersRegisterThem) {
    Container();
    GoodDataObject three;
    // Three items but two counts: Rope gets 1, Meat gets 2, and Arrow has no count and is left
    // out.
    three.Items = {&rope, &meat, &arrow};
    three.Counts = {1, 2};
    GoodDataObject money;
    money.IsSellingGameCurrency = true;
    money.CurrencyCount = 100;
    // Items on a good that sells currency. They are there to show that the currency flag wins and
    // Rope is not handed out.
    money.Items = {&rope};
    money.Counts = {1};
    IapPurchaseRewardEntry prefab{P::ResourcesSmall, &money};
    handler->SetPurchaseRewards({prefab, IapPurchaseRewardEntry{P::ResourcesBig, &money}});
    // Replaces the prefab's money good for ResourcesSmall. The zero balance after the purchase
    // shows that the two entries are not added together.
    handler->RegisterPurchaseReward(IapPurchaseRewardEntry{P::ResourcesSmall, &three});

    handler->ApplyPurchase(P::ResourcesSmall, false);
    EXPECT_EQ(stacks, std::vector<std::string>({"Rope 1", "Meat 2"}));
    EXPECT_EQ(InAppMoney(), 0);
    stacks.clear();
    // Nothing was registered for ResourcesBig, so the prefab entry still counts and pays its 100.
    handler->ApplyPurchase(P::ResourcesBig, false);
    EXPECT_TRUE(stacks.empty());
    EXPECT_EQ(InAppMoney(), 100);

    LevelSystem();
    // The box's amounts are read by position: 50 money, 4 weight, 3 skill points. The balance goes
    // from 100 to 150.
    NativeIAPObjectSettingsSO full{"MoneyBox", P::Native_MoneyBox, {}, {50, 4, 3}};
    // Without a third amount there are no points to give, and the missing value must not be read.
    NativeIAPObjectSettingsSO shortBox{"ShortBox", P::Native_MoneyBox, {}, {25, 2}};
    handler->RegisterPurchaseReward(IapPurchaseRewardEntry{P::Native_MoneyBox, nullptr, nullptr, nullptr, nullptr, nullptr, &full});
    handler->ApplyPurchase(P::Native_MoneyBox, false);
    EXPECT_EQ(InAppMoney(), 150);
    EXPECT_EQ(Record().NativeWeightBonus, 4.0f);
    EXPECT_EQ(points, 3);
    // Registering the same product again replaces the full box. Money goes from 150 to 175 and
    // weight from 4 to 6, while the points stay at 3.
    handler->RegisterPurchaseReward(IapPurchaseRewardEntry{P::Native_MoneyBox, nullptr, nullptr, nullptr, nullptr, nullptr, &shortBox});
    handler->ApplyPurchase(P::Native_MoneyBox, false);
    EXPECT_EQ(InAppMoney(), 175);
    EXPECT_EQ(Record().NativeWeightBonus, 6.0f);
    EXPECT_EQ(points, 3);

    // A piece outside the stock is skipped, nothing past the array is written.
    auto outside = std::make_shared<ConstructionObjectConfig>();
    // By the indexing of three slots to a type, this one would start at 256 * 3 = 768.
    outside->Type = static_cast<ConstructionObjectTypes>(256);
    ConstructionOfferConfig kit{{outside}, {5}};
    handler->RegisterPurchaseReward(IapPurchaseRewardEntry{P::ForestHut, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &kit});
    handler->ApplyPurchase(P::ForestHut, false);
    int total = 0;
    // Sums the whole stock instead of looking at one slot, so a count written to a wrong place
    // inside the array is noticed too.
    for (int n : saves->SaveSlot()->Construction->IAP->BuyedCounts) total += n;
    EXPECT_EQ(total, 0);
}

TEST_F(KelvaroIapRewardHandlerTest, TheInitialOfferIsGrantedOnceEver) {
    Container();
    auto offers = std::make_shared<InitialOffersList>();
    // Pays 500 and lists two items with a single count, so only Rope is given, three of it.
    offers->Offers.push_back(InitialOfferDataObject{"Premium", InitialOfferType::Premium, 500, {&rope, &meat}, {3}});
    handler->SetInitialOffers(offers);
    // No entry is registered for this product. The reward comes from the offers list set above,
    // together with the fixed removal of ads.
    handler->ApplyPurchase(P::InitialPremiumOffer, false);
    EXPECT_EQ(InAppMoney(), 500);
    EXPECT_EQ(stacks, std::vector<std::string>({"Rope 3"}));
    EXPECT_FALSE(saves->Data()->Ads->IsAdsEnabled);
    handler->log.clear();
    // Calls the grant directly instead of going through the purchase, so the guard against a
    // second grant has to hold here as well. The empty log means that not even a save follows.
    handler->GrantInitialOffer(InitialOfferType::Premium);
    EXPECT_TRUE(handler->log.empty());
    EXPECT_EQ(InAppMoney(), 500);
}

TEST_F(KelvaroIapRewardHandlerTest, TheDailySubscriptionRewardComesOncePerDateAndWaitsForWhatItNeeds) {
    handler->effectiveActive = true;
    // Postponed without the arrow item, without a container, and when the wallet refuses.
    Container();
    // The container listens but the arrow item is not set yet, so the reward has to wait.
    EXPECT_FALSE(handler->CheckDailySubscriptionRewards());
    handler->SetSubscriptionArrowItem(&arrow);
    // Takes the container away while the item is now set, so this attempt fails for the other
    // reason. It also keeps the next Container call from adding a second listener.
    KelvaroIapRewardHandler::OnAddShopItem.Clear();
    EXPECT_FALSE(handler->CheckDailySubscriptionRewards());
    Container();
    handler->refuseMoney = true;
    EXPECT_FALSE(handler->CheckDailySubscriptionRewards());
    EXPECT_EQ(std::count(handler->log.begin(), handler->log.end(), "save"), 0);
    // The date is still the initial one after three failed attempts, so the reward stays due and
    // can be given later the same day.
    EXPECT_EQ(Record().LastSubscriptionDailyRewardDate, engine::DateTime::MinValue());
    handler->refuseMoney = false;

    EXPECT_TRUE(handler->CheckDailySubscriptionRewards());
    EXPECT_EQ(InAppMoney(), 50);
    // A single stack, although the attempt with the refused wallet came earlier: no arrows may go
    // out when the money does not arrive.
    EXPECT_EQ(stacks, std::vector<std::string>({"Arrow 10"}));
    // Almost fourteen hours later but still the same date, so nothing more is given.
    handler->now = engine::DateTime(2026, 12, 29, 23, 59);
    EXPECT_FALSE(handler->CheckDailySubscriptionRewards());
    // Two minutes after the last check the date has changed and the reward comes again. The
    // calendar day counts, not a span of 24 hours.
    handler->now = engine::DateTime(2026, 12, 30, 0, 1);
    EXPECT_TRUE(handler->CheckDailySubscriptionRewards());
    EXPECT_EQ(InAppMoney(), 100);

    // Activated again on a rewarded day with the cache already on: nothing, not even a save.
    Record().IsSubscriptionActive = true;
    handler->log.clear();
    handler->OnSubscriptionActivated();
    EXPECT_TRUE(handler->log.empty());
    // The cached flag was on, so expiry turns it off and saves once.
    handler->OnSubscriptionExpired();
    EXPECT_FALSE(Record().IsSubscriptionActive);
    EXPECT_EQ(handler->log, std::vector<std::string>({"save"}));

    // The feature off: the cache keeps its last value either way.
    handler->featureOff = true;
    handler->OnSubscriptionActivated();
    EXPECT_FALSE(Record().IsSubscriptionActive);
    // Set by hand to the opposite value, because an expiry that leaves false as false would prove
    // nothing.
    Record().IsSubscriptionActive = true;
    handler->OnSubscriptionExpired();
    EXPECT_TRUE(Record().IsSubscriptionActive);
}

TEST_F(KelvaroIapRewardHandlerTest, OnlyProductsThatWouldGiveSomethingAreSold) {
    GoodDataObject items;
    items.Items = {&rope};
    items.Counts = {1};
    GoodDataObject money;
    money.IsSellingGameCurrency = true;
    money.CurrencyCount = 10;
    SkipAdsOfferSO pack;
    pack.Amount = 5;
    // Its only content is skill points, so it is worth selling only while something listens for
    // them.
    StartOfferDataObject pointsOnly;
    pointsOnly.SkillPointsBonus = 3;
    handler->RegisterPurchaseReward({P::ToolsSmall, &items});
    handler->RegisterPurchaseReward({P::BunchofCoins, &money});
    // The empty pointers fill the places of the other reward parts, so that the pack lands in its
    // own member of the entry.
    handler->RegisterPurchaseReward({P::SkipAdsSmall, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &pack});
    handler->RegisterPurchaseReward({P::Survivalist, nullptr, nullptr, nullptr, &pointsOnly});
    IapPurchaseRewardEntry dog{P::LivingRoom};
    dog.UnlockDog = true;
    handler->RegisterPurchaseReward(dog);

    struct Case {
        P product;
        // The expected answer before and after a container and a level system listen. Items and
        // points need a listener, while money, tokens, the dog and ad removal do not.
        bool alone, withListeners;
    };
    // WeaponHuge and Native_AidBox have neither an entry nor a fixed grant, so listeners make no
    // difference to them.
    const Case cases[] = {
        {P::RemoveAdsOffer, true, true}, {P::OpenDog, true, true},     {P::Subscription, true, true},
        {P::InitialPremiumOffer, true, true}, {P::ExtraSkillPoints, false, true}, {P::ToolsSmall, false, true},
        {P::BunchofCoins, true, true},   {P::SkipAdsSmall, true, true}, {P::Survivalist, false, true},
        {P::LivingRoom, true, true},     {P::WeaponHuge, false, false},  {P::Native_AidBox, false, false},
    };
    // This pass has to come before the listeners are added, since the second pass runs on the same
    // handler.
    for (const Case& c : cases) EXPECT_EQ(handler->GrantsSomething(c.product), c.alone) << engine::EnumName(c.product);
    Container();
    LevelSystem();
    for (const Case& c : cases)
        EXPECT_EQ(handler->GrantsSomething(c.product), c.withListeners) << engine::EnumName(c.product);
}

TEST(SkipAdsSaveDataTest, TokensCountAndTheUnlimitedPackIsFinalAndSilent) {
    SkipAdsSaveData record;
    std::vector<std::string> events;
    SkipAdsSaveData::OnUpdateSkipAdsAmount.Add([&](int n) { events.push_back("amount " + std::to_string(n)); });
    SkipAdsSaveData::OnSkipAdsStateChanged.Add([&] { events.push_back("state"); });
    EXPECT_FALSE(record.TryToUseSkipAds());
    // Adding zero must raise no events, which is why the expected list starts with "amount 2".
    record.AddSkipAds(0);
    record.AddSkipAds(2);
    EXPECT_TRUE(record.TryToUseSkipAds());
    EXPECT_EQ(events, std::vector<std::string>({"amount 2", "state", "amount 1", "state"}));
    // Small is marked twice and the offer still stays open: neither a repeated pack nor the four
    // counted packs together end it.
    for (SkipAdsTypes t : {SkipAdsTypes::Small, SkipAdsTypes::Medium, SkipAdsTypes::Small, SkipAdsTypes::Big, SkipAdsTypes::Huge}) {
        EXPECT_TRUE(record.IsReadyToShowOffer());
        record.MarkOfferBought(t);
    }
    EXPECT_TRUE(record.IsReadyToShowOffer());
    record.MarkOfferBought(SkipAdsTypes::Infinite);
    EXPECT_FALSE(record.IsReadyToShowOffer());
    events.clear();
    // The second call finds the unlimited state already on and stays silent, so one "state" is
    // expected and no "amount".
    record.EnableInfiniteSkipAds();
    record.EnableInfiniteSkipAds();
    // With the unlimited pack on, a use succeeds without spending: the one token left from before
    // is still there and no event is raised.
    EXPECT_TRUE(record.TryToUseSkipAds());
    EXPECT_EQ(record.SkipAdsAmount, 1);
    EXPECT_EQ(events, std::vector<std::string>({"state"}));
    // The listeners hold references to local variables, and this test has no fixture to clear
    // them, so they must go before the function returns.
    SkipAdsSaveData::OnUpdateSkipAdsAmount.Clear();
    SkipAdsSaveData::OnSkipAdsStateChanged.Clear();
}

}  // namespace

namespace {

// The offer window over the save's token record and the test's billing double.
class SkipAdsOffersTest : public kvtest::SaveSystemTest {
protected:
    SkipAdsOffersTest() {
        saves = StartSaveSystem();
        doubles.billing->initialized = true;
        engine::GameObject* go = engine::GameObject::Create("SkipAdsOffers");
        SkipAdsOffersList list;
        // Listed from smallest to unlimited. The window shows three neighbours from this order, so
        // moving a pack changes what the tests below expect.
        const std::pair<SkipAdsTypes, int> packs[] = {{SkipAdsTypes::Small, 5}, {SkipAdsTypes::Medium, 20},
                                                      {SkipAdsTypes::Big, 40}, {SkipAdsTypes::Huge, 100},
                                                      {SkipAdsTypes::Infinite, 0}};
        for (const auto& [type, amount] : packs) {
            SkipAdsOfferSO offer;
            offer.Type = type;
            offer.Amount = amount;
            offer.IsInfinite = type == SkipAdsTypes::Infinite;
            list.SkipAdsOffers.push_back(offer);
        }
        std::vector<SkipAdsPanel*> panels;
        // Three panels for the three packs shown at a time.
        for (int i = 0; i < 3; ++i) panels.push_back(engine::GameObject::Create("Panel")->AddComponent<SkipAdsPanel>());
        window = go->AddComponent<SkipAdsOffers>();
        window->SetOffers(list);
        window->SetParts(nullptr, nullptr, nullptr, panels, nullptr);
        Frame();
    }
    ~SkipAdsOffersTest() override { SkipAdsPanel::OnBuySkipAdsOfferClick.Clear(); }

    void Request() { AdsSystem::OnShowRewarded.Invoke(RewardedPlacementTypes{}); }
    // Advances in steps of 0.05 seconds instead of one long frame, so a delay of half a second can
    // be checked from both sides, with an error of about one step.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) Frame(0.05f);
    }
    SkipAdsSaveData& Tokens() { return *saves->Data()->SkipAds; }

    SaveSystem* saves = nullptr;
    SkipAdsOffers* window = nullptr;
};

TEST_F(SkipAdsOffersTest, EverySecondRequestOpensTheWindowHalfASecondLater) {
    Request();
    Wait(1.0f);
    EXPECT_FALSE(window->IsShown());
    Request();
    // 0.4 seconds after the second request is too early. The further 0.2 bring it to about 0.6,
    // past the half second.
    Wait(0.4f);
    EXPECT_FALSE(window->IsShown());
    Wait(0.2f);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->ShownPacks(), std::vector<SkipAdsTypes>({SkipAdsTypes::Small, SkipAdsTypes::Medium, SkipAdsTypes::Big}));
    window->Hide();

    // No billing: no window, but the count goes on and the next chance is two requests later.
    doubles.billing->initialized = false;
    Request();
    Request();
    Wait(1.0f);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->RewardedCount(), 4);
    doubles.billing->initialized = true;
    // The fifth request is odd, so nothing opens even though billing is back: the chance missed at
    // the fourth is not made up for.
    Request();
    Wait(1.0f);
    EXPECT_FALSE(window->IsShown());
}

TEST_F(SkipAdsOffersTest, TheThreePacksMoveAlongWithTheNumberBought) {
    // Pairs of packs bought and packs shown. The number of different packs bought moves the start,
    // not which ones they were: Huge alone moves it by one, and Small twice does the same. Two and
    // three packs both start at Big, because with five packs in all the last group of three begins
    // there.
    const std::pair<std::vector<SkipAdsTypes>, std::vector<SkipAdsTypes>> cases[] = {
        {{SkipAdsTypes::Huge}, {SkipAdsTypes::Medium, SkipAdsTypes::Big, SkipAdsTypes::Huge}},
        {{SkipAdsTypes::Small, SkipAdsTypes::Small}, {SkipAdsTypes::Medium, SkipAdsTypes::Big, SkipAdsTypes::Huge}},
        {{SkipAdsTypes::Small, SkipAdsTypes::Big}, {SkipAdsTypes::Big, SkipAdsTypes::Huge, SkipAdsTypes::Infinite}},
        {{SkipAdsTypes::Small, SkipAdsTypes::Big, SkipAdsTypes::Medium}, {SkipAdsTypes::Big, SkipAdsTypes::Huge, SkipAdsTypes::Infinite}},
    };
    for (const auto& [bought, shown] : cases) {
        Tokens().BuyedSkipAds.clear();
        for (SkipAdsTypes t : bought) Tokens().MarkOfferBought(t);
        Wait(0.1f);
        window->TryToShowSkipAdsOffers();
        EXPECT_EQ(window->ShownPacks(), shown);
        // Closed before the next round, so the packs read there come from a new opening.
        window->Hide();
    }
    // Once every pack was bought the window stays shut.
    for (SkipAdsTypes t : {SkipAdsTypes::Huge, SkipAdsTypes::Infinite}) Tokens().MarkOfferBought(t);
    Wait(0.1f);
    // The last case left Small, Big and Medium marked, so the two marks just added complete all
    // five.
    window->TryToShowSkipAdsOffers();
    EXPECT_FALSE(window->IsShown());
}

}  // namespace
