/*
 * Checks what the engine display draws for a given E/WD record by reading back the recorded
 * drawing calls. A test writes fields through Ewd, and Draw empties the recorder and updates the
 * display once, so the records hold a single frame. TextAt and Filled then search that frame,
 * using the display's own anchors and boxes as expected places. The block and the display last for
 * the whole test: a field keeps its value from case to case until it is written again, and the
 * idle mark depends on earlier frames.
 */
#include "ecam/pages/EngineDisplay.h"

#include "support/DrawingTestSupport.h"
#include "support/DrawnTextBoxes.h"
#include "support/GenericSimBuilder.h"

#include "shm/SharedBlocks.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace {

using R = EwdEngineRecord;

// The display over an 800-pixel unit at the origin, scale 1, on a zeroed
// GenericSim block whose E/WD record the tests fill.
class EngineDisplayTest : public DrawingTest {
protected:
    // The block has to exist before Area takes its pointer. The recorder is cleared last, so that
    // a test which expects no drawing starts from an empty record.
    void SetUp() override
    {
        DrawingTest::SetUp();
        block = GenericSimBuilder::NewBlock();
        display.SetLayout(Area(1.0, 0, 0, 800, 800));
        rec.Clear();
    }
    // The static pointer has to be dropped here, since the block is freed with the fixture right
    // after the test.
    void TearDown() override { CBaseDisplayHead::SetGenericSim(nullptr); }

    // Stores plain pointers to ctx and block; both belong to the fixture and outlive the displays
    // made inside a test.
    UnitAreaRecord Area(double scale, int left, int top, int right, int bottom)
    {
        UnitAreaRecord a;
        a.scale = scale;
        a.left = left;
        a.top = top;
        a.right = right;
        a.bottom = bottom;
        a.context = &ctx;
        a.genericSim = block.get();
        return a;
    }
    // Makes a new builder on each call, but all of them write to the same block, so separate
    // statements add to one record.
    EwdRecordBuilder Ewd() { return GenericSimBuilder(*block).Ewd(); }
    const EwdEngineRecord* Record() { return Ewd().Get(); }
    // Clearing first means that record pointers taken from the previous frame must not be used
    // after this call.
    void Draw()
    {
        rec.Clear();
        display.Update(Record());
    }
    // The tick counter and the flash flag lie in the block outside the E/WD record, so they are
    // not among the fields set through Ewd.
    void SetFrame(int counter, unsigned char flash)
    {
        GenericSimBuilder(*block).Set<int>(kGsTickCounter, counter).Set<unsigned char>(kGsSimFlag, flash);
    }
    // The text drawn with its top at y and, centred or from the point, at x.
    const DcRecord* TextAt(const std::string& text, DcPoint at) const
    {
        for (const DcRecord* t : TextsOf(text)) {
            const DcPoint p = t->points.at(0);
            // The one-pixel tolerance covers halving an odd width. A text 31 wide centred on 740
            // may start at 725 or 724; adding 15 gives 740 or 739, and both match.
            if (p.y == at.y && (p.x == at.x || std::abs(p.x + t->extent.cx / 2 - at.x) <= 1)) {
                return t;
            }
        }
        return nullptr;
    }
    // The rectangle has to match exactly; a fill that merely covers it does not count.
    bool Filled(const DcRect& rect) const
    {
        for (const DcRecord* f : rec.Of(DcOp::FillRect)) {
            if (f->rect == rect) {
                return true;
            }
        }
        return false;
    }

    // Declared before display, so it is destroyed after it.
    std::unique_ptr<GenericSimBlock> block;
    EngineDisplay display;
};

