// Runs the control-bitmap generator into a temporary folder and checks what
// the panels will load from it: every file by its exact name, as a 24-bit
// bitmap the program's reader takes, one size per control, a distinct
// picture for every state, and every control inside its panel.
#include "platform/BmpFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kOneLampFiles[] = {"OnIn", "OffIn", "OnOut", "OffOut"};
const char* const kEightFiles[] = {"TopIn", "BotIn", "BothIn", "NoneIn", "TopOut", "BotOut", "BothOut", "NoneOut"};

// One control: the files it loads, all of which it swaps between.
struct Control {
    std::string name;
    std::vector<std::string> files; // below the cockpit-bitmap folder
};

std::vector<Control> PanelControls()
{
    std::vector<Control> controls;
    auto inFolder = [&](const std::string& folder, std::initializer_list<const char*> names) {
        Control c{folder, {}};
        for (const char* n : names)
            c.files.push_back(folder + "/" + n + ".bmp");
        controls.push_back(c);
    };
    for (const char* b : {"AutoP1", "AutoP2", "AutoT", "FcuLoc", "FcuApp", "FcuAlt", "FcuExped", "FcuButton",
                          "ResetButton", "DuKnob", "Cstr", "Wpt", "VorD", "Ndb", "Aprt", "Fd", "Ls", "McduUp",
                          "McduDown", "McduLeft", "McduRight"}) {
        Control c{std::string("Buttons/") + b, {}};
        for (const char* f : kOneLampFiles)
            c.files.push_back(c.name + "/" + f + ".bmp");
        controls.push_back(c);
    }
    for (const char* b : {"DotsTrue", "DotsOnGreen", "GpwsGs", "SideStickA", "SideStickB", "MasterWarn", "MasterCaut",
                          "LndgGear", "DecelOn", "HotOn"}) {
        Control c{std::string("Buttons/") + b, {}};
        for (const char* f : kEightFiles)
            c.files.push_back(c.name + "/" + f + ".bmp");
        controls.push_back(c);
    }
    for (const char* l : {"Lights/FcuSpd", "Lights/MachPoint", "Lights/HdgTrk", "Lights/FcuLat", "Lights/FcuAlt",
                          "Lights/VsFpa", "Lights/FcuDot", "Lights/StndbyAtt", "Lights/AutoLand", "Lights/JoyStick",
                          "Lights/BrkPrs", "Lights/BrkPrs2", "Lights/UpDown", "Lights/Baro", "Blanks/Fcu",
                          "Blanks/NavPanel"})
        inFolder(l, {"On", "Off"});

    // Selector knobs: the positions their panels enable.
    const std::pair<const char*, std::vector<int>> knobs[] = {
        {"DmcSw", {0, 1, 3, 7}},          {"EcamSw", {0, 1, 7}},
        {"EfisDmcL", {0, 1, 3}},          {"EfisDmcR", {0, 1, 3}},
        {"RangeKnob", {0, 1, 2, 3, 6, 7}}, {"NavDisplayKnob", {0, 1, 2, 3, 6, 7}},
        {"A320NavDisplayKnob", {0, 1, 2, 6, 7}},
    };
    for (const auto& [name, positions] : knobs) {
        Control c{std::string("Knobs/") + name, {}};
        for (int p : positions) {
            char file[32];
            std::snprintf(file, sizeof file, "/Knob%03d.bmp", p * 45);
            c.files.push_back(c.name + file);
        }
        controls.push_back(c);
    }

    // Rotary knobs: pulled, pushed and normal images of one knob.
    inFolder("RotaryKnobs", {"SpdKnobPull", "SpdKnobPush", "SpdKnob"});
    controls.back().name = "speed knob";
    inFolder("RotaryKnobs", {"HdgKnobPull", "HdgKnobPush", "HdgKnob"});
    controls.back().name = "heading knob";
    inFolder("RotaryKnobs", {"AltKnobPull", "AltKnobPush", "AltKnob", "AltPush100", "AltKnob100"});
    controls.back().name = "altitude knobs";
    inFolder("RotaryKnobs", {"VsKnobPull", "VsKnobPush", "VsKnob"});
    controls.back().name = "V/S knob";
    inFolder("RotaryKnobs", {"RmpKnob"});
    controls.back().name = "standby baro knob";
    inFolder("RotaryKnobs", {"CageOut", "CageIn"});
    controls.back().name = "cage knob";
    inFolder("RotaryKnobs", {"BaroKnobPull", "BaroKnob", "BaroKnobHg"});
    controls.back().name = "EFIS baro knobs";

    inFolder("Switches", {"GearHandleUp", "GearHandleDown"});
    controls.back().name = "gear lever";
    inFolder("Switches", {"AsUp", "AsCenter", "AsDown"});
    controls.back().name = "anti-skid switch";
    inFolder("Switches", {"SwitchAdf", "SwitchNoVorAdf", "SwitchVOR"});
    controls.back().name = "ADF/VOR switch";
    return controls;
}

