// The data-screen display over a zeroed heap GenericSim block: the host's
// view (the text page, counter and page number in the block) after scripted
// presses of the three input bytes, and what is drawn on a recording context.
#include "units/DataScreenDisplay.h"

#include "support/GenericSimBuilder.h"
#include "support/UnitTestSupport.h"
#include "foundation/TextFunctions.h"
#include "nd/CStandardHsi.h"
#include "shm/PanelBlocks.h"
#include "shm/GenericSimLayout.h"
#include "shm/PanelBlocks.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The captain's ND track and the clock's UTC text.
constexpr std::size_t kTrack = kGsNdRecord + NdRecord::kTrack;
// An offset from the start of the GenericSim block. The text there is four digits, hours then
// minutes, and SetLiveValues writes it without a terminator.
constexpr std::size_t kClockUtc = kClockInput + kClockInUtcText;

// Plays the host: tests write input bytes and values into the block, call Draw() and read the
// page, counter and page number back from the same block. SetUp does not start the screen, because
// several tests fill the block or choose a fit beforehand; they call Start() themselves.
class DataScreenDisplayTest : public UnitTest {
protected:
    // The data screen's place in the cockpit picture.
    static constexpr int kX = 838;
    static constexpr int kY = 2240;
    static constexpr int kWidth = 210;
    static constexpr int kHeight = 250;

    void SetUp() override
    {
        UnitTest::SetUp();
        in = block->raw + kGsDataScreenInputs;
    }

    UnitAreaRecord Record() const
    {
        UnitAreaRecord r;
        // Maps the design square of 800 units to 370 pixels. The scale is independent of the
        // screen's own 210 by 250 pixel area.
        r.scale = 370.0 / 800.0;
        r.left = kX;
        r.top = kY;
        r.right = kX + kWidth;
        r.bottom = kY + kHeight;
        // The cast is needed because Record() is const and the area record holds a pointer to a
        // context that can be changed.
        r.context = const_cast<CBaseDisplay*>(&ctx);
        r.genericSim = block.get();
        return r;
    }

    // Start-up zeroes the page area, so text or counters written there must come after this call,
    // while other host values may be set before it. From fit 10 on the screen listens to the
    // second set of input bytes, and the in pointer has to follow or presses would go unseen.
    void Start(int fit = 9)
    {
        ASSERT_TRUE(screen.Initialise(Record(), fit)) << screen.GetErrorText();
        if (fit >= 10) {
            in = block->raw + kGsDataScreenInputsA320;
        }
    }

    void Draw() { screen.Draw(); }
    // A press as the panel reports it: the byte for one update, then 0.
    void Press(std::size_t byte)
    {
        in[byte] = 1;
        Draw();
        // The update with the byte back at 0 is what lets the next press count; without it a
        // second press of the same byte would look like one long hold.
        in[byte] = 0;
        Draw();
    }
    void Up() { Press(0); }
    void Down() { Press(1); }
    void Step(int direction)
    {
        // The step byte is signed in meaning: 1 steps right, and 255, which is -1 in a byte, steps
        // left.
        in[2] = static_cast<unsigned char>(direction > 0 ? 1 : 255);
        Draw();
        in[2] = 0;
        Draw();
    }

    Lines Page() const
    {
        Lines out;
        for (int n = 0; n < kGsDataScreenLines; ++n) {
            const char* line = TextAt(block->raw, DataScreenLineAt(n));
            // A line may fill its whole slot without a terminator, so the length is bounded by the
            // slot size.
            out.emplace_back(line, strnlen(line, kGsDataScreenLineSize));
        }
        return out;
    }
    std::string PageLine(int n) const { return Page().at(n); }
    int Counter() const { return ReadAt<int16_t>(block->raw, kGsDataScreenCounter); }
    int PageNumber() const { return ReadAt<int16_t>(block->raw, kGsDataScreenPageNumber); }
    // Writes the counter as a host could, past the display's own range too; the next press steps
    // from whatever it finds.
    void SetCounter(int c) { WriteAt<int16_t>(block->raw, kGsDataScreenCounter, static_cast<int16_t>(c)); }
    void SetDouble(std::size_t offset, double v) { WriteAt<double>(block->raw, offset, v); }

    // A page as the host reads it after a page step: the page's own lines,
    // single spaces elsewhere, the footers in 17 and 18.
    static Lines Expected(const std::map<int, std::string>& own, const std::string& ecam, const std::string& fmgs)
    {
        Lines out(20, " ");
        for (const auto& [n, text] : own) {
            out.at(n) = text;
        }
        out[17] = ecam;
        out[18] = fmgs;
        return out;
    }

