#include "panels/DisplaySegment.h"

#include "foundation/TextFunctions.h"
#include "panels/PanelBitmap.h"
#include "platform/BmpFile.h"

#include <string>

namespace {

const char* const kRevisionHeader = "%Z% CockpitControls QNP0019 DisplaySegment.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitControls QNP0019 DisplaySegment.cpp $Revision: 1.1 $";

// Below the cockpit bitmap folder; null where a glyph has no file.
const char* const kGlyphFiles[CDisplaySegment::kGlyphCount] = {
    "zero.bmp",  "one.bmp", "two.bmp", "three.bmp", "four.bmp", "five.bmp", "six.bmp", "seven.bmp",
    "eight.bmp", "nine.bmp", "s.bmp",  "t.bmp",     "d.bmp",    "dash.bmp", "blank.bmp", "o.bmp",
    "plus.bmp",  "point.bmp", "Q1.bmp", "Q2.bmp",   "Q3.bmp",   "Q4.bmp",   "u.bmp",    "L.bmp",
    "R.bmp",     "W.bmp",   "N.bmp",   "E.bmp",     "H.bmp",    "BigT.bmp", "K.bmp",    "C.bmp",
    "G.bmp",     "I.bmp",   nullptr,   "A.bmp",     "P.bmp",    nullptr,    "zeropnt.bmp",
};

constexpr COLORREF kTextAmber = 0x2D8DFB;

}  // namespace

CDisplaySegment::Glyph CDisplaySegment::glyphs_[CDisplaySegment::kGlyphCount];
bool CDisplaySegment::glyphsLoaded_ = false;

CDisplaySegment::CDisplaySegment() : CBaseCockpitControl(kRevisionHeader, kRevisionSource)
{
    static bool registered = false;
    RegisterRevisionsOnce(registered);
}

bool CDisplaySegment::Initialise(const SegmentDescriptor& descriptor)
{
    folder_ = descriptor.folder ? descriptor.folder : "";
    bool result = true;
    if (!glyphsLoaded_)
        result = LoadAllBitMaps();
    // Cells sit side by side at the unscaled width of the zero.
    cellX_ = descriptor.x + descriptor.cellIndex * glyphs_[0].width;
    cellY_ = descriptor.y;
    fontCreated_ = 0;
    return result;
}

bool CDisplaySegment::LoadAllBitMaps()
{
    bool all = true;
    for (int i = 0; i < kGlyphCount; ++i) {
        if (kGlyphFiles[i] == nullptr || !glyphs_[i].bitmap.Empty())
            continue;
        const std::string path = folder_ + "\\DigitalDisplay\\" + kGlyphFiles[i];
        if (!LoadBitMap(path.c_str(), i))
            all = false;
    }
    glyphsLoaded_ = all;
    return all;
}

bool CDisplaySegment::LoadBitMap(const char* path, int glyph)
{
    if (glyph < 0 || glyph >= kGlyphCount)
        return false;
    Image picture;
    std::string reason;
    if (!LoadBmpFile(ResolvePanelPath(path), picture, reason)) {
        SetErrorDetail("CDisplaySegment::LoadBitMap", path, reason.c_str());
        return false;
    }
    Glyph& entry = glyphs_[glyph];
    entry.width = picture.Width();
    entry.height = picture.Height();
    entry.bitmap = std::move(picture);  // frees the bitmap it replaces
    return true;
}

void CDisplaySegment::ReleaseGlyphs()
{
    for (Glyph& glyph : glyphs_)
        glyph = Glyph();
    glyphsLoaded_ = false;
}

const CDisplaySegment::Glyph& CDisplaySegment::GetGlyph(int glyph)
{
    static const Glyph kNone;
    return glyph >= 0 && glyph < kGlyphCount ? glyphs_[glyph] : kNone;
}

int CDisplaySegment::GlyphFor(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    switch (c) {
    case 'D':
    case 'O': return 0;
    case 'B': return 8;
    case 'S': return 10;
    case 't': return 11;
    case 'd': return 12;
    case '-': return 13;
    case 'o': return 15;
    case '+': return 16;
    case '.': return 17;
    case '#': return 18;
    case '%': return 19;
    case '^': return 20;
    case '&': return 21;
    case 'U': return 22;
    case 'L': return 23;
    case 'R': return 24;
    case 'W': return 25;
    case 'N': return 26;
    case 'E': return 27;
    case 'H': return 28;
    case 'T': return 29;
    case 'K': return 30;
    case 'C': return 31;
    case 'G': return 32;
    case 'I': return 33;
    case 'A': return 35;
    case 'P': return 36;
    case '@': return 38;
    default: return kBlankGlyph;
    }
}

bool CDisplaySegment::SetChar(char c, DeviceContext* dc)
{
    if (c == lastChar_)
        return true;
    lastChar_ = c;
    return DrawGlyph(GlyphFor(c), dc);
}

bool CDisplaySegment::DrawGlyph(int glyph, DeviceContext* dc)
{
    if (glyph < 0 || glyph >= kGlyphCount)
        return false;
    const Glyph& entry = glyphs_[glyph];
    if (dc != nullptr && !entry.bitmap.Empty())
        dc->DrawImage(cellX_, cellY_, entry.bitmap);
    return true;
}

void CDisplaySegment::DrawCharAsText(char c, DeviceContext* dc)
{
    if (dc == nullptr)
        return;
    if (!fontCreated_) {
        fontCreated_ = 1;
        textX_ = cellX_ + 5;
        textY_ = cellY_ + 8;
        font_ = PointFont("Arial", 100);
    }
    dc->SelectFont(font_);
    dc->SetTextColor(kTextAmber);
    char text[2];
    SafeFormat(text, sizeof text, "%c", c);
    if (c == ' ' || (c >= '0' && c <= '9'))
        dc->TextOut(textX_, textY_, std::string_view(text, 1));
}
