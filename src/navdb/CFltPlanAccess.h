// Access to the route files of the flight-management library: flight-plan
// files (.Flp) written from and read for the active route, the company-route
// folder, and the SID, STAR and missed-approach files. What touches the route
// itself is built with the route manager (the route library), so this layer
// never includes it.
#pragma once

#include "foundation/LogFileClass.h"
#include "foundation/QN_ErrorReport.h"
#include "navdb/CCompanyRoute.h"
#include "navdb/CSidStarReader.h"

class CRouteManager;
class SettingsFileClass;
namespace fmgs {
struct RoutePageInterface;
}

struct FlightPlanEntry {
    char name[10];     // at most 9 characters
    char airway[10];
    int index;         // navigation-database index; LatLongIndex for a free position
    double latitude;   // degrees
    double longitude;  // degrees
    bool latLong;      // index is LatLongIndex
};

struct FoundFlightPlan {
    char path[1024];
    char name[10];
};

class CFltPlanAccess : public QN_ErrorReport {
public:
    static constexpr int MaxEntries = 250;
    static constexpr int MaxFound = 10;
    static constexpr int LatLongIndex = 130000;
    static constexpr int LineSize = 1024;
    static constexpr int MaxNameLength = 12;

    CFltPlanAccess();
    ~CFltPlanAccess();
    CFltPlanAccess(const CFltPlanAccess&) = delete;
    CFltPlanAccess& operator=(const CFltPlanAccess&) = delete;

    static void RegisterRevisions();

    // ---- flight-plan files ----
    // A plan name is 1-12 characters of A-Z, 0-9, '_' and '-'.
    static bool IsSafePlanName(const char* name);
    // folder/name.Flp for a safe name; false with an error otherwise.
    bool MakePlanPath(const char* folder, const char* name, char* out, int size);
    // Whether a path climbs out of its folder through a ".." part.
    static bool PathLeavesFolder(const char* path);
    // Writes a plan file of the given waypoints (format 1).
    bool WritePlanFile(const char* path, const char* origin, const char* destination,
                       const FlightPlanEntry* entries, int count);

    bool SaveFlightPlan(const char* path, CRouteManager* route);
    bool ReadFlightPlan(const char* path, CRouteManager* route);
    bool LoadFlightPlan(const char* path, CRouteManager* route);
    int CountPlanEntries(SettingsFileClass& file);
    bool ParsePlanLine(const char* line);
    static bool ParseLatitude(const char* text, double* value);
    static bool ParseLongitude(const char* text, double* value);

    const char* GetOrigin() const { return origin_; }
    const char* GetDestination() const { return destination_; }
    const char* GetCruiseLevel() const { return cruiseLevel_; }
    const char* GetFlightNumber() const { return flightNumber_; }
    int GetCostIndex() const { return costIndex_; }
    int GetPlanCount() const { return count_; }
    int GetSavedCount() const { return savedCount_; }
    bool GetPlanEntry(int n, FlightPlanEntry* out) const;
    const FlightPlanEntry& GetScratchEntry() const { return scratch_; }

    // ---- company routes ----
    int FindFlightPlans(const char* folder, const char* pattern);
    const FoundFlightPlan* GetFoundFlightPlan(int n) const;
    CCompanyRoute& GetCompanyRoute() { return companyRoute_; }

    // ---- procedures ----
    bool GetSidList(ProcedureRequest& request);
    bool GetStarList(ProcedureRequest& request);
    int FindMapp(ProcedureRequest& request);
    void GetProcedureList(ProcedureHeader* out, int n) const;
    CSidStarReader& GetSidStarReader() { return sidStar_; }
    CSidStarReader& GetMappReader() { return mapp_; }

    // ---- insertion into the route (built with the route manager) ----
    void InsertFlightPlan(CRouteManager* route, fmgs::RoutePageInterface* init);
    void InsertAlternateRoute(CRouteManager* route);
    void InsertSid(int procedure, CRouteManager* route);
    void InsertStar(int procedure, CRouteManager* route);
    void InsertMapp(int slot, CRouteManager* route);

private:
    bool ReadHeaderValue(SettingsFileClass& file, const char* key, char* out, int size);

    FoundFlightPlan found_[MaxFound] = {};
    LogFileClass log_;
    char origin_[5] = {};
    char destination_[5] = {};
    char cruiseLevel_[6] = {};
    char flightNumber_[12] = {};
    int costIndex_ = 0;
    char routeName_[10] = {};
    CSidStarReader sidStar_;
    CCompanyRoute companyRoute_;
    CSidStarReader mapp_;
    int count_ = 0;
    int savedCount_ = 0;
    FlightPlanEntry scratch_{};
    FlightPlanEntry plan_[MaxEntries] = {};
};
