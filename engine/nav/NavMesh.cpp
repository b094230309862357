/*
 * Answers the static NavMesh queries by handing each to the current NavWorld, and keeps the table
 * of area names, costs and walkable flags behind them. The table is read from JSON on first use
 * and shared through one function-local static, so a name lookup, a cost change and a reload see
 * the same entries. A changed cost goes to the current NavWorld straight away. With no NavWorld
 * current, a query resets its output and answers false.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"
#include "engine/storage/Settings.h"

namespace engine {

const char* NavMeshPathStatusName(NavMeshPathStatus status) {
    switch (status) {
        case NavMeshPathStatus::PathComplete: return "PathComplete";
        case NavMeshPathStatus::PathPartial: return "PathPartial";
        case NavMeshPathStatus::PathInvalid: break;
    }
    return "PathInvalid";
}

NavMeshPath::NavMeshPath() {
    corners_.reserve(MaxCorners);
    polys_.reserve(MaxCorners);
}

int NavMeshPath::GetCornersNonAlloc(Vector3* out, int max) const {
    // The smaller of the two sizes wins: 5 corners with max 3 copies the first 3. A negative max
    // skips the loop and comes back as 0.
    const int n = std::min(max, static_cast<int>(corners_.size()));
    for (int i = 0; i < n; ++i) out[i] = corners_[static_cast<size_t>(i)];
    return n < 0 ? 0 : n;
}

void NavMeshPath::ClearCorners() {
    corners_.clear();
    polys_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
}

namespace {

std::vector<NavMeshArea> DefaultAreas() { return {{"Walkable", 1, true}}; }

std::vector<NavMeshArea> ReadAreas() {
    std::vector<NavMeshArea> areas;
    auto json = LoadContentJson("settings/NavMeshAreas.json");
    const Json* list = json && json->IsObject() ? json->Find("areas") : nullptr;
    if (list && list->IsArray()) {
        for (const Json& e : list->Elements()) {
            // An area's index is its place among the accepted entries, so a skipped entry moves
            // later ones down by one. Polygon flags hold one bit per index in 16 bits, hence the
            // cap.
            if (static_cast<int>(areas.size()) >= NavMesh::MaxAreas) {
                Log::Warning("[NavMesh] NavMeshAreas: more than 16 areas; the rest are left out");
                break;
            }
            const Json* name = e.IsObject() ? e.Find("name") : nullptr;
            if (!name || !name->IsString()) {
                Log::Warning("[NavMesh] NavMeshAreas: an area without a name is left out");
                continue;
            }
            NavMeshArea a{name->AsString(), 1, true};
            if (const Json* c = e.Find("cost"); c && c->IsNumber()) a.cost = std::max(1.0f, static_cast<float>(c->AsDouble()));
            if (const Json* w = e.Find("walkable"); w && w->IsBool()) a.walkable = w->AsBool();
            areas.push_back(std::move(a));
        }
    }
    if (areas.empty()) {
        // When the file did not load, the default table is taken without a warning here.
        if (json) Log::Warning("[NavMesh] NavMeshAreas has no areas; every surface is \"Walkable\"");
        areas = DefaultAreas();
    }
    return areas;
}

std::vector<NavMeshArea>& Table() {
    static std::vector<NavMeshArea> areas = ReadAreas();
    return areas;
}

}  // namespace

const std::vector<NavMeshArea>& NavMesh::Areas() { return Table(); }

void NavMesh::ReloadAreas() {
    // The vector object stays the same, so a reference from Areas() remains good, but references
    // to its elements do not.
    Table() = ReadAreas();
    if (auto* n = NavWorld::Current()) n->RefreshAreaCosts();
}

int NavMesh::GetAreaFromName(std::string_view name) {
    const auto& t = Table();
    // Names match exactly, case included, and the first of two equal names wins.
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].name == name) return static_cast<int>(i);
    return -1;
}

float NavMesh::GetAreaCost(int area) {
    const auto& t = Table();
    return area >= 0 && area < static_cast<int>(t.size()) ? t[static_cast<size_t>(area)].cost : 1.0f;
}

void NavMesh::SetAreaCost(int area, float cost) {
    auto& t = Table();
    // Infinity has to be stopped here, since std::max would let it through.
    if (area < 0 || area >= static_cast<int>(t.size()) || !std::isfinite(cost)) return;
    t[static_cast<size_t>(area)].cost = std::max(1.0f, cost);
    if (auto* n = NavWorld::Current()) n->RefreshAreaCosts();
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    auto* n = NavWorld::Current();
    return n && n->SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    auto* n = NavWorld::Current();
    return n && n->Raycast(source, target, hit, areaMask);
}

bool NavMesh::FindClosestEdge(Vector3 source, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    auto* n = NavWorld::Current();
    return n && n->FindClosestEdge(source, hit, areaMask);
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    auto* n = NavWorld::Current();
    if (!n) {
        path.ClearCorners();
        return false;
    }
    return n->CalculatePath(source, target, areaMask, path);
}

bool NavMesh::IsReady() {
    auto* n = NavWorld::Current();
    // A NavWorld can be current while its mesh is not there yet, so both are checked.
    return n && n->data();
}

}  // namespace engine
