#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
template <class T>
const Object* AsObject(const T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object*>(p);
    } else {
        return dynamic_cast<const Object*>(p);
    }
}
}  // namespace detail

// A weak handle to an object in the World. It reads as empty once its target is destroyed, even
// while something else (a singleton registration) still keeps the memory alive: this is the
// engine's liveness test. T may be an interface implemented by a component.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* p) {
        Reset(static_cast<T*>(p));
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(static_cast<T*>(other.Get()));
    }

    void Reset(T* p = nullptr) {
        raw_ = p;
        if (!p) {
            weak_.reset();
            return;
        }
        const Object* o = detail::AsObject(p);
        if (!o) {
            weak_.reset();
            raw_ = nullptr;
            return;
        }
        // Aliasing constructor: the weak handle tracks the object's control block but points at T.
        std::shared_ptr<const Object> owner = o->weak_from_this().lock();
        weak_ = owner ? std::shared_ptr<T>(std::const_pointer_cast<Object>(owner), p) : nullptr;
        if (!owner) raw_ = nullptr;
    }

    // The target, or nullptr when it was never set, has been destroyed or freed.
    T* Get() const {
        if (!raw_ || weak_.expired()) return nullptr;
        const Object* o = detail::AsObject(raw_);
        return o && !o->IsDestroyed() ? raw_ : nullptr;
    }
    std::shared_ptr<T> Lock() const { return Get() ? weak_.lock() : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Identity comparison: two refs to the same target are equal even after it died.
    const T* Address() const { return raw_; }
    bool operator==(const Ref& o) const { return raw_ == o.raw_; }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }
    bool operator==(const T* p) const { return Get() == p && (p != nullptr || !IsAlive()); }

private:
    T* raw_ = nullptr;
    std::weak_ptr<T> weak_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<const T*>()(r.Address());
    }
};
