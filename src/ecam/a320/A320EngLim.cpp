/*
 * Draws the thrust-limit readout from an engine record: limit mode, limit value, flexible-takeoff
 * temperature and N1 MODE box. Layout turns percentages and scaled design units into the points
 * and rectangles, so it has to run before Draw. Draw picks the EPR or N1 form from the engine
 * type, lets a failed limit replace everything, then puts the box or temperature down before the
 * value. The private drawing methods share the Layout points and send their text through one
 * helper.
 */
#include "ecam/a320/A320EngLim.h"

#include "display/CBaseDisplay.h"
#include "display/FontCodes.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"

#include <algorithm>

namespace {

const char* const kRevisionSource = "%Z% A320EngLim QN-P-0023 A320EngLim.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% A320EngLim QN-P-0001-02 A320EngLim.h $Revision: 1.1 $";

using R = EwdEngineRecord;

constexpr short kCentred213 = kItemCentre | kItemFont213;
constexpr short kLeft160 = kItemFont160;

// Any status other than these two counts as not valid: the EPR form then shows an amber mode text
// with crosses, while the N1 form leaves out mode and value.
constexpr int kLimitValid = 0;
constexpr int kLimitFailed = 4;

template <typename T>
T Read(const EwdEngineRecord& r, std::size_t offset)
{
    return ReadAt<T>(r.raw, offset);
}

} // namespace

A320EngLim::A320EngLim() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

A320EngLim::~A320EngLim() = default;

void A320EngLim::Layout()
{
    // Design units times the scale, truncated.
    const auto u = [this](int n) { return SaturateToInt(n * scale_); };
    PercentToPoint(10.0, 50.0, mode_);
    PercentToPoint(45.0, 50.0, value_);
    PercentToPoint(77.0, 50.0, flex_);
    PercentToPoint(90.0, 55.0, degree_);
    percent_ = {SaturatingAdd(value_.x, u(33)), SaturatingAdd(value_.y, u(5))};
    box_ = {SaturatingAdd(value_.x, -u(50)), SaturatingAdd(value_.y, -u(50)), SaturatingAdd(value_.x, u(52)),
            SaturatingAdd(value_.y, u(50))};
    // The band runs from 30 design units below the box top to 20 above its bottom and sticks out
    // past both sides. Filling it black therefore cuts the side lines and leaves only the upper
    // and lower ends of the box.
    band_ = {SaturatingAdd(box_.left, -u(2)), SaturatingAdd(box_.top, u(30)), SaturatingAdd(box_.right, u(5)),
             SaturatingAdd(box_.bottom, -u(20))};
    n1ModeLabel_ = {value_.x, SaturatingAdd(box_.top, u(3))};
    CalcBoundingRect(rect_);
    eprForm_ = false;
}

void A320EngLim::Text(DisplayPoint at, const char* text, COLORREF colour, short flags)
{
    context_->DrawTextItem({at.x, at.y, text, kBlack, colour, flags, kWhite});
}

void A320EngLim::Draw(const EwdEngineRecord& r)
{
    if (context_ == nullptr) {
        return;
    }
    const int type = Read<int>(r, R::kEngineType);
    // Negative types and those above 6 take the N1 form, as the odd ones do.
    eprForm_ = type == 0 || type == 2 || type == 4 || type == 6;
    if (Read<int>(r, R::kLimitStatus) == kLimitFailed) {
        Text(mode_, " XX     XX ", kAmber, kCentred213);
        return;
    }
    if (Read<unsigned char>(r, R::kN1Mode) != 0) {
        DrawN1ModeBox();
    } else if (Read<unsigned char>(r, R::kFlexShown) != 0) {
        DrawFlex(r);
    }
    // The value comes last because the black band of the N1 MODE box covers the value's position
    // and would wipe it out.
    DrawLimitValue(r);
}

void A320EngLim::DrawLimitValue(const EwdEngineRecord& r)
{
    if (eprForm_) {
        DrawEprValue(r);
    } else {
        DrawN1Value(r);
    }
}

void A320EngLim::DrawEprValue(const EwdEngineRecord& r)
{
    const bool valid = Read<int>(r, R::kLimitStatus) == kLimitValid;
    const bool n1Mode = Read<unsigned char>(r, R::kN1Mode) != 0;
    // The text stops at its field: the limit status follows it.
    const auto mode = ReadTextAt<R::kModeTextSize>(r.raw, R::kModeText);
    Text(mode_, mode.data(), valid ? kCyan : kAmber, kCentred213);
    if (!valid) {
        Text(value_, " XX ", kAmber, kCentred213);
        return;
    }
    // Wide enough for any float, NaN and the infinities.
    char text[64];
    SafeFormat(text, sizeof text, n1Mode ? "%5.1f" : "%5.3f",
               static_cast<double>(Read<float>(r, R::kThrustLimitA320)));
    // A long mode text ("TOGA LK") reaches past the value's leading blanks:
    // the value and its unit step right just clear of it.
    const int modeRight = mode_.x - context_->TextWidth(kFontLarge, mode.data()) / 2 +
                          context_->TextWidth(kFontLarge, mode.data());
    // With the mode centred at 100 and 160 wide, its right edge is 180. A value centred at 200 and
    // 90 wide starts at 155, so the shift is 25; a mode 80 wide ends at 140 and needs none.
    const int shift = std::max(0, modeRight - (value_.x - context_->TextWidth(kFontLarge, text) / 2));
    Text({SaturatingAdd(value_.x, shift), value_.y}, text, kGreen, kCentred213);
    if (n1Mode) {
        Text({SaturatingAdd(percent_.x, shift), percent_.y}, "%", kCyan, kLeft160);
    }
}

void A320EngLim::DrawN1Value(const EwdEngineRecord& r)
{
    if (Read<int>(r, R::kLimitStatus) != kLimitValid) {
        return;
    }
    const auto mode = ReadTextAt<R::kModeTextSize>(r.raw, R::kModeText);
    Text(mode_, mode.data(), kCyan, kCentred213);
    context_->DrawValue({value_.x, value_.y, Read<float>(r, R::kThrustLimit), 0, kBlack,
                         kItemCentre | kItemFont213 | kItemTenths, kWhite});
    Text(percent_, "%", kCyan, kLeft160);
    // With N1 mode set, Draw has taken the box branch, so the temperature gets on the display from
    // here.
    if (Read<unsigned char>(r, R::kFlexShown) != 0) {
        DrawFlex(r);
    }
}

void A320EngLim::DrawFlex(const EwdEngineRecord& r)
{
    char text[16];
    // The conversion saturates, so the longest result is eleven characters and fits the buffer
    // with its terminator.
    SafeFormat(text, sizeof text, "%d", SaturateToInt(Read<float>(r, R::kFlexTemperature)));
    Text(flex_, text, kGreen, kCentred213);
    Text(degree_, context_->GetCelsiusMarker(), kCyan, kLeft160);
}

void A320EngLim::DrawN1ModeBox()
{
    context_->DrawRectOutline(box_, 1, kWhite);
    // The outline goes first, as the band is what opens its sides.
    context_->FillWithColour(band_, kBlack);
    Text(n1ModeLabel_, "N1 MODE", kWhite, kItemCentre | kItemFont160);
}
