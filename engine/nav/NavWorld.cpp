/*
 * Keeps the navmesh of one world in use and moves its agents over it with Detour's crowd. Surfaces
 * hand over finished meshes through Install, which makes a new crowd and places the waiting
 * agents. Each Step polls the surfaces, carves obstacles, passes changes made by the game to the
 * crowd, updates it and writes the results back to the agents' transforms. Agents hold an index
 * into the crowd and obstacles a reference into the tile cache, so both are cleared whenever the
 * mesh goes. Path and point queries share the scratch buffer polys_, so its content lasts only
 * until the next such call.
 */
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Detour takes points as three floats in a row. The calls below pass &v.x the other way, which
// relies on x, y and z lying next to each other in Vector3.
Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
std::string Text(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Half of the box within which a point counts as on the mesh: an agent's own size, at least a
// step to either side and a body height up or down.
constexpr float kMinPlaceHalfWidth = 1.0f, kMinPlaceHalfHeight = 2.0f;
// Closer than this to the end of its path an agent has arrived, whatever its stopping distance.
constexpr float kArrived = 0.05f;
// Tiles rebuilt for carving per frame at most; more wait for the next frames.
constexpr int kCarveTilesPerFrame = 32;

}  // namespace

NavWorld* NavWorld::Find(const World& world) { return world.FindSlot<NavWorld>(); }

// Makes the NavWorld on first use, whereas Find only looks and may return null.
NavWorld& NavWorld::Of(World& world) {
    return world.Slot<NavWorld>([&] { return std::shared_ptr<NavWorld>(new NavWorld(world)); });
}

NavWorld* NavWorld::Current() {
    World* w = World::CurrentOrNull();
    return w ? Find(*w) : nullptr;
}

NavWorld::NavWorld(World& world) : world_(&world) {
    // The system's callback holds only a weak pointer, so a call that comes after this object has
    // gone does nothing instead of using a dead `this`.
    std::weak_ptr<int> alive = alive_;
    system_ = world.AddSystem(FramePhase::Update, [this, alive] {
        if (!alive.expired()) Step(Time::deltaTime());
    });
}

NavWorld::~NavWorld() {
    // The crowd works on the mesh inside data_, so it has to go first.
    DropCrowd();
    data_.reset();
}

void NavWorld::MaybeRelease() {
    // Within Step the object must outlive the loops over its lists, so a release asked for there
    // is put off; Step asks again at its end.
    if (stepping_ || !agents_.empty() || !obstacles_.empty() || !surfaces_.empty()) return;
    world_->RemoveSystem(system_);
    world_->ReleaseSlot<NavWorld>();  // `this` ends here
}

bool NavWorld::building() const {
    return std::any_of(surfaces_.begin(), surfaces_.end(),
                       [](const NavMeshSurface* s) { return s->state() == NavMeshSurface::State::Building; });
}

// ---------------------------------------------------------------------------------------------
// Members.

void NavWorld::AddAgent(NavMeshAgent* a) {
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
    // written_ is the position on which the transform and the crowd last agreed. SyncAgents takes
    // a difference from it as a move made by the game.
    a->written_ = a->transform()->position();
    if (crowd_) Place(*a, a->written_);
}

void NavWorld::RemoveAgent(NavMeshAgent* a) {
    // The crowd's entry is freed while its index is still known; afterwards nothing could find it.
    if (crowd_ && a->crowdIndex_ >= 0) crowd_->removeAgent(a->crowdIndex_);
    a->crowdIndex_ = -1;
    a->pathPending_ = a->hasPath_ = a->requestWaiting_ = false;
    a->velocity_ = a->desiredVelocity_ = Vector3::zero();
    agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end());
    // May delete this object, so nothing may follow it.
    MaybeRelease();
}

void NavWorld::AddObstacle(NavMeshObstacle* o) {
    if (std::find(obstacles_.begin(), obstacles_.end(), o) == obstacles_.end()) obstacles_.push_back(o);
    // Starts as standing still: an obstacle that carves only when stationary may carve at the
    // first step, without waiting out its time first.
    o->lastPosition_ = o->transform()->TransformPoint(o->center());
    o->stillTime_ = 0;
    o->moving_ = false;
}

void NavWorld::RemoveObstacle(NavMeshObstacle* o) {
    // A reference means something only to the tile cache in data_; 0 stands for "no hole".
    if (o->carvedRef_ && data_) data_->tileCache->removeObstacle(o->carvedRef_);
    o->carvedRef_ = 0;
    obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), o), obstacles_.end());
    MaybeRelease();
}

void NavWorld::AddSurface(NavMeshSurface* s) {
    if (std::find(surfaces_.begin(), surfaces_.end(), s) == surfaces_.end()) surfaces_.push_back(s);
}

