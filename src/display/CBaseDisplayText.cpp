// Drawing context: text, text items, values and numbers.
#include "display/CBaseDisplay.h"

#include "display/PixelMath.h"
#include "foundation/TextFunctions.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Font of a record's flag bits; a later bit wins, none gives the standard font.
int FontOfFlags(short flags, bool allowFont200)
{
    int font = kFontLarge;
    if (flags & kItemFont266) {
        font = kFontTitle;
    }
    if (flags & kItemFont213) {
        font = kFontLarge;
    }
    if (flags & kItemFont160) {
        font = kFontSmall;
    }
    if (allowFont200 && (flags & kItemFont200)) {
        font = kFontEcam;
    }
    return font;
}

int LineWidthOfFont(int font)
{
    return font == kFontSmall ? 1 : 2;
}

} // namespace

// ---------------------------------------------------------------- plain text

void CBaseDisplay::WriteText(int x, int y, const char* text)
{
    if (dc_ != nullptr && text != nullptr) {
        dc_->TextOut(x, y, text);
    }
}

void CBaseDisplay::DrawText(int x, int y, const char* text, COLORREF background, COLORREF colour, int font,
                            bool centre)
{
    if (dc_ == nullptr || text == nullptr) {
        return;
    }
    dc_->SetBkColor(background);
    SetTextColour(colour);
    SelectFont(font);
    if (centre) {
        x -= dc_->GetTextExtent(text).cx / 2;
    }
    dc_->TextOut(x, y, text);
}

void CBaseDisplay::DrawTextXY(int x, int y, const char* text, COLORREF background, COLORREF colour, int font)
{
    DrawText(x, y, text, background, colour, font, false);
}

void CBaseDisplay::DrawTextAt(DisplayPoint p, const char* text, COLORREF background, COLORREF colour,
                              int font)
{
    DrawText(p.x, p.y, text, background, colour, font, false);
}

void CBaseDisplay::DrawTextCentred(DisplayPoint p, const char* text, COLORREF background, COLORREF colour,
                                   int font)
{
    DrawText(p.x, p.y, text, background, colour, font, true);
}

void CBaseDisplay::DrawCharCentred(DisplayPoint p, char c, COLORREF background, COLORREF colour, int font)
{
    const char text[2] = {c, '\0'};
    DrawText(p.x, p.y, text, background, colour, font, true);
}

void CBaseDisplay::DrawCharXY(int x, int y, char c, COLORREF background, COLORREF colour, int font)
{
    const char text[2] = {c, '\0'};
    DrawText(x, y, text, background, colour, font, false);
}

void CBaseDisplay::DrawTextStd(int x, int y, const char* text, COLORREF background, COLORREF colour)
{
    DrawText(x, y, text, background, colour, kFontLarge, false);
}

void CBaseDisplay::DrawTextTransparent(int x, int y, const char* text, COLORREF colour, int font)
{
    if (dc_ == nullptr || text == nullptr) {
        return;
    }
    SelectFont(font);
    SetTextColour(colour);
    SetTransparentBkMode();
    dc_->TextOut(x, y, text);
    SetOpaqueBkMode();
}

void CBaseDisplay::DrawUnderlinedText(int x, int y, const char* text, COLORREF background, COLORREF colour,
                                      int font)
{
    if (dc_ == nullptr || text == nullptr || text[0] == '\0') {
        return;
    }
    DrawText(x, y, text, background, colour, font, false);
    const int w = TextWidth(font, text);
    const int h = CharHeight(font);
    DrawLine({x, y + h + 2, x + w + 2, y + h + 2}, 1, colour);
}

void CBaseDisplay::DrawUnderlinedTextEx(int x, int y, const char* text, COLORREF background,
                                        COLORREF colour, int font, bool /*extra*/)
{
    DrawUnderlinedText(x, y, text, background, colour, font);
}

void CBaseDisplay::DrawUnderlinedTextStd(int x, int y, const char* text, COLORREF background,
                                         COLORREF colour)
{
    DrawUnderlinedText(x, y, text, background, colour, kFontLarge);
}

void CBaseDisplay::DrawRotatedText(int x, int y, const char* text, int font, COLORREF colour, double angle)
{
    if (dc_ == nullptr || text == nullptr) {
        return;
    }
    int a = SaturateToInt(std::fabs(angle));
    if (a > 360) {
        return;
    }
    if (a == 360) {
        a = 0;
    }
    if (rotatedBuilt_) {
        dc_->SelectFont(font == kFontLarge ? rotatedA_[a] : rotatedB_[a]);
    }
    dc_->SetBkColor(kBlack);
    SetTextColour(colour);
    SetTransparentBkMode();
    dc_->TextOut(x, y, text);
    SetOpaqueBkMode();
}