    // Live values for the page snapshots.
    void SetLiveValues()
    {
        // 10 m/s is 19.438 knots, which the take-off page shows as 19 and the wind page as
        // 19.43840. Most inputs here are metric while the pages show knots and feet.
        SetDouble(kGsWindSpeed, 10.0);
        SetDouble(kGsWindDirection, 270.0);
        GenericSimBuilder(*block).Sd().SetPermanent(SdPermanentData::kGrossWeight, 150000.0f);
        WriteAt<int32_t>(block->raw, kGsEcamPhase, 3);
        WriteAt<int32_t>(block->raw, kGsFmgsPhase, 2);
        SetDouble(kGsFuel, 12345.0);
        block->raw[kGsFlapLeverCode] = 16;  // 1+F
        SetDouble(kGsStabiliserTrim, -1.5);
        SetDouble(kGsAltitudeSourceB, 1000.0);
        SetDouble(kGsTrueAirspeed, 100.0);
        SetDouble(kGsPitch, 2.5);
        SetDouble(kGsRoll, -3.3);
        SetDouble(kGsTrueHeading, 123.4);
        SetDouble(kGsSpeedFactor, 1.5);
        SetDouble(kGsLatitude, 51.5);
        SetDouble(kGsLongitude, -0.25);
        std::memcpy(block->raw + kClockUtc, "1234", 4);
        // 18450 seconds after midnight; the page shows 05:07 and drops the 30 seconds.
        WriteAt<int32_t>(block->raw, kGsLocalTime, 5 * 3600 + 7 * 60 + 30);
        // 101325 Pa shows as 1013.25, and 288.15 K on the next line as 15.00 degrees Celsius.
        SetDouble(kGsStaticPressure, 101325.0);
        SetDouble(kGsStaticTemperature, 288.15);
        SetDouble(kGsAircraftAltitude, 500.0);
        SetDouble(kGsTerrainElevation, 100.0);
        SetDouble(kGsWindSpeed2, 5.0);
        SetDouble(kGsWindDirection2, 45.0);
        SetDouble(kGsWindNorth, -2.0);
        SetDouble(kGsWindEast, 3.0);
        SetDouble(kGsWindVertical, 0.5);
        SetDouble(kGsNorthVelocity, 50.0);
        SetDouble(kGsEastVelocity, -60.0);
        WriteAt<float>(block->raw, kTrack, 87.5f);
    }

    unsigned char* in = nullptr;
    CDataScreenDisplay screen;
};

// Both footers are 23 characters long, the most that a 24-byte line holds with its terminator. The
// names are padded, so the trailing spaces are part of the expected text.
const std::string kEcamTakeoff = "POF:ECAM [3]...TAKEOFF ";
const std::string kFmgsTakeoff = "POF:FMGS... TAKEOFF    ";

TEST_F(DataScreenDisplayTest, StartUpZeroesThePageAndSelectsTheTakeOffPage)
{
    // Fills the 484-byte area and one guard byte on either side, 486 in all. The area is 20 lines
    // of 24 bytes followed by the counter and the page number, two bytes each.
    std::memset(block->raw + kGsDataScreenPage - 1, 0x55, 486);
    Start();
    EXPECT_TRUE(screen.IsInitialised());
    EXPECT_FALSE(screen.IsSecondSet());
    for (std::size_t i = 0; i < 480; ++i) {
        ASSERT_EQ(block->raw[kGsDataScreenPage + i], 0) << i;
    }
    EXPECT_EQ(Counter(), 0);
    EXPECT_EQ(PageNumber(), 1);
    EXPECT_EQ(block->raw[kGsDataScreenPage - 1], 0x55);  // the 484 bytes only
    EXPECT_EQ(block->raw[kGsDataScreenPage + kGsDataScreenAreaSize], 0x55);
    EXPECT_EQ(screen.GetBorder(), (DcRect{kX - 2, kY - 2, kX + kWidth + 2, kY + kHeight + 2}));
    // Lines 0..19 down the screen, 5 % of its height apart, 2 % in.
    for (int n : {0, 1, 10, 19}) {
        const DisplayEcamLine& line = screen.GetLine(n);
        EXPECT_TRUE(line.IsLaidOut());
        EXPECT_EQ(line.GetCellCount(), 24);
        EXPECT_EQ(line.GetBoundingRect().left, kX + 4) << n;
        EXPECT_EQ(line.GetBoundingRect().top, kY + int(kHeight * 5 * n / 100.0)) << n;
        // The line keeps the full width of the screen after its inset of 4 pixels, so its right
        // edge lies 4 pixels beyond the area.
        EXPECT_EQ(line.GetBoundingRect().right, kX + 4 + kWidth) << n;
    }
    // Valid lines are 0 to 19; asking for 20 must give a line that was never laid out.
    EXPECT_FALSE(screen.GetLine(20).IsLaidOut());
}

TEST_F(DataScreenDisplayTest, AircraftFitChoosesTheInputBytes)
{
    for (int fit : {7, 9, 10, 13}) {
        SCOPED_TRACE(fit);
        CDataScreenDisplay unit;
        // The counter lives in the shared block, and the previous unit left it at 1. Start-up sets
        // it back to 0, so each fit counts from there.
        ASSERT_TRUE(unit.Initialise(Record(), fit));
        EXPECT_EQ(unit.IsSecondSet(), fit >= 10);
        unsigned char* bytes = block->raw + (fit >= 10 ? kGsDataScreenInputsA320 : kGsDataScreenInputs);
        unsigned char* others = block->raw + (fit >= 10 ? kGsDataScreenInputs : kGsDataScreenInputsA320);
        unit.Draw();
        others[0] = 1;  // the other fits' bytes do nothing
        unit.Draw();
        EXPECT_EQ(Counter(), 0);
        others[0] = 0;
        bytes[0] = 1;
        unit.Draw();
        EXPECT_EQ(Counter(), 1);
        // The next unit uses the same block and must not find this press still held.
        bytes[0] = 0;
    }
    // Fits 7 to 9 use the first set of bytes and 10 to 13 the second; these three values belong to
    // neither range.
    for (int fit : {0, 6, 14}) {
        CDataScreenDisplay unit;
        EXPECT_FALSE(unit.Initialise(Record(), fit)) << fit;
        EXPECT_NE(std::string(unit.GetErrorText()).find("CDataScreenDisplay::Initialise --> Incorrect aircraft fit"),
                  std::string::npos);
        unit.Draw();  // no input bytes: draws and pages without them
    }
    CDataScreenDisplay unit;
    ASSERT_TRUE(unit.Initialise(Record(), 10));
    // The fit may change after start-up, and the choice of input bytes changes with it, here from
    // the second set back to the first.
    EXPECT_TRUE(unit.SetAircraftFit(8));
    EXPECT_FALSE(unit.IsSecondSet());
}

