// Built-in table of ILS approaches whose localiser is offset from the runway,
// each shaped as a runway record so it can stand in for one.
#pragma once

#include "navdb/CRunwayManager.h"

struct OffsetIlsEntry {
    int id;
    int status;
    RunwayRecord runway;
    double approachPoints[3][3];  // {longitude, latitude, elevation}
};

class OffsetIls {
public:
    static constexpr int EntryCount = 4;
    static constexpr double MatchRangeMetres = 100000.0;

    OffsetIls();
    ~OffsetIls();

    static void RegisterRevisions();

    int FindByIdent(double lat, double lon, const char* ident) const;
    int FindByFrequency(double lat, double lon, double mhz) const;
    // text: airport, runway and ILS ident fields of a runway record (14 bytes).
    int FindByRunway(const char* text) const;
    // A huge distance for an entry outside the table, so it is never in range.
    double DistanceTo(int entry, double lat, double lon) const;
    bool Select(int id);
    void GetSelected(OffsetIlsEntry* out) const;
    void GetRunwayData(int id, RunwayRecord* out);

private:
    OffsetIlsEntry selected_ = {};
    OffsetIlsEntry entries_[EntryCount] = {};
    int status_ = 0;
};
