/*
 * Lists the host's circuit breaker records on either side of a vertical separator. Initialise
 * fixes the separator and one text position per line; Update then walks the host records and draws
 * those with a name, closing the gaps between them. The right-hand texts hang off the separator's
 * x, so the separator has to be laid out before the lines.
 */
#include "ecam/pages/DisplayCb.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ConfigControl.h"
#include "shm/SdDataBlock.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% DisplayCb QN-P-0001-03-1527 DisplayCb.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayCb QN-P-0001-03-1527 DisplayCb.cpp $Revision: 1.1 $";

// DrawLines runs over the host records with the page's own count and indexes the page arrays with
// the result, so the two counts must agree.
static_assert(DisplayCb::kLineCount == SdCbFields::kLineCount);

// A host text field copied with at most size - 1 characters and terminated,
// whether or not the field holds a terminator.
template <std::size_t Size>
void CopyField(char (&out)[Size], const unsigned char* field)
{
    // The size comes from the destination array. With a 4-byte array, a field holding ABCDE
    // becomes ABC plus the terminator, and no byte past the third is read.
    std::size_t n = 0;
    while (n + 1 < Size && field[n] != 0) {
        out[n] = static_cast<char>(field[n]);
        ++n;
    }
    out[n] = '\0';
}

} // namespace

DisplayCb::DisplayCb() = default;

DisplayCb::~DisplayCb() = default;

void DisplayCb::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionHeader, kRevisionSource});
    title_.RegisterRevisions();
}

DisplayPoint DisplayCb::GetSecondTextPoint(int line) const
{
    return secondTextPoints_[line < 0 || line >= kLineCount ? 0 : line];
}

const DisplayEcamLine& DisplayCb::GetLine(int line) const
{
    return lines_[line < 0 || line >= kLineCount ? 0 : line];
}

void DisplayCb::Initialise(const SdPageInitRecord& record)
{
    at_.Keep(record);
    InitTitle();
    InitSeparator();
    InitLines();
}

void DisplayCb::InitTitle()
{
    at_.Place(title_, 100, 10, 50, 0);
}

void DisplayCb::InitSeparator()
{
    const double s = at_.Scale();
    // Design offsets are scaled before the page origin is added: with the left edge at 40 and a
    // scale of 0.5, x is 40 + 300 = 340.
    separatorX_ = SaturatingAdd(at_.Left(), SaturateToInt(600 * s));
    const DisplayPoint top = {separatorX_, SaturatingAdd(at_.Top(), SaturateToInt(100 * s))};
    const DisplayPoint bottom = {separatorX_, SaturatingAdd(at_.Top(), SaturateToInt(700 * s))};
    separator_.SetLine(at_.PixelLine(top, bottom, true));
}

void DisplayCb::InitLines()
{
    for (int i = 0; i < kLineCount; ++i) {
        lines_[i].SetLength(24);
        // Rows are 4 apart and 3.5 high, so the ten lines start at 14, 18 and so on up to 50
        // without touching.
        at_.Place(lines_[i], 70, 3.5, 2, 14 + 4 * i);
        DisplayPoint top;
        lines_[i].GetTopCentre(top);
        // The y is taken from the placed line, so both texts of a row start at the same height.
        secondTextPoints_[i] = {SaturatingAdd(separatorX_, lines_[i].ScaleLength(20)), top.y};
    }
}

void DisplayCb::Update()
{
    if (at_.Context() == nullptr || at_.Data() == nullptr) {
        return;
    }
    title_.DrawTitle("CB", true);
    separator_.DrawWithPen(kWhite, true, true);
    DrawLines();
}

void DisplayCb::DrawLines()
{
    int n = 0;
    for (int r = 0; r < kLineCount; ++r) {
        const unsigned char* record =
            at_.Data()->raw + SdCbFields::kLines + static_cast<std::size_t>(r) * SdCbFields::kLineSize;
        // An empty name marks an unused record; its second text is then ignored as well.
        if (record[SdCbFields::kName] == 0) {
            continue;
        }
        EcamLineRecord line{};
        CopyField(line.text, record + SdCbFields::kName);
        line.flags = 0;
        line.colour = kEcamWhite;
        lines_[n].DrawRecord(&line, kWhite);

        char second[SdCbFields::kSecondTextSize];
        CopyField(second, record + SdCbFields::kSecondText);
        TextItem item;
        item.x = secondTextPoints_[n].x;
        item.y = secondTextPoints_[n].y;
        item.text = second;
        item.background = kBlack;
        item.textColour = kCyan;
        item.flags = kItemFont213;
        at_.Context()->DrawTextItem(item);
        ++n;
    }
}