TEST_F(EngineDisplayTest, NothingBeforeTheLayoutOrWithoutARecord)
{
    EngineDisplay fresh;
    // The record asks for visible items, so an empty recording comes from the missing layout and
    // not from an empty record.
    Ewd().Set<int>(R::kEngineType, 1).Set<unsigned char>(R::kIdle, 1);
    fresh.Update(Record());
    EXPECT_TRUE(rec.Records().empty());
    EXPECT_FALSE(fresh.IsLaidOut());
    // This display is laid out but gets a null record: it draws nothing and keeps its layout.
    display.Update(nullptr);
    EXPECT_TRUE(rec.Records().empty());
    EXPECT_TRUE(display.IsLaidOut());
}

// Areas far off any picture are refused; odd scales are not.
TEST_F(EngineDisplayTest, AreasOffAnyPictureAreRefused)
{
    struct Case {
        int left, top, right, bottom;
        double scale;
        bool laidOut;
    };
    // One past the accepted coordinate, so the rows with it test the limit itself.
    const int far = EngineDisplay::kMaxCoordinate + 1;
    // In the first row the width, INT_MAX minus INT_MIN, does not fit an int. The NaN, infinite
    // and zero scales are accepted because only the coordinates decide.
    const Case cases[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1e300, false},
                          {INT_MAX, INT_MAX, INT_MIN, INT_MIN, -1e300, false},
                          {0, 0, far, 800, 1.0, false},
                          {-far, 0, 800, 800, 1.0, false},
                          {0, 0, 370, 370, std::nan(""), true},
                          {0, 0, 370, 370, INFINITY, true},
                          {-1000, -1000, 0, 0, 0.0, true}};
    Ewd().Set<int>(R::kEngineType, 0).Set<unsigned char>(R::kIdle, 1);
    for (const Case& c : cases) {
        EngineDisplay d;
        d.SetLayout(Area(c.scale, c.left, c.top, c.right, c.bottom));
        EXPECT_EQ(d.IsLaidOut(), c.laidOut) << c.left << " " << c.scale;
        rec.Clear();
        d.Update(Record());
        // A refused area has to leave the display silent, and an accepted one has to draw
        // something.
        EXPECT_EQ(!rec.Records().empty(), c.laidOut) << c.left << " " << c.scale;
    }
}

// [n] = int(n x scale), truncated; a scale above 1 is taken as 1, as the items take it.
TEST_F(EngineDisplayTest, AnchorsFollowTheScaleAndTheOrigin)
{
    struct Case {
        double scale;
        int left, top, right;
        EngineDisplay::Anchors a;
    };
    const Case cases[] = {
        {0.5, 100, 50, 500,
         {{470, 70}, {470, 55}, {470, 70}, {470, 85}, {490, 72}, {486, 85}, {470, 87}, {480, 89}, {470, 102},
          {480, 102}, {150, 305}, {205, 305}, {105, 305}, {300, 70}, {101, 55}, {445, 57, 496, 117},
          {444, 72, 498, 107}, {470, 58}}},
        {1.0, 0, 0, 800,
         {{740, 40}, {740, 10}, {740, 40}, {740, 70}, {781, 45}, {773, 70}, {740, 75}, {760, 80}, {740, 105},
          {760, 105}, {100, 510}, {210, 510}, {10, 510}, {400, 40}, {2, 10}, {690, 15, 792, 135},
          {688, 45, 797, 115}, {740, 18}}},
        {1.5, 0, 0, 1200,
         {{740, 40}, {740, 10}, {740, 40}, {740, 70}, {781, 45}, {773, 70}, {740, 75}, {760, 80}, {740, 105},
          {760, 105}, {100, 510}, {210, 510}, {10, 510}, {600, 40}, {2, 10}, {690, 15, 792, 135},
          {688, 45, 797, 115}, {740, 18}}},
    };
    for (const Case& c : cases) {
        EngineDisplay d;
        // The right edge is passed as the bottom too; none of the expected anchors depends on the
        // bottom.
        d.SetLayout(Area(c.scale, c.left, c.top, c.right, c.right));
        const EngineDisplay::Anchors& a = d.GetAnchors();
        // got and want must list the anchors in the same order, as a failure names only the index.
        // The two rectangles are compared on their own below.
        const DcPoint got[] = {a.n1Limit,  a.n1ModeText,   a.eprModeText, a.eprLimit, a.n1Percent, a.eprPercent,
                               a.n1Flex,   a.n1FlexDegree, a.eprFlex,     a.eprFlexDegree, a.fobValue,
                               a.fobUnit,  a.fobLabel,     a.idle,        a.alphaFloor, a.n1ModeLabel};
        const DcPoint want[] = {c.a.n1Limit,  c.a.n1ModeText,   c.a.eprModeText, c.a.eprLimit, c.a.n1Percent,
                                c.a.eprPercent, c.a.n1Flex,     c.a.n1FlexDegree, c.a.eprFlex, c.a.eprFlexDegree,
                                c.a.fobValue, c.a.fobUnit,      c.a.fobLabel,    c.a.idle,     c.a.alphaFloor,
                                c.a.n1ModeLabel};
        for (size_t i = 0; i < std::size(got); ++i) {
            EXPECT_EQ(got[i], want[i]) << "scale " << c.scale << " anchor " << i;
        }
        EXPECT_EQ(a.n1ModeBox, c.a.n1ModeBox) << c.scale;
        EXPECT_EQ(a.n1ModeBand, c.a.n1ModeBand) << c.scale;
    }
}

