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
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
std::shared_ptr<Material> DefaultMaterial() {
    static auto m = std::make_shared<Material>(Color::white(), "Default");
    return m;
}

}  // namespace

RenderQueue RenderQueue::Build(World& world, const Camera& camera) {
    RenderQueue q;
    RenderScene& scene = RenderScene::For(world);
    scene.Sync();
    auto planes = camera.CalculateFrustumPlanes();
    Vector3 eye = camera.transform()->position();
    const LayerMask mask = camera.cullingMask();
    scene.Cull(planes, [&](const RenderScene::Entry& e) {
        Renderer* r = e.renderer;
        if (r->forceRenderingOff() || !mask.Contains(r->gameObject()->layer())) return;
        float distance = Vector3::Distance(eye, e.bounds.center);
        if (e.meshRenderer) {
            MeshItem item;
            item.renderer = e.meshRenderer;
            item.mesh = e.mesh;
            item.material = r->sharedMaterial() ? r->sharedMaterial() : DefaultMaterial();
            item.model = e.model;
            std::copy(std::begin(e.normalMatrix), std::end(e.normalMatrix), item.normalMatrix);
            item.distance = distance;
            if (const Outline* o = scene.OutlineOf(r->gameObject()); o && o->width() > 0) item.outline = o;
            (item.material->transparent() ? q.transparent : q.opaque).push_back(std::move(item));
        } else {
            q.sprites.push_back({e.spriteRenderer, e.model, distance});
        }
    });
    for (ParticleSystem* ps : scene.particles())
        if (ps->particleCount() > 0 && mask.Contains(ps->gameObject()->layer())) q.particles.push_back(ps);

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
    for (Light* l : RenderScene::For(world).lights()) {
        if (l->intensity() <= 0) continue;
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
    RenderScene& scene = RenderScene::For(world);
    scene.ClearVisible();
    for (Camera* cam : scene.cameras()) {
        RenderQueue q = RenderQueue::Build(world, *cam);
        for (auto& i : q.opaque) scene.MarkVisible(i.renderer);
        for (auto& i : q.transparent) scene.MarkVisible(i.renderer);
        for (auto& i : q.sprites) scene.MarkVisible(i.renderer);
    }
}

}  // namespace engine
