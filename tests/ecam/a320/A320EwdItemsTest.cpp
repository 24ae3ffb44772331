// The thrust-limit, fuel-flow and fuel-on-board items of the A320-family E/WD.
#include "ecam/a320/A320EngLim.h"
#include "ecam/a320/A320Fob.h"
#include "ecam/a320/A320FuelFlow.h"

#include "support/ItemTestSupport.h"
#include "support/RecordBuilder.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

using R = EwdEngineRecord;

class A320EwdItemsTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        limit.SetPosition(Place(31, 18, 70, 2));
        fuelFlow.SetPosition(Place(25, 15, 70, 20));
        fob.SetPosition(Place(31, 5, 68, 33));
        ewd.Clear();
        ewd.SetText(R::kModeText, "TOGA", R::kModeTextSize);
        ewd.Set<float>(R::kThrustLimit, 96.3f).Set<float>(R::kThrustLimitA320, 1.52f);
        ewd.Set<float>(R::kFlexTemperature, 44.9f);
        rec.Clear();
    }
    void DrawLimit(int type, int status)
    {
        ewd.Set<int>(R::kEngineType, type).Set<int>(R::kLimitStatus, status);
        rec.Clear();
        limit.Draw(ewd.Ref());
    }
    // The texts drawn, each with its colour.
    std::vector<std::pair<std::string, COLORREF>> Texts() const
    {
        std::vector<std::pair<std::string, COLORREF>> out;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            out.emplace_back(t->text, t->textColour);
        }
        return out;
    }

    A320EngLim limit;
    A320FuelFlow fuelFlow;
    A320Fob fob;
    EwdRecordBuilder ewd;
};

using TextList = std::vector<std::pair<std::string, COLORREF>>;

// Even types up to 6 take the EPR form: an invalid limit there is amber; the
// N1 form shows nothing unless valid; a failed limit is the same for all.
TEST_F(A320EwdItemsTest, LimitStatusByEngineType)
{
    const TextList epr = {{"TOGA", kCyan}, {"1.520", kGreen}};
    const TextList eprInvalid = {{"TOGA", kAmber}, {" XX ", kAmber}};
    const TextList n1 = {{"TOGA", kCyan}, {"96", kGreen}, {".3", kGreen}, {"%", kCyan}};
    const TextList failed = {{" XX     XX ", kAmber}};
    struct Case {
        int type;
        int status;
        bool eprForm;
        TextList texts;
    };
    const Case cases[] = {
        {4, 0, true, epr},  {4, 2, true, eprInvalid},  {4, 4, true, failed},  {6, 0, true, epr},
        {6, 2, true, eprInvalid}, {6, 4, true, failed}, {0, 3, true, eprInvalid}, {2, 0, true, epr},
        {5, 0, false, n1},  {5, 2, false, {}},          {5, 4, false, failed}, {7, 0, false, n1},
        {7, 2, false, {}},  {1, 0, false, n1},          {-2, 0, false, n1},    {8, 1, false, {}},
    };
    for (const Case& c : cases) {
        DrawLimit(c.type, c.status);
        EXPECT_EQ(Texts(), c.texts) << "type " << c.type << " status " << c.status;
        EXPECT_EQ(limit.IsEprForm(), c.eprForm) << c.type;
    }
}

TEST_F(A320EwdItemsTest, N1ModeAndFlexOfEachForm)
{
    // The degree-Celsius marker is drawn as a circle and "C".
    const std::string celsius = "C";
    struct Case {
        int type;
        unsigned char n1Mode, flex;
        TextList texts;
        bool box;
    };
    const Case cases[] = {
        // The box hides the FLEX temperature; N1 mode shows the EPR value in percent.
        {4, 1, 1, {{"N1 MODE", kWhite}, {"TOGA", kCyan}, {"  1.5", kGreen}, {"%", kCyan}}, true},
        {4, 0, 1, {{"44", kGreen}, {celsius, kCyan}, {"TOGA", kCyan}, {"1.520", kGreen}}, false},
        // The N1 form draws the FLEX temperature again after its value.
        {5, 0, 1,
         {{"44", kGreen}, {celsius, kCyan}, {"TOGA", kCyan}, {"96", kGreen}, {".3", kGreen}, {"%", kCyan},
          {"44", kGreen}, {celsius, kCyan}},
         false},
        {5, 1, 1,
         {{"N1 MODE", kWhite}, {"TOGA", kCyan}, {"96", kGreen}, {".3", kGreen}, {"%", kCyan}, {"44", kGreen},
          {celsius, kCyan}},
         true},
    };
    for (const Case& c : cases) {
        ewd.Set<unsigned char>(R::kN1Mode, c.n1Mode).Set<unsigned char>(R::kFlexShown, c.flex);
        DrawLimit(c.type, 0);
        EXPECT_EQ(Texts(), c.texts) << c.type << " " << int(c.n1Mode) << " " << int(c.flex);
        // The box outline: four white sides of width 1.
        EXPECT_EQ(SegmentsIn(kWhite, 1).size(), c.box ? 4u : 0u) << c.type;
        if (c.box) {
            const DisplayRect& b = limit.GetN1ModeBox();
            EXPECT_TRUE(HasSegment({b.left, b.top}, {b.right, b.top}, kWhite));
            // The band blacks out the box's sides between the stubs.
            const auto bands = rec.Of(DcOp::Rectangle);
            ASSERT_EQ(bands.size(), 1u);
            EXPECT_EQ(bands[0]->rect, limit.GetN1ModeBand());
        }
    }
}