TEST_F(DataScreenDisplayTest, NothingBeforeInitialiseOrWithoutABlock)
{
    screen.Draw();
    EXPECT_TRUE(rec.Records().empty());
    UnitAreaRecord r = Record();
    r.genericSim = nullptr;
    EXPECT_FALSE(screen.Initialise(r, 9));
    EXPECT_FALSE(screen.IsInitialised());
    // Emptied again so that the last check judges the Draw() after the failed start-up alone.
    rec.Clear();
    screen.Draw();
    EXPECT_TRUE(rec.Records().empty());
}

TEST_F(DataScreenDisplayTest, FirstDrawsShowTheTakeOffPage)
{
    SetLiveValues();
    Start();
    Draw();
    // The first draw shows the block as it was (empty) and then writes it.
    EXPECT_TRUE(Count("   T/O data : ") == 0);
    // The six speeds are those for 150000 kg at fits 7 to 9, the same row that
    // TakeOffSpeedsByWeightForBothFitRanges checks. The wind line gives the direction and its
    // opposite, 270 and 90.
    EXPECT_EQ(Page(), Expected({{0, "   T/O data : "},
                                {2, "RNWY ... xxxx"},
                                {3, "LENGTH ... 0m"},
                                {4, "WIND SPD ... 19"},
                                {5, "WIND DIR (270)... 90"},
                                {6, "GROSS WGHT ... 150.0"},
                                {7, "FLAP 1+F"},
                                {8, "  V1 ... 114"},
                                {9, "  VR ... 131"},
                                {10, "  V2 ... 141"},
                                {11, "FLAP 2"},
                                {12, "  V1 ... 114"},
                                {13, "  VR ... 121"},
                                {14, "  V2 ... 130"}},
                               kEcamTakeoff, kFmgsTakeoff));
    rec.Clear();
    Draw();
    EXPECT_EQ(Count("   T/O data : "), 1);
    EXPECT_EQ(PageLine(19), "");  // drawn, then cleared
}