// The 37 glyphs of the window rows.
const char* const kGlyphs[] = {"zero", "one", "two",  "three", "four", "five", "six", "seven", "eight", "nine",
                               "s",    "t",   "d",    "dash",  "blank", "o",   "plus", "point", "Q1",    "Q2",
                               "Q3",   "Q4",  "u",    "L",     "R",    "W",    "N",   "E",     "H",     "BigT",
                               "K",    "C",   "G",    "I",     "A",    "P",    "zeropnt"};

std::string GlyphFile(const char* glyph)
{
    return std::string("DigitalDisplay/") + glyph + ".bmp";
}

class ControlArt : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ostrel-control-art-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        folder_ = root_ / "CockpitBitmaps";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Exit status of the generator writing into `folder`.
    static int Generate(const fs::path& folder)
    {
        const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + OSTREL_CONTROL_ART + "' '" +
                                    folder.string() + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Loads a generated file through the program's own reader.
    const Image& Load(const std::string& file)
    {
        auto it = images_.find(file);
        if (it == images_.end()) {
            Image image;
            std::string error;
            EXPECT_TRUE(LoadBmpFile((folder_ / file).string(), image, error)) << file << ": " << error;
            it = images_.emplace(file, std::move(image)).first;
        }
        return it->second;
    }

    static bool SamePicture(const Image& a, const Image& b)
    {
        if (a.Width() != b.Width() || a.Height() != b.Height())
            return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.GetPixel(x, y) != b.GetPixel(x, y))
                    return false;
        return true;
    }

    fs::path root_;
    fs::path folder_;
    std::map<std::string, Image> images_;
};

TEST_F(ControlArt, EveryFileThePanelsLoadIsAPlain24BitBitmap)
{
    ASSERT_EQ(Generate(folder_), 0);
    std::vector<std::string> files;
    for (const Control& c : PanelControls())
        files.insert(files.end(), c.files.begin(), c.files.end());
    for (const char* g : kGlyphs)
        files.push_back(GlyphFile(g));
    ASSERT_EQ(std::size(kGlyphs), 37u);

    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Exact spelling: the file system is case-sensitive.
        ASSERT_TRUE(fs::is_regular_file(folder_ / file));
        std::ifstream in(folder_ / file, std::ios::binary);
        uint8_t header[54] = {};
        ASSERT_TRUE(in.read(reinterpret_cast<char*>(header), sizeof header));
        EXPECT_EQ(header[0], 'B');
        EXPECT_EQ(header[1], 'M');
        EXPECT_EQ(header[28] | header[29] << 8, 24) << "bits per pixel";
        EXPECT_EQ(header[30] | header[31] << 8 | header[32] << 16 | header[33] << 24, 0) << "compression";
        const Image& image = Load(file);
        ASSERT_FALSE(image.Empty());
        EXPECT_GE(image.Width(), 4);
        EXPECT_LE(image.Width(), 500);
        EXPECT_GE(image.Height(), 4);
        EXPECT_LE(image.Height(), 160);
    }
}

TEST_F(ControlArt, EachControlKeepsOneSizeAndShowsEveryStateDifferently)
{
    ASSERT_EQ(Generate(folder_), 0);
    for (const Control& c : PanelControls()) {
        SCOPED_TRACE(c.name);
        const Image& first = Load(c.files.front());
        ASSERT_FALSE(first.Empty());
        for (size_t i = 0; i < c.files.size(); ++i) {
            const Image& a = Load(c.files[i]);
            ASSERT_FALSE(a.Empty()) << c.files[i];
            // A control's rectangle and hit regions come from one image.
            EXPECT_EQ(a.Width(), first.Width()) << c.files[i];
            EXPECT_EQ(a.Height(), first.Height()) << c.files[i];
            for (size_t j = i + 1; j < c.files.size(); ++j)
                EXPECT_FALSE(SamePicture(a, Load(c.files[j]))) << c.files[i] << " and " << c.files[j];
        }
    }

    // Window cells sit side by side at the width of "zero.bmp".
    const Image& zero = Load(GlyphFile("zero"));
    for (const char* g : kGlyphs) {
        const Image& image = Load(GlyphFile(g));
        EXPECT_EQ(image.Width(), zero.Width()) << g;
        EXPECT_EQ(image.Height(), zero.Height()) << g;
    }
    // Every character shows its own glyph, except where a segment display
    // writes two the same way (S and 5).
    for (size_t i = 0; i < std::size(kGlyphs); ++i)
        for (size_t j = i + 1; j < std::size(kGlyphs); ++j) {
            const std::set<std::string> pair{kGlyphs[i], kGlyphs[j]};
            if (pair == std::set<std::string>{"five", "s"})
                continue;
            EXPECT_FALSE(SamePicture(Load(GlyphFile(kGlyphs[i])), Load(GlyphFile(kGlyphs[j]))))
                << kGlyphs[i] << " and " << kGlyphs[j];
        }
}

