// The test host's SD commands against blocks this test holds: the control
// block and the page layouts of the SD data block by their field names, and
// the SD page script run to its end with its pauses left out.
#include "foundation/BlockAccess.h"
#include "ostrel/CTrnShm.h"
#include "ostrel/QN_P_0001_02_Shm.h"
#include "platform/NamedBlock.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdA320DoorsFields.h"
#include "shm/SdA320FuelFields.h"
#include "shm/SdA320WheelFields.h"
#include "shm/SdControlBlock.h"
#include "shm/SdDataBlock.h"
#include "shm/SdStatusRecords.h"
#include "shm/SdWheelFields.h"

#include "DialogTestSupport.h"
#include "HostBlockFixture.h"

#include "ostrel/CKestovaDlg.h"
#include "support/PictureCheck.h"
#include "units/CDisplayManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Holds the block while the host runs as its own process, so what a command wrote can still be
// read after the host has ended. Control and Data differ only in the base they add to a layout
// offset.
class SdHostTest : public HostBlockFixture {
protected:
    SdHostTest() : HostBlockFixture("sd_host_test") {}
    template <typename T>
    T Control(std::size_t field) const
    {
        return ReadAt<T>(gs, kGsSdControlBlock + field);
    }
    template <typename T>
    T Data(std::size_t field) const
    {
        return ReadAt<T>(gs, kGsSdDataBlock + field);
    }
};