void NavWorld::RemoveSurface(NavMeshSurface* s) {
    surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), s), surfaces_.end());
    // Only the surface whose mesh is in use takes it along. Clearing installed_ lets
    // SetDestination queue requests again while another surface is building.
    if (owner_ == s) {
        DropCrowd();
        data_.reset();
        installed_ = false;
        owner_ = nullptr;
    }
    MaybeRelease();
}

void NavWorld::DropCrowd() {
    for (NavMeshAgent* a : agents_) {
        // Whoever was walking asks again once a mesh is back.
        if (a->hasPath_ || a->pathPending_) {
            // destination_ is the point last accepted, so the agent heads for the same place on
            // the next mesh.
            a->requestWaiting_ = true;
            a->requested_ = a->destination_;
        }
        a->crowdIndex_ = -1;
        a->hasPath_ = false;
    }
    // These references belong to the tile cache of the mesh being left. At 0, StepObstacles carves
    // the obstacles anew in the next one.
    for (NavMeshObstacle* o : obstacles_) o->carvedRef_ = 0;
    // Takes null too, so callers need not check whether there was a crowd.
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
}

// Puts a mesh in use in place of the present one. The old crowd is dropped before the data it
// points into is replaced, and agents are placed only once the filters are ready.
void NavWorld::Install(NavMeshSurface* owner, std::unique_ptr<NavMeshData> data) {
    if (owner_ && owner_ != owner)
        Log::Warning("[NavMesh] " + owner->gameObject()->name + " replaces the navmesh of " + owner_->gameObject()->name);
    DropCrowd();
    data_ = std::move(data);
    owner_ = owner;
    // Set even for an empty mesh: it says that a build has ended, while crowd_ says whether agents
    // can walk. SetDestination tells the two cases apart.
    installed_ = true;
    // The slots describe filters inside the old crowd; the new one starts with none filled.
    slotUsed_.fill(false);
    if (!data_ || data_->polys == 0) {
        data_.reset();
        return;
    }
    crowd_ = dtAllocCrowd();
    const NavMeshBuildSettings& s = data_->settings;
    // The second number is the largest agent radius the crowd is laid out for: a radius of 0.5
    // gives max(2, 2) = 2, one of 0.75 gives 3.
    if (!crowd_ || !crowd_->init(std::max(1, s.maxAgents), std::max(2.0f, s.agentRadius * 4), data_->mesh)) {
        Log::Error("[NavMesh] the crowd could not be made; agents stay off the mesh");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Sampling qualities, low to high (Detour's sample values).
    dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
    // Sets 0 to 3. ParamsOf picks one as the agent's avoidance value minus 1, so the order here
    // must follow that enum.
    const unsigned char divs[] = {5, 5, 7, 7}, rings[] = {2, 2, 2, 3}, depth[] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        crowd_->setObstacleAvoidanceParams(i, &p);
    }
    // Slot 0 is kept for "every area": FilterSlot returns it for a full mask and falls back to it
    // when the others are taken.
    slotMasks_[0] = NavMesh::AllAreas;
    slotUsed_[0] = true;
    FillFilter(*crowd_->getEditableFilter(0), NavMesh::AllAreas);
    for (NavMeshAgent* a : agents_) {
        if (!a->isActiveAndEnabled()) continue;
        // A request needs a crowd index, so it is made only after Place has succeeded. Agents that
        // find no mesh nearby keep waiting.
        if (Place(*a, a->transform()->position()) && a->requestWaiting_) Request(*a);
    }
}

// The filters hold copies of the area costs, so a changed cost reaches the crowd only through
// this. Slots not in use need nothing: FilterSlot fills them when it takes them.
void NavWorld::RefreshAreaCosts() {
    if (!crowd_) return;
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i)
        if (slotUsed_[i]) FillFilter(*crowd_->getEditableFilter(i), slotMasks_[i]);
}

// ---------------------------------------------------------------------------------------------
// Filters and placement.

void NavWorld::FillFilter(dtQueryFilter& f, int areaMask) const {
    // Detour compares these 16 bits with a polygon's flags, so this works only if a polygon
    // carries the flag bit of its area. A mask of -1 becomes 0xffff, every area.
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    for (int i = 0; i < NavMesh::MaxAreas; ++i) f.setAreaCost(i, NavMesh::GetAreaCost(i));
}

// Gives the index of the crowd filter for a mask, taking a free slot for a new one. Slots are not
// given back before the next Install, so masks that agents no longer use still count. Needs a
// crowd.
int NavWorld::FilterSlot(int areaMask) {
    if ((areaMask & 0xffff) == 0xffff) return 0;
    // Only the low 16 bits reach the filter, so masks that differ above them share a slot.
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i)
        if (slotUsed_[i] && (slotMasks_[i] & 0xffff) == (areaMask & 0xffff)) return i;
    for (int i = 1; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i)
        if (!slotUsed_[i]) {
            slotUsed_[i] = true;
            slotMasks_[i] = areaMask;
            FillFilter(*crowd_->getEditableFilter(i), areaMask);
            return i;
        }
    if (!toldFilters_) {
        toldFilters_ = true;
        Log::Warning("[NavMesh] more than 16 different area masks among agents; the rest walk every area");
    }
    return 0;
}

