#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/storage/EnumTraits.h"
#include "game/shell/Interactable.h"

// The kinds of fire; the number is what the fire's settings store.
enum class BonfireTypes { Bonfire = 0, Furnace = 1, Fireplace = 2 };
ENGINE_ENUM_NAMES(BonfireTypes, Bonfire, Furnace, Fireplace)

// A fire the player can warm up and craft at. It burns one minute of its fuel per game minute
// until none is left; feeding it and keeping it in the save come with the survival world.
class Bonfire : public Interactable {
public:
    // Fuel went into a fire.
    static inline engine::Event<> OnAddingFuel;

    Bonfire();

    // Game minutes the fire will still burn.
    float Health() const { return _health; }
    // Burn minutes of a full fire: the warm zone's warmth follows the share that is left.
    float MaxHealth() const { return _maxHealth; }
    bool IsAlive() const { return _health > 0.0f; }
    bool IsDead() const { return !IsAlive(); }
    BonfireTypes BonfireType() const { return _bonfireType; }

    // The localised cursor text of this kind of fire.
    std::string GetCursorName() const;
    std::string GetName() override { return GetCursorName(); }

    void SetBonfireType(BonfireTypes type) { _bonfireType = type; }
    void SetMaxHealth(float minutes);
    void SetHealth(float minutes);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNewMinute(int minute);

    BonfireTypes _bonfireType = BonfireTypes::Bonfire;
    float _maxHealth = 480.0f;
    float _health = 480.0f;
};