void CBaseDisplay::DrawTextSized(DisplayPoint p, const char* text, COLORREF background, COLORREF colour,
                                 int pointSize)
{
    if (dc_ == nullptr || text == nullptr) {
        return;
    }
    const FontDesc previous = dc_->SelectFont(PointFont("Arial", pointSize));
    dc_->SetBkColor(background);
    SetTextColour(colour);
    dc_->TextOut(p.x, p.y - pointSize / 20, text);
    dc_->SelectFont(previous);
}

void CBaseDisplay::DrawBoxedTextStd(int x, int y, const char* text)
{
    if (dc_ == nullptr || text == nullptr) {
        return;
    }
    SelectFont(kFontLarge);
    dc_->TextOut(x, y, text);
    const int w = TextWidth(kFontLarge, text);
    DrawRectOutline({x - 5, y - 5, x + w + 2, y + GetStandardFontHeight() + 8}, 3, dc_->GetTextColor());
}

void CBaseDisplay::DrawLabelBox(const DisplayRect& rect, const char* text, COLORREF fillColour,
                                COLORREF textColour)
{
    FillRect(rect, fillColour);
    DrawTextXY(rect.left + (rect.right - rect.left) / 2, rect.bottom - (GetStandardFontHeight() + 4), text,
               fillColour, textColour, kFontLarge);
}

void CBaseDisplay::DrawTextBold(int x, int y, const char* text)
{
    fonts_[kSpareSlot] = PointFont("Arial", kFontLargeDigits, 0, 700);
    WriteText(x, y, text);
}

// ---------------------------------------------------------------- records

void CBaseDisplay::DrawLinedText(int x, int y, const char* text, COLORREF background, COLORREF colour, short flags)
{
    TextItem item;
    item.x = x;
    item.y = y;
    item.text = text;
    item.background = background;
    item.textColour = colour;
    item.flags = flags;
    item.lineColour = kWhite;
    DrawTextItem(item);
}

void CBaseDisplay::DrawTextItem(const TextItem& item)
{
    if (dc_ == nullptr || item.text == nullptr) {
        return;
    }
    dc_->SetBkColor(item.background);
    const int font = FontOfFlags(item.flags, true);
    const int lw = LineWidthOfFont(font);
    SetTextColour(item.textColour);
    SelectFont(font);
    const DcSize extent = dc_->GetTextExtent(item.text);
    const int x0 = (item.flags & kItemCentre) ? item.x - extent.cx / 2 : item.x;
    const int y0 = item.y;

    if (item.text[0] == '&' || item.text[0] == '|') {
        DrawEllipse({x0 - 2, y0 + 1, x0 + 2, y0 + 4}, 1, item.textColour);
        dc_->TextOut(x0 + 3, y0, item.text[0] == '&' ? "C" : "F");
    } else {
        dc_->TextOut(x0, y0, item.text);
    }
    if (item.flags & kItemTopLine) {
        DrawLine({x0, y0 + 2 * lw, x0 + extent.cx, y0 + 2 * lw}, lw, item.lineColour);
    }
    if (item.flags & kItemBox) {
        DrawRectOutline({x0 - 2 * lw, y0 - lw, x0 + extent.cx + 2 * lw, y0 + extent.cy + lw}, lw,
                        item.lineColour);
    }
}

void CBaseDisplay::DrawTextItemLowered(TextItem& item, bool lower)
{
    if (lower) {
        item.y += fontHeightDifference_;
        item.flags |= kItemFont160;
    }
    DrawTextItem(item);
}

void CBaseDisplay::DrawValueOrCrosses(const ValueItem& item)
{
    if (item.status != 1) {
        DrawValue(item);
        return;
    }
    if (dc_ == nullptr) {
        return;
    }
    constexpr const char* kCrosses = "XX";
    dc_->SetBkColor(item.background);
    SetTextColour(kAmber);
    SelectFont(FontOfFlags(item.flags, false));
    const int width = dc_->GetTextExtent(kCrosses).cx;
    dc_->TextOut((item.flags & kItemCentre) ? item.x - width / 2 : item.x, item.y, kCrosses);
}

bool CBaseDisplay::FormatValue(const ValueItem& item, char* mask, char* text)
{
    const bool tenths = (item.flags & kItemTenths) != 0;
    int n = TruncateShown(item.value);
    if (tenths) {
        int digit = 0;
        SplitTenths(item.value, n, digit);
    }
    bool fixed = true;
    switch (item.flags & 0xF00) {
    case kItemOneDigit:
        SafeFormat(text, kValueTextLength, "%1d", n);
        SafeStrCopy(mask, tenths ? "Xx" : "X", kMaskLength);
        break;
    case kItemTwoDigits:
        SafeFormat(text, kValueTextLength, "% 2d", n);
        SafeStrCopy(mask, tenths ? "XXx" : "XX", kMaskLength);
        break;
    case kItemThreeDigits:
        SafeFormat(text, kValueTextLength, "% 3d", n);
        SafeStrCopy(mask, tenths ? "XXXx" : "XXX", kMaskLength);
        break;
    case kItemFourDigits:
        SafeFormat(text, kValueTextLength, "% 4d", n);
        SafeStrCopy(mask, tenths ? "XXXXx" : "XXXX", kMaskLength);
        break;
    default:
        SafeFormat(text, kValueTextLength, "%d", n);
        SafeFormat(mask, kMaskLength, tenths ? "%dx" : "%d", n);
        fixed = false;
        break;
    }
    return fixed || (item.flags & kItemBox) != 0;
}

