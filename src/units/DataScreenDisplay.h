// The data screen's display: a 20 x 24-character text page kept in the
// GenericSim block, paged by a sub-page counter and a page number that the
// panel's three bytes step, rewritten with live values while the counter is
// 0, and drawn as ECAM text lines with two flight-phase footers.
#pragma once

#include "display/CBaseDisplayHead.h"
#include "display/UnitRecords.h"
#include "ecam/items/DisplayEcamLine.h"
#include "foundation/QN_Remember.h"
#include "shm/GenericSimLayout.h"

#include <cstddef>

class CDualFmc;

// The flight-management object is built above the display units; the data
// screen reads only its take-off runway, through this view of it.
struct TakeOffRunwaySource {
    void* object = nullptr;
    const char* (*ident)(void*) = nullptr;
    double (*length)(void*) = nullptr;

    template <class Fmc>
    static TakeOffRunwaySource Of(Fmc* fmc)
    {
        if (fmc == nullptr)
            return {};
        return {fmc, [](void* o) -> const char* { return static_cast<Fmc*>(o)->GetTakeOffRunwayIdent(); },
                [](void* o) -> double { return static_cast<Fmc*>(o)->GetTakeOffRunwayLength(); }};
    }
};

class CDataScreenDisplay : public CBaseDisplayHead {
public:
    static constexpr int kLineItems = 24;
    static constexpr int kPageLines = kGsDataScreenLines;
    static constexpr int kLineSize = static_cast<int>(kGsDataScreenLineSize);
    static constexpr int kPageCount = 13; // 0 blank .. 12
    static constexpr int kLastCounter = 41;
    static constexpr int kPhaseNameSize = 100;
    static constexpr int kSpeedCount = 6;

    CDataScreenDisplay();
    ~CDataScreenDisplay();
    CDataScreenDisplay(const CDataScreenDisplay&) = delete;
    CDataScreenDisplay& operator=(const CDataScreenDisplay&) = delete;

    // The display's source, header and checklist files, once per run.
    static void RegisterRevisions();

    // False for a fit without data-screen bytes (7..13 have them) or
    // without a GenericSim block.
    bool Initialise(const UnitAreaRecord& record, int fit);
    bool SetAircraftFit(int fit);
    // The flight-management object the take-off data page reads; none in
    // this program.
    template <class Fmc = CDualFmc>
    void SetOption(Fmc* fmc)
    {
        fmc_ = TakeOffRunwaySource::Of(fmc);
    }
    void SetOption(std::nullptr_t) { fmc_ = {}; }
    void Draw();

    // What tests and the display manager read.
    bool IsInitialised() const { return initialised_; }
    bool IsSecondSet() const { return secondSet_; }
    const DisplayRect& GetBorder() const { return border_; }
    const DisplayEcamLine& GetLine(int n) const;
    // V1, VR, V2 of the first flap setting, then of the second.
    const int* GetTakeOffSpeeds() const { return speeds_; }
    const char* GetPhaseName() const { return phaseName_; }
    static const char* EcamPhaseName(int phase);
    static const char* FmgsPhaseName(int phase);
    // The third phase table: nothing in the program reads it.
    static const char* FlightPhaseName(int phase);
    static const char* FlapText(int code);

private:
    static void RegisterChecklistRevision();
    bool SelectAircraftFit(int fit);
    int Counter() const;
    void SetCounter(int counter);
    int PageNumber() const;
    void SetPageNumber(int page);
    char* Line(int n) const;
    void WriteLine(int n, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void ClearPage();
    void WritePage();

    // The pages.
    void WriteBlankPage();
    void WriteTakeOffData();
    void WriteChecklist(int page);
    void WriteBasicData();
    void WriteBasicData1();
    void WriteWindData();
    void WriteFooters();
    void ChooseTakeOffSpeeds(double tonnes);

    double Double(std::size_t offset) const;

    DisplayEcamLine lines_[kLineItems];
    QN_Remember up_;
    QN_Remember down_;
    QN_Remember step_;
    bool initialised_ = false;
    bool secondSet_ = false;
    unsigned char* input_ = nullptr;
    TakeOffRunwaySource fmc_;
    int lineWidth_ = kLineSize;
    char phaseName_[kPhaseNameSize] = {};
    int speeds_[kSpeedCount] = {};

    unsigned char* block_ = nullptr;
    DisplayRect border_;
};
