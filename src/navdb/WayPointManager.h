// One ident lookup over the navaid and fix databases, with one index space:
// navaid table indexes below 20,000, fix table indexes plus 20,000.
#pragma once

#include "foundation/QN_ErrorReport.h"
#include "navdb/CFixManager.h"
#include "navdb/CNavAidManager.h"

class WayPointManager : public QN_ErrorReport {
public:
    static constexpr int FixIndexBase = 20000;
    static constexpr int TypeFix = 20;

    WayPointManager();
    ~WayPointManager();

    static void RegisterRevisions();

    bool ReadFixDataBase(const char* path);
    bool ReadNavAidDataBase(const char* folder);

    // A fix fills only name (its ident), type 20, latitude and longitude.
    bool GetByIndex(int index, NavAidRecord* out);
    // Idents shorter than 4 characters are navaids, longer ones fixes.
    bool FindIdent(const char* ident, int* out, int max);
    int CountIdent(const char* ident, int* out, int max);
    int GetFirstIndex(const char* ident);
    bool SelectIdent(const char* ident);
    int GetType(int index);
    const char* GetAiracCycle();

private:
    CNavAidManager navAids_;
    CFixManager fixes_;
};
