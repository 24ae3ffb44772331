#include "ecam/items/StandardSd.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <climits>

namespace {

const char* const kRevisionHeader = "%Z% StandardSd QN7303 StandardSd.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% StandardSd QN7303 StandardSd.cpp $Revision: 1.1 $";

// The weight to the nearest 10 kg, kept inside the int range whatever the host sent.
int RoundedWeight(float weight)
{
    const long long tens = SaturateToInt((static_cast<double>(weight) + 5.0) / 10.0);
    const long long kg = tens * 10;
    return kg > INT_MAX ? INT_MAX : (kg < INT_MIN ? INT_MIN : static_cast<int>(kg));
}

} // namespace

StandardSd::StandardSd() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

StandardSd::~StandardSd() = default;

void StandardSd::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

void StandardSd::Layout()
{
    PercentToPoint(2, 20, points_.tatLabel);
    PercentToPoint(15, 20, points_.tatValue);
    PercentToPoint(2, 65, points_.satLabel);
    PercentToPoint(15, 65, points_.satValue);
    PercentToPoint(68, 20, points_.gwLabel);
    PercentToPoint(86, 20, points_.gwValue);
    PercentToPoint(68, 65, points_.gwcgLabel);
    PercentToPoint(86, 65, points_.gwcgValue);
    PercentToPoint(40, 65, points_.hours);
    PercentToPoint(48, 65, points_.hoursMark);
    PercentToPoint(54, 65, points_.minutes);
}

void StandardSd::SetDataAndDraw(const SdPermanentData* data)
{
    data_ = data;
    if (data_ == nullptr || context_ == nullptr) {
        return;
    }
    DrawFrame();
    DrawTemperature("SAT", points_.satLabel, points_.satValue, SdPermanentData::kSat,
                    SdPermanentData::kSatStatus);
    DrawTemperature("TAT", points_.tatLabel, points_.tatValue, SdPermanentData::kTat,
                    SdPermanentData::kTatStatus);
    DrawGrossWeight();
    DrawCentreOfGravity();
    DrawTime();
    DrawExtras();
}

void StandardSd::DrawValueText(DisplayPoint at, COLORREF colour)
{
    context_->DrawTextXY(at.x, at.y, text_, kBlack, colour, fontCode_);
}

void StandardSd::DrawFrame()
{
    const DisplayRect& r = rect_;
    context_->DrawLine({r.left, r.top, r.right, r.top}, thickPenWidth_, kWhite);
    const int d = static_cast<int>((static_cast<long long>(r.right) - r.left) / 3);
    const int x1 = SaturatingAdd(r.left, d);
    const int x2 = SaturatingAdd(r.right, -d);
    context_->DrawLine({x1, r.top, x1, r.bottom}, thickPenWidth_, kWhite);
    context_->DrawLine({x2, r.top, x2, r.bottom}, thickPenWidth_, kWhite);
}

void StandardSd::DrawTemperature(const char* label, DisplayPoint labelAt, DisplayPoint valueAt, std::size_t value,
                                 std::size_t status)
{
    DrawWhiteText(labelAt, label);
    if (context_->StatusColour(ReadAt<int>(data_->raw, status))) {
        SafeFormat(text_, kTextLength, "%+03.0f", static_cast<double>(ReadAt<float>(data_->raw, value)));
        DrawValueText(valueAt, kGreen);
    } else {
        SafeStrCopy(text_, "XXX", kTextLength);
        DrawValueText(valueAt, kAmber);
    }
}

void StandardSd::DrawGrossWeight()
{
    DrawWhiteText(points_.gwLabel, "GW");
    const int status = ReadAt<int>(data_->raw, SdPermanentData::kGrossWeightStatus);
    if (status == 6) {
        SafeStrCopy(text_, "----", kTextLength);
        DrawValueText(points_.gwValue, kCyan);
        return;
    }
    const int kg = RoundedWeight(ReadAt<float>(data_->raw, SdPermanentData::kGrossWeight));
    if (status == 0) {
        SafeFormat(text_, kTextLength, "% 6d", kg);
    } else {
        // The last two digits are not known well enough to show.
        SafeFormat(text_, kTextLength, "% 4d--", kg / 100);
    }
    DrawValueText(points_.gwValue, kGreen);
}

void StandardSd::DrawCentreOfGravity()
{
    DrawWhiteText(points_.gwcgLabel, "GWCG");
    if (context_->StatusColour(ReadAt<int>(data_->raw, SdPermanentData::kCgStatus))) {
        SafeFormat(text_, kTextLength, "%5.1f", static_cast<double>(ReadAt<float>(data_->raw, SdPermanentData::kCg)));
        DrawValueText(points_.gwcgValue, kGreen);
    } else {
        SafeStrCopy(text_, "XXX", kTextLength);
        DrawValueText(points_.gwcgValue, kYellow);
    }
}

void StandardSd::DrawTime()
{
    const int hours = ReadAt<unsigned char>(data_->raw, SdPermanentData::kHours);
    const int minutes = ReadAt<unsigned char>(data_->raw, SdPermanentData::kMinutes);
    if (hours > 24 || minutes > 60) {
        SafeStrCopy(text_, "XX", kTextLength);
        DrawValueText(points_.hours, kAmber);
        DrawValueText(points_.minutes, kAmber);
    } else {
        SafeFormat(text_, kTextLength, "%02d", hours);
        DrawValueText(points_.hours, kGreen);
        SafeFormat(text_, kTextLength, "%02d", minutes);
        DrawValueText(points_.minutes, kGreen);
    }
    DrawCyanText(points_.hoursMark, "H");
}

// Room for strip content that some fits add; this one shows nothing more.
void StandardSd::DrawExtras() {}
