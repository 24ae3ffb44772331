// Fix (named waypoint) database: one class-wide table loaded once per run,
// with exact and substring ident lookups and a latitude-band index for the map.
#pragma once

#include "foundation/QN_ErrorReport.h"

struct LatLonBox;

struct FixRecord {
    char ident[16];   // at most 9 characters stored
    double latitude;  // degrees
    double longitude; // degrees
};
static_assert(sizeof(FixRecord) == 32, "fix record layout");

class CFixManager : public QN_ErrorReport {
public:
    static constexpr int TableSize = 290000;
    static constexpr int MaxFixes = 289999;
    static constexpr int MaxIdentLength = 9;
    static constexpr int MatchListSize = 10;
    static constexpr int LineSize = 256;
    static constexpr int BandCount = 8;

    CFixManager();
    ~CFixManager();

    static void RegisterRevisions();

    // '|' separated: ident|latitude|longitude[|ignored]. True at once once loaded.
    bool ReadFixDataBase(const char* path);
    // Space separated, ';' comments, grid points such as 50N20 skipped.
    bool ReadSpaceSeparated(const char* path);
    int ReadFileComments(const char* path, char* dst, int maxLines, int lineLength);
    static void ClearDataBase();
    static void CopyTable(void* dst, int length);

    static int GetCount();
    int GetBadLineCount() const { return badLineCount_; }
    static int GetCapacity() { return TableSize; }
    int GetMatchCount() const { return matchCount_; }
    // Set when a read met more fixes than the table holds; the rest were not read.
    static bool IsFull();

    bool GetFix(int n, FixRecord* out) const;
    bool SelectContaining(const char* text);
    bool FindFix(const char* text, FixRecord* out);
    int SelectContainingIndex(const char* text);
    bool FindIdent(const char* ident, int* out, int max) const;

    // Walk a band from its start up to, not including, its end.
    static int GetLatitudeBandStart(double lat);
    static int GetLatitudeBandEnd(double lat);
    bool GetFixInBox(const LatLonBox* box, int n, FixRecord* out) const;

private:
    bool ReadFile(const char* path, bool spaceSeparated);
    bool ParseBarLine(const char* line, FixRecord* slot);
    bool ParseSpaceLine(const char* line, FixRecord* slot, bool* skip);
    static void FinishRead();
    static void ComputeBands();
    static void BuildIdentIndex();
    static unsigned IdentHash(const char* ident);

    int badLineCount_ = 0;
    char lineBuffer_[LineSize] = {};
    int currentIndex_ = 0;
    int matchList_[MatchListSize] = {};
    int matchCount_ = 0;

    static FixRecord table_[TableSize];
    static int count_;
    static bool hasData_;
    static bool full_;
    static int bands_[BandCount];
    // Exact-ident index over the stored fixes: chains in table order.
    static constexpr int HashSize = 1 << 19;
    static int hashHead_[HashSize];
    static int hashNext_[TableSize];
};
