/*
 * Checks the flight controls page, which draws an A330 form through Update and an A320 form
 * through UpdateA320 from the same data block. One page object serves both, so several tests
 * switch between the forms to show that neither the picture nor the meaning of a byte carries
 * over. The fixture starts from a healthy aircraft, and the tests then fail single items and look
 * for amber lines, amber numbers or XX. Control surface positions are read back from the green
 * index drawn against a scale.
 */
#include "support/SdPageFixture.h"

#include "ecam/pages/DisplayFltCtls.h"
#include "shm/SdFltCtlsFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using F = SdFltCtlsFields;
using S = FltCtlsSurfaceRecord;

// Sets up healthy data, draws either form and recovers the index marks from the recorded lines.
class FltCtlsPageTest : public SdPageTestOf<DisplayFltCtls> {
protected:
    void SetUp() override
    {
        SdPageTestOf::SetUp();
        // A healthy aircraft: every computer, scale, spoiler and letter good.
        for (std::size_t i = 0; i < 5; ++i) {
            Sd()[F::kComputerOk + i] = 1;
        }
        // Relies on the valid bytes lying next to each other from the left elevator to the rudder.
        for (std::size_t b = F::kLeftElevatorValid; b <= F::kRudderValid; ++b) {
            Sd()[b] = 1;
        }
        // Each spoiler has a pair of bytes, one for extended and one for valid, so the valid bytes
        // are two apart.
        for (std::size_t i = 0; i < 12; ++i) {
            Sd()[F::kSpoilerValid + 2 * i] = 1;
        }
        // The six surface records are 16 bytes long and start at the beginning of the block. Each
        // gets the letters G and Y, both marked good.
        for (std::size_t r = 0; r < 6; ++r) {
            std::memcpy(Sd() + 16 * r + S::kLetter1, "GY", 2);
            Sd()[16 * r + S::kLetter1Ok] = Sd()[16 * r + S::kLetter2Ok] = 1;
        }
    }
    void Draw330()
    {
        rec.Clear();
        page.Update();
    }
    void Draw320()
    {
        rec.Clear();
        page.UpdateA320();
    }
    // The green index lines drawn against a scale, by the side they stand on.
    struct Index {
        int side; // -1 left of the scale, +1 right
        int apexY;
    };
    std::vector<Index> IndicesOf(DisplayFltCtls::Surface surface) const
    {
        // Works from the scale line the page reports. Each slanted side that ends on it yields an
        // entry, so one index gives two entries with the same side and apex.
        const DisplayLine scale = page.GetSurface(surface).GetScaleLine();
        std::vector<Index> out;
        for (const Segment& s : SegmentsIn(kGreen)) {
            // The index's slanted sides end on the scale line at the apex.
            if (s.to.x == scale.x1 && s.from.x != scale.x1 && s.to.y >= std::min(scale.y1, scale.y2) - 1 &&
                s.to.y <= std::max(scale.y1, scale.y2) + 1) {
                // The side is taken from where the line starts, as its end lies on the scale
                // itself.
                out.push_back({s.from.x < scale.x1 ? -1 : 1, s.to.y});
            }
        }
        return out;
    }
};

TEST_F(FltCtlsPageTest, A330FormKeepsItsIndexSidesAfterTheA320Form)
{
    WriteAt<float>(Sd(), F::kLeftElevator + S::kPosition, 0.4f);
    WriteAt<float>(Sd(), F::kRightElevator + S::kPosition, -0.4f);
    Draw330();
    const auto before = Described();
    auto left = IndicesOf(DisplayFltCtls::kLeftElevator);
    auto right = IndicesOf(DisplayFltCtls::kRightElevator);
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    // Inboard: the left elevator's index on its right, the right one's on its left.
    EXPECT_EQ(left[0].side, 1);
    EXPECT_EQ(right[0].side, -1);
    // A positive elevator position moves the index down.
    const int centre = page.GetSurface(DisplayFltCtls::kLeftElevator).GetCentreYPixel();
    EXPECT_GT(left[0].apexY, centre);
    EXPECT_LT(right[0].apexY, centre);

    // Whatever the A320 form sets on the shared surfaces must not survive into the next A330
    // picture, so the whole drawing is compared and not just the indices.
    Draw320();
    Draw330();
    EXPECT_EQ(Described(), before);
}

