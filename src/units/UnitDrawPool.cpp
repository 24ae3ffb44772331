/*
 * Shares a batch of numbered jobs between waiting threads and the caller of Run. One mutex guards
 * the batch state: Run publishes it and raises batch_, Work notices the new number and calls
 * TakeJobs, and the last job finished wakes Run.
 */
#include "units/UnitDrawPool.h"

#include <algorithm>

UnitDrawPool::UnitDrawPool(int threads)
{
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Work(); });
}

UnitDrawPool::~UnitDrawPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so a thread about to wait cannot miss the wake-up.
        stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void UnitDrawPool::Run(int count, const std::function<void(int)>& job, int helpers)
{
    if (count <= 0)
        return;
    // The caller takes jobs too: 3 jobs wake at most 2 helpers.
    const int wake = std::min({helpers, GetThreadCount(), count - 1});
    if (wake <= 0) {
        for (int i = 0; i < count; ++i)
            job(i);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = &job;
    count_ = count;
    next_ = 0;
    unfinished_ = count;
    ++batch_;
    lock.unlock();
    // A helper not woken may still take jobs, if it looks on its own.
    if (wake == GetThreadCount()) {
        start_.notify_all();
    } else {
        for (int i = 0; i < wake; ++i)
            start_.notify_one();
    }
    TakeJobs();
    lock.lock();
    done_.wait(lock, [this] { return unfinished_ == 0; });
    job_ = nullptr;
    count_ = 0;
}

void UnitDrawPool::TakeJobs()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (next_ < count_) {
        const int index = next_++;
        const std::function<void(int)>* job = job_;
        // Unlocked while the job runs, or jobs would run one by one.
        lock.unlock();
        (*job)(index);
        lock.lock();
        if (--unfinished_ == 0)
            done_.notify_all();
    }
}

void UnitDrawPool::Work()
{
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Comparing numbers lets a thread that missed the notification still join.
            start_.wait(lock, [&] { return stopping_ || batch_ != seen; });
            if (stopping_)
                return;
            seen = batch_;
        }
        TakeJobs();
    }
}
