#pragma once
#include <memory>
#include <mutex>

namespace engine {

// The process-wide instance of a store or table that the front end installs and tests replace.
// Get makes one with `make` when none was installed.
template <class T>
class ProcessCurrent {
public:
    template <class Make>
    T& Get(Make&& make) {
        std::lock_guard lock(mutex_);
        if (!instance_) instance_ = make();
        return *instance_;
    }
    void Set(std::unique_ptr<T> instance) {
        std::lock_guard lock(mutex_);
        instance_ = std::move(instance);
    }

private:
    std::mutex mutex_;
    std::unique_ptr<T> instance_;
};

}  // namespace engine