// Which dial pair and side values each engine type draws; unknown types draw
// as type 1, the centre column deciding its labels itself.
TEST_F(EngineDisplayTest, EngineTypesChooseTheirItems)
{
    struct Case {
        int type;
        bool eprLayout;
        bool centreEpr;
        int n3Labels;
        int n2Labels; // centre column and side values
        int kgh;      // EPR fuel-flow units
    };
    // Type 2 has three N2 labels: one in the centre column and one beside each engine. Type 0 has
    // N3 beside the engines instead, so only the centre N2 is left. Types 3 and 4 use the N1 dials
    // but still get EPR in the centre.
    const Case cases[] = {{0, true, true, 2, 1, 2},  {2, true, true, 0, 3, 2},   {1, false, false, 0, 1, 0},
                          {3, false, true, 0, 1, 0}, {4, false, true, 0, 1, 0},  {7, false, false, 0, 0, 0},
                          {-1, false, false, 0, 0, 0}, {6, false, false, 0, 0, 0}};
    for (const Case& c : cases) {
        Ewd().Set<int>(R::kEngineType, c.type);
        for (int n = 0; n < 2; ++n) {
            // Engine 2's value and status pair lies 8 bytes after engine 1's.
            Ewd().SetWithStatus(R::kEgt + 8 * n, 600.0f, 0).SetWithStatus(R::kN2 + 8 * n, 80.0f, 0);
            Ewd().SetWithStatus(R::kN3 + 8 * n, 90.0f, 0);
        }
        Draw();
        EXPECT_EQ(display.IsEprLayout(), c.eprLayout) << c.type;
        for (int n = 0; n < 2; ++n) {
            // The filled EGT value box tells which dial pair was drawn. The pair of the other
            // layout must leave its boxes unfilled, or both sets would overlap on the screen.
            EXPECT_TRUE(Filled(display.GetEgtDial(c.eprLayout, n).GetValueBox())) << c.type << " engine " << n;
            EXPECT_FALSE(Filled(display.GetEgtDial(!c.eprLayout, n).GetValueBox())) << c.type << " engine " << n;
        }
        EXPECT_EQ(TextsOf("EPR").size(), c.centreEpr ? 1u : 0u) << c.type;
        EXPECT_EQ(TextsOf("N3").size(), static_cast<size_t>(c.n3Labels)) << c.type;
        EXPECT_EQ(TextsOf("N2").size(), static_cast<size_t>(c.n2Labels)) << c.type;
        EXPECT_EQ(TextsOf("KG/H").size(), static_cast<size_t>(c.kgh)) << c.type;
        // Every type shows the fuel on board.
        EXPECT_EQ(TextsOf("FOB :").size(), 1u) << c.type;
    }
}

