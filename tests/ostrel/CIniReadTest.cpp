/*
 * Checks how a settings file becomes paths, sizes and options in the shared GenericSim block. Most
 * tests write an ini file, build a reader on the block and the file, call ReadIniFile or
 * ReadOptionFile, and then look at three places: the slots at their offsets, the viewer record
 * inside the same block, and the message and detail kept by the reader. The program folder is set
 * on the class, not on a reader, so it has to be in place before a read and is emptied afterwards.
 * One test reads the bundled settings instead of a written file.
 */
#include "ostrel/CIniRead.h"
#include "display/FontCodes.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"

#include "support/GenericSimBuilder.h"

#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Where the viewer record starts inside the block; the helpers for errors, messages and captions
// add their field offsets to it.
constexpr std::size_t kViewer = kGsViewerRecord;

struct Line {
    const char* section;
    const char* item;
    std::string value;
};

// Every item of the settings file, with a file for each FILES item.
std::vector<Line> FullSettings()
{
    // LargeDigitFont is not in this list, so a read of the full file also shows what happens to
    // that size when its key is missing. Tests that need a gap elsewhere drop one item through
    // Write.
    return {
        {"DIRECTORY_PATHS", "CockpitPanelBitMaps", "..\\Bitmaps"},
        {"DIRECTORY_PATHS", "ProgramPath", "..\\"},
        {"DIRECTORY_PATHS", "CompanyRoutes", "..\\CoRoutes"},
        {"DIRECTORY_PATHS", "NavData", "..\\NavData"},
        {"DIRECTORY_PATHS", "LogFilePath", "..\\Logs"},
        {"DIRECTORY_PATHS", "SoundFiles", "..\\Sounds"},
        {"FILES", "MainPicture", "..\\Pictures\\Cockpit.bmp"},
        {"FILES", "FoMainPicture", "..\\Pictures\\FoCockpit.bmp"},
        {"FILES", "HelpFile", "..\\Help.txt"},
        {"FILES", "FixData", "..\\NavData\\fixes.dat"},
        {"FILES", "VorData", "..\\NavData\\pssvor.dat"},
        {"FILES", "NdbData", "..\\NavData\\pssndb.dat"},
        {"FILES", "SID", "..\\sid.dat"},
        {"FILES", "STAR", "..\\star.dat"},
        {"FILES", "Runways", "..\\NavData\\runways.dat"},
        {"FILES", "Airways", "..\\airways.dat"},
        {"FILES", "Airports", "..\\NavData\\airports.dat"},
        {"FILES", "AirwaysIntercept", "..\\intercepts.dat"},
        {"FILES", "MAPP", "..\\mapp.dat"},
        {"OPTIONS", "IterationRate", "20"},
        {"OPTIONS", "LargeFont", "215"},
        {"OPTIONS", "SmallFont", "161"},
        {"OPTIONS", "EcamFont", "202"},
        {"OPTIONS", "TitleFont", "267"},
        {"OPTIONS", "FmcLargeFont", "194"},
        {"OPTIONS", "FmcSmallFont", "141"},
    };
}

// Gives each test a folder tree on disk, an ini file name and a new block. The tree is needed
// because the reader checks that the files named under FILES exist.
class IniRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process number together keep tests that run at the same time in
        // separate processes out of each other's folders.
        std::string tag = std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(getpid());
        // Names of parameterised tests contain slashes, which would turn the one folder name into
        // nested folders.
        for (char& c : tag)
            if (c == '/')
                c = '_';
        root = fs::absolute("iniread_" + tag);
        // The program folder lies two levels below root, so that a path which climbs one level
        // further still ends inside the tree that TearDown removes.
        folder = root / "Sim" / "Bin";
        fs::create_directories(folder / "Pictures");
        fs::create_directories(folder / "NavData");
        for (const char* file : {"Pictures/Cockpit.bmp", "Pictures/FoCockpit.bmp", "Help.txt", "NavData/fixes.dat",
                                 "NavData/pssvor.dat", "NavData/pssndb.dat", "sid.dat", "star.dat",
                                 "NavData/runways.dat", "airways.dat", "NavData/airports.dat", "intercepts.dat",
                                 "mapp.dat"})
            std::ofstream(folder / file) << "x\n";
        // The ini file lies outside the program folder, so paths that resolve into that folder
        // cannot have been taken relative to the ini file.
        iniName = (root / "Ostrel.ini").string();
        CIniRead::SetProgramFolder(folder.string());
    }
    void TearDown() override
    {
        // The folder is shared by all readers in the process and would otherwise stay set for the
        // next test.
        CIniRead::SetProgramFolder("");
        // The viewer record is part of block, which goes away with the fixture, so no pointer to
        // it may be left behind.
        ViewInitialise::SetRecord(nullptr);
        fs::remove_all(root);
    }

    // Writes the lines grouped under the five section headings, whatever their order in the list.
    // The item named by omit is left out wherever it occurs; its heading stays, so the reader
    // finds the section but not the key.
    void Write(const std::vector<Line>& lines, const char* omit = nullptr, const std::string& extra = "")
    {
        std::ofstream out(iniName);
        for (const char* section : {"DIRECTORY_PATHS", "FILES", "OPTIONS", "MAIN_OPTIONS", "JOY_STICK"}) {
            out << "[" << section << "]\n";
            for (const Line& line : lines)
                if (std::strcmp(line.section, section) == 0 && !(omit && std::strcmp(line.item, omit) == 0))
                    out << line.item << " = " << line.value << "\n";
        }
        out << extra;
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a reader opens the file. Opening it this way also discards what an earlier case wrote.
    void WriteText(const std::string& text) { std::ofstream(iniName) << text; }

    std::string Slot(std::size_t offset) { return TextAt(gs, offset); }
    int Int(std::size_t offset) { return ReadAt<int>(gs, offset); }
    unsigned char Byte(std::size_t offset) { return block->raw[offset]; }
    double Double(std::size_t offset) { return ReadAt<double>(gs, offset); }
    int Errors() { return ReadAt<int>(gs, kViewer + kViewerErrorCounter); }
    int Messages() { return ReadAt<int>(gs, kViewer + kViewerMessageCounter); }
    std::string ViewerText() { return TextAt(gs, kViewer + kViewerText); }
    std::string ViewerCaption() { return TextAt(gs, kViewer + kViewerCaption); }
    // Lines of the latest warning, kViewerLineSize bytes apart: 0 is the headline, 1 the
    // consequence and 2 the detail with the tag that was missing.
    std::string ErrorText(int i) { return TextAt(gs, kViewer + kViewerErrorTexts + kViewerLineSize * i); }
    std::string In(const std::string& relative) { return (folder / relative).string(); }

    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    // Taken from block when the fixture is built. A test that replaces block has to set gs again,
    // or the helpers read freed memory.
    void* gs = block->raw;
    fs::path root;
    fs::path folder;
    std::string iniName;
};

