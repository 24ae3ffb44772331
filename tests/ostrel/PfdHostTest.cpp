// The test host's PFD, FMA and standby commands and its self-test wait
// against a block this test holds: fields by their layout names, the
// approach script's flight, and the wait counting paints that this test
// makes the way the display manager does (the format byte rewritten).
#include "foundation/BlockAccess.h"
#include "ostrel/QN_P_0001_02_Shm.h"
#include "platform/NamedBlock.h"
#include "shm/FmaRecord.h"
#include "shm/GenericSimLayout.h"
#include "shm/PfdRecord.h"
#include "shm/StandbyRecord.h"

#include "HostBlockFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

class PfdHostTest : public HostBlockFixture {
protected:
    PfdHostTest() : HostBlockFixture("pfd_host_test") {}
    template <typename T>
    T Pfd(int side, std::size_t field) const
    {
        return ReadAt<T>(gs, kGsPfdRecord + kGsPfdRecordSize * side + field);
    }
    const FmaRecord& Fma(int side) const
    {
        return *reinterpret_cast<const FmaRecord*>(gs + kGsFmaRecord + kGsFmaRecordStride * side);
    }
    const StandbyRecord& Standby() const { return *reinterpret_cast<const StandbyRecord*>(gs + kGsStandbyRecord); }
};

TEST_F(PfdHostTest, FieldsLandAtTheirLayoutOffsets)
{
    ASSERT_EQ(Host("pfd 1 power 0x3F update 1 heading 251.5 heading-status 1 airspeed 72.0 altitude 609.6 "
                   "station-ident \"ITLS\" station-dme-distance 420 station-frequency 110.1 course 250 "
                   "selected-altitude 30 approach-mode 128 lateral-deviation -0.5 baro-reference \"1013\";"
                   "fma 1 cell-3-1 \"LOC*\" cell-3-1-flags centre+green cell-5-3 \"A/THR\" cell-5-3-flags 65 "
                   "message \"USE MAN PITCH TRIM\" message-shown 1;"
                   "standby roll 12.5 airspeed 70.0 baro-setting 1013 attitude-valid 1"),
              0)
        << out;
    EXPECT_EQ(Pfd<unsigned char>(1, PfdRecord::kPowerBits), 0x3F);
    EXPECT_EQ(Pfd<float>(1, PfdRecord::kHeading), 251.5f);
    EXPECT_EQ(Pfd<int>(1, PfdRecord::kHeadingStatus), 1);
    EXPECT_EQ(Pfd<float>(1, PfdRecord::kAirspeed), 72.0f);
    EXPECT_EQ(Pfd<float>(1, PfdRecord::kAltitude), 609.6f);
    EXPECT_EQ(Pfd<float>(0, PfdRecord::kAltitude), 0.0f) << "side 1 only";
    const PfdStationRecord& station = *reinterpret_cast<const PfdStationRecord*>(
        gs + kGsPfdRecord + kGsPfdRecordSize + PfdRecord::kStationData);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(station.raw + PfdStationRecord::kIdent), 4), "ITLS");
    EXPECT_EQ(ReadAt<unsigned short>(station.raw, PfdStationRecord::kDmeDistance), 420);
    EXPECT_EQ(ReadAt<float>(station.raw, PfdStationRecord::kFrequency), 110.1f);
    EXPECT_EQ(Pfd<unsigned short>(1, PfdRecord::kCourse), 250);
    EXPECT_EQ(Pfd<unsigned short>(1, PfdRecord::kSelectedAltitude), 30);
    EXPECT_EQ(Pfd<unsigned char>(1, PfdRecord::kApproachMode), 128);
    EXPECT_EQ(Pfd<float>(1, PfdRecord::kLateralDeviation), -0.5f);
    EXPECT_STREQ(TextAt(gs, kGsPfdRecord + kGsPfdRecordSize + PfdRecord::kBaroReference), "1013");

    // Columns and rows count from 1: column 3 row 1 is cells[2][0].
    EXPECT_STREQ(Fma(1).cells[2][0].text, "LOC*");
    EXPECT_EQ(Fma(1).cells[2][0].flags, kFmaCentre | kFmaGreen);
    EXPECT_STREQ(Fma(1).cells[4][2].text, "A/THR");
    EXPECT_EQ(Fma(1).cells[4][2].flags, kFmaCentre | kFmaWhite);
    EXPECT_STREQ(Fma(1).message, "USE MAN PITCH TRIM");
    EXPECT_EQ(Fma(1).messageShown, 1);
    EXPECT_STREQ(Fma(0).cells[2][0].text, "");

    EXPECT_EQ(Standby().roll, 12.5);
    EXPECT_EQ(Standby().airspeed, 70.0);
    EXPECT_EQ(Standby().baroSetting, 1013);
    EXPECT_EQ(Standby().attitudeValid, 1);

    // A text longer than its cell is cut and stays terminated.
    ASSERT_EQ(Host("fma 0 cell-1-1 \"ABCDEFGHIJKLMNOP\""), 0) << out;
    EXPECT_STREQ(Fma(0).cells[0][0].text, "ABCDEFGHIJKLM");

    for (const char* bad : {"pfd 2 heading 1", "pfd 0 no-such-field 1", "pfd 0 heading", "fma 0 cell-6-1 \"X\"",
                            "fma 0 cell-1-1-flags purple", "standby heading 1"}) {
        EXPECT_EQ(Host(bad), 2) << bad;
    }
}