TEST_F(SdHostTest, NamedFieldsLandAtTheirLayoutOffsets)
{
    // One host run takes several commands separated by semicolons. The adjacent string literals
    // join into a single argument, and numbers may be decimal or hexadecimal.
    ASSERT_EQ(Host("sd page 13 power 0x30 update 1 gross-weight 182400 cg-status 1 minutes 32;"
                   "sd-data apu n1 99.5 n1-status 4 gen-load 24 gen-load-normal 1 low-oil-level 1;"),
              0)
        << out;
    EXPECT_EQ(Control<int>(SdControlBlock::kPageNumber), 13);
    EXPECT_EQ(Control<unsigned char>(SdControlBlock::kPowerBits), 0x30);
    EXPECT_EQ(Control<unsigned char>(SdControlBlock::kUpdateFlag), 1);
    const std::size_t strip = SdControlBlock::kPermanentData;
    // The permanent data is a record nested in the control block, so its offsets are added to the
    // start of that record.
    EXPECT_EQ(Control<float>(strip + SdPermanentData::kGrossWeight), 182400.0f);
    EXPECT_EQ(Control<int>(strip + SdPermanentData::kCgStatus), 1);
    EXPECT_EQ(Control<unsigned char>(strip + SdPermanentData::kMinutes), 32);
    EXPECT_EQ(Data<float>(SdApuFields::kN1), 99.5f);
    EXPECT_EQ(Data<int>(SdApuFields::kN1 + SdValueStatus::kStatus), 4);
    // A flagged value is a record with the flag in its first byte and the number at kValue;
    // gen-load-normal and gen-load therefore land in the same record.
    EXPECT_EQ(Data<unsigned char>(SdApuFields::kGenLoad), 1);
    EXPECT_EQ(Data<float>(SdApuFields::kGenLoad + SdFlagValue::kValue), 24.0f);
    EXPECT_EQ(Data<unsigned char>(SdApuFields::kLowOilLevel), 1);

    // Per-engine fields at their strides; clear zeroes the whole layout.
    ASSERT_EQ(Host("sd-data engine oil-pressure-2 4.3 n2-2-status 5 igniters-2 4 start-air-pressure-1 2068500"), 0)
        << out;
    EXPECT_EQ(Data<float>(SdEngineFields::kOilPressure + SdEngineFields::kStride24), 4.3f);
    // Engine 2 is one stride after engine 1, and the status lies inside that value's record. The
    // stride differs by field: oil pressure above uses another one, and the igniters are
    // consecutive bytes.
    EXPECT_EQ(Data<int>(SdEngineFields::kN2 + SdEngineFields::kStride8 + SdValueStatus::kStatus), 5);
    EXPECT_EQ(Data<unsigned char>(SdEngineFields::kIgniters + 1), 4);
    EXPECT_EQ(Data<float>(SdEngineFields::kStartAirPressure), 2068500.0f);
    ASSERT_EQ(Host("sd-data clear"), 0) << out;
    // Checks byte by byte, so a field missed by the clear is reported with its offset.
    for (std::size_t b = 0; b < kGsSdDataBlockSize; ++b) {
        ASSERT_EQ(Data<unsigned char>(b), 0) << b;
    }
    EXPECT_EQ(Control<int>(SdControlBlock::kPageNumber), 13) << "the control block is not the data block";

    // STATUS: indexed entries from 1, texts cut to their field.
    ASSERT_EQ(Host("sd-data status selector 1 inop-16 \"ABCDEFGHIJKLMNOPQRS\" inop-16-shown 1 inop-count 16 "
                   "cancelled-5 \"BRAKES HOT\" procedure-12-shown 1 information-5-shown 1"),
              0)
        << out;
    const std::size_t record = SdStatusFields::kRecord;
    // Entry 16 has index 15, hence fifteen strides from the first entry.
    const std::size_t last = record + StatusInopRecord::kEntryStride * 15;
    EXPECT_EQ(Data<int>(SdStatusFields::kSelector), 1);
    // Nineteen letters are cut to sixteen, A to P. The string is built with an explicit length, so
    // the check doesn't depend on a terminator after a full field.
    EXPECT_EQ(std::string(TextAt(gs, kGsSdDataBlock + last + StatusInopRecord::kEntryText), 16), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Data<int>(last + StatusInopRecord::kEntryShown), 1);
    EXPECT_EQ(Data<unsigned short>(record + StatusInopRecord::kCount), 16);
    const std::size_t cancelled5 =
        record + StatusContentRecord::kCancelledText + 4 * StatusContentRecord::kCancelledTextSize;
    EXPECT_STREQ(TextAt(gs, kGsSdDataBlock + cancelled5), "BRAKES HOT");
    // The shown flags are single bytes in a row: procedure 12 is at +11 and information 5 at +4.
    EXPECT_EQ(Data<unsigned char>(record + StatusContentRecord::kProcedureShown + 11), 1);
    EXPECT_EQ(Data<unsigned char>(record + StatusContentRecord::kInfoShown + 4), 1);

    // WHEEL: wheel records at their stride, the nose wheels' pressures.
    ASSERT_EQ(Host("sd-data wheel wheel-3-brake-temperature 310 wheel-3-flags 0x100 wheel-8-tyre-pressure-status 1 "
                   "nose-right-tyre-pressure 1200000 gear-6 3 spoiler-12-valid 1"),
              0)
        << out;
    using W = SdWheelFields;
    // Wheel 3 is two records after the first, and wheel 8 below is seven.
    EXPECT_EQ(Data<float>(W::kWheel + 2 * W::kWheelSize + W::kBrakeTemperature), 310.0f);
    EXPECT_EQ(Data<unsigned>(W::kWheel + 2 * W::kWheelSize + W::kWheelFlags), 0x100u);
    EXPECT_EQ(Data<int>(W::kWheel + 7 * W::kWheelSize + W::kTyrePressure + SdValueStatus::kStatus), 1);
    EXPECT_EQ(Data<float>(W::kNoseWheelRight + W::kTyrePressure), 1200000.0f);
    // Gear states are ints in a row, so gear 6 is five ints after the first.
    EXPECT_EQ(Data<int>(W::kGearState + 5 * sizeof(int)), 3);
    EXPECT_EQ(Data<unsigned char>(W::kSpoilerValid + 11 * W::kSpoilerStride), 1);

    // Covers a missing value, an unknown field or layout, a value that is no number, and indexes
    // one past the last: entry 17 of 16, wheel 9 of 8, spoiler 13 of 12. All of them must end with
    // exit status 2.
    for (const char* wrong : {"sd page", "sd no-such-field 1", "sd-data apu n3 1", "sd-data no-page n1 1",
                              "sd-data", "sd power x", "sd-data status inop-17 X",
                              "sd-data wheel wheel-9-flags 1", "sd-data wheel spoiler-13-valid 1"}) {
        EXPECT_EQ(Host(wrong), 2) << wrong;
    }
}