TEST_F(IniRead, FullFileLandsInEverySlot)
{
    Write(FullSettings());
    CIniRead reader(gs, iniName);
    // The mask has a bit for each required item, and 0xFFFF sets all sixteen, so a single item not
    // found would make this false.
    ASSERT_TRUE(reader.ReadIniFile(0xFFFF)) << reader.GetDetail();
    // The two picture paths are kept in the reader and asked for there; the other paths are looked
    // up in the block.
    EXPECT_EQ(std::string(reader.GetMainPicturePath()), In("Pictures/Cockpit.bmp"));
    EXPECT_EQ(std::string(reader.GetFoMainPicturePath()), In("Pictures/FoCockpit.bmp"));
    const std::pair<std::size_t, const char*> slots[] = {
        {kGsCockpitBitmapPath, "Bitmaps"},
        {kGsProgramPath, ""},
        {kGsCompanyRoutesPath, "CoRoutes"},
        {kGsNavDataPath, "NavData"},
        {kGsLogFilePath, "Logs"},
        {kGsSoundFilesPath, "Sounds"},
        {kGsHelpFile, "Help.txt"},
        {kGsFixFile, "NavData/fixes.dat"},
        {kGsWaypointFile, "NavData/fixes.dat"},
        {kGsVorFile, "NavData/pssvor.dat"},
        {kGsNdbFile, "NavData/pssndb.dat"},
        {kGsSidFile, "sid.dat"},
        {kGsStarFile, "star.dat"},
        {kGsRunwayFile, "NavData/runways.dat"},
        {kGsAirwaysFile, "airways.dat"},
        {kGsAirportFile, "NavData/airports.dat"},
        {kGsAirwaysInterceptFile, "intercepts.dat"},
        {kGsMappFile, "mapp.dat"},
    };
    // In joins with the program folder, so the empty name expected for ProgramPath stands for that
    // folder with a slash at its end, which is what the value of two dots and a separator becomes.
    for (const auto& [offset, relative] : slots)
        EXPECT_EQ(Slot(offset), In(relative)) << "GS+" << offset;
    EXPECT_EQ(Int(kGsIterationRate), 20);
    const std::pair<std::size_t, int> fonts[] = {
        {kGsLargeFont, 215},
        {kGsSmallFont, 161},
        {kGsEcamFont, 202},
        {kGsTitleFont, 267},
        {kGsFmcLargeFont, 194},
        {kGsFmcSmallFont, 141},
        {kGsLargeDigitsFont, kFontLargeDigits}, // not in the file: its nominal size
    };
    for (const auto& [offset, size] : fonts)
        EXPECT_EQ(Int(offset), size) << "GS+" << offset;
    EXPECT_EQ(Errors(), 0);
    EXPECT_EQ(ViewerCaption(), "CIniRead::GetInitData");
    // The viewer shows the text written last, and the sound folder is the last path to be read.
    EXPECT_EQ(ViewerText(), "Using Data File : " + In("Sounds"));
}