TEST_F(DataScreenDisplayTest, EveryPageWithItsFooterWhileSteppingRight)
{
    SetLiveValues();
    Start();
    Draw();
    char latitude[32];
    char longitude[32];
    // The expected text comes from the formatter itself, so this test checks the label, the value
    // used and the cut to 23 characters, not the format of degrees. The last argument is 0 for a
    // latitude and 1 for a longitude.
    FormatLatLonDMS(latitude, 51.5, 0);
    FormatLatLonDMS(longitude, -0.25, 1);
    const std::string lat = std::string("LAT...") + latitude;
    const std::string lon = std::string("LONG...") + longitude;

    // Keyed by page number, then by line; lines not named must hold a single space. On the wind
    // page values have six decimals and the line length cuts them: 50 m/s is 97.192000 and shows
    // as 97.192, and -60 m/s is -116.630400 and shows as -116.6.
    const std::map<int, std::map<int, std::string>> pages = {
        {2,
         {{0, "         BEFORE START "},
          {2, "COCKPIT PREP ... CMPLT"},
          {3, "BRIEFING ... CMPLT"},
          {4, "PAX SIGNS ... ON"},
          {5, "FUEL  ...  12.3 CHKD"},
          {6, "FMGS/INSTR  ... SET/CHK"},
          {7, "---  ----  ----  ----  "},
          {9, "THRUST LEVERS  ... IDLE"},
          {10, "PARK BRAKE  ... ON"},
          {11, "WINDOWS/DOORS  ... CLSD"}}},
        {3,
         {{0, "         AFTER START "},
          {2, "APU ... ON/OFF"},
          {3, "ANTI ICE ... ON/OFF"},
          {4, "ECAM ... CHKD"},
          {5, "GROUND CREW  ... CLEAR"}}},
        {4,
         {{0, "         BEFORE TAKEOFF"},
          {2, "FLAP ... 1+F"},
          {3, "FLT CTLS... CHKD"},
          {4, "STAB TRIM... -1.5U"},
          {5, "RUDDER TRIM ... ZERO"},
          {6, "IGNITION  ... NORM/ON"},
          {7, "CABIN  ... SECURE"},
          {8, "TCAS  ... ON"},
          {9, "RADAR... AS RQD"},
          {10, "BREIFING...REVIEWED"},
          {11, "PACKS...ON/ON"},
          {12, "DE-RATE...AS RQD"},
          {13, "---  ----  ----  ----  "},
          {14, "T/O MEMEO...NO BLUE"}}},
        {5, {{0, "         AFTER TAKEOFF "}, {2, "ALTIMETERS ... STD/XCHK"}, {3, "ECAM ... EWD/STAUTS"}}},
        {6,
         {{0, "         DESCENT "},
          {2, "BREIFING ... CMPLT"},
          {3, "FMGS ... SET/CHKD"},
          {4, "SEAT BELT SIGNS ... ON"}}},
        {7,
         {{0, "         APPROACH "},
          {2, "ALTIMETERS ... QNH/XCHK"},
          {3, "AUTOBRAKE ... SET/OFF"},
          {4, "ILS/APP AIDS...SET/CHKD"},
          {5, "CABIN CREW PA... GIVEN"}}},
        {8,
         {{0, "         LANDING "},
          {2, "AUTOTHRUST ... SPD/OFF"},
          {3, "LANDING MEMO...NO BLUE"},
          {4, "CABIN ... SECURE"}}},
        {9,
         {{0, "         AFTER LANDING "},
          {2, "RADAR ... OFF"},
          {3, "BEACON ... OFF"},
          {4, "FLAPS ... UP"},
          {5, "ECAM  ... CHKD"}}},
        {10,
         {{0, "  BASIC DATA "},
          {2, "Altitude ...  3280.8"},
          {3, "VTAS ...   194.4"},
          {4, "PITCH ...     2.5"},
          {5, "ROLL ...    -3.3"},
          {6, "HDG ...   123.4"},
          {8, "SPD FACTOR ... 1.50"}}},
        {11,
         {{0, "  BASIC DATA 1"},
          {2, lat.substr(0, 23)},
          {3, lon.substr(0, 23)},
          {4, "UTC...12:34"},
          {5, "LCL...05:07"},
          {6, "Po... 1013.25"},
          {7, "To... 15.00"},
          {8, "ALT... 1640.4"},
          {9, "Terrain...  328"},
          {11, "Wnd Spd Kts...  10"},
          {12, "Wnd Dir...  45"},
          {14, "Gnd Wnd Kts...  19"},
          {15, "Gnd Wnd... 270"}}},
        {12,
         {{0, "  BASIC  DATA : WIND "},
          {2, "WIND SPEED ... 19.43840"},
          {3, "WIND DIR  ... 270.00000"},
          {5, "WIND N/S ... -3.887680"},
          {6, "WIND E/W ... 5.831520"},
          {7, "WIND Vert ... 0.971920"},
          {8, "N/S Velocity ... 97.192"},
          {9, "E/W Velocity ... -116.6"},
          {10, "Track Angle ... 87.5000"}}},
        {0, {{0, "               "}}},
    };
    // Start-up selects page 1, so the first step right gives 2. After 12 comes the blank page 0,
    // and one more step returns to 1: a ring of 13 pages.
    for (int page : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}) {
        SCOPED_TRACE(page);
        Step(+1);
        EXPECT_EQ(PageNumber(), page);
        EXPECT_EQ(Page(), Expected(pages.at(page), kEcamTakeoff, kFmgsTakeoff));
    }
    Step(+1);
    EXPECT_EQ(PageNumber(), 1);
    EXPECT_EQ(PageLine(0), "   T/O data : ");
    // And back through the wrap the other way.
    Step(-1);
    EXPECT_EQ(PageNumber(), 0);
    Step(-1);
    EXPECT_EQ(PageNumber(), 12);
    EXPECT_EQ(Page(), Expected(pages.at(12), kEcamTakeoff, kFmgsTakeoff));
}

TEST_F(DataScreenDisplayTest, EveryTextFitsItsLine)
{
    // Extreme host values on every page: each line keeps its terminator.
    for (std::size_t offset : {30376, 30872, 30880, 30888, 31128, 31136, 31144, 31192, 31240, 31288, 32040, 36832,
                               37064, 75760, 75768, 75784, 75792, 75816, 75824, 75832, 75840, 75848, 75992}) {
        SetDouble(offset, offset % 2 ? std::numeric_limits<double>::quiet_NaN() : -1.0e300);
    }
    // Close to the largest float, so printed in full it has 39 digits before the point and must be
    // cut to the line.
    GenericSimBuilder(*block).Sd().SetPermanent(SdPermanentData::kGrossWeight, 3.0e38f);
    WriteAt<float>(block->raw, kTrack, -3.0e38f);
    WriteAt<int32_t>(block->raw, kGsEcamPhase, -2147483647);
    WriteAt<int32_t>(block->raw, kGsFmgsPhase, 2147483647);
    WriteAt<int32_t>(block->raw, kGsLocalTime, -1);
    // Four bytes that are neither digits nor terminators, where the page expects the UTC text.
    std::memset(block->raw + kClockUtc, 0xFF, 4);
    block->raw[kGsFlapLeverCode] = 255;
    Start();
    Draw();
    // Thirteen steps visit every page once and end on page 1 again, which the last check confirms.
    for (int page = 0; page < 13; ++page) {
        Step(+1);
        for (int n = 0; n < kGsDataScreenLines; ++n) {
            const char* line = TextAt(block->raw, DataScreenLineAt(n));
            // A length equal to the slot size would mean that no terminator was found inside the
            // line, and reading it would run on into the next one.
            ASSERT_LT(strnlen(line, kGsDataScreenLineSize), kGsDataScreenLineSize)
                << "page " << PageNumber() << " line " << n;
        }
        if (PageNumber() == 11) {
            // A local time of -1 is not a time of day, so dashes replace the hours and minutes.
            EXPECT_EQ(PageLine(5), "LCL...-- --");
        }
    }
    EXPECT_EQ(PageNumber(), 1);
}

