// The heading scale of an ND page: the full rose of the ROSE pages or the
// upper arc of the ARC page, with its ticks and turning labels, the lubber
// line, the aircraft symbol, the selected-heading triangle, the track
// diamond and line, the course mark and the "TRU" box.
//
// A value v is drawn at (v - heading) clockwise from the top of the rose.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "nd/DisplayTru.h"

// What the page hands over each cycle.
struct RoseInput {
    int centreX = 0; // pixels
    int centreY = 0;
    int radius = 0;
    int spare = 0;
    double heading = -401.0;         // deg; -401 when invalid
    double selectedHeading = -999.0; // deg; -999 when invalid
    double track = -999.0;
    double course = -999.0;
    unsigned char arc = 0;
    unsigned char trackLine = 0;
    unsigned char trueReference = 0;
    int truLeftLimit = 0; // pixels: the TRU box starts right of this (the map's approach label)
};

class CompassRose : public CBaseDisplayItem {
public:
    // A heading at or below this is invalid.
    static constexpr double kInvalidHeadingLimit = -400.0;
    static constexpr int kSmallFont = kFontSmall;

    CompassRose();
    ~CompassRose() override;

    void RegisterRevisions() override;
    void Layout() override;

    // The ARC page calls it before placing the rose.
    void SetArcMode() { arc_ = 1; }
    // The rose radius of the ROSE pages: 38 % of the design square.
    int GetInsetPixels() const;
    // How far out from the centre the ends of the heading labels reach.
    int GetLabelReach() const { return radius_ + labelOffset_; }

    void Update(const RoseInput& input);
    // ARC page, before Update: the small labels near the top of the arc.
    void DrawArcLabels(int centreX, int centreY, double heading);
    void DrawLubberLine();
    void DrawAircraftSymbol();
    // A circle of radius / n about the centre, red when the heading is invalid.
    void DrawInnerCircle(int n, bool headingValid);

    // A symbol's value is shown only strictly inside (-180, 360).
    static bool IsShown(double value) { return value > -180.0 && value < 360.0; }

    // What the owners and tests read.
    unsigned char IsArcMode() const { return arc_; }
    int GetLubberLength() const { return lubberLength_; }
    DisplayPoint GetLubberTop() const { return lubberTop_; }
    int GetMajorTick() const { return majorTick_; }
    int GetMinorTick() const { return minorTick_; }
    int GetLabelOffset() const { return labelOffset_; }
    int GetRosePenWidth() const { return rosePenWidth_; }
    int GetDiagonalSize() const { return diagonalSize_; }
    DisplayPoint GetTrackEnd() const { return trackEnd_; }
    const DisplayTru& GetTru() const { return tru_; }

private:
    // A point of the rose at a radius and a direction in degrees from its top.
    DisplayPoint At(int radius, double directionDeg) const;
    void Line(DisplayPoint a, DisplayPoint b, int width, COLORREF colour) const;
    void DrawRose(double heading);
    void DrawRoseLabel(double directionDeg, const char* text, int font);
    void DrawDiagonalMarks();
    void DrawSelectedHeading(double heading, double value);
    void DrawTrack(double heading, double value);
    void DrawCourse(double heading, double value);
    void DrawOffScaleValue(double value, bool rightSide, bool magenta);
    // ARC page: the value lies more than 40 degrees off the top; it is then
    // written at the arc's end instead.
    bool OffScale(double heading, double value, bool magenta);

    DisplayTru tru_;
    int centreX_ = 0;
    int centreY_ = 0;
    int radius_ = 0;
    unsigned char arc_ = 0;

    int lubberLength_ = 0;
    DisplayPoint lubberTop_;
    int majorTick_ = 0;
    int minorTick_ = 0;
    int labelOffset_ = 0;
    int rosePenWidth_ = 1;
    int diagonalSize_ = 0;
    int labelFont_ = kFontLarge;
    int smallFont_ = kSmallFont;

    DisplayPoint trackEnd_;
    bool trackDrawn_ = false;
};
