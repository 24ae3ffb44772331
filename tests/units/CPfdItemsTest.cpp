// The PFD unit's items: each placed from the unit's table and drawn from the
// side's record on every draw. A twin of each item, placed and fed the same
// way by hand, must draw exactly what the unit drew for it.
#include "support/PfdUnitTestSupport.h"

#include "support/PfdFixtures.h"
#include "pfd/AltitudeStrips.h"

#include <functional>
#include <sstream>

namespace {

// A drawing call without the state the previous item left behind.
std::string Key(const DcRecord& r)
{
    std::ostringstream out;
    out << DcOpName(r.op);
    for (const DcPoint& p : r.points) {
        out << " " << p.x << "," << p.y;
    }
    out << " [" << r.rect.left << "," << r.rect.top << "," << r.rect.right << "," << r.rect.bottom << "]";
    // Text and shapes keep different state. Text records the background colour just in opaque
    // mode, since transparent text does not use it. Pen and brush stay out of text keys: whatever
    // the item before left selected would make the same text differ between the unit and a twin
    // drawn alone.
    if (r.op == DcOp::TextOut) {
        out << " " << r.text << " colour " << r.textColour;
        if (r.mode == BkMode::Opaque) {
            out << " on " << r.bkColour;
        }
    } else {
        out << " pen " << r.pen.width << ":" << r.pen.colour << " brush " << r.brush.colour;
    }
    return out.str();
}

// Selection calls are dropped because the pen, brush and text colours they set are already in the
// key of the call that uses them. An item that puts back the previous pen, for instance, would
// name a different pen inside the unit than in a twin drawn alone.
std::vector<std::string> Keys(const RecordingDeviceContext& rec)
{
    std::vector<std::string> out;
    for (const DcRecord& r : rec.Records()) {
        switch (r.op) {
        case DcOp::SelectPen:
        case DcOp::SelectBrush:
        case DcOp::SelectFont:
        case DcOp::SetTextColor:
        case DcOp::SetBkColor:
        case DcOp::SetBkMode:
            break;
        default:
            out.push_back(Key(r));
        }
    }
    return out;
}

// Looks for the twin's calls as one unbroken run in the same order. The empty check matters:
// std::search finds an empty run at the start of a list, so a twin that drew nothing would count
// as found.
bool ContainsRun(const std::vector<std::string>& all, const std::vector<std::string>& run)
{
    return !run.empty() && std::search(all.begin(), all.end(), run.begin(), run.end()) != all.end();
}

class PfdItemsTest : public PfdUnitTest {
protected:
    void SetUp() override
    {
        PfdUnitTest::SetUp();
        FillPfdFixture(PfdScenario::IlsApproach, *record, *fma);
    }
    std::vector<std::string> DrawUnit()
    {
        rec.Clear();
        pfd.Update(*record, *fma);
        return Keys(rec);
    }
    // Twins reach the same recorder as the unit through the context in their placement. DrawUnit
    // and DrawTwin both clear it first and return their own list, so a unit list stays valid while
    // twins draw, and passing both calls to ContainsRun works whichever argument is evaluated
    // first.
    std::vector<std::string> DrawTwin(const std::function<void()>& draw)
    {
        rec.Clear();
        draw();
        return Keys(rec);
    }
};

TEST_F(PfdItemsTest, EachItemDrawsFromTheRecordAtItsPlace)
{
    const std::vector<std::string> unit = DrawUnit();

    CAdi adi;
    CSpdTape speed;
    CVsInd vs;
    CAltTape altitude;
    CHdgTape heading;
    CFma annunciator;
    CMarker marker;
    CPfdDev localizer;
    CPfdDev glideSlope;
    // The scale limits must equal those the unit uses in this mode, or the runs differ. The values
    // drawn below are a quarter of the range each: 0.4 of 1.6, and -0.2 of 0.8 on the negative
    // side.
    localizer.SetScale(-1.6, 1.6, 4);
    glideSlope.SetScale(-0.8, 0.8, 4);
    struct Case {
        const char* name;
        std::function<void()> draw;
    } cases[] = {
        {"attitude",
         [&] {
             adi.SetPosition(pfd.GetItemPlacement(CPfd::kAttitude));
             adi.Update(record);
         }},
        {"speed tape",
         [&] {
             speed.SetPosition(pfd.GetItemPlacement(CPfd::kSpeedTape));
             speed.SetName("SPD");
             speed.SetMaskLimit(pfd.GetArea());
             speed.Update(record);
         }},
        {"vertical speed",
         [&] {
             vs.SetPosition(pfd.GetItemPlacement(CPfd::kVerticalSpeed));
             vs.Update(record);
         }},
        {"altitude tape",
         [&] {
             altitude.SetPosition(pfd.GetItemPlacement(CPfd::kAltitudeTape));
             altitude.SetName("ALT");
             altitude.SetMaskLimit(pfd.GetArea());
             altitude.Update(record);
         }},
        {"heading tape",
         [&] {
             heading.SetPosition(pfd.GetItemPlacement(CPfd::kHeadingTape));
             heading.SetName("HDG");
             heading.Update(record);
         }},
        {"annunciator",
         [&] {
             annunciator.SetPosition(pfd.GetItemPlacement(CPfd::kFma));
             annunciator.Update(fma);
         }},
        {"marker",
         [&] {
             marker.SetPosition(pfd.GetItemPlacement(CPfd::kMarker));
             // The marker and the two deviation cases take literals instead of the record. They
             // must agree with what the ILS approach fixture stores, so a change to that fixture
             // has to be repeated here.
             marker.Draw(1, 0);
         }},
        {"localizer",
         [&] {
             localizer.SetPosition(pfd.GetItemPlacement(CPfd::kDeviation1));
             localizer.DrawWithStatus(0.4f, 0, false);
         }},
        {"glide slope",
         [&] {
             glideSlope.SetPosition(pfd.GetItemPlacement(CPfd::kDeviation2));
             glideSlope.DrawWithStatus(-0.2f, 0, false);
         }},
    };
    for (const Case& c : cases) {
        // Each run is searched for on its own, so the order of the items is left free, but calls
        // of two items mixed together would fail.
        EXPECT_TRUE(ContainsRun(unit, DrawTwin(c.draw))) << c.name;
    }
}

TEST_F(PfdItemsTest, PlacementsComeFromTheTableWithTheVerticalFlag)
{
    for (int i = 0; i < CPfd::kItemCount; ++i) {
        const ItemPlacement p = pfd.GetItemPlacement(static_cast<CPfd::Item>(i));
        const CPfd::ItemBox& box = CPfd::kItemBoxes[i];
        EXPECT_EQ(p.width, box.width) << i;
        // The table's x arrives unshifted; the unit's corner travels beside it in originX and
        // originY. Adding the corner here as well would shift the item twice.
        EXPECT_EQ(p.x, box.x) << i;
        EXPECT_EQ(p.flag2, box.vertical ? 1 : 0) << i;
        EXPECT_EQ(p.originX, kLeft) << i;
        EXPECT_EQ(p.originY, kTop) << i;
        EXPECT_EQ(p.context, &ctx) << i;
    }
    EXPECT_TRUE(pfd.GetSpeedTape().IsVertical());
    EXPECT_FALSE(pfd.GetHeadingTape().IsVertical());
    EXPECT_TRUE(pfd.GetDeviation(1).IsVertical());
    EXPECT_FALSE(pfd.GetDeviation(4).IsVertical());
}

TEST_F(PfdItemsTest, VerticalSpeedScaleByTheAircraftFamily)
{
    DrawUnit();
    EXPECT_TRUE(pfd.GetVerticalSpeed().HadFirstUpdate());
    EXPECT_FALSE(pfd.GetA320VerticalSpeed().HadFirstUpdate());

    // A second unit is needed because the first one's standard indicator has already had its
    // update, and the check that it stayed untouched could not hold there.
    CPfd a320;
    a320.SetUnitIndex(0);
    a320.Initialise(InitRecord());
    a320.SetA320VerticalSpeed();
    a320.Update(*record, *fma);
    EXPECT_TRUE(a320.GetA320VerticalSpeed().HadFirstUpdate());
    EXPECT_FALSE(a320.GetVerticalSpeed().HadFirstUpdate());
}

TEST_F(PfdItemsTest, DeviationScalesByApproachMode)
{
    // Lateral deviation in metres in the managed approach: +185.16 m puts
    // the lateral pointer at -0.1 nm, half of its range on the other side.
    Record().Set<unsigned char>(PfdRecord::kApproachMode, 4);
    Record().Set(PfdRecord::kLateralDeviation, 185.16f);
    Record().Set<int>(PfdRecord::kLateralDeviationStatus, 0);
    Record().Set(PfdRecord::kVerticalDeviation, 50.0f);
    Record().Set<int>(PfdRecord::kVerticalDeviationStatus, 0);
    const std::vector<std::string> managed = DrawUnit();
    CPfdDev lateral;
    lateral.SetScale(-0.2, 0.2, 4);
    lateral.SetBoxOption();
    CPfdDev vertical;
    vertical.SetScale(-304.1904, 304.1904, 4);
    vertical.SetBoxOption();
    EXPECT_TRUE(ContainsRun(managed, DrawTwin([&] {
        lateral.SetPosition(pfd.GetItemPlacement(CPfd::kDeviation5));
        lateral.Draw(-0.1, true);
    })));
    EXPECT_TRUE(ContainsRun(managed, DrawTwin([&] {
        vertical.SetPosition(pfd.GetItemPlacement(CPfd::kDeviation4));
        vertical.Draw(50.0, true);
    })));
    // A vertical status hides that pointer only.
    Record().Set<int>(PfdRecord::kVerticalDeviationStatus, 2);
    // The twin still has the placement set in the managed step, so these lambdas just draw. Two
    // checks are needed: a scale without its pointer may also be found as a part of the same scale
    // with its pointer, so the second one confirms that the pointer at 50.0 is gone.
    EXPECT_TRUE(ContainsRun(DrawUnit(), DrawTwin([&] { vertical.Draw(0.0, false); })));
    EXPECT_FALSE(ContainsRun(DrawUnit(), DrawTwin([&] { vertical.Draw(50.0, true); })));

    // Deviation 3 with its circle; status 6 hides its pointer.
    Record().Set<unsigned char>(PfdRecord::kApproachMode, 2);
    Record().Set(PfdRecord::kDeviation3, 76.0f);
    CPfdDev third;
    third.SetScale(-152.0952, 152.0952, 4);
    third.SetCircleOption();
    third.SetPosition(pfd.GetItemPlacement(CPfd::kDeviation3));
    // The vertical status is still 2 from the step above, yet this pointer shows: deviation 3
    // follows its own status field. 76.0 is about half of the 152.0952 range.
    EXPECT_TRUE(ContainsRun(DrawUnit(), DrawTwin([&] { third.Draw(76.0, true); })));
    Record().Set<int>(PfdRecord::kDeviation3Status, 6);
    EXPECT_TRUE(ContainsRun(DrawUnit(), DrawTwin([&] { third.Draw(76.0, false); })));

    // ILS: a lateral status 5 hides the localizer scale, not its pointer.
    Record().Set<unsigned char>(PfdRecord::kApproachMode, 128);
    Record().Set(PfdRecord::kLateralDeviation, 0.8f);
    Record().Set<int>(PfdRecord::kLateralDeviationStatus, 5);
    CPfdDev localizer;
    localizer.SetScale(-1.6, 1.6, 4);
    localizer.SetPosition(pfd.GetItemPlacement(CPfd::kDeviation1));
    const std::vector<std::string> ils = DrawUnit();
    EXPECT_TRUE(ContainsRun(ils, DrawTwin([&] { localizer.DrawWithStatus(0.8f, 5, true); })));
    EXPECT_FALSE(ContainsRun(ils, DrawTwin([&] { localizer.DrawWithStatus(0.8f, 0, false); })));

    // Any other mode: no deviation scale at all.
    for (unsigned char mode : {0, 3, 5, 255}) {
        Record().Set<unsigned char>(PfdRecord::kApproachMode, mode);
        const std::vector<std::string> none = DrawUnit();
        // The record still holds the 0.8 with status 5 and the deviation 3 status 6 from above, so
        // these twins draw what modes 128 and 2 would show, and the mode alone makes the
        // difference.
        EXPECT_FALSE(ContainsRun(none, DrawTwin([&] { localizer.DrawWithStatus(0.8f, 5, true); }))) << int(mode);
        EXPECT_FALSE(ContainsRun(none, DrawTwin([&] { third.Draw(76.0, false); }))) << int(mode);
    }
}

TEST_F(PfdItemsTest, MarkerFromItsBytesUnlessTheOptionByteIsSet)
{
    struct Case {
        unsigned char outer;
        unsigned char middle;
        unsigned char option;
        const char* text;
    } cases[] = {{1, 0, 0, "OM"}, {0, 1, 0, "MM"}, {1, 0, 1, nullptr}, {0, 0, 0, nullptr}};
    for (const Case& c : cases) {
        Record().Set<unsigned char>(PfdRecord::kOuterMarker, c.outer);
        Record().Set<unsigned char>(PfdRecord::kMiddleMarker, c.middle);
        // The option byte lives in the generic sim block, not in the side's record. The third case
        // sets it with the outer marker still on, and the marker must stay dark.
        GenericSimBuilder(block->raw).Set<unsigned char>(kGsSecondSimFlag, c.option);
        DrawUnit();
        const bool shown = Count("OM") + Count("MM") > 0;
        EXPECT_EQ(shown, c.text != nullptr) << int(c.outer) << int(c.middle) << int(c.option);
        if (c.text) {
            EXPECT_EQ(Text(c.text)->points[0], pfd.GetMarker().GetTextPoint());
        }
    }
}

TEST_F(PfdItemsTest, FailedItemsShowTheirFlags)
{
    FillPfdFixture(PfdScenario::Failed, *record, *fma);
    DrawUnit();
    for (const char* flag : {"ATT", "SPD", "ALT", "HDG", "V/S"}) {
        EXPECT_EQ(Count(flag), 1) << flag;
    }
}

TEST_F(PfdItemsTest, AnnunciatorDrawsTheSidesFmaRecord)
{
    std::strcpy(fma->cells[2][0].text, "RWY TRK");
    DrawUnit();
    // Centred cells come padded with blanks.
    const auto texts = rec.Texts();
    for (const char* cell : {"RWY TRK", "G/S", "CAT3"}) {
        // The search is for a part of the text because of the padding, and a count of exactly one
        // also catches a cell drawn twice. Just "RWY TRK" is written here; the other two come from
        // the fixture.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [&](const std::string& t) { return t.find(cell) != std::string::npos; }),
                  1)
            << cell;
    }
}

