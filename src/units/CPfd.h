// One primary flight display: a display unit that places the PFD items in
// its square area once and feeds them from its side's PFD record on every
// draw. It draws straight into the shared drawing context.
#pragma once

#include "display/CBaseDisplayHead.h"
#include "display/CTextBox.h"
#include "shm/PfdRecord.h"
#include "display/UnitRecords.h"
#include "pfd/A320Vs.h"
#include "pfd/CAdi.h"
#include "pfd/CAltTape.h"
#include "pfd/CFma.h"
#include "pfd/CHdgTape.h"
#include "pfd/CMarker.h"
#include "pfd/CPfdDev.h"
#include "pfd/CSpdTape.h"
#include "pfd/CVsInd.h"
#include "nd/CStationData.h"
#include "nd/DisplayTru.h"

class CPfd : public CBaseDisplayHead {
public:
    // Where each item sits, in percent of the unit's area.
    struct ItemBox {
        double width;
        double height;
        double x;
        double y;
        bool vertical;
    };
    enum Item {
        kFma,
        kSpeedTape,
        kAltitudeTape,
        kHeadingTape,
        kVerticalSpeed,
        kA320VerticalSpeed,
        kAttitude,
        kDeviation1,
        kDeviation2,
        kDeviation3,
        kDeviation4,
        kDeviation5,
        kTrueHeadingBox,
        kMarker,
        kStationData,
        kFirstTextBox,
        kSecondTextBox,
        kItemCount
    };
    static constexpr ItemBox kItemBoxes[kItemCount] = {
        {100, 15, 0, 2, false},            // flight-mode annunciator
        {11.25, 56.25, 0, 22.5, true},     // speed tape
        {9, 56.25, 80, 22.5, true},        // altitude tape
        {56.25, 7.5, 17.75, 85, false},    // heading tape
        {5.625, 56.25, 94, 22.5, true},    // vertical-speed scale
        {5.625, 56.5, 93.75, 22.5, true},  // A320-family vertical-speed scale
        {56.25, 56.25, 17.75, 20.5, true}, // attitude indicator
        {49, 5, 21.5, 78, false},          // localizer deviation
        {5, 52.5, 74, 24, true},           // glide-slope deviation
        {5, 56.25, 75, 22.5, true},        // deviation 3, circle option
        {5, 56.25, 74, 22.5, true},        // vertical deviation, box option
        {50, 5, 21, 77, false},            // lateral deviation, box option
        {7, 4, 35, 78, false},             // true-heading box
        {5, 5, 75, 80.5, false},           // marker beacons
        {25, 12, 1, 85, false},            // station data
        {7, 5, 73, 18, false},             // first metric box
        {16, 5, 80, 91, false},            // second metric box
    };

    // Unit flag bytes: an item whose flag is set is not drawn.
    enum ItemFlag { kFlagAttitude, kFlagSpeedTape, kFlagAltitudeTape, kFlagVerticalSpeed, kFlagHeadingTape, kFlagFma };

    CPfd();
    ~CPfd();
    CPfd(const CPfd&) = delete;
    CPfd& operator=(const CPfd&) = delete;

    static void RegisterRevisions();

    bool Initialise(const UnitInitRecord& record);
    void SetA320VerticalSpeed() { a320VerticalSpeed_ = 1; }
    void SetDigitBitmaps(int first, int second);
    void Update(const PfdRecord& record, const FmaRecord& fma);

    bool IsInitialised() const { return initialised_ != 0; }
    bool IsA320VerticalSpeed() const { return a320VerticalSpeed_ != 0; }
    int GetSide() const { return side_; }
    double GetScale() const { return scale_; }
    DisplayPoint GetVdevPoint() const { return vdevPoint_; }
    DisplayPoint GetIlsPoint() const { return ilsPoint_; }
    DisplayPoint GetMetricLabelPoint() const { return metricLabelPoint_; }
    // The placement of an item of the table inside this unit.
    ItemPlacement GetItemPlacement(Item item) const;

    // The items, for tests.
    const CFma& GetFma() const { return fma_; }
    const CSpdTape& GetSpeedTape() const { return speedTape_; }
    const CAltTape& GetAltitudeTape() const { return altitudeTape_; }
    const CHdgTape& GetHeadingTape() const { return headingTape_; }
    const CVsInd& GetVerticalSpeed() const { return verticalSpeed_; }
    const A320Vs& GetA320VerticalSpeed() const { return a320VerticalSpeedScale_; }
    const CAdi& GetAttitude() const { return attitude_; }
    const CPfdDev& GetDeviation(int i) const { return deviation_[i < 0 ? 0 : (i > 4 ? 4 : i)]; }
    const CMarker& GetMarker() const { return marker_; }
    const DisplayTru& GetTrueHeadingBox() const { return trueHeadingBox_; }
    const CStationData& GetStationData() const { return stationData_; }

private:
    void RegisterItemRevisions();
    void DrawContent(const PfdRecord& record, const FmaRecord& fma);
    void DrawDeviations(const PfdRecord& record);
    void DrawMetricAltitude(const PfdRecord& record);
    void DrawLabel(DisplayPoint at, const char* text, COLORREF colour, short flags);
    int ScaleLength(int n) const;

    CFma fma_;
    CSpdTape speedTape_;
    CAltTape altitudeTape_;
    CHdgTape headingTape_;
    CVsInd verticalSpeed_;
    A320Vs a320VerticalSpeedScale_;
    CAdi attitude_;
    // Localizer, glide slope, deviation 3, vertical and lateral deviation.
    CPfdDev deviation_[5];
    DisplayTru trueHeadingBox_;
    CMarker marker_;
    CStationData stationData_;
    CTextBox firstTextBox_;
    CTextBox secondTextBox_;
    DisplayPoint vdevPoint_;
    DisplayPoint ilsPoint_;
    DisplayPoint metricLabelPoint_;
    unsigned char a320VerticalSpeed_ = 0;
    unsigned char initialised_ = 0;
    unsigned char suspended_ = 0;
    int side_ = 0;
    double scale_ = 0.0;
};
