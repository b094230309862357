#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/EnumTraits.h"
#include "game/shell/difficulty/Difficulties.h"

class Item;

// What a hittable is, for the hit tuning: a resource the player works with a tool, or an animal.
// Stored in content: values never change.
enum class BreakableTypes {
    Resource = 0,
    Animal = 1,
};
ENGINE_ENUM_NAMES(BreakableTypes, Resource, Animal)

// Health of a fresh object on one difficulty.
struct HealthDifficultyData {
    Difficulties Difficulty = Difficulties::Easy;
    int Health = 100;

    template <class A>
    void Serialize(A& a) {
        a("Difficulty", Difficulty);
        a("Health", Health);
    }
};

// Game hours a broken object stays broken on one difficulty.
struct BreakableResoureHourDifficultyData {
    Difficulties Difficulty = Difficulties::Easy;
    int RestoreHours = 24;

    template <class A>
    void Serialize(A& a) {
        a("Difficulty", Difficulty);
        a("RestoreHours", RestoreHours);
    }
};

// The tuning of one kind of breakable or hittable object (a kind of tree, rock or crate), shared
// by every object of that kind: what a blow can yield, how much it takes, when it comes back, the
// tool that works it and what the tools lose. Content names items by their content name
// ("GivenItems": ["Wood"], "TargetIntrument": "Axe"); the definitions are looked up once read.
class BreakableObjectSettings {
public:
    // Used where a record has no usable row of its own.
    static constexpr int DefaultHealth = 100;
    static constexpr int DefaultRestoreHours = 24;

    BreakableTypes Type = BreakableTypes::Resource;
    // Localisation key of the object's name.
    std::string ObjectName;
    // What a blow can yield and the chance of each, in the same order; read as a cumulative table
    // (the first entry whose running sum reaches the draw wins).
    std::vector<const Item*> GivenItems;
    std::vector<float> GivenChances;
    std::vector<HealthDifficultyData> Health;
    std::vector<BreakableResoureHourDifficultyData> RestoreHours;
    // The tool that works this object; none means every tool is the right one.
    const Item* TargetIntrument = nullptr;
    float TargetDamage = 0.0f;
    float OtherDamage = 0.0f;
    // Condition points a tool loses per blow.
    int TargetInstrumentConditionLoss = 0;
    int OtherInstrumentConditionLoss = 0;

    bool IsResource() const { return Type == BreakableTypes::Resource; }
    bool IsAnimal() const { return Type == BreakableTypes::Animal; }

    // The row of that difficulty, else the first row (and the default without any row).
    int GetHealth(Difficulties difficulty) const;
    int GetRestoreHours(Difficulties difficulty) const;

    // The name shown while the player looks at the object.
    std::string GetLocalName() const;

    // Reads content/settings/<name>.json once and shares it: every object of a kind points at the
    // same record. A field that cannot be used is logged with the record's name and replaced by
    // its default (one row of 100 health and 24 hours, the item and chance lists cut to the
    // shorter one, an unknown item dropped), so a content mistake never stops the game.
    static std::shared_ptr<const BreakableObjectSettings> Load(std::string_view name);

    // Checks what was read and mends what cannot be used, logging each mend under `recordName`.
    // Returns the number of mends.
    int Validate(std::string_view recordName);

    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("ObjectName", ObjectName);
        a("GivenItems", GivenItemNames);
        a("GivenChances", GivenChances);
        a("Health", Health);
        a("RestoreHours", RestoreHours);
        a("TargetIntrument", TargetInstrumentName);
        a("TargetDamage", TargetDamage);
        a("OtherDamage", OtherDamage);
        a("TargetInstrumentConditionLoss", TargetInstrumentConditionLoss);
        a("OtherInstrumentConditionLoss", OtherInstrumentConditionLoss);
    }

    // Content names as read, before they are looked up; tests set them to build a record by hand.
    std::vector<std::string> GivenItemNames;
    std::string TargetInstrumentName;

private:
    void MendResourceRows(std::string_view recordName, int& mends);
    int MendStrikes(std::string_view recordName);
};
