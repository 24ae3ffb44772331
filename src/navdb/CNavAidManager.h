// VOR and NDB database: both station files staged per reader, then sorted by
// descending latitude into one class-wide table with a latitude-band index.
#pragma once

#include "foundation/QN_ErrorReport.h"

#include <vector>

struct LatLonBox;

struct NavAidRecord {
    char name[27];
    char ident[5];
    int type;           // 3 VOR, 1 NDB (20 for a fix in the ident lookup)
    double latitude;
    double longitude;
    float spareValue1;
    int frequency;      // as written in the file x 100
    int spareInt;
    int range;
    float spareValue2;
    int index;          // the record's own table index
};
static_assert(sizeof(NavAidRecord) == 80, "navaid record layout");

struct StagedNavAid {
    char ident[5];
    double latitude;
    double longitude;
    double frequency;
    char name[27];
    int type;
    bool copied;
};

class CNavAidManager : public QN_ErrorReport {
public:
    static constexpr int TableSize = 15000;
    static constexpr int StagingSize = 15000;
    static constexpr int TypeVor = 3;
    static constexpr int TypeNdb = 1;
    static constexpr int LineSize = 256;
    static constexpr int NameLength = 25;
    static constexpr int AiracSize = 50;
    static constexpr int BandCount = 8;

    CNavAidManager();
    ~CNavAidManager();

    static void RegisterRevisions();

    // Reads folder/pssvor.dat and folder/pssndb.dat, then sorts. True at once once loaded.
    bool ReadDataBase(const char* folder);
    // Stages one file of the given type without sorting; stations of that type
    // staged by an earlier call are replaced.
    bool ReadDataBase(const char* path, int type);
    int ReadFileComments(const char* path, char* dst, int maxLines, int lineLength);
    void ClearDataBase();
    static void CopyTable(void* dst, int length);
    void CopyStaging(void* dst, int length) const;

    static int GetLastIndex();
    int GetVorCount() const { return vorCount_; }
    int GetNdbCount() const { return ndbCount_; }
    int GetBadLineCount() const { return badLineCount_; }
    // Set when the files held more stations than the table; the rest were not read.
    static bool IsFull();

    // Null outside the table.
    static const NavAidRecord* GetRecord(int n);
    bool GetNavAid(int n, NavAidRecord* out) const;
    bool GetVorInBox(const LatLonBox* box, int n, NavAidRecord* out) const;
    bool GetNdbInBox(const LatLonBox* box, int n, NavAidRecord* out) const;

    // Walk a band from its start up to and including its end.
    static int GetLatitudeBandStart(double lat);
    static int GetLatitudeBandEnd(double lat);

    bool FindIdent(const char* ident, int* out, int max) const;
    bool FindIdentList(const char* ident, int* out, int max) const;
    bool FindIdentFour(const char* ident) const;
    bool HasIdent(const char* ident) const;

    static const char* GetAiracCycle();

private:
    bool ReadNavAidFile(const char* path, int type);
    void ParseComment(char* line);
    bool ParseDataLine(const char* line, StagedNavAid* entry);
    void DropStaged(int type);
    void SortIntoTable();
    static void ComputeBands();
    static bool MakeIdentKey(const char* ident, char key[4]);
    bool GetInBox(const LatLonBox* box, int n, int type, NavAidRecord* out) const;

    int nextSlot_ = 0;
    int vorCount_ = 0;
    int ndbCount_ = 0;
    int badLineCount_ = 0;
    int rangeCycle_ = 0;
    char lineBuffer_[LineSize] = {};
    char name_[27] = {};
    // The staging list and its count belong to the reader; the list is
    // made by the first file read.
    std::vector<StagedNavAid> staging_;
    int stagedCount_ = 0;

    static NavAidRecord table_[TableSize];
    static int lastIndex_;
    static int stationCount_;
    static bool sorted_;
    static bool full_;
    static int bands_[BandCount];
    static char airac_[AiracSize];
    static bool hasAirac_;
};
