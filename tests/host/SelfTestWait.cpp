/*
 * Holds a script until display units have been drawn often enough, for wait-self-test and
 * wait-drawn. Run puts a mark into the format byte of the first unit it waits for and counts one
 * paint each time the mark is found overwritten. The unit that needs the most paints sets the
 * count for the whole wait. Observe keeps, from one call to the next, whether a unit has had power
 * at every look; Run uses that to leave units out of a self-test wait, so it can do so only after
 * Observe has seen the block.
 */
#include "SelfTestWait.h"

#include "HostErrors.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The position in kUnits is also the unit's power bit number, and its parity tells the side (even
// captain, odd first officer) for indexes 0 to 3. Reordering the table would break Powered,
// PaintsNeeded and Run.
struct Unit {
    const char* name;
    std::size_t record; // the record whose byte 14 the unit tests and whose byte 13 the manager writes
};

// By unit index.
const Unit kUnits[6] = {
    {"captain-pfd", kGsPfdRecord},
    {"fo-pfd", kGsPfdRecord + kGsPfdRecordSize},
    {"captain-nd", kGsNdRecord},
    {"fo-nd", kGsNdRecord + kGsNdRecordSize},
    {"upper-ecam", kGsEwdRecord},
    {"lower-ecam", kGsSdControlBlock},
};

// Both ends count: 200 - 100 + 1 = 101.
constexpr int kSelfTestDraws = 101;     // the counter falls from 200 to 100
constexpr int kRotationPositions = 10;  // rows 0 to 5 and 8 to 11
// Draws before a page surely has its record: a new SD page shows "PLEASE
// WAIT" first, and a draw may have begun before the record was written.
constexpr int kDrawsToTakeARecord = 3;
// Never a format the manager writes (0 to 11).
constexpr std::uint8_t kNotPainted = 0xFF;
// A program that paints does so many times a second.
constexpr double kNoPaintSeconds = 1.0;

// Tests the bit numbered like the unit in the unit's own record: fo-nd, index 3, needs mask 0x08
// in the second ND record.
bool Powered(const unsigned char* gs, int unit)
{
    const bool own = (ReadAt<std::uint8_t>(gs, kUnits[unit].record + kRecordPowerBits) & (1u << unit)) != 0;
    // The lower ECAM shows the SD only with the upper unit's bit 4 set too.
    if (unit == 5)
        return own && (ReadAt<std::uint8_t>(gs, kGsEwdRecord + kRecordPowerBits) & 0x10) != 0;
    return own;
}

// Matches the whole name, case included. An unknown name throws with the list of valid ones, so
// callers can index kUnits with the result unchecked.
int UnitIndex(const std::string& name)
{
    for (int i = 0; i < 6; ++i) {
        if (name == kUnits[i].name)
            return i;
    }
    std::string known;
    for (const Unit& u : kUnits)
        known += std::string(" ") + u.name;
    throw UsageError("no display unit " + name + "; units:" + known);
}

// Base 0 lets strtoll take 0x and leading-zero octal forms too, so "010" is 8. Empty text,
// trailing characters ("500ms") and negative values throw; 0 passes.
long long Integer(const std::string& text)
{
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    if (end == text.c_str() || *end != '\0' || value < 0)
        throw UsageError("not a time in ms: " + text);
    return value;
}

} // namespace

SelfTestWait::SelfTestWait(GenericSim block, PauseFor pause) : block_(std::move(block)), pause_(std::move(pause)) {}

int SelfTestWait::PaintsNeeded(int unit, int pilotInCommand, bool fullUpdate)
{
    const bool pfdOrNd = unit >= 0 && unit <= 3;
    // Pilot 0 pairs with even units and any other value with odd ones: with pilot 1, fo-nd (3)
    // gives false == false, so 101 paints, while captain-pfd (0) gives true == false, so 1010
    // without full update.
    const bool pilotSide = (unit % 2 == 0) == (pilotInCommand == 0);
    if (pfdOrNd && (fullUpdate || pilotSide))
        return kSelfTestDraws;
    // The ECAM units always end up here, whatever the option, as does the other side's PFD and ND
    // without it: 101 draws at one per turn of ten.
    return kSelfTestDraws * kRotationPositions;
}

