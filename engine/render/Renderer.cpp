/*
 * Keeps a renderer's material slots and its place in the world's RenderScene. Two parallel arrays
 * describe the slots: materials_ holds the pointers and owned_ marks the ones that are private
 * copies, so both must change together. The shared accessors hand out or replace materials as they
 * are, while material() and materials() first clone what is not yet owned. Enabling joins the
 * scene; disabling or destruction leaves it. The animation hook at the top goes through the same
 * accessors.
 */
#include "engine/render/Renderer.h"

#include "engine/anim/AnimatedPropertyTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

namespace {
// Clips tint a renderer's own material; the first write makes it a private copy, so objects
// sharing the material are not tinted with it.
[[maybe_unused]] const bool kColorAnimated = AnimatedPropertyTable::Register(
    AnimatedProperty::MaterialColor,
    {[](GameObject& go) -> Component* { return go.GetComponent<Renderer>(); },
     [](Component& c, const AnimationBinding& b) {
         AnimationValue v;
         // Reading goes through sharedMaterial(), so sampling a colour does not cause a copy.
         // Without a material the default value is returned.
         if (auto m = static_cast<Renderer&>(c).sharedMaterial()) {
             const Color col = m->GetColor(b.name);
             v = {{col.r, col.g, col.b, col.a}};
         }
         return v;
     },
     [](Component& c, const AnimationBinding& b, const AnimationValue& v) {
         if (auto m = static_cast<Renderer&>(c).material()) m->SetColor(b.name, Color{v.v[0], v.v[1], v.v[2], v.v[3]});
     }});
}  // namespace

Renderer::~Renderer() {
    // The scene was given a plain pointer to this object, so it must be taken out before the
    // memory goes.
    if (scene_) scene_->Remove(this);
}

void Renderer::OnEnable() { RenderScene::For(gameObject()->world()).Add(this); }

void Renderer::OnDisable() {
    if (scene_) scene_->Remove(this);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    materials_[0] = std::move(m);
    // Clearing the mark makes the next material() call clone the new material instead of changing
    // the shared one.
    owned_[0] = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    if (!owned_[0]) {
        // Only this slot's pointer is replaced, so other holders keep the original. An empty slot
        // gets a new default Material.
        materials_[0] = materials_[0] ? materials_[0]->Clone() : std::make_shared<Material>();
        owned_[0] = true;
    }
    return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // A null is not marked as owned; otherwise material() would return null instead of creating a
    // material.
    owned_[0] = materials_[0] != nullptr;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
    materials_ = std::move(ms);
    owned_.assign(materials_.size(), false);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i)
        if (!owned_[i]) {
            // With slot 0 owned and slot 1 shared, only slot 1 is cloned here, and a second call
            // clones nothing.
            materials_[i] = materials_[i] ? materials_[i]->Clone() : std::make_shared<Material>();
            owned_[i] = true;
        }
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> ms) {
    materials_ = std::move(ms);
    owned_.assign(materials_.size(), true);
    for (size_t i = 0; i < materials_.size(); ++i) owned_[i] = materials_[i] != nullptr;
}

// A box of zero size at the object's position, for renderers that do not override it.
Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

}  // namespace engine
