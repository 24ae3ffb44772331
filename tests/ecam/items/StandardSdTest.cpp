/*
 * Checks the permanent data strip at the foot of a system page: temperatures, gross weight, centre
 * of gravity and time. A test fills the record builder through Set, hands the record to
 * SetDataAndDraw, and looks up what was written at the points the strip computed when it was
 * placed. Every value but the time has its own status, which decides between digits, a placeholder
 * and the colour. The recorder must be cleared before another draw, or texts of both draws would
 * be found at the same point.
 */
#include "ecam/items/StandardSd.h"

#include "EcamItemTestSupport.h"
#include "support/RecordBuilder.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

class StandardSdTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        // The last argument halves the 800-pixel page to 400, so 88 % gives the top edge 352 and
        // 12 % the height 48.
        strip.SetPosition(Place(100, 12, 0, 88, 0.5)); // box (0, 352)-(400, 400)
        rec.Clear();
        // A valid starting record, so a test that changes one field does not pick up placeholders
        // from the others.
        Set(0.0f, 0, 0.0f, 0, 180000.0f, 0, 30.0f, 0, 12, 30);
    }

    // Writes all ten fields on every call, so nothing from an earlier case is left in the builder.
    void Set(float sat, int satStatus, float tat, int tatStatus, float gw, int gwStatus, float cg, int cgStatus,
             unsigned char hours, unsigned char minutes)
    {
        data.Set(SdPermanentData::kSat, sat);
        data.Set(SdPermanentData::kSatStatus, satStatus);
        data.Set(SdPermanentData::kTat, tat);
        data.Set(SdPermanentData::kTatStatus, tatStatus);
        data.Set(SdPermanentData::kGrossWeight, gw);
        data.Set(SdPermanentData::kGrossWeightStatus, gwStatus);
        data.Set(SdPermanentData::kCg, cg);
        data.Set(SdPermanentData::kCgStatus, cgStatus);
        data.Set(SdPermanentData::kHours, hours);
        data.Set(SdPermanentData::kMinutes, minutes);
    }

    // The text drawn at a point, with its colour; empty when none.
    struct Drawn {
        std::string text;
        COLORREF colour = 0;
        int count = 0;
    };
    // Matches the first point of a text output exactly, so a text even one pixel off is not found.
    // If several were written there, the last one is returned and count tells how many.
    Drawn At(DisplayPoint p) const
    {
        Drawn d;
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            if (r->points[0] == p) {
                d.text = r->text;
                d.colour = r->textColour;
                ++d.count;
            }
        }
        return d;
    }

    StandardSd strip;
    SdPermanentDataBuilder data;
};

TEST_F(StandardSdTest, LabelsAndPointsFollowTheBox)
{
    const auto& p = strip.GetPoints();
    EXPECT_EQ(p.tatLabel, (DcPoint{8, 361}));
    EXPECT_EQ(p.satValue, (DcPoint{60, 383}));
    EXPECT_EQ(p.gwValue, (DcPoint{344, 361}));
    EXPECT_EQ(p.minutes, (DcPoint{216, 383}));

    strip.SetDataAndDraw(data.Get());
    struct Label {
        DisplayPoint at;
        const char* text;
        COLORREF colour;
    };
    for (const Label& l : {Label{p.tatLabel, "TAT", kWhite}, Label{p.satLabel, "SAT", kWhite},
                           Label{p.gwLabel, "GW", kWhite}, Label{p.gwcgLabel, "GWCG", kWhite},
                           Label{p.hoursMark, "H", kCyan}}) {
        EXPECT_EQ(At(l.at).text, l.text);
        EXPECT_EQ(At(l.at).colour, l.colour) << l.text;
    }
}

