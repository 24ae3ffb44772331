/*
 * Places a bus name and draws it as text on grey, with the colour telling the bus state.
 * SetPosition or SetPositionPixels stores the context, the name and the top-left corner of the
 * text. The draw methods and the four anchor getters work from these, so one of the two has to be
 * called first.
 */
#include "ecam/items/ElexBus.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% ElexBus QN-P-0001-03-1104 ElexBus.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% ElexBus QN-P-0001-03-1104 ElexBus.cpp $Revision: 1.1 $";

constexpr double kDesignSquare = 800.0;

// The name inside its 32-byte record field, bounded whether or not it ends.
void CopyName(char* out, const char (&name)[32])
{
    char bounded[32];
    int n = 0;
    // Stopping at 31 leaves room for the terminator when the field has none; SafeStrCopy then
    // applies the shorter kNameLength limit.
    while (n < 31 && name[n] != '\0') {
        bounded[n] = name[n];
        ++n;
    }
    bounded[n] = '\0';
    SafeStrCopy(out, bounded, ElexBus::kNameLength);
}

} // namespace

ElexBus::ElexBus() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

ElexBus::~ElexBus() = default;

void ElexBus::SetPosition(const BusPlacement& placement)
{
    context_ = placement.context;
    CopyName(name_, placement.name);
    // Percent of an 800 square: x 25 at scale 0.5 with origin 10 gives 25 / 100 * 800 * 0.5 + 10 =
    // 110.
    x_ = SaturatingAdd(placement.originX, SaturateToInt(placement.x / 100.0 * kDesignSquare * placement.scale));
    y_ = SaturatingAdd(placement.originY, SaturateToInt(placement.y / 100.0 * kDesignSquare * placement.scale));
    if (placement.centred) {
        // NameWidth measures name_ through context_, so both must be set by now: a width of 60
        // moves x_ left by 30, and without a context it stays put.
        x_ = SaturatingAdd(x_, -NameWidth() / 2);
    }
}

void ElexBus::SetPositionPixels(const BusPixelPlacement& placement)
{
    context_ = placement.context;
    CopyName(name_, placement.name);
    x_ = SaturatingAdd(placement.x, -NameWidth() / 2);
    y_ = placement.y;
}

int ElexBus::NameWidth() const
{
    return context_ ? context_->TextWidth(kFontLarge, name_) : 0;
}

int ElexBus::NameHeight() const
{
    // Measuring a fixed letter keeps the height independent of the name.
    return context_ ? context_->TextHeight(kFontLarge, "X") : 0;
}

void ElexBus::DrawTextIn(const char* text, COLORREF colour)
{
    if (context_ != nullptr) {
        context_->DrawTextXY(x_, y_, text, kGrey, colour, kFontLarge);
    }
}

void ElexBus::Draw(bool powered)
{
    DrawTextIn(name_, powered ? kGreen : kAmber);
}

void ElexBus::DrawOrFailed(bool powered, bool failed)
{
    // A failed state outranks powered. The replacement text starts at the same x_, while the
    // anchors still follow the width of name_.
    DrawTextIn(failed ? "      XX       " : name_, failed || !powered ? kAmber : kGreen);
}

void ElexBus::DrawName(COLORREF colour)
{
    DrawTextIn(name_, colour);
}

void ElexBus::GetTopCentre(DisplayPoint& point) const
{
    point = {SaturatingAdd(x_, NameWidth() / 2), y_};
}

void ElexBus::GetBottomCentre(DisplayPoint& point) const
{
    point = {SaturatingAdd(x_, NameWidth() / 2), SaturatingAdd(y_, NameHeight())};
}

void ElexBus::GetLeftCentre(DisplayPoint& point) const
{
    point = {x_, SaturatingAdd(y_, NameHeight() / 2)};
}

void ElexBus::GetRightCentre(DisplayPoint& point) const
{
    point = {SaturatingAdd(x_, NameWidth()), SaturatingAdd(y_, NameHeight() / 2)};
}
