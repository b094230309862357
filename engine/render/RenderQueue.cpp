#include "engine/render/RenderQueue.h"

#include <algorithm>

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
std::shared_ptr<Material> DefaultMaterial() {
    static auto m = std::make_shared<Material>(Color::white(), "Default");
    return m;
}

bool Drawable(const Renderer& r, const Camera& camera) {
    return r.isActiveAndEnabled() && !r.forceRenderingOff() &&
           camera.cullingMask().Contains(r.gameObject()->layer());
}
}  // namespace

RenderQueue RenderQueue::Build(World& world, const Camera& camera) {
    RenderQueue q;
    auto planes = camera.CalculateFrustumPlanes();
    Vector3 eye = camera.transform()->position();
    for (Renderer* r : world.FindObjectsOfType<Renderer>()) {
        if (!Drawable(*r, camera)) continue;
        Bounds b = r->bounds();
        if (!GeometryUtility::TestPlanesAABB(planes, b)) continue;
        float distance = Vector3::Distance(eye, b.center);
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            if (!mr->mesh() || mr->mesh()->triangles.empty()) continue;
            MeshItem item;
            item.renderer = mr;
            item.mesh = mr->mesh();
            item.material = mr->sharedMaterial() ? mr->sharedMaterial() : DefaultMaterial();
            item.model = LocalToWorldMatrix(*mr->transform());
            item.distance = distance;
            if (auto* o = mr->GetComponent<Outline>(); o && o->isActiveAndEnabled() && o->width() > 0)
                item.outline = o;
            (item.material->transparent() ? q.transparent : q.opaque).push_back(std::move(item));
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            q.sprites.push_back({sr, LocalToWorldMatrix(*sr->transform()), distance});
        }
    }
    for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>())
        if (ps->isActiveAndEnabled() && ps->particleCount() > 0 &&
            camera.cullingMask().Contains(ps->gameObject()->layer()))
            q.particles.push_back(ps);

    std::stable_sort(q.opaque.begin(), q.opaque.end(), [](const MeshItem& a, const MeshItem& b) {
        if (a.material->renderQueue() != b.material->renderQueue())
            return a.material->renderQueue() < b.material->renderQueue();
        return a.distance < b.distance;
    });
    std::stable_sort(q.transparent.begin(), q.transparent.end(),
                     [](const MeshItem& a, const MeshItem& b) {
                         if (a.material->renderQueue() != b.material->renderQueue())
                             return a.material->renderQueue() < b.material->renderQueue();
                         if (a.renderer->sortingOrder() != b.renderer->sortingOrder())
                             return a.renderer->sortingOrder() < b.renderer->sortingOrder();
                         return a.distance > b.distance;
                     });
    std::stable_sort(q.sprites.begin(), q.sprites.end(), [](const SpriteItem& a, const SpriteItem& b) {
        if (a.renderer->sortingOrder() != b.renderer->sortingOrder())
            return a.renderer->sortingOrder() < b.renderer->sortingOrder();
        return a.distance > b.distance;
    });
    return q;
}

LightSet LightSet::Gather(World& world, Vector3 viewer) {
    LightSet set;
    Light* chosen = RenderSettings::sun();
    if (chosen && !chosen->isActiveAndEnabled()) chosen = nullptr;
    const bool fixedSun = chosen != nullptr;
    std::vector<std::pair<float, Light*>> points;
    for (Light* l : world.FindObjectsOfType<Light>()) {
        if (!l->isActiveAndEnabled() || l->intensity() <= 0) continue;
        if (l->type() == LightType::Directional) {
            if (!fixedSun && (!chosen || l->intensity() > chosen->intensity())) chosen = l;
        } else {
            float d = Vector3::Distance(viewer, l->transform()->position()) - l->range();
            points.emplace_back(d, l);
        }
    }
    set.sun = chosen;
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < points.size() && i < kMaxPointLights; ++i) set.points.push_back(points[i].second);
    return set;
}

void CullWorld(World& world) {
    std::vector<Renderer*> all = world.FindObjectsOfType<Renderer>(true);
    for (Renderer* r : all) r->SetVisibleFlag(false);
    for (Camera* cam : world.FindObjectsOfType<Camera>()) {
        if (!cam->enabled()) continue;
        RenderQueue q = RenderQueue::Build(world, *cam);
        for (auto& i : q.opaque) i.renderer->SetVisibleFlag(true);
        for (auto& i : q.transparent) i.renderer->SetVisibleFlag(true);
        for (auto& i : q.sprites) i.renderer->SetVisibleFlag(true);
    }
}

}  // namespace engine
