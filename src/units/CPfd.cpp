/*
 * Paints a primary flight display from two records, one for the flight data and one for the mode
 * annunciator. Initialise has to come first: it stores the context, scale and area, and the item
 * placements and label points are all worked out from these. Update then does its checks and
 * passes both records to DrawContent, which lets the items read the flight record themselves and
 * adds the labels, deviations and metric altitude. Bytes in the record, the item flags and the
 * second sim flag decide what appears on a given draw.
 */
#include "units/CPfd.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

const char* const kRevisionHeader = "%Z% Pfd QN-P-0001-03-1700 CPfd.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% Pfd QN-P-0001-03-1700 CPfd.cpp $Revision: 1.3 $";

// The record holds the selected altitude in hundreds of feet, so one factor covers both steps to
// metres: 350 stands for 35,000 ft.
constexpr double kFeetPerHundredToMetres = 100.0 * kMetresPerDisplayFoot;

// Approach modes of the record.
constexpr unsigned char kModeIls = 1;
constexpr unsigned char kModeDeviation3 = 2;
constexpr unsigned char kModeFmsApproach = 4;
constexpr unsigned char kModeBelow = 128;

// Deviation statuses: the scale or the pointer hidden.
constexpr int kStatusScaleHidden = 5;
constexpr int kStatusPointerHidden = 6;
// Metres to nautical miles, the sign reversed for the lateral scale.
constexpr double kMetresToNmReversed = -kMetresToNm;

} // namespace

CPfd::CPfd() = default;

CPfd::~CPfd() = default;

void CPfd::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

// The static flag is shared by all CPfd objects, so only the items of the first one report. It is
// set before the calls, and a second display returns at once.
void CPfd::RegisterItemRevisions()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    speedTape_.RegisterRevisions();
    fma_.RegisterRevisions();
    attitude_.RegisterRevisions();
    altitudeTape_.RegisterRevisions();
    verticalSpeed_.RegisterRevisions();
    a320VerticalSpeedScale_.RegisterRevisions();
    headingTape_.RegisterRevisions();
    trueHeadingBox_.RegisterRevisions();
    marker_.RegisterRevisions();
}

int CPfd::ScaleLength(int n) const
{
    return SaturateToIntRounded(n * scale_);
}

// Converts a row of percentages into a placement inside the unit. The table is indexed unchecked,
// so item must be below kItemCount, and its rows must stay in the order of the Item enum. The
// row's vertical mark travels in flag2.
ItemPlacement CPfd::GetItemPlacement(Item item) const
{
    const ItemBox& box = kItemBoxes[item];
    ItemPlacement p = PlacementOn(context_, scale_, area_.left, area_.top, box.width, box.height, box.x, box.y);
    p.flag2 = box.vertical ? 1 : 0;
    return p;
}

