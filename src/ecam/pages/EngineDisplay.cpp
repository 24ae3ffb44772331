/*
 * Draws an engine display from one EwdEngineRecord per call, in either an EPR or an N1 layout.
 * SetLayout has to come first: it places the items of both layouts and works out the text anchors
 * in pixels, or refuses the area, after which Update draws nothing. Update picks the layout from
 * the engine type, stores it in eprLayout_ and calls the Draw methods, several of which use that
 * flag to choose their item. They take their values from the record's raw bytes by offset, and
 * idleMark_ carries the timing of the IDLE flash from call to call.
 */
#include "ecam/pages/EngineDisplay.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% EngineDisplay QN-P-0001-03-1802 EngineDisplay.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% EngineDisplay QN-P-0001-03-1802 EngineDisplay.cpp $Revision: 1.1 $";

using R = EwdEngineRecord;

// A centred text has its anchor in the middle, so texts of different length can share the x of the
// limit column. The left forms simply leave out kItemCentre.
constexpr short kCentred213 = kItemCentre | kItemFont213;
constexpr short kCentred160 = kItemCentre | kItemFont160;
constexpr short kLeft213 = kItemFont213;
constexpr short kLeft160 = kItemFont160;

// Offset for engine n, 0 or 1, in a field that holds a value with its status. Callers find the
// status as an int four bytes on, directly behind the float.
std::size_t Pair(std::size_t field, int n)
{
    return field + R::kPairStride * static_cast<std::size_t>(n);
}

// The same for fields with one bare word per engine and no status, such as the EGT thresholds.
std::size_t Word(std::size_t field, int n)
{
    return field + R::kWordStride * static_cast<std::size_t>(n);
}

template <typename T>
T Read(const EwdEngineRecord& r, std::size_t offset)
{
    return ReadAt<T>(r.raw, offset);
}

// int(n x scale), truncated toward zero.
int Scaled(double scale, int n)
{
    // Scale 0.5 turns 41 into 20, not 21. A product outside the range of int is clamped instead of
    // overflowing.
    return SaturateToInt(n * scale);
}

DisplayPoint At(int x, int y)
{
    return {x, y};
}

} // namespace

EngineDisplay::EngineDisplay() = default;

EngineDisplay::~EngineDisplay() = default;

void EngineDisplay::RegisterRevisions()
{
    // Once per run, whichever unit lays its display out first.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    ReportRevisions(nullptr, {kRevisionSource, kRevisionHeader});
    n1N1_[0].RegisterRevisions();
    egtN1_[0].RegisterRevisions();
    flapSlat_.RegisterRevisions();
    centre2_.RegisterRevisions();
    n2_[0].RegisterRevisions();
    fuelFlow_[0].RegisterRevisions();
}