TEST_F(FltCtlsPageTest, A320FormPutsEveryIndexInboardAndMarksFailures)
{
    WriteAt<float>(Sd(), F::kLeftAileron1 + S::kPosition, 0.5f);
    Draw320();
    const auto leftAileron = IndicesOf(DisplayFltCtls::kLeftAileron);
    // Two entries are the two slanted sides of a single index.
    ASSERT_EQ(leftAileron.size(), 2u);
    EXPECT_EQ(leftAileron[0].side, 1);
    // A positive aileron position moves the index up, the opposite of a positive elevator
    // position.
    EXPECT_LT(leftAileron[0].apexY, page.GetSurface(DisplayFltCtls::kLeftAileron).GetCentreYPixel());
    EXPECT_EQ(IndicesOf(DisplayFltCtls::kRightAileron).at(0).side, -1);
    EXPECT_EQ(IndicesOf(DisplayFltCtls::kLeftElevator).at(0).side, 1);
    EXPECT_EQ(IndicesOf(DisplayFltCtls::kRightElevator).at(0).side, -1);
    EXPECT_TRUE(TextsOf("XX").empty());

    // A failed surface shows "XX" instead of its index; a scale not valid is amber.
    WriteAt<int>(Sd(), F::kRightElevator + S::kStatus, 1);
    Sd()[F::kLeftAileronValid] = 0;
    Draw320();
    EXPECT_TRUE(IndicesOf(DisplayFltCtls::kRightElevator).empty());
    EXPECT_EQ(TextsOf("XX").size(), 1u);
    const DisplayLine scale = page.GetSurface(DisplayFltCtls::kLeftAileron).GetScaleLine();
    EXPECT_TRUE(HasSegment({scale.x1, scale.y1}, {scale.x2, scale.y2}, kAmber));

    // The A330 form reads neither the valid bytes nor the status words.
    Draw330();
    EXPECT_TRUE(TextsOf("XX").empty());
    EXPECT_FALSE(HasSegment({scale.x1, scale.y1}, {scale.x2, scale.y2}, kAmber));
}

TEST_F(FltCtlsPageTest, PitchTrimValueDirectionAndFailure)
{
    const struct {
        float trim;
        int status;
        const char* word; // nullptr: no UP/DN
        const char* digits;
    } cases[] = {{0.0f, 0, "DN", "0"}, {-2.5f, 0, "UP", "2"}, {3.7f, 0, "DN", "3"}, {-2.5f, 1, nullptr, nullptr}};
    for (const auto& c : cases) {
        WriteAt<float>(Sd(), F::kPitchTrim, c.trim);
        WriteAt<int>(Sd(), F::kPitchTrimStatus, c.status);
        Draw330();
        const bool up = !TextsOf("UP").empty();
        const bool dn = !TextsOf("DN").empty();
        if (c.word == nullptr) {
            EXPECT_FALSE(up || dn) << c.trim;
            EXPECT_EQ(TextsOf("XX").size(), 1u);
            EXPECT_EQ(TextsOf("XX")[0]->textColour, kAmber);
        } else {
            EXPECT_EQ(up, std::string(c.word) == "UP") << c.trim;
            EXPECT_EQ(dn, std::string(c.word) == "DN") << c.trim;
            EXPECT_FALSE(TextsOf(c.digits).empty()) << c.trim;
            EXPECT_TRUE(TextsOf("XX").empty());
        }
    }
}

TEST_F(FltCtlsPageTest, ComputerBoxesReadTheirFormsBytes)
{
    // Byte 138 is PRIM 3 on the A330 and SEC 1 on the A320.
    Sd()[F::kComputerOk + 2] = 0;
    // A failed computer is recognised by its amber box number, so the numbers 1 to 3 are collected
    // in the order they were drawn.
    auto amberNumbers = [&] {
        std::vector<std::string> out;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            if (t->textColour == kAmber && t->text.size() == 1 && t->text[0] >= '1' && t->text[0] <= '3') {
                out.push_back(t->text);
            }
        }
        return out;
    };
    Draw330();
    EXPECT_EQ(amberNumbers(), std::vector<std::string>{"3"});
    EXPECT_EQ(TextsOf("PRIM").size(), 1u);
    EXPECT_TRUE(TextsOf("ELAC").empty());
    Draw320();
    EXPECT_EQ(amberNumbers(), std::vector<std::string>{"1"});
    EXPECT_EQ(TextsOf("ELAC").size(), 1u);
    EXPECT_TRUE(TextsOf("PRIM").empty());
}

TEST_F(FltCtlsPageTest, EachFailedComputerByteMarksOneBoxOfEachForm)
{
    // A330: PRIM 1 to 3, SEC 1 and 2; A320: ELAC 1 and 2, SEC 1 to 3.
    const struct {
        std::size_t byte;
        const char* a330;
        const char* a320;
    } cases[] = {{0, "1", "1"}, {1, "2", "2"}, {2, "3", "1"}, {3, "1", "2"}, {4, "2", "3"}};
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < 5; ++i) {
            // Sets all five bytes on each pass, so exactly one computer is failed and the previous
            // one is good again.
            Sd()[F::kComputerOk + i] = i != c.byte;
        }
        for (int form = 0; form < 2; ++form) {
            form == 0 ? Draw330() : Draw320();
            std::vector<std::string> amber;
            for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
                if (t->textColour == kAmber && t->text.size() == 1 && t->text[0] >= '1' && t->text[0] <= '3') {
                    amber.push_back(t->text);
                }
            }
            EXPECT_EQ(amber, std::vector<std::string>{form == 0 ? c.a330 : c.a320}) << c.byte << " " << form;
        }
    }
}

