// System-display pages under test: a zeroed GenericSim block whose SD data
// block a test fills field by field, the unit's area record a page is
// initialised with, the page drawn over a recording device context (on its
// own, in the unit test's square, or as a fixture that holds the page), and
// the page drawn on an 800 x 800 sheet and compared with its golden picture.
#pragma once

#include "support/DrawingTestSupport.h"
#include "support/GenericSimBuilder.h"
#include "support/PictureCheck.h"
#include "support/RecordBuilder.h"
#include "support/SheetTestSupport.h"
#include "support/UnitTestSupport.h"

#include "display/CDisplayValve.h"
#include "display/UnitRecords.h"
#include "ecam/items/SystemLine.h"
#include "foundation/BlockAccess.h"
#include "shm/SdDataBlock.h"
#include "shm/SharedBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

using SdDataBuilder = RecordBuilder<SdDataBlock>;

// The GenericSim block a page reads, zeroed; its own lives on the heap, as
// it is too large for a test's stack.
class SdPageBlock {
public:
    SdPageBlock() : owned_(GenericSimBuilder::NewBlock()), block_(owned_.get())
    {
        std::memset(block_->raw, 0, sizeof block_->raw);
    }
    // Fills another's block.
    explicit SdPageBlock(GenericSimBlock& block) : block_(&block) {}

    GenericSimBlock* Block() { return block_; }
    unsigned char* Sd() { return block_->raw + kGsSdDataBlock; }
    SdDataBuilder Data() { return SdDataBuilder(Sd()); }

    void SetFlag(std::size_t offset, bool on = true) { Data().Set<unsigned char>(offset, on ? 1 : 0); }
    // The whole SD data block at once, as a host that wrote another page might leave it.
    void Fill(unsigned char value) { std::memset(Sd(), value, kGsSdDataBlockSize); }

private:
    std::unique_ptr<GenericSimBlock> owned_;
    GenericSimBlock* block_;
};

