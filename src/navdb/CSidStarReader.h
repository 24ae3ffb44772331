// Reader of the SID, STAR and missed-approach files: for one airport and
// runway it collects up to 30 procedures of up to 20 legs, gives positions to
// the SID legs that have none (climb to an altitude, heading, course to an
// intercept) and groups the procedures by name with their transitions.
#pragma once

#include "foundation/LogFileClass.h"
#include "foundation/QN_ErrorReport.h"
#include "foundation/Units.h"
#include "navdb/CRunwayManager.h"
#include "navdb/Terrain.h"

class CRouteManager;

// One output entry of a procedure list.
struct ProcedureName {
    char name[10];
    char transition[10];
};

// Filled by the page that asks for a list; partly written by the reader.
struct ProcedureRequest {
    char path[1024];
    int count;                 // out: procedures found (SID and STAR reads)
    const char* airport;
    const char* runway;        // for a missed approach, the approach's runway
    int max;                   // entries available
    ProcedureName* entries;    // max entries, or null
};

struct ProcedureLeg {
    int number;
    char text1[10];
    int value2;
    char ident[10];
    double latitude;   // degrees
    double longitude;  // degrees
    char text6[10];
    char turnLetter;
    double value12;
    bool altitudeControl;
    bool courseControl;
    int altitudeControlValue;  // ft
    int courseControlValue;
    int courseControlKind;
    int pathTerminator;
    int turnCode;              // 0 L, 1 R, 2 none
    int constraint;            // wpt_alt_constraint
    double altitude;           // m
    bool skip;                 // repeated ident, not inserted
    bool hold;
    bool holdTurnLeft;
    double holdCourse;         // degrees, magnetic
};

struct ProcedureTransition {
    int procedure;
    char text[10];
};

struct ProcedureHeader {
    static constexpr int MaxTransitions = 20;
    int unused;
    char name[10];
    int transitionCount;
    ProcedureTransition transitions[MaxTransitions];
    bool severalTransitions;
};

class CSidStarReader : public QN_ErrorReport {
public:
    static constexpr int MaxProcedures = 30;
    static constexpr int MaxLegs = 20;
    static constexpr int MaxHeaders = 30;
    static constexpr int LineSize = 256;
    static constexpr int MaxLegFields = 20;
    static constexpr int MinLegFields = 17;
    static constexpr double FeetToMetres = kMetresPerDisplayFoot;

    // Path-terminator codes of leg field 7.
    enum PathTerminator {
        IF = 0, TF, RF, CF, DF, FA, FC, FD, FM, CA, CD, CI, CR, AF, VA, VD, VI, VM, VR, PI, HA, HF, HM,
        OtherTerminator
    };
    // Insertion modes.
    static constexpr int ModeSid = 0;
    static constexpr int ModeStar = 1;
    static constexpr int ModeMissedApproach = 5;

    CSidStarReader();
    ~CSidStarReader();
    CSidStarReader(const CSidStarReader&) = delete;
    CSidStarReader& operator=(const CSidStarReader&) = delete;

    static void RegisterRevisions();

    bool ReadSid(ProcedureRequest& request);
    bool ReadStar(ProcedureRequest& request);
    int ReadMapp(ProcedureRequest& request);
    // Copies the first n (at most 30) headers.
    void CopyHeaders(ProcedureHeader* out, int n) const;

    int GetProcedureCount() const { return procedureCount_; }
    int GetHeaderCount() const { return headerCount_; }
    // Null outside the table.
    const ProcedureLeg* GetLeg(int procedure, int leg) const;
    int GetLegCount(int procedure) const;
    double GetRunwayEndLatitude() const { return runwayEndLatitude_; }
    double GetRunwayEndLongitude() const { return runwayEndLongitude_; }

    // Puts procedure p into the route from slot on; mode 0 SID, 1 STAR,
    // 5 missed approach. Defined with the route manager.
    bool Insert(int mode, int slot, int procedure, CRouteManager* route);

    // Whether a header's runway field names the wanted runway designator.
    static bool RunwayMatches(const char* field, const char* wanted);
    static int PathTerminatorCode(const char* letters);
    // The position at the course of field 9 and the miles of field 14 from
    // the reference; false when the course is below 0.01 or there are too few fields.
    bool MakeDistanceFix(double* latitude, double* longitude, double referenceLatitude,
                         double referenceLongitude, char** fields, int count, char* ident, int identSize);

private:
    int ReadFile(ProcedureRequest& request, bool skipFirstLine);
    void ReadLegs(class InputFileClass& file, int procedure);
    bool ReadLegLine(char* line, int procedure);
    bool SynthesizeLeg(ProcedureLeg& leg, int terminator, char** fields);
    void RefineIntercept(int procedure, double latitude, double longitude, double course);
    void FindRunwayReference(const char* airport, const char* runway);
    void StoreHeader(const char* name, const char* transition, int procedure);

    LogFileClass log_;
    Terrain terrain_;
    CRunwayManager runways_;
    double runwayEndLatitude_ = 91.0;
    double runwayEndLongitude_ = 181.0;
    RunwayRecord runway_{};
    bool runwayFound_ = false;
    double workingLatitude_ = 91.0;
    double workingLongitude_ = 181.0;
    double lineAltitudeFeet_ = 0.0;
    double lineCourse_ = 0.0;
    double lineLatitude_ = 0.0;
    double lineLongitude_ = 0.0;
    double lineMagVar_ = 0.0;
    bool interceptPending_ = false;
    int interceptLeg_ = 0;
    double interceptCourse_ = 0.0;
    double thresholdMagVar_ = 0.0;
    bool dropPositionless_ = false;
    char path_[1024] = {};
    int legCount_ = 0;
    struct Procedure {
        int legCount;
        ProcedureLeg legs[MaxLegs];
    };
    Procedure procedures_[MaxProcedures] = {};
    char line_[LineSize] = {};
    int procedureCount_ = 0;
    int headerCount_ = 0;
    ProcedureHeader headers_[MaxHeaders] = {};
};
