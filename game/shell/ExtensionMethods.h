#pragma once
#include <chrono>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <random>
#include <type_traits>
#include <utility>

// Picks one element of a collection at random, from one generator shared by every caller. The
// generator is made on first use with a time-based seed: nothing in the game relies on its order.
class ExtensionMethods {
public:
    ExtensionMethods() = delete;

    // The element at a random position, or the empty value (no object, zero) when the collection
    // is empty. Main thread only: the shared generator is not guarded.
    template <class C>
    static auto PickRandom(const C& list) -> std::remove_cvref_t<decltype(*std::begin(list))> {
        using T = std::remove_cvref_t<decltype(*std::begin(list))>;
        const auto n = static_cast<std::size_t>(std::size(list));
        if (n == 0) return T{};
        std::uniform_int_distribution<std::size_t> pick(0, n - 1);
        auto it = std::begin(list);
        std::advance(it, static_cast<std::ptrdiff_t>(pick(rnd())));
        return *it;
    }

    // Whether a weapon hurts at all (a weapon whose damage is 0 only scares).
    template <class W>
    static bool CanDealDamage(const W& weapon) {
        return weapon.GetDamage() != 0.0f;
    }

    static std::mt19937& rnd() {
        static std::mt19937 generator(
            static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
        return generator;
    }
};

// Applies a configuration step to an object and hands it back, so that steps chain in one
// expression: `With(With(MakeWall(), SetColour), Place)`. Pass pointers or handles to configure
// an object in place; a value is configured and returned as a copy.
class Extensions {
public:
    Extensions() = delete;

    template <class T>
    using Action = std::function<void(T&)>;

    template <class T>
    static T With(T self, const std::type_identity_t<Action<T>>& set) {
        set(self);
        return self;
    }

    // The condition is asked first and always once; a missing step only hands `self` back.
    template <class T, class When>
        requires std::predicate<When&>
    static T With(T self, const std::type_identity_t<Action<T>>& apply, When&& when) {
        const bool ok = std::invoke(when);
        if (apply && ok) apply(self);
        return self;
    }

    template <class T>
    static T With(T self, const std::type_identity_t<Action<T>>& apply, bool when) {
        if (apply && when) apply(self);
        return self;
    }
};
