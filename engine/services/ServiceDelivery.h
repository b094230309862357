#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/MainThreadQueue.h"

namespace engine {

// How a service hands a result back. Real providers answer on the main thread, usually a frame
// later but sometimes inside the call itself; callers must cope with both, so the test doubles can
// do either.
enum class Delivery { NextDrain, Synchronous };

inline void Deliver(Delivery delivery, std::function<void()> fn) {
    if (!fn) return;
    if (delivery == Delivery::Synchronous)
        fn();
    else
        MainThreadQueue::Main().Post(std::move(fn));
}

// Calls an optional callback with its arguments through Deliver.
template <class F, class... Args>
void DeliverCallback(Delivery delivery, F callback, Args... args) {
    if (!callback) return;
    Deliver(delivery, [callback = std::move(callback), ... args = std::move(args)]() mutable {
        callback(args...);
    });
}

// Lets a callback posted by a service notice that the service is gone by the time the queue runs
// it (a test reset the services, the game shut down). Both happen on the main thread.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<void> Watch() const { return token_; }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace engine