TEST_F(IniRead, ParentLevelsAndBothSeparators)
{
    // A second picture one level above the program folder, so that the case with two levels finds
    // a file of its own and cannot pass on the first one.
    fs::create_directories(root / "Sim" / "Pictures");
    std::ofstream(root / "Sim" / "Pictures" / "Cockpit.bmp") << "x";
    // One level resolves the leading dots to the program folder itself, two levels to its parent:
    // Sim/Bin/Pictures against Sim/Pictures. Blanks and a carriage return around the value are
    // dropped, backslashes become slashes, and an absolute path stays where it points.
    struct Case {
        std::string value;
        int levels;
        std::string expected;
    } cases[] = {
        {"..\\Pictures\\Cockpit.bmp", 1, In("Pictures/Cockpit.bmp")},
        {"../Pictures/Cockpit.bmp", 1, In("Pictures/Cockpit.bmp")},
        {"  ..\\Pictures/Cockpit.bmp  \r", 1, In("Pictures/Cockpit.bmp")},
        {"..\\Pictures\\Cockpit.bmp", 2, (root / "Sim" / "Pictures" / "Cockpit.bmp").string()},
        {In("Pictures\\Cockpit.bmp"), 1, In("Pictures/Cockpit.bmp")},
    };
    for (const Case& c : cases) {
        WriteText(std::string("[DIRECTORY_PATHS]\nCockpitPanelBitMaps = ..\\Bitmaps\n[FILES]\nMainPicture = ") +
                  c.value + "\n");
        CIniRead reader(gs, iniName);
        // The mask 5 is bits 0 and 2, the main picture and the cockpit bitmaps. The second
        // argument is how far to read on, the third the number of levels.
        EXPECT_TRUE(reader.ReadIniFile(5, 0, c.levels)) << c.value << ": " << reader.GetDetail();
        EXPECT_EQ(std::string(reader.GetMainPicturePath()), c.expected) << c.value;
        // The folder follows the same levels; folders are never checked.
        EXPECT_EQ(Slot(kGsCockpitBitmapPath), (c.levels == 1 ? folder : root / "Sim").string() + "/Bitmaps");
    }
}

TEST_F(IniRead, MissingRequiredFileStopsWithItsPathKept)
{
    WriteText("[DIRECTORY_PATHS]\nCockpitPanelBitMaps = ..\\NoSuchFolder\n[FILES]\n"
              "MainPicture = ..\\Pictures\\Missing.bmp\nFixData = ..\\NavData\\fixes.dat\n");
    // FixData names a file that exists, so its slot would be overwritten if the read went on. The
    // rest of the slot is zero, which makes the one letter a complete text.
    WriteAt<char>(gs, kGsFixFile, 'k'); // a later slot keeps what it held
    CIniRead reader(gs, iniName);
    EXPECT_FALSE(reader.ReadIniFile(5));
    std::string expected =
        "Tag >MainPicture< identifies >" + In("Pictures/Missing.bmp") + "<  but it appears not to exist";
    EXPECT_EQ(reader.GetDetail(), expected);
    EXPECT_STREQ(reader.GetMessage(), "Main Picture File name not found in ini file");
    // The resolved path is stored before the file is looked for, so that it can still be shown
    // after the failure.
    EXPECT_EQ(std::string(reader.GetMainPicturePath()), In("Pictures/Missing.bmp"));
    // The bitmap folder does not exist either, yet it is accepted: the read fails on the picture,
    // not on this.
    EXPECT_EQ(Slot(kGsCockpitBitmapPath), In("NoSuchFolder"));
    EXPECT_EQ(Slot(kGsFixFile), "k");
    EXPECT_EQ(ViewerText(), expected);

    // A folder is not a file.
    WriteText("[DIRECTORY_PATHS]\nCockpitPanelBitMaps = ..\\B\n[FILES]\nMainPicture = ..\\Pictures\n");
    // Pictures is there in the program folder, so this fails only because the path leads to a
    // folder.
    CIniRead again(gs, iniName);
    EXPECT_FALSE(again.ReadIniFile(5));
    EXPECT_NE(again.GetDetail().find("but it appears not to exist"), std::string::npos);
}

// Each required item, missing, ends the read; the detail names it.
TEST_F(IniRead, EveryRequiredItemHasItsBit)
{
    // Some bits stand for two items: 3 for SID and STAR, 7 for FixData and Airways, 8 for
    // CompanyRoutes and SoundFiles. FixData in turn has two bits, 1 and 7, and is listed once for
    // each.
    struct Case {
        int bit;
        const char* item;
        const char* section;
        const char* keptMessage; // items whose text lands in the message field
    } cases[] = {
        {2, "CockpitPanelBitMaps", "DIRECTORY_PATHS", "Cockpit Bit Map path not found in ini file"},
        {5, "ProgramPath", "DIRECTORY_PATHS", "Program path not found in ini file"},
        {0, "MainPicture", "FILES", "Main Picture File name not found in ini file"},
        {6, "HelpFile", "FILES", nullptr},
        {1, "FixData", "FILES", nullptr},
        {12, "VorData", "FILES", nullptr},
        {13, "NdbData", "FILES", nullptr},
        {7, "FixData", "FILES", nullptr},
        {3, "SID", "FILES", nullptr},
        {3, "STAR", "FILES", nullptr},
        {11, "Runways", "FILES", nullptr},
        {7, "Airways", "FILES", nullptr},
        {15, "Airports", "FILES", nullptr},
        {8, "CompanyRoutes", "DIRECTORY_PATHS", nullptr},
        {9, "AirwaysIntercept", "FILES", nullptr},
        {14, "NavData", "DIRECTORY_PATHS", nullptr},
        {10, "LogFilePath", "DIRECTORY_PATHS", nullptr},
        {8, "SoundFiles", "DIRECTORY_PATHS", nullptr},
    };
    for (const Case& c : cases) {
        Write(FullSettings(), c.item);
        CIniRead reader(gs, iniName);
        // Only this one bit is set, so the failure can come from no other item; for VorData the
        // mask is 1 << 12 = 0x1000.
        EXPECT_FALSE(reader.ReadIniFile(1 << c.bit)) << c.item;
        std::string detail =
            std::string("Tag >") + c.item + "< not found under Title >" + c.section + "< in initialisation file";
        EXPECT_EQ(reader.GetDetail(), detail) << c.item;
        EXPECT_EQ(ViewerText(), detail) << c.item;
        // Only the items with a keptMessage leave a text in the message field; for the others it
        // must stay empty, and the detail alone names the item.
        EXPECT_STREQ(reader.GetMessage(), c.keptMessage ? c.keptMessage : "") << c.item;
        // Without its bit (both of FixData's) the same file reads.
        int bits = std::strcmp(c.item, "FixData") == 0 ? (1 << 1) | (1 << 7) : 1 << c.bit;
        // Everything else remains required. For FixData both bits have to go, 0xFFFF without 0x82
        // = 0xFF7D, since either one would still end the read.
        CIniRead optional(gs, iniName);
        EXPECT_TRUE(optional.ReadIniFile(0xFFFF & ~bits)) << c.item;
    }
}

