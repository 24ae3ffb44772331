#include "pfd/CStndbyAtt.h"

#include "display/CBaseDisplay.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% StndbyAtt QN-P-0001-03-1712 CStndbyAtt.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% StndbyAtt QN-P-0001-03-1712 CStndbyAtt.cpp $Revision: 1.3 $";

} // namespace

CStndbyAtt::CStndbyAtt() = default;

CStndbyAtt::~CStndbyAtt() = default;

void CStndbyAtt::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

void CStndbyAtt::Initialise(const UnitInitRecord& record)
{
    SetGenericSim(record.genericSim);
    SetContext(record.context);
    SetArea({record.left, record.top, record.right, record.bottom});
    scale_ = record.scale;
    LayoutAdi();
    initialised_ = 1;
}

void CStndbyAtt::LayoutAdi()
{
    ItemPlacement placement = PlacementOn(context_, scale_, area_.left, area_.top, 19.0, 19.0, 10.0, 10.0);
    placement.flag1 = 1;
    adi_.SetPosition(placement);

    DisplayPoint left;
    DisplayPoint top;
    adi_.GetLeftCentre(left);
    adi_.GetTopCentre(top);
    const int d = left.y - top.y;
    sphereCentre_ = {left.x + d, top.y + d};
    sphereSquare_ = {left.x, top.y, left.x + 2 * d, top.y + 2 * d};
    const int cx = sphereCentre_.x;
    const int cy = sphereCentre_.y;
    const DisplayPoint path[kSymbolLines + 1] = {{left.x + 2 * d, cy + 2}, {cx + 10, cy + 2}, {cx + 5, cy - 3},
                                                 {cx, cy + 7},           {cx - 5, cy - 3},  {cx - 10, cy + 7}};
    for (int i = 0; i < kSymbolLines; ++i) {
        symbol_[i] = {path[i].x, path[i].y, path[i + 1].x, path[i + 1].y};
    }
    flagLine_ = {cx + 25, cy - 25, cx + 15, cy - 15};
}

void CStndbyAtt::Draw(const StandbyRecord& record)
{
    if (!initialised_ || blanked_ || context_ == nullptr) {
        return;
    }
    // An attitude that is no number is a failed one: the sphere stays where
    // it stood and the flag shows.
    const bool number = std::isfinite(record.pitch) && std::isfinite(record.roll);
    if (number) {
        adi_.SetAttitude(Limit(-15.0, record.pitch, 32.0), Limit(-70.0, record.roll, 70.0));
    }
    context_->DrawEllipseOutline(sphereSquare_, 10, kBlack);
    for (const DisplayLine& line : symbol_) {
        context_->DrawLine(line, 3, kBlack);
    }
    const unsigned char valid = number ? record.attitudeValid : 0;
    if (valid == 0) {
        context_->DrawLine(flagLine_, 30, kRed);
    } else if (lastValid_ == 0) {
        // The flag reaches past the ring: painted out once, with the same
        // pen, when it clears.
        context_->DrawLine(flagLine_, 30, kBlack);
    }
    lastValid_ = valid;
}
