// The ELEC AC system page: generators, external power, static inverter, the
// AC bus bars, the TR inputs, the emergency generator and the two IDGs, with
// the flow lines that the host's contactor word lights.
#pragma once

#include "ecam/items/ElexBus.h"
#include "ecam/items/Generator.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemBox.h"
#include "ecam/items/SystemLine.h"
#include "ecam/pages/SdPagePlacement.h"

#include <cstddef>

// Keeps the items of one page in arrays indexed by the enums below and splits the work into a
// placing pass and a drawing pass. Initialise takes the placement record and hands over to the
// Init methods; Update takes no argument, so the drawing methods work from the stored positions
// and from host data read through at_. Initialise therefore has to run before Update. The getters
// give the stored positions out without changing them.
class ElexAc {
public:
    enum Bus { kAc1, kAc2, kAcEss, kBusCount };
    enum Gen { kGen1, kGen2, kApuGen, kGenCount };
    // The values index lines_ and kLineCount sizes it, so a new line has to go in before
    // kLineCount. Moving an entry changes the number that GetLine expects for it.
    enum Line {
        kGen1Riser,
        kGen2Riser,
        kAc1EssUp,
        kAc1EssAcross,
        kAc2EssUp,
        kAc2EssAcross,
        kExtBRiser,
        kExtARiser,
        kApuRiser,
        kTie20To37,
        kTie37To80,
        kTie62To80,
        kTie20To62,
        kTie50To80,
        kTie20To50,
        kTie20To80,
        kAc1Drop,
        kAc2Drop,
        kEssTrFeed,
        kStatInvLine,
        kLineCount
    };
    enum Tr { kTr1, kTr2, kApuTr, kEssTr, kTrCount };
    enum Side { kExtA, kExtB, kSideCount };
    // The points of one IDG block, in drawing order.
    enum IdgPoint { kIdgLabel, kIdgNumber, kIdgTemperature, kIdgCelsius, kIdgRise, kIdgRiseLabel, kIdgStatus,
                    kIdgPointCount };

    ElexAc();
    ~ElexAc();
    // The items are held by value, so a copy would be a second set of positions that updates of
    // the first never reach.
    ElexAc(const ElexAc&) = delete;
    ElexAc& operator=(const ElexAc&) = delete;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();

    // What Initialise placed, for the owner's tests.
    const SystemLine& GetLine(int line) const { return lines_[line < 0 || line >= kLineCount ? 0 : line]; }
    DisplayPoint GetIdgPoint(int engine, int point) const;
    DisplayPoint GetShedPoint() const { return shedPoint_; }
    DisplayPoint GetEmerGenPoint() const { return emerGenPoint_; }
    DisplayPoint GetEssShedPoint() const { return essShedPoint_; }
    DisplayPoint GetLandRecoveryPoint() const { return landRecoveryPoint_; }

private:
    void InitTitle();
    void InitBuses();
    void InitGenerators();
    void InitLines();
    void InitTrTriangles();
    void InitExtPower();
    void InitApuGenTriangle();
    void InitIdgAnchors(int engine);
    void InitStatInv();

    void UpdateGenerator(int index);
    void UpdateApuGenTriangle();
    void UpdateExtPower(int side, bool onLine);
    void UpdateContactorLines();
    void UpdateBuses();
    void UpdateTrTriangles();
    void UpdateIdg(int engine);
    void UpdateShedTexts();
    void UpdateStatInv(bool on);
    void UpdateEmerGen();
    void DrawEssShed();
    void DrawLandRecovery();

    int Units(int n) const;
    // Takes a byte offset into the host's data and leaves the read to at_, so callers need no
    // pointer of their own.
    bool Flag(std::size_t offset) const { return at_.Flag(offset); }
    void DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags);

    SdPagePlacement at_;

    SdTitle title_;
    Generator generators_[kGenCount];
    // Indexed by Side, like extTriangles_, so the box and the triangle of one external supply
    // share an index.
    SystemBox extBoxes_[kSideCount];
    SystemBox statInvBox_;
    ElexBus buses_[kBusCount];
    SystemLine lines_[kLineCount];
    SystemTriangle trTriangles_[kTrCount];
    SystemTriangle emerGenTriangle_;
    SystemTriangle statInvTriangle_;
    SystemTriangle extTriangles_[kSideCount];
    SystemTriangle apuGenTriangle_;

    // One row per engine, one column per IdgPoint. The empty braces give the points defined
    // coordinates before Initialise has run.
    DisplayPoint idgPoints_[2][kIdgPointCount] = {};
    DisplayPoint shedPoint_;
    DisplayPoint emerGenPoint_;
    DisplayPoint essShedPoint_;
    DisplayPoint landRecoveryPoint_;
    double apuGenTop_ = 40.0; // percent
};
