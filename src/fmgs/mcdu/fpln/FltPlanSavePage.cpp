/*
 * Takes a plan name from the scratchpad and writes the route to a file on request. Key presses
 * fill the name entry and the save request in the shared block through the key targets;
 * ShowPageData, which runs before the keys are processed, finds the request on the next frame and
 * calls SavePlan. Success clears both entries and shows a short confirmation, while failure keeps
 * them and shows the reason. InitialisePage must have set the targets before a key can store
 * anything, which Update sees to.
 */
#include "fmgs/mcdu/fpln/FltPlanSavePage.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/TextFunctions.h"
#include "shm/McduKeyRecord.h"

#include <cstring>
#include <filesystem>

namespace {

const char* const kRevisionSource =
    "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 FltPlanSavePage.cpp $Revision: 1.1 $";
const char* const kRevisionHeader =
    "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 FltPlanSavePage.h $Revision: 1.1 $";

constexpr int kNameKey = 1;
constexpr int kSaveKey = 2;
constexpr int kNameWidth = 12;
constexpr int kFailureRowWidth = 24;
// Failure rows start at characters 0, 25 and 50 and show up to 24 each, so characters 24 and 49
// fall between rows.
constexpr int kFailureRowStride = 25;

const std::int32_t kEntryKinds[6][2] = {
    {kEntryText, kEntryNone}, {kEntrySelect, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},   {kEntryNone, kEntryNone},
};

const char kBlankLines[12][kMcduTextSize] = {
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

}  // namespace

CFltPlanSavePage::CFltPlanSavePage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CFltPlanSavePage::~CFltPlanSavePage() = default;

void CFltPlanSavePage::SetPlanManagers(CRouteManager* routeOfPlan)
{
    route = routeOfPlan;
}

void CFltPlanSavePage::InitialisePage()
{
    std::memset(lskTarget, 0, sizeof lskTarget);
    if (fmcBlock != nullptr) {
        lskTarget[kNameKey] = &fmcBlock->flightPlanNameEntry;
        lskTarget[kSaveKey] = &fmcBlock->flightPlanSaveRequest;
    }
    pageInitialised = 1;
}

int CFltPlanSavePage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr)
        return id;
    if (pageInitialised == 0) {
        InitialisePage();
        // Saving stays off until a name is stored; ShowPageData sets this again every frame from
        // the name's valid flag.
        SetKeyEnabled(kSaveKey, false);
    }
    SendText(McduTitleRecord{"FLT PLAN SAVE", 16});
    SendTwelveLines(kBlankLines, 16);
    ShowPageData();
    SetScratchPad(scratchpadText);

    // The base's own key latch makes a held key act once.
    void* targets[kTargetKeys];
    // Working on a copy means that refusing a name removes its target for this frame alone;
    // lskTarget stays intact for the next try.
    std::memcpy(targets, lskTarget, sizeof targets);
    const bool fresh = keyReleased != 0 && key != 0;
    // A name the file system could misread is refused before it is stored.
    if (fresh && key == kNameKey && scratchpad.hasText != 0 && !CFltPlanAccess::IsSafePlanName(scratchpad.text)) {
        targets[kNameKey] = nullptr;
        FormatError();
    }
    const int next = ProcessKeyEvent(key, targets, nextPageId, id);
    // Any new key arms a save, but nothing is written unless a request is also valid. After a
    // failure the request stays valid, so this is what permits the retry.
    if (fresh)
        saveArmed = 1;
    keyReleased = key == 0 ? 1 : 0;
    return next;
}

void CFltPlanSavePage::ShowPageData()
{
    RoutePageInterface& f = *fmcBlock;
    McduTextItem name = MakeMcduText("", 0, 0, 8);
    ShowTextField(f.flightPlanNameEntry, name, kNameWidth);

    const bool named = f.flightPlanNameEntry.valid != 0;
    if (named) {
        SendText(MakeMcduText("<", 1, 0, 16));
        SendText(MakeMcduText("SAVE FLIGHT PLAN", 1, 1, 4));
    }
    SetKeyEnabled(kSaveKey, named);

    if (f.flightPlanSaveRequest.valid != 0) {
        if (saveArmed != 0) {
            // Disarmed before the attempt, so a failing save is not repeated every frame while its
            // request stands.
            saveArmed = 0;
            SetSideScratchFlag(side, 1);
            const bool saved = SavePlan();
            // The side's flag is lowered before the result is looked at, so it can't stay raised
            // after a failure.
            SetSideScratchFlag(side, 0);
            if (saved) {
                savedCounter = kSavedFrames;
                LogText(planFile.GetErrorText());
                f.flightPlanSaveRequest.valid = 0;
                // With the name gone as well, the next frame withdraws the save prompt and a
                // second save needs a new name.
                f.flightPlanNameEntry.valid = 0;
                saveFailed = 0;
            } else {
                SafeStrCopy(failureText, planFile.GetErrorText(), sizeof failureText);
                saveFailed = 1;
            }
        }
        if (saveFailed != 0)
            ShowFailure();
    } else {
        // Once the request is gone the failure no longer applies, so its text disappears.
        saveFailed = 0;
    }

    // The count starts in the frame of the save itself, so the confirmation is drawn for 10 frames
    // in all.
    if (savedCounter > 0) {
        SendText(MakeMcduText("FLIGHT PLAN SAVED", 4, 5, 20, false));
        --savedCounter;
    }
}

bool CFltPlanSavePage::SavePlan()
{
    RoutePageInterface& f = *fmcBlock;
    // The side's key record in force (the A320 fits have their own); the
    // host's folder text counts only when it ends within its field.
    const std::size_t record = McduKeyRecordOffset(GetFitCode(), side);
    char folder[kMcduKeySaveFolderSize + 1] = {};
    if (sharedMemory != nullptr)
        std::memcpy(folder, sharedMemory->raw + record + kMcduKeySaveFolder, kMcduKeySaveFolderSize);
    // The field's last byte must be zero, so a text that fills the field is refused instead of
    // being used cut short. Without shared memory the folder stays empty and ends here too.
    if (folder[kMcduKeySaveFolderSize - 1] != 0 || folder[0] == 0) {
        // The reason is stored in planFile because ShowPageData fetches the failure text from
        // there.
        planFile.SetError("CFltPlanSavePage::SavePlan", "No flight plan folder");
        return false;
    }
    char name[fmgs::kEntryTextSize + 1] = {};
    SafeStrCopy(name, f.flightPlanNameEntry.text, sizeof name);
    const std::string routes = (std::filesystem::path(folder) / "Routes").string();
    char path[1024];
    if (!planFile.MakePlanPath(routes.c_str(), name, path, sizeof path))
        return false;
    return planFile.SaveFlightPlan(path, route);
}

void CFltPlanSavePage::ShowFailure()
{
    const int length = static_cast<int>(strnlen(failureText, sizeof failureText));
    for (int part = 0; part < 3; ++part) {
        const int start = part * kFailureRowStride;
        // The first row is sent even when the text is empty; later rows stop where the text ends.
        // A length of 30 gives two rows, characters 0 to 23 and 25 to 29.
        if (part > 0 && length <= start)
            break;
        char row[kFailureRowWidth + 1] = {};
        if (start < length)
            SafeStrCopy(row, failureText + start, sizeof row);
        SendText(MakeMcduText(row, 2 + part, 0, 20));
    }
}