void CBaseDisplay::DrawValue(const ValueItem& item)
{
    if (dc_ == nullptr) {
        return;
    }
    dc_->SetBkColor(item.background);
    if (!StatusColour(item.status)) {
        return;
    }
    const int t = TenthsDigit(item.value);
    const int font = FontOfFlags(item.flags, false);
    const int lw = LineWidthOfFont(font);
    SelectFont(font);
    char mask[kMaskLength];
    char text[kValueTextLength];
    const bool boxed = FormatValue(item, mask, text);
    const DcSize maskExtent = dc_->GetTextExtent(mask);
    const int wm = maskExtent.cx;
    const int hm = maskExtent.cy;
    const int x0 = (item.flags & kItemCentre) ? item.x - wm / 2 : item.x;
    const int y0 = item.y;

    dc_->TextOut(x0, y0, text);
    if (item.flags & kItemTenths) {
        const int integerWidth = dc_->GetTextExtent(text).cx;
        char tenthsText[kValueTextLength];
        SafeFormat(tenthsText, sizeof tenthsText, ".%d", t);
        SelectFont(kFontSmall);
        const int ht = dc_->GetTextExtent(tenthsText).cy;
        const int ty = y0 + (hm - ht) - (hm > 30 ? 1 : 0);
        dc_->TextOut(x0 + integerWidth + 1, ty, tenthsText);
    }
    if (item.flags & kItemTopLine) {
        DrawLine({x0, y0 + 2 * lw, x0 + wm, y0 + 2 * lw}, lw, item.lineColour);
    }
    if (boxed) {
        DrawRectOutline({x0 - lw, y0 - lw, x0 + wm + lw, y0 + hm + lw}, lw, item.lineColour);
    }
    if (item.flags & kItemBracket) {
        const int right = x0 + wm + 2 * lw;
        DrawLine({x0, y0 + hm, right, y0 + hm}, lw, item.lineColour);
        DrawLine({right, y0 + 2 * lw, right, y0 + hm}, lw, item.lineColour);
    }
}

// ---------------------------------------------------------------- numbers

void CBaseDisplay::SplitTenths(double value, int& whole, int& tenths)
{
    const double scaled = value * 10.0;
    if (std::fabs(scaled) < 2147483647.0) {
        const int t = TruncateShown(scaled);
        whole = t / 10;
        tenths = t % 10 < 0 ? -(t % 10) : t % 10;
        return;
    }
    // Beyond the int range in tenths (or no number): the whole part alone.
    whole = TruncateShown(value);
    tenths = SaturateToInt(std::fabs((value - whole) * 10.0));
}

int CBaseDisplay::TenthsDigit(double value)
{
    int whole = 0;
    int tenths = 0;
    SplitTenths(value, whole, tenths);
    return tenths;
}

int CBaseDisplay::DigitsWidth(int n)
{
    const long long magnitude = n < 0 ? -static_cast<long long>(n) : n;
    int count = n < 0 ? 1 : 0;
    if (magnitude <= 9) {
        count += 1;
    } else if (magnitude <= 99) {
        count += 2;
    } else if (magnitude <= 999) {
        count += 3;
    } else {
        count += 4;
    }
    return count * TextWidth(kFontLarge, "0");
}

void CBaseDisplay::WriteTenths(int x, int y, int tenths)
{
    char text[kValueTextLength];
    SafeFormat(text, sizeof text, ".%d", tenths);
    SelectFont(kFontSmall);
    dc_->TextOut(x, y, text);
}

void CBaseDisplay::DrawNumberSplit(int x, int y, double value, bool tenths, COLORREF background,
                                   COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    dc_->SetBkColor(background);
    SetTextColour(colour);
    DrawNumberAt(x, y, value, tenths, false);
}

// The whole part in the standard font, centred on x or starting at it, and
// the tenths after it in the small font.
void CBaseDisplay::DrawNumberAt(int x, int y, double value, bool tenths, bool centred)
{
    int n = TruncateShown(value);
    int digit = 0;
    if (tenths) {
        SplitTenths(value, n, digit);
    }
    char text[kValueTextLength];
    SafeFormat(text, sizeof text, "%d", n);
    SelectFont(kFontLarge);
    const int left = centred ? x - dc_->GetTextExtent(text).cx / 2 : x;
    dc_->TextOut(left, y, text);
    if (tenths) {
        WriteTenths(left + DigitsWidth(n) + (centred ? 1 : 0), y + fontHeightDifference_, digit);
    }
}