// The unit's square at a scale: 800 design units a side.
inline UnitAreaRecord PageArea(CBaseDisplay* context, GenericSimBlock* block, double scale = 1.0, int left = 0,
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
class SdPageTest : public DrawingTest {
protected:
    UnitAreaRecord Area(double scale = 1.0, int left = 0, int top = 0)
    {
        return PageArea(&ctx, shm.Block(), scale, left, top);
    }
    SdDataBuilder Data() { return shm.Data(); }
    unsigned char* Sd() { return shm.Sd(); }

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
    bool Drawn(const std::string& text) const { return !TextsOf(text).empty(); }
    // The colour of the first text drawn with this text; 1 (no colour) when none.
    COLORREF TextColour(const std::string& text) const
    {
        const auto texts = TextsOf(text);
        return texts.empty() ? 1 : texts.front()->textColour;
    }
    // The colour of the one text drawn with this text; fails when there is
    // not exactly one.
    COLORREF ColourOf(const std::string& text) const
    {
        const std::vector<const DcRecord*> texts = TextsOf(text);
        EXPECT_EQ(texts.size(), 1u) << "\"" << text << "\"";
        return texts.empty() ? 0xDEADBEEF : texts.front()->textColour;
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
    // No bar of the valve at all.
    bool NoBar(const CDisplayValve& valve) const
    {
        return !DrawnAtAll(ValveBar(valve, 0)) && !DrawnAtAll(ValveBar(valve, 1)) && !DrawnAtAll(ValveBar(valve, 2));
    }

    // What was drawn, without the state the context carried in.
    std::vector<std::string> Described() const
    {
        std::vector<std::string> out;
        for (const DcRecord& r : rec.Records()) {
            const std::string d = DescribeRecord(r);
            out.push_back(d.substr(0, d.find(" | ")));
        }
        return out;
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

    SdPageBlock shm;
};

// One page, initialised at scale 1 before each test.
template <typename Page>
class SdPageTestOf : public SdPageTest {
protected:
    void SetUp() override
    {
        SdPageTest::SetUp();
        page.Initialise(Area());
        rec.Clear();
    }
    // Draws the page once from the block as it stands, keeping only that draw.
    void Draw()
    {
        rec.Clear();
        page.Update();
    }

    // Each DC box's volts and amps, records from `records` on, drawn inside
    // its box (boxOf(i) the item of record i): amber below 1, green from 1 on.
    template <typename BoxOf>
    void ExpectDcBoxValuesAmberBelowOne(std::size_t records, int count, BoxOf boxOf)
    {
        using R = DcBoxRecordFields;
        const struct {
            float value;
            const char* text;
            COLORREF colour;
        } cases[] = {{0.0f, "0", kAmber}, {0.9f, "0", kAmber}, {1.0f, "1", kGreen}, {28.0f, "28", kGreen}};
        const auto field = [&](int i, std::size_t f) { return records + static_cast<std::size_t>(i) * R::kSize + f; };
        for (const auto& c : cases) {
            for (int i = 0; i < count; ++i) {
                shm.Data().Set<float>(field(i, R::kVolts), c.value);
                shm.Data().Set<int>(field(i, R::kCode), 0);
                shm.Data().Set<float>(field(i, R::kCurrent), c.value);
                shm.Data().Set<int>(field(i, R::kCurrentStatus), 0);
            }
            Draw();
            for (int box = 0; box < count; ++box) {
                const DisplayRect& r = boxOf(box).GetBoundingRect();
                int values = 0;
                for (const DcRecord* t : TextsOf(c.text)) {
                    const DcPoint p = t->points.at(0);
                    if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) {
                        ++values;
                        EXPECT_EQ(t->textColour, c.colour) << c.value << " box " << box;
                    }
                }
                EXPECT_EQ(values, 2) << c.value << " box " << box;
            }
        }
    }

    // Two lines of the page at one scale and origin.
    struct PlacedLines {
        double scale;
        int left;
        int top;
        DisplayLine first;
        DisplayLine last;
    };
    // The page initialised at each case's scale and origin and drawn: both
    // lines in this colour; more(case) checks the rest of that draw.
    template <typename More>
    void ExpectLinesPlaced(const std::vector<PlacedLines>& cases, COLORREF colour, More more)
    {
        for (const PlacedLines& c : cases) {
            page.Initialise(Area(c.scale, c.left, c.top));
            Draw();
            EXPECT_TRUE(SdPageTest::Drawn(c.first, colour)) << c.scale;
            EXPECT_TRUE(SdPageTest::Drawn(c.last, colour)) << c.scale;
            more(c);
        }
    }
    void ExpectLinesPlaced(const std::vector<PlacedLines>& cases, COLORREF colour)
    {
        ExpectLinesPlaced(cases, colour, [](const PlacedLines&) {});
    }

    Page page;
};

// A page on the unit test's square (scale 370/800 at 100, 200).
class SdPageUnitTest : public UnitTest {
protected:
    SdDataBuilder Data() { return SdDataBuilder(block->raw + kGsSdDataBlock); }
    // Texts drawn in this colour.
    std::vector<std::string> TextsIn(COLORREF colour) const
    {
        std::vector<std::string> out;
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            if (r->textColour == colour) {
                out.push_back(r->text);
            }
        }
        return out;
    }
    bool Drew(const std::string& text, COLORREF colour) const
    {
        const auto texts = TextsIn(colour);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// A page drawn on an 800 x 800 sheet, from a block of its own or another's.
struct SdPageSheet : Sheet {
    SdPageSheet() = default;
    explicit SdPageSheet(GenericSimBlock& block) : shm(block) {}

    UnitAreaRecord Area(double scale = 1.0) { return PageArea(&ctx, shm.Block(), scale); }
    SdDataBuilder Data() { return shm.Data(); }
    unsigned char* Sd() { return shm.Sd(); }
    // Writes the sheet into the build folder and compares it with
    // golden/<name>.png of the test's folder; only text boxes have a tolerance.
    void Check(const std::string& name)
    {
        EXPECT_FALSE(WritePictureSheet(image, name).empty());
        const GoldenResult result =
            CompareWithGolden(image, std::string(OSTREL_TEST_DATA) + "/golden", name, dc.Texts());
        EXPECT_TRUE(result.ok) << name << ": " << result.message;
    }

    SdPageBlock shm;
};

// The page drawn once on a sheet from this block and checked against its golden.
template <typename Page>
void CheckPagePicture(Page& page, SdPageBlock& shm, const std::string& name)
{
    SdPageSheet s(*shm.Block());
    page.Initialise(s.Area());
    page.Update();
    s.Check(name);
}

// A new page drawn once on a sheet from the block as fill leaves it.
template <typename Page, typename Fill>
void CheckPageGolden(const std::string& name, Fill fill)
{
    SdPageBlock shm;
    fill(shm);
    auto page = std::make_unique<Page>();
    CheckPagePicture(*page, shm, name);
}

// What one draw of the page records at a scale, for comparing two scales.
template <typename Page, typename Fill>
std::string PageDump(double scale, Fill fill)
{
    RecordingDeviceContext rec;
    CBaseDisplay ctx;
    ctx.SetDC(&rec, nullptr);
    ctx.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
    SdPageBlock shm;
    fill(shm);
    auto page = std::make_unique<Page>();
    page->Initialise(PageArea(&ctx, shm.Block(), scale));
    rec.Clear();
    page->Update();
    return rec.Dump();
}

// Stress states of a page's whole data block: every pair a value with its
// status, as the host writes {float value; int status} (the largest, one
// below zero, a failed, an amber and a red value).
struct SdStressState {
    const char* name;
    float value;
    int status;
};
inline constexpr SdStressState kSdStressStates[] = {
    {"maximum", 99999.0f, 0}, {"negative", -999.0f, 0}, {"failed", 50.0f, 1},
    {"amber", 8888.0f, 4},    {"red", 8888.0f, 5},      {"normal", 25.5f, 0},
};

inline void FillStressed(SdPageBlock& shm, const SdStressState& state)
{
    unsigned char* sd = shm.Sd();
    for (std::size_t i = 0; i + 8 <= kGsSdDataBlockSize; i += 8) {
        std::memcpy(sd + i, &state.value, 4);
        std::memcpy(sd + i + 4, &state.status, 4);
    }
}

// The overlaps of the page's second draw on a sheet from a block as fill
// leaves it.
template <typename Page, typename Fill>
std::vector<InkOverlap> PageOverlaps(Fill fill)
{
    SdPageBlock shm;
    fill(shm);
    SdPageSheet s(*shm.Block());
    auto page = std::make_unique<Page>();
    page->Initialise(s.Area());
    page->Update();
    s.dc.ForgetInk();
    s.image.Fill(0);
    page->Update();
    return s.dc.Overlaps();
}

// A stress overlap still awaiting its mend: on `page`, `later` spoils
// `earlier` (a fill named by its first word).
struct KnownStressOverlap {
    const char* page;
    const char* later;
    const char* earlier;
};

// Every overlap of the page in every stress state that `known` does not
// name fails the running test.
template <typename Page, std::size_t N>
void ExpectNoStressOverlaps(const std::string& page, const KnownStressOverlap (&known)[N])
{
    for (const SdStressState& state : kSdStressStates) {
        for (const InkOverlap& o : PageOverlaps<Page>([&](SdPageBlock& shm) { FillStressed(shm, state); })) {
            const std::string later = o.later.rfind("fill", 0) == 0 ? o.later.substr(0, o.later.find(' ', 5))
                                                                     : TextOfLine(o.later);
            const std::string earlier = TextOfLine(o.earlier);
            const bool listed = std::any_of(std::begin(known), std::end(known), [&](const KnownStressOverlap& k) {
                return page == k.page && later == k.later && earlier == k.earlier;
            });
            if (!listed)
                ADD_FAILURE() << page << ", " << state.name << ": [" << o.later << "] spoils " << o.pixels
                              << " ink pixels of [" << o.earlier << "]";
        }
    }
}

// The page drawn from 200 random SD data blocks, one in three at scale 0.4,
// for the sanitizers to catch a read past the block or a bad conversion;
// more(shm, round, rng) writes the rest of the block after the random bytes.
template <typename Page, typename More>
void DrawRandomBlocks(unsigned seed, More more)
{
    std::mt19937 rng(seed);
    for (int round = 0; round < 200; ++round) {
        PageDump<Page>(round % 3 == 0 ? 0.4 : 1.0, [&](SdPageBlock& shm) {
            for (std::size_t i = 0; i < kGsSdDataBlockSize; ++i) {
                shm.Sd()[i] = static_cast<unsigned char>(rng());
            }
            more(shm, round, rng);
        });
    }
}

template <typename Page>
void DrawRandomBlocks(unsigned seed)
{
    DrawRandomBlocks<Page>(seed, [](SdPageBlock&, int, std::mt19937&) {});
}
