/*
 * Runs a text screen whose lines, counter and page number live in the shared sim block, where the
 * host can reach them too. Initialise places the line items, resets that state and selects the
 * input bytes for the aircraft fit. Each Draw first paints the text already in the block, then
 * reads the inputs, and last writes the current page if the counter is 0. New text therefore
 * appears one draw after it is written.
 */
#include "units/DataScreenDisplay.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"
#include "shm/PanelBlocks.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% DataScreen QNP0019 DataScreenDisplay.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DataScreen QNP0019 DataScreenDisplay.cpp $Revision: 1.1 $";

}  // namespace

CDataScreenDisplay::CDataScreenDisplay() = default;

CDataScreenDisplay::~CDataScreenDisplay() = default;

void CDataScreenDisplay::RegisterRevisions()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    ReportRevisions(nullptr, {kRevisionSource, kRevisionHeader});
    RegisterChecklistRevision();
}

const DisplayEcamLine& CDataScreenDisplay::GetLine(int n) const
{
    return lines_[n < 0 || n >= kLineItems ? 0 : n];
}

bool CDataScreenDisplay::Initialise(const UnitAreaRecord& record, int fit)
{
    fmc_ = {};
    RegisterRevisions();

    SetGenericSim(record.genericSim);
    block_ = reinterpret_cast<unsigned char*>(record.genericSim);
    context_ = record.context;
    SetArea({record.left, record.top, record.right, record.bottom});
    border_ = {SaturatingAdd(record.left, -2), SaturatingAdd(record.top, -2), SaturatingAdd(record.right, 2),
               SaturatingAdd(record.bottom, 2)};

    for (int n = 0; n < kPageLines; ++n) {
        lines_[n].SetLength(kLineSize);
        ItemPlacementEx place;
        place.parentLeft = record.left;
        place.parentTop = record.top;
        place.parentRight = record.right;
        place.parentBottom = record.bottom;
        place.width = 100.0;
        place.height = 0.0;
        place.x = 2.0;
        place.y = 5.0 * n;
        place.scale = record.scale;
        place.originX = record.left;
        place.originY = record.top;
        place.context = record.context;
        lines_[n].SetPositionEx(place);
    }

    // The page text lives in the block, so without one the method stops before initialised_ is set
    // and before anything is written through the pointer.
    if (block_ == nullptr)
        return false;
    initialised_ = true;
    // Zeroing has to come before the counter and page number are written, or it could wipe their
    // start values. Counter 0 with page 1 makes the take-off data the starting page.
    std::memset(block_ + kGsDataScreenPage, 0, kGsDataScreenAreaSize);
    SetCounter(0);
    SetPageNumber(1);
    return SelectAircraftFit(fit);
}

bool CDataScreenDisplay::SetAircraftFit(int fit)
{
    return SelectAircraftFit(fit);
}

// Selects which input bytes Draw reads: fits 7 to 9 use one set and 10 to 13 the A320 set, so 12
// gives the latter. Any other fit sets an error text, returns false and leaves the earlier
// selection as it was.
bool CDataScreenDisplay::SelectAircraftFit(int fit)
{
    if (block_ == nullptr)
        return false;
    if (fit >= 7 && fit <= 9) {
        input_ = block_ + kGsDataScreenInputs;
        secondSet_ = false;
        return true;
    }
    if (fit >= 10 && fit <= 13) {
        input_ = block_ + kGsDataScreenInputsA320;
        secondSet_ = true;
        return true;
    }
    SetErrorText("CDataScreenDisplay::Initialise --> Incorrect aircraft fit");
    return false;
}

int CDataScreenDisplay::Counter() const
{
    return ReadAt<int16_t>(block_, kGsDataScreenCounter);
}

// The block holds 16 bits, so a larger int is cut by the cast; range checks belong on the int,
// before or after this call.
void CDataScreenDisplay::SetCounter(int counter)
{
    WriteAt<int16_t>(block_, kGsDataScreenCounter, static_cast<int16_t>(counter));
}

int CDataScreenDisplay::PageNumber() const
{
    return ReadAt<int16_t>(block_, kGsDataScreenPageNumber);
}

void CDataScreenDisplay::SetPageNumber(int page)
{
    WriteAt<int16_t>(block_, kGsDataScreenPageNumber, static_cast<int16_t>(page));
}