TEST_F(DataScreenDisplayTest, TakeOffPageEdgeCases)
{
    Start();
    struct Wind {
        double direction;
        const char* line;
    };
    // Both figures are cut, not rounded: 359.9 shows as 359, and its opposite 179.9 as 179. Below
    // 180 the opposite is found by adding, so 90 gives 270 and 0 gives 180.
    for (const Wind& w : {Wind{270.0, "WIND DIR (270)... 90"}, Wind{90.0, "WIND DIR (90)... 270"},
                          Wind{0.0, "WIND DIR (0)... 180"}, Wind{359.9, "WIND DIR (359)... 179"}}) {
        SetDouble(kGsWindDirection, w.direction);
        Draw();
        EXPECT_EQ(PageLine(5), w.line);
    }
    SetDouble(kGsWindSpeed, 25.0);  // 48.596 kt
    // The knots are cut too: 48.596 shows as 48.
    Draw();
    EXPECT_EQ(PageLine(4), "WIND SPD ... 48");
}

TEST_F(DataScreenDisplayTest, TakeOffSpeedsByWeightForBothFitRanges)
{
    struct Case {
        int fit;
        float kg;
        // V1, VR and V2 for flap 1+F, then the same three for flap 2.
        std::vector<int> speeds;
    };
    // Weights sit on both sides of a step in the table: 139999 kg still gives the lightest row,
    // while 229999 and 230000 fall in different rows. The two fit ranges have tables of their own,
    // so 60000 kg at fit 10 has its own row although it would be in the lightest one at fit 9.
    const Case cases[] = {
        {9, 0.0f, {114, 133, 139, 111, 120, 127}},       {9, 139999.0f, {114, 133, 139, 111, 120, 127}},
        {9, 150000.0f, {114, 131, 141, 114, 121, 130}},  {9, 160000.0f, {119, 140, 145, 116, 123, 131}},
        {9, 170000.0f, {128, 141, 154, 137, 143, 148}},  {9, 200000.0f, {148, 158, 161, 139, 145, 152}},
        {9, 229999.0f, {153, 163, 168, 140, 149, 159}},  {9, 230000.0f, {158, 167, 175, 159, 165, 172}},
        {13, 44000.0f, {114, 120, 122, 114, 118, 120}},  {13, 45000.0f, {114, 125, 135, 114, 122, 130}},
        {10, 60000.0f, {119, 135, 145, 119, 130, 135}},  {10, 90000.0f, {128, 150, 152, 128, 140, 147}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fit) + " " + std::to_string(c.kg));
        std::memset(block->raw + kGsDataScreenPage, 0, 484);
        CDataScreenDisplay unit;
        ASSERT_TRUE(unit.Initialise(Record(), c.fit));
        GenericSimBuilder(*block).Sd().SetPermanent(SdPermanentData::kGrossWeight, c.kg);
        unit.Draw();
        // The speeds come as a bare pointer to six ints, copied into a vector so that a mismatch
        // prints the whole row.
        EXPECT_EQ(std::vector<int>(unit.GetTakeOffSpeeds(), unit.GetTakeOffSpeeds() + 6), c.speeds);
        if (c.fit >= 10) {
            // Computed, not shown: the lines keep the clearing's blanks.
            for (int n = 7; n <= 14; ++n) {
                EXPECT_EQ(PageLine(n), " ") << n;
            }
        } else {
            EXPECT_EQ(PageLine(8), "  V1 ... " + std::to_string(c.speeds[0]));
            EXPECT_EQ(PageLine(14), "  V2 ... " + std::to_string(c.speeds[5]));
        }
    }
}

// Stands in for the flight-management object.
class FakeFmc {
public:
    // The class has no base, so these two names and their results are all that the screen can rely
    // on in the object it is given.
    const char* GetTakeOffRunwayIdent() { return ident; }
    double GetTakeOffRunwayLength() { return length; }
    const char* ident = "----";
    double length = 0.0;
};

TEST_F(DataScreenDisplayTest, RunwayFromAFlightManagementObjectWhenOneIsGiven)
{
    Start();
    Draw();
    EXPECT_EQ(PageLine(2), "RNWY ... xxxx");
    EXPECT_EQ(PageLine(3), "LENGTH ... 0m");
    FakeFmc fmc;
    screen.SetOption(&fmc);
    Draw();
    EXPECT_EQ(PageLine(2), "RNWY ... ----");
    // The object is changed without another SetOption call and the next draw shows it: the screen
    // keeps the pointer and reads through it, so the object must outlive its use.
    fmc.ident = "27LEXTRALONG";
    // The length is cut to whole metres, 3500.9 to 3500.
    fmc.length = 3500.9;
    Draw();
    EXPECT_EQ(PageLine(2), "RNWY ... 27LEXTRAL");  // 9 characters kept
    EXPECT_EQ(PageLine(3), "LENGTH ... 3500m");
    // A new start-up forgets the object.
    Start();
    Draw();
    EXPECT_EQ(PageLine(2), "RNWY ... xxxx");
}