// The N1 MODE box and its band, from the value point; 30- and 20-unit stubs.
TEST_F(A320EwdItemsTest, LimitLayoutAtHalfScale)
{
    A320EngLim half;
    half.SetPosition(Place(31, 18, 70, 2, 0.5, 10, 20));
    // Box 124 x 72 at (290, 28): value point (290 + 55, 28 + 36); lengths halved, truncated.
    EXPECT_EQ(half.GetValuePoint(), (DisplayPoint{345, 64}));
    EXPECT_EQ(half.GetModePoint(), (DisplayPoint{302, 64}));
    EXPECT_EQ(half.GetPercentPoint(), (DisplayPoint{361, 66}));
    EXPECT_EQ(half.GetN1ModeBox(), (DisplayRect{320, 39, 371, 89}));
    EXPECT_EQ(half.GetN1ModeBand(), (DisplayRect{319, 54, 373, 79}));
    EXPECT_EQ(half.GetN1ModePoint(), (DisplayPoint{345, 40}));
}

TEST_F(A320EwdItemsTest, FlexTemperatureIsTruncatedAndSaturated)
{
    struct Case {
        float flex;
        std::string text;
    };
    const Case cases[] = {{44.9f, "44"},          {-3.7f, "-3"}, {NAN, "0"}, {INFINITY, std::to_string(INT_MAX)},
                          {-1e20f, std::to_string(INT_MIN)}};
    ewd.Set<unsigned char>(R::kFlexShown, 1);
    for (const Case& c : cases) {
        ewd.Set<float>(R::kFlexTemperature, c.flex);
        DrawLimit(4, 0);
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts()[0].first, c.text) << c.flex;
    }
}

// A mode text that fills its field stops there, whatever the status after it holds.
TEST_F(A320EwdItemsTest, ModeTextStopsAtItsField)
{
    ewd.SetText(R::kModeText, "ABCDEFGHIJKL", R::kModeTextSize);
    DrawLimit(4, 0x41414141);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts()[0].first, "ABCDEFGHIJKL");
}

TEST_F(A320EwdItemsTest, FuelFlowOfEachEngine)
{
    struct Case {
        int engine;
        int status;
        bool pounds;
        TextList texts;
    };
    const Case cases[] = {
        {0, 0, false, {{"F.F.", kWhite}, {"KG/HR", kCyan}, {"1250", kGreen}}},
        {1, 4, true, {{"F.F.", kWhite}, {"LBS/HR", kCyan}, {"1250", kAmber}}},
        {1, 1, false, {{"F.F.", kWhite}, {"KG/HR", kCyan}, {" XX ", kAmber}}},
        {0, 2, false, {{"F.F.", kWhite}, {"KG/HR", kCyan}}},
        {2, 0, false, {}},
        {-1, 0, false, {}},
    };
    for (const Case& c : cases) {
        rec.Clear();
        fuelFlow.Draw(c.engine, 1250.0f, c.status, c.pounds);
        EXPECT_EQ(Texts(), c.texts) << c.engine << " " << c.status;
        if (!c.texts.empty() && c.texts.size() == 3) {
            const DcRecord* value = rec.Of(DcOp::TextOut).back();
            const DisplayPoint at = fuelFlow.GetValuePoint(c.engine);
            EXPECT_NEAR(value->points[0].x + value->extent.cx / 2, at.x, 1) << c.engine;
        }
    }
    // The two engines stand apart on the same row.
    EXPECT_EQ(fuelFlow.GetValuePoint(0).y, fuelFlow.GetValuePoint(1).y);
    EXPECT_LT(fuelFlow.GetValuePoint(0).x, fuelFlow.GetValuePoint(1).x);
}

// Every status but 6 shows the value green; a failed one shows amber crosses
// in the digits' own font and place, its label and unit kept, and nothing else.
TEST_F(A320EwdItemsTest, FuelOnBoardStatusAndUnits)
{
    struct Case {
        int status;
        bool pounds;
        const char* value;
        COLORREF valueColour;
    };
    const Case cases[] = {{0, false, "18250", kGreen}, {1, true, "XX", kAmber},    {1, false, "XX", kAmber},
                          {4, false, "18250", kGreen}, {5, false, "18250", kGreen}, {2, false, "18250", kGreen},
                          {6, false, "18250", kWhite}};
    rec.Clear();
    fob.Draw(18250.0f, 0, false);
    const FontDesc digitsFont = rec.Of(DcOp::TextOut)[1]->font;
    const DisplayPoint v = fob.GetValuePoint();
    for (const Case& c : cases) {
        // Status 6 keeps the colour the context had: white after "FOB :".
        rec.Clear();
        fob.Draw(18250.0f, c.status, c.pounds);
        const TextList want = {{"FOB :", kWhite}, {c.value, c.valueColour}, {c.pounds ? "LBS" : "KG", kCyan}};
        EXPECT_EQ(Texts(), want) << c.status;
        const auto texts = rec.Of(DcOp::TextOut);
        ASSERT_EQ(texts.size(), 3u) << c.status;
        EXPECT_EQ(texts[1]->points[0], (DcPoint{v.x, v.y})) << c.status;
        EXPECT_EQ(texts[1]->font, digitsFont) << c.status;
        EXPECT_TRUE(Segments().empty()) << c.status;
    }
}

} // namespace
