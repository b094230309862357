/*
 * Builds the item definitions from a JSON array in two passes. The first finds the reader for each
 * entry's kind, fills an object and checks it; the second links weapons to their ammunition by
 * name. _items has a place for every entry, filled or null, while _owned keeps alive the objects
 * those pointers lead to. Faults in the data are logged and reading goes on.
 */
#include "game/inventory/ItemsContent.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Serial.h"
#include "engine/storage/Settings.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/Food.h"
#include "game/inventory/Misc.h"
#include "game/inventory/Money.h"
#include "game/inventory/QuestItem.h"
#include "game/inventory/Repair.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"

namespace {

void Warn(const std::string& message) { engine::Log::Warning("[ItemsContent] " + message); }

// The reader is handed the concrete T because Serialize is a template and so cannot be virtual;
// through an Item pointer the kind's own fields would be out of reach.
template <class T>
std::unique_ptr<Item> ReadKind(const engine::Json& fields, engine::JsonReader& reader) {
    auto item = std::make_unique<T>();
    reader.Read(fields, *item);
    return item;
}

using KindReader = std::function<std::unique_ptr<Item>(const engine::Json&, engine::JsonReader&)>;

// The keys are the KindName constants, so the "Kind" text must match one exactly, case included. A
// new item class can be read from content only once it has a row here.
const std::map<std::string, KindReader, std::less<>>& KindReaders() {
    static const std::map<std::string, KindReader, std::less<>> readers{
        {std::string(Cloth::KindName), ReadKind<Cloth>},
        {std::string(Consumable::KindName), ReadKind<Consumable>},
        {std::string(Food::KindName), ReadKind<Food>},
        {std::string(Misc::KindName), ReadKind<Misc>},
        {std::string(Money::KindName), ReadKind<Money>},
        {std::string(QuestItem::KindName), ReadKind<QuestItem>},
        {std::string(Repair::KindName), ReadKind<Repair>},
        {std::string(Tool::KindName), ReadKind<Tool>},
        {std::string(Weapon::KindName), ReadKind<Weapon>},
    };
    return readers;
}

// The groups whose rules read a kind's own fields by the group alone (the hand reads a tool's type
// for every Instrument, the food panels a food's values for every Food), so a group on the wrong
// kind would fail at run time.
std::string_view KindOfGroup(ItemFilterType group) {
    switch (group) {
        case ItemFilterType::Instrument: return Tool::KindName;
        case ItemFilterType::Food: return Food::KindName;
        case ItemFilterType::Weapon:
        case ItemFilterType::Ammunition: return Weapon::KindName;
        case ItemFilterType::Cloth: return Cloth::KindName;
        case ItemFilterType::Repair: return Repair::KindName;
        case ItemFilterType::Money: return Money::KindName;
        // An empty name tells CheckGroup that the group accepts any kind.
        default: return {};
    }
}

void CheckGroup(const Item& item, const std::string& where) {
    std::string_view required = KindOfGroup(item.ItemType);
    if (!required.empty() && required != item.GetKindName())
        Warn(where + ": group " + std::string(engine::EnumName(item.ItemType)) + " needs kind " +
             std::string(required) + ", not " + std::string(item.GetKindName()));
    // The check above goes from group to kind, this one from kind to group. A weapon in group Note
    // passes the first, as Note requires no kind, and is reported only here.
    if (item.GetKindName() == Weapon::KindName && item.ItemType != ItemFilterType::Weapon &&
        item.ItemType != ItemFilterType::Ammunition)
        Warn(where + ": a weapon must be in group Weapon or Ammunition");
    // The note reader opens these as quest items.
    if (item.ItemType == ItemFilterType::Note && item.IsQuestItem && item.GetKindName() != QuestItem::KindName)
        Warn(where + ": a quest note needs kind QuestItem");
}

}  // namespace

// The initialiser runs once, on the first call, so a failed read is not tried again: the empty
// content stays for the whole process.
const ItemsContent& ItemsContent::Game() {
    static const ItemsContent content = [] {
        std::optional<engine::Json> list = engine::LoadContentJson("items.json");
        if (!list) {
            Warn("items.json could not be read: the game has no items");
            return ItemsContent();
        }
        return Parse(*list, "items.json");
    }();
    return content;
}