TEST_F(IniRead, FixDataFillsBothSlots)
{
    WriteText("[FILES]\nFixData = ../NavData/fixes.dat\n");
    CIniRead reader(gs, iniName);
    // A mask of 0 makes nothing required, so a file with this one item reads through.
    EXPECT_TRUE(reader.ReadIniFile(0, 0));
    EXPECT_EQ(Slot(kGsFixFile), In("NavData/fixes.dat"));
    EXPECT_EQ(Slot(kGsWaypointFile), In("NavData/fixes.dat"));
}

TEST_F(IniRead, IterationRateConversion)
{
    // Text that is no number gives 0. Ten digits above the int range give INT_MAX, while eleven
    // characters are not taken at all and give 0. A negative rate is stored as it stands.
    struct Case {
        const char* value; // null: no item
        int expected;
    } cases[] = {
        {"25", 25}, {"abc", 0}, {"12345678901", 0}, {"9999999999", INT_MAX}, {"-5", -5}, {nullptr, 0},
    };
    for (const Case& c : cases) {
        std::string text = "[OPTIONS]\n";
        if (c.value)
            text += std::string("IterationRate = ") + c.value + "\n";
        WriteText(text);
        // Set to a value no case expects, so that a result of 0 proves the slot was written and
        // not just left alone.
        WriteAt<int>(gs, kGsIterationRate, 99);
        // The block is kept through the loop and its counter goes on rising, so each case looks at
        // the increase only.
        int errorsBefore = Errors();
        CIniRead reader(gs, iniName);
        // A depth of 1 goes as far as the iteration rate but not to the sound folder, which is why
        // three path warnings are counted here and not four.
        EXPECT_TRUE(reader.ReadIniFile(0, 1));
        EXPECT_EQ(Int(kGsIterationRate), c.expected) << (c.value ? c.value : "missing");
        // Three path warnings, then the rate's own when it is missing.
        EXPECT_EQ(Errors() - errorsBefore, c.value ? 3 : 4);
    }
    // These lines come from the last case, the one without an item; the rate's warning follows
    // those for the paths and replaces them.
    EXPECT_EQ(ErrorText(0), "Iteration rate no specified");
    EXPECT_EQ(ErrorText(1), "Default value used, if required");
    EXPECT_EQ(ErrorText(2), "Tag >IterationRate< not found under Title >OPTIONS< in initialisation file");
}

TEST_F(IniRead, DialogMaskWithTheTwoRequiredItemsWarnsFourTimes)
{
    WriteText("[DIRECTORY_PATHS]\nCockpitPanelBitMaps = ..\\Bitmaps\n[FILES]\n"
              "MainPicture = ..\\Pictures\\Cockpit.bmp\n");
    CIniRead reader(gs, iniName);
    EXPECT_TRUE(reader.ReadIniFile(5));
    // Help file, company routes, log path and sound path, and the iteration rate.
    EXPECT_EQ(Errors(), 5);
    // The sound folder is read after the iteration rate, so its warning is the one still standing
    // in the record.
    EXPECT_EQ(ErrorText(0), "Sound file not identified in the Ini file");
    EXPECT_EQ(ErrorText(1), "No Sounds available for program");

    // Each warning on its own, in a file that lacks only that item.
    struct Case {
        const char* item;
        const char* headline;
        const char* consequence;
    } cases[] = {
        {"HelpFile", "help file not identified in the Ini file", "No help file available"},
        {"CompanyRoutes", "Company routes file not identified in the Ini file",
         "No company routes available for city pairs"},
        {"LogFilePath", "Log File Path not identified in the Ini file",
         "No Flight plan printing or log files available"},
        {"SoundFiles", "Sound file not identified in the Ini file", "No Sounds available for program"},
    };
    for (const Case& c : cases) {
        Write(FullSettings(), c.item);
        // The block already holds the five errors of the first read, so only the difference
        // belongs to this item.
        int before = Errors();
        CIniRead one(gs, iniName);
        EXPECT_TRUE(one.ReadIniFile(5));
        EXPECT_EQ(Errors() - before, 1) << c.item;
        EXPECT_EQ(ErrorText(0), c.headline);
        EXPECT_EQ(ErrorText(1), c.consequence);
        EXPECT_NE(ErrorText(2).find(c.item), std::string::npos);
    }
    char both[600];
    // Joins headline and consequence with a blank. The texts come from the viewer record in the
    // block, which the later readers have written to as well, so the first reader returns the
    // warning of the last case.
    EXPECT_TRUE(reader.GetViewerErrors(both, sizeof both));
    EXPECT_STREQ(both, "Sound file not identified in the Ini file No Sounds available for program");
}

