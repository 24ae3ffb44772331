#include "foundation/RTLoop.h"

#include "foundation/ConfigControl.h"

namespace {

const char* const kRevisionHeader = "%Z% RTLoop QN2114:01 RTLoop.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% RTLoop QN2114:01 RTLoop.cpp $Revision: 1.1 $ ";

// Frames whose period or iteration exceeds the nominal period by this
// factor are late or overrun.
constexpr double kLateFactor = 1.02;
constexpr int kSettlingFrames = 60;
constexpr int kFirstLateFrameCountdown = 16;
constexpr int kLateFrameSpacing = 120;
// Sleep until this long before the deadline, then spin: a wake-up from a
// sleep comes some tens of microseconds late.
constexpr double kSpinMargin = 0.0002;
constexpr int64_t kFallbackCountsPerPeriod = 16;
constexpr double kFallbackSecondsPerCount = 0.001;

LoopPlatform& DefaultPlatform()
{
    static SteadyLoopPlatform platform;
    return platform;
}

} // namespace

RTLoop::RTLoop() : RTLoop(0) {}

RTLoop::RTLoop(int rate) : RTLoop(rate, DefaultPlatform()) {}

RTLoop::RTLoop(int rate, LoopPlatform& platform) : platform_(platform)
{
    RegisterRevisions();
    SetUp(rate);
}

RTLoop::~RTLoop()
{
    state_ = Stopped;
    Run();
}

void RTLoop::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "RTLoop Class ", {kRevisionHeader, kRevisionSource});
}

void RTLoop::SetUp(int rate)
{
    statistics_ = {};
    nextDeadline_ = lastFrameStart_ = frameStart_ = 0;
    measuredPeriod_ = periodSum_ = iterationTime_ = 0;
    maxFrameTime_ = maxIterationTime_ = averageIterationTime_ = iterationSum_ = 0;
    frameTime_ = frameSum_ = averageFrameTime_ = 0;
    frames_ = totalFrames_ = 0;
    state_ = Stopped;
    settlingCountdown_ = kSettlingFrames;

    rate_ = (rate < 1 || rate > 1000) ? 1 : rate;

    int64_t frequency = 0;
    if (platform_.CounterFrequency(frequency) && frequency > 0) {
        hasPerformanceCounter_ = true;
        counterFrequency_ = frequency;
        countsPerPeriod_ = frequency / rate_;
        secondsPerCount_ = 1.0 / static_cast<double>(frequency);
        nextDeadline_ = platform_.ReadCounter();
    } else {
        hasPerformanceCounter_ = false;
        counterFrequency_ = 0;
        lastMilliseconds_ = platform_.ReadMilliseconds();
        milliseconds_ = lastMilliseconds_;
        nextDeadline_ = milliseconds_;
        secondsPerCount_ = kFallbackSecondsPerCount;
        countsPerPeriod_ = kFallbackCountsPerPeriod;
    }
    lastFrameStart_ = nextDeadline_;
    nominalPeriod_ = static_cast<double>(countsPerPeriod_) * secondsPerCount_;
    spinCounts_ = static_cast<int64_t>(kSpinMargin / secondsPerCount_);
}

int64_t RTLoop::ReadClock()
{
    if (hasPerformanceCounter_)
        return platform_.ReadCounter();
    uint32_t now = platform_.ReadMilliseconds();
    milliseconds_ += static_cast<uint32_t>(now - lastMilliseconds_);
    lastMilliseconds_ = now;
    return milliseconds_;
}

bool RTLoop::Start()
{
    if (state_ == Stopped)
        state_ = Running;
    return true;
}

bool RTLoop::Stop()
{
    if (state_ == Running || state_ == Paused)
        state_ = Stopped;
    return true;
}

bool RTLoop::TogglePause()
{
    if (state_ == Running) {
        state_ = Paused;
        return true;
    }
    if (state_ == Paused)
        state_ = Running;
    return false;
}

void RTLoop::SetRate(int rate)
{
    if (rate > 0 && hasPerformanceCounter_)
        countsPerPeriod_ = counterFrequency_ / rate;
}

