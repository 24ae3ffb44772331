// Fixed-rate frame loop on the calling thread: pumps the window messages
// itself, waits for each frame deadline and calls Iterate once per frame.
#pragma once

#include "foundation/LoopPlatform.h"

#include <cstdint>

struct RTLoopStatistics {
    unsigned char spare;         // cleared at set-up, otherwise unused
    double measuredPeriod;       // seconds between the last two frame starts
    int totalFrames;
    int iterationOverruns;
    int lateFrames;
    double maxIterationTime;     // the three iteration fields are 0 while paused
    double averageIterationTime; // over the last full block of 16 frames
    double lastIterationTime;
    double maxFrameTime;
    double averageFrameTime;
    double lastFrameTime;
    double iterationTimes[16];
    double periodSum;
};

struct RTLoopTiming {
    double nominalPeriod;
    bool hasPerformanceCounter;
};

class RTLoop {
public:
    static constexpr int Running = 0;
    static constexpr int Paused = 1;
    static constexpr int Stopped = 2;
    static constexpr int BlockFrames = 16;

    RTLoop();
    explicit RTLoop(int rate);
    // The platform must outlive the loop.
    RTLoop(int rate, LoopPlatform& platform);
    virtual ~RTLoop();

    RTLoop(const RTLoop&) = delete;
    RTLoop& operator=(const RTLoop&) = delete;

    static void RegisterRevisions();

    bool Start();
    bool Stop();
    bool TogglePause();
    int GetState() const { return state_; }
    void SetRate(int rate);
    bool ResetStatistics();
    void GetStatistics(RTLoopStatistics& out) const;
    void GetTiming(RTLoopTiming& out) const;

    // Returns the total frames once the loop has been stopped.
    int Run();

    // The frame's work; frameIndex runs 0..15 within each block of frames.
    virtual int Iterate(int frameIndex, int state);

private:
    void SetUp(int rate);
    int64_t ReadClock();

    RTLoopStatistics statistics_ = {};
    bool hasPerformanceCounter_ = false;
    int64_t nextDeadline_ = 0;
    int64_t lastFrameStart_ = 0;
    double measuredPeriod_ = 0;
    int64_t counterFrequency_ = 0;
    int64_t frameStart_ = 0;
    int64_t countsPerPeriod_ = 0;
    double secondsPerCount_ = 0;
    double periodSum_ = 0;
    double iterationTime_ = 0;
    double maxFrameTime_ = 0;
    double maxIterationTime_ = 0;
    double averageIterationTime_ = 0;
    double iterationSum_ = 0;
    double frameTime_ = 0;
    int frames_ = 0;
    double nominalPeriod_ = 0;
    int rate_ = 0;
    int totalFrames_ = 0;
    double frameSum_ = 0;
    double averageFrameTime_ = 0;
    int settlingCountdown_ = 0;
    int state_ = Stopped;
    // Clock counts before each deadline that are spun rather than slept.
    int64_t spinCounts_ = 0;

    LoopPlatform& platform_;
    // The millisecond timer widened to 64 bits, so that its wrap-around
    // does not put the next deadline out of reach.
    uint32_t lastMilliseconds_ = 0;
    int64_t milliseconds_ = 0;
};
