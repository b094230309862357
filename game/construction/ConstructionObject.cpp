/*
 * Carries a built piece from its setup through standing or loading to being taken apart. Support
 * is counted rather than linked: a piece casts rays from its signal points and adds +1 or -1 to
 * the counter of the piece each ray meets, and CanBeDestroyed reads that counter together with the
 * state of the zones. OnStand sends the signal, while LoadStatuses restores the saved counter and
 * sends none, so a loaded piece is not counted twice. Zone flags are saved and restored by their
 * position in the order Zones gives.
 */
#include "game/construction/ConstructionObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/Container.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/PlayerManager.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/routines/KVQLibrary.h"

namespace {

// Made on the first call, so it does not depend on the order in which static objects are set up.
// It holds plain pointers and owns nothing; OnDisable and Destroy take a piece out.
std::vector<ConstructionObject*>& Registry() {
    static std::vector<ConstructionObject*> pieces;
    return pieces;
}

bool IsFloorOrTop(ConstructionObjectTypes type) {
    return type == ConstructionObjectTypes::Basement || type == ConstructionObjectTypes::Table1 ||
           type == ConstructionObjectTypes::Table2 || type == ConstructionObjectTypes::WallShelf;
}

// Decided by the zone a type snaps into, not by a list of types: whatever GetZoneByObjectType maps
// to Wall or RoofWall counts as a wall here.
bool IsWallLike(ConstructionObjectTypes type) {
    const ConstructionZoneTypes zone = GetZoneByObjectType(type);
    return zone == ConstructionZoneTypes::Wall || zone == ConstructionZoneTypes::RoofWall;
}

bool IsRoof(ConstructionObjectTypes type) {
    return type == ConstructionObjectTypes::RoofFlat || type == ConstructionObjectTypes::RoofPitched;
}

}  // namespace

const std::vector<ConstructionObject*>& ConstructionObject::ScenePieces() { return Registry(); }

// Awake reads the obstacle's size and the zones from these fields, so they have to be set before
// it runs. The lists are cleared first: a second call replaces the skins and points instead of
// adding to them.
void ConstructionObject::SetParts(const Parts& parts) {
    _config = parts.config;
    _type = parts.type;
    _triggers = parts.triggers;
    _skins.clear();
    for (engine::GameObject* skin : parts.skins) _skins.emplace_back(skin);
    _navMeshObstacle = parts.navMeshObstacle;
    _rayLength = parts.rayLength;
    _layerToRaycastCheck = parts.layerToRaycastCheck;
    _pointsToSendSignal.clear();
    for (engine::Transform* point : parts.pointsToSendSignal) _pointsToSendSignal.emplace_back(point);
    _constructionFx = parts.constructionFx;
    _outline = parts.outline;
}

void ConstructionObject::Awake() {
    // Taken before any growth changes it, because InitializeNavMeshObstacle returns to this size
    // each time.
    if (engine::NavMeshObstacle* obstacle = _navMeshObstacle.Get()) _obstacleSize = obstacle->size();
    // Zones wake switched off: only the choice of a fitting recipe lets the aim find them.
    DisableTriggerZones();
}

void ConstructionObject::OnEnable() {
    // A piece switched on again while it shrinks away must not return to the list Destroy took it
    // out of.
    if (_isBeingDestroyed) return;
    auto& pieces = Registry();
    if (std::find(pieces.begin(), pieces.end(), this) == pieces.end()) pieces.push_back(this);
}

void ConstructionObject::OnDisable() { std::erase(Registry(), this); }

// Zones whose reference gives null are skipped, and those after them move up one place. Saved
// flags therefore fit only while the same zones are present in the same order.
std::vector<ConstructionZoneTrigger*> ConstructionObject::Zones() const {
    std::vector<ConstructionZoneTrigger*> zones;
    for (const ConstructionTriggerCollection& group : _triggers)
        for (const auto& ref : group.ZoneTriggers)
            if (ConstructionZoneTrigger* zone = ref.Get()) zones.push_back(zone);
    return zones;
}

