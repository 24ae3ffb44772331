// Heading tape at the bottom of the PFD: a horizontal moving scale of 50
// degrees with the reference bar, the selected heading, the track diamond and
// the course pointer.
#pragma once

#include "pfd/CPfdCrs.h"
#include "pfd/CTape.h"

struct PfdRecord;

class CHdgTape : public CTape {
public:
    // HdgToX results for angles off the tape.
    static constexpr int kLeftOfTape = -1;
    static constexpr int kRightOfTape = -2;

    CHdgTape();
    ~CHdgTape() override;

    void Layout() override;
    void Update(const PfdRecord* record);
    void DrawLabel(int x, int y, double value) override;
    int HdgToX(double heading, double angle) const;

    const CPfdCrs& GetCoursePointer() const { return coursePointer_; }

private:
    void DrawTrackDiamond(double heading);
    void DrawReferenceBar();
    void DrawEndMasks();
    void DrawSelectedHeading(double heading);
    void DrawCourse(double heading);

    CPfdCrs coursePointer_;

    // This cycle's record values.
    float drift_ = 0.0f;
    unsigned short course_ = 0;
    unsigned short selectedHeading_ = 0;

    int triangleHeight_ = 0;
    int triangleHalfWidth_ = 0;
    DisplayRect leftMask_;
    DisplayRect rightMask_;
    int diamondHalfSize_ = 0;
    int diamondY_ = 0;
    int offScaleTextWidth_ = 0;
    int offScaleTextHeight_ = 0;
    DisplayPoint topCentre_;
    DisplayPoint leftCentre_;
    DisplayPoint rightCentre_;
    char buffer_[kTextLength] = "";
};