// --fields lists what a record takes, one name a line, as the write
// commands accept them.
TEST_F(PfdHostTest, FieldsListsARecordsNames)
{
    struct Case {
        std::vector<std::string> record;
        std::vector<std::string> names;
    } cases[] = {
        {{"pfd"}, {"heading", "lateral-deviation", "station-ident"}},
        {{"fma"}, {"cell-1-1", "cell-5-3-flags", "message-shown"}},
        {{"standby"}, {"roll", "baro-setting"}},
        {{"nd"}, {"map-range", "ils-course"}},
        {{"ewd-engine"}, {"egt", "reverser-deployed"}},
        {{"sd"}, {"page", "power"}},
        {{"sd-data", "hyd"}, {"blue-pressure", "green-right-pressure-status"}},
        {{"ewd-header"}, {"update", "power"}},
        {{"message"}, {"overflow-arrow", "sts", "adv", "second-sim-flag"}},
        {{"message-line"}, {"text", "colour", "flags"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {OSTREL_HOST, "--fields"};
        args.insert(args.end(), c.record.begin(), c.record.end());
        ASSERT_EQ(RunToEnd(args, {}, 10.0, out), 0) << c.record[0] << out;
        for (const std::string& name : c.names) {
            EXPECT_NE(("\n" + out).find("\n" + name + "\n"), std::string::npos) << c.record[0] << ": " << name;
        }
    }
    // Every listed name is one the record's command takes.
    ASSERT_EQ(RunToEnd({OSTREL_HOST, "--fields", "standby"}, {}, 10.0, out), 0);
    std::istringstream names(out);
    for (std::string name; std::getline(names, name);) {
        EXPECT_EQ(Host("standby " + name + " 1"), 0) << name << out;
    }
    EXPECT_EQ(RunToEnd({OSTREL_HOST, "--fields", "nope"}, {}, 10.0, out), 2);
    EXPECT_EQ(RunToEnd({OSTREL_HOST, "--fields", "sd-data", "nope"}, {}, 10.0, out), 2);

    // The help gives the units that differ from Pa and the lower ECAM's second power bit.
    ASSERT_EQ(RunToEnd({OSTREL_HOST, "--help"}, {}, 10.0, out), 0);
    EXPECT_NE(out.find("reads bar: engine oil-pressure-1/-2 and hyd's green-, blue-, yellow- and green-right-pressure"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("ewd-header power"), std::string::npos);
    EXPECT_NE(out.find("--fields"), std::string::npos);
    EXPECT_NE(out.find("wait-self-test"), std::string::npos);
}

// A script is read through before its first step: a mistake on its last
// line ends it at once with status 2 and the block as it was, instead of
// half a minute later with the flight half written.
TEST_F(PfdHostTest, AScriptsMistakeStopsItBeforeItsFirstStep)
{
    std::ifstream in(std::string(OSTREL_TEST_DATA) + "/../../host/scripts/approach.host");
    ASSERT_TRUE(in.good());
    std::stringstream read;
    read << in.rdbuf();
    const std::string script = read.str();
    const std::size_t lines = static_cast<std::size_t>(std::count(script.begin(), script.end(), '\n'));
    const struct {
        const char* last;
        const char* said;
    } cases[] = {
        {"pdf 0 heading 250", "unknown command pdf"},
        {"pfd 0 headng 250", "headng"},
        {"pfd 0 heading", "pfd needs FIELD VALUE pairs"},
        {"fma 0 cell-1-1 \"LOC", "unterminated quote"},
        {"wait-byte 67902 x 1000", "x"},
        {"wait-self-test captain-pdf 1000", "no display unit captain-pdf"},
        {"fmgs key 0 NO-SUCH-KEY", "no key NO-SUCH-KEY"},
        {"sd-data no-such-page clear", "no-such-page"},
    };
    for (const auto& c : cases) {
        const std::string path = ::testing::TempDir() + "approach_typo.host";
        std::ofstream(path) << script << c.last << "\n";
        const std::string log = ::testing::TempDir() + "approach_typo.out";
        ChildProcess host;
        ASSERT_TRUE(host.Start({OSTREL_HOST, path}, ".", {}, log, log));
        int status = -1;
        ASSERT_TRUE(host.Wait(5.0, status)) << c.last << ": not stopped at once";
        out = ReadWholeFile(log);
        EXPECT_EQ(status, 2) << c.last << out;
        EXPECT_NE(out.find("line " + std::to_string(lines + 1) + ": "), std::string::npos) << c.last << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << c.last << out;
        EXPECT_EQ(out.find("gs: "), std::string::npos) << c.last << ": attached before the check\n" << out;
        EXPECT_EQ(Pfd<unsigned char>(0, PfdRecord::kPowerBits), 0) << c.last;
    }

    // The SD data names its pages when none or a wrong one is given.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{OSTREL_HOST, "--fields", "sd-data"},
          std::vector<std::string>{OSTREL_HOST, "--fields", "sd-data", "hydraulics"}}) {
        const std::string log = ::testing::TempDir() + "fields_pages.out";
        ChildProcess host;
        ASSERT_TRUE(host.Start(args, ".", {}, log, log));
        int status = -1;
        ASSERT_TRUE(host.Wait(5.0, status));
        out = ReadWholeFile(log);
        EXPECT_EQ(status, 2) << out;
        for (const char* page : {" engine", " hyd", " status", " a320-fuel"})
            EXPECT_NE(out.find(page), std::string::npos) << args.size() << page << out;
    }
}

// The approach is a right turn: right bank while the heading rises onto
// the course, the localizer coming to the centre.
TEST_F(PfdHostTest, ApproachScriptTurnsRightOntoTheCourse)
{
    std::ifstream in(std::string(OSTREL_TEST_DATA) + "/../../host/scripts/approach.host");
    ASSERT_TRUE(in.good());
    std::stringstream script;
    script << in.rdbuf();
    const std::regex step(R"(pfd 0 pitch \S+ roll (\S+) heading (\S+))");
    const std::regex deviation(R"(pfd 0 .*lateral-deviation (\S+))");
    std::vector<double> rolls;
    std::vector<double> headings;
    std::vector<double> deviations;
    std::string line;
    for (std::istringstream lines(script.str()); std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, step)) {
            rolls.push_back(std::stod(m[1]));
            headings.push_back(std::stod(m[2]));
        }
        if (std::regex_search(line, m, deviation))
            deviations.push_back(std::stod(m[1]));
    }
    ASSERT_GT(headings.size(), 100u);
    const unsigned course = 250;
    double bankedTurn = 0.0;
    for (std::size_t i = 1; i < headings.size(); ++i) {
        const double turn = headings[i] - headings[i - 1];
        EXPECT_GE(turn, -0.05) << "step " << i << ": the heading falls";
        if (rolls[i] > 5.0)
            bankedTurn += turn;
    }
    EXPECT_GT(bankedTurn, 20.0) << "the heading rises while the aircraft banks right";
    EXPECT_NEAR(headings.back(), course, 1.0);
    ASSERT_FALSE(deviations.empty());
    EXPECT_LT(std::fabs(deviations.back()), std::fabs(deviations.front()));

    // The script runs to its end without its pauses (and without a program to wait for).
    const std::string quick = std::regex_replace(script.str(), std::regex("\nwait [0-9]+"), "\n");
    const std::string path = ::testing::TempDir() + "approach_quick.host";
    std::ofstream(path) << quick;
    ASSERT_EQ(RunToEnd({OSTREL_HOST, path}, {}, 20.0, out), 0) << out;
    EXPECT_EQ(Pfd<unsigned short>(0, PfdRecord::kCourse), course);
    EXPECT_NEAR(Pfd<float>(0, PfdRecord::kHeading), course, 1.0);
    EXPECT_NEAR(Pfd<float>(1, PfdRecord::kHeading), course, 1.0);
    EXPECT_GT(Pfd<float>(0, PfdRecord::kRoll), 0.0f);
    EXPECT_STREQ(Fma(0).cells[2][0].text, "LOC");
    EXPECT_EQ(Standby().baroSetting, 1013);
}

