/*
 * Turns each hit signal of the hands into a resource roll, a blow, tool wear and a break event, in
 * that order. The current target, the last target and two ready flags carry the state between
 * calls: StopReadyToBreak moves the target to the last one, ContinueBreak brings it back, and
 * StopBreakState clears all four. Opening the inventory or shop and losing sight of the target all
 * end in that full stop, through Pause.
 */
#include "game/world/BreakHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Item.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"
#include "game/monetisation/Shop.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PlayerManager.h"
#include "game/player/Vision.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/Hittable.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/world/BreakableObjectSettings.h"

namespace {
constexpr const char* NotEnoughSpaceThought = "Thought_NotEnoughSpaceInInventory";
}

void BreakHandler::SetParts(PlayerHandsView* hands, InventoryManager* inventory) {
    _hands = hands;
    _inventory = inventory;
}

Hittable* BreakHandler::Target() const { return _hittableObject.Get(); }
Hittable* BreakHandler::LastTarget() const { return _lastBreakableObject.Get(); }

// The cached part wins; the fallback is not stored, so the player is asked again on each call
// until SetParts supplies one.
InventoryManager* BreakHandler::Inventory() const {
    if (InventoryManager* cached = _inventory.Get()) return cached;
    PlayerManager* player = PlayerManager::Instance();
    return player ? player->Inventory() : nullptr;
}

PlayerHandsView* BreakHandler::Hands() const {
    if (PlayerHandsView* cached = _hands.Get()) return cached;
    PlayerManager* player = PlayerManager::Instance();
    return player ? player->Hands() : nullptr;
}

const Item* BreakHandler::ItemInHand() const {
    const InventoryManager* inventory = Inventory();
    return inventory ? inventory->ActiveItem() : nullptr;
}

float BreakHandler::Draw() const { return _random ? _random() : engine::Random::value(); }

bool BreakHandler::HasInstrumentInHand() const {
    const Item* item = ItemInHand();
    if (!item) return false;
    if (item->ItemType == ItemFilterType::Instrument) return true;
    // The knife is a weapon rather than an instrument by item type, so the type test alone would
    // refuse it.
    const auto* weapon = dynamic_cast<const Weapon*>(item);
    return weapon && weapon->WeaponType == WeaponTypes::Knife;
}

// Compares addresses, not tool types: a different axe item does not count as the target tool.
bool BreakHandler::IsTargetTool(const Item* targetTool) const { return !targetTool || ItemInHand() == targetTool; }

bool BreakHandler::TryGetReadyToBreak(Hittable* hittable) {
    if (!HasInstrumentInHand()) return false;
    // A wrong tool still sets the target and the ready flag; only the automatic swing is withheld.
    // BreakSignal does not ask for the flag, so another swing can still land a blow with the other
    // damage.
    _hittableObject = hittable;
    _isReadyToHit = true;
    const BreakableObjectSettings* settings = hittable ? hittable->HitSettings() : nullptr;
    if (IsTargetTool(settings ? settings->TargetIntrument : nullptr))
        if (PlayerHandsView* hands = Hands()) hands->OnStartHit();
    return true;
}