TEST_F(IniRead, MissingFontSizesGetTheirNominalSizes)
{
    WriteText("[OPTIONS]\nTitleFont = 300\n");
    // A size already set does not survive when other sizes are missing: 999 gives way to the
    // nominal size here, while below, with all six sizes in the file, 250 is kept.
    WriteAt<int>(gs, kGsLargeDigitsFont, 999);
    CIniRead reader(gs, iniName);
    EXPECT_TRUE(reader.ReadIniFile(0, 0));
    const std::pair<std::size_t, int> expected[] = {
        {kGsLargeFont, kFontLarge},       {kGsSmallFont, kFontSmall},       {kGsEcamFont, kFontEcam},
        {kGsTitleFont, 300},              {kGsFmcLargeFont, kFontFmcLarge}, {kGsFmcSmallFont, kFontFmcSmall},
        {kGsLargeDigitsFont, kFontLargeDigits},
    };
    for (const auto& [offset, size] : expected)
        EXPECT_EQ(Int(offset), size) << "GS+" << offset;
    EXPECT_EQ(ViewerCaption(), "CIniRead::ReadIniFile");
    // This appears although TitleFont was found: defaults fill the missing sizes only, and the 300
    // from the file stays.
    EXPECT_EQ(ViewerText(), "No Font Sizes found :: Defaults Used");

    // All six given: a seventh size already set is left alone.
    Write(FullSettings());
    WriteAt<int>(gs, kGsLargeDigitsFont, 250);
    CIniRead complete(gs, iniName);
    EXPECT_TRUE(complete.ReadIniFile(0, 0));
    EXPECT_EQ(Int(kGsLargeFont), 215);
    EXPECT_EQ(Int(kGsLargeDigitsFont), 250);

    // The large-digit font has an optional key of its own, also when others are missing.
    WriteText("[OPTIONS]\nLargeDigitFont = 110\n");
    // The key is taken even though the other six are missing and get their nominal sizes in the
    // same read.
    CIniRead digits(gs, iniName);
    EXPECT_TRUE(digits.ReadIniFile(0, 0));
    EXPECT_EQ(Int(kGsLargeDigitsFont), 110);
    EXPECT_EQ(Int(kGsLargeFont), kFontLarge);
}

TEST_F(IniRead, RelativePathTooLongForItsSlotFailsInsteadOfBeingCut)
{
    // A slot holds 1000 bytes, the closing zero included. The folder has 961 characters and the
    // tail 50, so with the slash between them the path comes to 1012.
    std::string longFolder = "/" + std::string(960, 'f');
    CIniRead::SetProgramFolder(longFolder);
    std::string tail(50, 't');
    // The picture is given by its absolute path, because the long program folder does not exist
    // and a relative one could not be found there.
    WriteText("[DIRECTORY_PATHS]\nCockpitPanelBitMaps = ..\\" + tail + "\nLogFilePath = ..\\" + tail +
              "\n[FILES]\nMainPicture = " + In("Pictures/Cockpit.bmp") + "\n");
    // Text put in both slots beforehand shows that a path which does not fit leaves the slot
    // whole, neither cut nor emptied.
    SafeStrCopy(TextAt(gs, kGsCockpitBitmapPath), "earlier", 1000);
    SafeStrCopy(TextAt(gs, kGsLogFilePath), "earlier", 1000);

    CIniRead required(gs, iniName);
    EXPECT_FALSE(required.ReadIniFile(5));
    EXPECT_STREQ(required.GetMessage(), "Cockpit Bit Map path not found in ini file");
    EXPECT_NE(required.GetDetail().find("too long"), std::string::npos) << required.GetDetail();
    EXPECT_EQ(Slot(kGsCockpitBitmapPath), "earlier");

    // As a warning item it warns and keeps its slot.
    CIniRead optional(gs, iniName);
    // With a mask of 1 the bitmap folder is no longer required, so the same file now reads through
    // and the path that is too long becomes a warning.
    EXPECT_TRUE(optional.ReadIniFile(1, 0));
    EXPECT_EQ(Slot(kGsLogFilePath), "earlier");
    EXPECT_EQ(ErrorText(0), "Log File Path not identified in the Ini file");
    EXPECT_NE(ErrorText(2).find("too long"), std::string::npos);

    // Exactly 999 characters still fit.
    std::string fits(999 - longFolder.size() - 1, 'x');
    WriteText("[DIRECTORY_PATHS]\nCockpitPanelBitMaps = ..\\" + fits + "\n");
    CIniRead exact(gs, iniName);
    EXPECT_TRUE(exact.ReadIniFile(0, 0));
    EXPECT_EQ(Slot(kGsCockpitBitmapPath), longFolder + "/" + fits);
}

TEST_F(IniRead, LogPathIntoTheCallersBuffer)
{
    Write(FullSettings());
    CIniRead reader(gs, iniName);
    char path[300] = {};
    // This form puts the log folder into the caller's buffer; the size passed is the whole buffer,
    // and the last argument is the number of levels.
    EXPECT_TRUE(reader.ReadIniFile(path, static_cast<int>(sizeof path), 1));
    EXPECT_EQ(std::string(path), In("Logs"));

    // Ten bytes, filled by nine letters and the closing zero. The path is longer, and the buffer
    // must come back as it was, not with the start of a path.
    char small[10] = "unchanged";
    EXPECT_FALSE(reader.ReadIniFile(small, static_cast<int>(sizeof small), 1));
    EXPECT_STREQ(small, "unchanged");

    int messages = Messages();
    // A negative size is turned down with a message for the viewer, counted as a message and shown
    // as the viewer's text.
    EXPECT_FALSE(reader.ReadIniFile(small, -1, 1));
    EXPECT_EQ(Messages(), messages + 1);
    EXPECT_EQ(ViewerText(), "Given size of path string is too small");
}

