/*
 * Shows system codes as coloured letters spaced by letterPitch_, which Layout measures from the
 * font, so Layout needs the context and has to run before drawing. The setters store codes, and
 * DrawSystem reads the first of them; the DrawId family takes its codes as arguments instead. Both
 * routes end in DrawLetter, where ShownLetter and LetterColour interpret the code.
 */
#include "ecam/items/FltCtlsSysId.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionHeader = "%Z% FltCtlsSysId QN-P-0001-03-1156 FltCtlsSysId.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% FltCtlsSysId QN-P-0001-03-1156 FltCtlsSysId.cpp $Revision: 1.1 $";

} // namespace

FltCtlsSysId::FltCtlsSysId() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

FltCtlsSysId::~FltCtlsSysId() = default;

void FltCtlsSysId::Layout()
{
    letterPitch_ = context_ ? context_->TextWidth(kFont, "B") : 0;
    frame_ = rect_;
    const int cw = letterPitch_;
    const int l = rect_.left;
    const int s2 = ScaleLength(2);
    const int s5 = ScaleLength(5);
    const int s12 = ScaleLength(12);
    // With cw 20, s2 2 and s5 5, box0_ spans l - 18 to l + 5 and box1_ spans l + 18 to l + 36.
    box0_ = {l - cw + s2, rect_.top - s5, l + cw / 2 - s5, rect_.bottom + s12};
    box1_ = {l + cw - s2, rect_.top - s5, l + 2 * cw - 2 * s2, rect_.bottom + s12};
}

FltCtlsSysId& FltCtlsSysId::SetSystem(char code)
{
    letters_[0] = code;
    letters_[1] = '\0';
    // The count code is the number of stored letters less one.
    countCode_ = 0;
    return *this;
}

FltCtlsSysId& FltCtlsSysId::SetSystems2(char code1, char code2)
{
    letters_[0] = code1;
    letters_[1] = code2;
    letters_[2] = '\0';
    countCode_ = 1;
    return *this;
}

FltCtlsSysId& FltCtlsSysId::SetSystems3(char code1, char code2, char code3)
{
    letters_[0] = code1;
    letters_[1] = code2;
    letters_[2] = code3;
    letters_[3] = '\0';
    countCode_ = 2;
    return *this;
}

char FltCtlsSysId::ShownLetter(char code)
{
    switch (code) {
    case 'B': case 'G': case 'Y': return code;
    case 'b': return 'B';
    case 'g': return 'G';
    case 'y': return 'Y';
    default: return 'X';
    }
}

COLORREF FltCtlsSysId::LetterColour(char code)
{
    // The test is on the raw code, not the shown letter: 'g' is displayed as G but stays amber,
    // which is how a lower-case code marks a system that is not supplying.
    return code == 'B' || code == 'G' || code == 'Y' ? kGreen : kAmber;
}

void FltCtlsSysId::DrawLetter(int position, char code)
{
    const DisplayPoint at{rect_.left + position * letterPitch_, rect_.top};
    context_->DrawCharCentred(at, ShownLetter(code), kGrey, LetterColour(code), kFont);
}

void FltCtlsSysId::DrawId(char code)
{
    if (context_ != nullptr) {
        DrawLetter(0, code);
    }
}

void FltCtlsSysId::DrawIds2(char code1, char code2)
{
    if (context_ != nullptr) {
        DrawLetter(0, code1);
        DrawLetter(1, code2);
    }
}

void FltCtlsSysId::DrawIds2Framed(char code1, char code2, bool ok1, bool ok2)
{
    if (context_ == nullptr) {
        return;
    }
    // The amber boxes go down before the letters; filled afterwards they would cover them.
    if (!ok1) {
        context_->FillRect(box0_, kAmber);
    }
    if (!ok2) {
        context_->FillRect(box1_, kAmber);
    }
    DrawLetter(0, code1);
    DrawLetter(1, code2);
}

void FltCtlsSysId::DrawIds3(char code1, char code2, char code3)
{
    if (context_ != nullptr) {
        DrawLetter(0, code1);
        DrawLetter(1, code2);
        DrawLetter(2, code3);
    }
}

// A system that does not supply the surface is shown by its lower-case code.
void FltCtlsSysId::DrawSystem(bool ok)
{
    if (context_ != nullptr) {
        const char code = letters_[0];
        // Adding 32 lowers an ASCII capital, 'G' 71 to 'g' 103. The stored code has to be upper
        // case, because 'g' plus 32 matches no case in ShownLetter and comes out as X.
        DrawLetter(0, ok ? code : static_cast<char>(code + 32));
    }
}
