/*
 * Reads settings from an ini file into fixed slots of a shared memory block, fills in defaults and
 * posts what is missing to the viewer. A read call opens its own reader, fetches items through
 * GetInitData and drops the reader before it returns. The ReadIniFile overloads with a mask stop
 * at the first missing item whose mask bit is set, while ReadOptionFile reports gaps and goes on.
 * Both need the block handed to Initialise; the ReadIniFile that fills a caller's buffer does not.
 * Lookups share detail_, so it must be used before the next one.
 */
#include "ostrel/CIniRead.h"

#include "display/FontCodes.h"
#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

const char* const kReadLocation = "CIniRead::ReadIniFile";
const char* const kOptionLocation = "CIniRead::ReadOptionFile";

constexpr int kPathSize = static_cast<int>(kGsSettingsSlotSize);

std::string& ProgramFolderOverride()
{
    // One folder for the whole process, made on first use; empty means that no override is set and
    // ProgramFolder asks for the program's directory.
    static std::string folder;
    return folder;
}

// The standard conversion, held to the int range instead of wrapping.
int IntegerValue(const char* text)
{
    errno = 0;
    // Leading digits count, so "12pt" gives 12 and "abc" gives 0. 3000000000 comes back as
    // INT_MAX, where a plain cast could wrap to a negative number.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool LengthIn(const std::string& text, std::size_t low, std::size_t high)
{
    return text.size() >= low && text.size() <= high;
}

std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

bool SaysTrue(const std::string& text)
{
    // Three spellings count, anywhere in the text; "tRue" does not.
    return Contains(text, "True") || Contains(text, "true") || Contains(text, "TRUE");
}

// Windows removes trailing blanks from file names; a file edited there may
// also end its lines with a carriage return.
void TrimTrailingBlanks(char* text)
{
    std::size_t n = std::strlen(text);
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t' || text[n - 1] == '\r'))
        text[--n] = 0;
}

// A folder can be opened on Linux but not read as a file.
bool FileOpens(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return false;
    struct stat info {};
    bool regular = fstat(fileno(file), &info) == 0 && !S_ISDIR(info.st_mode);
    std::fclose(file);
    return regular;
}

// One path or file item of the settings file.
struct PathItem {
    const char* section;
    const char* item;
    std::size_t slot; // GS offset; 0 for the two picture paths
    int which;        // 1 main picture, 2 second picture
    // Position in the mask given to ReadIniFile. Entries may share a bit, as SID and STAR share
    // bit 3.
    int bit;          // -1: never required
    const char* message;
    // Posted with detail_ and the consequence when the item is missing but not required; null lets
    // the gap pass without a message of its own.
    const char* warning;
    const char* consequence;
    bool keepMessage;
};

// Read from top to bottom, so with several required items missing the first one here is reported.
// A mask of 0x20 sets bit 5 and makes ProgramPath alone required. FixData is read twice, into the
// fix slot under bit 1 and into the waypoint slot under bit 7.
const PathItem kPathItems[] = {
    {"DIRECTORY_PATHS", "CockpitPanelBitMaps", kGsCockpitBitmapPath, 0, 2,
     "Cockpit Bit Map path not found in ini file", nullptr, nullptr, true},
    {"DIRECTORY_PATHS", "ProgramPath", kGsProgramPath, 0, 5, "Program path not found in ini file",
     nullptr, nullptr, true},
    {"FILES", "MainPicture", 0, 1, 0, "Main Picture File name not found in ini file", nullptr, nullptr, true},
    {"FILES", "FoMainPicture", 0, 2, -1, nullptr, nullptr, nullptr, false},
    {"FILES", "HelpFile", kGsHelpFile, 0, 6, "Help File name not found in ini file",
     "help file not identified in the Ini file", "No help file available", false},
    {"FILES", "FixData", kGsFixFile, 0, 1, "Fix Data File name not found in ini file", nullptr,
     nullptr, false},
    {"FILES", "VorData", kGsVorFile, 0, 12, "Vor Data File name not found in ini file", nullptr,
     nullptr, false},
    {"FILES", "NdbData", kGsNdbFile, 0, 13, "Ndb Data File name not found in ini file", nullptr,
     nullptr, false},
    {"FILES", "FixData", kGsWaypointFile, 0, 7, "Waypoint Data File name not found in ini file",
     nullptr, nullptr, false},
    {"FILES", "SID", kGsSidFile, 0, 3, "SID Data File name not found in ini file", nullptr, nullptr,
     false},
    {"FILES", "STAR", kGsStarFile, 0, 3, "STAR Data File name not found in ini file", nullptr, nullptr,
     false},
    {"FILES", "Runways", kGsRunwayFile, 0, 11, "Runway File name not found in ini file", nullptr,
     nullptr, false},
    {"FILES", "Airways", kGsAirwaysFile, 0, 7, "Airways Data File name not found in ini file", nullptr,
     nullptr, false},
    {"FILES", "Airports", kGsAirportFile, 0, 15, "Airports Data File name not found in ini file",
     nullptr, nullptr, false},
    {"DIRECTORY_PATHS", "CompanyRoutes", kGsCompanyRoutesPath, 0, 8,
     "Company Routes path not found in ini file", "Company routes file not identified in the Ini file",
     "No company routes available for city pairs", false},
    {"FILES", "AirwaysIntercept", kGsAirwaysInterceptFile, 0, 9,
     "Airways Intercepts File name not found in ini file", nullptr, nullptr, false},
    {"FILES", "MAPP", kGsMappFile, 0, -1, nullptr, nullptr, nullptr, false},
    {"DIRECTORY_PATHS", "NavData", kGsNavDataPath, 0, 14, "Nav Data Path not found in ini file", nullptr,
     nullptr, false},
    {"DIRECTORY_PATHS", "LogFilePath", kGsLogFilePath, 0, 10, "Log File Path not found in ini file",
     "Log File Path not identified in the Ini file", "No Flight plan printing or log files available", false},
    // Optional: the program that prints the flight reports (its own path or a name on PATH).
    {"OPTIONS", "PrintCommand", kGsPrintCommand, 0, -1, nullptr, nullptr, nullptr, false},
};

struct FontItem {
    const char* item;
    std::size_t slot;
    int nominal;
};

// In reading order.
const FontItem kFontItems[] = {
    {"LargeFont", kGsLargeFont, kFontLarge},          {"SmallFont", kGsSmallFont, kFontSmall},
    {"TitleFont", kGsTitleFont, kFontTitle},          {"EcamFont", kGsEcamFont, kFontEcam},
    {"FmcLargeFont", kGsFmcLargeFont, kFontFmcLarge}, {"FmcSmallFont", kGsFmcSmallFont, kFontFmcSmall},
};
// The large-digit font of the tape labels.
constexpr const char* kSeventhFontItem = "LargeDigitFont";
constexpr int kSeventhFontNominal = kFontLargeDigits;

struct Keyword {
    const char* text;
    int value;
};

const Keyword kEngines[] = {{"GENERIC", 3},   {"PW_4000", 2},  {"GE_CF6", 1}, {"RR_TRENT_700", 0},
                            {"IAE_V2500", 4}, {"GE_CFM56", 5}, {"PW6000", 6}};
// The first name contained in the text wins, so a longer name must stand before its own beginning:
// with "A340" ahead of "A340_200", the text "A340_200" would give 6 instead of 5.
const Keyword kAircraft[] = {{"A318", 14},    {"A319", 12},    {"A320", 13}, {"A321", 11}, {"A330_200", 8},
                             {"A330_100", 8}, {"A330", 9},      {"A340_200", 5}, {"A340", 6}};

} // namespace

