// The station data: the ND pages' label, frequency, course and ident, and
// the PFD's ident, frequency and DME distance.
#include "nd/CStationData.h"

#include "foundation/BlockAccess.h"

#include "support/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Places one station item and supplies helpers that build a record, clear the recorder and draw,
// so checks after a helper call see that draw alone.
class StationDataTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        station.SetPosition(Place(25, 12, 10, 10));
        rec.Clear();
    }
    // Returns the first recorded text that matches exactly, or null, so callers assert on it
    // before using it. Fetch it again after each draw, because the draw helpers clear the
    // recorder.
    const DcRecord* Text(const std::string& text) const
    {
        const auto all = TextsOf(text);
        return all.empty() ? nullptr : all.front();
    }
    void DrawCourse(int kind, double frequency, int course = 90, int side = 0, const char* ident = "TBS")
    {
        StationRecord r;
        r.kind = kind;
        r.frequency = frequency;
        r.course = course;
        // Copies at most the size of the field and adds no terminator, so an ident that fills the
        // field has none.
        std::memcpy(r.ident, ident, std::strlen(ident) < sizeof r.ident ? std::strlen(ident) : sizeof r.ident);
        rec.Clear();
        station.DrawCourse(side, r);
    }
    // Builds the PFD record byte by byte at its offsets. The ident is cut to five letters, and a
    // shorter one such as "ITBS" is followed by a zero byte.
    void DrawPfd(unsigned char received, float frequency, unsigned short dme, const char* ident = "ITBS")
    {
        PfdStationRecord r{};
        r.raw[PfdStationRecord::kReceived] = received;
        std::memcpy(r.raw + PfdStationRecord::kIdent, ident, std::strlen(ident) < 5 ? std::strlen(ident) : 5);
        WriteAt(r.raw, PfdStationRecord::kDmeDistance, dme);
        WriteAt(r.raw, PfdStationRecord::kFrequency, frequency);
        rec.Clear();
        station.DrawIdentFreqDme(r);
    }

    CStationData station;
};

// Courses from 0 to 360 inclusive print as three digits with leading zeros, and 0 and 360 keep
// their own forms. Anything outside prints dashes.
TEST_F(StationDataTest, CourseText)
{
    struct Case {
        int course;
        const char* text;
    } cases[] = {{0, "000"}, {45, "045"}, {360, "360"}, {361, "---"}, {-1, "---"}};
    for (const Case& c : cases) {
        char buffer[8];
        CStationData::FormatCourse(buffer, sizeof buffer, c.course);
        EXPECT_STREQ(buffer, c.text) << c.course;
    }
}

// The whole megahertz and the hundredths are separate texts at separate points, so rounding must
// happen before the split. 108.999 rounds to 109.00; rounding only the fraction would leave 108
// with 100 hundredths. The whole part is padded to three places, as "  1." shows.
TEST_F(StationDataTest, FrequencyHundredthsTwoDigitsWithTheRoundingCarried)
{
    struct Case {
        double frequency;
        const char* whole;
        const char* hundredths;
    } cases[] = {
        {112.05, "112.", "05"},
        {110.30, "110.", "30"},
        {108.999, "109.", "00"},
        {109.995, "110.", "00"},
        {112.05f, "112.", "05"}, // as a float from the block
        {1.0, "  1.", "00"},
    };
    for (const Case& c : cases) {
        DrawCourse(CStationData::kKindIls, c.frequency);
        ASSERT_NE(Text(c.whole), nullptr) << c.frequency;
        ASSERT_NE(Text(c.hundredths), nullptr) << c.frequency;
        EXPECT_EQ(Text(c.whole)->points[0], station.GetWholePoint());
        EXPECT_EQ(Text(c.hundredths)->points[0], station.GetHundredthsPoint());
    }
}

// Comparing the complete text list proves that the ident, the course and CRS vanish along with the
// frequency. 0.994 rounds to 0.99, so it is still below one.
TEST_F(StationDataTest, BelowOneMegahertzOnlyTheLabelShows)
{
    for (double frequency : {0.5, 0.0, -5.0, 0.994}) {
        DrawCourse(CStationData::kKindIls, frequency);
        EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"ILS 1"})) << frequency;
    }
}