// A pilot reads a value by the label level with it: on an N1 engine the N2
// and FF labels stand beside their rows and N1 between the N1 dials.
TEST_F(EngineDisplayTest, OnAnN1EngineEachCentreLabelIsLevelWithItsValues)
{
    Ewd().Set<int>(R::kEngineType, 1);
    for (int n = 0; n < 2; ++n) {
        // The values have different whole parts, 95, 600, 98 and 5200, so that each lookup by text
        // finds only its own row.
        Ewd().SetWithStatus(R::kN1 + 8 * n, 95.2f, 0).SetWithStatus(R::kEgt + 8 * n, 600.0f, 0);
        Ewd().SetWithStatus(R::kN2 + 8 * n, 98.1f, 0).SetWithStatus(R::kFuelFlow1 + 8 * n, 5200.0f, 0);
    }
    Draw();
    // Top and bottom of the first copy of the text. A missing text is reported here and gives an
    // empty span, so the test goes on without reading a record that isn't there.
    const auto band = [this](const std::string& text) {
        const std::vector<const DcRecord*> found = TextsOf(text);
        EXPECT_FALSE(found.empty()) << text;
        return found.empty() ? std::pair<int, int>{0, 0}
                             : std::pair<int, int>{found[0]->points.at(0).y,
                                                   found[0]->points.at(0).y + found[0]->extent.cy};
    };
    // The spans are half open: two rows that only touch, one ending at 60 and the next starting at
    // 60, do not overlap.
    const auto overlaps = [](std::pair<int, int> a, std::pair<int, int> b) {
        return a.first < b.second && b.first < a.second;
    };
    EXPECT_TRUE(overlaps(band("N2"), band("98"))) << "N2 beside the N2 values";
    EXPECT_FALSE(overlaps(band("N2"), band("5200"))) << "N2 clear of the fuel flows";
    EXPECT_TRUE(overlaps(band("FF"), band("5200"))) << "FF beside the fuel flows";
    EXPECT_FALSE(overlaps(band("FF"), band("98"))) << "FF clear of the N2 values";
    EXPECT_LT(band("N1").second, band("EGT").first) << "N1 above EGT, between the N1 dials";
}

