// Attitude item of a PFD: the sphere, side masks, roll scale with bank-limit
// marks, roll index, aircraft symbol, "CHECK ATT", the flight-director
// symbols chosen by the flag word and the flight-path vector; only the red
// "ATT" flag when the attitude is not usable.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "pfd/CAdiBall.h"

#include <memory>

struct PfdRecord;

class CAdi : public CBaseDisplayItem {
public:
    static constexpr int kRollMarks = 10;
    static constexpr int kArcPoints = 7;

    CAdi();
    ~CAdi() override;
    CAdi(const CAdi&) = delete;
    CAdi& operator=(const CAdi&) = delete;

    void Layout() override;

    // One drawn cycle from the side's 268-byte PFD record.
    void Update(const PfdRecord* record);
    // The standby instrument's use: the sphere alone, in its reduced form.
    void SetAttitude(double pitch, double roll);

    CAdiBall* GetSphere() const { return sphere_.get(); }
    int GetYawBarCounter() const { return yawCounter_; }
    DisplayPoint GetFlightPathPoint() const { return flightPathPoint_; }

private:
    struct RollMark {
        DisplayPoint inner1; // R on a + 1.5 degrees
        DisplayPoint outer1; // R + L on a + 1.5 degrees
        DisplayPoint inner2; // R on a - 1.5 degrees
        DisplayPoint outer2; // R + L on a - 1.5 degrees
    };

    void ReadRecord(const PfdRecord* record);
    void LayoutRollMarks();
    void LayoutRollArcs();
    void LayoutFlightPathVector();
    DisplayPoint Radial(double degrees, int radius) const;

    void DrawSphere();
    void DrawRollScale();
    void DrawAircraftSymbol();
    void DrawAttFlag();
    void DrawFdFlag();
    void DrawCheckAtt();
    void UpdateFlightDirector();
    void DrawFdBars();
    void DrawFdPitchBar();
    void DrawYawBar();
    void DrawSidestickOrder();
    void DrawFlightPathVector();
    void DrawFlightPathDirector();

    // Own pens and brush.
    int yellowPenWidth_ = 2;
    PenDesc yellowPen_;
    PenDesc blackPen_;
    BrushDesc blackBrush_;
    PenDesc fdPen_;
    std::unique_ptr<CAdiBall> sphere_;

    // From the last record.
    double pitch_ = 0.0;
    double roll_ = 0.0;
    double cosRoll_ = 1.0;
    double sinRoll_ = 0.0;
    double fdPitch_ = 0.0;
    double fdRoll_ = 0.0;
    double yawCommand_ = 0.0;
    double radioAltitude_ = 0.0;
    double sideslip_ = 0.0;
    double heading_ = 0.0;
    double speed_ = 0.0;
    double selectedHeading_ = 0.0;
    double flightPathAngle_ = 0.0;
    double drift_ = 0.0;
    int pitchStatus_ = 0;
    unsigned char rollValid_ = 0;
    unsigned char noFlightPath_ = 0;    // record 179
    unsigned char showDh_ = 0;          // 182
    unsigned char radioAmber_ = 0;      // 183
    unsigned char radioGreen_ = 0;      // 184
    unsigned char radioAvailable_ = 0;
    unsigned char radioNormal_ = 0;
    unsigned char flightPathWanted_ = 0; // 152
    unsigned short fdFlags_ = 0;
    unsigned short sidestickVertical_ = 0;
    unsigned short sidestickHorizontal_ = 0;

    // Geometry from the layout.
    int diameter_ = 0;
    int radius_ = 0;
    int cx_ = 0;
    int cy_ = 0;
    DisplayRect leftMask_;
    DisplayRect rightMask_;
    int xLeft_ = 0;
    int xRight_ = 0;
    int symbolThickness_ = 0;
    DisplayRect leftWing_;
    DisplayRect leftLeg_;
    DisplayRect rightWing_;
    DisplayRect rightLeg_;
    DisplayRect centreSquare_;
    double fdPitchScale_ = 0.0;
    double fdRollScale_ = 0.0;
    int fdBarX_ = 0;
    int fdBarY_ = 0;
    int fdBarLength_ = 0;
    double yawScale_ = 0.0;
    int yawTop_ = 0;
    int yawLength_ = 0;
    int yawHalfWidth_ = 0;
    RollMark rollMarks_[kRollMarks];
    DisplayPoint leftArc_[kArcPoints];
    DisplayPoint rightArc_[kArcPoints];
    int rollIndexSize_ = 0;
    DisplayPoint topLeft_;
    DisplayPoint topRight_;
    DisplayPoint bottomLeft_;
    DisplayPoint bottomRight_;
    int bracketLeg_ = 0;
    DisplayPoint fdTextPoint_;
    DisplayPoint checkAttPoint_;
    int fpvBand_ = 0;
    int fpvZoneHalfWidth_ = 0;
    double fpvLateralScale_ = 0.0;
    int fpvRadius_ = 0;
    int fpvWingEnd_ = 0;
    int fpvTailEnd_ = 0;
    int fpdLength_ = 0;

    // Between cycles.
    int yawCounter_ = 20;
    DisplayPoint flightPathPoint_;
};
