#include "game/world/BreakHandler.h"

#include "game/inventory/Item.h"
#include "game/inventory/Weapon.h"
#include "game/player/PlayerManager.h"
#include "game/player/Vision.h"
#include "game/shell/EventBinding.h"
#include "game/shell/Hittable.h"

bool BreakHandler::HasInstrumentInHand() const {
    const PlayerManager* player = PlayerManager::Instance();
    const Item* item = player ? player->ActiveItem() : nullptr;
    if (!item) return false;
    if (item->ItemType == ItemFilterType::Instrument) return true;
    const auto* weapon = dynamic_cast<const Weapon*>(item);
    return weapon && weapon->WeaponType == WeaponTypes::Knife;
}

Hittable* BreakHandler::Target() const { return _target.Get(); }
void BreakHandler::OnLostHittable() { _target = nullptr; }

bool BreakHandler::TryGetReadyToBreak(Hittable* hittable) {
    if (!HasInstrumentInHand()) return false;
    _target = hittable;
    return true;
}

void BreakHandler::OnEnable() { Vision::OnLostHittable.Subscribe(this, ENGINE_METHOD(BreakHandler::OnLostHittable)); }
void BreakHandler::OnDisable() {
    Vision::OnLostHittable.Unsubscribe(this, ENGINE_METHOD(BreakHandler::OnLostHittable));
}
