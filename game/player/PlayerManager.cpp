/*
 * Gathers the player's components behind null-tolerant getters and reacts to a handful of
 * game-wide events on the player's behalf. SetParts fills the references, and Initialize, run from
 * AfterInit, then reads the obstacle among them, so the wiring has to come first. OnEnable and
 * OnDisable attach and detach the event handlers, which switch the cursor, the vision rays and the
 * obstacle's radius. Building runs in two steps: OnApproveBuilding checks and crafts, then leaves
 * BuildCraftedItem waiting on the end of the time skip.
 */
#include "game/player/PlayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/construction/BuildingHandler.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/player/EnergyController.h"
#include "game/player/HealthController.h"
#include "game/player/HungerController.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PlayerTemperature.h"
#include "game/player/TemperatureController.h"
#include "game/player/ThirstController.h"
#include "game/player/Vision.h"
#include "game/shell/EventBinding.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/ui/ShootPanelUI.h"
#include "game/ui/TransitionObject.h"
#include "game/wildlife/CombatActor.h"
#include "game/wildlife/PlayerDamageSenseTargetSupplier.h"
#include "game/world/BreakHandler.h"
#include "game/world/TimeSkipUI.h"

// Overwrites every reference at once: a field left unset in the argument clears the part held
// before. To swap a single part, use the setters further down.
void PlayerManager::SetParts(const Parts& parts) {
    _inventory = parts.inventory;
    _pointerPoint = parts.pointerPoint;
    _controller = parts.controller;
    _breakHandler = parts.breakHandler;
    _vision = parts.vision;
    _temperature = parts.temperature;
    _health = parts.health;
    _temperatureNeed = parts.temperatureNeed;
    _foodNeed = parts.foodNeed;
    _thirstNeed = parts.thirstNeed;
    _energyNeed = parts.energyNeed;
    _damageSense = parts.damageSense;
    _buildHandler = parts.buildHandler;
    _handsView = parts.handsView;
    _combatActor = parts.combatActor;
    _playerNavObstacle = parts.navObstacle;
}

// These getters return null for a part that was not wired, so callers check the result, as the
// methods below do.
InventoryManager* PlayerManager::Inventory() const { return _inventory.Get(); }
engine::Transform* PlayerManager::PointerPoint() const { return _pointerPoint.Get(); }
MobileController* PlayerManager::Controller() const { return _controller.Get(); }
::BreakHandler* PlayerManager::BreakHandler() const { return _breakHandler.Get(); }
::Vision* PlayerManager::Vision() const { return _vision.Get(); }
PlayerTemperature* PlayerManager::Temperature() const { return _temperature.Get(); }
HealthController* PlayerManager::Health() const { return _health.Get(); }
TemperatureController* PlayerManager::TemperatureNeed() const { return _temperatureNeed.Get(); }
HungerController* PlayerManager::Hunger() const { return _foodNeed.Get(); }
ThirstController* PlayerManager::Thirst() const { return _thirstNeed.Get(); }
EnergyController* PlayerManager::Energy() const { return _energyNeed.Get(); }
PlayerHandsView* PlayerManager::Hands() const { return _handsView.Get(); }
::CombatActor* PlayerManager::CombatActor() const { return _combatActor.Get(); }

// Replaces this one reference and leaves the rest of the wiring as it is.
void PlayerManager::SetInventory(InventoryManager* inventory) { _inventory = inventory; }
void PlayerManager::SetController(MobileController* controller) { _controller = controller; }
void PlayerManager::SetHealth(HealthController* health) { _health = health; }

const Item* PlayerManager::ActiveItem() const {
    InventoryManager* inventory = _inventory.Get();
    return inventory ? inventory->ActiveItem() : nullptr;
}

bool PlayerManager::IsUnderAttack() const {
    PlayerDamageSenseTargetSupplier* sense = _damageSense.Get();
    return sense && sense->IsAttacked();
}

// Without a vision the result is a default vector, which a caller cannot tell apart from a real
// hit at that point.
engine::Vector3 PlayerManager::VisionPosition() const {
    ::Vision* vision = _vision.Get();
    return vision ? vision->Position() : engine::Vector3{};
}

engine::Transform* PlayerManager::CameraPoint() const {
    ::Vision* vision = _vision.Get();
    return vision ? vision->CameraPoint() : nullptr;
}

InventoryWeightHandler* PlayerManager::InventoryWeight() const {
    InventoryManager* inventory = _inventory.Get();
    return inventory ? inventory->Weight() : nullptr;
}

// Goes through InventoryWeight, so a missing inventory and a missing weight component both read as
// no load.
float PlayerManager::WeightLoad() const {
    InventoryWeightHandler* weight = InventoryWeight();
    return weight ? weight->WeightLoad() : 0.0f;
}

void PlayerManager::AfterInit() {
    SingletonBehaviour<PlayerManager>::AfterInit();
    Initialize();
}

