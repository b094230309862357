/*
 * Judges whether a construction piece may be placed where its preview stands, and paints the
 * preview to match. Trigger contacts are classified once on entry and stored as flags, which
 * Recount adds up into the counters that Condition reads. UpdateRaycastCondition adds a second
 * verdict from rays chosen by the piece's type, such as floor below, wall ahead or roof above. It
 * does not repaint: RefreshLook does so afterwards if the joint verdict has changed, while contact
 * events repaint straight away.
 */
#include "game/construction/ConstructionDummy.h"

#include <algorithm>
#include <bit>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/construction/BuildingBlockerZone.h"
#include "game/construction/ConstructionObject.h"
#include "game/construction/ConstructionObjectConfig.h"
#include "game/construction/ConstructionZoneTrigger.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/OutlineCollectableHandler.h"
#include "game/player/PlayerManager.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/world/BonfireWarmZone.h"
#include "game/world/BreakableObject.h"
#include "game/world/TemperatureZone.h"

using T = ConstructionObjectTypes;
using Z = ConstructionZoneTypes;

namespace {

bool IsFloor(T type) { return type == T::Basement; }
bool IsAnyPiece(T) { return true; }
// Both gable shapes count as walls here, so things may hang on them as well.
bool IsWallType(T type) {
    return type == T::Wall || type == T::WallWithWindow || type == T::WallWithDoor || type == T::RoofWallTriangle ||
           type == T::RoofWallHalf;
}
bool IsPlane(T type) { return type == T::Basement || type == T::Table1 || type == T::Table2 || type == T::WallShelf; }
bool IsRoof(T type) { return type == T::RoofFlat || type == T::RoofPitched; }

// The types that stand on a floor and follow the aim freely.
bool StandsOnFloor(T type) {
    // Listed by type because this rule is tested before the zone rules in UpdateRaycastCondition;
    // a type left out falls through to its zone's rule or to none.
    switch (type) {
        case T::Bed: case T::Workbench: case T::Furnace: case T::Box: case T::Closet: case T::Bed2: case T::Bed3:
        case T::Couch1: case T::Couch2: case T::Armchair1: case T::Armchair2: case T::Bench1: case T::Bench2:
        case T::Hanger: case T::Table1: case T::Table2: case T::Workbench2: case T::Workbench3: case T::Clock:
        case T::Bear: case T::Deer: case T::Wolf:
            return true;
        default: return false;
    }
}

}  // namespace

// Takes over the prefab's settings and replaces earlier lists instead of adding to them. Clearing
// _breakableLayerRead makes the next contact work out the new layer. Nothing is repainted here.
void ConstructionDummy::SetParts(const Parts& parts) {
    _type = parts.type;
    _config = parts.config;
    _buildingTemplate = parts.buildingTemplate;
    _container = parts.container;
    _meshes.clear();
    for (engine::MeshRenderer* mesh : parts.meshes) _meshes.emplace_back(mesh);
    _limitTouches = parts.limitTouches;
    _hasRaycastCheck = parts.hasRaycastCheck;
    _pointsToCheck.clear();
    for (engine::Transform* point : parts.pointsToCheck) _pointsToCheck.emplace_back(point);
    _hasRaycastCheckFloor = parts.hasRaycastCheckFloor;
    _pointToCheckFloor = parts.pointToCheckFloor;
    _rayLength = parts.rayLength;
    _layerToRaycastCheck = parts.layerToRaycastCheck;
    _breakableLayer = parts.breakableLayer;
    _breakableLayerRead = false;
    _correctMaterial = parts.correctMaterial;
    _wrongMaterial = parts.wrongMaterial;
    // Walls, stairs and gables have no rays: their ray verdict holds from the start.
    _raycastCondition = !_hasRaycastCheck;
}

engine::Transform* ConstructionDummy::SpawnPoint() const { return _container.Get(); }

// The stored verdict and the paint both start as refused, so the first RefreshLook that finds a
// valid place sees a change and repaints.
void ConstructionDummy::Awake() {
    _lastCondition = false;
    DisableBuildedCondition();
}

int ConstructionDummy::TouchCount() const { return _touchedCount; }

// Looks at contacts alone; rays, breakables, animals, pick-ups and restricted zones have their say
// only in Condition.
bool ConstructionDummy::TouchLimit() const { return _touchedCount <= _limitTouches && _isWallThroughObjectCondition; }

// Each test can refuse alone. The touch limit is inclusive: with a limit of 1, one listed contact
// passes and a second refuses. Breakables, animals and pick-ups refuse from the first one, even
// when the touch limit still has room.
bool ConstructionDummy::Condition() const {
    return _touchedCount <= _limitTouches && _triggerCondition && _raycastCondition && _breakableCount <= 0 &&
           _collectableCount <= 0 && _animalsCount <= 0 && !_isAreaRestrictedForConstruction &&
           _isWallThroughObjectCondition;
}