TEST_F(EngineDisplayTest, ThrustLimitForms)
{
    const EngineDisplay::Anchors& a = display.GetAnchors();
    struct Case {
        int type;
        unsigned char n1Mode;
        int limitStatus;
        bool modeText;
        bool n1ModeBox;
        const char* limit; // null: not drawn
        bool percent;
    };
    // An N1 engine ignores the N1 mode byte. Any non-zero status, negative ones too, removes the
    // mode text, the limit and the percent sign, yet an EPR engine in N1 mode keeps its N1 MODE
    // label, as the row with -1 shows.
    const Case cases[] = {
        {1, 0, 0, true, false, "92", true},      {1, 1, 0, true, false, "92", true},
        {1, 0, 3, false, false, nullptr, false}, {1, 1, 1, false, false, nullptr, false},
        {0, 0, 0, true, false, "1.425", false},  {2, 0, 0, true, false, "1.425", false},
        {0, 1, 0, true, true, " 92.5", true},    {2, 1, -1, false, true, nullptr, false},
        {0, 0, 1, false, false, nullptr, false},
    };
    for (const Case& c : cases) {
        Ewd().Set<int>(R::kEngineType, c.type).Set<unsigned char>(R::kN1Mode, c.n1Mode);
        Ewd().Set<int>(R::kLimitStatus, c.limitStatus).SetText(R::kModeText, "FLX", R::kModeTextSize);
        // The condition reads as (type 1 or N1 mode) ? 92.5 : 1.425. The value is written for
        // failed statuses too, so its absence is due to the status.
        Ewd().Set<float>(R::kThrustLimit, c.type == 1 || c.n1Mode ? 92.5f : 1.425f);
        Draw();
        const bool epr = c.type != 1;
        // Both forms use the same text, so the anchor has to tell which of them was drawn.
        const DcRecord* mode = TextAt("FLX", epr ? a.eprModeText : a.n1ModeText);
        EXPECT_EQ(mode != nullptr, c.modeText) << c.type << " " << int(c.n1Mode) << " " << c.limitStatus;
        if (mode) {
            EXPECT_EQ(mode->textColour, kCyan);
        }
        EXPECT_EQ(TextAt("N1 MODE", a.n1ModeLabel) != nullptr, c.n1ModeBox) << c.type;
        const DcRecord* limit = c.limit ? TextsOf(c.limit).empty() ? nullptr : TextsOf(c.limit)[0] : nullptr;
        if (c.limit) {
            ASSERT_NE(limit, nullptr) << c.type << " " << int(c.n1Mode) << rec.Dump();
            EXPECT_EQ(limit->textColour, kGreen);
            // Only the height is compared, because the start of the text depends on its width.
            EXPECT_EQ(limit->points.at(0).y, epr ? a.eprLimit.y : a.n1Limit.y);
        } else {
            // The record may still hold either value, so all three spellings have to be missing.
            EXPECT_TRUE(TextsOf("92").empty() && TextsOf("1.425").empty() && TextsOf(" 92.5").empty()) << c.type;
        }
        const DcPoint percent = epr ? a.eprPercent : a.n1Percent;
        EXPECT_EQ(TextAt("%", percent) != nullptr, c.percent) << c.type << " " << int(c.n1Mode);
    }
    // The N1 form shows its tenths beside the whole part.
    Ewd().Set<int>(R::kEngineType, 1).Set<int>(R::kLimitStatus, 0).Set<float>(R::kThrustLimit, 92.5f);
    Draw();
    EXPECT_EQ(TextsOf(".5").size(), 1u);
}

// The thrust-limit block sits at the unit's right edge: each of its texts
// keeps inside the unit, whatever the engine type and limit form.
TEST_F(EngineDisplayTest, ThrustLimitTextsStayInsideTheUnit)
{
    // Three types in two modes make six pictures, each with a four-letter mode text, a limit and a
    // flex temperature shown together.
    for (int type : {0, 1, 2}) {
        for (unsigned char n1Mode : {0, 1}) {
            Ewd().Set<int>(R::kEngineType, type).Set<unsigned char>(R::kN1Mode, n1Mode).Set<int>(R::kLimitStatus, 0);
            Ewd().SetText(R::kModeText, "TOGA", R::kModeTextSize).Set<float>(R::kThrustLimit, type == 1 || n1Mode ? 96.3f : 1.425f);
            Ewd().Set<unsigned char>(R::kFlexShown, 1).Set<float>(R::kFlexTemperature, 55.0f);
            Draw();
            // Goes through every text of the frame, so a text elsewhere in the unit that leaves it
            // fails here as well.
            for (const DrawnTextBox& t : DrawnTextBoxes(rec)) {
                EXPECT_TRUE(BoxInside(t.box, {0, 0, 800, 800}))
                    << "type " << type << " N1 mode " << int(n1Mode) << ": \"" << t.text << "\" ends at " << t.box.right;
            }
        }
    }
}

TEST_F(EngineDisplayTest, ModeTextIsBoundedByItsTwelveBytes)
{
    const EngineDisplay::Anchors& a = display.GetAnchors();
    Ewd().Set<int>(R::kEngineType, 1);
    // All twelve bytes used: no terminator before the status int.
    Ewd().SetText(R::kModeText, "MCT FLX TOGA", R::kModeTextSize).Set<int>(R::kLimitStatus, 0);
    Draw();
    EXPECT_NE(TextAt("MCT FLX TOGA", a.n1ModeText), nullptr);
    // A short text written after a full one has to appear alone, without the tail of the longer
    // text.
    Ewd().SetText(R::kModeText, "CLB", R::kModeTextSize);
    Draw();
    EXPECT_NE(TextAt("CLB", a.n1ModeText), nullptr);
}