void EngineDisplay::SetLayout(const UnitAreaRecord& record)
{
    RegisterRevisions();
    // The items lay out in plain pixel arithmetic: an area far off any picture
    // is refused, and the display then draws nothing.
    const int corners[] = {record.left, record.top, record.right, record.bottom};
    // One edge out of range refuses the whole area. Context and anchors of an earlier layout
    // remain stored, but Update does not use them while laidOut_ is false.
    for (int c : corners) {
        if (c < -kMaxCoordinate || c > kMaxCoordinate) {
            laidOut_ = false;
            return;
        }
    }
    // A null pointer leaves the simulation object that was set before in place.
    if (record.genericSim != nullptr) {
        SetGenericSim(record.genericSim);
    }
    SetContext(record.context);
    SetArea({record.left, record.top, record.right, record.bottom});
    SetClearRect({SaturatingAdd(record.left, -2), SaturatingAdd(record.top, -2), SaturatingAdd(record.right, 2),
                  SaturatingAdd(record.bottom, 2)});

    // Sizes and positions are given as shares of the unit's picture, with 100 by 100 at 0, 0
    // covering all of it.
    const auto place = [&record](double width, double height, double x, double y) {
        return PlacementOn(record.context, record.scale, record.left, record.top, width, height, x, y);
    };
    // Both sets are placed because the engine type is not known until Update. Left and right
    // mirror each other about 50: the N1 set spans 15 to 35 and 65 to 85, the EPR set 20 to 40 and
    // 60 to 80.
    for (int n = 0; n < 2; ++n) {
        n1N1_[n].SetPosition(place(20, 20, n == 0 ? 15 : 65, 5));
        n1Epr_[n].SetPosition(place(20, 20, n == 0 ? 20 : 60, 40));
    }
    centre2_.SetPosition(place(100, 100, 0, 0));
    centre1_.SetFlag();
    centre1_.SetPosition(place(100, 100, 0, 0));
    for (int n = 0; n < 2; ++n) {
        egtN1_[n].SetPosition(place(20, 20, n == 0 ? 15 : 65, 26));
        egtEpr_[n].SetPosition(place(20, 20, n == 0 ? 20 : 60, 26));
    }
    flapSlat_.SetPosition(place(42, 12, 55, 58));
    for (int n = 0; n < 2; ++n) {
        n2_[n].SetPosition(place(10, 10, n == 0 ? 20 : 70, 43));
        fuelFlow_[n].SetPosition(place(10, 10, n == 0 ? 20 : 70, 50));
        epr_[n].SetPosition(place(20, 20, n == 0 ? 20 : 60, 5));
        // Both kinds of side value may share one place, since Update draws the first for type 0
        // and the second for type 2.
        sideValues1_[n].SetPosition(place(10, 10, n == 0 ? 3 : 87, 48));
        sideValues2_[n].SetPosition(place(10, 10, n == 0 ? 3 : 87, 48));
        eprFuelFlow_[n].SetPosition(place(10, 10, n == 0 ? 5 : 85, 30));
    }

    // The items never draw larger than scale 1; the texts stay with them.
    const double s = record.scale > 1.0 ? 1.0 : record.scale;
    const int L = record.left;
    const int T = record.top;
    const int column = SaturatingAdd(L, Scaled(s, 740));
    Anchors& a = anchors_;
    a.n1Limit = At(column, SaturatingAdd(T, Scaled(s, 40)));
    a.n1ModeText = At(column, SaturatingAdd(T, Scaled(s, 10)));
    a.eprModeText = At(column, SaturatingAdd(T, Scaled(s, 40)));
    a.eprLimit = At(column, SaturatingAdd(T, Scaled(s, 70)));
    // Far enough in that the sign ends inside the unit's right edge.
    a.n1Percent = At(SaturatingAdd(a.n1Limit.x, Scaled(s, 41)), SaturatingAdd(a.n1Limit.y, Scaled(s, 5)));
    a.eprPercent = At(SaturatingAdd(a.eprLimit.x, Scaled(s, 33)), a.eprLimit.y);
    a.n1Flex = At(column, SaturatingAdd(a.n1Limit.y, Scaled(s, 35)));
    a.n1FlexDegree = At(SaturatingAdd(column, Scaled(s, 20)), SaturatingAdd(a.n1Flex.y, Scaled(s, 5)));
    a.eprFlex = At(column, SaturatingAdd(a.eprLimit.y, Scaled(s, 35)));
    a.eprFlexDegree = At(SaturatingAdd(column, Scaled(s, 20)), a.eprFlex.y);
    const int fobRow = SaturatingAdd(T, Scaled(s, 510));
    a.fobValue = At(SaturatingAdd(L, Scaled(s, 100)), fobRow);
    a.fobUnit = At(SaturatingAdd(L, Scaled(s, 210)), fobRow);
    a.fobLabel = At(SaturatingAdd(L, Scaled(s, 10)), fobRow);
    a.idle = At(SaturatingAdd(L, SaturatingSpan(L, record.right) / 2), SaturatingAdd(T, Scaled(s, 40)));
    a.alphaFloor = At(SaturatingAdd(L, Scaled(s, 2)), SaturatingAdd(T, Scaled(s, 10)));
    // Hangs on the EPR flex row. With scale 1 and the area at 0, 0 that row is at 105, so the box
    // runs from 690 to 792 across and from 15 to 135 down.
    a.n1ModeBox = {SaturatingAdd(column, -Scaled(s, 50)), SaturatingAdd(a.eprFlex.y, -Scaled(s, 90)),
                   SaturatingAdd(column, Scaled(s, 52)), SaturatingAdd(a.eprFlex.y, Scaled(s, 30))};
    // Slightly wider than the box but less high: in the same example 688 to 797 across and 45 to
    // 115 down. Filled with black, it cuts the box's sides and leaves an upper and a lower
    // bracket.
    a.n1ModeBand = {SaturatingAdd(a.n1ModeBox.left, -Scaled(s, 2)), SaturatingAdd(a.n1ModeBox.top, Scaled(s, 30)),
                    SaturatingAdd(a.n1ModeBox.right, Scaled(s, 5)),
                    SaturatingAdd(a.n1ModeBox.bottom, -Scaled(s, 20))};
    a.n1ModeLabel = At(column, SaturatingAdd(a.n1ModeBox.top, Scaled(s, 3)));

    // Only a starting value; the next Update sets it from the engine type before anything reads
    // it.
    eprLayout_ = false;
    laidOut_ = true;
}

