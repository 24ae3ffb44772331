// EQUI-TIME POINT: the reference entries and their refusals, the values
// from the aircraft, the ETP lines and location, and the time columns that
// only CRUISE fills.
#include "fmgs/mcdu/pages/EquiTimePoint.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"

#include "foundation/GeoFunctions.h"
#include "foundation/Units.h"

#include <string>

namespace {

using namespace McduKey;

constexpr int kEtp = McduPageId::kEquiTimePoint;

class EquiTimePointTest : public PerfPageFixture {
protected:
    CEquiTimePointPage etp;

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(etp.Initialise(shm.get(), Links()));
        etp.SetPlanManagers(route.get());
        SetPhase(4);
        page->fmsInputs.presentLatitude = 49.0;
        page->fmsInputs.presentLongitude = 2.5;
        page->fmsInputs.timeOfDay = 10 * 3600;
        page->fmsInputs.groundSpeed = 200.0;
    }
    int Press(int key, const char* text) { return PerfPageFixture::Press(etp, key, text, kEtp); }
    int Frame() { return PerfPageFixture::Frame(etp, kEtp); }
    const fmgs::EtpReferenceRecord& Ref(int i) const { return page->etpReferenceRecords[i]; }
    int EtpCount()
    {
        int n = 0;
        for (int slot = 0; slot < route->GetNumberOfWayPoints(); ++slot)
            n += route->GetWayPoint(slot) != nullptr && route->GetWayPoint(slot)->GetType() == ETP_WAYPOINT ? 1 : 0;
        return n;
    }
    // Truncated bearing and distance from the aircraft (49N 2.5E) to a point.
    static std::string Bearing(double latitude, double longitude)
    {
        const GeoPosition from{2.5, 49.0};
        const GeoPosition to{longitude, latitude};
        return std::to_string(static_cast<int>(CourseTo(&from, &to) * kRadToDeg));
    }
    static std::string Miles(double latitude, double longitude)
    {
        const GeoPosition from{2.5, 49.0};
        const GeoPosition to{longitude, latitude};
        return std::to_string(static_cast<int>(GreatCircleDistanceMetres(&from, &to) * kMetresToNm)) + " ";
    }
    // An ETP as the route manager leaves it, without predictions to compute one.
    void PlaceEtp()
    {
        page->etpPresent = 1;
        page->etpLatitude = 50.0;
        page->etpLongitude = 4.5;
        std::strncpy(page->etpNextIdent, "CHARL", sizeof page->etpNextIdent - 1);
        page->etpDistanceToNext = 50.0 / kMetresToNm;
    }
};

TEST_F(EquiTimePointTest, EmptyPageShowsBoxesAndDashes)
{
    EXPECT_EQ(Frame(), kEtp);
    EXPECT_EQ(Title(), "     EQUI-TIME POINT     ");
    EXPECT_EQ(Label(0), "A/C TO  BRG   DIST  UTC  ");
    EXPECT_EQ(Data(0), "[    ]  ----  ---- ----  ");
    EXPECT_EQ(Data(2), "[    ]  ----  ---- ----  ");
    EXPECT_EQ(Label(5), "              DIST  UTC  ");
    EXPECT_EQ(Data(5).find("(ETP)"), std::string::npos);
}

TEST_F(EquiTimePointTest, ReferenceEntriesAndTheirRefusals)
{
    const struct {
        int key;
        const char* text;
        const char* reason;  // empty: taken
        int slotOfRef;       // -1 when refused
    } cases[] = {
        {kL1, "ZULU", "Waypoint ZULU not in flight plan", -1},
        {kL1, "CLR", "Waypoint CLR not in flight plan", -1},  // not a deletion here
        {kL1, "CHARL", "", 3},
        {kL3, "ALPHA", "Waypoint ALPHA behind Ref 1 ", -1},
        {kL3, "CHARL", "", 3},  // the same slot as reference 1 is accepted
        {kL3, "DELTA", "", 4},
    };
    for (const auto& c : cases) {
        reasons[0] = 0;
        Press(c.key, c.text);
        const int index = c.key == 1 ? 0 : 1;
        if (c.reason[0] != 0) {
            EXPECT_EQ(Reason(), c.reason) << c.text;
        } else {
            EXPECT_EQ(Ref(index).set, 1) << c.text;
            EXPECT_STREQ(Ref(index).ident, c.text);
            EXPECT_EQ(Ref(index).slot, c.slotOfRef);
        }
    }
}

TEST_F(EquiTimePointTest, ValuesFromTheAircraftAndTheTrueWindLine)
{
    Press(kL1, "BRAVO");  // 50N 4.5E from 49N 2.5E
    Frame();
    const std::string row = Data(0);
    EXPECT_EQ(row.substr(0, 5), "BRAVO");
    EXPECT_EQ(row.substr(8, 3), Bearing(50.0, 4.5) + "^");  // truncated degrees and the arrow glyph
    EXPECT_EQ(row.substr(14, 3), Miles(50.0, 4.5));
    EXPECT_EQ(Label(1), "TRU WIND ETP TO BRAVO    ");
    // Time at 200 m/s from 10:00.
    const int toGo = static_cast<int>(Ref(0).distance / 200.0);
    EXPECT_EQ(row.substr(19, 4), etp.FormatTimeHhmm(10 * 3600 + toGo));

    SetPhase(5);  // outside CRUISE every time shows dashes
    Frame();
    EXPECT_EQ(Data(0).substr(19, 4), "----");
}

TEST_F(EquiTimePointTest, EtpLinesWhileTheEtpExists)
{
    Press(kL1, "ALPHA");
    Press(kL3, "DELTA");
    EXPECT_EQ(EtpCount(), 1);  // computed from the plan's ETAs
    PlaceEtp();
    Frame();
    EXPECT_EQ(Label(4).substr(10, 12), "ETP LOCATION");
    EXPECT_EQ(Data(4).substr(9, 14), "CHARL   /-50.0");
    EXPECT_EQ(Label(5).substr(0, 6), "A/C TO");
    EXPECT_EQ(Data(5).substr(0, 5), "(ETP)");
    EXPECT_EQ(Data(5).substr(14, 2), Miles(50.0, 4.5).substr(0, 2));
    EXPECT_NE(Data(1).substr(8, 4), "    ");  // from the ETP to reference 1
    EXPECT_NE(Data(3).substr(8, 4), "    ");
    EXPECT_NE(Data(5).substr(19, 4), "----");

    SetPhase(6);
    Frame();
    for (int r : {1, 3, 5})
        EXPECT_EQ(Data(r).substr(19, 4), "----") << r;

    // A new reference takes the old ETP away before the new one goes in.
    Press(kL3, "EDDF");
    EXPECT_EQ(EtpCount(), 1);
    EXPECT_EQ(page->etpPresent, 1);
    Press(kL3, "DELTA");
    EXPECT_EQ(EtpCount(), 1);
}

}  // namespace
