// The drawing threads: every job of a batch runs once, whatever number of
// helpers is woken for it; none woken, the calling thread runs them all.
#include "units/UnitDrawPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

TEST(UnitDrawPool, EveryJobRunsOnceWhateverTheHelpersWoken)
{
    UnitDrawPool pool(3);
    const struct {
        int count;
        int helpers;
    } cases[] = {{1, 3}, {2, 0}, {7, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 100}, {3, 1}, {20, 1}};
    for (const auto& c : cases) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.count));
            std::mutex mutex;
            std::set<std::thread::id> threads;
            pool.Run(
                c.count,
                [&](int index) {
                    runs[static_cast<std::size_t>(index)].fetch_add(1);
                    std::lock_guard<std::mutex> lock(mutex);
                    threads.insert(std::this_thread::get_id());
                },
                c.helpers);
            for (int i = 0; i < c.count; ++i) {
                ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1)
                    << c.count << " jobs, " << c.helpers << " helpers: job " << i;
            }
            if (c.helpers == 0 || c.count == 1) {
                EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()}) << c.count << " jobs";
            }
        }
    }
}