bool CPfd::Initialise(const UnitInitRecord& record)
{
    RegisterRevisions();
    RegisterItemRevisions();
    SetGenericSim(record.genericSim);
    // Context, scale and area must be stored before the first GetItemPlacement call below, because
    // that method reads these members and not the record.
    context_ = record.context;
    side_ = record.side;
    scale_ = record.scale;
    SetArea({record.left, record.top, record.right, record.bottom});
    SetClearRect(area_);

    fma_.SetPosition(GetItemPlacement(kFma));
    speedTape_.SetPosition(GetItemPlacement(kSpeedTape));
    speedTape_.SetName("SPD");
    speedTape_.SetMaskLimit(area_);
    altitudeTape_.SetPosition(GetItemPlacement(kAltitudeTape));
    altitudeTape_.SetName("ALT");
    altitudeTape_.SetMaskLimit(area_);
    headingTape_.SetPosition(GetItemPlacement(kHeadingTape));
    headingTape_.SetName("HDG");
    verticalSpeed_.SetPosition(GetItemPlacement(kVerticalSpeed));
    a320VerticalSpeedScale_.SetPosition(GetItemPlacement(kA320VerticalSpeed));
    attitude_.SetPosition(GetItemPlacement(kAttitude));
    // Half ranges, applied as minus to plus. The third and fourth are feet turned into metres, 499
    // ft being about 152 m, so their inputs must be in metres. The last matches the nautical miles
    // that DrawDeviations asks for in mode 4.
    static constexpr double kRanges[5] = {1.6, 0.8, 499.0 / kFeetPerMetre, 998.0 / kFeetPerMetre, 0.2};
    for (int i = 0; i < 5; ++i) {
        deviation_[i].SetScale(-kRanges[i], kRanges[i], 4);
        // The cast relies on kDeviation1 to kDeviation5 being consecutive: i = 4 gives
        // kDeviation5.
        deviation_[i].SetPosition(GetItemPlacement(static_cast<Item>(kDeviation1 + i)));
    }
    deviation_[2].SetCircleOption();
    deviation_[3].SetBoxOption();
    deviation_[4].SetBoxOption();
    trueHeadingBox_.SetPosition(GetItemPlacement(kTrueHeadingBox));
    marker_.SetPosition(GetItemPlacement(kMarker));
    stationData_.SetPosition(GetItemPlacement(kStationData));
    firstTextBox_.SetPosition(GetItemPlacement(kFirstTextBox));
    secondTextBox_.SetPosition(GetItemPlacement(kSecondTextBox));
    firstTextBox_.SetFontSize(kFontLarge);
    secondTextBox_.SetFontSize(kFontLarge);

    // The label points hang off the deviation scales' boxes.
    CBaseDisplayItem localizer;
    localizer.SetPosition(GetItemPlacement(kDeviation1));
    localizer.GetRightCentre(ilsPoint_);

    CBaseDisplayItem vertical;
    vertical.SetPosition(GetItemPlacement(kDeviation4));
    DisplayPoint left;
    DisplayPoint top;
    vertical.GetLeftCentre(left);
    vertical.GetTopCentre(top);
    const int vdevWidth = context_ ? context_->TextWidth(kFontSmall, "V/VDEV") : 0;
    // The text width is subtracted so that the label ends near the scale's left edge. With scale
    // 1, a left edge at 300 and a width of 40, x is 300 + 10 - 40 = 270. A null context measures
    // as width 0.
    vdevPoint_ = {SaturatingAdd(SaturatingAdd(left.x, ScaleLength(10)), -vdevWidth),
                  SaturatingAdd(top.y, -ScaleLength(5))};

    secondTextBox_.GetLeftCentre(left);
    secondTextBox_.GetTopCentre(top);
    const int digitsWidth = context_ ? context_->TextWidth(kFontLarge, "888888") : 0;
    // Room for six digits is left before the unit letter, so it does not move with the number
    // shown. With a left edge at 100, a width of 90 and scale 1, x is 90 + 100 + 8 = 198.
    metricLabelPoint_ = {SaturatingAdd(SaturatingAdd(digitsWidth, left.x), ScaleLength(8)),
                         SaturatingAdd(top.y, ScaleLength(2))};

    // Set last, since Update draws nothing until this is set and so cannot meet half-placed items.
    initialised_ = 1;
    return true;
}

void CPfd::SetDigitBitmaps(int first, int second)
{
    altitudeTape_.CreateDigitBitmaps(first);
    altitudeTape_.SetFont(second);
}

// The null check on the context here is what lets DrawLabel use it unchecked. Clearing and the
// power check come before any drawing, so an unpowered display gets no items.
void CPfd::Update(const PfdRecord& record, const FmaRecord& fma)
{
    if (!initialised_ || suspended_ || context_ == nullptr) {
        return;
    }
    if (!ClearAndCheckPower(clearRect_, IsPowered(ReadAt<unsigned char>(record.raw, PfdRecord::kPowerBits)))) {
        return;
    }
    DrawContent(record, fma);
}

void CPfd::DrawLabel(DisplayPoint at, const char* text, COLORREF colour, short flags)
{
    context_->DrawLinedText(at.x, at.y, text, kBlack, colour, flags);
}

// An item is drawn while its flag is 0. Painting goes straight to the context, so the order of
// calls decides what lies on top where boxes overlap.
void CPfd::DrawContent(const PfdRecord& record, const FmaRecord& fma)
{
    if (!HasDataOrMark(ReadAt<unsigned char>(record.raw, PfdRecord::kUpdateFlag))) {
        return;
    }
    if (flags_[kFlagAttitude] == 0) {
        attitude_.Update(&record);
    }
    if (flags_[kFlagSpeedTape] == 0) {
        speedTape_.Update(&record);
    }
    if (flags_[kFlagVerticalSpeed] == 0) {
        // The two vertical-speed scales occupy almost the same box, so only one may be drawn.
        if (a320VerticalSpeed_) {
            a320VerticalSpeedScale_.Update(&record);
        } else {
            verticalSpeed_.Update(&record);
        }
    }
    if (flags_[kFlagAltitudeTape] == 0) {
        altitudeTape_.Update(&record);
    }
    if (flags_[kFlagHeadingTape] == 0) {
        headingTape_.Update(&record);
    }
    if (flags_[kFlagFma] == 0) {
        fma_.Update(&fma);
    }

    // A nonzero second sim flag removes the ILS label and the markers here, and in DrawDeviations
    // it adds the amber V/DEV label in mode 128.
    const bool optionByte = GetSecondSimFlag() != 0;
    if (ReadAt<unsigned char>(record.raw, PfdRecord::kIlsLabel) != 0 && !optionByte) {
        DrawLabel(ilsPoint_, "ILS", kAmber, kItemFont213);
    }
    DrawDeviations(record);
    // Has to follow the deviations: this box spans 35 to 42 percent across and 78 to 82 down,
    // inside the localizer's 21.5 to 70.5 and 78 to 83, and would otherwise be painted over.
    if (ReadAt<unsigned char>(record.raw, PfdRecord::kTrueHeading) != 0) {
        trueHeadingBox_.Draw();
    }
    if (ReadAt<unsigned char>(record.raw, PfdRecord::kMetricAltitude) != 0) {
        DrawMetricAltitude(record);
    }
    if (!optionByte) {
        marker_.Draw(ReadAt<unsigned char>(record.raw, PfdRecord::kOuterMarker),
                     ReadAt<unsigned char>(record.raw, PfdRecord::kMiddleMarker));
    }
}