TEST_F(DataScreenDisplayTest, ChecklistValueLines)
{
    Start();
    Draw();
    // Three steps right lead from page 1 to page 4, the one with the flap and trim lines.
    Step(+1);
    Step(+1);
    Step(+1);
    ASSERT_EQ(PageNumber(), 4);
    struct Flap {
        unsigned char code;
        const char* line;
    };
    // Several codes can share a text: 1 and 10 both read 0, and 5 and 15 both read FULL. Codes
    // with no text, such as 0, 11 and 18, leave a blank after the dots.
    for (const Flap& f : {Flap{16, "FLAP ... 1+F"}, Flap{7, "FLAP ...  "}, Flap{1, "FLAP ...  0"},
                          Flap{10, "FLAP ...  0"}, Flap{12, "FLAP ...  1"}, Flap{17, "FLAP ... 2 A"},
                          Flap{14, "FLAP ...  3"}, Flap{5, "FLAP ... FULL"}, Flap{15, "FLAP ... FULL"},
                          Flap{0, "FLAP ...  "}, Flap{11, "FLAP ...  "}, Flap{18, "FLAP ...  "}}) {
        block->raw[kGsFlapLeverCode] = f.code;
        // One draw is enough because the check reads the block, which the draw has already
        // rewritten; the picture would lag by one draw.
        Draw();
        EXPECT_EQ(PageLine(2), f.line) << int(f.code);
    }
    struct Trim {
        double trim;
        const char* line;
    };
    // Negative trim is marked U and positive D, and zero counts as U. The number is padded to four
    // characters, so 2.0 has an extra space before it.
    for (const Trim& t : {Trim{-1.5, "STAB TRIM... -1.5U"}, Trim{2.0, "STAB TRIM...  2.0D"},
                          Trim{0.0, "STAB TRIM...  0.0U"}}) {
        SetDouble(kGsStabiliserTrim, t.trim);
        Draw();
        EXPECT_EQ(PageLine(4), t.line);
    }
}

TEST_F(DataScreenDisplayTest, FooterPhaseNames)
{
    Start();
    struct Case {
        int ecam;
        int fmgs;
        const char* line17;
        const char* line18;
    };
    // The ECAM number takes room from the name: with one digit 8 characters of the name are left,
    // so TOUCHDOWN loses its N, and with two digits only 7. Numbers outside the known phases read
    // UNKNOWN for ECAM and Default for FMGS.
    const Case cases[] = {
        {12, 0, "POF:ECAM [12]...UNKNOWN", "POF:FMGS... UNDETERMINE"},
        {1, 1, "POF:ECAM [1]...PARKED   ", "POF:FMGS... PREFLIGHT  "},
        {8, 7, "POF:ECAM [8]...TOUCHDOW", "POF:FMGS... GO_ARROUND "},
        {11, 8, "POF:ECAM [11]...AT GATE", "POF:FMGS... DONE       "},
        {0, 9, "POF:ECAM [0]...UNKNOWN ", "POF:FMGS... Default    "},
        {-1, -1, "POF:ECAM [-1]...UNKNOWN", "POF:FMGS... Default    "},
    };
    for (const Case& c : cases) {
        WriteAt<int32_t>(block->raw, kGsEcamPhase, c.ecam);
        WriteAt<int32_t>(block->raw, kGsFmgsPhase, c.fmgs);
        Draw();
        // The expected text is cut like the line: PARKED with its padding makes 24 characters, one
        // more than fits.
        EXPECT_EQ(PageLine(17), std::string(c.line17).substr(0, 23)) << c.ecam;
        EXPECT_EQ(PageLine(18), c.line18) << c.fmgs;
    }
    // The name from the last draw, for FMGS phase -1, kept with its full padding and not cut to
    // the line.
    EXPECT_STREQ(screen.GetPhaseName(), " Default      ");
    // The names themselves.
    EXPECT_STREQ(CDataScreenDisplay::EcamPhaseName(4), "80 KNOTS ");
    EXPECT_STREQ(CDataScreenDisplay::EcamPhaseName(10), "SHUT DOWN");
    EXPECT_STREQ(CDataScreenDisplay::FmgsPhaseName(3), " CLIMB        ");
    EXPECT_STREQ(CDataScreenDisplay::FlightPhaseName(1), " PARKED     ");
    EXPECT_STREQ(CDataScreenDisplay::FlightPhaseName(4), " INIT_CLIMB ");
    EXPECT_STREQ(CDataScreenDisplay::FlightPhaseName(10), " ROLL_OUT   ");
    // This table is numbered separately from the other two; the values just below and above its
    // range, 0 and 11, both give UNKNOWN.
    EXPECT_STREQ(CDataScreenDisplay::FlightPhaseName(0), " UNKNOWN    ");
    EXPECT_STREQ(CDataScreenDisplay::FlightPhaseName(11), " UNKNOWN    ");
}