ItemsContent ItemsContent::Parse(const engine::Json& list, std::string_view source) {
    ItemsContent content;
    if (!list.IsArray()) {
        Warn(std::string(source) + ": expected an array of items");
        return content;
    }

    // Ammunition may come after its weapon, so references are resolved once every entry is read.
    std::vector<std::pair<Weapon*, std::string>> bullets;
    // Serves only to report repeated names; an entry with a taken name still keeps its place and
    // id.
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Json& entry = list[i];
        std::string where = std::string(source) + "[" + std::to_string(i) + "]";
        std::unique_ptr<Item> item;
        std::string bulletName;
        if (!entry.IsObject()) {
            Warn(where + ": not an object, kept as an empty place");
        } else if (const engine::Json* kind = entry.Find("Kind"); !kind || !kind->IsString()) {
            Warn(where + ": no \"Kind\", kept as an empty place");
        } else if (auto reader = KindReaders().find(kind->AsString()); reader == KindReaders().end()) {
            Warn(where + ": unknown kind " + engine::EchoValue(kind->Dump()) + ", kept as an empty place");
        } else {
            // The entry is const, so "Kind" and "Bullet" are taken out of a copy. The kind's
            // reader then sees only the remaining fields.
            engine::Json fields = entry;
            fields.Erase("Kind");
            // A null "Bullet" is accepted on any kind and means none. Another wrong value, or a
            // name on something other than a weapon, is logged and ignored, and the item itself is
            // still read.
            if (const engine::Json* bullet = fields.Find("Bullet")) {
                if (bullet->IsString() && reader->first == Weapon::KindName)
                    bulletName = bullet->AsString();
                else if (!bullet->IsNull())
                    Warn(where + ": \"Bullet\" must be the name of an item, on a weapon");
                fields.Erase("Bullet");
            }
            if (const engine::Json* name = fields.Find("name"); name && name->IsString())
                where += " (" + name->AsString() + ")";
            // A SaveFormatError leaves item null, so this entry becomes an empty place and the
            // loop goes on with the next.
            try {
                engine::JsonReader jsonReader(engine::ReadMode::Settings, "[ItemsContent] " + where + ":");
                item = reader->second(fields, jsonReader);
            } catch (const engine::SaveFormatError& e) {
                Warn(where + ": " + e.what() + ", kept as an empty place");
            }
        }
        if (item) {
            item->OnValidate();
            if (item->name.empty())
                Warn(where + ": no name, so no content can refer to it");
            else if (!names.insert(item->name).second)
                Warn(where + ": the name is taken by an earlier item, which content will find instead");
            CheckGroup(*item, where);
            // bulletName is filled only for the Weapon kind, so the cast succeeds. The raw pointer
            // outlives the move into _owned, because moving a unique_ptr does not move the object.
            if (!bulletName.empty()) bullets.emplace_back(dynamic_cast<Weapon*>(item.get()), bulletName);
        }
        // Runs for every entry and before the move below empties item. If the second of three
        // entries is broken, _items becomes first, null, third, so the third keeps id 2, while
        // _owned holds two objects.
        content._items.push_back(item.get());
        if (item) content._owned.push_back(std::move(item));
    }

    // Every entry is in place by now, so Find also reaches items listed after the weapon. A name
    // it cannot find leaves Bullet null and the weapon in the list.
    for (auto& [weapon, bulletName] : bullets) {
        weapon->Bullet = content.Find(bulletName);
        if (!weapon->Bullet)
            Warn(std::string(source) + " (" + weapon->name + "): no item named \"" + bulletName +
                 "\" for its ammunition");
    }
    return content;
}

// Searches from the front, past empty places, so the earlier of two equal names wins.
const Item* ItemsContent::Find(std::string_view name) const {
    for (const Item* item : _items)
        if (item && item->name == name) return item;
    return nullptr;
}
