/*
 * Fills the ten records of a shared-memory block, draws the circuit-breaker page from it and
 * checks the recorded drawing calls. SetRecord writes the bytes, Draw refreshes the recording held
 * by the fixture, and TextsIn picks texts out by colour: white for names, cyan for the second
 * texts. Block contents outlive a Draw, so tests that loop over cases refill the block first. The
 * last three tests dump whole pictures instead, to compare scales, survive random bytes and match
 * a stored picture.
 */
#include "ecam/pages/DisplayCb.h"

#include "support/SdPageFixture.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using F = SdCbFields;

std::size_t Line(int r, std::size_t field)
{
    return F::kLines + static_cast<std::size_t>(r) * F::kLineSize + field;
}

// The record's fields as the host writes them: bytes up to the field's end,
// zero-padded when shorter.
void SetRecord(SdPageBlock& shm, int r, const std::string& name, const std::string& second)
{
    // Clears the whole record first, so a shorter text ends in zeros even over an 0xFF fill. A
    // text as long as its field leaves no terminator, which the bounds test relies on.
    std::memset(shm.Sd() + Line(r, 0), 0, F::kLineSize);
    std::memcpy(shm.Sd() + Line(r, F::kName), name.data(), std::min(name.size(), F::kNameSize));
    std::memcpy(shm.Sd() + Line(r, F::kSecondText), second.data(), std::min(second.size(), F::kSecondTextSize));
}

class DisplayCbTest : public SdPageTestOf<DisplayCb> {
protected:
    void Record(int r, const std::string& name, const std::string& second) { SetRecord(shm, r, name, second); }
    // The texts drawn with this colour, in order.
    std::vector<std::string> TextsIn(COLORREF colour) const
    {
        std::vector<std::string> out;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            // Empty texts are skipped, so drawing an empty string counts the same as drawing
            // nothing.
            if (t->textColour == colour && !t->text.empty()) {
                out.push_back(t->text);
            }
        }
        return out;
    }
    int LineTop(int line) const { return page.GetLine(line).GetBoundingRect().top; }
};

