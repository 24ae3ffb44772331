// Airway lookups in the airways file: an airway by name (optionally in one
// region), the run of an airway holding a fix, or the part between two fixes.
// Nothing is kept between searches: each one reads the file from its start.
#pragma once

#include "foundation/QN_ErrorReport.h"

#include <string>

class NavDataTextFile;

struct AirwayFix {
    int sequence;     // -1 in a cleared slot
    char ident[10];   // at most 9 characters
    double latitude;  // degrees
    double longitude; // degrees
    unsigned char highLevel;
};
static_assert(sizeof(AirwayFix) == 40, "airway fix layout");

struct AirwayRecord {
    static constexpr int MaxFixes = 200;
    int lastFixIndex; // one less than the number of fixes held
    int region;       // region code, 11 for none
    char name[10];    // at most 9 characters
    AirwayFix fixes[MaxFixes];
};
static_assert(sizeof(AirwayRecord) == 8024, "airway record layout");

// The searches read only the fields they name: region for FindAirwayInRegion,
// firstFix for FindAirwayWithFix, both fixes for FindAirwayWithFixes.
struct AirwayQuery {
    const char* path = nullptr;
    const char* name = nullptr;
    int region = 11;
    const char* firstFix = nullptr;
    const char* secondFix = nullptr;
};

class AirwaysManager : public QN_ErrorReport {
public:
    static constexpr int RegionNone = 11;
    static constexpr int ListSize = 10;
    static constexpr int LineSize = 1024;
    static constexpr int MaxPathLength = 1024;
    static constexpr int MaxIdentLength = 9;
    // Characters of an airway name that take part in a comparison.
    static constexpr int CompareLength = 14;

    AirwaysManager();
    ~AirwaysManager();

    static void RegisterRevisions();

    // Lines of the name whose region text holds the region's name (all
    // regions for a code without a name); every run is appended in file order.
    bool FindAirway(const char* path, const char* name, int region);
    // Every run of the name in every region, reported as query->region.
    bool FindAirwayInRegion(const AirwayQuery* query);
    // The first run of the name that holds query->firstFix.
    bool FindAirwayWithFix(const AirwayQuery* query);
    // The first run of the name that holds both fixes, read up to the later one.
    bool FindAirwayWithFixes(const AirwayQuery* query);
    // One list entry and store record per region the name runs through
    // (at most ListSize); the number of entries.
    int FindAirwayInAllRegions(const char* path, const char* name);

    void GetAirway(AirwayRecord* out) const;
    int GetRegion() const { return airway_.region; }
    int GetFixCounter() const { return fixCounter_; }
    const char* GetAirwayName();
    // After FindAirwayWithFixes: the fixes from the first to the second into
    // out->fixes from entry 0, the first only when includeFirst; the count.
    int GetSegment(AirwayRecord* out, bool includeFirst) const;
    bool ContainsFix(const char* ident);
    const char* GetListRegionName(int n);
    bool StoreContainsFix(int n, const char* ident) const;
    const char* GetRegionName(int code);

    // Code of the last region name (in code order) that text contains; 11 for none.
    static int RegionCodeOf(const char* text);

private:
    struct RegionEntry {
        int code;
        char name[10];
    };
    struct DataLine;

    int OpenChecked(const char* path, NavDataTextFile& file);
    bool NextDataLine(NavDataTextFile& file, DataLine* line, bool* data);
    int ReadByName(const char* path, const char* name);
    int ReadByFixes(const char* path, const char* name, const char* first, const char* second, bool twoFixes);
    void ClearAirway(int region);
    void DiscardRun();
    void Append(AirwayRecord* record, int slot, const DataLine& line);
    static bool HoldsFix(const AirwayRecord& record, const char* ident);

    char textBuffer_[1024] = {};
    char regionNameBuffer_[16] = {};
    int lastRegionCode_ = RegionNone;
    AirwayRecord airway_{};
    RegionEntry regionList_[ListSize] = {};
    AirwayRecord regionStore_[ListSize] = {};
    bool firstFound_ = false;
    int firstIndex_ = 0;
    bool secondFound_ = false;
    int secondIndex_ = 0;
    std::string path_;
    bool found_ = false;
    std::string regionFilter_;
    int fixCounter_ = 0;
    char lineBuffer_[LineSize] = {};
};
