#include "ecam/pages/EwdCenter.h"

#include "display/CBaseDisplay.h"
#include "display/FontCodes.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% EwdCenter QN-P-0001-03-1137 EwdCenter.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% EwdCenter QN-P-0001-03-1137 EwdCenter.cpp $Revision: 1.2 $";

// Percent of the item's box, in the order of EwdCenter::Point.
constexpr double kPointPercent[EwdCenter::kPoints][2] = {{50, 10}, {50, 10}, {50, 30}, {50, 48}, {50, 58},
                                                         {50, 46}, {50, 48}, {50, 56}, {50, 48}};

} // namespace

EwdCenter::EwdCenter() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

EwdCenter::~EwdCenter() = default;

EwdCenter& EwdCenter::SetFlag()
{
    flag_ = 1;
    return *this;
}

void EwdCenter::Layout()
{
    unitOffset_ = ScaleLength(30);
    for (int i = 0; i < kPoints; ++i) {
        PercentToPoint(kPointPercent[i][0], kPointPercent[i][1], points_[i]);
    }
}

void EwdCenter::DrawLabel(Label label, Point at, bool pounds)
{
    if (at == kN2High) {
        // One label and unit above the middle point: level with the N2 row of
        // an N1 engine, clear of FF below it at every font size.
        points_[kN2High].y = SaturatingAdd(points_[kFfMiddle].y,
                                           -SaturatingAdd(unitOffset_, context_->CharHeight(kFontSmall)));
    }
    const DisplayPoint p = points_[at];
    const char* name = "";
    const char* unit = nullptr;
    bool leaders = false;
    switch (label) {
    case kLabelEpr: name = "EPR"; break;
    case kLabelEgt: name = "EGT"; unit = context_->GetCelsiusMarker(); break;
    case kLabelN1: name = "N1"; unit = "%"; break;
    case kLabelN2: name = "N2"; unit = "%"; leaders = true; break;
    case kLabelFf: name = "FF"; unit = pounds ? "LBS/HR" : "KG/HR"; leaders = true; break;
    }
    text_ = TextItem{p.x, p.y, name, kBlack, kWhite, kItemCentre | kItemFont213, kWhite};
    context_->DrawTextItem(text_);
    if (unit != nullptr) {
        text_ = TextItem{p.x, SaturatingAdd(p.y, unitOffset_), unit, kBlack, kCyan, kItemCentre | kItemFont160,
                         kWhite};
        context_->DrawTextItem(text_);
    }
    if (leaders) {
        const int near = ScaleLength(35);
        const int far = ScaleLength(85);
        const int top = SaturatingAdd(p.y, ScaleLength(30));
        const int bottom = SaturatingAdd(p.y, ScaleLength(40));
        context_->DrawLine({p.x - near, top, p.x - far, bottom}, thinPenWidth_, kWhite);
        context_->DrawLine({p.x + near, top, p.x + far, bottom}, thinPenWidth_, kWhite);
    }
}

void EwdCenter::Update(int engineType, bool pounds)
{
    if (context_ == nullptr) {
        return;
    }
    switch (engineType) {
    case 0:
    case 2:
    case 3:
    case 4:
        DrawLabel(kLabelEpr, kEpr, pounds);
        DrawLabel(kLabelEgt, kEgt, pounds);
        DrawLabel(kLabelN1, kN1Middle, pounds);
        DrawLabel(kLabelN2, kN2Low, pounds);
        break;
    case 1:
        // Each label beside the values it names: N1 between the N1 dials, N2
        // and FF level with their rows.
        DrawLabel(kLabelEgt, kEgt, pounds);
        DrawLabel(kLabelN1, kN1Top, pounds);
        DrawLabel(kLabelN2, kN2High, pounds);
        DrawLabel(kLabelFf, kFfMiddle, pounds);
        break;
    case 5:
        DrawLabel(kLabelEgt, kEgt, pounds);
        DrawLabel(kLabelN1, kN1Top, pounds);
        DrawLabel(kLabelN2, kN2Middle, pounds);
        DrawLabel(kLabelFf, kFfLow, pounds);
        break;
    default:
        break;
    }
}