TEST_F(EngineDisplayTest, FlexTemperatureIsSaturatedAndShownOnlyWithItsFlag)
{
    const EngineDisplay::Anchors& a = display.GetAnchors();
    struct Case {
        int type;
        float flex;
        unsigned char shown;
        const char* text;
    };
    // The value is cut towards zero, so 45.9 shows 45 and -3.7 shows -3. Values beyond the int
    // range stop at its ends, and NaN shows 0; a plain cast would be undefined for these.
    const Case cases[] = {{1, 45.9f, 1, "45"},
                          {0, -3.7f, 1, "-3"},
                          {1, 1e20f, 1, "2147483647"},
                          {2, -1e20f, 1, "-2147483648"},
                          {1, std::numeric_limits<float>::quiet_NaN(), 1, "0"},
                          {1, 45.0f, 0, nullptr}};
    for (const Case& c : cases) {
        Ewd().Set<int>(R::kEngineType, c.type).Set<float>(R::kFlexTemperature, c.flex);
        Ewd().Set<unsigned char>(R::kFlexShown, c.shown).Set<int>(R::kLimitStatus, 0);
        Draw();
        const bool epr = c.type != 1;
        const DcPoint value = epr ? a.eprFlex : a.n1Flex;
        // The value and its degree mark have separate anchors, and each layout has its own pair.
        const DcPoint degree = epr ? a.eprFlexDegree : a.n1FlexDegree;
        if (c.text) {
            const DcRecord* t = TextAt(c.text, value);
            ASSERT_NE(t, nullptr) << c.text;
            EXPECT_EQ(t->textColour, kGreen);
            // The degree-Celsius mark: a circle, then "C" beside it.
            const DcRecord* mark = TextAt("C", {degree.x + 3, degree.y});
            ASSERT_NE(mark, nullptr) << c.text;
            EXPECT_EQ(mark->textColour, kCyan);
        } else {
            EXPECT_EQ(TextAt("C", {degree.x + 3, degree.y}), nullptr);
            // The last row sets 45.0 with the flag off, so neither the digits nor the mark may
            // remain.
            EXPECT_TRUE(TextsOf("45").empty());
        }
    }
}