TEST_F(IniRead, NotAttachedOrNoFile)
{
    WriteText("[FILES]\n");
    // Built from the file name alone, this reader has no block to write to. The file does exist,
    // so both reads fail for want of the block.
    CIniRead unattached(iniName.c_str());
    EXPECT_FALSE(unattached.ReadIniFile(5));
    EXPECT_FALSE(unattached.ReadOptionFile());
    CIniRead nullBlock(nullptr, iniName);
    EXPECT_FALSE(nullBlock.ReadIniFile(5));

    // Here the block is there and the file is not, so the reason can be shown: the viewer gets the
    // same text the reader keeps.
    CIniRead missing(gs, (root / "NoSuch.ini").string());
    EXPECT_FALSE(missing.ReadIniFile(5));
    EXPECT_STRNE(missing.GetMessage(), "");
    EXPECT_EQ(ViewerText(), missing.GetMessage());
    EXPECT_EQ(ViewerCaption(), "CIniRead::ReadIniFile");
}

TEST_F(IniRead, LayoutAndDontAskOptions)
{
    // Both flags are true unless the file says otherwise. The layout flag falls for fmgs_capt and
    // not for FMGS_FO; the ask flag is the reverse of DONT_ASK, and a value that is too long
    // counts as not given.
    struct Case {
        const char* options;
        bool layout;
        bool ask;
    } cases[] = {
        {"", true, true},
        {"LAYOUT = fmgs_capt\nDONT_ASK = TRUE\n", false, false},
        {"LAYOUT = FMGS_FO\nDONT_ASK = true\n", true, false},
        {"DONT_ASK = false\n", true, true},
        {"DONT_ASK = true but much too long\n", true, true},
    };
    for (const Case& c : cases) {
        WriteText(std::string("[OPTIONS]\n") + c.options);
        CIniRead reader(gs, iniName);
        EXPECT_TRUE(reader.ReadIniFile(0, 0));
        EXPECT_EQ(reader.GetLayoutFlag(), c.layout) << c.options;
        EXPECT_EQ(reader.GetAskFlag(), c.ask) << c.options;
    }
}

TEST_F(IniRead, ReadDepthZeroStopsBeforeTheIterationRate)
{
    Write(FullSettings());
    // The file gives 20, so a 7 afterwards shows that the rate was not even looked at.
    WriteAt<int>(gs, kGsIterationRate, 7);
    CIniRead reader(gs, iniName);
    EXPECT_TRUE(reader.ReadIniFile(0, 0));
    EXPECT_EQ(Int(kGsIterationRate), 7);
    // The sound folder is in the file too, but it comes after the rate, so a depth of 0 leaves its
    // slot empty.
    EXPECT_EQ(Slot(kGsSoundFilesPath), "");
}

// ---- Option file ---------------------------------------------------------------------------

TEST_F(IniRead, OptionFileDefaultsAndWarnings)
{
    WriteText("[OPTIONS]\n[MAIN_OPTIONS]\n[JOY_STICK]\n");
    // Differs from the zero of a new block, so the check below can tell a missing PIC that leaves
    // the value alone from one that resets it.
    WriteAt<int>(gs, kGsPilotInCommand, 1);
    CIniRead reader(gs, iniName);
    EXPECT_TRUE(reader.ReadOptionFile());
    // Iteration rate, units, pilot in command, joystick, full update, standby
    // smoothing, INIT after engine start, engine and aircraft.
    EXPECT_EQ(Errors(), 9);
    // The aircraft is the last of the nine to be warned about, so its lines are the ones left in
    // the record.
    EXPECT_EQ(ErrorText(0), "No aircraft specified in options file");
    EXPECT_EQ(ErrorText(1), "Using A320 model");
    EXPECT_EQ(Byte(kGsUnitsOption), 1);
    EXPECT_EQ(Int(kGsPilotInCommand), 1); // left as it was
    EXPECT_EQ(Byte(kGsInitAfterEngineStartOption), 1);
    EXPECT_EQ(Int(kGsEngineOption), 3);
    EXPECT_EQ(Int(kGsAircraftOption), 10);
    EXPECT_EQ(Byte(kGsApButton), 1);
    EXPECT_EQ(Byte(kGsAtButton), 2);
    EXPECT_EQ(Byte(kGsPttButton), 0);
    // With no lever given, the first byte of each axis group is set, for the left and the right
    // lever alike.
    EXPECT_EQ(Byte(kGsThrustLeverLeftAxes), 1);
    EXPECT_EQ(Byte(kGsThrustLeverRightAxes), 1);
    const std::pair<std::size_t, double> gpws[] = {
        {kGsGpwsSinkRate, -3000.0}, {kGsGpwsPullUp, -4000.0},     {kGsGpwsThirdThreshold, -2000.0},
        {kGsGpwsDontSink, -500.0},  {kGsGpwsTooLowGear, 700.0},   {kGsGpwsTooLowFlaps, 1000.0},
        {kGsGpwsGlideSlope, 100.0}};
    for (const auto& [offset, value] : gpws)
        EXPECT_EQ(Double(offset), value) << "GS+" << offset;
}

