/*
 * Draws the lines that several PERF phase pages share and holds their common state: the key latch,
 * the armed approach activation and the two plan managers. A page stores a prediction with
 * FillPrediction and later draws it with ShowPredictionLine; the zeros the first leaves when it
 * has no result make the second draw nothing. Code that reads the plan tests its pointers first,
 * so a page without a block or managers still draws its fixed texts.
 */
#include "fmgs/mcdu/pages/ClbDesPage.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/McduScreenBlock.h"

#include <cstring>

namespace {

// A preselection from this value on is a Mach number x 1000.
constexpr std::int32_t kMachPreselection = 400;

}  // namespace

CClbDesPage::CClbDesPage(const char* cppRevisionText, const char* hRevisionText)
    : CMcduBasePage(cppRevisionText, hRevisionText)
{
}

void CClbDesPage::SetPlanManagers(CRouteManager* routeManagerOfPlan, CPerformanceManager* perfManagerOfPlan)
{
    // The pointers are stored, not owned. Either may be null, because the methods here that use
    // them test them first.
    route = routeManagerOfPlan;
    perf = perfManagerOfPlan;
}

// ---- Page habits ----

int CClbDesPage::SecondaryId(int activeId) const
{
    if (!IsSecondaryPlan())
        return activeId;
    switch (activeId) {
    case McduPageId::kTakeOff: return McduPageId::kSecTakeOff;
    case McduPageId::kClimb: return McduPageId::kSecClimb;
    case McduPageId::kCruise: return McduPageId::kSecCruise;
    case McduPageId::kDescent: return McduPageId::kSecDescent;
    case McduPageId::kApproach: return McduPageId::kSecApproach;
    case McduPageId::kGoAround: return McduPageId::kSecGoAround;
    case McduPageId::kClimbWind: return McduPageId::kSecClimbWind;
    case McduPageId::kDescentWind: return McduPageId::kSecDescentWind;
    case McduPageId::kCruiseWind: return McduPageId::kSecCruiseWind;
    case McduPageId::kStepAlts: return McduPageId::kSecStepAlts;
    // An id without a case above comes back unchanged, so a new phase page needs its own case, or
    // its SEC instance would return the active plan's id.
    default:
        return activeId;
    }
}

int CClbDesPage::FlightPhase() const
{
    // Without the block the phase is 0, which range tests take as earlier than take-off and climb.
    return fmcBlock != nullptr ? fmcBlock->fmsInputs.phaseOfFlight : kPhaseUndetermined;
}

bool CClbDesPage::IsPageEntered(int ownActiveId) const
{
    // On a SEC instance the previous page carries a SEC id. Compared with the plain active id it
    // would not match, and each frame would count as an entry.
    return GetPreviousPage() != SecondaryId(ownActiveId);
}

void CClbDesPage::ShowPhaseTitle(const char* name, int ownPhase)
{
    McduTitleRecord title{};
    SafeFormat(title.text, sizeof title.text, "%s%s", IsSecondaryPlan() ? "SEC " : "", name != nullptr ? name : "");
    title.colour = FlightPhase() == ownPhase ? kMcduComputedData : kMcduTitlePrompt;
    SendText(title);
}

int CClbDesPage::RunKeyEvent(int key, int id)
{
    int result = id;
    if (fmcBlock == nullptr)
        return result;
    // A key held over several frames is processed in the first of them. With key 2 down for three
    // frames, frame one runs and sets keyReleased to 0, frames two and three are skipped, and a
    // frame with key 0 opens the latch again.
    if (keyReleased != 0 || key == 0) {
        RoutePageInterface& f = *fmcBlock;
        // costIndexField is a working copy that the key tables point to. Loading it just before
        // the event keeps a stale copy from overwriting the plan's value when it is written back
        // below.
        costIndexField.valid = f.costIndexEntered;
        costIndexField.value = f.costIndex;
        result = ProcessKeyEvent(key, lskTarget, nextPageId, id);
        f.costIndexEntered = costIndexField.valid;
        f.costIndex = costIndexField.value;
    }
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

int CClbDesPage::ActivateApproach(int result)
{
    if (IsSecondaryPlan())
        return result;  // the prompt is not offered on a SEC page
    if (approachArmed == 0) {
        approachArmed = 1;
        return result;
    }
    // Disarmed before leaving, so the next activation again needs two presses.
    approachArmed = 0;
    SetFmcUpdateFlag();
    return SecondaryId(McduPageId::kApproach);
}

void CClbDesPage::ShowApproachPrompts()
{
    // While armed, NEXT PHASE is not drawn. On a SEC page ShowActivateAppr writes nothing, so the
    // next phase prompt stands alone.
    if (approachArmed != 0) {
        ShowActivateApprConfirm();
    } else {
        ShowActivateAppr();
        ShowNextPhase();
    }
}

void CClbDesPage::Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine)
{
    SendText(MakeMcduText(text, row, column, colour, font, labelLine));
}

