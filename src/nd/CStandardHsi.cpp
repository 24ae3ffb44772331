#include "nd/CStandardHsi.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "shm/NdFmBlock.h"

#include <algorithm>
#include <cfloat>
#include <string>

namespace {

const char* const kRevisionHeader = "%Z% StandardHsi QNXXXX CStandardHsi.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% StandardHsi QNXXXX CStandardHsi.cpp $Revision: 1.3 $";

// A page value handed to the wind item as a float: out-of-range values are
// held at the float's limits instead of overflowing the conversion.
float ToFloat(double value)
{
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    if (value < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}

double PageValue(const NdRecord* record, std::size_t offset)
{
    if (ReadAt<int>(record, offset + 4) != 0) {
        return CStandardHsi::kInvalidValue;
    }
    return ReadAt<float>(record, offset);
}

} // namespace

CStandardHsi::CStandardHsi() = default;

CStandardHsi::~CStandardHsi() = default;

const char* CStandardHsi::GetSourceRevision()
{
    return kRevisionSource;
}

const char* CStandardHsi::GetHeaderRevision()
{
    return kRevisionHeader;
}

void CStandardHsi::Initialise(const UnitInitRecord& record)
{
    context_ = record.context;
    genericSim_ = record.genericSim;
    side_ = LimitInt(0, record.side, 1);
    sideData_ = genericSim_ ? reinterpret_cast<const unsigned char*>(genericSim_) + kGsNdRecord +
                                  kGsNdRecordSize * static_cast<std::size_t>(side_) + NdRecord::kSideData
                            : nullptr;
    wind_.SetPosition(UnitPlacement(record, 28, 11, 0, 0));
    bottomLine_.SetPosition(UnitPlacement(record, 90, 2, 30, 93));
    messageLine1_.SetPosition(UnitPlacement(record, 100, 10, 30, 40));
    messageLine1_.SetColour(kRed);
    messageLine2_.SetPosition(UnitPlacement(record, 100, 10, 30, 40));
    messageLine2_.SetColour(kRed);
}

double CStandardHsi::GetPageValue(int index) const
{
    switch (index) {
    case 1: return pageValue1_;
    case 2: return pageValue2_;
    case 3: return pageValue3_;
    case 4: return pageValue4_;
    default: return 0.0;
    }
}

void CStandardHsi::ReadPageValues(const NdRecord* record)
{
    if (!record) {
        return;
    }
    pageValue1_ = PageValue(record, NdRecord::kHeading);
    pageValue2_ = PageValue(record, NdRecord::kSelectedHeading);
    pageValue3_ = PageValue(record, NdRecord::kTrack);
    pageValue4_ = PageValue(record, NdRecord::kCourse);
}

bool CStandardHsi::FillWindRecord()
{
    if (!sideData_) {
        return false;
    }
    // Offsets are the ND record's; the side data starts 16 bytes into it.
    const auto pair = [this](std::size_t recordOffset) {
        return WindRecord::Pair{ReadAt<float>(sideData_, recordOffset - NdRecord::kSideData),
                                ReadAt<int>(sideData_, recordOffset + 4 - NdRecord::kSideData)};
    };
    windRecord_.pairs[0] = pair(NdRecord::kGroundSpeed);
    windRecord_.pairs[1] = pair(NdRecord::kTrueAirspeed);
    windRecord_.pairs[2] = pair(NdRecord::kHeading);
    windRecord_.pairs[3] = pair(NdRecord::kTrack);
    windRecord_.windSpeed = TruncateShown(ReadAt<float>(sideData_, NdRecord::kWindSpeed - NdRecord::kSideData));
    windRecord_.windDirection = TruncateShown(ReadAt<float>(sideData_, NdRecord::kWindDirection - NdRecord::kSideData));
    return true;
}

void CStandardHsi::DrawSpeedWind()
{
    if (FillWindRecord()) {
        wind_.Draw(windRecord_);
    }
}

void CStandardHsi::DrawSpeedWindWith(double value)
{
    if (FillWindRecord()) {
        windRecord_.pairs[2] = {ToFloat(value), 0};
        wind_.Draw(windRecord_);
    }
}

void CStandardHsi::DrawNavMessage(int side, int top)
{
    if (!genericSim_ || !context_) {
        return;
    }
    const std::size_t block = kGsNdFmBlock + kGsNdFmBlockSize * static_cast<std::size_t>(LimitInt(0, side, 1));
    const auto set = [this, block](std::size_t field) { return ReadAt<unsigned char>(genericSim_, block + field) != 0; };
    // Each message stands where its line has always put it, but only its
    // own letters are drawn: blanks on black would erase the cross-track
    // error and the rose's labels under the line.
    const auto message = [this, top](int column, const char* text, COLORREF colour) {
        const std::string blanks(static_cast<std::size_t>(column), ' ');
        const DisplayPoint at = bottomLine_.GetTextAnchor();
        context_->DrawLinedText(SaturatingAdd(at.x, context_->TextWidth(kFontLarge, blanks.c_str())),
                                std::max(at.y, top), text, kBlack, colour, kNavMessageStyle);
    };
    if (set(NdFmBlock::kOffsideFmControl)) {
        message(10, "OFFSIDE FM CNTL", kWhite);
    } else if (set(NdFmBlock::kNavAccuracy)) {
        message(10, "NAV ACCUR DOWNGRADE", kAmber);
    } else if (set(NdFmBlock::kGpsPrimaryLost)) {
        message(10, "GPS PRIMARY LOST", kAmber);
    } else if (set(NdFmBlock::kTaOnly)) {
        message(19, "TA ONLY", kWhite);
    }
}

void CStandardHsi::DrawTcasMessage(std::uint16_t rangeNm, unsigned char flag)
{
    if (flag && rangeNm > kTcasRangeLimit) {
        messageLine2_.DrawTitle("TCAS:REDUCE RANGE", false);
    }
}

void CStandardHsi::DrawTcasChangeMode()
{
    messageLine1_.DrawTitle("TCAS:CHANGE MODE", false);
}