TEST_F(SdHostTest, ElectricalHydraulicBreakerAndDoorLayouts)
{
    // Both layouts start at the same base in the data block and are read back only after both were
    // written. Fields added to one command line must not share bytes, or the later write would
    // replace the earlier one.
    ASSERT_EQ(Host("sd-data elec-ac contactors 0x0442 idg-2-rise 18.5 apu-gen-load-normal 1;"
                   "sd-data elec-dc tr-2-volts-status 4 apu-bat-off-code 1"),
              0)
        << out;
    EXPECT_EQ(Data<unsigned short>(SdElecAcFields::kContactors), 0x0442);
    EXPECT_EQ(Data<float>(SdElecAcFields::kIdgs + IdgRecordFields::kSize + IdgRecordFields::kTemperatureRise), 18.5f);
    // The APU generator is the third record, after those of the two engine generators, hence two
    // record sizes.
    EXPECT_EQ(Data<unsigned char>(SdElecAcFields::kGenerators + 2 * ElecGeneratorRecordFields::kSize +
                                  ElecGeneratorRecordFields::kLoadNormal),
              1);
    EXPECT_EQ(Data<int>(SdElecDcFields::kTrs + DcBoxRecordFields::kSize + DcBoxRecordFields::kCode), 4);
    // The APU battery is likewise the third record of its group, and its code name writes the same
    // kCode member as a transformer's status.
    EXPECT_EQ(Data<int>(SdElecDcFields::kBatteries + 2 * DcBoxRecordFields::kSize + DcBoxRecordFields::kCode), 1);

    ASSERT_EQ(Host("sd-data hyd blue-pressure 10.5 green-right-supply-line-normal 1;"
                   "sd-data door vertical-speed -2.25 door-11-slide-armed 1;"
                   "sd-data cb line-10-name \"ABCDEFGHIJKLMNOPQRSTUVWXYZ\" line-10-reference 4FP3"),
              0)
        << out;
    EXPECT_EQ(Data<float>(SdHydFields::kSystems + HydSystemRecordFields::kSize + HydSystemRecordFields::kPressure),
              10.5f);
    // Blue is at record 1 and the right green system at record 3.
    EXPECT_EQ(Data<unsigned char>(SdHydFields::kSystems + 3 * HydSystemRecordFields::kSize +
                                  HydSystemRecordFields::kSupplyLineNormal),
              1);
    // This field is a double, unlike the float values around it; reading it as a float would give
    // a wrong number. -2.25 is exact in binary, so equality holds.
    EXPECT_EQ(Data<double>(SdDoorFields::kCabinVerticalSpeed), -2.25);
    // Door 11 is at index 11, not 10: the number is used as it stands, unlike the names that count
    // from 1.
    EXPECT_EQ(Data<unsigned char>(SdDoorFields::kSlideArmed + 11), 1);
    // A name longer than its field fills it to the last byte; the reference follows.
    const std::size_t last = SdCbFields::kLines + 9 * SdCbFields::kLineSize;
    // X is the 24th letter, so the name keeps 24 characters and no terminator. A reader must limit
    // itself to the field size.
    EXPECT_EQ(Data<char>(last + SdCbFields::kNameSize - 1), 'X');
    EXPECT_EQ(Data<char>(last + SdCbFields::kSecondText), '4');
    // The four characters of the reference are followed by a terminator, which shows that a short
    // text is ended within its field.
    EXPECT_EQ(Data<char>(last + SdCbFields::kSecondText + 4), '\0');
}

TEST_F(SdHostTest, PageScriptShowsEveryPageAndEndsOnEngine)
{
    // The script without its pauses.
    std::ifstream in(std::string(OSTREL_TEST_DATA) + "/../../host/scripts/sd_pages.host");
    ASSERT_TRUE(in.good());
    std::stringstream script;
    script << in.rdbuf();
    // Drops each hold line but leaves a newline, so the lines around it don't run together: "a",
    // "hold 2.5", "b" becomes "a", an empty line, "b". The pattern needs a newline before the
    // word, so a hold on the very first line would stay.
    const std::string quick = std::regex_replace(script.str(), std::regex("\nhold [0-9.]+"), "\n");
    const std::string path = ::testing::TempDir() + "sd_pages_quick.host";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the host opens it.
    std::ofstream(path) << quick;

    ASSERT_EQ(RunToEnd({OSTREL_HOST, path}, {}, 20.0, out), 0) << out;
    for (int page : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 27}) {
        // The blank after the number makes the match a whole number, so a longer number starting
        // with the same digits doesn't count.
        EXPECT_NE(out.find("page " + std::to_string(page) + " "), std::string::npos) << page;
    }
    // Read after the host has ended: the block keeps the state of the script's last step, so these
    // lines check where the script leaves off.
    EXPECT_EQ(Control<int>(SdControlBlock::kPageNumber), 6);
    EXPECT_EQ(Control<unsigned char>(SdControlBlock::kPowerBits), 0x30);
    EXPECT_EQ(Data<float>(SdEngineFields::kN2), 68.2f);
}