void EngineDisplay::Text(DisplayPoint at, const char* text, COLORREF colour, short flags)
{
    context_->DrawTextItem({at.x, at.y, text, kBlack, colour, flags, kWhite});
}

void EngineDisplay::Update(const EwdEngineRecord* record, const void* /*unused*/)
{
    // SetLayout accepts a record whose context is null, so the context is tested here too. The
    // Draw methods and Text then use context_ without a check.
    if (!laidOut_ || record == nullptr || context_ == nullptr) {
        return;
    }
    const EwdEngineRecord& r = *record;
    const int type = Read<int>(r, R::kEngineType);
    centre2_.Update(type, Read<unsigned char>(r, R::kFuelUnits) != 0);
    // Has to be set before the Draw calls, because the N1, EGT and fuel flow methods read it to
    // choose between the two sets of items. Types other than 0 and 2 get the N1 layout.
    eprLayout_ = type == 0 || type == 2;

    if (eprLayout_) {
        for (int n = 0; n < 2; ++n) {
            DrawEprDial(r, n);
        }
        for (int n = 0; n < 2; ++n) {
            // The avail mark goes to the EPR dial in this layout, so the N1 dial is told to leave
            // it out.
            DrawN1Dial(r, n, false);
        }
        for (int n = 0; n < 2; ++n) {
            DrawEgtDial(r, n);
        }
        for (int n = 0; n < 2; ++n) {
            // Type 0 shows N3 beside the dials and type 2 shows N2. Value and status must come
            // from the same field, so the choice is repeated for the status.
            const float value = Read<float>(r, Pair(type == 0 ? R::kN3 : R::kN2, n));
            const int status = Read<int>(r, Pair(type == 0 ? R::kN3 : R::kN2, n) + 4);
            if (type == 0) {
                sideValues1_[n].Update(value, status);
            } else {
                sideValues2_[n].Draw(value, status, "N2");
            }
        }
        for (int n = 0; n < 2; ++n) {
            DrawFuelFlow(r, n);
        }
        DrawEprThrustLimit(r);
        DrawFuelOnBoard(r);
        DrawFlapSlat(r);
    } else {
        for (int n = 0; n < 2; ++n) {
            DrawN1Dial(r, n, true);
        }
        for (int n = 0; n < 2; ++n) {
            DrawEgtDial(r, n);
        }
        DrawFlapSlat(r);
        for (int n = 0; n < 2; ++n) {
            n2_[n].DrawN2(Read<float>(r, Pair(R::kN2, n)), Read<int>(r, Pair(R::kN2, n) + 4));
        }
        for (int n = 0; n < 2; ++n) {
            DrawFuelFlow(r, n);
        }
        DrawN1ThrustLimit(r);
        DrawFuelOnBoard(r);
    }
    // Common to both layouts and drawn last, so these texts end up on top.
    DrawIdle(r);
    DrawAlphaFloor(r);
}

void EngineDisplay::DrawEprDial(const EwdEngineRecord& r, int n)
{
    EprRecord epr;
    epr.epr = Read<float>(r, Pair(R::kEpr, n));
    epr.status = Read<int>(r, Pair(R::kEpr, n) + 4);
    // The marker counts only when its own status is 0; otherwise the dial gets a command of 0.
    epr.command = Read<int>(r, Pair(R::kMarkerStatus, n)) == 0 ? Read<float>(r, Pair(R::kMarker, n)) : 0.0;
    epr.trendOrTarget = Read<float>(r, Word(R::kEprOffset, n));
    // Copies the limits as one run of bytes that starts at max. The fields of EprRecord from max
    // onwards must therefore keep the order and types of the limits in the engine record.
    std::memcpy(&epr.max, r.raw + R::kEprLimits + R::kLimitStride * static_cast<std::size_t>(n), R::kLimitsSize);
    epr.avail = Read<unsigned char>(r, R::kAvail + static_cast<std::size_t>(n));
    epr_[n].Update(epr);
}

