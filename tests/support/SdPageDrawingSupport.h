// System-display pages under test: a zeroed GenericSim block whose SD data
// block a test fills field by field, the unit record a page is initialised
// with, and a page's picture on an 800 x 800 sheet compared with its golden.
#pragma once

#include "support/DrawingTestSupport.h"
#include "support/GenericSimBuilder.h"
#include "support/PictureCheck.h"
#include "support/RecordBuilder.h"
#include "support/SheetTestSupport.h"

#include "display/CDisplayValve.h"
#include "display/UnitRecords.h"
#include "ecam/items/SystemLine.h"
#include "shm/SdDataBlock.h"
#include "shm/SharedBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using SdDataBuilder = RecordBuilder<SdDataBlock>;

// The GenericSim block lives on the heap: it is too large for a test's stack.
struct SdPageBlock {
    SdPageBlock() : block(GenericSimBuilder::NewBlock()) {}

    SdDataBuilder Data() { return SdDataBuilder(block->raw + kGsSdDataBlock); }
    unsigned char* DataRaw() { return block->raw + kGsSdDataBlock; }

    std::unique_ptr<GenericSimBlock> block;
};

inline UnitAreaRecord PageRecord(CBaseDisplay* context, GenericSimBlock* block, double scale = 1.0, int left = 0,
                                 int top = 0)
{
    const int size = static_cast<int>(800 * scale);
    return {scale, left, top, left + size, top + size, context, block};
}

// The bar a valve draws in a drawing state: 0 and 3 along its vertical axis,
// 1 and 4 across, 2 and 5 diagonal.
inline DisplayLine ValveBar(const CDisplayValve& valve, int state)
{
    switch (state % 3) {
    case 0:
        return {valve.GetBottom().x, valve.GetBottom().y, valve.GetTop().x, valve.GetTop().y};
    case 1:
        return {valve.GetLeft().x, valve.GetLeft().y, valve.GetRight().x, valve.GetRight().y};
    default:
        return {valve.GetDiagonalStart().x, valve.GetDiagonalStart().y, valve.GetDiagonalEnd().x,
                valve.GetDiagonalEnd().y};
    }
}

inline DisplayLine EndsOf(const SystemLine& line)
{
    int e[4];
    line.GetEnds(e);
    return {e[0], e[1], e[2], e[3]};
}

// A page drawn over the recording device context.
class SdPageDrawingTest : public DrawingTest {
protected:
    UnitAreaRecord Record(double scale = 1.0, int left = 0, int top = 0)
    {
        return PageRecord(&ctx, shm.block.get(), scale, left, top);
    }
    SdDataBuilder Data() { return shm.Data(); }

    // A line of this colour between the two points, either way round.
    bool Drawn(const DisplayLine& line, COLORREF colour) const
    {
        return HasSegment({line.x1, line.y1}, {line.x2, line.y2}, colour);
    }
    // The line in any colour.
    bool DrawnAtAll(const DisplayLine& line) const
    {
        for (const Segment& s : Segments()) {
            if ((s.from == DcPoint{line.x1, line.y1} && s.to == DcPoint{line.x2, line.y2}) ||
                (s.to == DcPoint{line.x1, line.y1} && s.from == DcPoint{line.x2, line.y2})) {
                return true;
            }
        }
        return false;
    }
    // The colour of the first text drawn with this text; 1 (no colour) when none.
    COLORREF TextColour(const std::string& text) const
    {
        const auto texts = TextsOf(text);
        return texts.empty() ? 1 : texts.front()->textColour;
    }

    // The valve shows this drawing state: its bar in the state's colour
    // (0..2 green, 3..5 amber) and no other bar of its own.
    ::testing::AssertionResult ShowsState(const CDisplayValve& valve, int state) const
    {
        const COLORREF colour = state < 3 ? kGreen : kAmber;
        if (!Drawn(ValveBar(valve, state), colour)) {
            return ::testing::AssertionFailure() << "no bar of state " << state;
        }
        for (int other = 0; other < 3; ++other) {
            if (other != state % 3 && DrawnAtAll(ValveBar(valve, other))) {
                return ::testing::AssertionFailure() << "also the bar of state " << other;
            }
        }
        return ::testing::AssertionSuccess();
    }
    // What reached the picture, one line a drawing call: the call, its
    // points, rectangle and text, with the pen and text colour it used;
    // selections and state changes are left out.
    std::vector<std::string> DrawnCalls() const
    {
        std::vector<std::string> out;
        for (const DcRecord& r : rec.Records()) {
            switch (r.op) {
            case DcOp::LineTo:
            case DcOp::Polyline:
            case DcOp::Polygon:
            case DcOp::Rectangle:
            case DcOp::Ellipse:
            case DcOp::Arc:
            case DcOp::Chord:
            case DcOp::Pie:
            case DcOp::FillRect:
            case DcOp::FrameRect:
            case DcOp::TextOut:
            case DcOp::PatBlt:
            case DcOp::SetPixel: {
                std::string line = DcOpName(r.op);
                for (const DcPoint& p : r.points) {
                    line += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
                }
                line += " {" + std::to_string(r.rect.left) + "," + std::to_string(r.rect.top) + "," +
                        std::to_string(r.rect.right) + "," + std::to_string(r.rect.bottom) + "}";
                if (r.op == DcOp::TextOut) {
                    line += " \"" + r.text + "\" text " + std::to_string(r.textColour);
                } else if (r.op != DcOp::FillRect && r.op != DcOp::FrameRect && r.op != DcOp::PatBlt) {
                    line += " pen " + std::to_string(r.pen.width) + "/" + std::to_string(r.pen.colour);
                }
                if (r.op != DcOp::TextOut && r.op != DcOp::LineTo && r.op != DcOp::Polyline && r.op != DcOp::Arc) {
                    line += " brush " + std::to_string(r.brush.colour);
                }
                out.push_back(line);
                break;
            }
            default:
                break;
            }
        }
        return out;
    }

    // Two lists of drawn calls agree; otherwise the first that differs.
    static ::testing::AssertionResult SameCalls(const std::vector<std::string>& a, const std::vector<std::string>& b)
    {
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i] != b[i]) {
                return ::testing::AssertionFailure() << "call " << i << ": " << a[i] << "\n  against " << b[i];
            }
        }
        if (a.size() != b.size()) {
            return ::testing::AssertionFailure() << a.size() << " calls against " << b.size();
        }
        return ::testing::AssertionSuccess();
    }

    // No bar of the valve at all.
    bool NoBar(const CDisplayValve& valve) const
    {
        return !DrawnAtAll(ValveBar(valve, 0)) && !DrawnAtAll(ValveBar(valve, 1)) && !DrawnAtAll(ValveBar(valve, 2));
    }

    SdPageBlock shm;
};

// A page's picture on a sheet, checked against golden/<name>.png.
template <typename Page>
void CheckPagePicture(Page& page, SdPageBlock& shm, const std::string& goldenFolder, const std::string& name)
{
    Sheet s;
    page.Initialise(PageRecord(&s.ctx, shm.block.get()));
    page.Update();
    EXPECT_FALSE(WritePictureSheet(s.image, name).empty());
    const GoldenResult result = CompareWithGolden(s.image, goldenFolder, name, s.dc.TextBoxes(), {48, 600});
    EXPECT_TRUE(result.ok) << result.message;
}
