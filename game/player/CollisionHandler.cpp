/*
 * Keeps a list of the warm zones the body has entered and the state of the workbench beside it,
 * both fed by trigger enter and exit. The queries answer from that state, and destroyed zones are
 * dropped from the list before it is read. Whether a fire burns is sampled on a timer rather than
 * at each query.
 */
#include "game/player/CollisionHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/OutOfLevelDefender.h"
#include "game/player/MobileController.h"
#include "game/shell/EventBinding.h"
#include "game/world/Bonfire.h"
#include "game/world/BonfireWarmZone.h"
#include "game/world/Workbench.h"

namespace {
constexpr const char* kStatusInvoke = "UpdateBonfireStatus";
}

// The burning flag can be up to a second old, but the list is pruned here, so losing the last zone
// counts at once.
bool CollisionHandler::Bonfire() const {
    ForgetDestroyedZones();
    return _nearBonfire && !_activeBonfireZones.empty();
}

float CollisionHandler::BonfireLifeInMinutes() const {
    if (!Bonfire()) return 0.0f;
    // The front is the zone entered earliest among those still held. Bonfire() has just pruned the
    // list and found it non-empty, which makes front() valid.
    const ::Bonfire* fire = _activeBonfireZones.front()->Bonfire();
    return fire ? fire->Health() : 0.0f;
}

bool CollisionHandler::DistanceToCraft() const {
    ForgetDestroyedZones();
    if (_activeBonfireZones.empty()) return true;
    const engine::Vector3 position = transform()->position();
    return std::any_of(_activeBonfireZones.begin(), _activeBonfireZones.end(), [&](const auto& zone) {
        // Both sides are squared, which saves a root: the default 9 means closer than 3 metres,
        // and exactly 3 metres fails. One zone in range is enough, whether or not its fire burns.
        return (position - zone->Position()).sqrMagnitude() < _distance;
    });
}

void CollisionHandler::OnEnable() {
    Bind(true);
    // The repeat ends with the component's disable; a re-enabled sensor starts it again.
    UpdateBonfireStatus();
    InvokeRepeating(kStatusInvoke, 1.0f, 1.0f, [this] { UpdateBonfireStatus(); });
}

void CollisionHandler::OnDisable() { Bind(false); }

void CollisionHandler::Bind(bool on) {
    BindEvent(on, Workbench::OnInteractWithWorkbench, this, ENGINE_METHOD(CollisionHandler::OnInteractWithWorkbench));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(CollisionHandler::OnCloseInventory));
}

void CollisionHandler::UpdateBonfireStatus() {
    ForgetDestroyedZones();
    _nearBonfire = std::any_of(_activeBonfireZones.begin(), _activeBonfireZones.end(), [](const auto& zone) {
        const ::Bonfire* fire = zone->Bonfire();
        return fire && fire->IsAlive();
    });
}

void CollisionHandler::ForgetDestroyedZones() const {
    std::erase_if(_activeBonfireZones, [](const auto& zone) { return !zone.Get(); });
}

void CollisionHandler::OnTriggerEnter(engine::Collider& other) {
    OnStaticCollisionEnter.Invoke(other);
    engine::GameObject* object = other.gameObject();
    if (!object) return;
    if (auto* zone = object->GetComponent<BonfireWarmZone>()) {
        // Keeps each zone in the list once, even if its trigger reports entry again.
        const bool known = std::any_of(_activeBonfireZones.begin(), _activeBonfireZones.end(),
                                       [zone](const auto& entered) { return entered.Get() == zone; });
        if (!known) _activeBonfireZones.emplace_back(zone);
    }
    if (auto* workbench = object->GetComponent<Workbench>()) {
        _nearWorkbench = true;
        // The workbench entered last sets the level.
        _workbenchLevel = workbench->WorkbenchLevel();
    }
    // A body that slipped past the level's edge goes back to the scene's start point.
    if (object->GetComponent<OutOfLevelDefender>())
        if (auto* controller = GetComponent<MobileController>()) controller->ReturnToStartPoint();
}

void CollisionHandler::OnTriggerExit(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    if (!object) return;
    if (auto* zone = object->GetComponent<BonfireWarmZone>())
        std::erase_if(_activeBonfireZones, [zone](const auto& entered) { return entered.Get() == zone; });
    // Any workbench left ends the workbench at hand, even inside another one's trigger.
    if (object->GetComponent<Workbench>()) {
        _nearWorkbench = false;
        _workbenchLevel = 0;
    }
}

// Keeps IsNearWorkBench() true from the interaction until the inventory closes, even if the body
// leaves the trigger meanwhile.
void CollisionHandler::OnInteractWithWorkbench() { _nearWorkbenchOnOpen = true; }
void CollisionHandler::OnCloseInventory() { _nearWorkbenchOnOpen = false; }
