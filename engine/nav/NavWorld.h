#pragma once
// One World's navigation: the navmesh in use, the crowd that moves its agents and the carving of
// its obstacles. Internal to engine/nav.
#include <array>
#include <memory>
#include <vector>

#include "engine/nav/NavInternal.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
class World;

class NavWorld {
public:
    static NavWorld* Find(const World& world);
    static NavWorld& Of(World& world);
    static NavWorld* Current();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    void AddObstacle(NavMeshObstacle* o);
    void RemoveObstacle(NavMeshObstacle* o);
    void AddSurface(NavMeshSurface* s);
    void RemoveSurface(NavMeshSurface* s);

    // Puts a finished mesh in use (null: the scene has nothing walkable); agents and obstacles
    // join it at the next step.
    void Install(NavMeshSurface* owner, std::unique_ptr<NavMeshData> data);
    const NavMeshData* data() const { return data_.get(); }
    bool building() const;

    // The navigation step: after every Update, before routines.
    void Step(float dt);

    // Agent commands.
    bool SetDestination(NavMeshAgent& a, Vector3 target);
    void ResetPath(NavMeshAgent& a);
    bool Warp(NavMeshAgent& a, Vector3 position);
    bool SetPath(NavMeshAgent& a, const NavMeshPath& path);
    bool CalculatePath(const NavMeshAgent& a, Vector3 target, NavMeshPath& path);

    // Queries.
    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask);
    bool FindClosestEdge(Vector3 source, NavMeshHit& hit, int areaMask);
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    void RefreshAreaCosts();

private:
    explicit NavWorld(World& world);
    void MaybeRelease();
    void DropCrowd();
    void FillFilter(dtQueryFilter& f, int areaMask) const;
    int FilterSlot(int areaMask);
    dtCrowdAgentParams ParamsOf(const NavMeshAgent& a);
    // The polygon under `pos` within the agent-sized box; 0 when there is none.
    dtPolyRef NearestOnMesh(Vector3 pos, const dtQueryFilter& f, float halfWidth, float halfHeight, Vector3& at) const;
    // The area mask bit of a polygon.
    int MaskOf(dtPolyRef ref) const;
    // A query's start: the filter for the mask and the polygon under `source`, within the
    // surface's agent-sized box.
    dtPolyRef StartOnMesh(Vector3 source, int areaMask, dtQueryFilter& f, Vector3& at) const;
    // The nearest polygon anywhere on the mesh (growing boxes); `far` when it was not close.
    dtPolyRef NearestAnywhere(Vector3 pos, const dtQueryFilter& f, Vector3& at, bool& far) const;
    bool Place(NavMeshAgent& a, Vector3 position);
    bool Request(NavMeshAgent& a);
    static void Failed(NavMeshAgent& a);
    bool FillPath(dtPolyRef startRef, Vector3 start, Vector3 target, const dtQueryFilter& f, NavMeshPath& path);
    void StepObstacles(float dt);
    // Whether an enabled agent stands within `metres` of the point.
    bool AgentWithin(Vector3 at, float metres) const;
    void SyncAgents();
    void ReadAgents(float dt);

    World* world_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int system_ = 0;
    bool stepping_ = false;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<NavMeshSurface*> surfaces_;
    NavMeshSurface* owner_ = nullptr;
    std::unique_ptr<NavMeshData> data_;
    bool installed_ = false;  // a build finished (data_ may still be null: nothing walkable)
    dtCrowd* crowd_ = nullptr;
    std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> slotMasks_{};
    std::array<bool, DT_CROWD_MAX_QUERY_FILTER_TYPE> slotUsed_{};
    bool toldNoSurface_ = false, toldCrowdFull_ = false, toldFilters_ = false, toldObstacles_ = false;
    // Scratch for path queries, so none allocates.
    std::array<dtPolyRef, NavMeshPath::MaxCorners> polys_{};
    std::array<float, NavMeshPath::MaxCorners * 3> straight_{};
};

}  // namespace engine
