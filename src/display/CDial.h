// Value-to-angle geometry of a circular dial: a value's fraction of the range
// turns clockwise from the start angle (0 at 12 o'clock).
#pragma once

#include "display/DisplayRecords.h"

struct DialSetupRecord {
    int centreX = 0;
    int centreY = 0;
    int radius = 0;
    double maximum = 0.0;
    double minimum = 0.0;
    double spare = 0.0; // not read
    double startAngle = 0.0;
};

// A needle's start point and the value it shows.
struct DialNeedlePoint {
    int x = 0;
    int y = 0;
    double value = 0.0;
};

class CDial {
public:
    CDial();
    explicit CDial(const DialSetupRecord& setup);
    ~CDial();

    static void RegisterRevisions();

    void Setup(const DialSetupRecord& setup);
    bool IsSetUp() const { return setUp_; }
    double GetRange() const { return range_; }
    int GetCentreX() const { return centreX_; }
    int GetCentreY() const { return centreY_; }
    int GetRadius() const { return setup_.radius; }

    // False (point untouched) until set up. The minimum is not subtracted.
    bool ValueToRimPoint(double value, DisplayPoint& point) const;
    bool ValueToPoint(double value, DisplayPoint& point, int radius) const;

private:
    int centreX_ = 0;
    int centreY_ = 0;
    DialSetupRecord setup_;
    double range_ = 0.0;
    bool setUp_ = false;
};