int ConstructionObject::SkinsLeft() const {
    return static_cast<int>(std::count_if(_skins.begin(), _skins.end(), [](const engine::Ref<engine::GameObject>& s) {
        return s.Get() != nullptr && !s.Get()->IsDestroyed();
    }));
}

// Groups are matched by zone kind, not by piece type, so two types that share a kind find the same
// zones. The zones of other groups are switched off in the same pass, which clears what an earlier
// choice left on.
void ConstructionObject::OnChooseObjectToBuild(ConstructionObjectTypes type) {
    const ConstructionZoneTypes wanted = GetZoneByObjectType(type);
    for (const ConstructionTriggerCollection& group : _triggers)
        for (const auto& ref : group.ZoneTriggers) {
            ConstructionZoneTrigger* zone = ref.Get();
            if (!zone) continue;
            if (group.ObjectType == wanted)
                zone->Enable();
            else
                zone->Disable();
        }
}

void ConstructionObject::DisableTriggerZones() {
    for (ConstructionZoneTrigger* zone : Zones()) zone->Disable();
}

// Each call adds another +1 to the supports, and Destroy takes back only one, so this belongs to
// the build and must not be repeated for the same piece.
void ConstructionObject::OnStand(int skinNumber) {
    if (engine::ParticleSystem* fx = _constructionFx.Get()) fx->Play();
    InitializeNavMeshObstacle();
    TryToSendConnectedSignal(+1);
    UpdateSkin(skinNumber);
}

// Two separate tests: pieces counted by support rays, then pieces snapped into zones. A floor with
// count 0 whose only busy zone waits for Basement may go; with a busy zone that waits for a wall
// it may not.
bool ConstructionObject::CanBeDestroyed() const {
    if (_connectedObjectsCount > 0) return false;
    // Floor zones do not hold a floor: its neighbours are joined through them and stay.
    for (const ConstructionZoneTrigger* zone : Zones())
        if (!zone->IsFree() && zone->WaitedType() != ConstructionZoneTypes::Basement) return false;
    return true;
}

void ConstructionObject::OnDestroyConstructionObject(engine::Vector3 objectPos) {
    for (ConstructionZoneTrigger* zone : Zones()) {
        const engine::Transform* point = zone->Point();
        // Zones do not tell who occupies them, so the place is found by distance. The limit is
        // squared: a point 0.3 m away gives 0.09 and is freed, one 0.4 m away gives 0.16 and is
        // left alone.
        if (point && (point->position() - objectPos).sqrMagnitude() <= FreeZoneSqrDistance) zone->OnFree();
    }
}

