/*
 * Lays out and draws two text blocks with a small pointer symbol beside each. Layout has to run
 * for both blocks before Draw, as it sets the origins and the sizes. Draw copies the two records
 * and, for each one with a kind, calls DrawBlock and then DrawSymbol. That order matters, because
 * DrawBlock leaves behind the anchors, and for a shown record the colour, that the symbol uses.
 */
#include "nd/DisplayRadioData.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% DisplayRadioData QN6119 DisplayRadioData.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayRadioData QN6119 DisplayRadioData.cpp $Revision: 1.1 $";

constexpr int kMeasureFont = kFontSmall;
// DME distances above this many hundredths show whole miles.
constexpr unsigned kWholeMilesAbove = 1999;

} // namespace

DisplayRadioData::DisplayRadioData() = default;

DisplayRadioData::~DisplayRadioData() = default;

void DisplayRadioData::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

// Origins are kept per block, but font, pen and symbol sizes are common to both, so the last call
// decides them and both calls should pass the same height and scale. A height of 120 gives pen 1,
// symbol height 20 and half-width 13.
void DisplayRadioData::Layout(int left, int top, int right, int bottom, int block, double scale)
{
    const int i = Block(block);
    fontCode_ = SaturateToInt(scale * kFontSmall);
    const int height = SaturatingSpan(top, bottom);
    symbolPen_ = height / 100 < 1 ? 1 : height / 100;
    symbolHeight_ = height / 6;
    symbolHalfWidth_ = symbolHeight_ * 2 / 3;
    symbolBase_[i] = {left, SaturatingAdd(top, symbolHeight_)};
    // The text starts at the rectangle's right edge, leaving the rectangle itself to the symbol.
    textOrigin_[i] = {right, top};
}

void DisplayRadioData::Draw(CBaseDisplay* context, const RadioDataRecord& first, const RadioDataRecord& second,
                            unsigned char magenta)
{
    magenta_ = magenta;
    context_ = context;
    records_[0] = first;
    records_[1] = second;
    if (!context_) {
        return;
    }
    for (int i = 0; i < kBlocks; ++i) {
        if (ReadAt<int>(records_[i].raw, RadioDataRecord::kKind) != RadioDataRecord::kKindNone) {
            DrawBlock(i);
            DrawSymbol(i);
        }
    }
}

void DisplayRadioData::DrawBlock(int i)
{
    const DisplayPoint origin = textOrigin_[i];
    // Row pitch and columns are measured in the small font whatever font draws the text. With a
    // text height of 14 and an origin at y 600, the ident goes to 614 and the distance to 628.
    const int e = context_->TextHeight(kMeasureFont, "XX");
    const int w6 = context_->TextWidth(kMeasureFont, "XXX.XX");
    const int w8 = context_->TextWidth(kMeasureFont, "XX.XX XX");
    Anchors& a = anchors_[i];
    a.label = origin;
    a.ident = {origin.x, SaturatingAdd(origin.y, e)};
    a.dme = {origin.x, SaturatingAdd(origin.y, 2 * e)};
    a.nm = {SaturatingAdd(origin.x, w6), a.dme.y};
    a.suffix = {SaturatingAdd(origin.x, w8), origin.y};

    const RadioDataRecord& r = records_[i];
    // The test comes after the anchors because DrawSymbol needs the distance row even when no text
    // is drawn.
    if (ReadAt<unsigned char>(r.raw, RadioDataRecord::kShown) == 0) {
        return;
    }
    kind_[i] = ReadAt<int>(r.raw, RadioDataRecord::kKind);
    const bool vor = kind_[i] == RadioDataRecord::kKindVor;
    colour_ = magenta_ ? kMagenta : (vor ? kWhite : kGreen);

    char text[16];
    SafeFormat(text, sizeof text, vor ? "VOR%d" : "ADF%d", i + 1);
    context_->DrawTextAt(a.label, text, kBlack, colour_, fontCode_);
    if (i == 0) {
        // On the left the suffix column would lie under the rose's lower
        // left labels: the suffix follows the label after a blank instead.
        a.suffix.x = SaturatingAdd(origin.x, context_->TextWidth(fontCode_, text) + context_->TextWidth(fontCode_, " "));
    }
    // The fields need no terminator: at most four ident letters and one suffix letter show.
    const auto ident = ReadTextAt<RadioDataRecord::kIdentSize - 1>(r.raw, RadioDataRecord::kIdent);
    context_->DrawTextAt(a.ident, ident.data(), kBlack, colour_, fontCode_);
    const auto suffix = ReadTextAt<RadioDataRecord::kTagSize - 1>(r.raw, RadioDataRecord::kTag);
    context_->DrawTextAt(a.suffix, suffix.data(), kBlack, colour_, fontCode_);

    if (!vor) {
        return;
    }
    const unsigned dme = ReadAt<unsigned short>(r.raw, RadioDataRecord::kDmeDistance);
    // Zero counts as no distance, so neither the figure nor its unit appears.
    if (dme == 0) {
        return;
    }
    char distance[8];
    // The value is in hundredths: 1234 shows 12.3, 1999 still takes the decimal form and rounds to
    // 20.0, and 2550 shows 25. The largest 16-bit value gives 655, which fits the buffer.
    if (dme > kWholeMilesAbove) {
        SafeFormat(distance, sizeof distance, "%4u", dme / 100);
    } else {
        SafeFormat(distance, sizeof distance, "%4.1f", dme / 100.0);
    }
    context_->DrawTextAt(a.dme, distance, kBlack, magenta_ ? kMagenta : kGreen, fontCode_);
    context_->DrawTextAt(a.nm, "NM", kBlack, kWhite, fontCode_);
}

void DisplayRadioData::DrawSymbol(int i)
{
    const DisplayPoint base = symbolBase_[i];
    const int dmeY = anchors_[i].dme.y;
    context_->DrawTriangleUp(base.x, base.y, symbolPen_, symbolHeight_, symbolHalfWidth_, colour_);
    if (i == 0) {
        context_->DrawLine({base.x, base.y, base.x, dmeY}, symbolPen_, colour_);
        return;
    }
    // Block 1 gets two stems where block 0 has one, echoing the double and single pointers. A
    // half-width of 13 puts them 6 pixels either side of the middle.
    const int half = symbolHalfWidth_ / 2;
    context_->DrawLine({SaturatingAdd(base.x, -half), base.y, SaturatingAdd(base.x, -half), dmeY}, symbolPen_, colour_);
    context_->DrawLine({SaturatingAdd(base.x, half), base.y, SaturatingAdd(base.x, half), dmeY}, symbolPen_, colour_);
}
