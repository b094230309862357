/*
 * Keeps a World's renderers, cameras, lights, particle systems and outlines, with each renderer's
 * matrix, bounds and mesh cached in an entry. Entries are grouped into squares on the x-z plane,
 * each with a box around its members. Sync finds the stale entries, Refresh recomputes them and
 * Place moves them to the right square. Renderer, entry and square refer to one another by index,
 * so whatever moves an entry must update all three.
 */
#include "engine/render/RenderScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// Keeps the order of the rest, which the sorted camera list relies on; a value that is not there
// changes nothing.
template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}
// The inverse transpose of the model's 3 x 3, column-major: its cofactors over its determinant,
// without inverting the whole 4 x 4 (the translation does not reach normals). Zero when it is
// singular, as the full inverse gives.
void NormalMatrix(const Matrix4x4& m, float out[9]) {
    const double a = m(0, 0), b = m(0, 1), c = m(0, 2);
    const double d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const double g = m(2, 0), h = m(2, 1), i = m(2, 2);
    // Cofactor C(r, k) of the 3 x 3; the inverse transpose is C / det.
    const double c00 = e * i - f * h, c01 = f * g - d * i, c02 = d * h - e * g;
    const double c10 = c * h - b * i, c11 = a * i - c * g, c12 = b * g - a * h;
    const double c20 = b * f - c * e, c21 = c * d - a * f, c22 = a * e - b * d;
    const double det = a * c00 + b * c01 + c * c02;
    // For a scale of (2, 1, 1), c00 = 1, c11 = 2 and det = 2, so x normals are scaled by 0.5 and y
    // normals by 1, which keeps them perpendicular to the stretched surface.
    const double k = det == 0.0 ? 0.0 : 1.0 / det;
    const double n[3][3] = {{c00, c01, c02}, {c10, c11, c12}, {c20, c21, c22}};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) out[col * 3 + row] = static_cast<float>(n[row][col] * k);
}

}  // namespace

RenderScene::~RenderScene() {
    // Renderers can outlive the scene, so they are detached from it and hold no dangling pointer.
    for (Entry& e : entries_) {
        e.renderer->scene_ = nullptr;
        e.renderer->sceneIndex_ = -1;
    }
}

RenderScene* RenderScene::Find(World& world) { return world.FindSlot<RenderScene>(); }

RenderScene& RenderScene::For(World& world) {
    return world.Slot<RenderScene>([] { return std::shared_ptr<RenderScene>(new RenderScene()); });
}

void RenderScene::Add(Renderer* r) {
    // A renderer belongs to one scene at a time; adding it again, here or to another scene, does
    // nothing until it is removed.
    if (r->scene_) return;
    r->scene_ = this;
    r->sceneIndex_ = static_cast<int>(entries_.size());
    Entry e;
    e.renderer = r;
    e.meshRenderer = dynamic_cast<MeshRenderer*>(r);
    if (!e.meshRenderer) e.spriteRenderer = dynamic_cast<SpriteRenderer*>(r);
    entries_.push_back(std::move(e));
    // Only after the push: Place looks the entry up by its index.
    Refresh(entries_.back(), r->sceneIndex_);
}

void RenderScene::Remove(Renderer* r) {
    if (r->scene_ != this) return;
    const int index = r->sceneIndex_;
    // Taken out of its square while the index still means this entry; after the move below it
    // would name another one.
    Unplace(index);
    const int last = static_cast<int>(entries_.size()) - 1;
    // With five entries, removing index 1 moves entry 4 into slot 1, and both its square's member
    // list and its renderer's sceneIndex_ change from 4 to 1.
    if (index != last) {
        // The last entry takes the freed slot: its cell follows it there.
        Entry& moved = entries_[static_cast<size_t>(last)];
        if (moved.cell >= 0)
            for (int& m : cells_[static_cast<size_t>(moved.cell)].members)
                if (m == last) m = index;
        moved.renderer->sceneIndex_ = index;
        entries_[static_cast<size_t>(index)] = std::move(moved);
    }
    entries_.pop_back();
    r->scene_ = nullptr;
    r->sceneIndex_ = -1;
    // The visible list holds bare pointers that ClearVisible later writes through, so a leaving
    // renderer must go from it too.
    if (r->isVisible()) {
        r->SetVisibleFlag(false);
        EraseValue(visible_, r);
    }
}