CIniRead::CIniRead() = default;

CIniRead::CIniRead(const char* fileName) : fileName_(fileName ? fileName : "") {}

CIniRead::CIniRead(void* genericSim, const char* fileName)
{
    Initialise(genericSim, fileName);
}

CIniRead::CIniRead(void* genericSim, const std::string& fileName)
{
    Initialise(genericSim, fileName.c_str());
}

CIniRead::~CIniRead()
{
    DeleteReader();
}

// Puts the object back to its starting state for a new file. A null block is allowed: attached_ is
// then false and the reads that write into the block refuse to start. Level 1 means the program's
// own folder, and a depth of 4 reads everything, as only 0 and 1 stop early.
void CIniRead::Initialise(void* genericSim, const char* fileName)
{
    fileName_ = fileName ? fileName : "";
    block_ = static_cast<unsigned char*>(genericSim);
    parentLevels_ = 1;
    attached_ = block_ != nullptr;
    readDepth_ = 4;
    layout_ = false;
    mainPicture_[0] = 0;
    foMainPicture_[0] = 0;
    DeleteReader();
    if (block_) {
        ViewInitialise::SetRecord(block_ + kGsViewerRecord);
        ViewInitialise::RegisterRevisions();
    }
}

void CIniRead::SetProgramFolder(const std::string& folder)
{
    ProgramFolderOverride() = folder;
}

