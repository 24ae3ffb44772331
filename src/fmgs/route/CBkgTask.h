// A background search that the route manager advances one step per turn, so
// that a long walk along the plan never costs one frame more than a step.
// The page asks through a request state in its FIX INFO record; the task
// moves it through working to found or failed.
#pragma once

#include "fmgs/base/RoutePageInterface.h"
#include "fmgs/route/FixInfoFields.h"
#include "foundation/GeoFunctions.h"
#include "foundation/LogFileClass.h"
#include "foundation/QN_ErrorReport.h"

#include <cmath>
#include <cstdint>

class CRouteManager;

class CBkgTask : public QN_ErrorReport {
public:
    static constexpr int kFixes = 2;
    static constexpr int kRadials = 3;
    static constexpr int kRevisionSize = 250;

    CBkgTask(const char* headerRevision, const char* sourceRevision);
    virtual ~CBkgTask();
    CBkgTask(const CBkgTask&) = delete;
    CBkgTask& operator=(const CBkgTask&) = delete;

    virtual void Start(RoutePageInterface* page, CRouteManager* route);
    virtual void Run();
    virtual void OnCancel() {}
    virtual void OnStart();
    virtual void OnWorking();
    virtual void OnFailed() {}
    virtual void OnFound() {}

    void RegisterRevisions();

    bool IsAvailable() const { return available_ != 0; }
    int GetStepCounter() const { return stepCounter_; }
    int GetLegCount() const { return legCount_; }

protected:
    bool Linked() const { return page_ != nullptr && route_ != nullptr; }
    // A finite position other than 0/0, the mark of an unset one.
    static bool IsSetPosition(const GeoPosition& p)
    {
        return std::isfinite(p.latitude) && std::isfinite(p.longitude) &&
               !(std::fabs(p.latitude) <= 1e-4 && std::fabs(p.longitude) <= 1e-4);
    }
    FixInfoFields LoadRecord(int fix) const;
    void StoreRecord(int fix, const FixInfoFields& fields);
    void LogBetweenRules(const char* text);

    CRouteManager* route_ = nullptr;
    RoutePageInterface* page_ = nullptr;
    std::uint8_t available_ = 0;
    int requestState_ = 0;
    int stepCounter_ = 0;
    int legCount_ = 0;
    LogFileClass log_;
    char headerRevision_[kRevisionSize] = {};
    char sourceRevision_[kRevisionSize] = {};
};