TEST_F(PfdItemsTest, DigitBitmapsReachTheAltitudeTape)
{
    EXPECT_FALSE(pfd.GetAltitudeTape().IsDrumReady());
    RegisterAltitudeStrips();
    // The strips are registered before their ids are handed over, and the unit passes the ids on
    // to its tape, which is not ready until then.
    pfd.SetDigitBitmaps(kAltitudeDigitStripId, kAltitudeTensStripId);
    EXPECT_TRUE(pfd.GetAltitudeTape().IsDrumReady());
}

} // namespace

namespace {

// Host headings far out of range with the track reference on: the sphere's
// selected-heading mark is left out rather than placed past an int's range
// (the sanitizer build checks the arithmetic).
TEST_F(PfdItemsTest, TrackReferenceWithHeadingsOutOfRange)
{
    Record().Set<unsigned short>(PfdRecord::kFdFlags, 0x0080);
    // The first two values lie near the ends of the float range; 2.2e9 is just above the largest
    // int, 2147483647, so it catches a limit that is slightly too wide. The rest of the unit must
    // still draw.
    for (float heading : {3.0e38f, -3.0e38f, 2.2e9f}) {
        Record().Set(PfdRecord::kHeading, heading);
        Record().Set<unsigned short>(PfdRecord::kSelectedHeading, 65535);
        const std::vector<std::string> calls = DrawUnit();
        EXPECT_FALSE(calls.empty()) << heading;
    }
}

} // namespace