TEST_F(FltCtlsPageTest, SpoilersFailWithoutValidityAndTheA320ReadsTen)
{
    // Spoiler 3 extended but not valid, spoiler 11 not valid: failed
    // spoilers draw their number amber.
    Sd()[F::kSpoilerExtended + 2 * 3] = 1;
    Sd()[F::kSpoilerValid + 2 * 3] = 0;
    Sd()[F::kSpoilerValid + 2 * 11] = 0;
    auto amberLines = [&] { return SegmentsIn(kAmber).size(); };
    Draw330();
    // Counts the amber lines with spoilers 3 and 11 failed. Making 11 valid again must lower the
    // count, which shows that the A330 row reads the twelfth spoiler.
    const std::size_t a330 = amberLines();
    EXPECT_GT(a330, 0u);
    Sd()[F::kSpoilerValid + 2 * 11] = 1;
    Draw330();
    EXPECT_LT(amberLines(), a330);

    // The A320 row never reads spoilers 10 and 11.
    Draw320();
    const auto withTen = Described();
    // Both changes would alter the A330 picture or its inputs, but the A320 row ends at index 9
    // and must come out identical.
    Sd()[F::kSpoilerValid + 2 * 10] = 0;
    Sd()[F::kSpoilerExtended + 2 * 11] = 1;
    Draw320();
    EXPECT_EQ(Described(), withTen);
}

// Both rows stand where the page places them, at any scale and origin:
// the amber base lines of the first and last spoiler, both failed.
TEST_F(FltCtlsPageTest, SpoilerRowsPlacedOnThePage)
{
    // The expected ends are device pixels with the page origin included. The A320 row has ten
    // wider spoilers, 47 pixels at scale one against 40 for the twelve of the A330.
    const struct {
        double scale;
        int left;
        int top;
        bool a320;
        DisplayLine first;
        DisplayLine last;
    } cases[] = {
        {1.0, 0, 0, false, {41, 167, 81, 167}, {701, 167, 741, 167}},
        {370.0 / 800, 100, 200, false, {119, 276, 131, 276}, {416, 276, 428, 276}},
        {0.8, 10, 20, false, {43, 153, 69, 153}, {571, 153, 597, 153}},
        {1.0, 0, 0, true, {41, 183, 88, 183}, {689, 183, 736, 183}},
        {370.0 / 800, 100, 200, true, {119, 283, 138, 283}, {416, 283, 435, 283}},
        {0.8, 10, 20, true, {43, 166, 76, 166}, {556, 166, 589, 166}},
    };
    for (const auto& c : cases) {
        const std::size_t last = c.a320 ? 9 : 11;
        // Failed spoilers are not restored between cases, so the A330 cases have to stay first.
        // The A320 form ignores the spoiler 11 they leave failed, but an A330 case after an A320
        // one would find spoiler 9 failed as well and draw a third amber line.
        Sd()[F::kSpoilerValid] = 0;
        Sd()[F::kSpoilerValid + 2 * last] = 0;
        // Initialises the same page again, so the row must be placed anew for the new scale and
        // origin.
        page.Initialise(Area(c.scale, c.left, c.top));
        c.a320 ? Draw320() : Draw330();
        EXPECT_TRUE(Drawn(c.first, kAmber)) << c.scale << " " << c.a320;
        EXPECT_TRUE(Drawn(c.last, kAmber)) << c.scale << " " << c.a320;
        EXPECT_EQ(SegmentsIn(kAmber, 3).size(), 2u) << c.scale << " " << c.a320;
    }
}

TEST_F(FltCtlsPageTest, HostGarbageDrawsWithinTheUnit)
{
    // Every int in the block becomes -1 and every float a NaN. The infinite and huge values must
    // be written afterwards, or this fill would erase them.
    std::memset(Sd(), 0xFF, kGsSdDataBlockSize);
    WriteAt<float>(Sd(), F::kPitchTrim, std::numeric_limits<float>::quiet_NaN());
    WriteAt<float>(Sd(), F::kRudder, std::numeric_limits<float>::infinity());
    WriteAt<float>(Sd(), F::kLeftElevator + S::kPosition, -1e30f);
    for (int form = 0; form < 2; ++form) {
        form == 0 ? Draw330() : Draw320();
        for (const Segment& s : Segments()) {
            for (DcPoint p : {s.from, s.to}) {
                // The limits lie far outside the page but still catch a position that was turned
                // into pixels without being limited.
                EXPECT_GT(p.x, -2000);
                EXPECT_LT(p.x, 2800);
            }
        }
    }
}

} // namespace