TEST_F(DisplayCbTest, EntriesPackOntoConsecutiveLines)
{
    struct Case {
        std::vector<int> filled;
    };
    const Case cases[] = {{{}}, {{0, 2}}, {{9}}, {{1, 3, 5, 7, 9}}, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    for (const Case& c : cases) {
        shm.Fill(0);
        for (int r : c.filled) {
            Record(r, "BRK " + std::to_string(r), "R" + std::to_string(r));
        }
        Draw();
        // For the case with no records this count is the only check, as the loop below then has no
        // rounds.
        ASSERT_EQ(TextsIn(kCyan).size(), c.filled.size());
        for (std::size_t n = 0; n < c.filled.size(); ++n) {
            const int r = c.filled[n];
            const DcRecord* name = TextsOf("BRK " + std::to_string(r)).at(0);
            const DcRecord* second = TextsOf("R" + std::to_string(r)).at(0);
            EXPECT_EQ(name->points.at(0).y, LineTop(static_cast<int>(n))) << r;
            EXPECT_EQ(name->textColour, kWhite);
            EXPECT_EQ(second->textColour, kCyan);
            EXPECT_EQ(second->points.at(0), page.GetSecondTextPoint(static_cast<int>(n)));
        }
    }
}

TEST_F(DisplayCbTest, NameAndSecondTextBoundedByTheirFields)
{
    struct Case {
        std::string name;
        std::string second;
        std::vector<std::string> white;
        std::vector<std::string> cyan;
    };
    const std::string name24 = "ABCDEFGHIJKLMNOPQRSTUVWX";
    const std::string second16 = "0123456789ABCDEF";
    // A text that fills its field loses its last character: 24 letters give 23, 16 digits give 15.
    // Either text may be empty without suppressing the other.
    const Case cases[] = {
        {name24, "21QA", {name24.substr(0, 23)}, {"21QA"}},
        {"FCMC 1", second16, {"FCMC 1"}, {second16.substr(0, 15)}},
        {"FWC 2", "", {"FWC 2"}, {}},
        {"", "49VU", {}, {}},
        // The line item's rule: the part after "..." on the right, in white here.
        {"ADIRU 1...AC", "4FP", {"ADIRU 1", "AC"}, {"4FP"}},
    };
    for (const Case& c : cases) {
        shm.Fill(0xFF); // whatever lies behind each field
        for (int r = 0; r < 10; ++r) {
            SetRecord(shm, r, "", "");
        }
        // The last record: behind its reference lies the rest of the block.
        SetRecord(shm, 9, c.name, c.second);
        Draw();
        std::vector<std::string> white;
        for (const std::string& t : TextsIn(kWhite)) {
            // The title and single dots would upset the exact comparison of the record's own white
            // texts.
            if (t != "CB" && t != ".") {
                white.push_back(t);
            }
        }
        EXPECT_EQ(white, c.white) << c.name;
        EXPECT_EQ(TextsIn(kCyan), c.cyan) << c.name;
    }
}

TEST_F(DisplayCbTest, TitleAndSeparator)
{
    Draw();
    EXPECT_EQ(ColourOf("CB"), kWhite);
    EXPECT_EQ(page.GetSeparatorX(), 600);
    bool thick = false;
    for (const Segment& s : SegmentsIn(kWhite)) {
        // The width test keeps a thin line at the same place from passing as the separator.
        thick = thick || (s.from == DcPoint{600, 100} && s.to == DcPoint{600, 700} && s.pen.width > 3);
    }
    EXPECT_TRUE(thick);
    EXPECT_EQ(page.GetSecondTextPoint(3).x, 620);
    EXPECT_EQ(LineTop(0), 112);
    EXPECT_EQ(LineTop(9), static_cast<int>((14 + 36) / 100.0 * 800));
}

TEST(DisplayCbPage, ScaleAboveOneDrawsTheScaleOnePicture)
{
    auto fill = [](SdPageBlock& shm) {
        SetRecord(shm, 0, "ENG 1 FADEC A", "Q12");
        SetRecord(shm, 6, "HYD BLUE PUMP", "H77");
    };
    EXPECT_EQ(PageDump<DisplayCb>(2.0, fill), PageDump<DisplayCb>(1.0, fill));
    // Shows that the dump does react to scale, so the equality above means something.
    EXPECT_NE(PageDump<DisplayCb>(0.5, fill), PageDump<DisplayCb>(1.0, fill));
}

TEST(DisplayCbPage, RandomBlocksDrawWithoutFault)
{
    // The fixed seed gives the same blocks on each run, so a failing round can be repeated.
    std::mt19937 rng(12);
    for (int round = 0; round < 200; ++round) {
        PageDump<DisplayCb>(round % 3 == 0 ? 0.4 : 1.0, [&](SdPageBlock& shm) {
            for (std::size_t i = 0; i < kGsSdDataBlockSize; ++i) {
                // About a quarter of the bytes are forced to zero, so texts end at varied lengths;
                // the others keep the low eight bits of a second draw.
                shm.Sd()[i] = static_cast<unsigned char>(rng() % 4 == 0 ? 0 : rng());
            }
        });
    }
}

TEST(DisplayCbPage, GoldenPicture)
{
    // The gaps between records put the packing into the picture too, beside an empty second text
    // and two texts that fill their fields.
    CheckPageGolden<DisplayCb>("sd_cb", [](SdPageBlock& shm) {
        SetRecord(shm, 0, "FUEL PUMP 1", "Q21");
        SetRecord(shm, 2, "ADIRU 3...AC", "4FP3");
        SetRecord(shm, 3, "~2ENG 2 IGN B", "2KS2");
        SetRecord(shm, 7, "LDG LT LEFT", "");
        SetRecord(shm, 9, "ABCDEFGHIJKLMNOPQRSTUVWX", "0123456789ABCDEF");
    });
}

} // namespace