TEST_F(SdHostTest, A320PageScriptShowsEveryA320FamilyPage)
{
    std::ifstream in(std::string(OSTREL_TEST_DATA) + "/../../host/scripts/sd_a320_pages.host");
    ASSERT_TRUE(in.good());
    std::stringstream script;
    script << in.rdbuf();
    const std::string quick = std::regex_replace(script.str(), std::regex("\nhold [0-9.]+"), "\n");
    const std::string path = ::testing::TempDir() + "sd_a320_pages_quick.host";
    std::ofstream(path) << quick;

    ASSERT_EQ(RunToEnd({OSTREL_HOST, path}, {}, 20.0, out), 0) << out;
    // The pages are found by the text the script echoes, 21 to 31 without a gap, so a new page in
    // this range needs its echo line too.
    for (int page = 21; page <= 31; ++page) {
        EXPECT_NE(out.find("page " + std::to_string(page) + " "), std::string::npos) << page;
    }
    EXPECT_EQ(Control<int>(SdControlBlock::kPageNumber), 31);
}

TEST_F(SdHostTest, A320LayoutsWriteTheirFields)
{
    // One layout at a time, as the block holds only the selected page's.
    const auto run = [&](const std::string& commands) {
        // Every call clears the data block first, so bytes of the previous layout can't pass for
        // fields of the next. A failed ASSERT returns from this lambda only; the test goes on and
        // the field checks after it then fail as well.
        ASSERT_EQ(RunToEnd({OSTREL_HOST, "-c", "use gs; create; sd-data clear; " + commands + "; detach"}, {}, 10.0,
                           out),
                  0)
            << out;
    };
    run("sd-data a320-doors aircraft-type 12 door-3-open 1");
    EXPECT_EQ(Data<int>(SdA320DoorsFields::kAircraftType), 12);
    // Door 3 is the third byte, at +2.
    EXPECT_EQ(Data<unsigned char>(SdA320DoorsFields::kDoorOpen + 2), 1);
    run("sd-data a320-wheel wheel-3-brake-temperature 320.0 door-4 1");
    // Wheel 3 is the second record.
    EXPECT_EQ(Data<float>(SdA320WheelFields::kWheel + SdA320WheelFields::kWheelSize), 320.0f);
    // Door states are four bytes each, so door 4 is at 3 * 4 = 12.
    EXPECT_EQ(Data<int>(SdA320WheelFields::kDoorState + 12), 1);
    run("sd-data a320-fuel tank-2-quantity 5360.0 a321-layout 1");
    // The second tank is one pair further on.
    EXPECT_EQ(Data<float>(SdA320FuelFields::kTankQuantity + SdA320FuelFields::kPairSize), 5360.0f);
    EXPECT_EQ(Data<unsigned char>(SdA320FuelFields::kA321Layout), 1);
}

