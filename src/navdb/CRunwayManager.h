// Runway database: one class-wide table loaded once per run, with runway and
// ILS lookups.
#pragma once

#include "foundation/QN_ErrorReport.h"

struct GeoPosition;

struct RunwayRecord {
    char airport[5];
    char runway[4];     // designator such as 27L
    char ilsIdent[5];   // may be empty
    double length;      // metres
    double ilsFrequency;  // MHz
    double course;      // degrees; usable only within 0..360
    double angle;       // stored and copied only (glide-path angle of the offset-ILS entries)
    double latitude;    // threshold
    double longitude;
    double elevation;
};
static_assert(sizeof(RunwayRecord) == 72, "runway record layout");

struct OppositeRunwayRecord {
    double givenLongitude;
    double givenLatitude;
    double givenElevation;
    double oppositeLongitude;
    double oppositeLatitude;
    double oppositeElevation;
    int givenIndex;
    int oppositeIndex;
    double course;  // degrees, from the given threshold to the opposite one
};

class CRunwayManager : public QN_ErrorReport {
public:
    static constexpr int TableSize = 40000;
    static constexpr int MaxRunways = 39999;
    static constexpr int LineSize = 256;
    static constexpr double IlsRangeMetres = 70000.0;

    CRunwayManager();
    ~CRunwayManager();

    static void RegisterRevisions();

    bool ReadDataBase(const char* path);
    static void ClearDataBase();

    int GetCount() const;
    int GetBadLineCount() const;
    const char* GetLastBadLine() const;
    bool IsFull() const;

    bool GetRunway(int n, RunwayRecord* out) const;
    bool HasValidCourse(int n) const;
    double GetIlsFrequency(int n) const;
    double GetElevation(int n) const;

    int FindRunwaysContaining(const char* text, int* out, int max) const;
    int FindByIlsIdent(const char* ident, int* out, int max) const;
    int FindByFrequency(double mhz, int* out, int max) const;
    int FindByFrequencyNear(double mhz, int* out, int max, const GeoPosition* position) const;

    int FindRunways(const char* text) const;
    int FindFirstRunwayOfAirport(const char* text) const;
    double GetAirportLatitude(const char* text) const;
    double GetAirportLongitude(const char* text) const;
    double GetAirportElevation(const char* text) const;

    bool GetOppositeRunway(const char* text, OppositeRunwayRecord* out) const;
    bool GetReciprocalRunway(const char* text, RunwayRecord* out) const;
    bool IsWithinIlsRange(const RunwayRecord* runway, const GeoPosition* position) const;

private:
    bool ParseLine();
    int FindByParts(const char* airport, const char* designator) const;
    int FindExact(const char* airport, const char* designator) const;
    template <typename Match>
    int ListUsable(int* out, int max, Match match) const;

    static RunwayRecord table_[TableSize];
    static int count_;
    static bool read_;

    bool full_ = false;
    int badLineCount_ = 0;
    char line_[LineSize] = {};
    char lastBadLine_[LineSize] = {};
    char lineCopy_[LineSize] = {};
};
