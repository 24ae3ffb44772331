// Sheets of the ND's small items drawn with the Cairo device context, written
// into the build folder and checked against golden pictures: the shapes
// (bearing pointers, intercept symbols) exactly, the text items with a
// tolerance for glyph smoothing.
#include "nd/CStationData.h"
#include "nd/DisplayNavPointer.h"
#include "nd/DisplayRadioData.h"
#include "nd/DisplayToWaypoint.h"
#include "nd/DisplayTru.h"
#include "nd/DisplayWind.h"
#include "nd/InterceptSymbol.h"

#include "foundation/BlockAccess.h"

#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Fixed input records are built in memory, drawn by the ND items onto a Sheet, and the resulting
// image is written out and compared with a stored picture under kGolden. Each test owns its Sheet,
// so nothing drawn in one reaches the other. Within a test all items share one image, so each
// needs its own place on it, and every draw must come before the picture is written and compared.
const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

// The record starts zeroed, so whatever is not written here stays 0. WriteAt takes its type from
// the argument, which is why dme is an unsigned short and not an int.
RadioDataRecord Radio(int kind, float bearing, unsigned short dme = 0, const char* ident = "")
{
    RadioDataRecord r{};
    r.raw[RadioDataRecord::kShown] = 1;
    WriteAt(r.raw, RadioDataRecord::kKind, kind);
    WriteAt(r.raw, RadioDataRecord::kBearing, bearing);
    WriteAt(r.raw, RadioDataRecord::kDmeDistance, dme);
    // Copies the characters without a terminator; the default empty ident copies nothing. The
    // length is not checked here, so callers must pass idents that fit the field.
    std::memcpy(r.raw + RadioDataRecord::kIdent, ident, std::strlen(ident));
    r.raw[RadioDataRecord::kTag] = 'D';
    return r;
}

void DrawPointers(Sheet& s, DisplayNavPointer& pointers, int cx, int cy, bool arc, bool tru, double heading,
                  const RadioDataRecord& first, const RadioDataRecord& second)
{
    BearingPointerRecord r;
    r.context = &s.ctx;
    // Only addresses are stored. The callers pass temporaries, which live until the whole
    // DrawPointers call ends and so outlast the Draw below.
    r.first = &first;
    r.second = &second;
    r.outerRadius = 150;
    r.innerRadius = 75;
    r.heading = heading;
    r.arc = arc ? 1 : 0;
    r.trueReference = tru ? 1 : 0;
    r.centreX = cx;
    r.centreY = cy;
    pointers.Draw(r);
}

TEST(NdItemsSheet, ShapesMatchTheirGolden)
{
    Sheet s;
    DisplayNavPointer pointers;
    NavPointerPlacement p;
    p.arcLength = 510;
    p.roseLength = 250;
    p.headSize1 = 35;
    p.headSize2 = 38;
    pointers.SetPlacement(p);
    // Rose: VOR 1 and ADF 2; ARC: two VORs; true reference: both magenta.
    DrawPointers(s, pointers, 200, 200, false, false, 0.0, Radio(1, 30.0f), Radio(2, 250.0f));
    DrawPointers(s, pointers, 600, 200, true, false, 20.0, Radio(1, 350.0f), Radio(1, 80.0f));
    DrawPointers(s, pointers, 200, 560, false, true, 90.0, Radio(2, 135.0f), Radio(1, 200.0f));

    InterceptSymbol symbol;
    symbol.SetPosition(s.Place(3.75, 2.5, 0, 0));
    symbol.Draw(500, 450, kWhite);
    symbol.Draw(600, 450, kBlue);
    InterceptSymbol small;
    small.SetPosition(s.Place(3.75, 2.5, 0, 0, 0.5));
    small.Draw(700, 450, kWhite);

    // Written before the comparison, and with EXPECT rather than ASSERT, so the picture is there
    // to look at when the golden does not match.
    EXPECT_FALSE(WritePictureSheet(s.image, "nd_items_shapes").empty());
    // The {0} asks for an exact match; the text sheet leaves this argument at its default.
    const GoldenResult result = CompareWithGolden(s.image, kGolden, "nd_items_shapes", s.dc.Texts(), {0});
    EXPECT_TRUE(result.ok) << result.message;
}

