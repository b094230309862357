#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(Task task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

size_t MainThreadQueue::Drain() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    // The lock is not held while tasks run: they may post, and other threads must not wait on a
    // slow callback.
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Warning(std::string("[MainThreadQueue] a queued task failed: ") + e.what());
        } catch (...) {
            Log::Warning("[MainThreadQueue] a queued task failed with an unknown exception");
        }
    }
    return batch.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void MainThreadQueue::Clear() {
    std::vector<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(tasks_);
    }
    // Destroyed outside the lock: a task's captures may post from their destructors.
}

}  // namespace engine
