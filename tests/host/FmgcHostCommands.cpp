/*
 * Runs a flight management model inside the test host, over the GenericSim block, and drives it
 * from typed commands. Run picks the subcommand: start fills in file names the block lacks, loads
 * the airport and runway tables and builds the model, and stop ends it. Key presses, scratchpad
 * text and inputs are written into the block, the model takes them up in Update, and the screens
 * are read back from the same block. Frame is the one place where the model is stepped, both for
 * timed runs and for key presses. The model and block_ are set and cleared together, so Model
 * serves as the check before block_ is used.
 */
#include "FmgcHostCommands.h"

#include "HostErrors.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"

#include "fmgs/fmgc/CDualFmc.h"
#include "foundation/SettingsFileClass.h"
#include "shm/McduScreenBlock.h"
#include "shm/SharedBlocks.h"
#include "support/FmgcInputNames.h"
#include "support/McduScreenDump.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr double kFrameTime = 0.05;  // s: the host's 20 Hz
// While watching, the screens are looked at every half second.
constexpr int kWatchFrames = 10;

// Flushed at once because stdout is fully buffered when it goes to a pipe or a file, and a reader
// there would otherwise get the line late.
void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

double Number(const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The first test catches text with no number in it, the second a tail as in "5x", the third
    // "nan", "inf" and an overflow such as "1e999".
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value))
        throw UsageError("not a number: " + text);
    return value;
}

// Compares the text itself, so "01" or "1.0" is refused; the result can index the two sides
// without another check.
int Side(const std::string& text)
{
    if (text != "0" && text != "1")
        throw UsageError("side " + text + ": 0 (captain) or 1 (first officer)");
    return text == "0" ? 0 : 1;
}

// Built from the key table, so the error message lists a new key without a change here. Each name
// brings its own leading space, which is why the message ends in "keys:" with none.
std::string KnownKeys()
{
    std::string known;
    for (const fmgc_inputs::McduKey& k : fmgc_inputs::kMcduKeys)
        known += std::string(" ") + k.name;
    return known;
}

std::string KnownInputs()
{
    std::string known;
    for (const fmgc_inputs::FmsInputField& f : fmgc_inputs::kFmsInputFields)
        known += std::string(" ") + f.name;
    return known;
}

}  // namespace

// Neither callable is used yet; the model is built by the start command, so a host can hold this
// object with no block attached.
FmgcHostCommands::FmgcHostCommands(GenericSim genericSim, PauseFor pause)
    : genericSim_(std::move(genericSim)), pause_(std::move(pause))
{
}

// Defined here because the header only declares CDualFmc, and the unique_ptr needs the full type
// to delete it. Members go in reverse order, so the model is gone before the airport and runway
// tables.
FmgcHostCommands::~FmgcHostCommands() = default;

const char* FmgcHostCommands::Usage()
{
    return "Flight management, embedded in this host over the attached GenericSim block:\n"
           "  fmgs start [NAV_FOLDER]      build the FMGC model over the block; it reads the files the\n"
           "                               program named in the block (run the host from data/, as the\n"
           "                               program); on a block without them, those of NAV_FOLDER (the\n"
           "                               databases, SID, STAR, missed-approach and airway files) and\n"
           "                               the company routes of NAV_FOLDER/../CoRoutes, as the bundled\n"
           "                               settings name them; a model that is not initialised fails\n"
           "  fmgs stop                    end the model (detach ends it too)\n"
           "  fmgs run SECONDS             model frames at 20 Hz, in real time\n"
           "  fmgs watch on|off            while running, print both MCDU screens when they change\n"
           "  fmgs screens                 print both MCDU screens as coloured text\n"
           "  fmgs key SIDE KEY            press a key for one frame, release it for one: a page acts on\n"
           "                               the frame the key goes down and takes the next key only after\n"
           "                               a frame without one; an entry's text goes into the scratchpad\n"
           "                               before its key; SIDE 0 or 1;\n"
           "                               KEY L1..L6 R1..R6 SLEW-BACK SLEW-FORWARD NEXT-PAGE KEY-16,\n"
           "                               DIR PROG PERF INIT F-PLN SEC-F-PLN RAD-NAV FUEL-PRED\n"
           "                               MCDU-MENU AIRPORT DATA, CLR-A (message) CLR-B (entry)\n"
           "  fmgs scratchpad SIDE \"TEXT\"  the crew's scratchpad text (24 characters)\n"
           "  fmgs clear-scratchpad SIDE 0|1  the key record's byte that empties the scratchpad\n"
           "  fmgs input FIELD VALUE...    FMS input block fields, in the block's units (m, m/s, deg):\n"
           "                               mcdu-power-0/1, mcdu-display-0/1, phase-of-flight (0..8),\n"
           "                               present-latitude, present-longitude, altitude, ...\n"
           "                               (fmgs input list: all names with their units)\n"
           "  fmgs save FILE | fmgs restore FILE    both flight plans; restore says whether\n"
           "                               anything was restored. A save to a bare file name goes\n"
           "                               into a new folder of the host's own in $TMPDIR (or /tmp),\n"
           "                               the path printed\n";
}

// A second call changes nothing, so the host may call it whether or not a model runs. The watch
// setting and the save folder outlive the model and apply to the next one.
void FmgcHostCommands::Stop()
{
    fmc_.reset();
    block_ = nullptr;
}

// Press, PrintScreens and several commands call this just for its throw, since block_ is null
// while there is no model.
CDualFmc& FmgcHostCommands::Model()
{
    if (!fmc_)
        throw Failure("fmgs is not started");
    return *fmc_;
}

// The model advances by 0.05 s whatever the real time taken. If Update took 0.012 s the pause is
// 0.038 s; if it took 0.07 s the pause is 0 and the lost time is not made up. The pause is called
// even with 0, because its result is how a stop is noticed.
bool FmgcHostCommands::Frame()
{
    const auto start = std::chrono::steady_clock::now();
    Model().Update(kFrameTime);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return pause_(spent < kFrameTime ? kFrameTime - spent : 0.0);
}

bool FmgcHostCommands::RunFor(double seconds)
{
    // Rounded to the nearest frame: 1 s is 20 frames, 0.12 s is 2 and 0.02 s is none. Cutting off
    // instead could lose a frame where the division comes out just below a whole number, as 0.15 /
    // 0.05 can.
    const long frames = std::lround(seconds / kFrameTime);
    for (long n = 0; n < frames; ++n) {
        if (!Frame())
            return false;
        // Looks after the first frame and then after each tenth one, against the copy PrintScreens
        // kept. A change that is undone between two looks is not printed.
        if (watch_ && n % kWatchFrames == 0
            && std::memcmp(shown_.data(), block_ + kGsMcduScreens, shown_.size()) != 0)
            PrintScreens();
    }
    return true;
}

// Holds the key down for one frame and up for the next, so two presses in a row, even of the same
// key, reach the model as two. The name is looked up before the model is asked for, so a wrong key
// is reported even when nothing is started.
void FmgcHostCommands::Press(int side, const std::string& name)
{
    const fmgc_inputs::McduKey* key = fmgc_inputs::FindMcduKey(name);
    if (!key)
        throw UsageError("no key " + name + "; keys:" + KnownKeys());
    // Called for its throw: without a model block_ is null and WriteKey would be given a null
    // block.
    Model();
    fmgc_inputs::WriteKey(block_, side, *key, true);
    const bool going = Frame();
    // Released even when told to stop, so the block is not left with a held key.
    fmgc_inputs::WriteKey(block_, side, *key, false);
    // This frame lets the model see the key released; without it the next press would follow with
    // no keyless frame between. It is skipped when the host was told to stop.
    if (going)
        Frame();
}

void FmgcHostCommands::PrintScreens()
{
    Model();
    const std::vector<std::string> left = mcdu_dump::AnsiMcduScreen(block_, 0);
    const std::vector<std::string> right = mcdu_dump::AnsiMcduScreen(block_, 1);
    std::string out = "  MCDU 1 (side 0)                 MCDU 2 (side 1)\n";
    // Two more than the columns, for the space on either side of the text between the bars.
    const std::string rule = "+" + std::string(kMcduScreenColumns + 2, '-') + "+";
    out += rule + "     " + rule + "\n";
    // Stops at the shorter screen, so neither list is read past its end.
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i)
        out += "| " + left[i] + " |     | " + right[i] + " |\n";
    out += rule + "     " + rule + "\n";
    std::fputs(out.c_str(), stdout);
    std::fflush(stdout);
    // Taken on each print, whether asked for or caused by watching, so a watched run does not
    // print again what was just shown. It covers both sides' blocks in one piece, the same bytes
    // RunFor compares.
    shown_.assign(block_ + kGsMcduScreens, block_ + kGsMcduScreens + kMcduScreenSides * kMcduScreenBlockSize);
}

bool FmgcHostCommands::Run(const std::vector<std::string>& args)
{
    if (args[0] != "fmgs")
        return false;
    // Counts arguments after the two words "fmgs" and the subcommand: need(2) for "fmgs key 0 L1"
    // asks for four words. Further words are not refused by it.
    auto need = [&](std::size_t count) {
        if (args.size() < count + 2)
            throw UsageError("fmgs " + (args.size() > 1 ? args[1] + " " : std::string()) + "needs "
                             + std::to_string(count) + " argument(s)");
    };
    // Makes sure there is a subcommand before args[1] is read.
    need(0);
    const std::string& command = args[1];

    if (command == "start") {
        if (fmc_)
            throw Failure("fmgs is already started");
        unsigned char* block = genericSim_();
        // A host on its own names every file the program's bundled settings
        // would, from NAV_FOLDER and the company-route folder beside it; a
        // program's own paths are left alone.
        if (args.size() > 2 && block[kGsFixFile] == 0 && block[kGsNavDataPath] == 0) {
            // Reached only when the block names neither a fix file nor a navigation folder; a slot
            // whose first byte is 0 counts as empty.
            const std::string& folder = args[2];
            const struct {
                std::size_t slot;
                std::string path;
            } paths[] = {
                {kGsNavDataPath, folder},
                {kGsFixFile, folder + "/fixes.dat"},
                {kGsWaypointFile, folder + "/fixes.dat"},
                {kGsVorFile, folder + "/pssvor.dat"},
                {kGsNdbFile, folder + "/pssndb.dat"},
                {kGsSidFile, folder + "/sids.dat"},
                {kGsStarFile, folder + "/stars.dat"},
                {kGsMappFile, folder + "/mapp.dat"},
                {kGsAirwaysFile, folder + "/airways.dat"},
                {kGsAirwaysInterceptFile, folder + "/intercepts.dat"},
                {kGsCompanyRoutesPath, folder + "/../CoRoutes"},
                {kGsAirportFile, folder + "/airports.dat"},
                {kGsRunwayFile, folder + "/runways.dat"},
            };
            // All lengths are checked before the first copy, so a folder name that is too long
            // leaves the block as it was. A path as long as the slot is refused too, since its
            // closing NUL would not fit.
            for (const auto& p : paths)
                if (p.path.size() >= kGsSettingsSlotSize)
                    throw UsageError("fmgs start: the folder name is too long");
            // Decided before the loop, which fills the airport slot ahead of the runway slot and
            // would spoil a test made inside it. If either one is already named, both are left
            // alone, so the two tables are not mixed from different sources.
            const bool ownTables = block[kGsAirportFile] == 0 && block[kGsRunwayFile] == 0;
            for (const auto& p : paths)
                if (ownTables || (p.slot != kGsAirportFile && p.slot != kGsRunwayFile))
                    std::memcpy(TextAt(block, p.slot), p.path.c_str(), p.path.size() + 1);
        }
        // The airport and runway tables are the process's, read by the
        // application that holds the library (the program reads its own):
        // this host reads them from the files the block names.
        const std::string airports = ReadTextAt<kGsSettingsSlotSize>(block, kGsAirportFile).data();
        const std::string runways = ReadTextAt<kGsSettingsSlotSize>(block, kGsRunwayFile).data();
        // A table that cannot be read is reported and the start goes on; an empty name skips the
        // reading without a message.
        if (!airports.empty() && !airports_.ReadDataBase(airports.c_str()))
            Say(std::string("fmgs: airports not read: ") + airports_.GetErrorText());
        if (!runways.empty() && !runways_.ReadDataBase(runways.c_str()))
            Say(std::string("fmgs: runways not read: ") + runways_.GetErrorText());
        // Comes after the slots are filled and the tables read, because the model takes its file
        // names from the block.
        fmc_ = std::make_unique<CDualFmc>(reinterpret_cast<GenericSimBlock*>(block), 0);
        block_ = block;
        // Zeros stand for nothing shown yet, so a watched run prints at the first look that finds
        // anything else in the screens.
        shown_.assign(kMcduScreenSides * kMcduScreenBlockSize, 0);
        if (!fmc_->IsInitialised()) {
            // The message is copied into a string before Stop destroys the model it came from; a
            // null message becomes an empty text.
            const char* error = fmc_->GetErrorText();
            const std::string text = std::string("fmgs start: not initialised: ") + (error ? error : "");
            // Clears the failed model, so a later start is not turned away as already started.
            Stop();
            throw Failure(text);
        }
        Say("fmgs: started");
    } else if (command == "stop") {
        // Throws when nothing is running, so a stop without a start is an error here, while Stop
        // itself accepts it.
        Model();
        Stop();
        Say("fmgs: stopped");
    } else if (command == "run") {
        need(1);
        const double seconds = Number(args[2]);
        if (seconds < 0.0)
            throw UsageError("fmgs run " + args[2] + ": a time of 0 or more seconds");
        Model();
        // A stop request ends the run early and is not treated as a failure of the command.
        RunFor(seconds);
    } else if (command == "watch") {
        need(1);
        if (args[2] != "on" && args[2] != "off")
            throw UsageError("fmgs watch on|off");
        // May be set before the model starts; it then takes effect in the first run. With a model
        // present both screens are printed at once, and that print is what later looks compare
        // with.
        watch_ = args[2] == "on";
        if (watch_ && fmc_)
            PrintScreens();
    } else if (command == "screens") {
        PrintScreens();
    } else if (command == "key") {
        need(2);
        Press(Side(args[2]), args[3]);
    } else if (command == "scratchpad") {
        need(2);
        const int side = Side(args[2]);
        Model();
        fmgc_inputs::WriteScratchpad(block_, side, args[3]);
    } else if (command == "clear-scratchpad") {
        need(2);
        const int side = Side(args[2]);
        Model();
        // Any number other than 0 sets the byte. Unlike a key press it runs no frame and does not
        // take the byte back: that needs a second command with 0.
        fmgc_inputs::WriteClearScratchpad(block_, side, Number(args[3]) != 0.0);
    } else if (command == "input") {
        // Answered before the block is asked for, so the names can be listed with nothing
        // attached.
        if (args.size() == 3 && args[2] == "list") {
            for (const fmgc_inputs::FmsInputField& f : fmgc_inputs::kFmsInputFields)
                Say(std::string("  ") + f.name + (*f.unit ? std::string(" (") + f.unit + ")" : std::string()));
            return true;
        }
        // With "fmgs" and "input" counted, whole pairs make an even number of words, from 4 up; an
        // odd number means a value is missing.
        if (args.size() < 4 || args.size() % 2 != 0)
            throw UsageError("fmgs input needs FIELD VALUE pairs");
        // The inputs are the host's: they may be written before the model starts.
        unsigned char* block = genericSim_();
        // Each pair is written before the next is looked at, so an error in a later one leaves the
        // earlier ones in the block.
        for (std::size_t i = 2; i < args.size(); i += 2) {
            const fmgc_inputs::FmsInputField* field = fmgc_inputs::FindFmsInput(args[i]);
            if (!field)
                throw UsageError("no FMS input " + args[i] + "; fields:" + KnownInputs());
            fmgc_inputs::WriteFmsInput(block, *field, Number(args[i + 1]));
        }
    } else if (command == "save") {
        need(1);
        CDualFmc& model = Model();
        std::string path = args[2];
        // Not one shared file of the temporary folder that two users would
        // overwrite.
        if (path.find('/') == std::string::npos) {
            // Made once and used again, so a second save under the same name goes to the same
            // path. mkdtemp replaces the six X in the string itself, which is why it gets writable
            // data, and the member is set only on success, so a failed attempt is tried again at
            // the next save.
            if (saveFolder_.empty()) {
                const char* tmp = std::getenv("TMPDIR");
                std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/ostrel_host.XXXXXX";
                if (!mkdtemp(folder.data()))
                    throw Failure("fmgs save: cannot make a folder " + folder + ": " + std::strerror(errno));
                saveFolder_ = folder;
            }
            path = saveFolder_ + "/" + path;
        }
        SettingsFileClass file(path, SettingsFileClass::Write);
        if (!file.IsOpen())
            throw Failure("fmgs save: cannot write " + path);
        const bool saved = model.SaveFlightPlans(&file);
        // Closed before the outcome is reported, so the path is printed after the file has been
        // closed.
        file.Close();
        if (!saved)
            throw Failure("fmgs save: the plans were not saved to " + path);
        Say("fmgs: saved " + path);
    } else if (command == "restore") {
        need(1);
        // Asked for before the file is looked at, so a restore without a model fails as not
        // started whatever the file name.
        CDualFmc& model = Model();
        // A file that is not there restores nothing; the model is left as it was.
        if (!std::ifstream(args[2])) {
            Say("fmgs: nothing restored from " + args[2] + " (cannot read it)");
            return true;
        }
        SettingsFileClass file(args[2], SettingsFileClass::Read);
        // Plans that could not be restored give a message and not an exception, the same as for a
        // file that cannot be read.
        Say(model.RestoreFlightPlans(&file) ? "fmgs: restored " + args[2]
                                            : "fmgs: nothing restored from " + args[2]);
    } else {
        // Throws where another first word gives false: "fmgs" belongs to this class, so no other
        // group could know the subcommand.
        throw UsageError("unknown command fmgs " + command);
    }
    return true;
}