void SelfTestWait::Observe(const unsigned char* gs)
{
    // Losing the block forgets the history, so the next block starts afresh.
    if (!gs) {
        observed_ = false;
        return;
    }
    for (int unit = 0; unit < 6; ++unit) {
        const bool powered = Powered(gs, unit);
        // The first look takes the power state as it is; later ones can only clear the flag. A
        // unit switched off and on again therefore stays false until the block goes away.
        poweredAllAlong_[unit] = powered && (!observed_ || poweredAllAlong_[unit]);
    }
    observed_ = true;
}

bool SelfTestWait::Run(const std::vector<std::string>& args)
{
    const std::string& command = args[0];
    if (command != "wait-self-test" && command != "wait-drawn")
        return false;
    const bool selfTest = command == "wait-self-test";
    if (args.size() < 3)
        throw UsageError(command + " needs UNIT... TIMEOUT_MS");
    const long long timeoutMs = Integer(args.back());
    // All names are checked before the block is touched, so a check-only run reports bad arguments
    // without needing a block.
    for (std::size_t i = 1; i + 1 < args.size(); ++i)
        UnitIndex(args[i]);
    if (checkOnly_)
        return true;
    unsigned char* gs = block_();
    const int pilot = ReadAt<std::int32_t>(gs, kGsPilotInCommand);
    const bool fullUpdate = ReadAt<std::uint8_t>(gs, kGsFullUpdateOption) != 0;
    std::vector<int> units;
    int paints = 0;
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        const int unit = UnitIndex(args[i]);
        const Unit& u = kUnits[unit];
        // The raw bit is tested rather than Powered, so that a lower ECAM lacking only the upper
        // unit's bit gets its own message below. Both failures come before the mark is written.
        if ((ReadAt<std::uint8_t>(gs, u.record + kRecordPowerBits) & (1u << unit)) == 0)
            throw Failure(std::string(u.name) + " is not powered: set bit " + std::to_string(unit)
                          + " of its record's power byte first");
        // With the upper ECAM unit unpowered the lower one shows the E/WD,
        // which tests the E/WD record's bit 5 instead.
        const unsigned word = ReadAt<std::uint16_t>(gs, kGsEcamSwitching + kEcamSwitchingWord);
        if (unit == 5 && (ReadAt<std::uint8_t>(gs, kGsEwdRecord + kRecordPowerBits) & 0x10) == 0 && word <= 10)
            throw Failure("lower-ecam shows the E/WD: set bit 4 of the E/WD record's power byte (ewd-header power) "
                          "to have it show the SD");
        // Only the self test can be skipped; wait-drawn needs new paints even from a unit that
        // never lost power.
        if (selfTest && observed_ && poweredAllAlong_[unit])
            continue;
        units.push_back(unit);
        const int needed = PaintsNeeded(unit, pilot, fullUpdate);
        // The division gives 1 or 10 paints per draw, hence 3 or 30 for wait-drawn. Paints serve
        // all units at once, so the maximum is taken, not the sum, and naming a unit twice changes
        // nothing.
        paints = std::max(paints, selfTest ? needed : needed / kSelfTestDraws * kDrawsToTakeARecord);
    }
    // Reached only by wait-self-test, since wait-drawn keeps at least one unit.
    if (units.empty()) {
        std::printf("wait-self-test: powered all along, no self test\n");
        std::fflush(stdout);
        return true;
    }

    // One paint: the manager has written the format byte over the mark.
    const std::size_t mark = kUnits[units.front()].record + kRecordFormatShown;
    // The deadline is fixed here and paints don't extend it; they only restart the one-second
    // limit through lastPaint.
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::milliseconds(timeoutMs);
    auto lastPaint = start;
    int seen = 0;
    // Put back when nothing paints, so that no program finds the mark.
    const std::uint8_t shown = ReadAt<std::uint8_t>(gs, mark);
    WriteAt<std::uint8_t>(gs, mark, kNotPainted);
    while (seen < paints) {
        const auto now = std::chrono::steady_clock::now();
        if (ReadAt<std::uint8_t>(gs, mark) != kNotPainted) {
            ++seen;
            lastPaint = now;
            // The last paint's format stays: no mark is left in the block.
            if (seen < paints)
                WriteAt<std::uint8_t>(gs, mark, kNotPainted);
            continue;
        }
        // With a timeout below 1000 ms and nothing painting, the deadline further down comes first
        // and the command fails instead of going on.
        if (std::chrono::duration<double>(now - lastPaint).count() >= kNoPaintSeconds) {
            WriteAt<std::uint8_t>(gs, mark, shown);
            // A program that got ready in this block but paints nothing has
            // not started its loop: the script would run in vain.
            if (ReadAt<std::uint8_t>(gs, kGsBannerDone) != 0)
                throw Failure(command + ": no paint for " + std::to_string(static_cast<int>(kNoPaintSeconds))
                              + " s after " + std::to_string(seen) + " of " + std::to_string(paints)
                              + ": the program is ready but draws nothing; its loop may not have been started "
                                "(click into the picture) or it has ended");
            std::printf("%s: no paint for %.0f s after %d of %d: no program draws the units\n", command.c_str(),
                        kNoPaintSeconds, seen, paints);
            std::fflush(stdout);
            return true;
        }
        if (now >= until) {
            WriteAt<std::uint8_t>(gs, mark, shown);
            throw Failure(command + ": " + std::to_string(seen) + " of " + std::to_string(paints)
                          + " paints in " + args.back() + " ms");
        }
        // Two paints within one sleep count as one, which can only lengthen the wait, never end it
        // early.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!pause_(0.0))
            return true;
    }
    if (selfTest)
        std::printf("wait-self-test: self test over after %d paints\n", paints);
    else
        std::printf("wait-drawn: drawn after %d paints\n", paints);
    std::fflush(stdout);
    return true;
}