TEST_F(DataScreenDisplayTest, CounterWrapsBetweenFortyOneAndZero)
{
    Start();
    Draw();
    // Down from 0: 41, the page cleared to the counter.
    in[1] = 1;
    Draw();
    EXPECT_EQ(Counter(), 41);
    Lines cleared(20, " ");
    cleared[0] = "41";
    EXPECT_EQ(Page(), cleared);
    in[1] = 0;
    Draw();
    cleared[19] = "";  // drawn once, then emptied
    EXPECT_EQ(Page(), cleared);
    // Up from 41: 0, and the page shows in the same draw.
    in[0] = 1;
    Draw();
    EXPECT_EQ(Counter(), 0);
    EXPECT_EQ(PageLine(0), "   T/O data : ");
    in[0] = 0;
    Draw();
    // Up through the sub-pages.
    for (int expected = 1; expected <= 3; ++expected) {
        Up();
        EXPECT_EQ(Counter(), expected);
        EXPECT_EQ(PageLine(0), std::to_string(expected));
        EXPECT_EQ(PageLine(17), " ");
    }
    // A held byte counts once.
    in[0] = 1;
    // The byte stays at 1 through five draws, and only the first of them sees it rise, so the
    // counter goes from 3 to 4.
    for (int i = 0; i < 5; ++i) {
        Draw();
    }
    in[0] = 0;
    Draw();
    EXPECT_EQ(Counter(), 4);
    // 41 is the last sub-page: 40 steps up to it, and down from it to 40.
    SetCounter(40);
    Up();
    EXPECT_EQ(Counter(), 41);
    EXPECT_EQ(PageLine(0), "41");
    Down();
    EXPECT_EQ(Counter(), 40);
    EXPECT_EQ(PageLine(0), "40");
    // The host's own counter value is stepped from.
    SetCounter(32767);
    // One more than 32767 does not fit the block's 16-bit counter; anything past 41 has to become
    // 0 before it is stored.
    Up();
    EXPECT_EQ(Counter(), 0);
    SetCounter(-7);
    // A value below 0 is treated like a step down from 0 and becomes 41.
    Down();
    EXPECT_EQ(Counter(), 41);
}

TEST_F(DataScreenDisplayTest, PageStepsWhileTheCounterIsNotZeroShowLater)
{
    Start();
    Draw();
    Step(-1);
    ASSERT_EQ(PageNumber(), 0);
    for (int i = 0; i < 5; ++i) {
        Up();
    }
    ASSERT_EQ(Counter(), 5);
    Step(-1);
    Step(-1);
    Step(-1);
    EXPECT_EQ(PageNumber(), -3);
    EXPECT_EQ(PageLine(0), "5");
    for (int i = 0; i < 5; ++i) {
        Down();
    }
    EXPECT_EQ(Counter(), 0);
    // The page number is put in range only when the page is shown again, and whatever is below 0
    // becomes the last page. That is why -3 gives 12 and not 10, three places back round the ring.
    EXPECT_EQ(PageNumber(), 12);
    EXPECT_EQ(PageLine(0), "  BASIC  DATA : WIND ");
}

// A host that holds a byte, as the panel holds the step byte from the press
// to the release, writes it before every draw: each hold counts once.
TEST_F(DataScreenDisplayTest, HoldingAnArrowStepsOnce)
{
    Start();
    Draw();
    for (int i = 0; i < 6; ++i) {
        in[2] = 1;
        Draw();
    }
    // Six draws saw the byte at 1, but only the change from 0 to 1 counted.
    EXPECT_EQ(PageNumber(), 2);
    EXPECT_EQ(in[2], 1);
    in[2] = 0;
    Draw();
    for (int i = 0; i < 3; ++i) {
        in[2] = 1;
        Draw();
    }
    EXPECT_EQ(PageNumber(), 3);
    // Up and down held: one count each.
    for (std::size_t byte : {0u, 1u}) {
        for (int i = 0; i < 5; ++i) {
            in[byte] = 1;
            Draw();
        }
        // Up takes the counter to 1 and down brings it back to 0, so the page is showing again for
        // the checks that follow.
        EXPECT_EQ(Counter(), byte == 0 ? 1 : 0) << byte;
        EXPECT_EQ(in[byte], 1) << byte;
        in[byte] = 0;
        Draw();
    }
    // The step byte has stayed at 1 since the loop above, through the up and down holds, so
    // writing 1 again is no change.
    in[2] = 1;
    Draw();
    EXPECT_EQ(PageNumber(), 3);
    // Any other value clears the page but steps nothing.
    in[2] = 7;
    Draw();
    EXPECT_EQ(PageNumber(), 3);
    // The page was cleared and written again with its own text, still page 3.
    EXPECT_EQ(PageLine(0), "         AFTER START ");
}

