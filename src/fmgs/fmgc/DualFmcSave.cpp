// Save and restore of both flight plans, and the name of the state file.
#include "fmgs/fmgc/CDualFmc.h"

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "foundation/BlockAccess.h"
#include "foundation/IniFileReader.h"
#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/FlightPlan.h"
#include "shm/FmgcDebugLayout.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace {

const char* const kActiveSection = "FMGS_ACT";
const char* const kSecondarySection = "FMGS_SEC";
constexpr int kNameFieldSize = 10;   // each part of the file name, with its end

const char* const kPhaseNames[] = {"UNKNOWN", "PREFLT", "TO", "CLB", "CRZ", "DES", "APP", "GA", "DONE"};
constexpr int kPhaseCount = static_cast<int>(sizeof kPhaseNames / sizeof kPhaseNames[0]);

static_assert(FlightPlanSaveExtras::kCounters == CMcduBasePage::kNameKinds);

// A crew-entered text as a part of a file name: at most size - 1 characters
// of the field, each kept only when it is A-Z or 0-9, so that no part can
// name a folder, climb out of one or carry a separator.
void FileNamePart(char* out, int size, const char* field, std::size_t fieldSize)
{
    int n = 0;
    for (std::size_t i = 0; i < fieldSize && field[i] != '\0' && n < size - 1; ++i) {
        const char c = field[i];
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        out[n++] = kept ? c : '_';
    }
    out[n] = '\0';
}

enum class Section { Missing, Unreadable, Readable };

