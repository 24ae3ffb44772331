// The PFD's station data and true-heading box: when the unit draws them and
// that they draw from the record at their places.
#include "support/PfdUnitTestSupport.h"

#include "shm/PfdRecord.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class PfdStationTruTest : public PfdUnitTest {
protected:
    void SetUp() override
    {
        PfdUnitTest::SetUp();
        // Without the update flag and the power bit of this unit the content is held back, and the
        // tests would look for texts that cannot appear.
        Put<unsigned char>(PfdRecord::kUpdateFlag, 1);
        Put<unsigned char>(PfdRecord::kPowerBits, 1);
        // The tuned ILS: received, "ITBS", 110.70 MHz, DME 4.2 NM.
        unsigned char* station = record->raw + PfdRecord::kStationData;
        station[PfdStationRecord::kReceived] = 1;
        std::memcpy(station + PfdStationRecord::kIdent, "ITBS", 4);
        // The distance is stored in hundredths of a mile: 420 is drawn as " 4.2", with a leading
        // blank that the tests below must include.
        WriteAt<unsigned short>(station, PfdStationRecord::kDmeDistance, 420);
        WriteAt(station, PfdStationRecord::kFrequency, 110.7f);
    }
    template <typename T>
    void Put(std::size_t offset, T value)
    {
        WriteAt(record->raw, offset, value);
    }
    void Draw()
    {
        rec.Clear();
        pfd.Update(*record, *fma);
    }
};

TEST_F(PfdStationTruTest, StationDataInTheIlsModesWhileTheLocalizerIsUsable)
{
    // Modes 1 and 128 show the data with status 0 or 5. Status 5 counts as usable here even though
    // it hides the localizer scale. Modes 2, 4 and 0 show nothing even at status 0.
    struct Case {
        unsigned char mode;
        int lateralStatus;
        bool shown;
    } cases[] = {{1, 0, true}, {1, 5, true}, {128, 0, true}, {128, 5, true}, {1, 1, false}, {1, 6, false},
                 {128, 4, false}, {2, 0, false}, {4, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        Put(PfdRecord::kApproachMode, c.mode);
        Put(PfdRecord::kLateralDeviationStatus, c.lateralStatus);
        Draw();
        EXPECT_EQ(Count("ITBS") == 1 && Count("110.70") == 1 && Count(" 4.2") == 1, c.shown)
            << int(c.mode) << " " << c.lateralStatus;
    }
}

TEST_F(PfdStationTruTest, StationDataDrawsAtItsPlacement)
{
    Put<unsigned char>(PfdRecord::kApproachMode, 1);
    Draw();
    const CStationData& item = pfd.GetStationData();
    // The box is 92 by 44 at 3, 314 from the unit's corner.
    EXPECT_EQ(item.GetBoundingRect(), (DcRect{kLeft + 3, kTop + 314, kLeft + 3 + 92, kTop + 314 + 44}));
    ASSERT_NE(Text("ITBS"), nullptr);
    EXPECT_EQ(Text("ITBS")->points[0], item.GetLabelPoint());
    EXPECT_EQ(Text("110.70")->points[0], item.GetPfdFrequencyPoint());
    EXPECT_EQ(Text(" 4.2")->points[0], item.GetDmePoint());

    // Not received: the red flags instead.
    record->raw[PfdRecord::kStationData + PfdStationRecord::kReceived] = 0;
    // The identifier and frequency are still in the record; clearing the received byte alone must
    // keep "ITBS" off the display.
    Draw();
    EXPECT_EQ(Count("ITBS"), 0);
    ASSERT_NE(Text("DME"), nullptr);
    EXPECT_EQ(Text("DME")->textColour, kRed);
}

TEST_F(PfdStationTruTest, TrueHeadingBoxWhileItsByteIsSet)
{
    // The first draw relies on the base set-up leaving the byte clear.
    Draw();
    EXPECT_EQ(Count("TRU"), 0);
    Put<unsigned char>(PfdRecord::kTrueHeading, 1);
    Draw();
    ASSERT_EQ(Count("TRU"), 1);
    const DcRect box = pfd.GetTrueHeadingBox().GetBoundingRect();
    EXPECT_EQ(box, (DcRect{kLeft + 129, kTop + 288, kLeft + 129 + 25, kTop + 288 + 14}));
    // The text starts one pixel inside the box on both axes.
    EXPECT_EQ(Text("TRU")->points[0], (DcPoint{box.left + 1, box.top + 1}));
    EXPECT_EQ(Text("TRU")->textColour, kCyan);
}

} // namespace