void CIniRead::DeleteReader()
{
    // lookup_ keeps a plain pointer to the reader, so it is cleared along with it; GetInitData
    // answers a null reader with a failed lookup.
    reader_.reset();
    lookup_.reader = nullptr;
}

bool CIniRead::ProgramFolder(std::string& folder) const
{
    if (!ProgramFolderOverride().empty()) {
        folder = ProgramFolderOverride();
    } else {
        char buffer[PATH_MAX] = {};
        if (!GetProgramDirectory(buffer, static_cast<int>(sizeof buffer)))
            return false;
        folder = buffer;
    }
    // Level 1 is the program's own folder; each further level goes one up.
    for (int level = 1; level < parentLevels_; ++level) {
        // An override is climbed in the same way: /opt/sim/bin with parentLevels_ 2 gives
        // /opt/sim. From /opt the next step leaves an empty string, which GetInitData joins with
        // '/' into a path from the root.
        std::size_t cut = folder.find_last_of('/');
        folder.erase(cut == std::string::npos ? 0 : cut);
    }
    return true;
}

// Looks up one item, trims it, resolves a leading "../" and copies the result to the destination.
// It serves plain options as well as paths, so these are trimmed and have '\' turned into '/' too.
// On failure detail_ tells why, for the caller to post.
bool CIniRead::GetInitData(Lookup& lookup, bool report)
{
    detail_.clear();
    const std::string item = lookup.item ? lookup.item : "";
    const std::string section = lookup.section ? lookup.section : "";
    char value[1024] = {};
    if (!lookup.reader || !lookup.reader->GetString(lookup.section, lookup.item, value, sizeof value)) {
        detail_ = "Tag >" + item + "< not found under Title >" + section + "< in initialisation file";
        return false;
    }
    char* text = SkipLeadingSpaces(value);
    TrimTrailingBlanks(text);

    std::string path;
    bool relative = std::strncmp(text, "..\\", 3) == 0 || std::strncmp(text, "../", 3) == 0;
    if (relative) {
        std::string folder;
        if (!ProgramFolder(folder)) {
            detail_ = "Tag >" + item + "< : the program's folder is unknown";
            return false;
        }
        // The three characters of "../" are dropped and the folder takes their place, so how far
        // up the path goes depends on parentLevels_: with the folder /opt/sim, "..\data\fix.dat"
        // becomes /opt/sim/data/fix.dat.
        path = folder + "/" + (text + 3);
    } else {
        path = text;
    }
    // Settings written for Windows use '\' between folders.
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // A resolved path that is cut would name another file.
    if (relative && (lookup.size < 1 || path.size() > static_cast<std::size_t>(lookup.size - 1))) {
        detail_ = "Tag >" + item + "< is too long for its slot once resolved: >" + path + "<";
        return false;
    }
    // Copied before the file is tried, so a name that does not open stays in the destination
    // although the lookup fails.
    SafeStrCopy(lookup.destination, path.c_str(), lookup.size);

    // Items of a section with FILE in its name must name a file that opens; values from other
    // sections are not tried.
    if (Contains(section, "FILE") && !FileOpens(path)) {
        detail_ = "Tag >" + item + "< " + "identifies >" + path + "< " + " but it appears not to exist";
        return false;
    }
    if (report)
        viewer_.PostMessage("CIniRead::GetInitData", "Using Data File : " + path);
    return true;
}

