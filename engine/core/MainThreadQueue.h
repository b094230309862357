#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands work from other threads (HTTP workers, provider callbacks) to the main thread, where all
// game code runs. Any thread may Post; the frame loop calls Drain at the start of every frame.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // The process-wide queue that the frame loop drains.
    static MainThreadQueue& Main();

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    void Post(Task task);

    // Runs, in posting order, the tasks queued before the call. Tasks they post wait for the next
    // Drain, so a task that re-posts itself cannot hold a frame forever. A task that throws is
    // logged and the rest still run. Returns the number of tasks run.
    size_t Drain();

    size_t Pending() const;
    // Drops every queued task without running it (tests, shutdown).
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace engine
