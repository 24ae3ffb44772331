/*
 * Turns the E/WD message commands into direct writes in the GenericSim block. Run picks the branch
 * from the first argument, adds up an offset (column, then line, then field) from the base that
 * genericSim_ returns, and stores one value for each FIELD VALUE pair. Names are looked up in the
 * small tables here, which FieldNames also lists for two of the three records. Nothing is kept
 * between commands apart from the function that gives the base.
 */
#include "MessageHostCommands.h"
#include "HostField.h"
#include "HostNumbers.h"

#include "HostErrors.h"

#include "foundation/BlockAccess.h"
#include "shm/EcamMessageBlock.h"
#include "shm/EwdEngineRecord.h"
#include "shm/GenericSimLayout.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using Block = EcamMessageBlock;

// A header field one byte wide; the offset counts from the start of its own block or record, so
// the caller adds that base.
struct ByteField {
    const char* name;
    std::size_t offset;
};

// Bytes of block 0's header (the display reads them there only) and the
// GenericSim flag that lets "ADV" show.
const ByteField kHeaderFields[] = {
    {"overflow-arrow", Block::kOverflowArrow},
    {"sts", Block::kSts},
    {"adv", Block::kAdv},
};
const ByteField kEwdHeaderFields[] = {
    {"update", EwdEngineRecord::kUpdateFlag},
    {"power", EwdEngineRecord::kPowerBits},
};

struct Named {
    const char* name;
    int value;
};
const Named kColours[] = {{"red", 1}, {"amber", 2}, {"cyan", 3}, {"green", 4}, {"white", 5}, {"magenta", 6}};
// One bit each, so that joined names combine by OR: "indent+centre" gives 0x81.
const Named kFlags[] = {{"indent", 0x01}, {"underline", 0x02}, {"frame", 0x04}, {"centre", 0x80}};

// The table is tried first and a text that matches no name is read as a number: "amber" gives 2,
// "7" gives 7. The comparison is exact, so names must be in lower case.
template <std::size_t N>
int ByName(const Named (&table)[N], const std::string& text)
{
    for (const Named& n : table) {
        if (text == n.name)
            return n.value;
    }
    return static_cast<int>(Integer(text));
}

// "underline+frame", or a number.
int Flags(const std::string& text)
{
    int flags = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = text.find('+', start);
        // For "underline+frame" the first pass takes the 9 characters before the plus (0x02), the
        // second starts at 10 (0x04), and the result is 0x06. On the last part plus is npos, and
        // substr cuts the oversized count to what is left.
        flags |= ByName(kFlags, text.substr(start, plus - start));
        if (plus == std::string::npos)
            return flags;
        start = plus + 1;
    }
}

std::size_t Column(const std::string& text)
{
    const long long column = Integer(text);
    if (column != 0 && column != 1)
        throw UsageError("column " + text + ": 0 (left) or 1 (right)");
    // The check comes before the cast because a negative number would turn into a huge unsigned
    // offset.
    return kGsEcamMessageBlock + kGsEcamMessageBlockSize * static_cast<std::size_t>(column);
}

std::size_t Line(const std::string& text)
{
    const long long line = Integer(text);
    if (line < 0 || line >= static_cast<long long>(Block::kLineCount))
        throw UsageError("line " + text + ": 0..7");
    return Block::Line(static_cast<std::size_t>(line));
}

} // namespace

// The base is not asked for here but in each command of Run, so the object can be built before the
// block is attached.
MessageHostCommands::MessageHostCommands(GenericSim genericSim) : genericSim_(std::move(genericSim)) {}