// Ends a read on a required item. detail_ still belongs to the failed lookup here, and the false
// result lets callers return the call itself.
bool CIniRead::Fail(const char* text, bool keepMessage)
{
    if (keepMessage)
        SafeStrCopy(message_, text, sizeof message_);
    viewer_.PostMessage(kReadLocation, text);
    viewer_.PostText(detail_);
    DeleteReader();
    return false;
}

bool CIniRead::ReadIniFile(int mask, int readDepth)
{
    readDepth_ = readDepth;
    return ReadIniFile(mask);
}

bool CIniRead::ReadIniFile(int mask, int readDepth, int parentLevels)
{
    // A level of 1 or less keeps what an earlier call or Initialise set; the depth, in contrast,
    // is replaced each time.
    if (parentLevels > 1)
        parentLevels_ = parentLevels;
    return ReadIniFile(mask, readDepth);
}

// Reads in stages. Paths, files, font sizes and layout options come with every depth; depth 0
// stops there, depth 1 stops after the iteration rate, and other depths go on to the sound file
// path. A bit set in mask makes the items with that number required, so a mask of 0 lets missing
// items pass.
bool CIniRead::ReadIniFile(int mask)
{
    reader_ = std::make_unique<Ini_File_Reader>();
    lookup_.reader = reader_.get();
    if (!attached_) {
        viewer_.PostMessage(kReadLocation, "Not Attached to shared Memory");
        DeleteReader();
        return false;
    }
    viewer_.PostText("Reading Ini File ... " + fileName_);
    if (!reader_->OpenFile(fileName_)) {
        // The text is copied out before DeleteReader destroys the reader it came from.
        SafeStrCopy(message_, reader_->GetErrorText(), sizeof message_);
        viewer_.PostMessage(kReadLocation, message_);
        DeleteReader();
        return false;
    }
    if (!ReadPathsAndFiles(mask))
        return false;
    ReadFontSizes();
    ReadLayoutOptions();
    if (readDepth_ == 0) {
        DeleteReader();
        return true;
    }
    ReadIterationRate("Iteration rate no specified");
    if (readDepth_ == 1) {
        DeleteReader();
        return true;
    }
    lookup_ = {reader_.get(), "DIRECTORY_PATHS", "SoundFiles", TextAt(block_, kGsSoundFilesPath),
               kPathSize};
    if (!GetInitData(lookup_, true)) {
        if (mask & (1 << 8))
            return Fail("Sound file path not found in ini file", false);
        viewer_.PostError("Sound file not identified in the Ini file", detail_, "No Sounds available for program");
    }
    DeleteReader();
    return true;
}

bool CIniRead::ReadPathsAndFiles(int mask)
{
    for (const PathItem& entry : kPathItems) {
        char* destination = entry.which == 1   ? mainPicture_
                            : entry.which == 2 ? foMainPicture_
                                               : TextAt(block_, entry.slot);
        lookup_ = {reader_.get(), entry.section, entry.item, destination, kPathSize};
        if (GetInitData(lookup_, true))
            continue;
        // The sign is tested first because a shift by -1 is undefined. Items after the failing one
        // are not read, and their slots keep what they held.
        if (entry.bit >= 0 && (mask & (1 << entry.bit)))
            return Fail(entry.message, entry.keepMessage);
        if (entry.warning)
            viewer_.PostError(entry.warning, detail_.c_str(), entry.consequence);
    }
    return true;
}

