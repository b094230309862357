/*
 * Fills and toggles the ammunition badge of a hotbar cell. The count is read from the inventory
 * only in UpdateView, so a change of ammunition shows after the next call to it; Show and Hide
 * leave the contents alone.
 */
#include "game/inventory/HotbarAmmoUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/inventory/InventoryManager.h"

void HotbarAmmoUI::SetParts(engine::Image* icon, engine::Text* counter) {
    _icon = icon;
    _counter = counter;
}

void HotbarAmmoUI::SetInventory(InventoryManager* inventory) { _inventory = inventory; }

void HotbarAmmoUI::SetCounterColors(engine::Color low, engine::Color normal) {
    _lowBulletCounterColor = low;
    _defaultBulletCounterColor = normal;
}

void HotbarAmmoUI::Show() {
    _isShown = true;
    gameObject()->SetActive(true);
}

void HotbarAmmoUI::Hide() {
    _isShown = false;
    gameObject()->SetActive(false);
}

void HotbarAmmoUI::UpdateView(WeaponTypes type, int hotbarIndex) {
    _type = type;
    _hotbarIndex = hotbarIndex;
    // The downcast holds because SetInventory is the one place that fills this reference, and it
    // takes an InventoryManager.
    const auto* inventory = static_cast<const InventoryManager*>(_inventory.Get());
    const int count = inventory ? inventory->GetAmmoCount(type) : 0;
    if (auto* icon = _icon.Get()) {
        switch (type) {
            case WeaponTypes::Bow:
            case WeaponTypes::CompoundBow: icon->SetSprite(_icons.bow); break;
            case WeaponTypes::Pistol: icon->SetSprite(_icons.pistol); break;
            case WeaponTypes::Rifle: icon->SetSprite(_icons.rifle); break;
            case WeaponTypes::Shotgun: icon->SetSprite(_icons.shotgun); break;
            // A knife sets no sprite, so the previous picture stays.
            case WeaponTypes::Knife: break;
        }
    }
    if (auto* counter = _counter.Get()) {
        counter->SetText(std::to_string(count));
        // Counts of 0 and 1 take the low colour, 2 and up the normal one.
        counter->SetColor(count <= LowAmmoCount ? _lowBulletCounterColor : _defaultBulletCounterColor);
    }
}
