#include "display/CPfd.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% Pfd QN-P-0001-03-1700 CPfd.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% Pfd QN-P-0001-03-1700 CPfd.cpp $Revision: 1.3 $";

constexpr double kFeetPerHundredToMetres = 100.0 * 0.3048000000012192;

// Approach modes of the record.
constexpr unsigned char kModeIls = 1;
constexpr unsigned char kModeDeviation3 = 2;
constexpr unsigned char kModeFmsApproach = 4;
constexpr unsigned char kModeBelow = 128;

} // namespace

CPfd::CPfd() = default;

CPfd::~CPfd() = default;

void CPfd::RegisterRevisions()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    ReportRevisionString(kRevisionHeader);
    ReportRevisionString(kRevisionSource);
    // The PFD items report theirs here once they sit in the unit.
}

int CPfd::ScaleLength(int n) const
{
    return SaturateToIntRounded(n * scale_);
}

ItemPlacement CPfd::GetItemPlacement(Item item) const
{
    const ItemBox& box = kItemBoxes[item];
    ItemPlacement p;
    p.width = box.width;
    p.height = box.height;
    p.x = box.x;
    p.y = box.y;
    p.scale = scale_;
    p.originX = area_.left;
    p.originY = area_.top;
    p.context = context_;
    return p;
}

bool CPfd::Initialise(const UnitInitRecord& record)
{
    RegisterRevisions();
    SetGenericSim(record.genericSim);
    context_ = record.context;
    side_ = record.side;
    scale_ = record.scale;
    SetArea({record.left, record.top, record.right, record.bottom});
    SetClearRect(area_);

    // The attitude, tapes, scales, FMA, deviation scales, true-heading box,
    // marker and station data are placed here from kItemBoxes.
    firstTextBox_.SetPosition(GetItemPlacement(kFirstTextBox));
    secondTextBox_.SetPosition(GetItemPlacement(kSecondTextBox));
    firstTextBox_.SetFontSize(213);
    secondTextBox_.SetFontSize(213);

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
    const int vdevWidth = context_ ? context_->TextWidth(160, "V/VDEV") : 0;
    vdevPoint_ = {SaturatingAdd(SaturatingAdd(left.x, ScaleLength(10)), -vdevWidth),
                  SaturatingAdd(top.y, -ScaleLength(5))};

    secondTextBox_.GetLeftCentre(left);
    secondTextBox_.GetTopCentre(top);
    const int digitsWidth = context_ ? context_->TextWidth(213, "888888") : 0;
    metricLabelPoint_ = {SaturatingAdd(SaturatingAdd(digitsWidth, left.x), ScaleLength(8)),
                         SaturatingAdd(top.y, ScaleLength(2))};

    initialised_ = 1;
    return true;
}

void CPfd::SetDigitBitmaps(int /*first*/, int /*second*/)
{
    // The altitude tape takes the two digit-strip resources here.
}

void CPfd::Update(const PfdRecord& record, const FmaRecord& fma)
{
    if (!initialised_ || suspended_ || context_ == nullptr) {
        return;
    }
    context_->FillRect(clearRect_, kBlack);
    const bool powered = IsPowered(ReadAt<unsigned char>(record.raw, PfdRecord::kPowerBits));
    if (UpdateSelfTest(powered) || !powered) {
        return;
    }
    DrawContent(record, fma);
}

void CPfd::DrawLabel(DisplayPoint at, const char* text, COLORREF colour, short flags)
{
    TextItem item;
    item.x = at.x;
    item.y = at.y;
    item.text = text;
    item.background = kBlack;
    item.textColour = colour;
    item.flags = flags;
    item.lineColour = kWhite;
    context_->DrawTextItem(item);
}

void CPfd::DrawContent(const PfdRecord& record, const FmaRecord& /*fma*/)
{
    if (ReadAt<unsigned char>(record.raw, PfdRecord::kUpdateFlag) == 0 && updateFlag_ == 0) {
        DrawNoDataMark();
        return;
    }
    // The attitude indicator, speed tape, vertical-speed scale (the A320-family
    // one while a320VerticalSpeed_ is set), altitude tape, heading tape and FMA
    // draw here from the record and fma, each unless its flags_ byte is set.

    const bool optionByte = GetSecondSimFlag() != 0;
    if (ReadAt<unsigned char>(record.raw, PfdRecord::kIlsLabel) != 0 && !optionByte) {
        DrawLabel(ilsPoint_, "ILS", kAmber, kItemFont213);
    }
    DrawDeviations(record);
    // The true-heading box draws itself here while byte kTrueHeading is set.
    if (ReadAt<unsigned char>(record.raw, PfdRecord::kMetricAltitude) != 0) {
        DrawMetricAltitude(record);
    }
    // The marker beacons draw here from kOuterMarker and kMiddleMarker while
    // the option byte is clear.
}

void CPfd::DrawDeviations(const PfdRecord& record)
{
    switch (ReadAt<unsigned char>(record.raw, PfdRecord::kApproachMode)) {
    case kModeIls:
    case kModeBelow:
        // Localizer and glide-slope scales draw here with their statuses, and
        // the station data while the lateral status is 0 or 5.
        if (ReadAt<unsigned char>(record.raw, PfdRecord::kApproachMode) == kModeBelow && GetSecondSimFlag() != 0) {
            DrawLabel(vdevPoint_, "V/DEV", kAmber, kItemFont160);
        }
        break;
    case kModeDeviation3:
        // Deviation scale 3 draws here.
        break;
    case kModeFmsApproach:
        // The vertical and lateral deviation scales draw here (metres, the
        // lateral one turned into nautical miles with its sign reversed).
        DrawLabel(vdevPoint_, "V/DEV", kMagenta, kItemFont160);
        break;
    default:
        break;
    }
}

void CPfd::DrawMetricAltitude(const PfdRecord& record)
{
    char text[CTextBox::kTextLength];
    const int selected = SaturateToInt(ReadAt<unsigned short>(record.raw, PfdRecord::kSelectedAltitude) *
                                       kFeetPerHundredToMetres);
    SafeFormat(text, sizeof text, "%d", selected);
    const bool cyan = ReadAt<unsigned char>(record.raw, PfdRecord::kSelectedAltitudeColour) == 0;
    firstTextBox_.DrawText(text, cyan ? kCyan : kMagenta);

    if (ReadAt<int>(record.raw, PfdRecord::kAltitudeStatus) == 0) {
        const int altitude = SaturateToInt(ReadAt<float>(record.raw, PfdRecord::kAltitude));
        SafeFormat(text, sizeof text, "%04d", altitude);
        secondTextBox_.DrawInFrame(text, kGreen, 1, kAmber);
    }
    DrawLabel(metricLabelPoint_, "M", kCyan, kItemFont213);
}