// ---- Line writers ----

void CClbDesPage::ShowPredToHeader()
{
    Write("PRED TO", 1, 11, kMcduTitlePrompt, true, true);
    Write("UTC      DIST", 2, 11, kMcduTitlePrompt, true, true);
}

void CClbDesPage::ShowPredictionLine(int row, double distance, std::int32_t time)
{
    // The negated comparison also turns away a NaN distance, which a plain "distance < 1.0" would
    // let through.
    if (time < 1 || !(distance >= 1.0))
        return;
    Write(FormatTimeHhmm(time), row, 11, kMcduEntry, false);
    char text[kMcduTextSize];
    SafeFormat(text, sizeof text, "% 3d", TruncateShown(distance * kMetresToNm));
    Write(text, row, 20, kMcduEntry, false);
}

void CClbDesPage::ShowManagedSpeed(bool font, bool star, double speed, double mach)
{
    Write("MANAGED", 2, 0, kMcduTitlePrompt, false, true);
    int column = 0;
    if (star) {
        Write("*", 2, 0, kMcduMandatory, true);
        column = 1;
    }
    char text[kMcduTextSize];
    // The column moves along with what is written. With the star and 280 kt, the star is at 0,
    // "280/" at 1 and the Mach at 5; without star and speed the Mach starts at 0.
    if (speed > 1.0) {
        SafeFormat(text, sizeof text, "%3d/", TruncateShown(speed * kKnotsPerMetrePerSecond));
        Write(text, 2, column, kMcduEntry, font);
        column += 4;
    }
    SafeFormat(text, sizeof text, ".%2d", TruncateShown(mach * 100.0));
    Write(text, 2, column, kMcduEntry, font);
}

void CClbDesPage::ShowManagedSpeed(bool star, double speed, double mach)
{
    ShowManagedSpeed(false, star, speed, mach);
}

void CClbDesPage::ShowActivateApprConfirm()
{
    if (IsSecondaryPlan())
        return;
    Write("ACTIVATE", 5, 0, kMcduMandatory, false, true);
    Write("*CONFIRM APPR PHASE", 5, 0, kMcduMandatory, true);
}

void CClbDesPage::ShowActivateAppr()
{
    if (IsSecondaryPlan())
        return;
    Write("ACTIVATE", 5, 0, kMcduEntry, false, true);
    char text[kMcduTextSize];
    SafeFormat(text, sizeof text, "%cAPPR PHASE", '{');
    Write(text, 5, 0, kMcduEntry, true);
}

void CClbDesPage::ShowPrevPhase()
{
    Write("PREV", 5, 0, kMcduTitlePrompt, false, true);
    Write("<PHASE", 5, 0, kMcduTitlePrompt, true);
}

void CClbDesPage::ShowNextPhase()
{
    Write("NEXT", 5, 19, kMcduTitlePrompt, false, true);
    Write("PHASE>", 5, 18, kMcduTitlePrompt, true);
}

void CClbDesPage::ShowManagedSelected()
{
    // Without the block the mode reads as SELECTED.
    const bool managed = fmcBlock != nullptr && fmcBlock->fmsInputs.guidanceBytes[kFmsFcuSpeedManagedByte] != 0;
    Write(managed ? "MANAGED" : "SELECTED", 0, 0, kMcduEntry, true);
}