TEST_F(StandardSdTest, DrawingOrderIsFrameSatTatWeightCgTime)
{
    strip.SetDataAndDraw(data.Get());
    std::vector<std::string> texts = rec.Texts();
    // The values keep their padding: the weight and the centre of gravity start with a space, and
    // zero degrees shows a plus sign.
    const std::vector<std::string> expected = {"SAT", "+00", "TAT", "+00", "GW", " 180000", "GWCG", " 30.0",
                                               "12", "30", "H"};
    EXPECT_EQ(texts, expected);
    // The frame comes first: the top edge, then the thirds.
    const auto lines = Segments();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].from, (DcPoint{0, 352}));
    EXPECT_EQ(lines[0].to, (DcPoint{400, 352}));
    // The thirds of 400 are 133.3 and 266.7, rounded to 133 and 267.
    EXPECT_EQ(lines[1].from, (DcPoint{133, 352}));
    EXPECT_EQ(lines[1].to, (DcPoint{133, 400}));
    EXPECT_EQ(lines[2].from, (DcPoint{267, 352}));
    EXPECT_EQ(lines[2].to, (DcPoint{267, 400}));
    // Draws a reference line to learn which pen the context records for this width and colour. It
    // comes after lines was filled, so it is not part of the three counted there.
    ctx.DrawLine({0, 0, 1, 1}, strip.GetThickPenWidth(), kWhite);
    const PenDesc thickWhite = Segments().back().pen;
    for (const auto& s : lines) {
        EXPECT_EQ(s.pen, thickWhite);
    }
    // Nothing is written before the frame.
    for (const DcRecord& r : rec.Records()) {
        if (r.op == DcOp::TextOut) {
            FAIL() << "text before the frame";
        }
        if (r.op == DcOp::LineTo) {
            break;
        }
    }
}

TEST_F(StandardSdTest, Temperatures)
{
    struct Case {
        float value;
        int status;
        const char* text;
        COLORREF colour;
    };
    // Values are rounded to whole degrees and shown with a sign and at least two digits: -3.4
    // gives -03, 12.6 gives +13, 150 gives +150. Statuses 0, 4, 5 and 6 show the number; 1, 2, 3,
    // 7 and -1 show XXX in amber.
    const Case cases[] = {
        {-3.4f, 0, "-03", kGreen},  {12.6f, 0, "+13", kGreen},   {0.2f, 4, "+00", kGreen},
        {-56.0f, 5, "-56", kGreen}, {150.0f, 6, "+150", kGreen}, {20.0f, 1, "XXX", kAmber},
        {20.0f, 2, "XXX", kAmber},  {20.0f, 3, "XXX", kAmber},   {20.0f, 7, "XXX", kAmber},
        {20.0f, -1, "XXX", kAmber},
    };
    for (const Case& c : cases) {
        rec.Clear();
        Set(c.value, c.status, c.value, c.status, 180000.0f, 0, 30.0f, 0, 12, 30);
        strip.SetDataAndDraw(data.Get());
        EXPECT_EQ(At(strip.GetPoints().satValue).text, c.text) << c.value << " " << c.status;
        EXPECT_EQ(At(strip.GetPoints().satValue).colour, c.colour) << c.value << " " << c.status;
        EXPECT_EQ(At(strip.GetPoints().tatValue).text, c.text);
        EXPECT_EQ(At(strip.GetPoints().tatValue).colour, c.colour);
    }
}

TEST_F(StandardSdTest, GrossWeight)
{
    struct Case {
        float kg;
        int status;
        const char* text;
        COLORREF colour;
    };
    // Status 0 rounds to tens, with halves going up: 182344 gives 182340 and 182345 gives 182350.
    // Statuses 1, 2 and 4 replace the last two digits with dashes but stay green, and 6 drops the
    // number. The text is a space and a field at least five wide, so 0 is preceded by five spaces.
    const Case cases[] = {
        {182344.0f, 0, " 182340", kGreen}, {182345.0f, 0, " 182350", kGreen}, {182344.0f, 2, " 1823--", kGreen},
        {182344.0f, 1, " 1823--", kGreen}, {182344.0f, 6, "----", kCyan},    {45000.0f, 0, " 45000", kGreen},
        {45000.0f, 4, " 450--", kGreen},  {0.0f, 0, "     0", kGreen},
    };
    for (const Case& c : cases) {
        rec.Clear();
        Set(0, 0, 0, 0, c.kg, c.status, 30.0f, 0, 12, 30);
        strip.SetDataAndDraw(data.Get());
        EXPECT_EQ(At(strip.GetPoints().gwValue).text, c.text) << c.kg << " " << c.status;
        EXPECT_EQ(At(strip.GetPoints().gwValue).colour, c.colour) << c.kg << " " << c.status;
    }
}