// Where the panels draw each control (panel pixels, scale 1, fits 7 to 9):
// it must lie inside its panel's plate and clear of the controls drawn with
// it. Overlays (the FCU blank, the lamp in the gear lever) and the
// alternatives drawn in one place are left out of the overlap check.
struct Placement {
    std::string file;
    int x, y;
    int cells = 0; // a window row of this many glyph cells
    bool overlay = false;
};

struct PanelLayout {
    const char* name;
    int width, height;
    std::vector<Placement> controls;
};

std::vector<PanelLayout> Layouts()
{
    const std::string fcuButton = "Buttons/FcuButton/OnIn.bmp";
    const std::string glyph = GlyphFile("zero");
    auto nav = [](bool right) {
        const int bx[2][7] = {{96, 142, 188, 234, 280, 10, 57}, {194, 148, 102, 56, 10, 283, 235}};
        const char* names[7] = {"Cstr", "Wpt", "VorD", "Ndb", "Aprt", "Fd", "Ls"};
        const int s = right ? 1 : 0;
        PanelLayout p{right ? "EFIS control, side 1" : "EFIS control, side 0", 330, 203, {}};
        for (int i = 0; i < 7; ++i)
            p.controls.push_back({std::string("Buttons/") + names[i] + "/OnIn.bmp", bx[s][i], i < 5 ? 28 : 0});
        p.controls.push_back({"Knobs/RangeKnob/Knob000.bmp", right ? 15 : 243, 90});
        p.controls.push_back({"Knobs/NavDisplayKnob/Knob000.bmp", right ? 130 : 133, 90});
        p.controls.push_back({"Switches/SwitchAdf.bmp", right ? 15 : 130, 150});
        p.controls.push_back({"Switches/SwitchAdf.bmp", right ? 130 : 250, 150});
        p.controls.push_back({GlyphFile("zero"), right ? 250 : 16, 40, 4});
        p.controls.push_back({"RotaryKnobs/BaroKnob.bmp", right ? 250 : 16, 85});
        p.controls.push_back({"Lights/Baro/On.bmp", right ? 250 : 10, 30});
        return p;
    };
    auto dmc = [](bool right) {
        return PanelLayout{right ? "display management, side 1" : "display management, side 0",
                           120,
                           330,
                           {{"Buttons/ResetButton/OnIn.bmp", 35, 140},
                            {"Buttons/DuKnob/OnIn.bmp", 30, 205},
                            {"Buttons/DuKnob/OnIn.bmp", 30, 275},
                            {right ? "Knobs/EfisDmcR/Knob000.bmp" : "Knobs/EfisDmcL/Knob000.bmp", 10, 30}}};
    };
    return {
        {"FCU",
         560,
         200,
         {{"Buttons/AutoP1/OnIn.bmp", 240, 110},
          {"Buttons/AutoP2/OnIn.bmp", 290, 110},
          {"Buttons/AutoT/OnIn.bmp", 265, 155},
          {"Buttons/FcuLoc/OnIn.bmp", 165, 165},
          {"Buttons/FcuApp/OnIn.bmp", 465, 165},
          {"Buttons/FcuAlt/OnIn.bmp", 355, 165},
          {"Buttons/FcuExped/OnIn.bmp", 355, 165, 0, true},
          {fcuButton, 27, 70},
          {fcuButton, 265, 70},
          {fcuButton, 425, 70},
          {"RotaryKnobs/SpdKnob.bmp", 55, 100},
          {"RotaryKnobs/HdgKnob.bmp", 145, 100},
          {"RotaryKnobs/AltKnob.bmp", 345, 90},
          {"RotaryKnobs/AltKnob100.bmp", 345, 90, 0, true},
          {"RotaryKnobs/VsKnob.bmp", 465, 100},
          {glyph, 52, 29, 3},
          {glyph, 150, 29, 3},
          {glyph, 340, 29, 5},
          {glyph, 440, 29, 5},
          {"Lights/FcuSpd/On.bmp", 52, 14},
          {"Lights/HdgTrk/On.bmp", 150, 14},
          {"Lights/FcuLat/On.bmp", 210, 14},
          {"Lights/FcuAlt/On.bmp", 340, 14},
          {"Lights/VsFpa/On.bmp", 490, 14},
          {"Lights/HdgTrk/On.bmp", 245, 30},
          {"Lights/VsFpa/On.bmp", 275, 27},
          {"Lights/FcuDot/On.bmp", 102, 29},
          {"Lights/FcuDot/On.bmp", 212, 33},
          {"Lights/FcuDot/On.bmp", 425, 29},
          {"Blanks/Fcu/On.bmp", 40, 16, 0, true}}},
        {"glareshield, side 0",
         639,
         200,
         {{"Buttons/SideStickA/TopIn.bmp", 540, 120},
          {"Buttons/MasterWarn/TopIn.bmp", 377, 60},
          {"Buttons/MasterCaut/TopIn.bmp", 377, 120},
          {fcuButton, 535, 60},
          {"Buttons/GpwsGs/TopIn.bmp", 0, 120},
          {"Lights/AutoLand/On.bmp", 100, 120}}},
        {"glareshield, side 1",
         850,
         200,
         {{"Buttons/SideStickB/TopIn.bmp", 50, 120},
          {"Buttons/MasterWarn/TopIn.bmp", 240, 60},
          {"Buttons/MasterCaut/TopIn.bmp", 240, 120},
          {fcuButton, 50, 60},
          {"Buttons/GpwsGs/TopIn.bmp", 610, 120},
          {"Lights/AutoLand/On.bmp", 510, 120}}},
        {"clock",
         270,
         420,
         {{"Buttons/DotsTrue/TopIn.bmp", 43, 197},
          {"Buttons/DotsOnGreen/TopIn.bmp", 43, 140},
          {"RotaryKnobs/CageOut.bmp", 223, 208},
          {"Knobs/DmcSw/Knob000.bmp", 22, 253},
          {"Knobs/EcamSw/Knob000.bmp", 22, 320},
          {glyph, 160, 340, 2},
          {glyph, 195, 340, 2},
          {glyph, 150, 290, 6}}},
        {"landing gear",
         272,
         520,
         {{"Switches/GearHandleUp.bmp", 60, 230},
          {"Switches/AsUp.bmp", 203, 136},
          {"Lights/BrkPrs/On.bmp", 160, 280},
          {"Lights/BrkPrs2/On.bmp", 190, 290},
          {"Lights/UpDown/On.bmp", 90, 240, 0, true},
          {"Buttons/LndgGear/TopIn.bmp", 87, 67},
          {"Buttons/LndgGear/TopIn.bmp", 33, 88},
          {"Buttons/LndgGear/TopIn.bmp", 138, 88},
          {"Buttons/DecelOn/TopIn.bmp", 30, 167},
          {"Buttons/DecelOn/TopIn.bmp", 80, 167},
          {"Buttons/DecelOn/TopIn.bmp", 140, 167},
          {"Buttons/DotsOnGreen/TopIn.bmp", 203, 217},
          {"Buttons/HotOn/TopIn.bmp", 203, 50}}},
        nav(false),
        nav(true),
        {"data screen",
         290,
         380,
         {{"Buttons/McduUp/OnIn.bmp", 200, 330},
          {"Buttons/McduDown/OnIn.bmp", 40, 330},
          {"Buttons/McduLeft/OnIn.bmp", 100, 330},
          {"Buttons/McduRight/OnIn.bmp", 150, 330}}},
        dmc(false),
        dmc(true),
    };
}