bool RTLoop::ResetStatistics()
{
    statistics_.iterationOverruns = 0;
    maxIterationTime_ = maxFrameTime_ = 0;
    statistics_.maxIterationTime = statistics_.maxFrameTime = 0;
    settlingCountdown_ = kSettlingFrames;
    return true;
}

void RTLoop::GetStatistics(RTLoopStatistics& out) const
{
    out = statistics_;
}

void RTLoop::GetTiming(RTLoopTiming& out) const
{
    out.nominalPeriod = nominalPeriod_;
    out.hasPerformanceCounter = hasPerformanceCounter_;
}

int RTLoop::Iterate(int, int)
{
    return -1;
}

int RTLoop::Run()
{
    if (state_ == Stopped)
        return totalFrames_;

    int frameIndex = 0;
    int lateCountdown = kFirstLateFrameCountdown;
    const double threshold = static_cast<double>(countsPerPeriod_) * secondsPerCount_ * kLateFactor;
    nextDeadline_ = ReadClock();
    lastFrameStart_ = nextDeadline_;
    periodSum_ = 0;

    while (state_ == Running || state_ == Paused) {
        // Window messages go before frames, one per pass.
        if (platform_.DispatchOneMessage())
            continue;

        frameStart_ = ReadClock();
        if (frameStart_ < nextDeadline_) {
            const int64_t spinStart = nextDeadline_ - spinCounts_;
            if (frameStart_ < spinStart) {
                if (hasPerformanceCounter_)
                    platform_.WaitUntil(spinStart);
                else
                    platform_.Wait(static_cast<double>(spinStart - frameStart_) * secondsPerCount_);
            }
            continue;
        }

        measuredPeriod_ = static_cast<double>(frameStart_ - lastFrameStart_) * secondsPerCount_;
        lastFrameStart_ = frameStart_;
        statistics_.measuredPeriod = measuredPeriod_;

        if (measuredPeriod_ > threshold && lateCountdown < 0) {
            statistics_.lateFrames++;
            lateCountdown = kLateFrameSpacing;
        }
        if (lateCountdown >= 0)
            lateCountdown--;

        int64_t iterationStart = ReadClock();
        Iterate(frameIndex, state_);
        iterationTime_ = static_cast<double>(ReadClock() - iterationStart) * secondsPerCount_;

        if (iterationTime_ > maxIterationTime_)
            maxIterationTime_ = iterationTime_;
        if (iterationTime_ > threshold)
            statistics_.iterationOverruns++;

        if (hasPerformanceCounter_) {
            frameTime_ = static_cast<double>(ReadClock() - frameStart_) * secondsPerCount_;
            if (frameTime_ > maxFrameTime_)
                maxFrameTime_ = frameTime_;
        }

        frames_++;
        iterationSum_ += iterationTime_;
        frameSum_ += frameTime_;

        // From this frame's start, not the missed deadline: late frames
        // are not caught up.
        nextDeadline_ = frameStart_ + countsPerPeriod_;

        periodSum_ += measuredPeriod_;
        totalFrames_++;

        if (++frameIndex >= BlockFrames) {
            averageIterationTime_ = iterationSum_ / BlockFrames;
            averageFrameTime_ = frameSum_ / BlockFrames;
            iterationSum_ = frameSum_ = 0;
            frameIndex = 0;
        }

        statistics_.periodSum = periodSum_;
        statistics_.lastFrameTime = frameTime_;
        statistics_.averageFrameTime = averageFrameTime_;
        statistics_.maxFrameTime = maxFrameTime_;
        statistics_.measuredPeriod = measuredPeriod_;
        if (state_ == Paused) {
            statistics_.lastIterationTime = 0;
            statistics_.averageIterationTime = 0;
            statistics_.maxIterationTime = 0;
        } else {
            statistics_.lastIterationTime = iterationTime_;
            statistics_.averageIterationTime = averageIterationTime_;
            statistics_.maxIterationTime = maxIterationTime_;
        }
        statistics_.iterationTimes[frameIndex] = iterationTime_;
        statistics_.totalFrames = totalFrames_;

        if (settlingCountdown_ > 0)
            settlingCountdown_--;
        if (settlingCountdown_ > 0)
            maxIterationTime_ = maxFrameTime_ = 0;
    }
    return totalFrames_;
}
