#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

// Where a navmesh query ended: the point on the mesh, the wall's normal for ray casts and edges,
// the distance travelled and the area mask of the polygon there.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0;
    int mask = 0;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

const char* NavMeshPathStatusName(NavMeshPathStatus status);

// A path made by CalculatePath. Made once and reused: its buffers keep their capacity, so
// calculating into it again allocates nothing.
class NavMeshPath {
public:
    static constexpr int MaxCorners = 256;
    NavMeshPath();

    NavMeshPathStatus status() const { return status_; }
    const std::vector<Vector3>& corners() const { return corners_; }
    // Copies up to `max` corners; returns how many were copied.
    int GetCornersNonAlloc(Vector3* out, int max) const;
    void ClearCorners();

private:
    friend class NavWorld;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners_;
    std::vector<std::uint64_t> polys_;  // the polygons walked, first to last
    Vector3 end_;                       // where the path ends on the mesh
};

// The shape of the navmesh a scene builds (its NavMeshSurface), in metres and degrees. The mesh
// keeps `agentRadius` from walls, lets agents step up `agentClimb` and walk slopes up to
// `agentSlope`; `cellSize`/`cellHeight` are the voxel size, `tileSize` the tile edge in cells.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.25f;
    float cellHeight = 0.2f;
    int tileSize = 64;
    int maxAgents = 128;
    int maxObstacles = 256;
};

// Area types: index i is area mask bit i. Index 0 is "Walkable"; the list and the costs come
// from content/settings/NavMeshAreas.json. An area marked not walkable is cut out of the mesh.
struct NavMeshArea {
    std::string name;
    float cost = 1;
    bool walkable = true;
};

// Queries on the current World's navmesh. Every query answers false (and `hit.hit` false) while
// the mesh is missing or still building, and for a source that is not a number.
class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int MaxAreas = 16;

    // The nearest point of the mesh within `maxDistance` of `source` on the allowed areas.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    // Walks the mesh surface from `source` towards `target`; true when an edge stopped it first
    // (hit is that point), false when the target was reached. A source off the mesh stops at once.
    static bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask);
    // The nearest boundary edge to `source` (a wall, a cliff, a carved hole).
    static bool FindClosestEdge(Vector3 source, NavMeshHit& hit, int areaMask);
    // A path from `source` (which must be on the mesh) towards `target`; a target off the mesh or
    // out of reach gives a partial path to the nearest point that can be reached.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

    // Whether the current World's navmesh is built and in use.
    static bool IsReady();

    static const std::vector<NavMeshArea>& Areas();
    // -1 for a name that is no area.
    static int GetAreaFromName(std::string_view name);
    static float GetAreaCost(int area);
    // Costs are at least 1 (Detour's search needs them so); paths already made keep their way.
    static void SetAreaCost(int area, float cost);
    // Reads the area table again (tests, after the content directory changed).
    static void ReloadAreas();
};

}  // namespace engine