TEST_F(StandardSdTest, CentreOfGravityInvalidIsYellow)
{
    Set(0, 0, 0, 0, 180000.0f, 0, 28.46f, 0, 12, 30);
    strip.SetDataAndDraw(data.Get());
    // One decimal, rounded: 28.46 becomes 28.5.
    EXPECT_EQ(At(strip.GetPoints().gwcgValue).text, " 28.5");
    EXPECT_EQ(At(strip.GetPoints().gwcgValue).colour, kGreen);

    rec.Clear();
    Set(0, 0, 0, 0, 180000.0f, 0, 28.46f, 1, 12, 30);
    strip.SetDataAndDraw(data.Get());
    EXPECT_EQ(At(strip.GetPoints().gwcgValue).text, "XXX");
    // Yellow here, where an invalid temperature is amber.
    EXPECT_EQ(At(strip.GetPoints().gwcgValue).colour, kYellow);
}

TEST_F(StandardSdTest, Time)
{
    struct Case {
        unsigned char hours;
        unsigned char minutes;
        const char* h;
        const char* m;
        COLORREF colour;
    };
    // The limits themselves are accepted, so 24 and 60 are still shown. One field out of range
    // blanks both: 0 hours with 61 minutes gives XX twice.
    const Case cases[] = {
        {0, 0, "00", "00", kGreen},   {7, 5, "07", "05", kGreen},   {24, 60, "24", "60", kGreen},
        {25, 0, "XX", "XX", kAmber},  {0, 61, "XX", "XX", kAmber},  {255, 255, "XX", "XX", kAmber},
    };
    for (const Case& c : cases) {
        rec.Clear();
        Set(0, 0, 0, 0, 180000.0f, 0, 30.0f, 0, c.hours, c.minutes);
        strip.SetDataAndDraw(data.Get());
        const auto& p = strip.GetPoints();
        EXPECT_EQ(At(p.hours).text, c.h) << int(c.hours) << ":" << int(c.minutes);
        EXPECT_EQ(At(p.minutes).text, c.m);
        EXPECT_EQ(At(p.hours).colour, c.colour);
        EXPECT_EQ(At(p.minutes).colour, c.colour);
        // The H belongs to the fixed labels and stays cyan when the time is invalid.
        EXPECT_EQ(At(p.hoursMark).text, "H");
        EXPECT_EQ(At(p.hoursMark).colour, kCyan);
    }
}

TEST_F(StandardSdTest, IrregularHostValuesStayBounded)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float v : {nan, inf, -inf, 3.0e38f, -3.0e38f}) {
        // These statuses send the weight through both of its number forms, all digits for 0 and
        // dashed for 2 and 4.
        for (int status : {0, 2, 4}) {
            rec.Clear();
            Set(v, 0, v, 0, v, status, v, 0, 12, 30);
            strip.SetDataAndDraw(data.Get());
            for (const std::string& t : rec.Texts()) {
                // Strictly less, so a buffer of that length still has room for the terminating
                // zero.
                EXPECT_LT(t.size(), static_cast<std::size_t>(StandardSd::kTextLength));
            }
        }
    }
    // A weight beyond the int range saturates instead of wrapping.
    rec.Clear();
    Set(0, 0, 0, 0, 3.0e38f, 0, 30.0f, 0, 12, 30);
    strip.SetDataAndDraw(data.Get());
    // The largest int is not a multiple of ten, so the limit takes effect after the rounding to
    // tens.
    EXPECT_EQ(At(strip.GetPoints().gwValue).text, " 2147483647");
    rec.Clear();
    Set(0, 0, 0, 0, nan, 0, 30.0f, 0, 12, 30);
    strip.SetDataAndDraw(data.Get());
    // NaN is shown as a zero weight, in the same padding as a real 0.
    EXPECT_EQ(At(strip.GetPoints().gwValue).text, "     0");
}

TEST_F(StandardSdTest, NoRecordDrawsNothing)
{
    // A null record suppresses the frame and the labels too, not just the values.
    strip.SetDataAndDraw(nullptr);
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace
