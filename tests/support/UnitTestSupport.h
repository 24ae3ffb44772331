// Display units drawn through a drawing context over a recording device
// context, with a zeroed GenericSim block behind them.
#pragma once

#include "support/GenericSimBuilder.h"
#include "support/ItemTestSupport.h"

#include "display/UnitRecords.h"
#include "foundation/BlockAccess.h"
#include "shm/SharedBlocks.h"

#include <algorithm>
#include <memory>
#include <string>

class UnitTest : public ItemTest {
protected:
    static constexpr int kLeft = 100;
    static constexpr int kTop = 200;
    static constexpr int kSize = 370;
    static constexpr double kScale = 370.0 / 800.0;

    UnitTest() : block(GenericSimBuilder::NewBlock()) {}

    UnitInitRecord InitRecord(int side = 0) const
    {
        UnitInitRecord r = Placed<UnitInitRecord>();
        r.side = side;
        return r;
    }
    UnitAreaRecord AreaRecord() const { return Placed<UnitAreaRecord>(); }

    int Count(const std::string& text) const
    {
        const auto texts = rec.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    bool HasNoDataMark() const
    {
        for (const auto& s : Segments()) {
            if (s.from == DcPoint{kLeft + 10, kTop + kSize - 10} && s.to == DcPoint{kLeft + kSize - 10, kTop + 10} &&
                s.pen.colour == 0x00FF00) {
                return true;
            }
        }
        return false;
    }
    // The last text record with this text, or null.
    const DcRecord* Text(const std::string& text) const
    {
        const DcRecord* found = nullptr;
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            if (r->text == text) {
                found = r;
            }
        }
        return found;
    }

    std::unique_ptr<GenericSimBlock> block;

private:
    // Either unit record on the test's square.
    template <typename Record>
    Record Placed() const
    {
        Record r;
        r.scale = kScale;
        r.left = kLeft;
        r.top = kTop;
        r.right = kLeft + kSize;
        r.bottom = kTop + kSize;
        r.context = const_cast<CBaseDisplay*>(&ctx);
        r.genericSim = block.get();
        return r;
    }
};

// Draw n times; how many of those draws showed the self-test text.
template <typename Draw>
int SelfTestDraws(RecordingDeviceContext& rec, int n, Draw draw)
{
    int shown = 0;
    for (int i = 0; i < n; ++i) {
        rec.Clear();
        draw();
        for (const std::string& t : rec.Texts()) {
            if (t == "SELF TEST IN PROGRESS") {
                ++shown;
            }
        }
    }
    return shown;
}
