/*
 * Turns the JSON recipe list into Receipt objects that point at the game's items. Game loads the
 * file once and passes it to Parse, which reads each entry into an AuthoredReceipt with items as
 * names; Resolve then swaps the names for Item pointers. An entry that fails at any of these steps
 * is logged and skipped, and the rest keep their order. The recipes hold plain pointers into the
 * ItemsContent they were resolved against, so that list must outlive them.
 */
#include "game/inventory/ReceiptsContent.h"

#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Serial.h"
#include "engine/storage/Settings.h"
#include "game/inventory/ItemsContent.h"

namespace {

void Warn(const std::string& message) { engine::Log::Warning("[ReceiptsContent] " + message); }

// A recipe as content writes it: items by name.
struct AuthoredResources {
    std::vector<std::string> Items;
    std::vector<int> Counts;

    template <class A>
    void Serialize(A& a) {
        a("Items", Items);
        a("Counts", Counts);
    }
};

// Plain values are read straight into the wrapped Receipt. CraftedItem and Resources are read into
// the text members here instead, because the Receipt's own members of those names hold pointers
// that only Resolve can fill.
struct AuthoredReceipt {
    Receipt receipt;
    std::string CraftedItem;
    AuthoredResources Resources;

    template <class A>
    void Serialize(A& a) {
        Receipt& r = receipt;
        a("Category", r.Category);
        a("CraftedItem", CraftedItem);
        a("CraftItemCount", r.CraftItemCount);
        a("Resources", Resources);
        a("CanBeCraftedWithRewarded", r.CanBeCraftedWithRewarded);
        a("DescriptionCode", r.DescriptionCode);
        a("CraftSound", r.CraftSound);
        a("CraftMinutes", r.CraftMinutes);
        a("MinLevel", r.MinLevel);
        a("IsBuildedItem", r.IsBuildedItem);
        a("CountForCookingAchievement", r.CountForCookingAchievement);
        a("IsNeedKnife", r.IsNeedKnife);
        a("KnifeConditionLoss", r.KnifeConditionLoss);
        a("IsNeedBonfire", r.IsNeedBonfire);
        a("IsNeedWorkbench", r.IsNeedWorkbench);
        a("AvailableInBuilding", r.AvailableInBuilding);
        a("ExperienceOnUse", r.ExperienceOnUse);
        // The checks look at values already read, so they stay after the fields. The last argument
        // of each call equals that member's default in Receipt; keep the two in step. The upper
        // bound for minutes is one week, 10080.
        a.CheckRange("CraftItemCount", r.CraftItemCount, 1, 999, 1);
        a.CheckRange("CraftMinutes", r.CraftMinutes, 0, 7 * 24 * 60, 0);
        a.CheckRange("KnifeConditionLoss", r.KnifeConditionLoss, 0, 100, 10);
        a.CheckRange("ExperienceOnUse", r.ExperienceOnUse, 0, 100000, 0);
    }
};

// The recipe, or nullopt (logged) when it cannot be crafted as written.
std::optional<Receipt> Resolve(AuthoredReceipt& authored, const ItemsContent& items, const std::string& where) {
    // The copy still has a null CraftedItem and empty resource lists, so the pushes below start
    // from nothing.
    Receipt receipt = authored.receipt;
    receipt.CraftedItem = items.Find(authored.CraftedItem);
    if (!receipt.CraftedItem) {
        Warn(where + ": no item named \"" + authored.CraftedItem + "\" to craft, left out");
        return std::nullopt;
    }
    const AuthoredResources& resources = authored.Resources;
    // Must come before the loop, which uses one index for both lists and would read past the end
    // of a shorter Counts.
    if (resources.Items.size() != resources.Counts.size()) {
        Warn(where + ": " + std::to_string(resources.Items.size()) + " resource items but " +
             std::to_string(resources.Counts.size()) + " counts, left out");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < resources.Items.size(); ++i) {
        const Item* item = items.Find(resources.Items[i]);
        if (!item) {
            Warn(where + ": no item named \"" + resources.Items[i] + "\" among the resources, left out");
            return std::nullopt;
        }
        // A count of zero or less would make the resource free. The whole recipe is dropped, as
        // with an unknown item, instead of being offered at a lower price.
        if (resources.Counts[i] < 1) {
            Warn(where + ": resource \"" + resources.Items[i] + "\" asks for " + std::to_string(resources.Counts[i]) +
                 " units, left out");
            return std::nullopt;
        }
        receipt.Resources.Items.push_back(item);
        receipt.Resources.Counts.push_back(resources.Counts[i]);
    }
    return receipt;
}

}  // namespace

const ReceiptsContent& ReceiptsContent::Game() {
    // A function-local static is built once, on the first call, even when threads race for it. A
    // failed load is kept too: the empty list stays for the rest of the process and the file is
    // not tried again.
    static const ReceiptsContent content = [] {
        std::optional<engine::Json> list = engine::LoadContentJson("recipes.json");
        if (!list) {
            Warn("recipes.json could not be read: nothing can be crafted");
            return ReceiptsContent();
        }
        return Parse(*list, "recipes.json", ItemsContent::Game());
    }();
    return content;
}

ReceiptsContent ReceiptsContent::Parse(const engine::Json& list, std::string_view source, const ItemsContent& items) {
    ReceiptsContent content;
    if (!list.IsArray()) {
        Warn(std::string(source) + ": expected an array of recipes");
        return content;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Json& entry = list[i];
        // Gives log lines such as "recipes.json[4] (Torch)". The index counts from zero and
        // includes skipped entries, so it matches the position in the file. The name is looked up
        // before the full read so that read errors carry it as well.
        std::string where = std::string(source) + "[" + std::to_string(i) + "]";
        if (!entry.IsObject()) {
            Warn(where + ": not an object, left out");
            continue;
        }
        if (const engine::Json* name = entry.Find("CraftedItem"); name && name->IsString())
            where += " (" + name->AsString() + ")";
        // Made anew for each entry, so no value of one recipe carries over into the next.
        AuthoredReceipt authored;
        try {
            engine::JsonReader reader(engine::ReadMode::Settings, "[ReceiptsContent] " + where + ":");
            reader.Read(entry, authored);
        } catch (const engine::SaveFormatError& e) {
            Warn(where + ": " + e.what() + ", left out");
            continue;
        }
        std::optional<Receipt> receipt = Resolve(authored, items, where);
        if (!receipt) continue;
        // Each recipe has its own heap allocation, so its address holds while the vectors grow and
        // when the ReceiptsContent is moved. The list of plain pointers, and rows that keep a
        // recipe's address, depend on that.
        content._owned.push_back(std::make_unique<Receipt>(std::move(*receipt)));
        content._receipts.push_back(content._owned.back().get());
    }
    return content;
}