void ConstructionObject::Destroy() {
    if (_isBeingDestroyed) return;
    // Set before anything is handed out, so a second call during the shrink can neither refund
    // twice nor send a second -1.
    _isBeingDestroyed = true;
    std::erase(Registry(), this);
    // Ends an obstacle growth that is still running. It has to come before the shrink is started
    // below, which it would stop as well.
    StopAllRoutines();
    std::vector<Slot> back;
    if (const ConstructionObjectConfig* config = _config.get()) {
        const float coef = ConstructionHandler::ConstructionCoef();
        // The shorter list bounds the loop and null items are passed over, so each slot handed
        // back has both an item and a count.
        for (std::size_t i = 0; i < config->Items.size() && i < config->Counts.size(); ++i)
            if (config->Items[i])
                back.emplace_back(config->Items[i], ConstructionHandler::RefundCount(config->Counts[i], coef),
                                  static_cast<float>(GlobalConstants::MaxCondition));
    }
    // The contents join the same list as the refund, so one AddOrDrop call places both. The
    // container may sit on the piece itself or below it.
    if (_type == ConstructionObjectTypes::Box || _type == ConstructionObjectTypes::Closet) {
        Container* container = gameObject()->GetComponent<Container>();
        if (!container) container = gameObject()->GetComponentInChildren<Container>(true);
        if (container) {
            for (const auto& slot : container->Slots())
                if (slot && slot->Item() && slot->Quantity() > 0)
                    back.emplace_back(slot->Item(), slot->Quantity(), slot->Condition());
            // Emptied at once: a save before the box is gone must not keep what was handed out.
            container->Restore({}, container->SpawnHour());
            Container::OnDestroyContainer.Invoke(container);
        }
    }
    // With no inventory to take the items the removal still goes on, and the error is logged only
    // when there was something to return.
    const PlayerManager* player = PlayerManager::Instance();
    if (InventoryManager* inventory = player ? player->Inventory() : nullptr)
        inventory->AddOrDrop(back);
    else if (!back.empty())
        engine::Log::Error("[ConstructionObject] " + gameObject()->name + " taken apart with no player inventory");
    if (engine::ParticleSystem* fx = _constructionFx.Get()) {
        engine::GameObject* fxObject = fx->gameObject();
        // Detached because a child would shrink with the piece and go with it after 0.1 s, while
        // the effect is given 2 s.
        fxObject->transform()->SetParent(nullptr, true);
        fx->Play();
        engine::Destroy(fxObject, EffectLife);
    }
    // Sent before the shrink starts: the rays leave from the piece's own points, which must still
    // be in place to meet the supports that got the +1.
    TryToSendConnectedSignal(-1);
    DisableTriggerZones();
    StartRoutine(KVQLibrary::LocalScale(transform(), engine::Vector3{0, 0, 0}, ShrinkTime));
    engine::Destroy(gameObject(), DestroyDelay);
}

void ConstructionObject::SetOutlines(bool on) {
    if (engine::Outline* outline = _outline.Get()) outline->SetEnabled(on);
    // A rim is drawn round the renderers of its own object: the drawn parts carry their own.
    for (engine::Outline* part : gameObject()->GetComponentsInChildren<engine::Outline>(true))
        if (part != _outline.Get()) part->SetEnabled(on);
}

void ConstructionObject::OnStartLookToDestroy() {
    // The flag lets the outlines be touched only on a change, so a caller may repeat this while
    // the look rests on the piece.
    if (_isOutlineEnabled) return;
    _isOutlineEnabled = true;
    SetOutlines(true);
}

void ConstructionObject::OnStopLookToDestroy() {
    if (!_isOutlineEnabled) return;
    _isOutlineEnabled = false;
    SetOutlines(false);
}

void ConstructionObject::OnPlacingObject(int connectedValue) {
    // Held at zero: a -1 on a count of 0 leaves 0, so it cannot cancel out a later +1.
    _connectedObjectsCount = std::max(0, _connectedObjectsCount + connectedValue);
}

// The choice is final, since the other skins are destroyed: a second call with another number
// removes the kept one too. Of three skins, number 1 keeps the middle one, and 3 or -1 keeps none.
// The number is stored even without skins, so it reaches the save.
void ConstructionObject::UpdateSkin(int skinNumber) {
    _skinNumber = skinNumber;
    if (_skins.empty()) return;
    for (std::size_t i = 0; i < _skins.size(); ++i) {
        engine::GameObject* skin = _skins[i].Get();
        if (!skin || skin->IsDestroyed()) continue;
        if (skinNumber >= 0 && static_cast<std::size_t>(skinNumber) == i)
            skin->SetActive(true);
        else
            engine::Destroy(skin);
    }
}

void ConstructionObject::InitializeNavMeshObstacle() {
    engine::NavMeshObstacle* obstacle = _navMeshObstacle.Get();
    if (!obstacle || !isActiveAndEnabled()) return;
    // From nothing to the authored size, whatever size an earlier growth had reached.
    obstacle->SetSize(_obstacleSize);
    StartRoutine(KVQLibrary::ScaleNavMeshObstacleSize(_navMeshObstacle, ObstacleGrowTime));
}

