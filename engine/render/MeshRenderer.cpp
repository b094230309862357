/*
 * Picks the mesh a renderer draws, blending shape weights on the CPU when needed, and lets
 * animation drive those weights. Setting a mesh or changing a weight just raises a dirty flag; the
 * next call to mesh(), directly or through bounds(), does the work, so several changes between two
 * reads cost one rebuild.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/anim/AnimatedPropertyTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Registration happens as a side effect of initializing this constant; the binding's index selects
// the shape and the value's first component carries the weight.
[[maybe_unused]] const bool kBlendShapesAnimated = AnimatedPropertyTable::Register(
    AnimatedProperty::BlendShape,
    {[](GameObject& go) -> Component* { return go.GetComponent<MeshRenderer>(); },
     [](Component& c, const AnimationBinding& b) {
         return AnimationValue{{static_cast<MeshRenderer&>(c).GetBlendShapeWeight(b.index), 0, 0, 0}};
     },
     [](Component& c, const AnimationBinding& b, const AnimationValue& v) {
         static_cast<MeshRenderer&>(c).SetBlendShapeWeight(b.index, v.v[0]);
     }});
}  // namespace

const std::shared_ptr<const Mesh>& MeshRenderer::mesh() const {
    if (blendDirty_) Rebuild();
    return drawn_ ? drawn_ : mesh_;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    drawn_.reset();
    // The old copy must go: Rebuild refreshes just its positions and bounds, so triangles and uv
    // would still be the previous mesh's. Weights are kept for the new mesh.
    blended_.reset();
    blendDirty_ = true;
}

void MeshRenderer::Rebuild() const {
    blendDirty_ = false;
    const Mesh* base = mesh_.get();
    bool bent = false;
    if (base)
        for (size_t i = 0; i < base->blendShapes.size() && i < blendShapeWeights_.size(); ++i)
            bent = bent || blendShapeWeights_[i] != 0.0f;
    if (!bent) {
        drawn_ = mesh_;
        return;
    }
    if (!blended_) {
        blended_ = std::make_shared<Mesh>(*base);
        blended_->blendShapes.clear();
    }
    // Restarting from the base keeps deltas from piling up across rebuilds; normals stay those of
    // the base.
    blended_->vertices = base->vertices;
    for (size_t i = 0; i < base->blendShapes.size() && i < blendShapeWeights_.size(); ++i) {
        const float w = blendShapeWeights_[i] / 100.0f;
        if (w == 0.0f) continue;
        const std::vector<Vector3>& deltas = base->blendShapes[i].deltaVertices;
        const size_t n = std::min(deltas.size(), blended_->vertices.size());
        for (size_t v = 0; v < n; ++v) blended_->vertices[v] += deltas[v] * w;
    }
    blended_->RecalculateBounds();
    // The copy is reused in place, so the version is what tells renderers to upload it again.
    blended_->MarkModified();
    drawn_ = blended_;
    ++blendRebuilds_;
}

Bounds MeshRenderer::bounds() const {
    const auto& drawn = mesh();
    if (!drawn) return Renderer::bounds();
    return drawn->bounds().Transformed(LocalToWorldMatrix(*transform()));
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) {
        Log::Warning("[MeshRenderer] blend shape index " + std::to_string(index) + " is negative");
        return;
    }
    // Setting index 3 on an empty store creates four weights, the first three 0.
    if (static_cast<size_t>(index) >= blendShapeWeights_.size())
        blendShapeWeights_.resize(static_cast<size_t>(index) + 1, 0.0f);
    float& slot = blendShapeWeights_[static_cast<size_t>(index)];
    if (slot == weight) return;
    slot = weight;
    blendDirty_ = true;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights_.size()) return 0.0f;
    return blendShapeWeights_[static_cast<size_t>(index)];
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name) {
    auto mesh = Mesh::Primitive(type);
    GameObject* go = GameObject::Create(name.empty() ? mesh->name : std::move(name));
    auto* r = go->AddComponent<MeshRenderer>();
    // The cached mesh is shared between objects; the material is not.
    r->SetMesh(mesh);
    r->SetSharedMaterial(std::make_shared<Material>());
    return go;
}

}  // namespace engine