void RenderScene::AddCamera(Camera* c) {
    // Kept sorted by instance ID, so cameras are handled in the same order however they were
    // enabled, and a camera added twice is found and skipped.
    auto at = std::lower_bound(cameras_.begin(), cameras_.end(), c, [](const Camera* a, const Camera* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    if (at == cameras_.end() || *at != c) cameras_.insert(at, c);
}
void RenderScene::RemoveCamera(Camera* c) { EraseValue(cameras_, c); }

void RenderScene::AddLight(Light* l) {
    if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}
void RenderScene::RemoveLight(Light* l) { EraseValue(lights_, l); }
void RenderScene::AddParticles(ParticleSystem* p) {
    if (std::find(particles_.begin(), particles_.end(), p) == particles_.end()) particles_.push_back(p);
}
void RenderScene::RemoveParticles(ParticleSystem* p) { EraseValue(particles_, p); }
// The newest outline on an object replaces the one before it in the map.
void RenderScene::AddOutline(Outline* o) { outlines_[o->gameObject()] = o; }
void RenderScene::RemoveOutline(Outline* o) {
    // Removing an outline that is not the one in use leaves the map alone.
    if (auto it = outlines_.find(o->gameObject()); it != outlines_.end() && it->second == o) {
        outlines_.erase(it);
        // Another enabled outline on the same object takes over.
        for (Outline* other : o->gameObject()->GetComponents<Outline>())
            if (other != o && other->isActiveAndEnabled()) outlines_[o->gameObject()] = other;
    }
}

const Outline* RenderScene::OutlineOf(const GameObject* go) const {
    if (outlines_.empty()) return nullptr;
    auto it = outlines_.find(go);
    return it == outlines_.end() ? nullptr : it->second;
}

void RenderScene::Sync() {
    // Later cameras of a frame, and frames in which nothing moved, skip the pose checks.
    const unsigned long long poses = Transform::lastPoseStamp();
    const bool moved = poses != syncedPoses_;
    syncedPoses_ = poses;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // Sprites are refreshed on every call, as nothing is stored to tell whether one has
        // changed; meshes only after a new pose, another mesh or a new mesh version.
        bool stale = e.spriteRenderer || (moved && e.renderer->transform()->worldPoseStamp() != e.poseStamp);
        if (e.meshRenderer) {
            const auto& mesh = e.meshRenderer->mesh();
            stale = stale || mesh != e.mesh || (mesh && mesh->version() != e.meshVersion);
        }
        if (stale) Refresh(e, static_cast<int>(i));
    }
}

void RenderScene::Refresh(Entry& e, int index) {
    const Transform& t = *e.renderer->transform();
    e.poseStamp = t.worldPoseStamp();
    e.model = LocalToWorldMatrix(t);
    NormalMatrix(e.model, e.normalMatrix);
    if (e.meshRenderer) {
        e.mesh = e.meshRenderer->mesh();
        e.meshVersion = e.mesh ? e.mesh->version() : 0;
        e.drawable = e.mesh && !e.mesh->triangles.empty();
        // Without a mesh the bounds shrink to a point at the object, so the entry still has a
        // square.
        e.bounds = e.mesh ? e.mesh->bounds().Transformed(e.model) : Bounds(t.position(), Vector3::zero());
    } else {
        e.drawable = e.spriteRenderer != nullptr;
        e.bounds = e.renderer->bounds();
    }
    // Last, because the square is chosen from the bounds just computed.
    Place(index);
}

void RenderScene::Place(int index) {
    Entry& e = entries_[static_cast<size_t>(index)];
    const auto ix = static_cast<std::int64_t>(std::floor(e.bounds.center.x / kCellSize));
    const auto iz = static_cast<std::int64_t>(std::floor(e.bounds.center.z / kCellSize));
    // Far-off or broken positions share the edge squares rather than overflowing the key.
    const std::int64_t kLimit = 1 << 20;
    // x goes in the high half and z in the low one; the mask stops a negative z from spreading its
    // sign bits over x. Square (1, -1) gives 0x1ffffffff.
    const std::int64_t key = (std::clamp(ix, -kLimit, kLimit) << 32) ^ (std::clamp(iz, -kLimit, kLimit) & 0xffffffff);
    int cellIndex = -1;
    if (e.cell >= 0 && cells_[static_cast<size_t>(e.cell)].key == key) {
        cellIndex = e.cell;  // still in its square, the usual case: no look-up
    } else if (auto it = cellOf_.find(key); it != cellOf_.end()) {
        cellIndex = it->second;
    } else {
        cellIndex = static_cast<int>(cells_.size());
        cells_.push_back(Cell{key, {}, e.bounds, false});
        cellOf_[key] = cellIndex;
    }
    // Taken only now, because adding a square above can move the whole vector.
    Cell& cell = cells_[static_cast<size_t>(cellIndex)];
    if (e.cell == cellIndex) {
        // Moved within its square: the box grows to hold it and is fitted again only when a member
        // leaves, so an animal walking about its square does not refit the whole forest there.
        cell.bounds.Encapsulate(e.bounds);
        return;
    }
    // Leaves the old square before e.cell is overwritten, since Unplace finds that square through
    // it.
    Unplace(index);
    e.cell = cellIndex;
    // An emptied square still has the box of its former members, so the first newcomer replaces it
    // instead of growing it.
    if (cell.members.empty()) cell.bounds = e.bounds;
    else cell.bounds.Encapsulate(e.bounds);
    cell.members.push_back(index);
}

void RenderScene::Unplace(int index) {
    Entry& e = entries_[static_cast<size_t>(index)];
    if (e.cell < 0) return;
    Cell& cell = cells_[static_cast<size_t>(e.cell)];
    auto it = std::find(cell.members.begin(), cell.members.end(), index);
    if (it != cell.members.end()) {
        *it = cell.members.back();
        cell.members.pop_back();
    }
    // The box may now be too large but still holds the remaining members, so the refit can wait.
    cell.dirty = true;
    e.cell = -1;
}

void RenderScene::RefitCell(Cell& cell) {
    cell.dirty = false;
    // An empty square keeps its old box, which Place replaces with the next member's.
    if (cell.members.empty()) return;
    cell.bounds = entries_[static_cast<size_t>(cell.members.front())].bounds;
    for (int index : cell.members) cell.bounds.Encapsulate(entries_[static_cast<size_t>(index)].bounds);
}

int RenderScene::Classify(const std::array<Plane, 6>& planes, const Bounds& b) {
    // Gives -1 when the box lies wholly behind one plane, 1 when it is in front of all, else 0. A
    // box outside near a corner of the frustum, yet behind no single plane, also gives 0, so the
    // test may keep too much but drops nothing visible.
    int result = 1;
    for (const Plane& p : planes) {
        const float centre = p.GetDistanceToPoint(b.center);
        // The box's half-width along the normal: extents (1, 2, 1) and normal (0, 1, 0) give 2, so
        // a centre at -3 is outside and one at 1 straddles the plane.
        const float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                            std::fabs(p.normal.z) * b.extents.z;
        if (centre + reach < 0) return -1;
        // No early return, as a later plane may still rule the box out.
        if (centre - reach < 0) result = 0;
    }
    return result;
}

void RenderScene::ClearVisible() {
    for (Renderer* r : visible_) r->SetVisibleFlag(false);
    visible_.clear();
}

void RenderScene::MarkVisible(Renderer* r) {
    // The flag doubles as the test for being in the list, so a renderer seen by several cameras is
    // listed once.
    if (r->isVisible()) return;
    r->SetVisibleFlag(true);
    visible_.push_back(r);
}

}  // namespace engine
