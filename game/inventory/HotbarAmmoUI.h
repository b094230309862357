#pragma once
#include "engine/core/Behaviour.h"
#include "game/inventory/Weapon.h"

// The ammunition counter under one hotbar cell. For now it keeps which weapon it counts for and
// whether it is shown; the number comes with the hotbar's view.
class HotbarAmmoUI : public engine::Behaviour {
public:
    void Show() { _isShown = true; }
    void Hide() { _isShown = false; }
    void UpdateView(WeaponTypes type, int hotbarIndex) {
        _type = type;
        _hotbarIndex = hotbarIndex;
    }

    bool IsShown() const { return _isShown; }
    WeaponTypes Type() const { return _type; }
    int HotbarIndex() const { return _hotbarIndex; }

private:
    bool _isShown = false;
    WeaponTypes _type = WeaponTypes::Knife;
    int _hotbarIndex = -1;
};