TEST_F(IniRead, OptionFileValues)
{
    // Tells how wide the option is in the block, and so which helper reads it back.
    enum Kind { Byte8, Int32, Real };
    // Spelling matters for some options: FULL_UPDATE takes True but not TRUE. A thrust lever sets
    // one byte of its group, so SLDR _1 gives 1 at offset 1 and 0 at offset 0, and STICK keeps the
    // byte at offset 0. The call-outs lie below that for 10, the one for 1000 ten bytes before it.
    struct Case {
        const char* section;
        const char* item;
        const char* value;
        std::size_t offset;
        Kind kind;
        double expected;
    } cases[] = {
        {"OPTIONS", "IterationRate", "30", kGsIterationRateCopy, Int32, 30},
        {"MAIN_OPTIONS", "UNITS", "lbs", kGsUnitsOption, Byte8, 0},
        {"MAIN_OPTIONS", "UNITS", "Kg", kGsUnitsOption, Byte8, 1},
        {"MAIN_OPTIONS", "PIC", "left seat", kGsPilotInCommand, Int32, 0},
        {"MAIN_OPTIONS", "PIC", "f/o", kGsPilotInCommand, Int32, 1},
        {"MAIN_OPTIONS", "PIC", "First Officer", kGsPilotInCommand, Int32, 1},
        {"JOY_STICK", "PITCH_SENS", "1.5", kGsPitchSensitivity, Real, 1.5},
        {"JOY_STICK", "THRUST_DB", "0.25", kGsThrustDeadBand, Real, 0.25},
        {"JOY_STICK", "ROLL_SENS", "7", kGsRollSensitivity, Real, 0}, // one character: not taken
        {"JOY_STICK", "AP_BUTTON", "4", kGsApButton, Byte8, 4},
        {"JOY_STICK", "THRUST_REV_BUTTON", "9", kGsThrustReverseButton, Byte8, 9},
        {"JOY_STICK", "THRUST_LEVER_L", "SLDR _1", kGsThrustLeverLeftAxes + 1, Byte8, 1},
        {"JOY_STICK", "THRUST_LEVER_L", "SLDR _1", kGsThrustLeverLeftAxes, Byte8, 0},
        {"JOY_STICK", "THRUST_LEVER_R", "SLDR_2", kGsThrustLeverRightAxes + 2, Byte8, 1},
        {"JOY_STICK", "THRUST_LEVER_R", "STICK", kGsThrustLeverRightAxes, Byte8, 1},
        {"MAIN_OPTIONS", "FULL_UPDATE", "True", kGsFullUpdateOption, Byte8, 1},
        {"MAIN_OPTIONS", "FULL_UPDATE", "TRUE", kGsFullUpdateOption, Byte8, 0},
        {"MAIN_OPTIONS", "STNDBY_SMOOTH", "true", kGsStandbySmoothOption, Byte8, 1},
        {"MAIN_OPTIONS", "INIT_ENG", "no", kGsInitAfterEngineStartOption, Byte8, 0},
        {"OPTIONS", "ENGINE", "pw_4000 engines", kGsEngineOption, Int32, 2},
        {"OPTIONS", "ENGINE", "GENERIC GE_CF6", kGsEngineOption, Int32, 3},
        {"OPTIONS", "ENGINE", "pw6000", kGsEngineOption, Int32, 6},
        {"OPTIONS", "AIRCRAFT", "a330_200", kGsAircraftOption, Int32, 8},
        {"OPTIONS", "AIRCRAFT", "A330_300", kGsAircraftOption, Int32, 9},
        {"OPTIONS", "AIRCRAFT", "A340_200", kGsAircraftOption, Int32, 5},
        {"OPTIONS", "AIRCRAFT", "A318", kGsAircraftOption, Int32, 14},
        {"OPTIONS", "CALL_OUT_10", "TRUE", kGsCallOut10Option, Byte8, 1},
        {"OPTIONS", "CALL_OUT_1000", "true", kGsCallOut10Option - 10, Byte8, 1},
        {"OPTIONS", "CALL_OUT_500", "yes", kGsCallOut10Option - 9, Byte8, 0},
        {"OPTIONS", "GPWS_PULL_UP", "-3500", kGsGpwsPullUp, Real, -3500},
        {"OPTIONS", "GPWS_GLIDE_SLOPE", "5", kGsGpwsGlideSlope, Real, 100}, // too short: default stays
        {"MAIN_OPTIONS", "AUTO_RUDDER", "true", kGsAutoRudderOption, Byte8, 1},
        {"MAIN_OPTIONS", "AUTO_SAVE", "True", kGsAutoSaveOption, Byte8, 1},
        {"OPTIONS", "EWD_A330", "TRUE", kGsDisplayOptions, Byte8, 1},
        {"OPTIONS", "A320_FUEL_SD2", "True", kGsDisplayOptions + 5, Byte8, 1},
        {"OPTIONS", "EGPWS_FITTED", "true", kGsEgpwsFittedOption, Byte8, 1},
        {"OPTIONS", "EGPWS_RATE", "4", kGsEgpwsRateOption, Int32, 4},
        {"OPTIONS", "TCAS_FITTED", "TRUE", kGsTcasFittedOption, Byte8, 1},
        {"OPTIONS", "TCAS_CALLSIGN", "True", kGsTcasCallsignOption, Byte8, 1},
    };
    for (const Case& c : cases) {
        // A new block for each case, so that no option set by an earlier one is taken for a
        // result; gs has to follow, since the old block is freed here.
        block = GenericSimBuilder::NewBlock();
        gs = block->raw;
        // A byte that reads 0xAA afterwards was not written at all.
        if (c.kind == Byte8)
            block->raw[c.offset] = 0xAA;
        WriteText(std::string("[") + c.section + "]\n" + c.item + " = " + c.value + "\n");
        CIniRead reader(gs, iniName);
        ASSERT_TRUE(reader.ReadOptionFile());
        // All three kinds fit a double exactly, and so do the fractions used, 1.5 and 0.25, so an
        // exact comparison is sound.
        double got = c.kind == Byte8 ? Byte(c.offset) : c.kind == Int32 ? Int(c.offset) : Double(c.offset);
        EXPECT_EQ(got, c.expected) << c.item << " = " << c.value;
    }
}

} // namespace