// Counts the six sizes apart from the large-digit one. found remembers which were missing, so that
// the defaults below replace only those and leave sizes from the file alone.
void CIniRead::ReadFontSizes()
{
    bool all = true;
    bool found[std::size(kFontItems)] = {};
    for (std::size_t i = 0; i < std::size(kFontItems); ++i) {
        char text[10] = {};
        lookup_ = {reader_.get(), "OPTIONS", kFontItems[i].item, text, static_cast<int>(sizeof text)};
        found[i] = GetInitData(lookup_, false);
        if (!found[i]) {
            all = false;
            continue;
        }
        if (LengthIn(text, 1, 10))
            WriteAt<int>(block_, kFontItems[i].slot, IntegerValue(text));
    }
    // The large-digit font's own key is optional; the six above decide the message.
    char digits[10] = {};
    lookup_ = {reader_.get(), "OPTIONS", kSeventhFontItem, digits, static_cast<int>(sizeof digits)};
    const bool seventh = GetInitData(lookup_, false) && LengthIn(digits, 1, 10);
    if (seventh)
        WriteAt<int>(block_, kGsLargeDigitsFont, IntegerValue(digits));
    if (!all) {
        // The message promises defaults: the sizes the file does not give get
        // their nominal value, and so does the seventh.
        for (std::size_t i = 0; i < std::size(kFontItems); ++i)
            if (!found[i])
                WriteAt<int>(block_, kFontItems[i].slot, kFontItems[i].nominal);
        if (!seventh)
            WriteAt<int>(block_, kGsLargeDigitsFont, kSeventhFontNominal);
        viewer_.PostMessage(kReadLocation, "No Font Sizes found :: Defaults Used");
    } else if (ReadAt<int>(block_, kGsLargeDigitsFont) <= 0) {
        // With all six sizes given, the seventh is optional: a positive size already in the block
        // stays, and only zero or less gets the nominal one.
        WriteAt<int>(block_, kGsLargeDigitsFont, kSeventhFontNominal);
    }
}

// found tells a missing item from an empty one, since both return an empty string. After a miss
// detail_ holds the reason until the next lookup.
std::string CIniRead::OptionText(const char* section, const char* item, bool& found)
{
    char text[kPathSize] = {};
    lookup_ = {reader_.get(), section, item, text, static_cast<int>(sizeof text)};
    found = GetInitData(lookup_, false);
    return found ? std::string(text) : std::string();
}

bool CIniRead::LookupValue(const char* section, const char* item, char* out, int size)
{
    lookup_ = {reader_.get(), section, item, out, size};
    return GetInitData(lookup_, false);
}

void CIniRead::ReadLayoutOptions()
{
    char layout[30] = {};
    LookupValue("OPTIONS", "LAYOUT", layout, static_cast<int>(sizeof layout));
    // Only a LAYOUT containing FMGS_CAPT, in any case of letters, gives false. A missing item
    // leaves the zeroed buffer empty and so gives true.
    layout_ = !Contains(UpperCase(layout), "FMGS_CAPT");

    bool found = false;
    std::string dontAsk = OptionText("OPTIONS", "DONT_ASK", found);
    dontAsk_ = found && LengthIn(dontAsk, 1, 10) && SaysTrue(dontAsk);
}

void CIniRead::ReadIterationRate(const char* missingHeadline)
{
    // Zero stands until a usable rate is written, so a missing item, or one longer than ten
    // characters, leaves 0 and not the rate of an earlier read.
    WriteAt<int>(block_, kGsIterationRate, 0);
    bool found = false;
    std::string rate = OptionText("OPTIONS", "IterationRate", found);
    if (!found) {
        viewer_.PostError(missingHeadline, detail_.c_str(), "Default value used, if required");
        return;
    }
    if (LengthIn(rate, 1, 10))
        WriteAt<int>(block_, kGsIterationRate, IntegerValue(rate.c_str()));
}

// Fetches the log file path alone into the caller's buffer, so it needs no attached block. The
// reader lives only for this one lookup.
bool CIniRead::ReadIniFile(char* buffer, int size, int parentLevels)
{
    if (parentLevels > 1)
        parentLevels_ = parentLevels;
    if (!buffer || size < 1) {
        viewer_.PostMessage(kReadLocation, "Given size of path string is too small");
        return false;
    }
    reader_ = std::make_unique<Ini_File_Reader>();
    if (!reader_->OpenFile(fileName_)) {
        SafeStrCopy(message_, reader_->GetErrorText(), sizeof message_);
        viewer_.PostMessage(kReadLocation, message_);
        DeleteReader();
        return false;
    }
    lookup_ = {reader_.get(), "DIRECTORY_PATHS", "LogFilePath", buffer, size};
    bool found = GetInitData(lookup_, true);
    DeleteReader();
    return found;
}