TEST(NdItemsSheet, TextItemsMatchTheirGolden)
{
    Sheet s;
    DisplayRadioData radio;
    // Both blocks, index 0 and 1, are laid out before the single Draw that fills them.
    radio.Layout(40, 20, 75, 166, 0, 1.0);
    radio.Layout(340, 20, 375, 166, 1, 1.0);
    radio.Draw(&s.ctx, Radio(1, 0.0f, 1234, "TOU"), Radio(2, 0.0f, 0, "TOE"), 0);
    DisplayRadioData trueRadio;
    trueRadio.Layout(540, 20, 575, 166, 0, 1.0);
    trueRadio.Layout(640, 20, 675, 166, 1, 1.0);
    trueRadio.Draw(&s.ctx, Radio(1, 0.0f, 2500, "GAI"), Radio(RadioDataRecord::kKindNone, 0.0f), 1);

    CStationData ils;
    ils.SetPosition(s.Place(25, 12, 2, 25));
    StationRecord station;
    station.kind = CStationData::kKindIls;
    station.frequency = 112.05;
    station.course = 143;
    std::memcpy(station.ident, "TBS", 3);
    ils.DrawCourse(0, station);
    CStationData vor;
    vor.SetPosition(s.Place(25, 12, 30, 25));
    // The record is reused: kind, frequency and course change, while the ident stays "TBS".
    station.kind = CStationData::kKindVor;
    // Two decimals tell rounding from cutting: 108.999 rounds to 109.00 but cuts to 108.99. The
    // course of 361 likewise lies just past a full circle.
    station.frequency = 108.999;
    station.course = 361;
    vor.DrawCourse(1, station);
    CStationData pfd;
    pfd.SetPosition(s.Place(25, 12, 60, 25));
    PfdStationRecord pfdStation{};
    pfdStation.raw[PfdStationRecord::kReceived] = 1;
    std::memcpy(pfdStation.raw + PfdStationRecord::kIdent, "ITLS", 4);
    // The explicit type is needed because the literal 1250 is an int and would otherwise be
    // written as one.
    WriteAt<unsigned short>(pfdStation.raw, PfdStationRecord::kDmeDistance, 1250);
    WriteAt(pfdStation.raw, PfdStationRecord::kFrequency, 110.1f);
    pfd.DrawIdentFreqDme(pfdStation);
    CStationData lost;
    lost.SetPosition(s.Place(25, 12, 80, 25));
    // An all-zero record, so kReceived is 0, unlike the station above.
    lost.DrawIdentFreqDme(PfdStationRecord{});

    DisplayToWaypoint to;
    to.SetPosition(s.Place(20, 10, 2, 45));
    ToWaypointRecord toRecord;
    std::memcpy(toRecord.ident, "LACOU", 5);
    std::memcpy(toRecord.eta, "1432", 4);
    toRecord.bearing = 273;
    toRecord.distance = 75;
    toRecord.trueReference = 1;
    to.Draw(toRecord);
    DisplayToWaypoint far;
    far.SetPosition(s.Place(20, 10, 30, 45));
    // Six digits test a long distance; ident, time and bearing carry over from the first box.
    toRecord.distance = 123456;
    toRecord.trueReference = 0;
    far.Draw(toRecord);

    DisplayWind wind;
    wind.SetPosition(s.Place(28, 11, 2, 60));
    WindRecord w;
    w.pairs[WindRecord::kGroundSpeed] = {120.0f, 0};
    w.pairs[WindRecord::kTrueAirspeed] = {130.0f, 0};
    w.pairs[WindRecord::kHeading] = {90.0f, 0};
    w.pairs[WindRecord::kTrack] = {95.0f, 0};
    w.windDirection = 320;
    w.windSpeed = 35;
    wind.Draw(w);
    DisplayWind blank;
    blank.SetPosition(s.Place(28, 11, 40, 60));
    // Only this status changes, from 0 to 6. Every value stays as it was, so any difference
    // between the two wind boxes comes from the status alone.
    w.pairs[WindRecord::kTrueAirspeed].status = 6;
    blank.Draw(w);

    DisplayTru tru;
    tru.SetPosition(s.Place(7, 4, 2, 80));
    tru.Draw();

    EXPECT_FALSE(WritePictureSheet(s.image, "nd_items_texts").empty());
    const GoldenResult result = CompareWithGolden(s.image, kGolden, "nd_items_texts", s.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

} // namespace