// Returns a pointer into the shared block, so writing through it changes the page itself. n is not
// checked and must lie within the page, as the loops here and the test in WriteLine ensure.
char* CDataScreenDisplay::Line(int n) const
{
    return TextAt(block_, kGsDataScreenPage + kGsDataScreenLineSize * static_cast<std::size_t>(n));
}

void CDataScreenDisplay::WriteLine(int n, const char* format, ...)
{
    if (n < 0 || n >= kPageLines)
        return;
    // Formatted whole, then cut to the line: a long value shows its start.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Passing the finished text through "%s" keeps a percent sign in it from being taken as a new
    // format. The limit is lineWidth_, which WritePage resets for each page.
    SafeFormat(Line(n), lineWidth_, "%s", text);
}

void CDataScreenDisplay::ClearPage()
{
    for (int n = 0; n < kPageLines; ++n)
        SafeStrCopy(Line(n), " ", kLineSize);
    WriteLine(0, "%i", Counter());
}

void CDataScreenDisplay::Draw()
{
    if (!initialised_)
        return;
    if (context_)
        context_->FillRect(border_, kBlack);

    for (int n = 0; n < kPageLines; ++n) {
        EcamLineRecord record{};
        std::memcpy(record.text, Line(n), sizeof record.text);
        record.flags = 0;
        // The last line is kept for host messages and is the only red one.
        record.colour = n == kPageLines - 1 ? kEcamRed : kEcamGreen;
        lines_[n].DrawRecord(&record, kWhite);
    }
    // A host message in the last line shows once.
    SafeStrCopy(Line(kPageLines - 1), "", kLineSize);

    // The three bytes from the data-screen panel (or the host), read and
    // never written: up and down count on their rising edge, the step on a
    // change, so a byte held for many draws counts once. The panel keeps a
    // short click in its byte until a paint has shown it.
    const unsigned char none[kDataScreenOutputSize] = {};
    // With no input bytes selected, a zeroed set stands in, which reads as no button pressed.
    const unsigned char* input = input_ ? input_ : none;

    up_.SetBool(input[kDataScreenUp] != 0);
    if (up_.RisingEdge()) {
        // Counted in int: a host value at the top of the 16-bit range
        // still wraps to 0.
        const int counter = Counter() + 1;
        SetCounter(counter);
        ClearPage();
        if (counter > kLastCounter)
            SetCounter(0);
    }

    down_.SetBool(input[kDataScreenDown] != 0);
    if (down_.RisingEdge()) {
        const int counter = Counter() - 1;
        // Counting down from 0 gives -1, which wraps to the highest counter value.
        SetCounter(counter < 0 ? kLastCounter : counter);
        ClearPage();
    }

    // The detector starts unlike any byte, so the first draw clears the page.
    const unsigned char step = input[kDataScreenStep];
    step_.SetInt(step);
    if (step_.Changed()) {
        // Only a change to one of the two step values moves the page. Going from right to released
        // and back to right moves it once more, and the release itself only clears the text.
        if (step == kDataScreenStepRight)
            SetPageNumber(PageNumber() + 1);
        else if (step == kDataScreenStepLeft)
            SetPageNumber(PageNumber() - 1);
        ClearPage();
    }

    // Tested after the inputs, so a step or count from this draw already decides what is written.
    // At any other counter value no page text is written here.
    if (Counter() == 0)
        WritePage();
}

void CDataScreenDisplay::WritePage()
{
    // Stepping may leave the number one outside the range. It wraps here, -1 to the last page and
    // one past the end to 0, and is stored back so that the next step starts from a valid page.
    int page = PageNumber();
    if (page < 0)
        page = kPageCount - 1;
    else if (page > kPageCount - 1)
        page = 0;
    SetPageNumber(page);
    // Restores the full width first, so a narrower limit left from earlier cannot cut this page's
    // lines.
    lineWidth_ = kLineSize;

    switch (page) {
    case 0:
        WriteBlankPage();
        break;
    case 1:
        WriteTakeOffData();
        break;
    case 10:
        WriteBasicData();
        break;
    case 11:
        WriteBasicData1();
        break;
    case 12:
        WriteWindData();
        break;
    default:
        // Every number without its own case, such as 2 to 9, is a checklist page and is passed on
        // to select its content.
        WriteChecklist(page);
        break;
    }
    // Comes after the page body, so footer text replaces whatever the page put in the same place.
    WriteFooters();
}

// The offset counts bytes from the start of the block, not doubles, and block_ must not be null.
double CDataScreenDisplay::Double(std::size_t offset) const
{
    return ReadAt<double>(block_, offset);
}