const char* SelfTestWait::Usage()
{
    // The figures 101, 1010, 30, 3 and 1 s follow from the constants above and have to change with
    // them.
    return "Display-unit self test (GenericSim block):\n"
           "  wait-self-test UNIT... TIMEOUT_MS   wait until the program has drawn each powered UNIT\n"
           "                               (captain-pfd, fo-pfd, captain-nd, fo-nd, upper-ecam,\n"
           "                               lower-ecam) past its self test. A unit unpowered for 201\n"
           "                               draws or more shows \"SELF TEST IN PROGRESS\" for its next\n"
           "                               100 powered draws. The block does not say when that ends,\n"
           "                               so the host counts paints (each rewrites the format byte\n"
           "                               at +13 of the unit's record): 101 for the pilot-in-command\n"
           "                               side's PFD and ND (all four with the full-update option),\n"
           "                               1010 for any other unit (one draw a turn of a rotation of\n"
           "                               up to ten display positions). A unit powered when the host\n"
           "                               attached and at every command since needs none. It fails\n"
           "                               when a UNIT's power bit is clear, TIMEOUT_MS runs out, or\n"
           "                               nothing paints for 1 s although a program got ready in the\n"
           "                               block (its loop not started by a click into the picture);\n"
           "                               with no program it goes on after that second.\n"
           "  wait-drawn UNIT... TIMEOUT_MS   wait until the program has drawn each UNIT three times\n"
           "                               more, so that its page has taken the record written before,\n"
           "                               past a new SD page's PLEASE WAIT (30 paints for a unit in\n"
           "                               the rotation, 3 for one drawn on every paint); it fails and\n"
           "                               goes on as wait-self-test does.\n";
}
