// Items drawn through a drawing context over a recording device context.
#pragma once

#include "support/DrawingTestSupport.h"

#include <vector>

class ItemTest : public DrawingTest {
protected:
    // The drawing operations, without the selections and settings between them.
    std::vector<DcOp> Ops() const
    {
        std::vector<DcOp> out;
        for (const DcRecord& r : rec.Records()) {
            if (r.op != DcOp::SelectPen && r.op != DcOp::SelectBrush && r.op != DcOp::SelectFont &&
                r.op != DcOp::SetTextColor && r.op != DcOp::SetBkColor && r.op != DcOp::SetBkMode &&
                r.op != DcOp::MoveTo) {
                out.push_back(r.op);
            }
        }
        return out;
    }
};