namespace {

// The bundled settings, read as the built program would read them: every
// path lands in the build's data folder beside the program's, wherever the
// build folder is, and every file named there opens.
TEST(BundledSettings, ResolveFromTheBuiltProgram)
{
    fs::path repo = fs::path(OSTREL_TEST_DATA).parent_path().parent_path().parent_path();
    fs::path data = OSTREL_BUILD_DATA;
    // Taken from where the program was built, not from where the test runs, so the result does not
    // depend on the working directory.
    CIniRead::SetProgramFolder(fs::path(OSTREL_PROGRAM).parent_path().string());

    auto block = GenericSimBuilder::NewBlock();
    void* gs = block->raw;
    CIniRead reader(gs, (repo / "data" / "Ostrel.ini").string());
    // Required: the main picture (bit 0), fixes (1), control bitmaps (2),
    // runways (11), VORs (12), NDBs (13), the navigation data folder (14)
    // and the airports (15).
    EXPECT_TRUE(reader.ReadIniFile(0xF807)) << reader.GetDetail();
    // Compares places, not spellings: dots and links are resolved on both sides, and
    // weakly_canonical does this even for a path that does not exist.
    auto same = [](const std::string& resolved, const fs::path& expected) {
        return fs::weakly_canonical(resolved) == fs::weakly_canonical(expected);
    };
    EXPECT_TRUE(same(reader.GetMainPicturePath(), data / "Pictures" / "Cockpit.bmp"))
        << reader.GetMainPicturePath();
    EXPECT_TRUE(same(TextAt(gs, kGsCockpitBitmapPath), data / "CockpitBitmaps")) << TextAt(gs, kGsCockpitBitmapPath);
    // Asked separately because the reader checks files but not folders; a wrong folder would pass
    // the read unnoticed.
    EXPECT_TRUE(fs::is_directory(TextAt(gs, kGsCockpitBitmapPath))) << TextAt(gs, kGsCockpitBitmapPath);
    fs::path navdata = data / "navdata";
    EXPECT_TRUE(same(TextAt(gs, kGsNavDataPath), navdata)) << TextAt(gs, kGsNavDataPath);
    EXPECT_TRUE(fs::is_directory(TextAt(gs, kGsNavDataPath))) << TextAt(gs, kGsNavDataPath);
    const std::pair<std::size_t, const char*> files[] = {
        {kGsAirportFile, "airports.dat"}, {kGsRunwayFile, "runways.dat"}, {kGsFixFile, "fixes.dat"},
        {kGsWaypointFile, "fixes.dat"},   {kGsVorFile, "pssvor.dat"},     {kGsNdbFile, "pssndb.dat"},
        {kGsAirwaysFile, "airways.dat"},  {kGsAirwaysInterceptFile, "intercepts.dat"},
    };
    for (const auto& [offset, name] : files)
        EXPECT_TRUE(same(TextAt(gs, offset), navdata / name)) << TextAt(gs, offset);
    // Sized for the displays of the generated picture (their scale is 0.4625).
    const std::pair<std::size_t, int> fonts[] = {
        {kGsLargeFont, 85},
        {kGsSmallFont, 75},
        {kGsEcamFont, 95},
        {kGsTitleFont, 125},
        {kGsFmcLargeFont, 90},
        {kGsFmcSmallFont, 65},
        {kGsLargeDigitsFont, 110},
    };
    for (const auto& [offset, size] : fonts)
        EXPECT_EQ(ReadAt<int>(gs, offset), size) << "GS+" << offset;
    EXPECT_EQ(ReadAt<int>(gs, kGsIterationRate), 20);

    // There is no fixture here to clean up. The folder is shared by the whole process and the
    // block is local to this test, so both have to be let go before it returns.
    CIniRead::SetProgramFolder("");
    ViewInitialise::SetRecord(nullptr);
}

} // namespace

TEST_F(IniRead, TheSpoolerProgramIsOptional)
{
    const struct {
        const char* text;
        const char* slot;
    } cases[] = {{"[OPTIONS]\nPrintCommand = /usr/local/bin/lpr\n", "/usr/local/bin/lpr"},
                 {"[OPTIONS]\nIterationRate = 20\n", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // Both cases use one block. Without this the command from the first would still be in the
        // slot when the second expects it empty.
        std::memset(block->raw, 0, sizeof block->raw);
        WriteText(c.text);
        CIniRead reader(gs, iniName);
        // Nothing is required with a mask of 0, and only the slot is checked: the command is
        // stored as written, or left empty when its key is missing.
        reader.ReadIniFile(0);
        EXPECT_EQ(Slot(kGsPrintCommand), c.slot);
    }
}
