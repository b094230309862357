#include "engine/render/MeshRenderer.h"

#include "engine/anim/AnimatedPropertyTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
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

Bounds MeshRenderer::bounds() const {
    if (!mesh_) return Renderer::bounds();
    return mesh_->bounds().Transformed(LocalToWorldMatrix(*transform()));
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) {
        Log::Warning("[MeshRenderer] blend shape index " + std::to_string(index) + " is negative");
        return;
    }
    if (static_cast<size_t>(index) >= blendShapeWeights_.size())
        blendShapeWeights_.resize(static_cast<size_t>(index) + 1, 0.0f);
    blendShapeWeights_[static_cast<size_t>(index)] = weight;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights_.size()) return 0.0f;
    return blendShapeWeights_[static_cast<size_t>(index)];
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name) {
    auto mesh = Mesh::Primitive(type);
    GameObject* go = GameObject::Create(name.empty() ? mesh->name : std::move(name));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterial(std::make_shared<Material>());
    return go;
}

}  // namespace engine
