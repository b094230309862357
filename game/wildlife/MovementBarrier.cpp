/*
 * Looks up barrier radii by difficulty and keeps the current radius for a torch and for a bonfire.
 * Settings are loaded once per name and shared. The torch barrier recomputes its radius from
 * inventory and save events, while the bonfire barrier reacts only when its fire changes between
 * alive and dead, and then also starts a routine on the navmesh obstacle. Both unsubscribe on
 * disable from what they subscribed to on enable.
 */
#include "game/wildlife/MovementBarrier.h"

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/storage/Settings.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/inventory/Tool.h"
#include "game/player/PlayerManager.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/world/Bonfire.h"
#include "game/world/BonfireSettingsSO.h"

namespace {

// The member pointer picks the column, so both radii share one lookup. With rows Normal = 6 and
// one other difficulty = 4, in that order, asking for a third difficulty gives 6. If a difficulty
// is listed twice, its first row wins.
template <class Value>
float RowValue(const std::vector<AIMovementBarrierDifficultyData>& rows, Difficulties difficulty, Value value) {
    if (rows.empty()) return 0.0f;
    for (const AIMovementBarrierDifficultyData& row : rows)
        if (row.Difficulty == difficulty) return row.*value;
    return rows.front().*value;
}

}  // namespace

float MovementBarrierSO::GetActiveRadius(Difficulties difficulty) const {
    return RowValue(Data, difficulty, &AIMovementBarrierDifficultyData::ActiveRadius);
}

float MovementBarrierSO::GetInactiveRadius(Difficulties difficulty) const {
    return RowValue(Data, difficulty, &AIMovementBarrierDifficultyData::InactiveRadius);
}

std::shared_ptr<const MovementBarrierSO> MovementBarrierSO::Load(std::string_view name) {
    // The transparent comparator std::less<> lets find take the string_view without building a
    // string. The map holds a shared pointer to each asset, so entries live until the program
    // ends.
    static std::map<std::string, std::shared_ptr<const MovementBarrierSO>, std::less<>> loaded;
    auto it = loaded.find(name);
    if (it != loaded.end()) return it->second;
    auto settings = std::make_shared<MovementBarrierSO>();
    engine::LoadSettings(*settings, name);
    if (settings->Data.empty())
        engine::Log::Warning("[MovementBarrierSO] " + std::string(name) + ": Data: no rows, the barrier keeps no animal away");
    // Settings without rows are cached as well, so the warning appears once per name and callers
    // still get an object, whose radii are 0.
    return loaded.emplace(std::string(name), settings).first->second;
}

// Without a config the radius is 0, so a barrier may exist before SetConfig is called.
float MovementBarrier::ActiveRadius() const { return _config ? _config->GetActiveRadius(SlotDifficulty()) : 0.0f; }
float MovementBarrier::InactiveRadius() const { return _config ? _config->GetInactiveRadius(SlotDifficulty()) : 0.0f; }

void TorchMovementBarrier::OnEnable() {
    InventoryManager::OnGettingTool.Subscribe(this, ENGINE_METHOD(TorchMovementBarrier::OnGettingTool));
    InventoryManager::OnGettingWeapon.Subscribe(this, ENGINE_METHOD(TorchMovementBarrier::OnGettingWeapon));
    InventoryManager::OnClearActiveSlot.Subscribe(this, ENGINE_METHOD(TorchMovementBarrier::OnClearActiveSlot));
    SaveSystem::OnLoadSave.Subscribe(this, ENGINE_METHOD(TorchMovementBarrier::OnLoadSave));
}

void TorchMovementBarrier::OnDisable() {
    InventoryManager::OnGettingTool.Unsubscribe(this, ENGINE_METHOD(TorchMovementBarrier::OnGettingTool));
    InventoryManager::OnGettingWeapon.Unsubscribe(this, ENGINE_METHOD(TorchMovementBarrier::OnGettingWeapon));
    InventoryManager::OnClearActiveSlot.Unsubscribe(this, ENGINE_METHOD(TorchMovementBarrier::OnClearActiveSlot));
    SaveSystem::OnLoadSave.Unsubscribe(this, ENGINE_METHOD(TorchMovementBarrier::OnLoadSave));
}

// Any tool other than the torch counts as putting the torch away.
void TorchMovementBarrier::OnGettingTool(ToolTypes tool) { _radius = tool == ToolTypes::Torch ? ActiveRadius() : InactiveRadius(); }

void TorchMovementBarrier::OnLoadSave(SaveData&) {
    // Done first so that each early return below leaves the inactive radius in place.
    ResetRadius();
    const PlayerManager* player = GetComponentInParent<PlayerManager>();
    // Covers a barrier that does not sit under the player in the hierarchy.
    if (!player) player = PlayerManager::Instance();
    const InventoryManager* inventory = player ? player->Inventory() : nullptr;
    if (!inventory || !inventory->HasActiveItem()) return;
    const Item* item = inventory->ActiveItem();
    if (item->ItemType != ItemFilterType::Instrument) return;
    // Goes through the same handler as a live tool change, so a torch in hand after loading gives
    // the active radius.
    if (const Tool* tool = item->GetTool()) OnGettingTool(tool->ToolType);
}

void BonfireMovementBarrier::SetParts(Bonfire* bonfire, engine::NavMeshObstacle* obstacle) {
    // Must run before _bonfire is replaced, because it unsubscribes through the old reference.
    OnDisable();
    _bonfire = bonfire;
    _navMeshObstacle = obstacle;
    if (isActiveAndEnabled()) OnEnable();
}

void BonfireMovementBarrier::OnEnable() {
    // OnEnable is reached both from the engine and from SetParts; _bound keeps the handler from
    // being subscribed twice. If no bonfire is set yet, it stays false and SetParts binds later.
    if (_bound) return;
    if (Bonfire* bonfire = _bonfire.Get()) {
        bonfire->OnChangeHealth.Subscribe(this, ENGINE_METHOD(BonfireMovementBarrier::OnChangeHealth));
        _bound = true;
    }
}

void BonfireMovementBarrier::OnDisable() {
    if (!_bound) return;
    _bound = false;
    if (Bonfire* bonfire = _bonfire.Get())
        bonfire->OnChangeHealth.Unsubscribe(this, ENGINE_METHOD(BonfireMovementBarrier::OnChangeHealth));
}

void BonfireMovementBarrier::OnChangeHealth() {
    const Bonfire* bonfire = _bonfire.Get();
    if (!bonfire) return;
    float target = 0.0f;
    if (bonfire->IsAlive()) {
        // Health changes that leave the fire alive stop here, so the tween is not restarted on
        // each of them. Going from 80 to 60 health does nothing; only reaching the dead state and
        // coming back does.
        if (_initializeRadius) return;
        _initializeRadius = true;
        target = ActiveRadius();
    } else {
        if (!_initializeRadius) return;
        _initializeRadius = false;
        target = InactiveRadius();
    }
    // Otherwise two tweens would write the same obstacle's radius at once.
    if (_radiusChange.IsRunning()) StopRoutine(_radiusChange);
    // Set outside the tween, so Radius() is right even when the component is disabled and no
    // routine starts.
    _radius = target;
    // The tween starts from the obstacle's present radius, so a fire relit mid-shrink grows back
    // from where the shrink stood instead of jumping.
    if (isActiveAndEnabled())
        _radiusChange = StartRoutine(KVQLibrary::ChangeNavMeshObstacleRadius(_navMeshObstacle, target,
                                                                            _config ? _config->ChangeRadiusDuration : 3.0f));
}
