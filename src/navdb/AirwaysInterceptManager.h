// Where two airways meet: looked up in the airway-intercept file, or found by
// crossing the fix sequences of two airways read with AirwaysManager.
#pragma once

#include "foundation/QN_ErrorReport.h"

#include <string>

struct AirwayRecord;

struct InterceptPoint {
    char ident[16];   // at most 9 characters
    double latitude;  // degrees
    double longitude; // degrees
};

struct InterceptQuery {
    const char* path = nullptr;
    const char* firstAirway = nullptr;
    const char* secondAirway = nullptr;
    int region = 11; // region code as AirwaysManager::RegionCodeOf gives it
    InterceptPoint* point = nullptr;
};

struct AirwaySegmentEnd {
    char ident[12]; // at most 9 characters
    int index;      // fix index within its airway
    double latitude;
    double longitude;
};

struct AirwayInterceptResult {
    double latitude;
    double longitude;
    AirwaySegmentEnd firstStart;
    AirwaySegmentEnd firstEnd;
    AirwaySegmentEnd secondStart;
    AirwaySegmentEnd secondEnd;
};

class AirwaysInterceptManager : public QN_ErrorReport {
public:
    static constexpr int MaxPoints = 10;
    static constexpr int MaxFields = 35;
    static constexpr int LineSize = 1024;
    static constexpr int MaxPathLength = 1024;
    static constexpr int MaxIdentLength = 9;
    static constexpr double NoReference = -99.0;

    AirwaysInterceptManager();
    ~AirwaysInterceptManager();

    static void RegisterRevisions();

    // With a reference set, a format-2 file gives the listed point nearest to it.
    void SetReferencePosition(double lat, double lon);
    bool ReadIntercepts(InterceptQuery* query);
    // First segment pair (in the first airway's order) that crosses in the
    // longitude/latitude plane.
    bool ComputeIntercept(const AirwayRecord* first, const AirwayRecord* second);
    void GetResult(AirwayInterceptResult* out) const;
    double GetInterceptLatitude() const { return result_.latitude; }
    double GetInterceptLongitude() const { return result_.longitude; }
    int GetFormat() const { return format_; }
    // Points of the last format-2 line read; -1 for none.
    int GetPointCount() const { return pointCount_; }
    // True when value lies strictly between segment[0] and segment[2].
    static bool IsBetween(const double* segment, double value);

private:
    int SplitFields(const char** begins, const char** ends, int max);
    bool SearchPairs(class NavDataTextFile& file, const InterceptQuery& query);
    bool SearchPoints(NavDataTextFile& file, const InterceptQuery& query);
    static void FillPoint(InterceptPoint* point, const char* identBegin, const char* identEnd, const char* latBegin,
                          const char* latEnd, const char* lonBegin, const char* lonEnd);

    AirwayInterceptResult result_{};
    double referenceLongitude_ = NoReference;
    double referenceLatitude_ = NoReference;
    int pointCount_ = -1;
    InterceptPoint points_[MaxPoints] = {};
    std::string path_;
    char lineBuffer_[LineSize] = {};
    char lineCopy_[LineSize] = {};
    char formatLine_[LineSize] = {};
    int format_ = 1;
    int lastRegionCode_ = 11;
};
