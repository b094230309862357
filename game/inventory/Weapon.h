#pragma once
#include <string>

#include "game/inventory/Item.h"

// Stored in content and saves: values never change. The two bows shoot the same arrows, so
// wherever ammunition is counted a CompoundBow counts as a Bow.
enum class WeaponTypes {
    Knife = 0,
    Bow = 1,
    Pistol = 2,
    Rifle = 3,
    Shotgun = 4,
    CompoundBow = 5,
};
ENGINE_ENUM_NAMES(WeaponTypes, Knife, Bow, Pistol, Rifle, Shotgun, CompoundBow)

// What the shooting and the hits ask of whatever deals damage.
class IWeapon {
public:
    virtual ~IWeapon() = default;
    virtual WeaponTypes GetWeaponType() const = 0;
    virtual float GetDamage() const = 0;
    virtual float GetClothDamage() const = 0;
};

// A weapon, or ammunition (ItemType Ammunition, WeaponType naming the weapon it feeds).
class Weapon final : public Item, public IWeapon {
public:
    static constexpr std::string_view KindName = "Weapon";

    WeaponTypes WeaponType = WeaponTypes::Knife;
    // The ammunition it fires; nullptr for a knife and for ammunition itself.
    const Item* Bullet = nullptr;
    // Added to the weapon's condition per shot: authored negative.
    float ConditionLossPerShot = 0.0f;
    float Damage = 0.0f;
    float ClothDamage = 0.0f;
    // Metres at which animals hear the shot.
    int ShotSoundDistance = 0;

    std::string_view GetKindName() const override { return KindName; }
    const Item* GetItem() const override { return this; }
    const Weapon* GetWeapon() const override { return this; }
    // Whatever is held is asked for both; a weapon is simply no tool.
    const Tool* GetTool() const override { return nullptr; }

    WeaponTypes GetWeaponType() const override { return WeaponType; }
    // Damage in the running game: divided by the difficulty's damage factor (never by 0) and scaled
    // by the attack skill of the weapon's family. The compound bow takes no skill factor.
    float GetDamage() const override;
    float GetClothDamage() const override;

    // Bullet is a reference to another definition; the content reader resolves it by name.
    template <class A>
    void Serialize(A& a) {
        SerializeItem(a);
        a("WeaponType", WeaponType);
        a("ConditionLossPerShot", ConditionLossPerShot);
        if constexpr (A::IsReading) Damage = kNoDamage;
        a("Damage", Damage);
        if constexpr (A::IsReading) CheckShotFields(a);
        a("ClothDamage", ClothDamage);
        a("ShotSoundDistance", ShotSoundDistance);
        a.CheckRange("Damage", Damage, 0.0f, 1.0e6f, 0.0f);
        a.CheckRange("ClothDamage", ClothDamage, 0.0f, 1.0e6f, 0.0f);
        a.CheckRange("ShotSoundDistance", ShotSoundDistance, 0, 100000, 0);
    }

private:
    // Marks a definition that names no damage while it is read.
    static constexpr float kNoDamage = -1.0f;

    // A weapon that fires must wear (or not) and must name its damage: a gain per shot would
    // repair it by shooting, so it is read as one that does not wear; no damage deals none.
    template <class A>
    void CheckShotFields(A& a) {
        const bool fires = ItemType == ItemFilterType::Weapon && WeaponType != WeaponTypes::Knife;
        if (Damage == kNoDamage) {
            Damage = 0.0f;
            if (fires) a.Warn(name + ": no Damage, its shots deal none");
        }
        if (fires && ConditionLossPerShot > 0.0f) {
            a.Warn(name + ": ConditionLossPerShot " + std::to_string(ConditionLossPerShot) +
                   " is above 0, its shots wear nothing");
            ConditionLossPerShot = 0.0f;
        }
    }

    static float DamageDivisor();
    float SkillFactor() const;
};