// Every unit label follows the units byte, on every engine type: the fuel on
// board, the EPR engines' fuel flows beside their dials, the centre column's.
TEST_F(EngineDisplayTest, FuelUnitLabelsFollowTheUnitsByte)
{
    const EngineDisplay::Anchors& a = display.GetAnchors();
    const struct {
        int type;
        unsigned char pounds;
        const char* fob;
        const char* sideFlow; // beside each EPR engine's dials; nullptr: none
        const char* centreFlow; // nullptr: no centre fuel-flow label
    } cases[] = {
        {0, 0, "KG", "KG/H", nullptr},   {0, 1, "LBS", "LB/H", nullptr}, {2, 0, "KG", "KG/H", nullptr},
        {2, 1, "LBS", "LB/H", nullptr}, {1, 0, "KG", nullptr, "KG/HR"},  {1, 1, "LBS", nullptr, "LBS/HR"},
    };
    // Every spelling is counted on each type, so a label in the wrong unit fails even if the right
    // one is there too. The lower-case "kg" is expected nowhere.
    const char* const units[] = {"KG", "LBS", "kg", "KG/H", "LB/H", "KG/HR", "LBS/HR"};
    for (const auto& c : cases) {
        Ewd().Set<int>(R::kEngineType, c.type).SetWithStatus(R::kFuelOnBoard, 52340.0f, 0);
        Ewd().Set<unsigned char>(R::kFuelUnits, c.pounds);
        Draw();
        EXPECT_NE(TextAt(c.fob, a.fobUnit), nullptr) << c.type << " " << int(c.pounds);
        EXPECT_NE(TextAt("FOB :", a.fobLabel), nullptr);
        const DcRecord* fob = TextAt("52340", a.fobValue);
        ASSERT_NE(fob, nullptr);
        EXPECT_EQ(fob->textColour, kGreen);
        for (const char* unit : units) {
            std::size_t expected = 0;
            // A true comparison adds 1. For type 0 in kilograms this gives one "KG", two "KG/H"
            // and none of the others, which works because TextsOf matches whole texts.
            expected += std::string(unit) == c.fob;
            expected += c.sideFlow && std::string(unit) == c.sideFlow ? 2 : 0;
            expected += c.centreFlow && std::string(unit) == c.centreFlow ? 1 : 0;
            EXPECT_EQ(TextsOf(unit).size(), expected) << c.type << " " << int(c.pounds) << " " << unit;
        }
    }
    // A failed value is not drawn: amber crosses stand in its place and font;
    // the labels are kept.
    const FontDesc digitsFont = TextAt("52340", a.fobValue)->font;
    // The number stays in the record and only its status changes, so the crosses come from the
    // status alone.
    Ewd().SetWithStatus(R::kFuelOnBoard, 52340.0f, 1);
    Draw();
    EXPECT_EQ(TextAt("52340", a.fobValue), nullptr);
    EXPECT_NE(TextAt("LBS", a.fobUnit), nullptr);
    EXPECT_NE(TextAt("FOB :", a.fobLabel), nullptr);
    const DcRecord* crosses = TextAt("XX", a.fobValue);
    ASSERT_NE(crosses, nullptr) << rec.Dump();
    EXPECT_EQ(crosses->textColour, kAmber);
    EXPECT_EQ(crosses->font, digitsFont);
    EXPECT_EQ(crosses->points.at(0), (DcPoint{a.fobValue.x, a.fobValue.y}));
}

TEST_F(EngineDisplayTest, IdleFollowsTheFlashingPhaseForItsFirst600Frames)
{
    const EngineDisplay::Anchors& a = display.GetAnchors();
    Ewd().Set<int>(R::kEngineType, 1);
    // Draws one frame at the given counter and flash state. Each call can move the idle mark, so
    // the order of the calls matters.
    const auto idleShown = [&](int frame, unsigned char flash) {
        SetFrame(frame, flash);
        Draw();
        return TextAt("IDLE", a.idle) != nullptr;
    };
    // Set from the very first draw: the mark is still 0, IDLE is steady.
    Ewd().Set<unsigned char>(R::kIdle, 1);
    // Frame 1000 is already past a mark of 0, so IDLE shows even in the flash phase that would
    // hide it.
    EXPECT_TRUE(idleShown(1000, 1));

    Ewd().Set<unsigned char>(R::kIdle, 0);
    EXPECT_FALSE(idleShown(2000, 0));
    // A frame drawn with idle off sets the mark 600 frames ahead: 2000 + 600 is 2600.
    EXPECT_EQ(display.GetIdleMark(), 2600);
    Ewd().Set<unsigned char>(R::kIdle, 1);
    struct Case {
        int frame;
        unsigned char flash;
        bool shown;
    };
    // Below 2600 the text shows only when the flash flag is 0; from 2600 on it shows for both
    // values. The pair 2599 and 2600 tests the edge.
    const Case cases[] = {{2000, 1, false}, {2000, 0, true},  {2300, 1, false}, {2599, 1, false},
                          {2599, 0, true},  {2600, 1, true},  {5000, 1, true},  {5000, 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(idleShown(c.frame, c.flash), c.shown) << c.frame << " " << int(c.flash);
        // While idle stays on the mark must not move, or the flashing would never end.
        EXPECT_EQ(display.GetIdleMark(), 2600);
    }
    const DcRecord* idle = TextAt("IDLE", a.idle);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->textColour, kGreen);
}