// The display reads its bytes and never writes them: a press counts when
// its byte rises (up, down) or changes (step), once however many draws see
// it, and again after a draw has seen the byte back at 0; a step from one
// direction straight to the other counts too.
TEST_F(DataScreenDisplayTest, EachPressCountsOnceAndTheBytesStayTheHosts)
{
    // The rows run in order on one screen, and each builds on the counter and page left by the row
    // before: the counter goes 1, 2, 1, 0 and the page then 2, 3, 2, 3, 2.
    const struct {
        const char* name;
        std::size_t byte;
        unsigned char value;
        bool release; // the byte back to 0 and drawn so after the press
        int counter;
        int page;
    } cases[] = {
        {"up", 0, 1, true, 1, 1},          {"up again", 0, 1, true, 2, 1},
        {"down", 1, 1, true, 1, 1},        {"down again", 1, 1, true, 0, 1},
        {"right", 2, 1, true, 0, 2},       {"right again", 2, 1, false, 0, 3},
        {"left straight after", 2, 255, false, 0, 2}, {"right straight after", 2, 1, true, 0, 3},
        {"left", 2, 255, true, 0, 2},
    };
    Start();
    Draw();
    for (const auto& c : cases) {
        in[c.byte] = c.value;
        Draw();
        Draw();  // a second draw before the byte changes
        EXPECT_EQ(in[c.byte], c.value) << c.name;
        EXPECT_EQ(Counter(), c.counter) << c.name;
        EXPECT_EQ(PageNumber(), c.page) << c.name;
        // The release must count for nothing, so counter and page are compared again after the
        // draw that sees it.
        if (c.release) {
            in[c.byte] = 0;
            Draw();
            EXPECT_EQ(Counter(), c.counter) << c.name;
            EXPECT_EQ(PageNumber(), c.page) << c.name;
        }
    }
    EXPECT_EQ(PageLine(0), "         BEFORE START ");
}

TEST_F(DataScreenDisplayTest, HostMessageInTheLastLineShowsOnceInRed)
{
    Start();
    Draw();
    Draw();
    SafeStrCopy(TextAt(block->raw, DataScreenLineAt(19)), "CHECK FUEL", kGsDataScreenLineSize);
    rec.Clear();
    Draw();
    const DcRecord* shown = Text("CHECK FUEL");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->textColour, kRed);
    // The screen empties the line in the block after drawing it, so a host has to write a message
    // again to have it shown again.
    EXPECT_EQ(PageLine(19), "");
    rec.Clear();
    Draw();
    EXPECT_EQ(Text("CHECK FUEL"), nullptr);
    // A host line without a terminator shows its first 23 characters.
    std::memset(block->raw + DataScreenLineAt(19), 'M', kGsDataScreenLineSize);
    rec.Clear();
    Draw();
    // One character of the 24 is given up for the terminator, so 23 are drawn.
    EXPECT_NE(Text(std::string(23, 'M')), nullptr);
    EXPECT_EQ(PageLine(19), "");
}

TEST_F(DataScreenDisplayTest, LiveValuesAreRewrittenAndDrawnOneDrawLater)
{
    Start();
    Draw();
    Draw();
    SetDouble(kGsWindSpeed, 10.0);
    rec.Clear();
    Draw();
    // Within one draw the lines are painted first and then rewritten from the live values, so the
    // block already holds 19 while the picture still shows 0.
    EXPECT_EQ(PageLine(4), "WIND SPD ... 19");
    EXPECT_NE(Text(" 0"), nullptr);  // this draw showed the block as it began
    EXPECT_EQ(Text(" 19"), nullptr);
    rec.Clear();
    Draw();
    EXPECT_NE(Text(" 19"), nullptr);
    // Not while a sub-page is selected.
    Up();
    SetDouble(kGsWindSpeed, 20.0);
    Draw();
    // The new wind speed must not reach the line while the counter is 1; otherwise page text would
    // show through the sub-page.
    EXPECT_EQ(PageLine(4), " ");
}

TEST_F(DataScreenDisplayTest, LinesAreDrawnGreenWithWhiteResponsesOnABlackBorder)
{
    SetLiveValues();
    Start();
    // This draw only puts the texts into the block; the next one, recorded from empty, is the
    // first to paint them.
    Draw();
    rec.Clear();
    Draw();
    const auto fills = rec.Of(DcOp::FillRect);
    ASSERT_FALSE(fills.empty());
    // The black area has to be the first fill, since it covers the border and all the lines drawn
    // afterwards lie on it.
    EXPECT_EQ(fills[0]->rect, screen.GetBorder());
    EXPECT_EQ(fills[0]->brush.colour, kBlack);
    // "RNWY ... xxxx": the label green from the line's first cell, the
    // response white and flush right, dots between them.
    const DisplayEcamLine& line2 = screen.GetLine(2);
    const DcRecord* label = Text("RNWY ");
    const DcRecord* response = Text(" xxxx");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(label->textColour, kGreen);
    EXPECT_EQ(label->points[0], line2.GetCell(0));
    EXPECT_EQ(response->textColour, kWhite);
    EXPECT_EQ(response->points[0].y, line2.GetCell(0).y);
    // The response is placed from the right: its start plus its width plus a margin of 10 design
    // units meets the line's right edge, whatever the length of the text.
    EXPECT_EQ(response->points[0].x + response->extent.cx + line2.ScaleLength(10),
              line2.GetBoundingRect().right);
    // A line without dots, in the line's cell.
    const DcRecord* title = Text("FLAP 1+F");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->textColour, kGreen);
    EXPECT_EQ(title->points[0], screen.GetLine(7).GetCell(0));
}

}  // namespace
