/*
 * Draws a wheel as two arcs around its number, with brake temperature, tyre pressure and release
 * marks added according to the update method used. Layout turns the box into the points and arc
 * directions that all drawing uses, so it has to run before an update, and SetNumber supplies the
 * text. The private helpers use context_ unchecked and rely on the public methods to return early
 * when it is null.
 */
#include "ecam/items/Wheel.h"

#include "display/CBaseDisplay.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

const char* const kRevisionHeader = "%Z% Wheel QN7301 Wheel.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% Wheel QN7301 Wheel.cpp $Revision: 1.1 $";

} // namespace

Wheel::Wheel() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

Wheel::~Wheel() = default;

void Wheel::SetNumber(int n)
{
    number_ = n;
    // Numbers below 1 leave the text empty. The five-byte buffer has room for four digits and the
    // terminator.
    if (n >= 1) {
        SafeFormat(numberText_, sizeof numberText_, "%d", n);
    } else {
        numberText_[0] = '\0';
    }
}

void Wheel::Layout()
{
    PercentToPoint(50, 10, temperaturePoint_);
    PercentToPoint(50, 38, numberPoint_);
    PercentToPoint(50, 67, pressurePoint_);
    PercentToPoint(50, 100, bottomPoint_);
    PercentToPoint(50, 0, topPoint_);
    // Far out along each direction: the arc primitive only needs the direction
    // from the centre of the ellipse.
    const double a = 100.0 * bottomPoint_.y;
    // The two pairs of directions each lie 30 degrees either side of opposite axes, 0 and 180
    // degrees, so the flanks of the ellipse stay open.
    lowerStart_ = CBaseDisplay::PolarToXY(a, -30.0 * kDegToRad);
    lowerEnd_ = CBaseDisplay::PolarToXY(a, 30.0 * kDegToRad);
    upperStart_ = CBaseDisplay::PolarToXY(a, 150.0 * kDegToRad);
    upperEnd_ = CBaseDisplay::PolarToXY(a, 210.0 * kDegToRad);
    frame_ = rect_;
    // Tyre pressure arrives in pascals: 1,000,000 Pa comes out as about 145 psi.
    pressureFactor_ = kPsiPerPascal;
    const int s20 = ScaleLength(20);
    releaseLeft_ = {numberPoint_.x - s20, numberPoint_.y};
    releaseRight_ = {numberPoint_.x + s20, numberPoint_.y};
}

COLORREF Wheel::HotArcColour(COLORREF temperatureColour, bool hot)
{
    // The hot flag is tested first, so an amber temperature on a wheel that is not flagged hot
    // still gives a white arc.
    if (!hot) {
        return kWhite;
    }
    return temperatureColour == kAmber ? kAmber : kGreen;
}

void Wheel::DrawArc(COLORREF colour, bool upper)
{
    if (context_ == nullptr) {
        return;
    }
    if (upper) {
        context_->DrawArc(frame_, upperStart_, upperEnd_, thinPenWidth_, colour);
    } else {
        context_->DrawArc(frame_, lowerStart_, lowerEnd_, thinPenWidth_, colour);
    }
}

void Wheel::DrawNumber()
{
    context_->DrawTextCentred(numberPoint_, numberText_, kBlack, kWhite, kFont);
}

void Wheel::DrawPressure(const WheelValues& values)
{
    const COLORREF colour = GetStatusColour(values.pressureStatus);
    context_->DrawIntegerCentred(pressurePoint_, values.tyrePressure * pressureFactor_, kBlack, colour, kFont);
}

void Wheel::DrawReleaseMarks(const WheelValues& values)
{
    if (values.Released()) {
        context_->DrawTextCentred(releaseLeft_, "|||", kBlack, kGreen, kFont);
        context_->DrawTextCentred(releaseRight_, "|||", kBlack, kGreen, kFont);
    }
}

void Wheel::Update(WheelValues values)
{
    if (context_ == nullptr) {
        return;
    }
    // Set before the drawing below, because the digits and the upper arc both take their colour
    // from it.
    temperatureColour_ = GetStatusColour(values.temperatureStatus);
    const int t = RoundToMultiple(5.0, values.brakeTemperature);
    context_->DrawIntegerCentred(temperaturePoint_, t, kBlack, temperatureColour_, kFont);
    DrawNumber();
    DrawPressure(values);
    DrawArc(HotArcColour(temperatureColour_, values.Hot()), true);
    DrawArc(kWhite, false);
    DrawReleaseMarks(values);
}

void Wheel::UpdatePressureOnly(WheelValues values)
{
    if (context_ == nullptr) {
        return;
    }
    DrawPressure(values);
    DrawArc(kWhite, false);
}

void Wheel::UpdateA320(WheelValues values)
{
    if (context_ == nullptr) {
        return;
    }
    // Status 1 puts an amber "XX" in place of the digits and leaves the last temperature and its
    // status as they were.
    if (values.temperatureStatus != 1) {
        const int t = RoundToMultiple(5.0, values.brakeTemperature);
        lastTemperature_ = static_cast<float>(t);
        lastTemperatureStatus_ = values.temperatureStatus;
        ValueItem item;
        item.x = temperaturePoint_.x;
        item.y = temperaturePoint_.y;
        item.value = lastTemperature_;
        item.status = values.temperatureStatus;
        item.background = kBlack;
        item.flags = kItemCentre | kItemFont213;
        item.lineColour = kGreen;
        context_->DrawValue(item);
    } else {
        TextItem item;
        item.x = temperaturePoint_.x;
        item.y = temperaturePoint_.y;
        item.text = "XX";
        item.background = kBlack;
        item.textColour = kAmber;
        item.flags = kItemCentre | kItemFont213;
        item.lineColour = kAmber;
        context_->DrawTextItem(item);
    }
    DrawNumber();
    // This form ignores the hot flag, so the upper arc stays white, and it draws no tyre pressure.
    DrawArc(kWhite, true);
    DrawArc(kWhite, false);
    DrawReleaseMarks(values);
}