// Builds the crowd's parameters from the agent's present state. Not free of side effects:
// FilterSlot may take a new slot for the area mask.
dtCrowdAgentParams NavWorld::ParamsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = a.radius_;
    p.height = a.height_;
    p.maxAcceleration = a.acceleration_;
    // A stopped agent keeps its path and its place in the crowd; it just may not move.
    p.maxSpeed = a.isStopped_ ? 0.0f : a.speed_;
    // The remaining distance is measured along the path's last corners only once the end is in
    // sight; before that it would be too rough to brake by.
    if (a.autoBraking_ && a.hasPath_ && a.endInSight_) {
        // Brake at the acceleration so that it comes to rest at the stopping distance.
        const float left = std::max(0.0f, a.remainingDistance_ - a.stoppingDistance_) + 2 * kArrived;
        // The speed from which the agent can stop within `left`, v = sqrt(2 * a * d). With
        // acceleration 8, 1.4 remaining and a stopping distance of 0.5, left is 0.9 + 0.1 = 1 and
        // the limit 4. The added 2 * kArrived keeps the limit above zero, so the agent does not
        // stall just before it arrives.
        p.maxSpeed = std::min(p.maxSpeed, std::sqrt(2 * std::max(a.acceleration_, 0.1f) * left));
    }
    // Both ranges grow with the agent: a radius of 0.5 looks 6 around for neighbours and walls and
    // 15 ahead for shortcuts.
    p.collisionQueryRange = a.radius_ * 12;
    p.pathOptimizationRange = a.radius_ * 30;
    // No separation push: near its goal an agent slows down and the push from a neighbour metres
    // away would hold it short of the goal for good. Avoidance and the crowd's collision step
    // keep agents apart.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidance_ != ObstacleAvoidanceType::NoObstacleAvoidance) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.avoidance_) - 1);
    }
    p.queryFilterType = static_cast<unsigned char>(FilterSlot(a.areaMask_));
    return p;
}

// The polygon nearest to pos within a box of the given half sizes, or 0, in which case `at` is
// left alone.
dtPolyRef NavWorld::NearestOnMesh(Vector3 pos, const dtQueryFilter& f, float halfWidth, float halfHeight, Vector3& at) const {
    if (!data_) return 0;
    const float ext[3] = {halfWidth, halfHeight, halfWidth};
    dtPolyRef ref = 0;
    float nearest[3];
    // An empty box is no error to Detour: it succeeds with a reference of 0, so both are tested.
    if (dtStatusFailed(data_->query->findNearestPoly(&pos.x, ext, &f, &ref, nearest)) || !ref) return 0;
    at = V(nearest);
    return ref;
}