void CBaseDisplay::DrawNumberCentred(int x, int y, double value, bool tenths)
{
    if (dc_ == nullptr) {
        return;
    }
    DrawNumberAt(x, y, value, tenths, true);
}

void CBaseDisplay::DrawNumberColoured(int x, int y, double value, bool tenths, COLORREF background,
                                      COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    dc_->SetBkColor(background);
    SetTextColour(colour);
    DrawNumberCentred(x, y, value, tenths);
}

void CBaseDisplay::DrawNumberLeft(int x, int y, double value, bool tenths)
{
    if (dc_ == nullptr) {
        return;
    }
    DrawNumberAt(x, y, value, tenths, false);
}

// Amber "XXX" in the standard font; the caller's font is put back.
void CBaseDisplay::WriteXXX(int x, int y, int right)
{
    const FontDesc previous = dc_->GetFont();
    SetTextColour(kAmber);
    SelectFont(kFontLarge);
    if (right != INT_MAX) {
        x = std::min(x, SaturatingAdd(right, -dc_->GetTextExtent("XXX").cx));
    }
    dc_->TextOut(x, y, "XXX");
    dc_->SelectFont(previous);
}

// The coloured status forms: the number in the status colour, or the
// invalid mark, centred on x or starting at it.
void CBaseDisplay::DrawStatusNumberAt(int x, int y, double value, int status, bool tenths, COLORREF background,
                                      COLORREF colour, bool centred, int markRight)
{
    if (dc_ == nullptr) {
        return;
    }
    dc_->SetBkColor(background);
    SetTextColour(colour);
    if (StatusColour(status)) {
        if (centred) {
            DrawNumberCentred(x, y, value, tenths);
        } else {
            DrawNumberLeft(x, y, value, tenths);
        }
    } else if (centred) {
        WriteXXX(x - 8 * 3, y, markRight);
    } else {
        dc_->TextOut(x, y, "XXX");
    }
}

void CBaseDisplay::DrawStatusNumber(int x, int y, double value, int status, bool tenths,
                                    COLORREF background, COLORREF colour)
{
    DrawStatusNumberAt(x, y, value, status, tenths, background, colour, true, INT_MAX);
}

void CBaseDisplay::DrawStatusNumberBefore(int x, int y, double value, int status, bool tenths,
                                          COLORREF background, COLORREF colour, int markRight)
{
    DrawStatusNumberAt(x, y, value, status, tenths, background, colour, true, markRight);
}

void CBaseDisplay::DrawStatusNumberLeft(int x, int y, double value, int status, bool tenths)
{
    if (status == 0 || status == 4 || status == 5) {
        StatusColour(status);
        DrawNumberLeft(x, y, value, tenths);
    }
}

void CBaseDisplay::DrawStatusNumberLeftColoured(int x, int y, double value, int status, bool tenths,
                                                COLORREF background, COLORREF colour)
{
    DrawStatusNumberAt(x, y, value, status, tenths, background, colour, false, INT_MAX);
}

void CBaseDisplay::DrawStatusInteger(int x, int y, double value, int status, bool tenths)
{
    switch (status) {
    case 0: DrawNumberSplit(x, y, value, tenths, kBlack, kGreen); break;
    case 4: DrawNumberSplit(x, y, value, tenths, kBlack, kYellow); break;
    case 5: DrawNumberSplit(x, y, value, tenths, kBlack, kRed); break;
    case 1: DrawTextXY(x, y, "XXX", kBlack, kAmber, kFontLarge); break;
    default: break;
    }
}

void CBaseDisplay::DrawIntegerCentred(DisplayPoint p, double value, COLORREF background, COLORREF colour,
                                      int font)
{
    DrawIntCentred(p.x, p.y, TruncateShown(value), background, colour, font);
}

void CBaseDisplay::DrawIntCentred(int x, int y, int value, COLORREF background, COLORREF colour, int font)
{
    char text[kValueTextLength];
    SafeFormat(text, sizeof text, "%d", value);
    DrawText(x, y, text, background, colour, font, true);
}

void CBaseDisplay::DrawFloatCentred(DisplayPoint p, double value, COLORREF background, COLORREF colour,
                                    int font)
{
    char text[kMaskLength];
    SafeFormat(text, sizeof text, "%f", value);
    DrawText(p.x, p.y, text, background, colour, font, true);
}

double CBaseDisplay::PercentOf(double percent, double length)
{
    return percent / 100.0 * length;
}
