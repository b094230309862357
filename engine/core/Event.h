#pragma once
#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

std::string DemangleTypeName(const char* mangled);

// A member function together with its readable name, for handlers whose failures must be named
// ("SaveSystemTest::OnLoadSave"). Made by ENGINE_METHOD.
template <class M>
struct NamedMethod {
    M method;
    const char* name;
};

#define ENGINE_METHOD(qualified) (::engine::NamedMethod<decltype(&qualified)>{&qualified, #qualified})

struct EventFailure {
    std::string handler;  // "Type::Method" or the name given when subscribing
    std::string what;     // the exception's message
};

void LogDroppedHandler(const std::string& handler);

// Multicast event. Handlers are added and removed by identity (owner and member function, or a
// plain function); adding the same handler twice adds it twice and removing removes one. An
// invocation runs the handlers in subscription order on a snapshot, so handlers may subscribe,
// unsubscribe or raise other events while it runs.
//
// A member handler whose owner is an engine object (a component, a game object) is tied to that
// object's life: once the owner is destroyed the handler is skipped and dropped with one log line
// naming it, so a forgotten Unsubscribe costs a line in the log, never freed memory. The owner is
// kept alive while its handler runs. Owners that are not engine objects (or are subscribed from
// their constructor, before the World owns them) must unsubscribe themselves.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T, class M>
    void Subscribe(T* owner, M method) {
        Add(MakeKey(owner, method), [owner, method](Args... a) { (owner->*method)(a...); },
            DemangleTypeName(typeid(T).name()) + "::<handler>", LifeOf(owner));
    }
    template <class T, class M>
    void Subscribe(T* owner, NamedMethod<M> named) {
        auto method = named.method;
        Add(MakeKey(owner, method), [owner, method](Args... a) { (owner->*method)(a...); },
            named.name, LifeOf(owner));
    }
    template <class T, class M>
    void Unsubscribe(T* owner, M method) {
        Remove(MakeKey(owner, method));
    }
    template <class T, class M>
    void Unsubscribe(T* owner, NamedMethod<M> named) {
        Remove(MakeKey(owner, named.method));
    }
    void Subscribe(void (*fn)(Args...), std::string name = "<function>") {
        Add(MakeKey(fn), fn, std::move(name), {});
    }
    void Unsubscribe(void (*fn)(Args...)) { Remove(MakeKey(fn)); }

    // Lambdas have no identity of their own: the returned token removes exactly this handler.
    using Token = int;
    Token Add(Function fn, std::string name = "<lambda>") {
        Key k{};
        k.token = nextToken_++;
        Add(k, std::move(fn), std::move(name), {});
        return k.token;
    }
    void Remove(Token token) {
        Key k{};
        k.token = token;
        Remove(k);
    }

    void Clear() { handlers_ = std::make_shared<const List>(); }
    bool HasListeners() const { return handlers_ && !handlers_->empty(); }
    size_t ListenerCount() const { return handlers_ ? handlers_->size() : 0; }

    // Exceptions propagate and end the invocation, as for a plain call.
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        if (!snapshot) return;
        for (auto& h : *snapshot) {
            auto owner = Owner(h);
            if (h.tracked && !owner) continue;
            h.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Runs every handler inside its own try/catch; the failures are returned (and nothing else
    // stops). Used by fan-outs that must reach every listener.
    std::vector<EventFailure> InvokeGuarded(Args... args) const {
        std::vector<EventFailure> failures;
        auto snapshot = handlers_;
        if (!snapshot) return failures;
        for (auto& h : *snapshot) {
            if (auto f = Call(h, args...)) failures.push_back(std::move(*f));
        }
        return failures;
    }
    // Runs the handlers one by one, each guarded, and stops at the first that throws.
    std::optional<EventFailure> InvokeUntilFailure(Args... args) const {
        auto snapshot = handlers_;
        if (!snapshot) return std::nullopt;
        for (auto& h : *snapshot) {
            if (auto f = Call(h, args...)) return f;
        }
        return std::nullopt;
    }
    // The readable names of the handlers, in order.
    std::vector<std::string> HandlerNames() const {
        std::vector<std::string> names;
        if (handlers_)
            for (auto& h : *handlers_) names.push_back(h.name);
        return names;
    }

private:
    struct Key {
        const void* owner = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        const std::type_info* type = nullptr;
        int token = 0;
        bool operator==(const Key& o) const {
            return owner == o.owner && method == o.method && token == o.token &&
                   (type == o.type || (type && o.type && *type == *o.type));
        }
    };
    struct Handler {
        Key key;
        Function fn;
        std::string name;
        std::weak_ptr<const Object> owner;
        bool tracked = false;  // the owner is an engine object
        int id = 0;
    };
    using List = std::vector<Handler>;

    template <class T, class M>
    static Key MakeKey(T* owner, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "member pointer too large");
        Key k;
        k.owner = owner;
        std::memcpy(k.method.data(), &method, sizeof(M));
        k.type = &typeid(M);
        return k;
    }
    static Key MakeKey(void (*fn)(Args...)) {
        Key k;
        std::memcpy(k.method.data(), &fn, sizeof(fn));
        k.type = &typeid(fn);
        return k;
    }

    template <class T>
    static std::weak_ptr<const Object> LifeOf(T* owner) {
        const Object* o = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            o = owner;
        } else if constexpr (std::is_polymorphic_v<T>) {
            o = dynamic_cast<const Object*>(owner);
        }
        return o ? o->weak_from_this() : std::weak_ptr<const Object>();
    }

    void Add(const Key& key, Function fn, std::string name, std::weak_ptr<const Object> owner) {
        auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        Handler h{key, std::move(fn), std::move(name), std::move(owner)};
        h.tracked = !h.owner.expired();
        h.id = nextHandlerId_++;
        next->push_back(std::move(h));
        handlers_ = std::move(next);
    }
    // The owner of a tracked handler, held for the call; empty (and the handler dropped, with a
    // log line) once the owner was destroyed.
    std::shared_ptr<const Object> Owner(const Handler& h) const {
        if (!h.tracked) return nullptr;
        auto owner = h.owner.lock();
        if (owner && !owner->IsDestroyed()) return owner;
        Drop(h);
        return nullptr;
    }
    void Drop(const Handler& h) const {
        if (!handlers_) return;
        for (size_t i = 0; i < handlers_->size(); ++i) {
            if ((*handlers_)[i].id != h.id) continue;
            auto next = std::make_shared<List>(*handlers_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            handlers_ = std::move(next);
            LogDroppedHandler(h.name);
            return;
        }
    }
    void Remove(const Key& key) {
        if (!handlers_) return;
        // Removes the last added match, so a handler added twice and removed once stays once.
        for (size_t i = handlers_->size(); i-- > 0;) {
            if ((*handlers_)[i].key == key) {
                auto next = std::make_shared<List>(*handlers_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                handlers_ = std::move(next);
                return;
            }
        }
    }
    std::optional<EventFailure> Call(const Handler& h, Args&... args) const {
        auto owner = Owner(h);
        if (h.tracked && !owner) return std::nullopt;
        try {
            h.fn(args...);
        } catch (const std::exception& e) {
            return EventFailure{h.name, e.what()};
        } catch (...) {
            return EventFailure{h.name, "unknown exception"};
        }
        return std::nullopt;
    }

    // Mutable: an invocation drops the handlers of destroyed owners.
    mutable std::shared_ptr<const List> handlers_;
    int nextToken_ = 1;
    int nextHandlerId_ = 1;
};

// A single-slot hook that returns a value: whoever answers sets it (a total asked of one owner).
template <class Signature>
using Hook = std::function<Signature>;

}  // namespace engine
