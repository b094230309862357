#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/storage/EnumTraits.h"

class Tool;
class Misc;
class Consumable;
class Food;
class Cloth;
class Weapon;
class Repair;
class Money;
class QuestItem;
class DifficultyData;

// An item's group: the inventory filter, the drop rules, what a repair kit mends and which use
// applies. Stored in content and saves: values never change.
enum class ItemFilterType {
    Instrument = 0,
    Weapon = 1,
    Ammunition = 2,
    Food = 3,
    Aid = 4,
    Cloth = 5,
    Repair = 6,
    ClothesMaterials = 7,
    QuestItems = 8,
    Other = 9,
    Money = 10,
    Note = 11,
    VinylRecord = 12,
    None = 2147483647,
};
ENGINE_ENUM_NAMES(ItemFilterType, Instrument, Weapon, Ammunition, Food, Aid, Cloth, Repair, ClothesMaterials,
                  QuestItems, Other, Money, Note, VinylRecord, None)

// Asking a definition for a kind it is not. Callers test the kind first, so reaching this is a
// programming error, not a content one.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One thing the player can carry: a read-only definition shared by every slot, container,
// collectable and recipe that refers to it. The game never makes or changes definitions while it
// runs; they are read from content/items.json (ItemsContent) and live for the whole process.
// Each kind adds its own fields; the kind accessors let a caller that has tested the kind reach
// them without a cast.
class Item {
public:
    virtual ~Item() = default;

    // How content (presets, recipes, scenes) names the definition. Saves use the list index.
    std::string name;

    ItemFilterType ItemType = ItemFilterType::Other;
    std::string LocalizationName;
    std::string LocalizationDescription;
    // A built-in sprite name; a definition without one is never deleted from the inventory.
    std::string Icon;
    // Of one unit, in kg.
    float Weight = 0.0f;
    // Units share one slot and one saved record; otherwise every unit takes a place of its own.
    bool IsStackable = false;
    bool HasCondition = false;
    bool IsQuestItem = false;
    bool IsThrowable = false;
    bool IsHotbarPlaceable = false;
    // Authored, read by nothing.
    bool IsHandable = false;
    int ExperienceOnUse = 0;
    // Prefab of the item lying in the world.
    std::string CollectablePrefab;

    std::string GetName() const;
    std::string GetDescription() const;
    // Quest items, notes and records stay where they are.
    bool CantBeDragged() const;
    // Ammunition is a weapon definition too.
    bool IsWeapon() const;

    // The kind's own name, as content writes it ("Food").
    virtual std::string_view GetKindName() const = 0;

    virtual const Item* GetItem() const = 0;
    virtual const Tool* GetTool() const;
    virtual const Misc* GetMisc() const;
    virtual const Consumable* GetConsumable() const;
    virtual const Food* GetFood() const;
    virtual const Cloth* GetCloth() const;
    virtual const Weapon* GetWeapon() const;
    virtual const Repair* GetRepair() const;
    virtual const Money* GetMoney() const;
    virtual const QuestItem* GetQuest() const;

    // The values derived from the authored ones, computed again whenever the definition is read.
    virtual void OnValidate() {}

    template <class A>
    void SerializeItem(A& a) {
        a("name", name);
        a("ItemType", ItemType);
        a("LocalizationName", LocalizationName);
        a("LocalizationDescription", LocalizationDescription);
        a("Icon", Icon);
        a("Weight", Weight);
        a("IsStackable", IsStackable);
        a("HasCondition", HasCondition);
        a("IsQuestItem", IsQuestItem);
        a("IsThrowable", IsThrowable);
        a("IsHotbarPlaceable", IsHotbarPlaceable);
        a("IsHandable", IsHandable);
        a("ExperienceOnUse", ExperienceOnUse);
        a("CollectablePrefab", CollectablePrefab);
        a.CheckRange("Weight", Weight, 0.0f, 1.0e6f, 0.0f);
    }

protected:
    Item() = default;
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;

    // The running game's difficulty, or nullptr without a save system (every factor then 1).
    static const DifficultyData* RunningDifficulty();

    [[noreturn]] void ThrowNotImplemented(std::string_view accessor) const;
};