// The STATUS page as the program draws it, every display in view: the
// page takes each record of the script when it draws, so the INOP SYS
// column must show the first record after the script has moved on to the
// second.
class SdHostInDialog : public StartedDialog {
protected:
    // Ticks and paints as the loop does, until the host's output holds text.
    bool PaintUntil(const std::string& log, const std::string& text, double seconds, bool paced)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The host is another process, so its log file is the only sign of how far the script has
        // come. The text is looked for before the deadline is tested, so a text that arrives
        // during the last pass still counts.
        while (ReadWholeFile(log).find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            // The dialog runs in this thread; without these two calls it would take no records
            // while the test waits.
            dialog->OnRealTimeTick();
            dialog->OnPaint();
            if (paced)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
};

TEST_F(SdHostInDialog, StatusPageShowsTheInopColumnWithEveryDisplayInView)
{
    // The picture lies in the data folder beside the build's own data folder, so the path goes up
    // one level first.
    const std::string picture =
        (std::filesystem::path(OSTREL_BUILD_DATA).parent_path() / "data" / "Pictures" / "Cockpit.bmp").string();
    ASSERT_TRUE(std::filesystem::exists(picture)) << picture;
    StartReady(picture);
    // Large enough to bring every display into view, which is the load this test is about. The
    // dialog's stored rectangle is refreshed after the resize.
    window.Resize(2800, 2700);
    dialog->RefreshWindowRect();
    Ticks(20);

    // The script's set-up, then its STATUS step, held where it shows.
    std::ifstream in(std::string(OSTREL_TEST_DATA) + "/../../host/scripts/sd_pages.host");
    ASSERT_TRUE(in.good());
    std::stringstream read;
    read << in.rdbuf();
    const std::string script = read.str();
    // The script is cut at fixed texts: everything before its first data clear is the set-up, and
    // the part from the STATUS comment to that page's echo is the step under test. Changing these
    // texts in the script makes the assertions below fail.
    const std::size_t setUpEnd = script.find("\nsd-data clear");
    const std::size_t statusStart = script.find("\n# STATUS after");
    const std::size_t statusEnd = script.find("\necho page 19 STATUS");
    ASSERT_NE(setUpEnd, std::string::npos);
    ASSERT_NE(statusStart, std::string::npos);
    ASSERT_NE(statusEnd, std::string::npos);
    std::string status = script.substr(statusStart, statusEnd - statusStart);
    // Only the last hold of the step is replaced; earlier ones stay, since the pauses between
    // records are part of what is tested.
    const std::size_t hold = status.rfind("\nhold ");
    ASSERT_NE(hold, std::string::npos);
    // The echo tells the test that all records are out, and the 30 second hold keeps the host
    // running while the page is painted and examined.
    status = status.substr(0, hold) + "\necho status shown\nhold 30\n";
    const std::string path = ::testing::TempDir() + "sd_status_in_dialog.host";
    // Each piece starts with its own newline, so the set-up, the echo and the step join without
    // running into each other.
    std::ofstream(path) << script.substr(0, setUpEnd) << "\necho set up" << status;

    const std::string log = ::testing::TempDir() + "sd_status_in_dialog.out";
    ChildProcess host;
    ASSERT_TRUE(host.Start({OSTREL_HOST, path}, ".", {}, log, log));
    // The self test as fast as the paints go; the records at the loop's pace.
    ASSERT_TRUE(PaintUntil(log, "set up", 60.0, false)) << ReadWholeFile(log);
    // Paced at 50 ms a pass, so that the draws meet the records about as often as they would in
    // the running program.
    ASSERT_TRUE(PaintUntil(log, "status shown", 30.0, true)) << ReadWholeFile(log);
    // The log may show the text before a paint has taken the last record, so thirty more passes
    // let the page catch up while the host is still holding.
    for (int paint = 0; paint < 30; ++paint) {
        dialog->OnRealTimeTick();
        dialog->OnPaint();
    }
    // The host is still in its long hold, so it is ended by signal instead of being waited for.
    // Its exit value isn't checked, only that it ends within ten seconds.
    host.Signal(SIGTERM);
    int ended = -1;
    EXPECT_TRUE(host.Wait(10.0, ended));

    // The right half of the lower ECAM below its title: the INOP SYS
    // column, its entries in amber.
    // Position row 4 is the lower ECAM's, below the upper one (row 5).
    const DisplayPosition& p = dialog->GetDisplayManager().GetPosition(4);
    const Image& shown = dialog->GetPicture();
    int amber = 0;
    // Skips the top eighth, where the title is. On a display from y = 0 to 800 the count starts at
    // y = 100, and only x from the middle to the right edge is looked at.
    for (int y = p.top + (p.bottom - p.top) / 8; y < p.bottom; ++y) {
        for (int x = (p.left + p.right) / 2; x < p.right; ++x) {
            const uint32_t c = shown.GetPixel(x, y);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            // Amber has strong red, middling green and little blue: (255, 150, 0) counts, while
            // white fails on green and blue, red on its low green, and green on its low red.
            if (r > 200 && g > 100 && g < 180 && b < 110)
                ++amber;
        }
    }
    // The threshold asks for several hundred pixels, so a few stray ones don't pass for text. The
    // picture sheet is written only when the check fails, as the message is evaluated only then.
    EXPECT_GT(amber, 400) << "INOP SYS column empty; " << WritePictureSheet(shown, "sd_status_in_dialog");
}

} // namespace
