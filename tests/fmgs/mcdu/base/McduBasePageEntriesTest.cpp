/*
 * Checks how typed scratchpad text becomes a field value on the MCDU base page. A test gives a
 * line key a kind, fills the scratchpad and presses the key with a target field, or calls a reader
 * such as ReadCruiseFlTempEntry directly. A refused entry must leave the target's valid flag at 0,
 * and for a bad city pair the reason is written to a text buffer owned by the fixture. Limits and
 * units are fixed in SetUp, since they decide which weights and speeds are accepted.
 */
#include "McduPageFixture.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "shm/GenericSimLayout.h"

#include <cstring>
#include <string>

namespace {

using namespace McduKey;

struct Entries : McduPageFixture {
    char reasons[501] = {};

    void SetUp() override
    {
        // The base SetUp has to come first, because the lines after it work on fmc and shm, which
        // the base fixture provides. The reason buffer is handed over as a bare pointer into this
        // fixture, so it is valid for one test only.
        McduPageFixture::SetUp();
        fmc->debugTextBuffer = reasons;
        CMcduBasePage::SelectLimitSet(9);
        shm->raw[kGsUnitsOption] = 1;  // kilograms
        fmc->fmsInputs.phaseOfFlight = 1;
    }
};

// One key of each parsed kind, the scratchpad text and what lands in the target.
TEST_F(Entries, ParsedKindsEnterOnlyAWhollyValidEntry)
{
    struct Case {
        const char* name;
        int kind;
        const char* typed;
        bool entered;
        double value;  // the integer or real value entered
        const char* text;  // the text entered, for text kinds
    };
    // Pairs of rows bracket a limit where there is one: a cost index of 999 is taken and 1000
    // refused, a speed of 150 taken and 250 refused. The weight rows assume kilograms, as set in
    // SetUp.
    const Case cases[] = {
        {"integer", kEntryInteger, "123", true, 123, nullptr},
        {"integer letters", kEntryInteger, "12A", false, 0, nullptr},
        {"digits", kEntryDigits, "7", true, 7, nullptr},
        {"cost index", kEntryCostIndex, "999", true, 999, nullptr},
        {"cost index too high", kEntryCostIndex, "1000", false, 0, nullptr},
        {"cost index signed", kEntryCostIndex, "-5", false, 0, nullptr},
        {"speed", kEntrySpeed, "150", true, 150, nullptr},
        {"speed too high", kEntrySpeed, "250", false, 0, nullptr},
        {"decimal", kEntryDecimal, "12.5", true, 12.5, nullptr},
        {"decimal letters", kEntryDecimal, "1X", false, 0, nullptr},
        {"flight level", kEntryFlightLevel, "FL350", true, 0, "FL350"},
        {"flight level too low", kEntryFlightLevel, "030", false, 0, nullptr},
        {"city pair", kEntryCityPair, "KIAD/EDDM", true, 0, "KIAD/EDDM"},
        {"city pair without slash", kEntryCityPair, "KIAD", false, 0, nullptr},
        {"fuel load", kEntryFuelLoad, "50.0", true, 50.0, nullptr},
        {"fuel load too high", kEntryFuelLoad, "200.0", false, 0, nullptr},
        {"zero-fuel weight", kEntryZeroFuelWeight, "150.0", true, 150.0, nullptr},
        {"zero-fuel weight too low", kEntryZeroFuelWeight, "90.0", false, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page.SetKind(kL3, c.kind);
        page.SetScratchPad(c.typed);
        McduIntegerField integer{};
        McduRealField real{};
        McduTextField text{};
        // The target travels as an untyped pointer, so its struct has to match the key's kind. The
        // kinds are tested as well as the text because a refused flight level or city pair has no
        // expected text yet still needs a text field.
        void* target = &integer;
        if (c.kind == kEntryDecimal || c.kind == kEntryFuelLoad || c.kind == kEntryZeroFuelWeight)
            target = &real;
        if (c.text != nullptr || c.kind == kEntryFlightLevel || c.kind == kEntryCityPair)
            target = &text;
        // The key's kind is returned for accepted and refused entries alike, so the result says
        // which parser ran and not whether the entry was good. The field's valid flag tells that.
        EXPECT_EQ(page.HandleLineSelectKey(kL3, target), c.kind);
        page.HandleLineSelectKey(kNoKey, nullptr);
        if (target == &integer) {
            EXPECT_EQ(integer.valid, c.entered ? 1 : 0);
            EXPECT_EQ(integer.changed, c.entered ? 1 : 0);
            if (c.entered) {
                EXPECT_EQ(integer.value, static_cast<int>(c.value));
            }
        } else if (target == &real) {
            EXPECT_EQ(real.valid, c.entered ? 1 : 0);
            if (c.entered) {
                EXPECT_DOUBLE_EQ(real.value, c.value);
            }
        } else {
            EXPECT_EQ(text.valid, c.entered ? 1 : 0);
            if (c.entered) {
                EXPECT_EQ(std::string(text.text), c.text);
            }
        }
    }
}

TEST_F(Entries, CityPairReasonTextForABadEntry)
{
    page.SetKind(kR1, kEntryCityPair);
    page.SetScratchPad("KIAD");
    McduTextField field{};
    page.HandleLineSelectKey(kR1, &field);
    // The reason reaches this buffer through the debugTextBuffer pointer set in SetUp. KIAD fails
    // because the slash and the second ident are absent.
    EXPECT_EQ(std::string(reasons), "Origin/Destination entry expected to be XXXX/XXXX, EG KIAD/EDDM");
    EXPECT_EQ(field.valid, 0);
}

TEST_F(Entries, TemperatureKindSetsValidButNotChanged)
{
    page.SetKind(kR3, kEntryTemperature);
    page.SetScratchPad("-56");
    McduIntegerField field{};
    EXPECT_EQ(page.HandleLineSelectKey(kR3, &field), kEntryTemperature);
    EXPECT_EQ(field.value, -56);
    EXPECT_EQ(field.valid, 1);
    // The integer kinds in the table above set both flags. Here the value is stored as valid, yet
    // neither changed nor the entry count moves.
    EXPECT_EQ(field.changed, 0);
    EXPECT_EQ(page.GetEntryCount(), 0);
}

TEST_F(Entries, WaypointIdentKindShowsAFilledField)
{
    page.SetKind(kL4, kEntryWaypointIdent);
    page.SetScratchPad("");
    McduTextField field{1, 0, "ALPHA"};
    page.HandleLineSelectKey(kL4, &field);
    EXPECT_EQ(TypeOneText(), "ALPHA");
}

TEST_F(Entries, CruiseLevelAndTemperatureKeepTheSignTyped)
{
    struct Case {
        const char* entry;
        const char* level;  // "" when no level is taken
        bool temperatureTaken;
        int temperature;
    } cases[] = {
        {"/45", "", true, 45},          {"/-45", "", true, -45},   {"350/-50", "FL350", true, -50},
        {"350/50", "FL350", true, 50},  {"350/+10", "FL350", true, 10}, {"FL310", "FL310", false, 0},
        {"350/ABC", "FL350", false, 0}, {"/ABC", "", false, 0},     {"030", "", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // One fmc serves all the rows, so the four fields checked below are wiped first; a refused
        // entry would otherwise seem to have been taken from the row before.
        fmc->cruiseTemperatureEntry = {};
        fmc->cruiseAltitudeEntered = 0;
        fmc->cruiseAltitudeText[0] = 0;
        fmc->cruiseFlEntryMarker = 0;
        page.ReadCruiseFlTempEntry(c.entry);
        EXPECT_EQ(std::string(fmc->cruiseAltitudeText), c.level);
        EXPECT_EQ(fmc->cruiseAltitudeEntered, c.level[0] != 0 ? 1 : 0);
        EXPECT_EQ(fmc->cruiseFlEntryMarker, c.level[0] != 0 ? 100 : 0);
        EXPECT_EQ(fmc->cruiseTemperatureEntry.valid, c.temperatureTaken ? 1 : 0);
        EXPECT_EQ(fmc->cruiseTemperatureEntry.changed, c.temperatureTaken ? 1 : 0);
        if (c.temperatureTaken) {
            EXPECT_EQ(fmc->cruiseTemperatureEntry.value, c.temperature);
        }
    }
    // The crew's temperature survives the default.
    page.ReadCruiseFlTempEntry("350/10");
    // The default may fill a temperature nobody entered, but 10 was typed just above and must
    // still be there afterwards.
    page.SetDefaultCruiseTemp();
    EXPECT_EQ(fmc->cruiseTemperatureEntry.value, 10);
}

TEST_F(Entries, TropopauseInFeet)
{
    page.ReadTropoEntry("36090");
    EXPECT_EQ(fmc->tropopauseEntry.valid, 1);
    EXPECT_EQ(fmc->tropopauseEntry.changed, 1);
    // A tolerance of one foot is allowed on the stored value.
    EXPECT_NEAR(fmc->tropopauseEntry.value, 36090, 1);
    // Without this reset, the valid flag from 36090 would still be 1 and hide whether 70000 was
    // refused.
    fmc->tropopauseEntry = {};
    page.ReadTropoEntry("70000");
    EXPECT_EQ(fmc->tropopauseEntry.valid, 0);
}

}  // namespace