void BreakHandler::BreakSignal() {
    Hittable* target = _hittableObject.Get();
    if (!target || !ItemInHand() || !HasInstrumentInHand()) return;
    const BreakableObjectSettings* settings = target->HitSettings();
    // Settled once before the blow, so damage and wear follow the same answer even if the item in
    // hand changes meanwhile.
    const bool rightTool = IsTargetTool(settings ? settings->TargetIntrument : nullptr);

    // Rolled before the blow, which may destroy the target; this way the last blow can yield too.
    RollResource(*target);

    PlayerHandsView* hands = Hands();
    const engine::Vector3 point = hands ? hands->ToolPoint()->position() : transform()->position();
    const float damage = settings ? (rightTool ? settings->TargetDamage : settings->OtherDamage) : 0.0f;
    HitData blow(gameObject(), point, damage);
    target->Hit(blow);

    // The blow may have cleared the target (its consequences) or destroyed the object.
    if (_hittableObject.Get() && settings) {
        const int loss = WearOf(rightTool, rightTool ? settings->TargetInstrumentConditionLoss
                                                     : settings->OtherInstrumentConditionLoss);
        if (InventoryManager* inventory = Inventory())
            if (inventory->TryToChangeActiveSlotCondition(static_cast<float>(loss))) _hittableObject = nullptr;
    }
    // Read from the reference again, since the blow or the wear may have cleared it.
    if (Hittable* still = _hittableObject.Get(); still && !still->IsAlive()) StopReadyToBreak();
    OnBreak.Invoke(target);
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

void BreakHandler::RollResource(const Hittable& target) {
    const BreakableObjectSettings* settings = target.HitSettings();
    InventoryManager* inventory = Inventory();
    if (!settings || !inventory) return;
    const float r = Draw();
    // One draw is held against a running sum, so a blow gives at most one item. With chances 0.2
    // and 0.3, a draw of 0.35 passes the first and gives the second (sum 0.5), and 0.8 gives
    // nothing. Entries beyond the shorter list are ignored.
    float sum = 0.0f;
    for (size_t i = 0; i < settings->GivenChances.size() && i < settings->GivenItems.size(); ++i) {
        sum += settings->GivenChances[i];
        if (r > sum) continue;
        const Item* item = settings->GivenItems[i];
        // The weight check shows its own thought when it refuses.
        if (!inventory->HasFreeWeightToAdd(item, 1)) return;
        // The weight allows it, but a full grid stores nothing: then nothing was gained and the
        // player is told so, as a refused pick-up tells him.
        if (inventory->Add(item, 1, 100.0f))
            OnGetResources.Invoke(item, 1);
        else
            InventoryManager::OnCallThought.Invoke(engine::Localization::Current().Get(NotEnoughSpaceThought));
        // A refused item ends the roll as well; later entries are not tried in its place.
        return;
    }
}

int BreakHandler::WearOf(bool rightTool, int conditionLoss) const {
    // Stays 1 when there is no save system or difficulty, so the plain loss applies.
    float coef = 1.0f;
    if (SaveSystem* saves = SaveSystem::Instance())
        if (const DifficultyData* difficulty = saves->Difficulty()) coef = difficulty->ConditionLossCoef;
    // Truncated toward zero: a loss of 1 at 1.5 stays 1.
    const int loss = static_cast<int>(std::trunc(coef * static_cast<float>(-conditionLoss)));
    // The wrong tool leaves before the skill is looked at, so its wear is never spared and no
    // second draw is made.
    if (!rightTool) return loss;
    const Item* item = ItemInHand();
    if (!item || item->ItemType != ItemFilterType::Instrument) return loss;  // a knife never gets the chance
    const Tool* tool = item->GetTool();
    // The lumberjack spares axe blows and the miner pickaxe blows; no skill spares a torch's.
    if (!tool || (tool->ToolType != ToolTypes::Axe && tool->ToolType != ToolTypes::Pickaxe)) return loss;
    const SkillSystem* skills = SkillSystem::Instance();
    const float skill = !skills ? 1.0f : tool->ToolType == ToolTypes::Axe ? skills->LumberjackCoef() : skills->MinerCoef();
    // The part of the coefficient above 1 is the chance to spare the tool: 1.25 spares it on draws
    // up to 0.25, and 2 or more spares every blow. The loss is otherwise returned signed, so 3 at
    // a difficulty of 1.5 gives -4.
    return Draw() <= skill - 1.0f ? 0 : loss;
}

void BreakHandler::StopReadyToBreak() {
    // Recorded before the early return: a second call while already stopped sets this to false,
    // and ContinueBreak then resumes nothing.
    _wasReadyToBreak = _isReadyToHit;
    if (!_isReadyToHit) return;
    // Must be copied before _hittableObject is cleared two steps below.
    _lastBreakableObject = _hittableObject.Get();
    _isReadyToHit = false;
    _hittableObject = nullptr;
    if (PlayerHandsView* hands = Hands()) hands->OnStopHit();
}

void BreakHandler::StopBreakState() {
    _isReadyToHit = false;
    _wasReadyToBreak = false;
    _hittableObject = nullptr;
    _lastBreakableObject = nullptr;
    // Sent even when no swing was under way, unlike in StopReadyToBreak.
    if (PlayerHandsView* hands = Hands()) hands->OnStopHit();
}

// Restores the state only; the hands are not told to start. If the last target is gone, the flag
// still returns but _hittableObject keeps what it held.
void BreakHandler::ContinueBreak() {
    _isReadyToHit = _wasReadyToBreak;
    if (_isReadyToHit && _lastBreakableObject.Get()) _hittableObject = _lastBreakableObject.Get();
}

void BreakHandler::OnLoadSave(SaveData&) {
    // Without a player the earlier parts stay, and the lookups fall back as usual.
    if (PlayerManager* player = PlayerManager::Instance()) SetParts(player->Hands(), player->Inventory());
}

void BreakHandler::OnEnable() { Bind(true); }
void BreakHandler::OnDisable() { Bind(false); }

void BreakHandler::Bind(bool on) {
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(BreakHandler::Pause));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(BreakHandler::Pause));
    // Resume does nothing and Pause has forgotten both targets, so after a screen closes only a
    // new TryGetReadyToBreak sets one.
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(BreakHandler::Resume));
    BindEvent(on, Shop::OnCloseShop, this, ENGINE_METHOD(BreakHandler::Resume));
    BindEvent(on, PlayerHandsView::OnHitSignal, this, ENGINE_METHOD(BreakHandler::BreakSignal));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(BreakHandler::OnLoadSave));
    BindEvent(on, Vision::OnLostHittable, this, ENGINE_METHOD(BreakHandler::Pause));
}