void PlayerManager::Initialize() {
    if (engine::NavMeshObstacle* obstacle = _playerNavObstacle.Get()) {
        // The radius has to be read before the next line overwrites it. With an obstacle set to
        // 2.0 in the scene, 2.0 is kept for attacks and the obstacle shrinks to 0.5; in the
        // opposite order both values would be 0.5. Without an obstacle the attack radius stays at
        // its initial 0.5.
        _playerObstacleAttackRadius = obstacle->radius();
        obstacle->SetRadius(DefaultObstacleRadius);
    }
    transform()->SetSiblingIndex(1);
}

void PlayerManager::SetObstacleRadius(float radius) {
    if (engine::NavMeshObstacle* obstacle = _playerNavObstacle.Get()) obstacle->SetRadius(radius);
}

bool PlayerManager::OnApproveBuilding() {
    // Runs before the checks, so vision is enabled again even when the approval is refused.
    if (::Vision* vision = _vision.Get()) vision->Enable();
    BuildingHandler* builder = _buildHandler.Get();
    // Readiness is tested ahead of TryCraftItem, so a placement that is not ready returns before
    // any crafting is attempted.
    if (!builder || !builder->IsReadyToBuild()) return false;
    InventoryManager* inventory = _inventory.Get();
    CraftWindow* craft = inventory ? inventory->Craft() : nullptr;
    if (!craft || !craft->TryCraftItem()) return false;
    // Paid for from here on: the placement stays where it was approved until it is built.
    builder->OnApproved();
    // Once only: a second approval before the skip ends must not place two buildings.
    TimeSkipUI::OnFinishSkip.Unsubscribe(this, ENGINE_METHOD(PlayerManager::BuildCraftedItem));
    TimeSkipUI::OnFinishSkip.Subscribe(this, ENGINE_METHOD(PlayerManager::BuildCraftedItem));
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    return true;
}

void PlayerManager::BuildCraftedItem() {
    if (BuildingHandler* builder = _buildHandler.Get()) builder->OnBuild();
    // The skip's end is a shared event that fires for later skips too; staying subscribed would
    // call OnBuild again at the next one.
    TimeSkipUI::OnFinishSkip.Unsubscribe(this, ENGINE_METHOD(PlayerManager::BuildCraftedItem));
}

void PlayerManager::OnEnable() { Bind(true); }
void PlayerManager::OnDisable() { Bind(false); }

// One list serves both directions, so a handler added here is also removed on disable.
// BuildCraftedItem is absent because it is subscribed only while an approved building waits.
void PlayerManager::Bind(bool on) {
    BindEvent(on, TimeSkipUI::OnStartSkip, this, ENGINE_METHOD(PlayerManager::OnStartTimeSkipping));
    BindEvent(on, TimeSkipUI::OnFinishSkip, this, ENGINE_METHOD(PlayerManager::OnFinishTimeSkipping));
    BindEvent(on, PlayerDamageSenseTargetSupplier::OnSetAttacker, this, ENGINE_METHOD(PlayerManager::OnSetAttacker));
    BindEvent(on, PlayerDamageSenseTargetSupplier::OnClearAttacker, this, ENGINE_METHOD(PlayerManager::OnClearAttacker));
    BindEvent(on, ShootPanelUI::OnStartAimPressed, this, ENGINE_METHOD(PlayerManager::OnStartAim));
    BindEvent(on, ShootPanelUI::OnFinishAimPressed, this, ENGINE_METHOD(PlayerManager::OnFinishAim));
    BindEvent(on, TransitionObject::OnOpenConfirmationWindow, this, ENGINE_METHOD(PlayerManager::OnOpenConfirmationWindow));
    BindEvent(on, TransitionObject::OnCloseConfirmationWindow, this, ENGINE_METHOD(PlayerManager::OnCloseConfirmationWindow));
}

void PlayerManager::OnStartTimeSkipping() { GameController::EnableCursor(); }

void PlayerManager::OnFinishTimeSkipping() {
    InventoryManager* inventory = _inventory.Get();
    // An open inventory still needs the cursor, so it stays on. A missing inventory counts as
    // closed.
    if (inventory && inventory->IsOpen()) return;
    GameController::DisableCursor();
}

// With a stored radius of 2.0, the obstacle goes from 0.5 to 2.0 here and returns to 0.5 in
// OnClearAttacker.
void PlayerManager::OnSetAttacker(const AnimalConfig*) { SetObstacleRadius(_playerObstacleAttackRadius); }
void PlayerManager::OnClearAttacker() { SetObstacleRadius(DefaultObstacleRadius); }

void PlayerManager::OnStartAim() {
    // The narrowing lasts until Enable is called, by OnFinishAim or by OnApproveBuilding.
    if (::Vision* vision = _vision.Get()) vision->DisableAllExcept(VisionTypes::Default);
}

void PlayerManager::OnFinishAim() {
    if (::Vision* vision = _vision.Get()) vision->Enable();
}

void PlayerManager::OnOpenConfirmationWindow() { GameController::EnableCursor(); }
void PlayerManager::OnCloseConfirmationWindow() { GameController::DisableCursor(); }