// Every saved section carries its waypoint count; a section whose count is
// no whole number of the table cannot say what it holds.
Section ReadSection(Ini_File_Reader& reader, const char* section)
{
    char text[32] = {};
    if (!reader.GetStringNoSpaces(section, "WPTS", text, sizeof text))
        return Section::Missing;
    char* end = nullptr;
    errno = 0;
    const long count = std::strtol(text, &end, 10);
    while (end != text && (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n'))
        ++end;
    const bool whole = end != text && *end == '\0' && errno == 0;
    return whole && count >= 0 && count <= CRouteManager::kMaxWayPoints ? Section::Readable : Section::Unreadable;
}

bool HasSection(Ini_File_Reader& reader, const char* section)
{
    return ReadSection(reader, section) == Section::Readable;
}

} // namespace

void CDualFmc::GetFlightPhaseName(char* buffer, int size)
{
    if (buffer == nullptr || size < 1)
        return;
    const int phase = sharedMemory ? ReadAt<std::int32_t>(sharedMemory->raw, kGsFmgsPhase) : -1;
    SafeFormat(buffer, size, "%s", phase >= 0 && phase < kPhaseCount ? kPhaseNames[phase] : "");
}

void CDualFmc::MakeRestoreFileName(char* buffer, int size)
{
    if (buffer == nullptr || size < 1)
        return;
    char phase[kNameFieldSize];
    GetFlightPhaseName(phase, sizeof phase);
    char from[kNameFieldSize];
    char to[kNameFieldSize];
    FileNamePart(from, sizeof from, fmcData.fromIdent, sizeof fmcData.fromIdent);
    FileNamePart(to, sizeof to, fmcData.toIdent, sizeof fmcData.toIdent);
    char toWaypoint[kNameFieldSize] = "X";
    if (CWayPoint* w = TheRoute.GetWayPoint(1)) {
        char ident[waypoint::kIdentSize + 1];
        SafeStrCopy(ident, w->GetName(), sizeof ident);
        ReplaceChar(ident, '/', 'O');
        FileNamePart(toWaypoint, sizeof toWaypoint, ident, sizeof ident);
    }
    SafeFormat(buffer, size, "%s_%s_%s_%s_%d.qnf", from, to, phase, toWaypoint, frameCounter);
}

bool CDualFmc::SaveFlightPlans(SettingsFileClass* file)
{
    if (file == nullptr)
        return false;
    // Each write records its failure in the file's error text.
    file->SetErrorText("");
    bool ok = file->IsOpen();
    ok = file->WriteLine(" ") && ok;
    ok = file->WriteLine("[FMGS_ACT]") && ok;
    TheRoute.SaveFlightPlan(file);
    ok = file->WriteLine(" ") && ok;
    ok = file->WriteLine("[FMGS_SEC]") && ok;
    secRoute.SaveFlightPlan(file);
    file->Flush();
    return ok && file->GetErrorText()[0] == '\0';
}

bool CDualFmc::RestorePlan(SettingsFileClass* file, const char* section, CRouteManager& route,
                           CPerformanceManager& perf, RoutePageInterface& record)
{
    Ini_File_Reader reader;
    const bool present = reader.OpenFile(file->GetFileName()) && HasSection(reader, section);
    const bool restored = present && route.RestoreFlightPlan(file, section);
    // The restored block fuel is what was on board when the file was saved.
    record.blockFuel = record.fuelOnBoard;
    perf.SetZfw(record.zfwEntry.value);
    perf.MarkWeightsChanged();
    perf.SetFuelOnBoard(record.fuelOnBoard / 1000.0);
    perf.UpdateEfobIfValid();
    perf.ComputeWaypointEfob();
    perf.RefreshWeights();
    perf.ComputeApproachSpeeds();
    return restored;
}

bool CDualFmc::RestoreFlightPlans(SettingsFileClass* file)
{
    if (file == nullptr)
        return false;
    {
        // The model is reset only for a file that holds a plan to take.
        Ini_File_Reader reader;
        if (!reader.OpenFile(file->GetFileName())) {
            log.Write("CDualFmc::RestoreFlightPlans->Could not open %s", file->GetFileName());
            return false;
        }
        // The active plan is what the file is for: without it the secondary
        // alone would stand for a restore that lost the plan flown.
        const Section active = ReadSection(reader, kActiveSection);
        if (active != Section::Readable) {
            log.Write("CDualFmc::RestoreFlightPlans->%s active flight plan in %s",
                      active == Section::Missing ? "No" : "Unreadable", file->GetFileName());
            return false;
        }
        const Section secondary = ReadSection(reader, kSecondarySection);
        if (secondary == Section::Unreadable) {
            log.Write("CDualFmc::RestoreFlightPlans->Unreadable secondary flight plan in %s", file->GetFileName());
            return false;
        }
        // A section cut short or damaged is refused whole, before the reset:
        // the plans flown stay as they were.
        struct Check {
            const char* section;
            CRouteManager& route;
        };
        const Check checks[] = {{kActiveSection, TheRoute}, {kSecondarySection, secRoute}};
        for (const Check& c : checks) {
            if (c.section == kSecondarySection && secondary == Section::Missing)
                continue;
            char why[160] = {};
            if (!c.route.CheckSavedWayPoints(file->GetFileName(), c.section, why, sizeof why)) {
                log.Write("CDualFmc::RestoreFlightPlans->%s refused: %s", file->GetFileName(), why);
                SetError("CDualFmc::RestoreFlightPlans", why);
                return false;
            }
        }
    }
    ResetFmgs();
    // The reset empties the active plan only; the secondary plan read below
    // would otherwise be added to the one the model had.
    secRoute.ClearFlightPlan();
    fmcData.debugTextBuffer = static_cast<char*>(hostMessageBuffer);
    const bool active = RestorePlan(file, kActiveSection, TheRoute, perfManager, fmcData);
    // The pages' counters of generated names come with the active plan.
    if (active)
        CMcduBasePage::SetEntryCounters(TheRoute.GetSaveExtras().entryCounters);
    // The secondary plan keeps the ZFW of its own section; a file without
    // one leaves it empty.
    RestorePlan(file, kSecondarySection, secRoute, secPerfManager, secFmcData);
    for (CMcduManagement& m : mcdu)
        m.SetCurrentPage(McduPageId::kFlightPlan);
    return active;
}