bool CIniRead::GetViewerErrors(char* buffer, int size) const
{
    const unsigned char* record = ViewInitialise::GetRecord();
    // Without a record or with no errors counted, the buffer is left as it was.
    if (!record || ReadAt<int>(record, ViewerRecord::kErrorCount) == 0)
        return false;
    SafeFormat(buffer, size, "%s %s", TextAt(record, ViewerRecord::kErrorText[0]),
               TextAt(record, ViewerRecord::kErrorText[1]));
    return true;
}

namespace {

struct DoubleItem {
    const char* item;
    std::size_t slot;
};

const DoubleItem kJoystickDoubles[] = {
    {"PITCH_SENS", kGsPitchSensitivity},   {"PITCH_DB", kGsPitchDeadBand},
    {"ROLL_SENS", kGsRollSensitivity},     {"ROLL_DB", kGsRollDeadBand},
    {"YAW_SENS", kGsYawSensitivity},       {"YAW_DB", kGsYawDeadBand},
    {"TLR_SENS", kGsTillerSensitivity},    {"TLR_DB", kGsTillerDeadBand},
    {"THRUST_SENS", kGsThrustSensitivity}, {"THRUST_DB", kGsThrustDeadBand},
};

struct ButtonItem {
    const char* item;
    std::size_t slot;
    // Written before the lookup, so it holds when the key is missing; with -1 the byte keeps what
    // the block had.
    int initial; // -1: none
};

const ButtonItem kJoystickButtons[] = {
    {"AP_BUTTON", kGsApButton, 1},       {"AT_BUTTON", kGsAtButton, 2},
    {"PTT_BUTTON", kGsPttButton, 0},     {"BRAKE_BUTTON", kGsBrakeButton, -1},
    {"THRUST_REV_BUTTON", kGsThrustReverseButton, -1},
};

// The three axis bytes of a lever lie one after another from first, in the order of kLeverAxes.
struct LeverItem {
    const char* item;
    std::size_t first; // Z_AXIS, then SLDR_1, SLDR_2
};

const LeverItem kThrustLevers[] = {{"THRUST_LEVER_L", kGsThrustLeverLeftAxes},
                                   {"THRUST_LEVER_R", kGsThrustLeverRightAxes}};
const char* const kLeverAxes[] = {"Z_AXIS", "SLDR_1", "SLDR_2"};

// The order fixes the slot: ReadOptionFile counts downwards from kGsCallOut10Option, so
// CALL_OUT_10 has that byte and CALL_OUT_1000 the one ten below it.
const char* const kCallOuts[] = {"CALL_OUT_10",  "CALL_OUT_20",  "CALL_OUT_30",  "CALL_OUT_40",
                                 "CALL_OUT_50",  "CALL_OUT_100", "CALL_OUT_200", "CALL_OUT_300",
                                 "CALL_OUT_400", "CALL_OUT_500", "CALL_OUT_1000"};

struct GpwsItem {
    const char* item; // null: a threshold with no key
    std::size_t slot;
    double initial;
};

const GpwsItem kGpwsItems[] = {
    {"GPWS_SINK_RATE", kGsGpwsSinkRate, -3000.0},       {"GPWS_PULL_UP", kGsGpwsPullUp, -4000.0},
    {nullptr, kGsGpwsThirdThreshold, -2000.0},          {"GPWS_DONT_SINK", kGsGpwsDontSink, -500.0},
    {"GPWS_TOO_LOW_GEAR", kGsGpwsTooLowGear, 700.0},    {"GPWS_TOO_LOW_FLAPS", kGsGpwsTooLowFlaps, 1000.0},
    {"GPWS_GLIDE_SLOPE", kGsGpwsGlideSlope, 100.0},
};

// Slots count upwards from kGsDisplayOptions in this order, so CARGO_HEAT_FWD is at offset 3.
const char* const kDisplayOptionItems[] = {"EWD_A330",       "SD_A330_FUEL",   "INIT_PAGE_3",
                                           "CARGO_HEAT_FWD", "CARGO_HEAT_AFT", "A320_FUEL_SD2"};

std::string WithoutSpaces(std::string text)
{
    std::erase(text, ' ');
    return text;
}

} // namespace

