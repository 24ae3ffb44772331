// A fixed set of drawing threads, made once with the display manager and
// joined when it goes. Each paint hands it a number of jobs; the threads and
// the painting thread take them in turn until none is left, and Run returns
// once every job has finished. No thread is made or ended per paint.
#pragma once

#include <climits>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class UnitDrawPool {
public:
    // threads: the helpers beside the calling thread (0: Run does every job
    // itself).
    explicit UnitDrawPool(int threads);
    ~UnitDrawPool();
    UnitDrawPool(const UnitDrawPool&) = delete;
    UnitDrawPool& operator=(const UnitDrawPool&) = delete;

    int GetThreadCount() const { return static_cast<int>(threads_.size()); }

    // Runs job(0) .. job(count - 1), each once, on the helpers and on the
    // calling thread; returns when all are done. One Run at a time. At most
    // `helpers` of the helpers are woken for it: a wake-up costs more than a
    // small job, so the caller says how many are worth one (0: the calling
    // thread does every job).
    void Run(int count, const std::function<void(int)>& job, int helpers = INT_MAX);

private:
    void Work();
    // Takes jobs of the current batch until none is left.
    void TakeJobs();

    std::mutex mutex_;
    std::condition_variable start_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    int next_ = 0;
    int unfinished_ = 0;
    uint64_t batch_ = 0;
    bool stopping_ = false;
};
