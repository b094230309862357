#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/Weapon.h"

class InventoryManager;

// The ammunition badge under one hotbar cell: shown while the cell holds a ranged weapon, with the
// icon of its ammunition and how much of it the inventory holds.
class HotbarAmmoUI : public engine::Behaviour {
public:
    // At most this many rounds left, the counter warns.
    static constexpr int LowAmmoCount = 1;

    // The pictures are the ammunition items' own icons.
    struct Icons {
        std::string bow = "icon:\u27B3";
        std::string pistol = "icon:\u2237";
        std::string shotgun = "icon:\u2058";
        std::string rifle = "icon:\u22EE";
    };

    void SetParts(engine::Image* icon, engine::Text* counter);
    void SetInventory(InventoryManager* inventory);
    void SetIcons(Icons icons) { _icons = std::move(icons); }
    void SetCounterColors(engine::Color low, engine::Color normal);

    void Show();
    void Hide();
    // Fills the badge for a weapon of that type in hotbar cell `hotbarIndex`.
    void UpdateView(WeaponTypes type, int hotbarIndex);

    bool IsShown() const { return _isShown; }
    WeaponTypes Type() const { return _type; }
    int HotbarIndex() const { return _hotbarIndex; }
    engine::Image* Icon() const { return _icon.Get(); }
    engine::Text* Counter() const { return _counter.Get(); }

private:
    // The inventory manager; kept as its base, whose header does not need this one.
    engine::Ref<engine::Behaviour> _inventory;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _counter;
    Icons _icons;
    engine::Color _lowBulletCounterColor{0.92f, 0.3f, 0.25f, 1.0f};
    engine::Color _defaultBulletCounterColor{0.9f, 0.93f, 0.97f, 1.0f};
    bool _isShown = false;
    WeaponTypes _type = WeaponTypes::Knife;
    int _hotbarIndex = -1;
};
