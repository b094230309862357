/*
 * Works out what a camera draws and which lights each mesh takes. Fill brings the scene's entries
 * up to date, picks the frame's lights, culls into unsorted lists and then sorts those into the
 * public ones. The lights come before the culling because ChooseLights, run for each mesh that
 * passes, stores indices into the frame's light list. CullWorld runs the same Fill without lights
 * and keeps only the visibility flags.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// One material shared by all meshes without their own; the static keeps it alive, so items can
// hold a bare pointer to it.
const Material* DefaultMaterial() {
    static auto m = std::make_shared<Material>(Color::white(), "Default");
    return m.get();
}

// Non-negative floats order as their bit patterns do, so a distance packs under the queue.
std::uint64_t OpaqueKey(int queue, float distance) {
    // Flipping the queue's top bit makes signed values order as unsigned ones: -1 becomes
    // 0x7fffffff and 0 becomes 0x80000000, so negative queues still come first. The queue fills
    // the high half, so distance decides only within one queue.
    std::uint32_t bits = 0;
    const float d = distance > 0 ? distance : 0.0f;
    std::memcpy(&bits, &d, sizeof bits);
    const auto q = static_cast<std::uint32_t>(queue) ^ 0x80000000u;
    return (static_cast<std::uint64_t>(q) << 32) | bits;
}

// Distance along one axis from a point to a box, 0 inside it: for centre 1 and extent 2, p = 5
// gives 4 - 2 = 2, and p = 2 gives 1 - 2, raised to 0.
float Gap(float p, float centre, float extent) {
    const float d = std::fabs(p - centre) - extent;
    return d > 0 ? d : 0.0f;
}

float SquaredDistanceToBox(Vector3 p, const Bounds& b) {
    const float dx = Gap(p.x, b.center.x, b.extents.x), dy = Gap(p.y, b.center.y, b.extents.y),
                dz = Gap(p.z, b.center.z, b.extents.z);
    return dx * dx + dy * dy + dz * dz;
}
// By sorting order, then the farthest first.
bool BackToFront(int orderA, float distanceA, int orderB, float distanceB) {
    if (orderA != orderB) return orderA < orderB;
    return distanceA > distanceB;
}

// Orders the items by sorting keys and indices, then copies each once into its place: by the key,
// then `before`, then the order they came in.
template <class Item, class Key, class KeyOf, class Before>
void SortInto(const std::vector<Item>& from, std::vector<Item>& to, std::vector<Key>& keys, KeyOf keyOf, Before before) {
    // Items are appended to `to`, so the caller must have emptied it. Comparing indices last
    // leaves no two keys equal, which gives a repeatable order although std::sort is not stable.
    keys.clear();
    for (std::uint32_t i = 0; i < from.size(); ++i) keys.push_back({keyOf(from[i]), i});
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.key != b.key) return a.key < b.key;
        const Item& x = from[a.index];
        const Item& y = from[b.index];
        if (before(x, y)) return true;
        if (before(y, x)) return false;
        return a.index < b.index;
    });
    to.reserve(keys.size());
    for (const Key& k : keys) to.push_back(from[k.index]);
}
}  // namespace

Light* FindSun(World& world) {
    Light* chosen = RenderSettings::sun();
    // A sun that is set but inactive falls through to the search below, where the strict
    // comparison leaves a tie with the light listed first.
    if (chosen && !chosen->isActiveAndEnabled()) chosen = nullptr;
    if (chosen) return chosen;
    if (RenderScene* scene = RenderScene::Find(world))
        for (Light* l : scene->lights())
            if (l->type() == LightType::Directional && l->intensity() > 0 &&
                (!chosen || l->intensity() > chosen->intensity()))
                chosen = l;
    return chosen;
}

void RenderQueue::Fill(World& world, const Camera& camera, bool chooseLights) {
    opaque.clear();
    transparent.clear();
    sprites.clear();
    particles.clear();
    lights.clear();
    unsortedOpaque_.clear();
    unsortedTransparent_.clear();
    unsortedSprites_.clear();
    frameLights_.clear();
    cellLightList_.clear();
    // A new number makes the light lists kept for every square out of date at once, without
    // visiting them.
    ++fill_;

    RenderScene& scene = RenderScene::For(world);
    // Must come before the culling, which would otherwise test the bounds of the last synced
    // poses.
    scene.Sync();
    const auto planes = camera.CalculateFrustumPlanes();
    const Vector3 eye = camera.transform()->position();
    const LayerMask mask = camera.cullingMask();

    // The lights first: an object takes only those of the frame.
    sun = nullptr;
    if (chooseLights) {
        sun = FindSun(world);
        // A sun set in RenderSettings is returned by FindSun whatever its intensity, so one at 0
        // gives a frame without sun rather than the next brightest light.
        if (sun && sun->intensity() <= 0) sun = nullptr;
        for (Light* l : scene.lights()) {
            if (l->type() == LightType::Directional || l->intensity() <= 0 || l->range() <= 0) continue;
            const Vector3 at = l->transform()->position();
            const float r = l->range();
            // What lies beyond its reach from every point of the view is lit by it nowhere.
            if (RenderScene::Classify(planes, Bounds(at, Vector3(r, r, r) * 2.0f)) < 0) continue;
            const Color c = l->color();
            // Nearness is negative when the camera stands within the light's reach: 10 away with a
            // range of 15 gives -5, ahead of a light whose edge is still in front.
            frameLights_.push_back({l, at, r, l->intensity() * std::max({c.r, c.g, c.b}),
                                    Vector3::Distance(eye, at) - r, l->cullingMask()});
        }
        // Nearest the camera first: they win ties, and they stay when more lights reach the view.
        std::stable_sort(frameLights_.begin(), frameLights_.end(),
                         [](const FrameLight& a, const FrameLight& b) { return a.nearness < b.nearness; });
        // The cap also keeps each index within the eight bits that items store, clear of kNone.
        if (frameLights_.size() > kMaxFrameLights) frameLights_.resize(kMaxFrameLights);
        // Same order as frameLights_, so an index stored in an item fits both lists.
        for (const FrameLight& f : frameLights_) lights.push_back(f.light);
    }
    if (cellLights_.size() < scene.cellCount()) cellLights_.resize(scene.cellCount());

    scene.Cull(planes, [&](const RenderScene::Entry& e, int cell) {
        Renderer* r = e.renderer;
        if (r->forceRenderingOff()) return;
        const int layer = r->gameObject()->layer();
        if (!mask.Contains(layer)) return;
        const float distance = Vector3::Distance(eye, e.bounds.center);
        if (!e.meshRenderer) {
            unsortedSprites_.push_back({&e, distance});
            return;
        }
        MeshItem item;
        item.entry = &e;
        const Material* m = r->sharedMaterialPointer();
        item.material = m ? m : DefaultMaterial();
        item.distance = distance;
        if (const Outline* o = scene.OutlineOf(r->gameObject()); o && o->width() > 0) item.outline = o;
        item.sunLit = sun && sun->cullingMask().Contains(layer);
        // Without chooseLights the list is empty, so this is skipped and the item's slots stay
        // kNone.
        if (!frameLights_.empty()) ChooseLights(scene, item, cell, layer);
        (item.material->transparent() ? unsortedTransparent_ : unsortedOpaque_).push_back(item);
    });
    for (ParticleSystem* ps : scene.particles())
        if (ps->particleCount() > 0 && mask.Contains(ps->gameObject()->layer())) particles.push_back(ps);

    // Sorted as keys over the items' places, so each item is copied once, into its final place.
    SortInto(unsortedOpaque_, opaque, keys_, [](const MeshItem& i) { return OpaqueKey(i.material->renderQueue(), i.distance); },
             [](const MeshItem&, const MeshItem&) { return false; });
    // The key is the same for all transparent items, so the comparison alone orders them: render
    // queue, sorting order, then the farthest first so that nearer ones blend over them.
    SortInto(unsortedTransparent_, transparent, keys_, [](const MeshItem&) { return std::uint64_t{0}; },
             [](const MeshItem& a, const MeshItem& b) {
                 if (a.material->renderQueue() != b.material->renderQueue())
                     return a.material->renderQueue() < b.material->renderQueue();
                 return BackToFront(a.entry->renderer->sortingOrder(), a.distance, b.entry->renderer->sortingOrder(), b.distance);
             });
    SortInto(unsortedSprites_, sprites, keys_, [](const SpriteItem&) { return std::uint64_t{0}; },
             [](const SpriteItem& a, const SpriteItem& b) {
                 return BackToFront(a.entry->renderer->sortingOrder(), a.distance, b.entry->renderer->sortingOrder(), b.distance);
             });
}

void RenderQueue::ChooseLights(const RenderScene& scene, MeshItem& item, int cell, int layer) {
    // The square's lights are found once a frame: whatever reaches a member reaches its box.
    CellLights& cl = cellLights_[static_cast<size_t>(cell)];
    // The first member met in this Fill appends the square's lights to the shared list as one
    // unbroken run; later members reuse it through first and count.
    if (cl.fill != fill_) {
        cl.fill = fill_;
        cl.first = static_cast<std::uint32_t>(cellLightList_.size());
        const Bounds& box = scene.cellBounds(cell);
        for (size_t i = 0; i < frameLights_.size(); ++i) {
            const FrameLight& f = frameLights_[i];
            if (SquaredDistanceToBox(f.position, box) < f.range * f.range)
                cellLightList_.push_back(static_cast<std::uint8_t>(i));
        }
        cl.count = static_cast<std::uint32_t>(cellLightList_.size()) - cl.first;
    }
    float scores[kMaxLightsPerObject] = {};
    size_t taken = 0;
    const Bounds& bounds = item.entry->bounds;
    for (std::uint32_t k = cl.first; k < cl.first + cl.count; ++k) {
        const std::uint8_t index = cellLightList_[k];
        const FrameLight& f = frameLights_[index];
        if (!f.cullingMask.Contains(layer)) continue;
        const float d2 = SquaredDistanceToBox(f.position, bounds);
        // Lights that reach the square may still miss this object. Those left have d2 below the
        // squared range, so the fall-off stays above 0.
        if (d2 >= f.range * f.range) continue;
        // For range 10, nearest point 5 away and strength 2, the fall-off is 0.5 and the score 2 x
        // 0.5 x 0.5 = 0.5.
        const float fall = 1.0f - std::sqrt(d2) / f.range;
        const float score = f.strength * fall * fall;
        // Insertion into the few kept, strongest first; an equal one keeps the earlier (nearer the
        // camera) ahead.
        size_t at = taken;
        while (at > 0 && scores[at - 1] < score) --at;
        if (at >= kMaxLightsPerObject) continue;
        // The shift ends at the first free slot, or at the last slot when all are taken, where the
        // weakest drops out. With scores 0.9 and 0.4, a new 0.6 goes to slot 1 and 0.4 moves to
        // slot 2.
        const size_t last = std::min(taken, kMaxLightsPerObject - 1);
        for (size_t j = last; j > at; --j) {
            scores[j] = scores[j - 1];
            item.lights[j] = item.lights[j - 1];
        }
        scores[at] = score;
        item.lights[at] = index;
        taken = std::min(taken + 1, kMaxLightsPerObject);
    }
}

void CullWorld(World& world) {
    RenderScene& scene = RenderScene::For(world);
    // Cleared once before all cameras, so that a renderer counts as visible when at least one of
    // them sees it.
    scene.ClearVisible();
    // Kept from frame to frame so that a warm frame allocates nothing; the main thread's only.
    static RenderQueue q;
    for (Camera* cam : scene.cameras()) {
        // Each Fill empties the queue, so one camera's items are marked before the next camera is
        // handled.
        q.Fill(world, *cam, false);
        for (auto& i : q.opaque) scene.MarkVisible(i.renderer());
        for (auto& i : q.transparent) scene.MarkVisible(i.renderer());
        for (auto& i : q.sprites) scene.MarkVisible(i.renderer());
    }
}

}  // namespace engine