TEST_F(EngineDisplayTest, AlphaFloorBesideIdle)
{
    const EngineDisplay::Anchors& a = display.GetAnchors();
    Ewd().Set<int>(R::kEngineType, 0).Set<unsigned char>(R::kIdle, 1).Set<unsigned char>(R::kAlphaFloor, 1);
    Draw();
    const DcRecord* alpha = TextAt("ALPHA FLOOR", a.alphaFloor);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->textColour, kAmber);
    EXPECT_NE(TextAt("IDLE", a.idle), nullptr);
    // Only this flag changes between the two frames, so the text has to follow it alone.
    Ewd().Set<unsigned char>(R::kAlphaFloor, 0);
    Draw();
    EXPECT_TRUE(TextsOf("ALPHA FLOOR").empty());
}

// A marker status of 1 hands the N1 dials a marker of 0: no command circle.
TEST_F(EngineDisplayTest, MarkerStatusHidesTheN1Markers)
{
    Ewd().Set<int>(R::kEngineType, 1);
    for (int n = 0; n < 2; ++n) {
        // The marker at 80 stays away from the value at 60, and only its status changes between
        // the two frames.
        Ewd().SetWithStatus(R::kN1 + 8 * n, 60.0f, 0);
        Ewd().Set<float>(R::kMarker + 8 * n, 80.0f).Set<int>(R::kMarkerStatus + 8 * n, 0);
    }
    Draw();
    // The frame may hold other ellipses, so the count is used as a reference rather than compared
    // with a fixed number.
    const size_t withMarkers = rec.Of(DcOp::Ellipse).size();
    for (int n = 0; n < 2; ++n) {
        Ewd().Set<int>(R::kMarkerStatus + 8 * n, 1);
    }
    Draw();
    // One circle less for each of the two dials. The 2 is added on this side so that the unsigned
    // count cannot wrap below zero.
    EXPECT_EQ(rec.Of(DcOp::Ellipse).size() + 2u, withMarkers);
}

// Whatever the host writes: random bytes, and every float field extreme.
TEST_F(EngineDisplayTest, AnyRecordDrawsWithinBounds)
{
    // The fixed seed gives the same records on each run, so a failing frame can be found again by
    // its index i.
    std::mt19937 random(17);
    const float extremes[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), 3.4e38f, -3.4e38f, 1e-30f};
    for (int i = 0; i < 300; ++i) {
        unsigned char* raw = Ewd().Raw();
        for (std::size_t b = 0; b < R::kSize; ++b) {
            raw[b] = static_cast<unsigned char>(random());
        }
        // Even frames take the extremes in turn: frame 0 gets NaN, frame 2 infinity, and frame 12
        // NaN again, 25 frames for each value.
        if (i % 2 == 0) {
            const float x = extremes[(i / 2) % std::size(extremes)];
            // Steps through every four-byte slot from kEpr, so ints and flags in that range are
            // overwritten with float bits as well. The bound keeps the last write inside the
            // record.
            for (std::size_t f = R::kEpr; f + 4 <= R::kSize; f += 4) {
                Ewd().Set<float>(f, x);
            }
        }
        // Has to come after the random fill, which overwrites these fields. Three frames in four
        // get a type from 0 to 2, so real layouts are drawn often; the rest get a random type.
        Ewd().Set<int>(R::kEngineType, i % 4 == 3 ? static_cast<int>(random()) : i % 3);
        // Four frames in five have status 0, so the thrust limit is usually drawn from the random
        // or extreme value.
        Ewd().Set<int>(R::kLimitStatus, i % 5 == 0 ? 1 : 0);
        SetFrame(static_cast<int>(random()), static_cast<unsigned char>(random()));
        Draw();
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            // Even the largest float must not give a text of 64 characters or more. Beyond that,
            // the test asks only that each draw returns.
            EXPECT_LT(t->text.size(), 64u) << i;
        }
    }
}

} // namespace
