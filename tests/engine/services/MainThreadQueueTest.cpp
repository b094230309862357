/*
 * Checks the queue that carries work from any thread to the one that calls Drain. A posted task
 * waits until Drain runs it on its caller's thread, and Drain returns how many tasks it ran. Tasks
 * posted during a drain are left for the next one, and a task that throws is logged without
 * stopping the rest. Each test builds its own queue, apart from the shared
 * MainThreadQueue::Main().
 */
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

using engine::MainThreadQueue;

namespace {

TEST(MainThreadQueueTest, TasksPostedFromOtherThreadsRunOnlyInDrainOnTheDrainingThread) {
    MainThreadQueue queue;
    constexpr int kThreads = 4, kPerThread = 250;
    // Neither seen nor ranOn has a lock: the posting threads only queue the tasks, and the
    // draining thread alone writes to them.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                queue.Post([&, t, i] {
                    seen[t].push_back(i);
                    ranOn.push_back(std::this_thread::get_id());
                });
        });
    }
    for (auto& p : posters) p.join();
    EXPECT_TRUE(ranOn.empty());
    EXPECT_EQ(queue.Pending(), static_cast<size_t>(kThreads * kPerThread));

    EXPECT_EQ(queue.Drain(), static_cast<size_t>(kThreads * kPerThread));
    for (auto& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    // Order is promised per posting thread only, so each one's numbers must run 0 to 249 while the
    // threads may interleave freely.
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueueTest, TasksPostedWhileDrainingWaitForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<std::string> order;
    queue.Post([&] {
        order.push_back("first");
        queue.Post([&] { order.push_back("posted by first"); });
    });
    queue.Post([&] { order.push_back("second"); });

    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order.back(), "posted by first");
}

TEST(MainThreadQueueTest, AFailingTaskIsLoggedAndTheOthersStillRun) {
    MainThreadQueue queue;
    engine::LogCapture log;
    int ran = 0;
    queue.Post([&] { ++ran; });
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { ++ran; });
    queue.Drain();
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[MainThreadQueue] a queued task failed: boom"));

    // Clear drops the waiting task without running it, so ran stays at 2.
    queue.Post([&] { ++ran; });
    queue.Clear();
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(ran, 2);
}

}  // namespace