// As an instructor reads it: ALT with G/S armed while level, G/S* from the
// start of the descent and then G/S, on both sides; the DME counting down
// to the outer marker at 4.2 NM.
TEST_F(PfdHostTest, ApproachScriptCapturesTheGlideSlopeAndTheDmeCountsDown)
{
    std::ifstream in(std::string(OSTREL_TEST_DATA) + "/../../host/scripts/approach.host");
    ASSERT_TRUE(in.good());
    std::stringstream read;
    read << in.rdbuf();
    const std::string script = read.str();
    struct Step {
        double verticalSpeed = 0.0;
        int dme[2] = {-1, -1};
        std::string vertical[2], armed[2];
    };
    std::vector<Step> steps;
    Step state;
    const std::regex speed(R"(pfd 0 pitch .* vertical-speed (\S+))");
    const std::regex dme(R"(pfd ([01]) station-dme-distance (\d+))");
    const std::regex cell(R"#(cell-2-([12]) "([^"]*)")#");
    std::string line;
    for (std::istringstream lines(script); std::getline(lines, line);) {
        std::smatch m;
        if (line.rfind("# t = ", 0) == 0)
            steps.push_back(state);
        if (std::regex_search(line, m, speed))
            state.verticalSpeed = std::stod(m[1]);
        if (std::regex_search(line, m, dme))
            state.dme[std::stoi(m[1])] = std::stoi(m[2]);
        if (line.rfind("fma ", 0) == 0) {
            const int side = line[4] - '0';
            for (std::string rest = line; std::regex_search(rest, m, cell); rest = m.suffix().str())
                (m[1] == "1" ? state.vertical : state.armed)[side] = m[2];
        }
    }
    steps.push_back(state);
    steps.erase(steps.begin()); // the state before the first step
    ASSERT_GT(steps.size(), 100u);

    std::size_t descent = 0;
    while (descent < steps.size() && steps[descent].verticalSpeed == 0.0)
        ++descent;
    ASSERT_GT(descent, 10u);
    ASSERT_LT(descent, steps.size() - 40);
    for (int side = 0; side < 2; ++side) {
        std::size_t established = descent;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& st = steps[i];
            if (i < descent) {
                EXPECT_EQ(st.vertical[side], "ALT") << "side " << side << " step " << i;
                EXPECT_EQ(st.armed[side], "G/S") << "side " << side << " step " << i;
            } else {
                EXPECT_TRUE(st.vertical[side] == "G/S*" || st.vertical[side] == "G/S") << "step " << i;
                EXPECT_EQ(st.armed[side], "") << "side " << side << " step " << i << ": still armed";
                if (st.vertical[side] == "G/S" && established == descent)
                    established = i;
                if (established != descent) {
                    EXPECT_EQ(st.vertical[side], "G/S") << "side " << side << " step " << i;
                }
            }
            // Hundredths of a NM: a 250 ms step at 140 kt is less than one,
            // but every second counts down.
            if (i > 0) {
                EXPECT_LE(st.dme[side], steps[i - 1].dme[side]) << "side " << side << " step " << i;
            }
            if (i >= 4) {
                EXPECT_LT(st.dme[side], steps[i - 4].dme[side]) << "side " << side << " step " << i;
            }
        }
        // G/S* stands a few seconds (a step is 250 ms) before G/S.
        EXPECT_GE(established - descent, 8u) << side;
        EXPECT_LE(established - descent, 40u) << side;
        EXPECT_EQ(steps.front().vertical[side], "ALT");
        EXPECT_EQ(steps.back().vertical[side], "G/S");
        EXPECT_EQ(steps.back().dme[side], 420) << "4.2 NM at the outer marker";
        // 30 s at 140 to 180 kt: about 1.2 to 1.5 NM.
        EXPECT_GT(steps.front().dme[side] - steps.back().dme[side], 110);
        EXPECT_LT(steps.front().dme[side] - steps.back().dme[side], 160);
    }

    // The block ends as the last step left it.
    const std::string quick = std::regex_replace(script, std::regex("\nwait [0-9]+"), "\n");
    const std::string path = ::testing::TempDir() + "approach_capture.host";
    std::ofstream(path) << quick;
    ASSERT_EQ(RunToEnd({OSTREL_HOST, path}, {}, 20.0, out), 0) << out;
    for (int side = 0; side < 2; ++side) {
        EXPECT_STREQ(Fma(side).cells[1][0].text, "G/S") << side;
        EXPECT_STREQ(Fma(side).cells[1][1].text, "") << side;
        const PfdStationRecord& station = *reinterpret_cast<const PfdStationRecord*>(
            gs + kGsPfdRecord + kGsPfdRecordSize * side + PfdRecord::kStationData);
        EXPECT_EQ(ReadAt<unsigned short>(station.raw, PfdStationRecord::kDmeDistance), 420) << side;
    }
}

// Paints as the display manager makes them: the format byte of each record
// rewritten, here only once the host has marked it again, so none is missed.
class Painter {
public:
    Painter(unsigned char* gs, std::size_t record) : formatByte_(gs + record + kRecordFormatShown)
    {
        thread_ = std::thread([this] {
            while (!stop_) {
                if (std::atomic_ref<unsigned char>(*formatByte_).load() == 0xFF) {
                    std::atomic_ref<unsigned char>(*formatByte_).store(4);
                    ++paints_;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }
    ~Painter()
    {
        stop_ = true;
        thread_.join();
    }
    int Paints() const { return paints_; }

private:
    unsigned char* formatByte_;
    std::atomic<bool> stop_{false};
    std::atomic<int> paints_{0};
    std::thread thread_;
};

TEST_F(PfdHostTest, SelfTestWaitCountsTheUnitsDraws)
{
    struct Case {
        const char* unit;
        std::size_t record;
        const char* setup;
        int paints;
    } cases[] = {
        // The pilot-in-command side's PFD is drawn on every paint.
        {"captain-pfd", kGsPfdRecord, "pfd 0 power 0x3F", 101},
        // The other side's only once a turn of the rotation, unless the full update draws both sides.
        {"fo-pfd", kGsPfdRecord + kGsPfdRecordSize, "pfd 1 power 0x3F", 1010},
        {"fo-pfd", kGsPfdRecord + kGsPfdRecordSize, "pfd 1 power 0x3F; byte 76464 1", 101},
        // The lower ECAM shows the SD only with the upper unit powered too; the
        // full update leaves the ECAM units in the rotation.
        {"lower-ecam", kGsSdControlBlock, "sd power 0x30; ewd-header power 0x30; byte 76464 1", 1010},
    };
    for (const Case& c : cases) {
        std::memset(gs + kGsFullUpdateOption, 0, 1);
        // Unpowered when the host attaches, as after an outage.
        gs[c.record + kRecordPowerBits] = 0;
        gs[kGsEwdRecord + kRecordPowerBits] = 0;
        Painter painter(gs, c.record);
        ASSERT_EQ(Host(std::string(c.setup) + "; wait-self-test " + c.unit + " 60000", 60.0), 0) << c.unit << out;
        EXPECT_NE(out.find("self test over after " + std::to_string(c.paints) + " paints"), std::string::npos)
            << c.unit << out;
        EXPECT_GE(painter.Paints(), c.paints) << c.unit;
        EXPECT_LE(painter.Paints(), c.paints + 1) << c.unit;
    }

    // No program painting: it goes on after a second, the format byte as it was.
    gs[kGsPfdRecord + kRecordFormatShown] = 0;
    gs[kGsPfdRecord + kRecordPowerBits] = 0;
    ASSERT_EQ(Host("pfd 0 power 0x3F; wait-self-test captain-pfd 60000", 10.0), 0) << out;
    EXPECT_NE(out.find("no program draws the units"), std::string::npos) << out;
    EXPECT_EQ(gs[kGsPfdRecord + kRecordFormatShown], 0);

    // Units that cannot end a self test: unpowered, or the lower ECAM showing the E/WD.
    EXPECT_EQ(Host("pfd 0 power 0x3E; wait-self-test captain-pfd 1000"), 1) << out;
    EXPECT_EQ(Host("sd power 0x30; ewd-header power 0; wait-self-test lower-ecam 1000"), 1) << out;
    EXPECT_EQ(Host("wait-self-test standby 1000"), 2) << out;
    EXPECT_EQ(Host("wait-self-test 1000"), 2) << out;
}

// The host knows a unit needs no test when it was powered at the attach and
// at every command since; anything else waits for the paints.
TEST_F(PfdHostTest, SelfTestWaitSkipsOnlyUnitsPoweredAllAlong)
{
    struct Case {
        const char* name;
        unsigned char pfdPower, ewdPower, sdPower; // at the attach
        std::string commands;
        const char* said;
        int paints;
    } cases[] = {
        {"powered all along", 0x3F, 0, 0, "pfd 0 power 0x3F; wait-self-test captain-pfd 60000",
         "powered all along", 0},
        {"unpowered at the attach", 0, 0, 0, "pfd 0 power 0x3F; wait-self-test captain-pfd 60000",
         "self test over after 101 paints", 101},
        {"unpowered by the script", 0x3F, 0, 0,
         "pfd 0 power 0x3E; pfd 0 power 0x3F; wait-self-test captain-pfd 60000", "self test over after 101 paints",
         101},
        {"the record cleared", 0x3F, 0, 0, "zero " + std::to_string(kGsPfdRecord + kRecordPowerBits) + " 1; pfd 0 power 0x3F; wait-self-test captain-pfd 60000",
         "self test over after 101 paints", 101},
        // The lower ECAM showed the unpowered E/WD until the upper unit's bit 4 came on.
        {"lower ECAM on the E/WD before", 0, 0x20, 0x30,
         "ewd-header power 0x30; byte 76464 1; wait-self-test lower-ecam 60000", "self test over after 1010 paints",
         1010},
        {"lower ECAM powered all along", 0, 0x30, 0x30, "wait-self-test lower-ecam 60000", "powered all along", 0},
    };
    for (const Case& c : cases) {
        std::memset(gs + kGsFullUpdateOption, 0, 1);
        gs[kGsPfdRecord + kRecordPowerBits] = c.pfdPower;
        gs[kGsEwdRecord + kRecordPowerBits] = c.ewdPower;
        gs[kGsSdControlBlock + kRecordPowerBits] = c.sdPower;
        const std::size_t record = c.sdPower ? kGsSdControlBlock : kGsPfdRecord;
        gs[record + kRecordFormatShown] = 0;
        Painter painter(gs, record);
        ASSERT_EQ(Host(c.commands, 60.0), 0) << c.name << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << c.name << out;
        EXPECT_GE(painter.Paints(), c.paints) << c.name;
        EXPECT_LE(painter.Paints(), c.paints + 1) << c.name;
    }

    // A program that got ready in the block but paints nothing never had
    // its loop started: the script fails instead of playing to no one.
    gs[kGsPfdRecord + kRecordPowerBits] = 0;
    gs[kGsBannerDone] = 1;
    const std::string log = ::testing::TempDir() + "self_test_no_loop.out";
    ChildProcess host;
    ASSERT_TRUE(host.Start({OSTREL_HOST, "-c", "open; pfd 0 power 0x3F; wait-self-test captain-pfd 60000"}, ".", {},
                           log, log));
    int status = -1;
    ASSERT_TRUE(host.Wait(10.0, status));
    out = ReadWholeFile(log);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("its loop may not have been started (click into the picture)"), std::string::npos) << out;
}

} // namespace