const char* MessageHostCommands::Usage()
{
    return "E/WD messages (column 0 left, 24 characters; column 1 right, 12):\n"
           "  ewd-header FIELD VALUE...    the E/WD record's update and power (bit 4 upper, 5 lower ECAM)\n"
           "  message COLUMN FIELD VALUE...   overflow-arrow, sts, adv (read in column 0 only);\n"
           "                               second-sim-flag: the GenericSim byte that lets ADV show\n"
           "  message-line COLUMN LINE FIELD VALUE...   line 0..7: text (23 characters shown),\n"
           "                               colour (red amber cyan green white magenta, or a code),\n"
           "                               flags (indent underline frame centre, joined by +, or a number)\n"
           "  message-clear COLUMN         every line and indication of the column\n";
}

std::vector<std::string> MessageHostCommands::FieldNames(const std::string& record)
{
    std::vector<std::string> names;
    if (record == "ewd-header") {
        for (const ByteField& f : kEwdHeaderFields)
            names.emplace_back(f.name);
    } else if (record == "message") {
        for (const ByteField& f : kHeaderFields)
            names.emplace_back(f.name);
        names.emplace_back("second-sim-flag");
    } else if (record == "message-line") {
        // These names repeat the if chain in Run and its error text; a new line field has to be
        // added in all three.
        names = {"text", "colour", "flags"};
    }
    return names;
}

// Reads args[0] at once, so the list must not be empty.
bool MessageHostCommands::Run(const std::vector<std::string>& args)
{
    const std::string& command = args[0];
    auto need = [&](std::size_t count) {
        if (args.size() < count + 1)
            throw UsageError(command + " needs " + std::to_string(count) + " argument(s)");
    };

    if (command == "ewd-header") {
        // The index given to NeedPairs is the one the loop starts at; the loop reads args[i + 1]
        // with no bound check of its own.
        NeedPairs(args, 1);
        unsigned char* record = genericSim_() + kGsEwdRecord;
        for (std::size_t i = 1; i < args.size(); i += 2)
            WriteAt(record, FindField(kEwdHeaderFields, args[i], "E/WD record header").offset,
                    static_cast<std::uint8_t>(Integer(args[i + 1])));
    } else if (command == "message") {
        need(1);
        NeedPairs(args, 2);
        unsigned char* gs = genericSim_();
        const std::size_t block = Column(args[1]);
        for (std::size_t i = 2; i < args.size(); i += 2) {
            const auto value = static_cast<std::uint8_t>(Integer(args[i + 1]));
            // This byte is addressed from the base of GenericSim, not from the column's block, so
            // both columns reach the same one.
            if (args[i] == "second-sim-flag")
                WriteAt(gs, kGsSecondSimFlag, value);
            else
                WriteAt(gs + block, FindField(kHeaderFields, args[i], "message block").offset, value);
        }
    } else if (command == "message-line") {
        need(2);
        NeedPairs(args, 3);
        unsigned char* line = genericSim_() + Column(args[1]) + Line(args[2]);
        for (std::size_t i = 3; i < args.size(); i += 2) {
            const std::string& field = args[i];
            const std::string& value = args[i + 1];
            if (field == "text") {
                // Cut to the field, zero-padded; a text that fills it has no terminator.
                std::memset(line + Block::kLineText, 0, Block::kLineTextSize);
                // The clearing above matters for a shorter text: without it "APU" written over
                // "ENG FAIL" would read "APU FAIL".
                std::memcpy(line + Block::kLineText, value.data(), std::min(value.size(), Block::kLineTextSize));
            } else if (field == "colour") {
                // The casts set the width stored: four bytes for the colour, one for the flags.
                WriteAt(line, Block::kLineColour, static_cast<std::int32_t>(ByName(kColours, value)));
            } else if (field == "flags") {
                WriteAt(line, Block::kLineFlags, static_cast<std::uint8_t>(Flags(value)));
            } else {
                throw UsageError("no field " + field + " in the message line; fields: text colour flags");
            }
        }
    } else if (command == "message-clear") {
        need(1);
        // Clears Block::kSize bytes, which include the header bytes as well as the lines.
        std::memset(genericSim_() + Column(args[1]), 0, Block::kSize);
    } else {
        return false;
    }
    return true;
}
