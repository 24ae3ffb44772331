// ECAM items drawn through a drawing context over a recording device context.
#pragma once

#include "support/DrawingTestSupport.h"

#include <vector>

class EcamItemTest : public DrawingTest {
protected:
    std::vector<const DcRecord*> TextsOut() const { return rec.Of(DcOp::TextOut); }
};