void CClbDesPage::ShowExpedite()
{
    // The system's own spelling.
    Write("EXPEDIATE", 4, 0, kMcduTitlePrompt, false);
}

void CClbDesPage::ShowCostIndexField(const McduIntegerField& field)
{
    McduTextItem item = MakeMcduText("", 1, 0, kMcduEntry, true);
    ShowIntegerField(field, item, 3);
}

void CClbDesPage::ShowClimbPredToLevel()
{
    if (fmcBlock != nullptr)
        ShowFlightLevel(1, 19, fmcBlock->climbPredToAltitude);
}

void CClbDesPage::ShowEfob()
{
    if (fmcBlock == nullptr)
        return;
    Write("EFOB", 0, 20, kMcduTitlePrompt, false, true);
    // Without predictions the EFOB would be the fuel on board, read as none used.
    if (fmcBlock->predictionsUnavailable != 0) {
        Write("----", 0, 20, kMcduComputedData, true);
        return;
    }
    char text[kMcduTextSize];
    const double shown = fmcBlock->destinationEfob / 1000.0 * GetWeightUnitFactor();
    SafeFormat(text, sizeof text, "% 4.1f", shown);
    // From 10 t on the text would run past the last column and not be shown
    // at all: it loses its leading blank, then ends at the last column.
    const char* fitted = text[0] == ' ' && std::strlen(text) > 4 ? text + 1 : text;
    const int length = static_cast<int>(std::strlen(fitted));
    // Up to four characters start at column 20; longer texts move left. At a unit factor of 1,
    // 8200 gives " 8.2" and 12300 gives " 12.3", cut to "12.3", both at column 20. 105000 gives
    // "105.0", five characters, which start one column further left than a four-character text
    // with the same end.
    const int column = length > 4 ? kMcduScreenColumns - 1 - length : 20;
    Write(fitted, 0, column < 0 ? 0 : column, kMcduComputedData, true);
}

void CClbDesPage::ShowDestinationEta()
{
    if (route == nullptr)
        return;
    const CWayPoint* destination = route->GetDestinationWaypoint();
    if (destination == nullptr)
        return;
    // Holds five characters and the terminator. The dashes stay when the ETA is 0, which stands
    // for no prediction.
    char text[6] = "-----";
    const int eta = destination->GetEta();
    if (eta != 0)
        FormatTimeHh_mm(text, eta);
    Write(text, 0, 10, kMcduComputedData, true);
}

void CClbDesPage::ShowPreselectedSpeed(bool set, std::int32_t value)
{
    Write("PRESEL", 3, 1, kMcduTitlePrompt, false, true);
    if (!set) {
        Write("*[ ]", 3, 0, kMcduMandatory, true);
        return;
    }
    char text[kMcduTextSize];
    // One number carries both kinds: 250 is shown as "250", while 780 is divided by 10 and shown
    // as ".78". The size 4 leaves room for three characters and the terminator.
    if (value >= kMachPreselection)
        SafeFormat(text, 4, ".%2d", value / 10);
    else
        SafeFormat(text, 4, "%3d", value);
    Write(text, 3, 0, kMcduComputedData, true);
}

// ---- Operations ----

void CClbDesPage::FillPrediction(double altitude, fmgs::PredictionRecord& record)
{
    double distance = 0.0;
    int seconds = 0;
    // The performance manager takes the speed in knots.
    if (perf != nullptr && fmcBlock != nullptr &&
        perf->PredictToAltitude(altitude, record.speed * kKnotsPerMetrePerSecond, &distance, &seconds)) {
        record.distance = distance;
        // The manager gives the seconds still to fly, the record keeps a time of day: 300 s at
        // 36000 s is stored as 36300.
        record.time = seconds + fmcBlock->fmsInputs.timeOfDay;
        return;
    }
    // Cleared so that an earlier result does not stay on the page as if it were current.
    record.distance = 0.0;
    record.time = 0;
}

bool CClbDesPage::ReadSpeedEntry(const char* text, std::int32_t& value)
{
    // Read into a local first, so a refused entry leaves the caller's value as it was.
    int read = 0;
    if (!ReadSpeedOrMach(text, read))
        return false;
    value = read;
    return true;
}