// The polygon's area as a mask bit, area 3 giving 8; 0 for a reference the mesh no longer knows.
int NavWorld::MaskOf(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(data_->mesh->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    return 1 << poly->getArea();
}

// Also fills the caller's filter, which the queries go on using after this. Needs data_.
dtPolyRef NavWorld::StartOnMesh(Vector3 source, int areaMask, dtQueryFilter& f, Vector3& at) const {
    FillFilter(f, areaMask);
    const NavMeshBuildSettings& s = data_->settings;
    return NearestOnMesh(source, f, std::max(kMinPlaceHalfWidth, s.agentRadius * 2),
                         std::max(kMinPlaceHalfHeight, s.agentHeight), at);
}

// Finds a polygon for a target however far off it is. `far` is set when it lay outside the normal
// box, and callers then report the path as partial.
dtPolyRef NavWorld::NearestAnywhere(Vector3 pos, const dtQueryFilter& f, Vector3& at, bool& far) const {
    far = false;
    const NavMeshBuildSettings& s = data_->settings;
    const float hw = std::max(kMinPlaceHalfWidth, s.agentRadius * 2), hh = std::max(kMinPlaceHalfHeight, s.agentHeight);
    if (dtPolyRef ref = NearestOnMesh(pos, f, hw, hh, at)) return ref;
    far = true;
    // From the nearest point of the mesh's bounds, in growing boxes until one holds a polygon.
    Vector3 c = pos;
    // Starting from the edge of the bounds makes the size of the boxes depend on the mesh alone,
    // not on how far away the target is.
    for (int i = 0; i < 3; ++i) c[i] = std::clamp(c[i], data_->bmin[i], data_->bmax[i]);
    const float span = std::max({data_->bmax[0] - data_->bmin[0], data_->bmax[2] - data_->bmin[2], 1.0f});
    const float tall = data_->bmax[1] - data_->bmin[1] + 2 * hh;
    // With a span of 50 the half widths tried are 4, 16 and 50. The last box covers the whole mesh
    // from a point within its bounds, so finding nothing there means that the filter lets no
    // polygon through.
    for (float w = 4; ; w *= 4) {
        if (dtPolyRef ref = NearestOnMesh(c, f, std::min(w, span), tall, at)) return ref;
        if (w >= span) return 0;
    }
}

// Puts an agent on the mesh near a position, or moves one already there. When no mesh is near it
// returns false with the old crowd entry untouched, which Warp relies on.
bool NavWorld::Place(NavMeshAgent& a, Vector3 position) {
    if (!crowd_) return false;
    const dtQueryFilter& f = *crowd_->getFilter(FilterSlot(a.areaMask_));
    Vector3 at;
    if (!NearestOnMesh(position, f, std::max(kMinPlaceHalfWidth, a.radius_ * 2), std::max(kMinPlaceHalfHeight, a.height_), at))
        return false;
    // The old entry goes first, so an agent being moved does not need a second place in the crowd.
    // The new entry has no target; callers have to request it again.
    if (a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    const dtCrowdAgentParams p = ParamsOf(a);
    const int idx = crowd_->addAgent(&at.x, &p);
    if (idx < 0) {
        if (!toldCrowdFull_) {
            toldCrowdFull_ = true;
            Log::Warning("[NavMesh] the crowd is full (" + std::to_string(data_->settings.maxAgents) +
                         " agents); " + a.gameObject()->name + " stays off the mesh");
        }
        return false;
    }
    a.crowdIndex_ = idx;
    a.transform()->SetPosition(at);
    // Matches the transform just set, so SyncAgents does not take the snap for a move by the game.
    a.written_ = at;
    a.velocity_ = a.desiredVelocity_ = Vector3::zero();
    return true;
}

// No way there: never arrived, nothing to follow.
void NavWorld::Failed(NavMeshAgent& a) {
    a.pathPending_ = a.hasPath_ = false;
    a.pathStatus_ = NavMeshPathStatus::PathInvalid;
    // Infinity, so that a test such as "remaining is within the stopping distance" does not pass
    // for an agent that cannot get there.
    a.remainingDistance_ = std::numeric_limits<float>::infinity();
}

// Asks the crowd for a path to requested_. The search runs in later crowd updates, and ReadAgents
// reports its outcome. Needs a crowd and an agent placed in it.
bool NavWorld::Request(NavMeshAgent& a) {
    a.requestWaiting_ = false;
    const dtQueryFilter& f = *crowd_->getFilter(FilterSlot(a.areaMask_));
    Vector3 at;
    bool far = false;
    const dtPolyRef ref = NearestAnywhere(a.requested_, f, at, far);
    if (!ref || !crowd_->requestMoveTarget(a.crowdIndex_, ref, &at.x)) {
        Failed(a);
        return false;
    }
    // Remembered because the crowd only knows the replaced target and would call the path
    // complete; ReadAgents turns this into a partial status.
    a.snapped_ = far;
    a.destination_ = at;
    a.targetRef_ = ref;
    a.pathPending_ = true;
    a.hasPath_ = false;
    // Keeps ParamsOf from braking by the distance of the previous path.
    a.endInSight_ = false;
    a.remainingDistance_ = std::numeric_limits<float>::infinity();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Agent commands.

bool NavWorld::SetDestination(NavMeshAgent& a, Vector3 target) {
    if (!Finite(target)) {
        Log::Warning("[NavMesh] " + a.gameObject()->name + ": refused a destination that is not a number " + Text(target));
        return false;
    }
    if (!a.isActiveAndEnabled()) return false;
    a.requested_ = target;
    if (!installed_) {
        // With no mesh and none on its way there is nothing to wait for, so the call is refused
        // rather than queued.
        if (!building()) return false;
        // Asked for as soon as the mesh is in use.
        a.requestWaiting_ = true;
        a.pathPending_ = true;
        a.destination_ = target;
        a.remainingDistance_ = std::numeric_limits<float>::infinity();
        return true;
    }
    // A mesh was installed but turned out empty, or its crowd could not be made.
    if (!crowd_) return false;
    // An agent that is off the mesh gets another try from where it stands now.
    if (a.crowdIndex_ < 0 && !Place(a, a.transform()->position())) return false;
    return Request(a);
}

void NavWorld::ResetPath(NavMeshAgent& a) {
    if (crowd_ && a.crowdIndex_ >= 0) crowd_->resetMoveTarget(a.crowdIndex_);
    a.requestWaiting_ = a.pathPending_ = a.hasPath_ = a.endInSight_ = false;
    a.pathStatus_ = NavMeshPathStatus::PathInvalid;
    // Zero here, since the agent has nowhere to go; Failed sets infinity for a goal it cannot
    // reach.
    a.remainingDistance_ = 0;
}

bool NavWorld::Warp(NavMeshAgent& a, Vector3 position) {
    if (!Finite(position)) {
        Log::Warning("[NavMesh] " + a.gameObject()->name + ": refused a warp to a point that is not a number " + Text(position));
        return false;
    }
    if (!a.isActiveAndEnabled() || !crowd_) return false;
    const bool going = a.hasPath_ || a.pathPending_;
    if (!Place(a, position)) return false;
    if (going) {
        a.requested_ = a.destination_;
        // The result is not passed on: the return value tells whether the agent was moved, not
        // whether it can still reach its goal.
        Request(a);
    }
    return true;
}

bool NavWorld::SetPath(NavMeshAgent& a, const NavMeshPath& path) {
    if (path.status_ == NavMeshPathStatus::PathInvalid || path.polys_.empty() || !crowd_ || a.crowdIndex_ < 0) return false;
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    const bool partial = path.status_ == NavMeshPathStatus::PathPartial;
    // Usable as it is only if it starts on the polygon the agent stands on and every polygon is
    // still valid. Detour's references change when a tile is rebuilt, so paths from before a carve
    // are noticed here.
    bool fresh = path.polys_.front() == ag->corridor.getFirstPoly();
    for (std::uint64_t ref : path.polys_) fresh = fresh && data_->mesh->isValidPolyRef(static_cast<dtPolyRef>(ref));
    if (!fresh) {
        // Made elsewhere or on an older mesh: go to its end by a path of our own.
        a.requested_ = path.end_;
        const bool ok = Request(a);
        // Request judges only the path's end, which lies on the mesh, so the knowledge that the
        // path fell short of its goal is carried over.
        a.snapped_ = a.snapped_ || partial;
        return ok;
    }
    const auto n = static_cast<int>(path.polys_.size());
    static_assert(sizeof(dtPolyRef) == sizeof(std::uint64_t) || sizeof(dtPolyRef) == sizeof(unsigned int));
    // Paths keep 64-bit references, while Detour's may be 32 bits wide, so they are converted one
    // by one rather than copied as a block.
    for (int i = 0; i < n; ++i) polys_[static_cast<size_t>(i)] = static_cast<dtPolyRef>(path.polys_[static_cast<size_t>(i)]);
    ag->corridor.reset(polys_[0], ag->npos);
    ag->corridor.setCorridor(&path.end_.x, polys_.data(), n);
    ag->boundary.reset();
    ag->targetRef = polys_[static_cast<size_t>(n - 1)];
    dtVcopy(ag->targetPos, &path.end_.x);
    // Leaves the crowd agent as if its own search had just ended, so the next update follows this
    // corridor without planning one.
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->partial = partial;
    a.requestWaiting_ = a.pathPending_ = false;
    a.hasPath_ = true;
    a.snapped_ = partial;
    a.destination_ = path.end_;
    a.targetRef_ = ag->targetRef;
    a.pathStatus_ = path.status_;
    return true;
}

bool NavWorld::CalculatePath(const NavMeshAgent& a, Vector3 target, NavMeshPath& path) {
    // Cleared before the checks, so a refused call does not leave an older path behind.
    path.ClearCorners();
    if (!Finite(target)) {
        Log::Warning("[NavMesh] " + a.gameObject()->name + ": refused a path to a point that is not a number " + Text(target));
        return false;
    }
    if (!crowd_ || a.crowdIndex_ < 0) return false;
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    // The agent's mask as it is now: the crowd's copy of it is updated at the next step.
    const dtQueryFilter& f = *crowd_->getFilter(FilterSlot(a.areaMask_));
    // Starts from the polygon and point the crowd has for the agent, which needs no search for the
    // start.
    return FillPath(ag->corridor.getFirstPoly(), V(ag->npos), target, f, path);
}

bool NavWorld::FillPath(dtPolyRef startRef, Vector3 start, Vector3 target, const dtQueryFilter& f, NavMeshPath& path) {
    path.ClearCorners();
    Vector3 end;
    bool far = false;
    const dtPolyRef endRef = NearestAnywhere(target, f, end, far);
    if (!startRef || !endRef) return false;
    int n = 0;
    const dtStatus st = data_->query->findPath(startRef, endRef, &start.x, &end.x, &f, polys_.data(), &n,
                                               static_cast<int>(polys_.size()));
    if (dtStatusFailed(st) || n == 0) return false;
    // Partial if the target had to be brought in from afar or if the search did not get to it.
    bool partial = far || dtStatusDetail(st, DT_PARTIAL_RESULT);
    // The way ends before the target's polygon, so the end becomes the point of the last polygon
    // reached that is closest to the target.
    if (polys_[static_cast<size_t>(n - 1)] != endRef) {
        float onLast[3];
        if (dtStatusSucceed(data_->query->closestPointOnPoly(polys_[static_cast<size_t>(n - 1)], &end.x, onLast, nullptr)))
            end = V(onLast);
        partial = true;
    }
    int corners = 0;
    // Corners stop at MaxCorners, which is all that straight_ is used for at three floats each.
    // The polygon list below is kept whole for SetPath.
    data_->query->findStraightPath(&start.x, &end.x, polys_.data(), n, straight_.data(), nullptr, nullptr, &corners,
                                   NavMeshPath::MaxCorners);
    for (int i = 0; i < corners; ++i) path.corners_.push_back(V(&straight_[static_cast<size_t>(i) * 3]));
    for (int i = 0; i < n; ++i) path.polys_.push_back(polys_[static_cast<size_t>(i)]);
    path.end_ = end;
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Queries.

bool NavWorld::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    // Written as a negated test so that a maxDistance that is not a number is refused as well.
    if (!data_ || !Finite(source) || !(maxDistance >= 0)) return false;
    dtQueryFilter f;
    FillFilter(f, areaMask);
    const float span = std::max({data_->bmax[0] - data_->bmin[0], data_->bmax[1] - data_->bmin[1],
                                 data_->bmax[2] - data_->bmin[2]}) + 1;
    // Keeps a huge or infinite maxDistance from reaching Detour as the size of a box. With a span
    // of 101 and a source at (10, 2, -5) the reach is at most 101 + 17 = 118.
    const float reach = std::min(maxDistance, span + std::abs(source.y) + std::abs(source.x) + std::abs(source.z));
    Vector3 at;
    const dtPolyRef ref = NearestOnMesh(source, f, reach, reach, at);
    if (!ref) return false;
    const float d = Vector3::Distance(source, at);
    // The search is a box and its corners lie beyond the distance: with 2, a corner is about 3.46
    // away.
    if (d > maxDistance) return false;
    hit.position = at;
    hit.normal = Vector3::up();
    hit.distance = d;
    hit.mask = MaskOf(ref);
    hit.hit = true;
    return true;
}

// Returns true when the way is blocked, not when it is clear. The ray starts at the mesh point
// nearest to source, and hit.distance is measured from there.
bool NavWorld::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    if (!data_ || !Finite(source) || !Finite(target)) return false;
    dtQueryFilter f;
    Vector3 start;
    const dtPolyRef ref = StartOnMesh(source, areaMask, f, start);
    // A source off the mesh counts as blocked on the spot.
    if (!ref) {
        hit.position = source;
        hit.hit = true;
        return true;
    }
    dtRaycastHit rh{};
    rh.path = polys_.data();
    rh.maxPath = static_cast<int>(polys_.size());
    if (dtStatusFailed(data_->query->raycast(ref, &start.x, &target.x, &f, 0, &rh))) return false;
    const dtPolyRef last = rh.pathCount > 0 ? rh.path[rh.pathCount - 1] : ref;
    hit.mask = MaskOf(last);
    // Detour gives t as a fraction of the way and a very large value if no wall was met. From x =
    // 0 to x = 8, a t of 0.25 is a hit at x = 2.
    const bool blocked = rh.t < 1.0f;
    Vector3 p = blocked ? start + (target - start) * rh.t : target;
    float h = p.y;
    // The ray is followed in the ground plane only, so the height comes from the polygon; if that
    // fails, the height on the straight line stays.
    if (dtStatusSucceed(data_->query->getPolyHeight(last, &p.x, &h))) p.y = h;
    hit.position = p;
    hit.distance = Vector3::Distance(start, p);
    hit.normal = blocked ? V(rh.hitNormal) : Vector3::zero();
    hit.hit = blocked;
    return blocked;
}

bool NavWorld::FindClosestEdge(Vector3 source, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    if (!data_ || !Finite(source)) return false;
    dtQueryFilter f;
    Vector3 start;
    const dtPolyRef ref = StartOnMesh(source, areaMask, f, start);
    if (!ref) return false;
    // Longer than the diagonal of the bounds, at most about 1.42 times the longer side: 100 by 60
    // gives 151 against a diagonal of about 117.
    const float reach = std::max(data_->bmax[0] - data_->bmin[0], data_->bmax[2] - data_->bmin[2]) * 1.5f + 1;
    float dist = 0, pos[3], normal[3];
    if (dtStatusFailed(data_->query->findDistanceToWall(ref, &start.x, reach, &f, &dist, pos, normal))) return false;
    hit.position = V(pos);
    hit.normal = V(normal);
    hit.distance = dist;
    hit.mask = MaskOf(ref);
    hit.hit = true;
    return true;
}

// Works from a mesh alone, with no agent or crowd, and uses a filter of its own, so it takes none
// of the crowd's slots.
bool NavWorld::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    if (!data_ || !Finite(source) || !Finite(target)) return false;
    dtQueryFilter f;
    Vector3 start;
    const dtPolyRef ref = StartOnMesh(source, areaMask, f, start);
    return ref && FillPath(ref, start, target, f, path);
}

// ---------------------------------------------------------------------------------------------
// The step.

void NavWorld::Step(float dt) {
    stepping_ = true;
    // Poll may install a mesh, so it comes before the test of crowd_ below: a new mesh is used in
    // the same step.
    for (size_t i = 0; i < surfaces_.size(); ++i) surfaces_[i]->Poll();
    if (!installed_ && !building() && surfaces_.empty() && !agents_.empty() && !toldNoSurface_) {
        toldNoSurface_ = true;
        Log::Warning("[NavMesh] " + world_->SceneName(agents_.front()->gameObject()->sceneHandle()) +
                     " has no navmesh surface; its agents stay off the mesh");
    }
    if (crowd_) {
        // The order matters: holes are cut before agents move, moves by the game reach the crowd
        // before it updates, and results are read last. With dt at 0 the crowd stands still, but
        // warps and holes are still handled.
        StepObstacles(dt);
        SyncAgents();
        if (dt > 0) crowd_->update(dt, nullptr);
        ReadAgents(dt);
    }
    stepping_ = false;
    // Makes up for releases put off during the step. It may delete this object, so it stays last.
    MaybeRelease();
}

bool NavWorld::AgentWithin(Vector3 at, float metres) const {
    for (const NavMeshAgent* a : agents_)
        if (a->isActiveAndEnabled() && Vector3::SqrDistance(a->transform()->position(), at) <= metres * metres)
            return true;
    return false;
}

void NavWorld::StepObstacles(float dt) {
    dtTileCache* tc = data_->tileCache;
    for (NavMeshObstacle* o : obstacles_) {
        const Transform* t = o->transform();
        const Vector3 pos = t->TransformPoint(o->center_);
        // The limit is a squared distance: 1e-6 is a move of 0.001.
        if (Vector3::SqrDistance(pos, o->lastPosition_) > 1e-6f) {
            o->moving_ = true;
            o->stillTime_ = 0;
        } else {
            o->stillTime_ += dt;
            // An obstacle counts as moving until it has stood still for the whole time; one
            // further move starts the count again.
            if (o->stillTime_ >= o->timeToStationary_) o->moving_ = false;
        }
        o->lastPosition_ = pos;
        const Vector3 sc = t->lossyScale();
        const bool box = o->shape_ == NavMeshObstacleShape::Box;
        Vector3 half = Vector3::Scale(o->size_, {std::abs(sc.x), std::abs(sc.y), std::abs(sc.z)}) * 0.5f;
        // A capsule stays round, so it takes the larger of the two horizontal scales: radius 0.5
        // at scale (2, 1, 3) becomes 1.5.
        float radius = o->radius_ * std::max(std::abs(sc.x), std::abs(sc.z));
        const float height = o->height_ * std::abs(sc.y);
        const bool empty = box ? (half.x <= 0 || half.y <= 0 || half.z <= 0) : (radius <= 0 || height <= 0);
        const bool want = o->isActiveAndEnabled() && o->carving_ && !empty && !(o->carveOnlyStationary_ && o->moving_);
        const float yaw = box ? t->eulerAngles().y * static_cast<float>(M_PI) / 180.0f : 0.0f;
        // Compared with where the hole was cut, not with the last frame, so slow drift adds up
        // until it passes the threshold.
        const bool moved = Vector3::Distance(pos, o->carvedPosition_) > o->moveThreshold_ ||
                           std::abs(yaw - o->carvedYaw_) > 0.01f;
        const bool changed = o->carvedRef_ == 0 || o->carvedVersion_ != o->version_ ||
                             (moved && (o->followRange_ <= 0 || AgentWithin(pos, o->followRange_)));
        // A hole cannot be moved, so the old one is taken out and a new one added below.
        if (o->carvedRef_ && (!want || changed)) {
            if (dtStatusFailed(tc->removeObstacle(o->carvedRef_))) continue;  // requests full: next frame
            o->carvedRef_ = 0;
        }
        if (!want || o->carvedRef_) continue;
        // The mesh holds where agents' centres may go: the hole is wider by their radius, as the
        // walls' edges are.
        const float grow = data_->settings.agentRadius;
        // The height is left as it is; only the outline on the ground has to keep agents' centres
        // away.
        half.x += grow;
        half.z += grow;
        radius += grow;
        dtObstacleRef ref = 0;
        dtStatus st;
        if (box) {
            st = tc->addBoxObstacle(&pos.x, &half.x, yaw, &ref);
        } else {
            // Detour's cylinder stands on its base while pos is the middle: at y = 1 with height 2
            // the foot is at 0.
            const Vector3 foot{pos.x, pos.y - height / 2, pos.z};
            st = tc->addObstacle(&foot.x, radius, height, &ref);
        }
        if (dtStatusFailed(st)) {
            // Out of memory means that the pool of obstacles is used up; a full request queue is
            // another status and passes quietly.
            if (dtStatusDetail(st, DT_OUT_OF_MEMORY) && !toldObstacles_) {
                toldObstacles_ = true;
                Log::Warning("[NavMesh] more carving obstacles than the surface's maxObstacles; " + o->gameObject()->name +
                             " does not carve");
            }
            continue;  // tried again next frame
        }
        // Remembered only after success, as the state the next frames compare with.
        o->carvedRef_ = ref;
        o->carvedVersion_ = o->version_;
        o->carvedPosition_ = pos;
        o->carvedYaw_ = yaw;
    }
    for (int i = 0; i < kCarveTilesPerFrame; ++i) {
        bool upToDate = false;
        // Rebuilds at most one tile per call, hence the loop: 40 waiting tiles take 32 calls in
        // this frame and the rest in the next.
        tc->update(dt, data_->mesh, &upToDate);
        if (upToDate) break;
    }
}

void NavWorld::SyncAgents() {
    for (NavMeshAgent* a : agents_) {
        if (!a->isActiveAndEnabled()) continue;
        const Vector3 pos = a->transform()->position();
        // A squared distance again: 1e-8 is 0.0001, enough to ignore rounding in the transform.
        const bool moved = Vector3::SqrDistance(pos, a->written_) > 1e-8f;
        if (a->crowdIndex_ < 0) {
            // Off the mesh: tried again only where the game puts it.
            if (moved) {
                a->written_ = pos;
                if (Place(*a, pos) && a->requestWaiting_) Request(*a);
            }
            continue;
        }
        if (moved) {
            // The game moved it: a warp, which keeps where it was going.
            const bool going = a->hasPath_ || a->pathPending_;
            // The game put it where there is no mesh. It leaves the crowd but remembers its goal,
            // and asks for it again once it is moved back onto the mesh.
            if (!Place(*a, pos)) {
                crowd_->removeAgent(a->crowdIndex_);
                a->crowdIndex_ = -1;
                a->written_ = pos;
                a->requestWaiting_ = going;
                a->requested_ = a->destination_;
                a->pathPending_ = a->hasPath_ = false;
                continue;
            }
            if (going) {
                a->requested_ = a->destination_;
                Request(*a);
            }
        }
        // Sent every step, so changed settings take effect and the braking speed follows the
        // remaining distance.
        const dtCrowdAgentParams p = ParamsOf(*a);
        crowd_->updateAgentParameters(a->crowdIndex_, &p);
    }
}

void NavWorld::ReadAgents(float dt) {
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
        if (!ag || !ag->active) {
            a->crowdIndex_ = -1;
            continue;
        }
        const Vector3 np = V(ag->npos);
        a->transform()->SetPosition(np);
        a->written_ = np;
        a->velocity_ = V(ag->vel);
        a->desiredVelocity_ = V(ag->dvel);
        // The crowd plans over several updates; its state is translated here into the agent's
        // flags.
        switch (ag->targetState) {
            case DT_CROWDAGENT_TARGET_REQUESTING:
            case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
            case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
                a->pathPending_ = true;
                a->remainingDistance_ = std::numeric_limits<float>::infinity();
                break;
            case DT_CROWDAGENT_TARGET_VALID: {
                a->pathPending_ = false;
                a->hasPath_ = true;
                a->pathStatus_ = ag->partial || a->snapped_ ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
                float d = 0;
                Vector3 prev = np;
                // The crowd knows only the next few corners. From (0, 0, 0) over (3, 0, 0) to (3,
                // 0, 4) they add up to 7; if the path goes on, the straight line from the last
                // corner to the target is added, so the true way may be longer.
                for (int i = 0; i < ag->ncorners; ++i) {
                    const Vector3 c = V(&ag->cornerVerts[i * 3]);
                    d += Vector3::Distance(prev, c);
                    prev = c;
                }
                a->endInSight_ = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
                if (!a->endInSight_) d += Vector3::Distance(prev, V(ag->corridor.getTarget()));
                a->remainingDistance_ = d;
                // kArrived lets an agent with a stopping distance of 0 arrive too, as it would
                // hardly ever hit the point exactly.
                if (d <= std::max(a->stoppingDistance_, kArrived)) {
                    crowd_->resetMoveTarget(a->crowdIndex_);
                    a->hasPath_ = false;
                    a->endInSight_ = false;
                }
                break;
            }
            case DT_CROWDAGENT_TARGET_FAILED:
                Failed(*a);
                break;
            default:
                a->pathPending_ = a->hasPath_ = false;
                break;
        }
        if (a->updateRotation_ && dt > 0) {
            // Without the vertical part, an agent on a slope stays upright. Below a speed of 0.1
            // (0.01 squared) it keeps its heading, since the direction of so small a velocity is
            // mostly jitter.
            const Vector3 v{a->velocity_.x, 0, a->velocity_.z};
            if (v.sqrMagnitude() > 0.01f) {
                Transform* t = a->transform();
                t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(v), a->angularSpeed_ * dt));
            }
        }
    }
}

}  // namespace engine
