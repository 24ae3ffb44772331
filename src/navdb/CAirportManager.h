// Airport database: one class-wide table loaded once per run, with ident,
// name, box and nearest-airport lookups.
#pragma once

#include "foundation/QN_ErrorReport.h"
#include "navdb/LatLonBox.h"

#include <cstdint>

struct AirportRecord {
    char ident[5];
    char name[51];
    double magneticVariation;   // degrees, -999.9 when the file gave none
    double latitude;
    double longitude;
    double transitionAltitude;  // metres
    double elevation;           // feet in the table, metres in GetAirport's copy
};
static_assert(sizeof(AirportRecord) == 96, "airport record layout");

struct NearestAirportEntry {
    int index;
    double distance;  // metres
    double course;    // radians, as CourseTo gives it
};

class CAirportManager : public QN_ErrorReport {
public:
    static constexpr int TableSize = 20000;
    static constexpr int MaxAirports = 19999;
    static constexpr int NearestListSize = 150;
    static constexpr int MaxStoredBadLines = 100;
    static constexpr int LineSize = 256;
    static constexpr int TextSize = 56;
    static constexpr double NoMagneticVariation = -999.9;

    CAirportManager();
    ~CAirportManager();

    static void RegisterRevisions();

    bool ReadDataBase(const char* path);
    bool ReadShortDataBase(const char* path);
    int ReadFileComments(const char* path, char* dst, int maxLines, int lineLength);
    static void ClearDataBase();
    static void CopyTable(void* dst, int length);

    int GetCount() const;
    int GetBadLineCount() const;
    const char* GetBadLine(int n) const;
    bool IsFull() const;

    bool IsValidIndex(int n) const;
    bool FindIndex(const char* ident);
    bool FindAirport(const char* ident, AirportRecord* out);
    bool FindAirportFeet(const char* ident, AirportRecord* out, int unused);
    int GetCurrentIndex() const;
    int FindContaining(const char* text);
    int FindNameContaining(const char* text);
    bool GetAirport(int n, AirportRecord* out) const;
    bool GetAirportFeet(int n, AirportRecord* out, int unused) const;
    bool GetAirportInBox(const LatLonBox* box, int n, AirportRecord* out) const;
    double GetMagneticVariation(int n) const;
    double GetTransitionAltitude(int n) const;
    double GetElevationFeet(int n) const;
    void SetElevationFeet(int n, double feet);
    double GetElevationContaining(const char* text);
    const char* GetIdentText(int n);
    const char* GetNameText(int n);

    int FindNearest(double lat, double lon, NearestAirportEntry* out, int max) const;
    bool SweepNearest(double lat, double lon);
    int GetNearestIndex() const;
    double GetNearestDistance(int k) const;
    void CopyNearest(NearestAirportEntry* dst, int n) const;

    // Transition altitude in metres that the ident's region uses.
    static double TransitionAltitudeFromIdent(const char* ident);

private:
    enum class LineResult { Stored, Bad, Full };

    bool ReadLines(const char* path, bool shortFormat);
    LineResult ParseFormat1(const char* line);
    LineResult ParseFormat0(const char* line);
    LineResult ParseShortLine(const char* line);
    LineResult Store(const char* ident, const char* name, double lat, double lon, double elevationFeet,
                     double magVar, double transitionAltitude);
    void AddBadLine(const char* line);
    void SortCandidates();

    static AirportRecord table_[TableSize];
    static uint32_t identKey_[TableSize];  // ident without spaces, packed, for fast exact lookups
    static int count_;
    static bool read_;

    char text_[TextSize] = {};
    NearestAirportEntry candidates_[NearestListSize] = {};
    NearestAirportEntry nearest_[NearestListSize] = {};
    int sweepPosition_ = 0;
    int candidateCount_ = 0;
    bool versionSeen_ = false;
    bool full_ = false;
    int badLineCount_ = 0;
    char badLines_[MaxStoredBadLines][LineSize] = {};
    char line_[LineSize] = {};
    char lineCopy_[LineSize] = {};
    int currentIndex_ = 0;
    int formatVersion_ = 0;
};
