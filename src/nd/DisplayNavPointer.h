// The two bearing pointers of an ND over the compass rose: a single-line
// pointer to the station of radio record 1 and a double-line pointer to the
// station of radio record 2, each with its head on the bearing and its tail
// opposite. VOR pointers white, ADF green, both magenta on true reference.
#pragma once

#include "display/DisplayRecords.h"
#include "shm/RadioDataRecord.h"

class CBaseDisplay;

// What the owner hands over each cycle.
struct BearingPointerRecord {
    CBaseDisplay* context = nullptr;
    const RadioDataRecord* first = nullptr;
    const RadioDataRecord* second = nullptr;
    int outerRadius = 0; // pixels
    int innerRadius = 0;
    int spare = 0;
    double heading = 0.0; // deg at the top of the rose
    unsigned char arc = 0;
    unsigned char trueReference = 0;
    int centreX = 0;
    int centreY = 0;
};

// The placement, in pixels: two points kept for the owner, the ARC and rose
// lengths and the two head sizes.
struct NavPointerPlacement {
    DisplayPoint first;
    DisplayPoint second;
    int arcLength = 0;
    int roseLength = 0;
    int headSize1 = 0;
    int headSize2 = 0;
};

class DisplayNavPointer {
public:
    DisplayNavPointer();
    ~DisplayNavPointer();

    static void RegisterRevisions();

    void SetPlacement(const NavPointerPlacement& placement);
    void Draw(const BearingPointerRecord& record);
    // Part of the interface the owners see; they do nothing.
    void SetOption(int) {}
    void SetMode(int) {}

    // What tests read.
    int GetPenWidth() const { return penWidth_; }
    double GetArcHeadAngle() const { return arcHeadAngle_; }
    double GetRoseHeadAngle() const { return roseHeadAngle_; }
    int GetR1() const { return r1_; }
    int GetR2() const { return r2_; }
    int GetRm() const { return rm_; }
    DisplayPoint GetHeadPoint(int pointer) const { return headPoint_[pointer == 1 ? 1 : 0]; }
    const NavPointerPlacement& GetPlacement() const { return placement_; }

private:
    DisplayPoint At(int radius, double directionDeg) const;
    void Line(int fromRadius, double fromDeg, int toRadius, double toDeg) const;
    void LineBetween(DisplayPoint a, DisplayPoint b, COLORREF colour) const;
    void DrawSingle(double bearing);
    void DrawDouble(double bearing);
    void DrawDoubleShaft(double direction, COLORREF middle) const;
    static COLORREF ColourOf(const RadioDataRecord& record, unsigned char trueReference);

    NavPointerPlacement placement_;
    int roseHead1_ = 0;
    int roseHead2_ = 0;
    double arcHeadAngle_ = 0.0;
    double roseHeadAngle_ = 0.0;
    int penWidth_ = 1;

    RadioDataRecord first_ = {};
    RadioDataRecord second_ = {};
    CBaseDisplay* context_ = nullptr;
    double heading_ = 0.0;
    int centreX_ = 0;
    int centreY_ = 0;
    unsigned char arc_ = 0;
    unsigned char trueReference_ = 0;
    int ro_ = 0;
    int ri_ = 0;
    int rm_ = 0;
    int r1_ = 0;
    int r2_ = 0;

    double headAngle_ = 0.0;
    int head1_ = 0;
    int head2_ = 0;
    int shaftEnd_ = 0;
    COLORREF colour_ = 0;

    DisplayPoint headPoint_[2] = {};
    double headDirection_[2] = {};
};
