#include "panels/PanelDisplay.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% CockpitControls QNP0019 PanelDisplay.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitControls QNP0019 PanelDisplay.cpp $Revision: 1.1 $";

}  // namespace

CPanelDisplay::CPanelDisplay()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

void CPanelDisplay::RegisterRevisions()
{
    ReportRevisionString(kRevisionHeader);
    ReportRevisionString(kRevisionSource);
}

void CPanelDisplay::SetScale(double scale)
{
    scale_ = Limit(0.1, scale, 5.0);
}

int CPanelDisplay::ScaleLength(int n) const
{
    return static_cast<int>(n * scale_);
}

bool CPanelDisplay::Initialise(const DigitDisplayDescriptor& descriptor)
{
    initialised_ = 0;
    cellCount_ = descriptor.count;
    if (cellCount_ <= 0)
        return false;
    if (cellCount_ > kMaxCells)
        cellCount_ = kMaxCells;
    SetScale(descriptor.scale);

    // The panel origin is scaled with the offset here.
    const int x = ScaleLength(descriptor.xOffset + descriptor.originX) + xOffset_;
    const int y = ScaleLength(descriptor.yOffset + descriptor.originY);
    for (int i = 0; i < cellCount_; ++i) {
        cells_[i] = std::make_unique<CDisplaySegment>();
        if (!cells_[i]->Initialise({i, descriptor.folder, x, y})) {
            SetErrorText(cells_[i]->GetErrorText());
            return false;
        }
    }
    initialised_ = 1;
    return true;
}

void CPanelDisplay::WriteCells(const char* text, DeviceContext* dc, bool padded)
{
    if (!initialised_) {
        SetError("CPanelDisplay::SetDisplay", "Object Not Initialise");
        return;
    }
    const int length = text ? static_cast<int>(strnlen(text, cellCount_)) : 0;
    const int n = padded ? cellCount_ : length;
    for (int i = 0; i < n; ++i) {
        const char c = i < length ? text[i] : ' ';
        if (!cells_[i]->SetChar(c, dc))
            SetErrorText(cells_[i]->GetErrorText());
    }
}

void CPanelDisplay::SetDisplay(const char* text, DeviceContext* dc)
{
    WriteCells(text, dc, false);
}

void CPanelDisplay::SetDisplayPadded(const char* text, DeviceContext* dc)
{
    WriteCells(text, dc, true);
}

void CPanelDisplay::SetDisplayNumber(const char* c, DeviceContext* dc, int cell)
{
    if (!initialised_) {
        SetError("CPanelDisplay::SetDisplay", "Object Not Initialise");
        return;
    }
    if (cell < 0 || cell >= cellCount_) {
        SetError("CPanelDisplay::SetDisplayNumber", "Wrong Segment");
        return;
    }
    if (c != nullptr)
        cells_[cell]->DrawCharAsText(*c, dc);
}

const CDisplaySegment* CPanelDisplay::GetCell(int i) const
{
    return i >= 0 && i <= kMaxCells ? cells_[i].get() : nullptr;
}