// The mode byte is compared as a whole value and not as bits, so 1, 2, 4 and 128 each select a
// layout, while 0 or 3 draws no deviation at all.
void CPfd::DrawDeviations(const PfdRecord& record)
{
    const unsigned char mode = ReadAt<unsigned char>(record.raw, PfdRecord::kApproachMode);
    const float lateral = ReadAt<float>(record.raw, PfdRecord::kLateralDeviation);
    const int lateralStatus = ReadAt<int>(record.raw, PfdRecord::kLateralDeviationStatus);
    const float vertical = ReadAt<float>(record.raw, PfdRecord::kVerticalDeviation);
    const int verticalStatus = ReadAt<int>(record.raw, PfdRecord::kVerticalDeviationStatus);
    switch (mode) {
    case kModeIls:
    case kModeBelow:
        deviation_[0].DrawWithStatus(lateral, lateralStatus, lateralStatus == kStatusScaleHidden);
        deviation_[1].DrawWithStatus(vertical, verticalStatus, verticalStatus == kStatusScaleHidden);
        // Station data depends on the lateral status alone: 0 and 5 show it, while 6, for example,
        // leaves it out even if the vertical status is 0.
        if (lateralStatus == 0 || lateralStatus == kStatusScaleHidden) {
            stationData_.DrawIdentFreqDme(record.Station());
        }
        if (mode == kModeBelow && GetSecondSimFlag() != 0) {
            DrawLabel(vdevPoint_, "V/DEV", kAmber, kItemFont160);
        }
        break;
    case kModeDeviation3:
        // Here the status becomes a yes or no for the pointer: 6 gives false and every other value
        // true.
        deviation_[2].Draw(ReadAt<float>(record.raw, PfdRecord::kDeviation3),
                           ReadAt<int>(record.raw, PfdRecord::kDeviation3Status) != kStatusPointerHidden);
        break;
    case kModeFmsApproach:
        deviation_[3].DrawScaled(vertical, verticalStatus, 1.0);
        // The negative factor flips the side as well as the unit: 185.2 m becomes -0.1 nautical
        // miles, half of this scale's 0.2 range.
        deviation_[4].DrawScaled(lateral, lateralStatus, kMetresToNmReversed);
        DrawLabel(vdevPoint_, "V/DEV", kMagenta, kItemFont160);
        break;
    default:
        break;
    }
}

// Draws selected and current altitude in metres. The current altitude is printed without a
// conversion factor, so it must already be in metres, unlike the selected one.
void CPfd::DrawMetricAltitude(const PfdRecord& record)
{
    char text[CTextBox::kTextLength];
    const int selected = TruncateShown(ReadAt<unsigned short>(record.raw, PfdRecord::kSelectedAltitude) *
                                       kFeetPerHundredToMetres);
    SafeFormat(text, sizeof text, "%d", selected);
    const bool cyan = ReadAt<unsigned char>(record.raw, PfdRecord::kSelectedAltitudeColour) == 0;
    firstTextBox_.DrawText(text, cyan ? kCyan : kMagenta);

    // A nonzero status leaves out only the current altitude; the selected value above and the unit
    // letter below are still drawn.
    if (ReadAt<int>(record.raw, PfdRecord::kAltitudeStatus) == 0) {
        const int altitude = TruncateShown(ReadAt<float>(record.raw, PfdRecord::kAltitude));
        // Padded with zeros to four places, a minus sign included: 85 shows as 0085 and -50 as
        // -050.
        SafeFormat(text, sizeof text, "%04d", altitude);
        secondTextBox_.DrawInFrame(text, kGreen, 1, kAmber);
    }
    DrawLabel(metricLabelPoint_, "M", kCyan, kItemFont213);
}