TEST_F(ControlArt, ControlsFitTheirPanelsWithoutCoveringEachOther)
{
    ASSERT_EQ(Generate(folder_), 0);
    struct Box {
        int left, top, right, bottom;
    };
    for (const PanelLayout& panel : Layouts()) {
        SCOPED_TRACE(panel.name);
        std::vector<std::pair<const Placement*, Box>> boxes;
        for (const Placement& p : panel.controls) {
            const Image& image = Load(p.file);
            ASSERT_FALSE(image.Empty()) << p.file;
            const Box box{p.x, p.y, p.x + image.Width() * (p.cells ? p.cells : 1), p.y + image.Height()};
            EXPECT_LE(box.right, panel.width) << p.file << " at " << p.x << "," << p.y;
            EXPECT_LE(box.bottom, panel.height) << p.file << " at " << p.x << "," << p.y;
            if (!p.overlay)
                boxes.push_back({&p, box});
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i].second;
                const Box& b = boxes[j].second;
                const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
                EXPECT_FALSE(overlap) << boxes[i].first->file << " at " << a.left << "," << a.top << " and "
                                      << boxes[j].first->file << " at " << b.left << "," << b.top;
            }
    }
}

TEST_F(ControlArt, FailsWhenTheFolderCannotBeMade)
{
    std::ofstream(root_ / "plain-file") << "x";
    EXPECT_EQ(Generate(root_ / "plain-file" / "CockpitBitmaps"), 1);
}

} // namespace
