#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/IPausable.h"

class Hittable;
class InventoryManager;
class Item;
class PlayerHandsView;
class SaveData;

// The player's side of working a resource: whether the item in hand can strike the hittable in
// view, the hands' automatic swing with the right tool, and at every moment of impact the
// animation signals: one resource rolled from the target's chance table into the inventory, the
// blow with the tool's damage, and the tool's wear. Opening the inventory or the shop, losing the
// target from view and pausing the game all stop it and forget the target; the next look at
// something to strike starts it again.
class BreakHandler : public engine::Behaviour, public IPausable {
public:
    // At the end of every impact that passed the checks, with the struck target (the needs' energy
    // drain; an impact on something that is no living breakable becomes an attack on it).
    static inline engine::Event<Hittable*> OnBreak;
    // A unit the roll gave and the inventory took (experience, tasks).
    static inline engine::Event<const Item*, int> OnGetResources;

    // An instrument, or the knife, is in the player's hands.
    virtual bool HasInstrumentInHand() const;
    // No target tool means every tool is the right one; otherwise only that very item.
    bool IsTargetTool(const Item* targetTool) const;
    // False without an instrument in hand, changing nothing. Otherwise the target is set; with its
    // target tool in hand the automatic swing starts.
    virtual bool TryGetReadyToBreak(Hittable* hittable);
    // The moment of impact of any swing.
    void BreakSignal();
    // The target died: the swing stops, the last target is remembered.
    void StopReadyToBreak();
    // Everything forgotten and the swing stopped.
    void StopBreakState();
    // Back to the last target, as it stood when it died.
    void ContinueBreak();

    void Pause() override { StopBreakState(); }
    void Resume() override {}

    Hittable* Target() const;
    Hittable* LastTarget() const;
    bool IsReadyToHit() const { return _isReadyToHit; }

    // The uniform draws in [0, 1] of the roll and of the skill's spared wear; the game's shared
    // generator unless a test sets its own.
    void SetRandom(std::function<float()> draw) { _random = std::move(draw); }
    // The hands and the inventory, as a load caches them from the player hub.
    void SetParts(PlayerHandsView* hands, InventoryManager* inventory);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnLoadSave(SaveData& data);
    const Item* ItemInHand() const;
    InventoryManager* Inventory() const;
    PlayerHandsView* Hands() const;
    float Draw() const;
    void RollResource(const Hittable& target);
    int WearOf(bool rightTool, int conditionLoss) const;

    engine::Ref<Hittable> _hittableObject;
    engine::Ref<Hittable> _lastBreakableObject;
    engine::Ref<PlayerHandsView> _hands;
    engine::Ref<InventoryManager> _inventory;
    bool _isReadyToHit = false;
    bool _wasReadyToBreak = false;
    std::function<float()> _random;
};