void EngineDisplay::DrawN1Dial(const EwdEngineRecord& r, int n, bool availEnabled)
{
    N1Record n1;
    n1.n1 = Read<float>(r, Pair(R::kN1, n));
    n1.status = Read<int>(r, Pair(R::kN1, n) + 4);
    n1.command = Read<int>(r, Pair(R::kMarkerStatus, n)) == 0 ? Read<float>(r, Pair(R::kMarker, n)) : 0.0;
    n1.trend = Read<float>(r, Word(R::kN1Offset, n));
    std::memcpy(&n1.max, r.raw + R::kN1Limits + R::kLimitStride * static_cast<std::size_t>(n), R::kLimitsSize);
    n1.avail = availEnabled ? Read<unsigned char>(r, R::kAvail + static_cast<std::size_t>(n)) : 0;
    // The N1 dial is the secondary one in the EPR layout and is drawn there without its box.
    n1.noBox = eprLayout_ ? 1 : 0;
    (eprLayout_ ? n1Epr_[n] : n1N1_[n]).Update(n1);
}

void EngineDisplay::DrawEgtDial(const EwdEngineRecord& r, int n)
{
    EgtRecord egt;
    egt.amberThreshold = Read<float>(r, Word(R::kEgtAmber, n));
    egt.redThreshold = Read<float>(r, Word(R::kEgtRed, n));
    egt.egt = Read<float>(r, Pair(R::kEgt, n));
    egt.status = Read<int>(r, Pair(R::kEgt, n) + 4);
    (eprLayout_ ? egtEpr_[n] : egtN1_[n]).Update(&egt);
}

void EngineDisplay::DrawFuelFlow(const EwdEngineRecord& r, int n)
{
    const std::size_t pair = Pair(R::kFuelFlow1, n);
    const float value = Read<float>(r, pair);
    const int status = Read<int>(r, pair + 4);
    if (eprLayout_) {
        // The EPR item is handed the unit flag with the value, true meaning pounds. The N1 item
        // gets the value and status alone.
        eprFuelFlow_[n].DrawFuelFlow(value, status, Read<unsigned char>(r, R::kFuelUnits) != 0);
    } else {
        fuelFlow_[n].Draw(value, status);
    }
}

void EngineDisplay::DrawFlapSlat(const EwdEngineRecord& r)
{
    FlapSlatRecord flaps;
    flaps.configuration = Read<unsigned char>(r, R::kFlapPosition);
    flaps.targetsHidden = Read<unsigned char>(r, R::kFlapTargetsHidden);
    flaps.flap = Read<float>(r, R::kFlapActual);
    flaps.slat = Read<float>(r, R::kSlatActual);
    flaps.flapTarget = Read<float>(r, R::kFlapTarget);
    flaps.slatTarget = Read<float>(r, R::kSlatTarget);
    flaps.stateBits = Read<unsigned char>(r, R::kFlapStateBits);
    // The same flag that blinks the IDLE text, so both flash in step.
    flaps.flash = GetSimFlag();
    flapSlat_.Update(&flaps);
}

void EngineDisplay::DrawFlex(const EwdEngineRecord& r, DisplayPoint value, DisplayPoint degree)
{
    // The flex temperature is optional; when it is not shown, the degree sign has to go as well,
    // so both are skipped together.
    if (Read<unsigned char>(r, R::kFlexShown) == 0) {
        return;
    }
    char text[16];
    // Converting to int drops the fraction, so 54.9 shows as 54. An int needs at most 11
    // characters and the terminator, which fits in 16.
    SafeFormat(text, sizeof text, "%d", SaturateToInt(Read<float>(r, R::kFlexTemperature)));
    Text(value, text, kGreen, kCentred213);
    Text(degree, context_->GetCelsiusMarker(), kCyan, kLeft160);
}

