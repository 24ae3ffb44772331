#include "nd/CStationData.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% StationData QN6119 CStationData.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% StationData QN6119 CStationData.cpp $Revision: 1.1 $";

constexpr int kFont = kFontLarge;
constexpr int kSmallFont = kFontSmall;
// From this many hundredths of NM the PFD shows whole miles.
constexpr unsigned kPfdWholeMilesFrom = 1000;

} // namespace

CStationData::CStationData() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CStationData::~CStationData() = default;

void CStationData::Layout()
{
    PercentToPoint(0, 0, label_);
    PercentToPoint(0, 0, pfdLabel_);
    PercentToPoint(40, 0, whole_);
    PercentToPoint(65, 8, hundredths_);
    PercentToPoint(0, 34, crs_);
    PercentToPoint(0, 34, pfdFrequency_);
    PercentToPoint(45, 40, course_);
    PercentToPoint(0, 62, dme_);
    PercentToPoint(32, 68, nm_);
    PercentToPoint(45, 70, ident_);
    PercentToPoint(35, 65, spare_);
}

void CStationData::Text(DisplayPoint at, const char* text, COLORREF colour, int font) const
{
    context_->DrawTextAt(at, text, kBlack, colour, font);
}

void CStationData::FormatCourse(char* buffer, int size, int course)
{
    if (course >= 0 && course <= 360) {
        SafeFormat(buffer, size, "%03d", course);
    } else {
        SafeFormat(buffer, size, "---");
    }
}

void CStationData::SplitFrequency(double frequency, int& whole, int& hundredths)
{
    const int total = SaturateToIntRounded(frequency * 100.0);
    whole = total / 100;
    hundredths = total % 100;
}

void CStationData::DrawCourse(int side, const StationRecord& station)
{
    if (!context_) {
        return;
    }
    COLORREF text = kCyan;
    COLORREF course = kCyan;
    const char* label = nullptr;
    if (station.kind == kKindIls) {
        text = course = kMagenta;
        label = "ILS %1d";
    } else if (station.kind == kKindVor) {
        text = kWhite;
        label = "VOR %1d";
    }
    char buffer[16];
    if (label) {
        SafeFormat(buffer, sizeof buffer, label, side == 0 ? 1 : 2);
        Text(label_, buffer, kWhite, kFont);
    }
    int whole = 0;
    int hundredths = 0;
    SplitFrequency(station.frequency, whole, hundredths);
    if (whole < 1) {
        return;
    }
    SafeFormat(buffer, sizeof buffer, "%3d.", whole);
    Text(whole_, buffer, text, kFont);
    SafeFormat(buffer, sizeof buffer, "%02d", hundredths);
    Text(hundredths_, buffer, text, kSmallFont);
    Text(crs_, "CRS", kWhite, kFont);
    FormatCourse(buffer, sizeof buffer, station.course);
    Text(course_, buffer, course, kFont);
    const auto ident = ReadTextAt<sizeof station.ident>(station.ident, 0);
    Text(ident_, ident.data(), text, kFont);
}

void CStationData::DrawIdentFreqDme(const PfdStationRecord& station)
{
    if (!context_) {
        return;
    }
    if (ReadAt<unsigned char>(station.raw, PfdStationRecord::kReceived) == 0) {
        Text(pfdLabel_, "ILS", kRed, kFont);
        Text(dme_, "DME", kRed, kFont);
        return;
    }
    const auto ident = ReadTextAt<PfdStationRecord::kIdentSize>(station.raw, PfdStationRecord::kIdent);
    Text(pfdLabel_, ident.data(), kMagenta, kFont);
    char buffer[8];
    SafeFormat(buffer, sizeof buffer, "%5.2f", ReadAt<float>(station.raw, PfdStationRecord::kFrequency));
    Text(pfdFrequency_, buffer, kMagenta, kFont);
    const unsigned dme = ReadAt<unsigned short>(station.raw, PfdStationRecord::kDmeDistance);
    if (dme == 0) {
        return;
    }
    if (dme < kPfdWholeMilesFrom) {
        SafeFormat(buffer, sizeof buffer, "%4.1f", dme / 100.0);
    } else {
        SafeFormat(buffer, sizeof buffer, "%4u", dme / 100);
    }
    Text(dme_, buffer, kMagenta, kFont);
    Text(nm_, "NM", kCyan, kSmallFont);
}