// The label number is the side plus one, with the side limited: 7 still gives "VOR 2". The label
// and CRS stay white for the kinds that show them, while for a VOR the course number differs in
// colour from the frequency and ident.
TEST_F(StationDataTest, ColoursAndLabelByKind)
{
    struct Case {
        int kind;
        int side;
        const char* label;
        COLORREF text;
        COLORREF course;
    } cases[] = {
        {CStationData::kKindPlain, 0, nullptr, kCyan, kCyan},
        {CStationData::kKindIls, 0, "ILS 1", kMagenta, kMagenta},
        {CStationData::kKindVor, 1, "VOR 2", kWhite, kCyan},
        {CStationData::kKindVor, 7, "VOR 2", kWhite, kCyan},
    };
    for (const Case& c : cases) {
        DrawCourse(c.kind, 110.30, 143, c.side);
        if (c.label) {
            ASSERT_NE(Text(c.label), nullptr);
            EXPECT_EQ(Text(c.label)->textColour, kWhite);
            EXPECT_EQ(Text(c.label)->points[0], station.GetLabelPoint());
        } else {
            // Without a label there remain the whole part, the hundredths, the ident, the course
            // and CRS.
            EXPECT_EQ(rec.Texts().size(), 5u);
        }
        EXPECT_EQ(Text("110.")->textColour, c.text);
        EXPECT_EQ(Text("TBS")->textColour, c.text);
        EXPECT_EQ(Text("TBS")->points[0], station.GetIdentPoint());
        EXPECT_EQ(Text("143")->textColour, c.course);
        EXPECT_EQ(Text("CRS")->textColour, kWhite);
    }
}

// All eight letters must come through, although the helper adds no terminator after them.
TEST_F(StationDataTest, IdentIsBoundedByItsField)
{
    DrawCourse(CStationData::kKindVor, 113.3, 10, 0, "ABCDEFGH");
    EXPECT_NE(Text("ABCDEFGH"), nullptr);
}

// The record holds a usable frequency, distance and ident, so the received byte alone decides that
// only the two flags appear.
TEST_F(StationDataTest, PfdStationNotReceivedShowsRedFlags)
{
    DrawPfd(0, 110.3f, 420);
    EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"ILS", "DME"}));
    EXPECT_EQ(Text("ILS")->textColour, kRed);
    EXPECT_EQ(Text("DME")->points[0], station.GetDmePoint());
}

// The distance is stored in hundredths. Below 1000 it shows one decimal, so 420 gives 4.2; from
// 1000 on it shows whole miles, so 12345 gives 123. The stored number picks the form before
// rounding, which is why 999 reads "10.0" but 1000 reads "10".
TEST_F(StationDataTest, PfdIdentFrequencyAndDme)
{
    struct Case {
        unsigned short dme;
        const char* text;
    } cases[] = {{420, " 4.2"}, {999, "10.0"}, {1000, "  10"}, {12345, " 123"}};
    for (const Case& c : cases) {
        // Seven ident letters: the field holds five.
        DrawPfd(1, 110.3f, c.dme, "ABCDEFG");
        ASSERT_NE(Text("ABCDE"), nullptr);
        EXPECT_EQ(Text("ABCDE")->textColour, kMagenta);
        ASSERT_NE(Text("110.30"), nullptr);
        EXPECT_EQ(Text("110.30")->points[0], station.GetPfdFrequencyPoint());
        ASSERT_NE(Text(c.text), nullptr) << c.dme;
        EXPECT_EQ(Text(c.text)->textColour, kMagenta);
        ASSERT_NE(Text("NM"), nullptr);
        EXPECT_EQ(Text("NM")->textColour, kCyan);
    }
    // A zero distance removes the NM unit but leaves the frequency, which is one text here and
    // carries its rounding too.
    DrawPfd(1, 108.999f, 0);
    EXPECT_NE(Text("109.00"), nullptr);
    EXPECT_EQ(Text("NM"), nullptr);
}

} // namespace