bool ConstructionDummy::IsBreakable(const engine::Collider& other) {
    if (!_breakableLayerRead) {
        _breakableLayerRead = true;
        const unsigned mask = static_cast<unsigned>(_breakableLayer.value);
        // Gives the number of the highest set bit: mask 0x100 has 23 leading zeros, so 31 - 23 =
        // 8. An empty mask gives -1, which switches breakable detection off and is logged once for
        // each SetParts.
        _breakableLayerNumber = mask == 0 ? -1 : 31 - std::countl_zero(mask);
        if (_breakableLayerNumber < 0)
            engine::Log::Warning("[ConstructionDummy] " + gameObject()->name +
                                 ": no breakable layer; trees and rocks under it are not counted");
    }
    if (_breakableLayerNumber < 0) return false;
    // Trees, rocks and crates lie on the interactable layer beside other things the player uses:
    // what the breakable layer holds is told by the breakable itself.
    const engine::GameObject* go = other.gameObject();
    return go && go->GetComponentInParent<BreakableObject>() != nullptr;
}

void ConstructionDummy::OnTriggerEnter(engine::Collider& other) {
    DropDeadTouches();
    // Dead entries were dropped just before, so a new collider that happens to reuse a freed
    // address is not mistaken for a known one. The address is only compared.
    const bool known = std::any_of(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.address == &other; });
    engine::GameObject* go = other.gameObject();
    if (known || !go) {
        UpdateStatus();
        return;
    }
    Touch touch;
    touch.collider = &other;
    touch.address = &other;
    // Set ahead of the ignore list, so a breakable still refuses the place when its collider is
    // otherwise ignored.
    touch.breakable = IsBreakable(other);
    const bool ignored = go->GetComponentInParent<PlayerManager>() || go->GetComponent<BonfireWarmZone>() ||
                         go->GetComponent<TemperatureZone>() || go->GetComponent<OutlineCollectableHandler>() ||
                         go->GetComponent<ConstructionZoneTrigger>();
    if (!ignored) {
        touch.animal = go->GetComponentInParent<AIHittableCollider>() != nullptr;
        touch.collectable = go->GetComponentInParent<Collectable>() != nullptr;
        // Only wall previews ask whether they would cut through furniture. The piece is looked for
        // on the collider's own object, then on its grandparent, and colliders without a
        // grandparent are passed over.
        if (GetZoneByObjectType(_type) == Z::Wall) {
            engine::Transform* parent = go->transform()->parent();
            engine::Transform* grandparent = parent ? parent->parent() : nullptr;
            if (grandparent) {
                const ConstructionObject* piece = go->GetComponent<ConstructionObject>();
                if (!piece) piece = grandparent->gameObject()->GetComponent<ConstructionObject>();
                if (piece) {
                    const Z zone = GetZoneByObjectType(piece->Type());
                    touch.cutsFurniture = zone == Z::Decor || zone == Z::Interactive || zone == Z::PlacedOnPlane;
                }
            }
        }
        // A blocker zone can restrict the area but does not use up the touch limit, whether
        // construction is available in it or not.
        if (const auto* blocker = go->GetComponent<BuildingBlockerZone>())
            touch.restricts = !blocker->IsConstructionAvailable();
        else
            touch.listed = true;
    }
    // Ignored contacts are stored too, with their flags mostly unset, so a repeated enter is
    // recognised as known and not classified again.
    _touches.push_back(touch);
    Recount();
    UpdateStatus();
}

void ConstructionDummy::OnTriggerExit(engine::Collider& other) {
    // Matches by address, since the handle may already be empty by the time the exit arrives.
    std::erase_if(_touches, [&](const Touch& t) { return t.address == &other || !t.collider.Get(); });
    Recount();
    UpdateStatus();
}

void ConstructionDummy::DropDeadTouches() {
    // A collider destroyed while touching (a felled tree, a taken pick-up) sends no exit.
    const std::size_t before = _touches.size();
    std::erase_if(_touches, [](const Touch& t) { return !t.collider.Get(); });
    if (_touches.size() != before) Recount();
}

// Counts everything afresh from the list instead of adding and subtracting, so a missing exit or a
// double enter cannot make the counters drift.
void ConstructionDummy::Recount() {
    _touchedCount = _breakableCount = _animalsCount = _collectableCount = 0;
    _isAreaRestrictedForConstruction = false;
    _isWallThroughObjectCondition = true;
    for (const Touch& t : _touches) {
        _touchedCount += t.listed ? 1 : 0;
        _breakableCount += t.breakable ? 1 : 0;
        _animalsCount += t.animal ? 1 : 0;
        _collectableCount += t.collectable ? 1 : 0;
        if (t.restricts) _isAreaRestrictedForConstruction = true;
        if (t.cutsFurniture) _isWallThroughObjectCondition = false;
    }
}

// Accepts ground for a floor corner: whatever was hit must have an object and belong neither to
// the player nor to a placed piece.
bool ConstructionDummy::CheckRaycastHitCorrect(const engine::RaycastHit& hit) {
    const engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    if (!go) return false;
    if (go->GetComponentInParent<PlayerManager>()) return false;
    return go->GetComponentInParent<ConstructionObject>() == nullptr;
}

// Passes only if the ray hits something that belongs to a construction piece of an accepted type;
// a hit on terrain fails just as a miss does. Triggers are left out by the query.
bool ConstructionDummy::RayHitsPiece(engine::Vector3 origin, engine::Vector3 direction, bool (*matches)(T)) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, _rayLength, _layerToRaycastCheck,
                                  engine::QueryTriggerInteraction::Ignore))
        return false;
    const engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    const ConstructionObject* piece = go ? go->GetComponentInParent<ConstructionObject>() : nullptr;
    return piece && matches(piece->Type());
}

void ConstructionDummy::UpdateRaycastCondition() {
    // Comes before the early return so that pieces without rays also lose their destroyed
    // contacts.
    DropDeadTouches();
    if (!_hasRaycastCheck) return;
    const engine::Vector3 down{0, -1, 0};
    const engine::Vector3 up{0, 1, 0};
    const engine::Vector3 lift{0, CheckRayLift, 0};
    const engine::Vector3 position = transform()->position();
    const Z zone = GetZoneByObjectType(_type);
    // Every living point has to pass, and the first failure ends the search. Destroyed points are
    // skipped, so a list with none left passes.
    auto points = [&](auto&& each) {
        for (const auto& ref : _pointsToCheck)
            if (const engine::Transform* point = ref.Get(); point && !each(*point)) return false;
        return true;
    };
    // An optional extra ray along the point's own downward axis; it passes when the piece has no
    // such check or the point is gone.
    auto floorRay = [&] {
        const engine::Transform* point = _pointToCheckFloor.Get();
        if (!_hasRaycastCheckFloor || !point) return true;
        return RayHitsPiece(point->position(), -point->up(), IsFloor);
    };
    bool ok = true;
    if (_type == T::Basement) {
        // A floor stands on the ground at all four corners, never on another piece.
        for (float x : {-FloorCornerOffset, FloorCornerOffset})
            for (float z : {-FloorCornerOffset, FloorCornerOffset}) {
                engine::RaycastHit hit;
                const engine::Vector3 origin = position + engine::Vector3{x, FloorCornerLift, z};
                // Once one corner fails, the short circuit skips the remaining rays. The offsets
                // are along the world axes, so they do not turn with the piece.
                ok = ok && engine::Physics::Raycast(origin, down, hit, _rayLength, _layerToRaycastCheck,
                                                    engine::QueryTriggerInteraction::Ignore) &&
                     CheckRaycastHitCorrect(hit);
            }
    } else if (_type == T::RoofFlat) {
        ok = RayHitsPiece(position, down, IsAnyPiece);
    } else if (_type == T::RoofPitched) {
        // Starts CheckRayLift above the origin, unlike the flat roof, which casts from its origin
        // itself.
        ok = RayHitsPiece(position + lift, down, IsAnyPiece);
    } else if (StandsOnFloor(_type)) {
        ok = points([&](const engine::Transform& p) { return RayHitsPiece(p.position() + lift, down, IsFloor); }) &&
             floorRay();
    } else if (zone == Z::HangedOnWall) {
        // The ray starts one unit behind the point and runs forward, so a wall surface level with
        // the point still lies ahead of the start.
        ok = points([&](const engine::Transform& p) {
                 return RayHitsPiece(p.position() - p.forward(), p.forward(), IsWallType);
             }) &&
             floorRay();
    } else if (zone == Z::PlacedOnPlane) {
        ok = points([&](const engine::Transform& p) { return RayHitsPiece(p.position() + lift, down, IsPlane); });
    } else if (zone == Z::UnderCeiling) {
        // The floor rule mirrored: start a little below the point and look up for a roof.
        ok = points([&](const engine::Transform& p) { return RayHitsPiece(p.position() - lift, up, IsRoof); });
    } else {
        // A type that ends here needs hasRaycastCheck off in its parts; with it on, the verdict
        // starts as false and this method never raises it.
        return;  // walls, stairs and gables keep their verdict
    }
    _raycastCondition = ok;
}

// Cheap enough to call often, as it touches materials only when the verdict differs from the one
// last painted.
void ConstructionDummy::RefreshLook() {
    const bool now = Condition();
    if (now == _lastCondition) return;
    UpdateStatus();
}

void ConstructionDummy::UpdateStatus() {
    _lastCondition = Condition();
    if (_lastCondition)
        EnableBuildedCondition();
    else
        DisableBuildedCondition();
}

namespace {

void Paint(const std::vector<engine::Ref<engine::MeshRenderer>>& meshes, const std::shared_ptr<engine::Material>& material) {
    // Without a material the meshes keep their present look, though the verdict itself has already
    // been stored by UpdateStatus.
    if (!material) return;
    for (const auto& ref : meshes) {
        engine::MeshRenderer* mesh = ref.Get();
        if (!mesh) continue;
        // Fills each slot, so a mesh with three materials gets three references to the same one
        // and no part keeps its normal look.
        const std::size_t slots = std::max<std::size_t>(1, mesh->sharedMaterials().size());
        mesh->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(slots, material));
    }
}

}  // namespace

void ConstructionDummy::EnableBuildedCondition() { Paint(_meshes, _correctMaterial); }
void ConstructionDummy::DisableBuildedCondition() { Paint(_meshes, _wrongMaterial); }
