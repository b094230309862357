/*
 * Creates scene objects through a World, keeps their layer and active flag, and attaches
 * components to them. State lives in the object, while the World is told of the changes of
 * activity, components and hierarchy made here. The transform sits first in the component list,
 * and swapping it relies on that.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return World::Current().NewObject(std::move(name)); }
GameObject* GameObject::Create(std::string name, World& world) { return world.NewObject(std::move(name)); }

void GameObject::SetLayer(int layer) {
    // Layers run from 0 to 31; another value is logged and the old layer stays.
    if (layer < 0 || layer > 31) {
        Log::Warning("[GameObject] layer out of range: " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_->parent();
    // A root has no parent to switch it off, so it counts as being under an active one.
    world_->RefreshActive(this, p ? p->gameObject()->activeInHierarchy() : true);
    world_->MarkHierarchyChanged();
    transform_->OnActiveChanged();
}

int GameObject::sceneHandle() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

void GameObject::AttachComponent(std::shared_ptr<Component> c, unsigned char frameHooks) {
    c->gameObject_ = this;
    c->frameHooks_ = frameHooks;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->OnComponentAttached(raw);
}

void GameObject::ReplaceTransform(std::shared_ptr<Transform> t) {
    Transform* old = transform_;
    t->gameObject_ = this;
    if (old) {
        t->CopyFrom(*old);
        for (Transform* child : t->children_) child->parent_ = t.get();
        if (Transform* p = t->parent_) {
            for (auto& sibling : p->children_)
                if (sibling == old) sibling = t.get();
        }
        old->children_.clear();
        old->parent_ = nullptr;
        old->destroyed_ = true;
        // The graveyard takes a share of the old transform before its slot is overwritten, so raw
        // pointers to it do not dangle at once.
        world_->graveyard_.push_back(components_.front());
        components_.front() = t;
    } else {
        components_.insert(components_.begin(), t);
    }
    transform_ = t.get();
    world_->MarkHierarchyChanged();
}

}  // namespace engine