void EngineDisplay::DrawN1ThrustLimit(const EwdEngineRecord& r)
{
    // A status other than 0 drops the whole block, including the mode text and the flex
    // temperature, not just the number.
    if (Read<int>(r, R::kLimitStatus) != 0) {
        return;
    }
    const auto mode = ReadTextAt<R::kModeTextSize>(r.raw, R::kModeText);
    Text(anchors_.n1ModeText, mode.data(), kCyan, kCentred213);
    ValueItem limit;
    limit.x = anchors_.n1Limit.x;
    limit.y = anchors_.n1Limit.y;
    limit.value = Read<float>(r, R::kThrustLimit);
    // The record's status was tested above, so it is known to be 0 at this point.
    limit.status = 0;
    limit.background = kBlack;
    limit.flags = kItemCentre | kItemFont213 | kItemTenths;
    limit.lineColour = kWhite;
    context_->DrawValue(limit);
    Text(anchors_.n1Percent, "%", kCyan, kLeft160);
    DrawFlex(r, anchors_.n1Flex, anchors_.n1FlexDegree);
}

void EngineDisplay::DrawEprThrustLimit(const EwdEngineRecord& r)
{
    const bool n1Mode = Read<unsigned char>(r, R::kN1Mode) != 0;
    // The black band covers the rows where the limit and flex texts stand, so box and band have to
    // be drawn before them. Coming ahead of the status test, the N1 MODE sign also shows when the
    // limit itself is not valid.
    if (n1Mode) {
        context_->DrawRectOutline(anchors_.n1ModeBox, 1, kWhite);
        context_->FillWithColour(anchors_.n1ModeBand, kBlack);
        Text(anchors_.n1ModeLabel, "N1 MODE", kWhite, kCentred160);
    }
    if (Read<int>(r, R::kLimitStatus) != 0) {
        return;
    }
    const auto mode = ReadTextAt<R::kModeTextSize>(r.raw, R::kModeText);
    Text(anchors_.eprModeText, mode.data(), kCyan, kCentred213);
    DrawFlex(r, anchors_.eprFlex, anchors_.eprFlexDegree);
    // Wide enough for any float, NaN and the infinities.
    char text[64];
    // One field carries either quantity. In N1 mode 87.46 is a percentage and prints as 87.5 with
    // one decimal; otherwise 1.4567 is an EPR and prints as 1.457.
    SafeFormat(text, sizeof text, n1Mode ? "%5.1f" : "%5.3f", static_cast<double>(Read<float>(r, R::kThrustLimit)));
    Text(anchors_.eprLimit, text, kGreen, kCentred213);
    if (n1Mode) {
        Text(anchors_.eprPercent, "%", kCyan, kLeft160);
    }
}

void EngineDisplay::DrawFuelOnBoard(const EwdEngineRecord& r)
{
    ValueItem fob;
    fob.x = anchors_.fobValue.x;
    fob.y = anchors_.fobValue.y;
    fob.value = Read<float>(r, R::kFuelOnBoard);
    // The status travels with the value and is not tested here, so the unit and the label below
    // are drawn whatever it is.
    fob.status = Read<int>(r, R::kFuelOnBoard + 4);
    fob.background = kBlack;
    fob.flags = kItemFont213;
    fob.lineColour = kWhite;
    context_->DrawValueOrCrosses(fob);
    Text(anchors_.fobUnit, Read<unsigned char>(r, R::kFuelUnits) != 0 ? "LBS" : "KG", kCyan, kLeft160);
    Text(anchors_.fobLabel, "FOB :", kWhite, kLeft213);
}

void EngineDisplay::DrawIdle(const EwdEngineRecord& r)
{
    if (Read<unsigned char>(r, R::kIdle) == 0) {
        // The counter runs modulo 2^32, and so does the mark.
        idleMark_ = WrappingAdd(GetFrameCounter(), kIdleFlashFrames);
        return;
    }
    // Until the counter reaches the mark, the text is left out whenever the flag is set, which
    // makes it flash. After that the first test fails and IDLE stays steady.
    if (GetFrameCounter() < idleMark_ && GetSimFlag() != 0) {
        return;
    }
    Text(anchors_.idle, "IDLE", kGreen, kCentred160);
}

void EngineDisplay::DrawAlphaFloor(const EwdEngineRecord& r)
{
    // Needs no timing or state: the text shows in every call whose record has the flag set.
    if (Read<unsigned char>(r, R::kAlphaFloor) != 0) {
        Text(anchors_.alphaFloor, "ALPHA FLOOR", kAmber, kLeft160);
    }
}