bool ConstructionObject::GetSwitchStatus() const {
    // The light pieces keep their switch in their light handler, which they do not carry yet.
    return false;
}

// Counts rays, not pieces: a floor met from four signal points gets +4 on the build and -4 on
// removal. The sums cancel only when the rays meet the same pieces both times.
void ConstructionObject::TryToSendConnectedSignal(int connectedValue) {
    const ConstructionObjectConfig* config = _config.get();
    if (!config) return;
    const float length = static_cast<float>(_rayLength);
    // The nearest piece along the ray that is not this one; once per ray.
    auto signal = [&](engine::Vector3 origin, engine::Vector3 direction, bool (*matches)(ConstructionObjectTypes)) {
        std::vector<engine::RaycastHit> hits;
        engine::Physics::RaycastAll(origin, direction, hits, length, _layerToRaycastCheck,
                                    engine::QueryTriggerInteraction::Ignore);
        // The loop stops at the first other piece, so the hits must run from near to far.
        std::sort(hits.begin(), hits.end(),
                  [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
        for (const engine::RaycastHit& hit : hits) {
            engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
            ConstructionObject* piece = go ? go->GetComponentInParent<ConstructionObject>() : nullptr;
            if (!piece || piece == this) continue;
            // A piece of the wrong kind still ends the ray: a table between the point and the
            // floor keeps a floor ray from counting the floor.
            if (matches(piece->Type())) piece->OnPlacingObject(connectedValue);
            return;
        }
    };
    const engine::Vector3 down{0, -1, 0};
    for (const auto& ref : _pointsToSendSignal) {
        engine::Transform* point = ref.Get();
        if (!point) continue;
        // With a ray length of 2 and the lift of 0.4, a downward ray ends 1.6 m below the point.
        const engine::Vector3 raised = point->position() + engine::Vector3{0, SignalRayLift, 0};
        if (config->IsNeedPlane) signal(raised, down, IsFloorOrTop);
        if (config->IsNeedFloor)
            signal(raised, down, [](ConstructionObjectTypes t) { return t == ConstructionObjectTypes::Basement; });
        // Runs against the point's forward direction, so a signal point has to face away from its
        // wall.
        if (config->IsNeedWall) signal(point->position(), -point->forward(), IsWallLike);
        // Leaves from the piece's origin but is cast once per signal point: with two points a roof
        // overhead gets +2.
        if (config->IsNeedRoof) signal(transform()->position(), {0, 1, 0}, IsRoof);
    }
}

ConstructionSaveStructure ConstructionObject::GetSavingData() const {
    ConstructionSaveStructure record;
    record.Type = _type;
    record.Pos = LightVector3(transform()->position());
    record.Rot = LightVector3(transform()->eulerAngles());
    // True means free, and LoadStatuses reads it the same way.
    for (const ConstructionZoneTrigger* zone : Zones()) record.Statuses.push_back(zone->IsFree());
    record.Connections = _connectedObjectsCount;
    record.Skin = _skinNumber;
    record.ControlStatus = GetSwitchStatus();
    return record;
}

void ConstructionObject::LoadStatuses(const std::vector<bool>& statuses, int connectedCount, int skinNumber,
                                      bool /*controlStatus*/) {
    const std::vector<ConstructionZoneTrigger*> zones = Zones();
    // Only busy flags are acted on. With flags {true, false} and three zones, the second becomes
    // busy, and the first and third stay as they were.
    for (std::size_t p = 0; p < zones.size() && p < statuses.size(); ++p)
        if (!statuses[p]) zones[p]->OnBusy();
    _connectedObjectsCount = std::max(0, connectedCount);
    UpdateSkin(skinNumber);
    InitializeNavMeshObstacle();
}
