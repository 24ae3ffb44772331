#include "pfd/CStndbyAlt.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% StndbyAlt QN-P-0001-03-1710 CStndbyAlt.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% StndbyAlt QN-P-0001-03-1710 CStndbyAlt.cpp $Revision: 1.4 $";


} // namespace

CStndbyAlt::CStndbyAlt() = default;

CStndbyAlt::~CStndbyAlt() = default;

void CStndbyAlt::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

DisplayPoint CStndbyAlt::FromCorner(int x, int y) const
{
    return {area_.left + x, area_.top + y};
}

DisplayRect CStndbyAlt::RectFromCorner(int left, int top, int right, int bottom) const
{
    return {area_.left + left, area_.top + top, area_.left + right, area_.top + bottom};
}

void CStndbyAlt::Initialise(const UnitInitRecord& record)
{
    SetGenericSim(record.genericSim);
    SetContext(record.context);
    SetArea({record.left, record.top, record.right, record.bottom});
    needle_.centre = {area_.left + areaWidth_ / 2, area_.top + areaHeight_ / 2};
    needle_.longRadius = areaWidth_ * 100 / 320;
    needle_.shortRadius = areaWidth_ * 100 / 640;
    needle_.lastAngle = 0.0;
    // Fixed pixels from the unit's corner: the drum does not scale.
    tenThousandsPoint_ = FromCorner(18, 25);
    thousandsPoint_ = FromCorner(28, 22);
    lastDigitsPoint_ = FromCorner(41, 25);
    baroPoint_ = FromCorner(areaWidth_ / 2, 52);
    flagRect_ = RectFromCorner(18, 25, 33, 37);
    separator1_ = RectFromCorner(23, 24, 27, 38);
    separator2_ = RectFromCorner(39, 24, 40, 38);
    initialised_ = 1;
}

double CStndbyAlt::NeedleAngle(const StandbyRecord& record)
{
    const double feet = record.altitude * kFeetPerMetre;
    thousands_ = TruncateShown(feet) / 1000;
    const double withinThousand = feet - thousands_ * 1000.0;
    return std::fmod(180.0 - withinThousand * degreesPerFoot_, 360.0) * kDegToRad;
}

void CStndbyAlt::Draw(const StandbyRecord& record)
{
    if (!initialised_ || blanked_ || context_ == nullptr) {
        return;
    }
    // An altitude that is no number is shown as failed: flag, needle kept.
    const bool number = std::isfinite(record.altitude);
    if (number) {
        needle_.Erase(context_);
    }
    const double feet = record.altitude * kFeetPerMetre;
    DrawDrum(feet, number ? record.altimeterValid : 0, record.baroSetting);
    if (number) {
        needle_.Draw(context_, NeedleAngle(record));
    }
}

void CStndbyAlt::DrawDrum(double feet, unsigned char valid, int baroSetting)
{
    char baro[kBaroLength];
    SafeFormat(baro, sizeof baro, "%d", baroSetting);
    // A narrower text would leave the old one's edges and box beside it; the
    // drum drawn next restores what the old box shared with it.
    if (std::strcmp(baro, lastBaro_) != 0) {
        if (lastBaro_[0] != '\0') {
            context_->FillWithColour(BaroBox(lastBaro_), kBlack);
        }
        SafeStrCopy(lastBaro_, baro, static_cast<int>(sizeof lastBaro_));
    }
    if (std::isfinite(feet)) {
        char digits[6];
        SafeFormat(digits, sizeof digits, "%05d", TruncateShown(feet));
        const char first[2] = {digits[0], '\0'};
        const char second[2] = {digits[1], '\0'};
        const bool leadingZero = digits[0] == '0';
        context_->DrawTextItem({tenThousandsPoint_.x, tenThousandsPoint_.y, first, kBlack,
                                leadingZero ? kBlack : kWhite, kItemBox | kItemFont160, kWhite});
        context_->DrawTextItem({thousandsPoint_.x, thousandsPoint_.y, second, kBlack,
                                leadingZero && digits[1] == '0' ? kBlack : kWhite, kItemBox | kItemFont213,
                                kWhite});
        context_->DrawTextItem({lastDigitsPoint_.x, lastDigitsPoint_.y, digits + 2, kBlack, kWhite,
                                kItemBox | kItemFont160, kWhite});
    }
    context_->FillWithColour(separator1_, kBlack);
    context_->FillWithColour(separator2_, kBlack);
    if (valid == 0) {
        context_->FillWithColour(flagRect_, kRed);
    } else if (lastValid_ == 0) {
        context_->FillWithColour(flagRect_, kBlack);
    }
    lastValid_ = valid;
    context_->DrawTextItem({baroPoint_.x, baroPoint_.y, baro, kBlack, kWhite,
                            kItemCentre | kItemBox | kItemFont160, kWhite});
}

DisplayRect CStndbyAlt::BaroBox(const char* text)
{
    // The text and its one-pixel box, as the small font draws them centred.
    const int width = context_->TextWidth(kFontSmall, text);
    const int height = context_->TextHeight(kFontSmall, text);
    const int left = baroPoint_.x - width / 2;
    return {left - 2, baroPoint_.y - 1, left + width + 3, baroPoint_.y + height + 2};
}