// Returns true once the file has been opened and read through, however many items are missing;
// only a missing block or a file that does not open gives false. value and found are shared by the
// lambdas and the code between them, so they describe the last lookup only.
bool CIniRead::ReadOptionFile()
{
    reader_ = std::make_unique<Ini_File_Reader>();
    lookup_.reader = reader_.get();
    if (!attached_) {
        viewer_.PostMessage(kOptionLocation, "Not Attached to shared Memory");
        DeleteReader();
        return false;
    }
    viewer_.PostText("Reading Option File ... " + fileName_);
    if (!reader_->OpenFile(fileName_)) {
        viewer_.PostMessage(kOptionLocation, reader_->GetErrorText());
        DeleteReader();
        return false;
    }
    bool found = false;
    std::string value;
    auto byte = [this](std::size_t slot, bool on) { WriteAt<unsigned char>(block_, slot, on ? 1 : 0); };
    // "True" or "true" sets the byte; it is cleared first.
    auto flagOption = [&](const char* item, std::size_t slot) {
        // "TRUE" in capitals does not set this byte, unlike in switchOption. The result says
        // whether the key was there, not whether it was true.
        byte(slot, false);
        value = OptionText("MAIN_OPTIONS", item, found);
        if (found && (Contains(value, "True") || Contains(value, "true")))
            byte(slot, true);
        return found;
    };
    // Any spelling of true sets it, anything else clears it; missing leaves it.
    auto switchOption = [&](const char* item, std::size_t slot) {
        value = OptionText("OPTIONS", item, found);
        if (found)
            byte(slot, SaysTrue(value));
    };

    ReadIterationRate("Iteration rate not specified");
    WriteAt<int>(block_, kGsIterationRateCopy, ReadAt<int>(block_, kGsIterationRate));

    byte(kGsUnitsOption, true);
    value = OptionText("MAIN_OPTIONS", "UNITS", found);
    // The first letter decides: "KG" and "kilos" give 1, "LBS" or an empty text gives 0.
    if (found)
        byte(kGsUnitsOption, !value.empty() && (value[0] == 'K' || value[0] == 'k'));
    else
        viewer_.PostError("units kg or lbs not specified ", detail_.c_str(), "Defaulted to kg");

    // The captain's words are tested first, so a text with both LEFT and RIGHT gives 0. "F\O"
    // matches as well, because GetInitData has turned it into "F/O". Other words leave the slot
    // unchanged.
    value = UpperCase(OptionText("MAIN_OPTIONS", "PIC", found));
    if (!found)
        viewer_.PostError("Pilot In Command not specified", detail_.c_str(), "Default to Captain");
    else if (Contains(value, "CAPTAIN") || Contains(value, "LEFT"))
        WriteAt<int>(block_, kGsPilotInCommand, 0);
    else if (Contains(value, "F/O") || Contains(value, "FIRST") || Contains(value, "RIGHT"))
        WriteAt<int>(block_, kGsPilotInCommand, 1);

    bool anyJoystick = false;
    for (const DoubleItem& entry : kJoystickDoubles) {
        value = OptionText("JOY_STICK", entry.item, found);
        anyJoystick |= found;
        if (found && LengthIn(value, 2, 20))
            WriteAt<double>(block_, entry.slot, std::atof(value.c_str()));
    }
    for (const ButtonItem& entry : kJoystickButtons) {
        if (entry.initial >= 0)
            WriteAt<unsigned char>(block_, entry.slot, static_cast<unsigned char>(entry.initial));
        value = OptionText("JOY_STICK", entry.item, found);
        anyJoystick |= found;
        if (found && LengthIn(value, 1, 20))
            WriteAt<unsigned char>(block_, entry.slot, static_cast<unsigned char>(IntegerValue(value.c_str())));
    }
    for (const LeverItem& lever : kThrustLevers) {
        value = WithoutSpaces(OptionText("JOY_STICK", lever.item, found));
        anyJoystick |= found;
        // Z_AXIS is the choice unless another name matches exactly. The three bytes are cleared in
        // the loop and one is set after it, so a lever has just one axis: "SLDR_2" gives 0, 0, 1.
        std::size_t chosen = lever.first;
        for (std::size_t axis = 0; axis < std::size(kLeverAxes); ++axis) {
            byte(lever.first + axis, false);
            if (found && value == kLeverAxes[axis])
                chosen = lever.first + axis;
        }
        byte(chosen, true);
    }
    if (!anyJoystick)
        viewer_.PostError("Joy Stick parameters not specified", detail_.c_str(), "Default to standard");

    if (!flagOption("FULL_UPDATE", kGsFullUpdateOption))
        viewer_.PostError("Full graphic Update option not present", detail_.c_str(),
                          "Default to slower rate screen updates");
    if (!flagOption("STNDBY_SMOOTH", kGsStandbySmoothOption))
        viewer_.PostError("Smooth graphic update for Stndby Instr.option not present", detail_.c_str(),
                          "Default to slower rate Stndby updates");
    value = OptionText("MAIN_OPTIONS", "INIT_ENG", found);
    // A missing key turns this on, while a key with text other than "True" or "true" turns it off.
    byte(kGsInitAfterEngineStartOption, !found || Contains(value, "True") || Contains(value, "true"));
    if (!found)
        viewer_.PostError("Allow MCDU INIT entry after engine start option not present", detail_.c_str(),
                          "Default to allow MCDU INIT entry after engine start");

    // The missing value is written only when the key is absent. A text without a known keyword
    // keeps the slot as it was and still returns true, so no message is posted.
    auto keywordOption = [&](const char* item, std::size_t slot, const Keyword* first, const Keyword* last,
                             int missing) {
        value = UpperCase(OptionText("OPTIONS", item, found));
        if (!found) {
            WriteAt<int>(block_, slot, missing);
            return false;
        }
        for (const Keyword* k = first; k != last; ++k) {
            if (Contains(value, k->text)) {
                WriteAt<int>(block_, slot, k->value);
                break;
            }
        }
        return true;
    };
    if (!keywordOption("ENGINE", kGsEngineOption, std::begin(kEngines), std::end(kEngines), 3))
        viewer_.PostError("No engine specified in options file", detail_.c_str(), "Using generic engine model");
    if (!keywordOption("AIRCRAFT", kGsAircraftOption, std::begin(kAircraft), std::end(kAircraft), 10))
        viewer_.PostError("No aircraft specified in options file", detail_.c_str(), "Using A320 model");

    for (std::size_t i = 0; i < std::size(kCallOuts); ++i)
        switchOption(kCallOuts[i], kGsCallOut10Option - i);

    // All thresholds are set before any key is read, so a key that is missing or of unfit length
    // falls back to its start value, and the one without a key gets its only value.
    for (const GpwsItem& entry : kGpwsItems)
        WriteAt<double>(block_, entry.slot, entry.initial);
    for (const GpwsItem& entry : kGpwsItems) {
        if (!entry.item)
            continue;
        value = OptionText("OPTIONS", entry.item, found);
        if (found && LengthIn(value, 2, 20))
            WriteAt<double>(block_, entry.slot, std::atof(value.c_str()));
    }

    flagOption("AUTO_RUDDER", kGsAutoRudderOption);
    flagOption("AUTO_SAVE", kGsAutoSaveOption);
    // These switches have no start value here: a missing key keeps the byte the block already
    // holds.
    for (std::size_t i = 0; i < std::size(kDisplayOptionItems); ++i)
        switchOption(kDisplayOptionItems[i], kGsDisplayOptions + i);
    switchOption("EGPWS_FITTED", kGsEgpwsFittedOption);
    value = OptionText("OPTIONS", "EGPWS_RATE", found);
    if (found && LengthIn(value, 1, 20))
        WriteAt<int>(block_, kGsEgpwsRateOption, IntegerValue(value.c_str()));
    switchOption("TCAS_FITTED", kGsTcasFittedOption);
    switchOption("TCAS_CALLSIGN", kGsTcasCallsignOption);

    DeleteReader();
    return true;
}
