#include "pfd/CMarker.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionHeader = "%Z% Marker QN-P-0001-03-1704 CMarker.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% Marker QN-P-0001-03-1704 CMarker.cpp $Revision: 1.2 $";

} // namespace

CMarker::CMarker() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CMarker::~CMarker() = default;

void CMarker::Layout()
{
    textPoint_ = {rect_.left + ScaleLength(2), rect_.top + ScaleLength(4)};
}

void CMarker::Draw(unsigned char outer, unsigned char middle)
{
    if (context_ == nullptr || (!outer && !middle)) {
        return;
    }
    const TextItem item{textPoint_.x, textPoint_.y, outer ? "OM" : "MM", kBlack, outer ? kCyan : kAmber,
                        kItemFont160, kWhite};
    context_->DrawTextItem(item);
}
