#pragma once
// Template members of GameObject; included at the end of GameObject.h.
#include <type_traits>
#include <typeinfo>

#include "engine/core/Transform.h"

namespace engine {

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T* raw = c.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(c));
    } else {
        AttachComponent(std::move(c), Component::FrameHooksOf<T>());
    }
    return raw;
}

namespace detail {
// The component as a T, or null. A final class has no classes below it, so only its exact type
// matches: its identity is compared instead of walking the class graph, which is what the look-ups
// of the many components a frame passes over (on every ancestor of a UI element, on every part of
// an animal) spent their time in.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T>) return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->pendingDestroy_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
    return out;
}

namespace detail {
template <class T>
T* FindInChildren(const GameObject* go, bool includeInactive) {
    if (!includeInactive && !go->activeInHierarchy()) return nullptr;
    if (T* t = go->GetComponent<T>()) return t;
    for (Transform* child : go->transform()->children())
        if (T* t = FindInChildren<T>(child->gameObject(), includeInactive)) return t;
    return nullptr;
}
template <class T>
void CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !go->activeInHierarchy()) return;
    for (T* t : go->GetComponents<T>()) out.push_back(t);
    for (Transform* child : go->transform()->children())
        CollectInChildren<T>(child->gameObject(), includeInactive, out);
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return detail::FindInChildren<T>(this, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    detail::CollectInChildren<T>(this, includeInactive, out);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine
