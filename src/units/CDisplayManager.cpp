/*
 * Runs the cockpit screens as one set: it works out which format each of the six switchable units
 * shows, then draws those units, the standby instruments and the data screen into one picture.
 * Initialise lays out the positions, builds a drawing context for each and records the offsets
 * into the GenericSim block; Draw does nothing until that has been done with a non-null block.
 * Each Draw selects the formats, writes them back to the block, plans a list of steps and runs
 * them, either in order or as one job per position on a thread pool. Besides the positions planned
 * on every paint, one visible position is added per paint in rotation. SetAircraftFit belongs
 * after Initialise, which puts the switching offsets back to the first fit.
 */
#include "units/CDisplayManager.h"

#include "display/CBaseDisplay.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "shm/GenericSimLayout.h"
#include "shm/PanelBlocks.h"
#include "shm/SharedBlocks.h"

#include <algorithm>

namespace {

const char* const kRevisionHeader = "%Z% DisplayManager QN-P-0001-03-1401 CDisplayManager.h $Revision: 1.7 $ ";
const char* const kRevisionSource = "%Z% DisplayManager QN-P-0001-03-1401 CDisplayManager.cpp $Revision: 1.1 $ ";

// Where each position sits in the main cockpit picture.
struct PositionPlace {
    // Top-left corner; y grows downwards, because FillPositions takes top from y and bottom from y
    // + height.
    int x;
    int y;
    int width;
    int height;
};
// The index in this table is the row number used throughout: in the planner's switch, in the unit
// set-up and for the row contexts. Moving an entry means changing those literals too. Rows 6 and 7
// have no unit and keep an empty rectangle.
constexpr PositionPlace kPlaces[CDisplayManager::kPositionCount] = {
    {17, 1807, 370, 370},   // captain PFD
    {2160, 1807, 370, 370}, // first-officer PFD
    {420, 1807, 370, 370},  // captain ND
    {1760, 1807, 370, 370}, // first-officer ND
    {1107, 2197, 370, 370}, // lower ECAM (SD)
    {1107, 1807, 370, 370}, // upper ECAM (E/WD)
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {838, 2240, 210, 250}, // data screen
    {936, 1900, 200, 200}, // standby attitude
    {836, 1820, 79, 79},   // standby airspeed
    {965, 1822, 78, 78},   // standby altimeter
};

// Side of the square the scale is measured against; see the worked value in Initialise.
constexpr double kDesignSquare = 800.0;

// The ECAM switching word at its two places, read directly by the ECAM format rules.
constexpr std::size_t kSwitchingWord = kGsEcamSwitching + kEcamSwitchingWord;
constexpr std::size_t kSwitchingWordA320 = kGsEcamSwitchingA320 + kEcamSwitchingWord;

// Selector values that move ECAM content to one side's ND. With any other value neither side gets
// it.
constexpr int kSelectorToCaptain = 7;
constexpr int kSelectorToFirstOfficer = 1;
// A switching word above this requests the SD.
constexpr unsigned kSwitchingSdAbove = 10;

// Highest format number that is still drawn; a PFD or ND position holding a larger one is left out
// of the plan.
constexpr int kLastFormat = 11;
constexpr int kFontSizeLimit = 1000; // tenths of a point

// Fits 10 to 13 use other offsets for the panel outputs, the switching word and the data screen
// inputs.
bool IsSecondFamilyFit(int fit)
{
    return fit >= 10 && fit <= 13;
}

// Either unit record, on one row's rectangle.
template <typename Record>
Record PlacedRecord(double scale, const DisplayPosition& position, CBaseDisplay* context, GenericSimBlock* genericSim)
{
    // Works for both record types because they share these field names; a field that only one of
    // them has, such as side, is filled in by the caller.
    Record record;
    record.scale = scale;
    record.left = position.left;
    record.top = position.top;
    record.right = position.right;
    record.bottom = position.bottom;
    record.context = context;
    record.genericSim = genericSim;
    return record;
}

} // namespace

// The four maps and the intruder store are all built on the same ndTables_, which is why map
// drawing needs turns when it is spread over threads. A negative thread count is raised to zero.
CDisplayManager::CDisplayManager(int drawThreads)
    : nd_{CNavDisplay(ndTables_), CNavDisplay(ndTables_)},
      altNd_{CNavDisplay(ndTables_), CNavDisplay(ndTables_)},
      intruderStore_(ndTables_),
      pool_(std::max(drawThreads, 0))
{
    // -1 marks an unused entry, so GetVisibleRow gives -1 before the first paint as well.
    for (int& entry : visibleList_)
        entry = -1;
    drawnRows_[0] = -1;
    SetSwitchingPointers(false);
}

// Defined here rather than in the header, so the members are destroyed where their full types are
// known.
CDisplayManager::~CDisplayManager() = default;

void CDisplayManager::RegisterRevisions()
{
    // The flag lives as long as the program, so the report is shared by all managers and not
    // repeated for each one.
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

// The order matters: positions come before the scale, fonts before the row contexts that copy the
// settings, row contexts before the units that receive pointers to them. PointRecords comes last
// and opens the way for Draw.
bool CDisplayManager::Initialise(unsigned char* trnShm, GenericSimBlock* genericSim, CBaseDisplay* context)
{
    genericSim_ = genericSim;
    trnShm_ = trnShm;
    context_ = context;
    SetSwitchingPointers(false);
    FillPositions();
    // Row 0 stands for all positions: 370 / 800 gives 0.4625, and the units on smaller rectangles
    // receive the same scale.
    scale_ = (positions_[0].right - positions_[0].left) / kDesignSquare;
    CreateFonts();
    // Every position draws through a context of its own, with the shared
    // one's fonts (made just above, and only here); units measure text
    // through the shared device context until the first paint.
    for (auto& row : rowContexts_) {
        // On a repeated call this destroys the old context, to which units may still point;
        // InitialiseUnits must therefore follow to hand out the new pointers. Without a shared
        // context the rows stay empty and RowDisplay returns null.
        row.reset();
        if (context_) {
            row = std::make_unique<RowContext>();
            row->display.TakeSettingsFrom(*context_);
            row->display.SetDCOnly(context_->GetDC());
        }
    }
    InitialiseUnits();
    PointRecords();
    return true;
}

// Stores each rectangle both as corner with size and as four edges. For row 0, x 17 and width 370
// give left 17 and right 387; y 1807 gives top 1807 and bottom 2177.
void CDisplayManager::FillPositions()
{
    for (int row = 0; row < kPositionCount; ++row) {
        DisplayPosition& p = positions_[row];
        p.row = row;
        p.x = kPlaces[row].x;
        p.y = kPlaces[row].y;
        p.width = kPlaces[row].width;
        p.height = kPlaces[row].height;
        p.left = p.x;
        p.top = p.y;
        p.right = p.x + p.width;
        p.bottom = p.y + p.height;
    }
}

void CDisplayManager::CreateFonts()
{
    // The sizes come from the block and the fonts belong to the shared context, so both are
    // needed.
    if (!context_ || !genericSim_)
        return;
    // CreateFonts takes the first seven entries, so kGsFontSizeCount must not drop below seven.
    // Each size is a 4-byte integer in the block, limited to 0..1000 before use.
    int sizes[kGsFontSizeCount];
    for (int i = 0; i < kGsFontSizeCount; ++i)
        sizes[i] = LimitInt(0, ReadInt(kGsFontSizes + 4 * static_cast<std::size_t>(i)), kFontSizeLimit);
    context_->CreateFonts(sizes[0], sizes[1], sizes[2], sizes[3], sizes[4], sizes[5], sizes[6]);
}

// Returns null for a row outside the table, and for any row while no shared context has been
// given. The pointer is good until the next Initialise.
CBaseDisplay* CDisplayManager::RowDisplay(int row) const
{
    if (row < 0 || row >= kPositionCount || !rowContexts_[row])
        return nullptr;
    return &rowContexts_[row]->display;
}

// The row gives the rectangle and the side gives the crew member, and the two are independent: the
// captain's ND is row 2 with side 0. The row is not checked here, so callers must pass one inside
// the table.
UnitInitRecord CDisplayManager::InitRecord(int row, int side, CBaseDisplay* context) const
{
    UnitInitRecord record = PlacedRecord<UnitInitRecord>(scale_, positions_[row], context, genericSim_);
    record.side = side;
    return record;
}

// Unlike InitRecord, this takes the context from the row itself.
UnitAreaRecord CDisplayManager::AreaRecord(int row) const
{
    return PlacedRecord<UnitAreaRecord>(scale_, positions_[row], RowDisplay(row), genericSim_);
}

void CDisplayManager::InitialiseUnits()
{
    // Every unit on its own row's rectangle; the unit index names the
    // physical display unit (and its power bit).
    sd_.SetUnitIndex(kUnitLowerEcam);
    // Rows 4 and 5 each carry two units, an SD and an E/WD, initialised on the same rectangle with
    // the same unit index. The format chosen for the paint decides which of the two draws.
    sd_.Initialise(AreaRecord(4));
    upperSd_.SetUnitIndex(kUnitUpperEcam);
    upperSd_.Initialise(AreaRecord(5));
    for (int side = 0; side < 2; ++side) {
        // The NDs draw through contexts of their own over their own canvas.
        UnitInitRecord record = InitRecord(2 + side, side, nullptr);
        // Only the maps, here and in the last loop, are given the second memory block.
        record.trnShm = trnShm_;
        nd_[side].SetUnitIndex(kUnitCaptainNd + side);
        nd_[side].Initialise(record);
    }
    ewd_.SetUnitIndex(kUnitUpperEcam);
    ewd_.Initialise(AreaRecord(5));
    lowerEwd_.SetUnitIndex(kUnitLowerEcam);
    lowerEwd_.Initialise(AreaRecord(4));
    for (int side = 0; side < 2; ++side) {
        pfd_[side].SetUnitIndex(kUnitCaptainPfd + side);
        pfd_[side].Initialise(InitRecord(side, side, RowDisplay(side)));
    }
    dataScreen_.Initialise(AreaRecord(8), 9);
    standbyAttitude_.Initialise(InitRecord(9, 0, RowDisplay(9)));
    standbyAirspeed_.Initialise(InitRecord(10, 0, RowDisplay(10)));
    standbyAltimeter_.Initialise(InitRecord(11, 0, RowDisplay(11)));
    for (int side = 0; side < 2; ++side) {
        // The alternates on the ND rows carry the ND's unit index although they show other
        // content. The self-test hand-over relies on this to see that they share a screen.
        altSd_[side].SetUnitIndex(kUnitCaptainNd + side);
        altSd_[side].Initialise(AreaRecord(2 + side));
        altEwd_[side].SetUnitIndex(kUnitCaptainNd + side);
        altEwd_[side].Initialise(AreaRecord(2 + side));
        altPfd_[side].SetUnitIndex(kUnitCaptainNd + side);
        altPfd_[side].Initialise(InitRecord(2 + side, side, RowDisplay(2 + side)));
    }
    for (int side = 0; side < 2; ++side) {
        UnitInitRecord record = InitRecord(side, side, nullptr);
        record.trnShm = trnShm_;
        // The mirror case: these maps sit on the PFD rows 0 and 1 and carry the PFD unit index.
        altNd_[side].SetUnitIndex(kUnitCaptainPfd + side);
        altNd_[side].Initialise(record);
    }
}

// Keeps byte offsets, not pointers, so each access is worked out from genericSim_ when it is made.
// Records that exist per side lie one after the other at a fixed distance.
void CDisplayManager::PointRecords()
{
    ewdRecord_ = kGsEwdRecord;
    for (int side = 0; side < 2; ++side) {
        const auto s = static_cast<std::size_t>(side);
        pfdRecord_[side] = kGsPfdRecord + kGsPfdRecordSize * s;
        ndRecord_[side] = kGsNdRecord + kGsNdRecordSize * s;
        messageBlock_[side] = kGsEcamMessageBlock + kGsEcamMessageBlockSize * s;
        fmaRecord_[side] = kGsFmaRecord + kGsFmaRecordStride * s;
    }
    sdControlBlock_ = kGsSdControlBlock;
    // This is the gate for SelectFormats, WriteFormats and Draw. The record accessors do not check
    // for a null block themselves and depend on it.
    recordsSet_ = genericSim_ != nullptr;
}

// Sets every offset that depends on the aircraft fit in one place, so the selector, the transfer
// bytes and the switching block cannot end up from different fits. The offsets are relative to the
// GenericSim block.
void CDisplayManager::SetSwitchingPointers(bool secondFit)
{
    secondFit_ = secondFit;
    // The ECAM/ND selector is in the clock panel's output block, the PFD/ND
    // transfer bytes in the EFIS display-management panels' output blocks.
    const std::size_t shift = secondFit ? kPanelOutputShift : 0;
    ecamNdSelector_ = kClockOutput + shift;
    efisBlock_[0] = kEfisDmcOutput + shift;
    efisBlock_[1] = kEfisDmcOutput + kEfisDmcOutputSize + shift;
    switchingBlock_ = secondFit ? kGsEcamSwitchingA320 : kGsEcamSwitching;
}

// Each side's main map and its alternate on the PFD screen must get the same resource, or the
// picture would change when the map moves across.
void CDisplayManager::SelectNdBitmaps(int captainResource, int firstOfficerResource)
{
    nd_[0].SelectBitmap(captainResource);
    altNd_[0].SelectBitmap(captainResource);
    nd_[1].SelectBitmap(firstOfficerResource);
    altNd_[1].SelectBitmap(firstOfficerResource);
}

void CDisplayManager::SetPfdDigitBitmaps(int first, int second)
{
    for (int side = 0; side < 2; ++side) {
        pfd_[side].SetDigitBitmaps(first, second);
        altPfd_[side].SetDigitBitmaps(first, second);
    }
}

// Passes the fit to all copies of a display, main and alternate, because switching can bring any
// of them onto a screen between two paints.
void CDisplayManager::SetAircraftFit(int fit)
{
    aircraftFit_ = fit;
    dataScreen_.SetAircraftFit(fit);
    CEwd* ewds[] = {&ewd_, &lowerEwd_, &altEwd_[0], &altEwd_[1]};
    for (CEwd* ewd : ewds)
        ewd->SetAircraftFit(fit);
    CSystemDisplay* sds[] = {&sd_, &upperSd_, &altSd_[0], &altSd_[1]};
    for (CSystemDisplay* sd : sds)
        sd->SetAircraftFit(fit);
    const bool second = IsSecondFamilyFit(fit);
    if (second) {
        CNavDisplay* nds[] = {&nd_[0], &nd_[1], &altNd_[0], &altNd_[1]};
        // The maps are told 10 for the whole range 10 to 13; the E/WDs, SDs and data screen
        // receive the actual number.
        for (CNavDisplay* nd : nds)
            nd->SetAircraftFit(10);
        CPfd* pfds[] = {&pfd_[0], &pfd_[1], &altPfd_[0], &altPfd_[1]};
        for (CPfd* pfd : pfds)
            pfd->SetA320VerticalSpeed();
    }
    SetSwitchingPointers(second);
}

// Only the pointer is handed to the four maps here, including those not being shown at the moment.
void CDisplayManager::SetNdTerrainData(const TerrainBitmapSet* set)
{
    CNavDisplay* nds[] = {&nd_[0], &nd_[1], &altNd_[0], &altNd_[1]};
    for (CNavDisplay* nd : nds)
        nd->SetTerrainData(set);
}

DisplayPoint CDisplayManager::GetUnitOrigin(int row) const
{
    if (row < 0 || row >= kPositionCount)
        return {0, 0};
    return {positions_[row].x, positions_[row].y};
}

unsigned char CDisplayManager::GetFormat(int unitIndex) const
{
    if (unitIndex < 0 || unitIndex >= kUnitCount)
        return 0;
    return formats_[unitIndex];
}

// Entries past the current count read as -1, since the list is cleared before it is refilled.
int CDisplayManager::GetVisibleRow(int entry) const
{
    if (entry < 0 || entry >= kPositionCount)
        return -1;
    return visibleList_[entry];
}

const DisplayPosition& CDisplayManager::GetPosition(int row) const
{
    // A static object, so that the reference returned for a bad row stays valid after the call.
    static const DisplayPosition none;
    if (row < 0 || row >= kPositionCount)
        return none;
    return positions_[row];
}

const CPfd& CDisplayManager::GetPfd(int unitIndex) const
{
    // Out-of-range numbers are pulled to the nearest unit: -3 gives pfd_[0], and 7 becomes 3 and
    // gives altPfd_[1].
    const int i = LimitInt(0, unitIndex, 3);
    return i < 2 ? pfd_[i] : altPfd_[i - 2];
}

const CNavDisplay& CDisplayManager::GetNavDisplay(int unitIndex) const
{
    const int i = LimitInt(0, unitIndex, 3);
    // The reverse of GetPfd: numbers 2 and 3 are the maps' home screens, while 0 and 1 give the
    // alternates that appear on the PFD screens.
    return i >= 2 ? nd_[i - 2] : altNd_[i];
}

const CEwd& CDisplayManager::GetEwd(int unitIndex) const
{
    // Returns the E/WD that would appear on the given unit, whether or not it is being shown; any
    // unit without a copy of its own gets the upper ECAM's.
    switch (unitIndex) {
    case kUnitCaptainNd:
    case kUnitFirstOfficerNd:
        return altEwd_[unitIndex - kUnitCaptainNd];
    case kUnitLowerEcam:
        return lowerEwd_;
    default:
        return ewd_;
    }
}

const CSystemDisplay& CDisplayManager::GetSd(int unitIndex) const
{
    switch (unitIndex) {
    case kUnitCaptainNd:
    case kUnitFirstOfficerNd:
        return altSd_[unitIndex - kUnitCaptainNd];
    case kUnitUpperEcam:
        return upperSd_;
    default:
        return sd_;
    }
}

// ---------------------------------------------------------------- block

const unsigned char* CDisplayManager::At(std::size_t offset) const
{
    // Gives an address inside the live block, so records read through it can change between two
    // reads. The block must not be null.
    return reinterpret_cast<const unsigned char*>(genericSim_) + offset;
}

const PfdRecord& CDisplayManager::Pfd(int side) const
{
    return *reinterpret_cast<const PfdRecord*>(At(pfdRecord_[side]));
}

const FmaRecord& CDisplayManager::Fma(int side) const
{
    return *reinterpret_cast<const FmaRecord*>(At(fmaRecord_[side]));
}

const StandbyRecord& CDisplayManager::Standby() const
{
    return *reinterpret_cast<const StandbyRecord*>(At(kGsStandbyRecord));
}

const NdRecord* CDisplayManager::Nd(int side) const
{
    return reinterpret_cast<const NdRecord*>(At(ndRecord_[side]));
}

const EwdEngineRecord* CDisplayManager::Ewd() const
{
    return reinterpret_cast<const EwdEngineRecord*>(At(ewdRecord_));
}

const SdControlBlock* CDisplayManager::SdBlock() const
{
    return reinterpret_cast<const SdControlBlock*>(At(sdControlBlock_));
}

// The column picks one of the two message blocks; an E/WD is given both.
const EcamMessageBlock* CDisplayManager::Messages(int column) const
{
    return reinterpret_cast<const EcamMessageBlock*>(At(messageBlock_[column]));
}

unsigned char CDisplayManager::ReadByte(std::size_t offset) const
{
    return ReadAt<unsigned char>(genericSim_, offset);
}

unsigned short CDisplayManager::ReadWord(std::size_t offset) const
{
    return ReadAt<unsigned short>(genericSim_, offset);
}

int CDisplayManager::ReadInt(std::size_t offset) const
{
    return ReadAt<int>(genericSim_, offset);
}

// ---------------------------------------------------------------- formats

void CDisplayManager::RefreshEcamNdTransfer()
{
    // The second fit holds the selector as a 4-byte integer at a fixed place, the first as a
    // single byte in the clock panel's output. Both are widened to int for the comparison.
    const int selector = secondFit_ ? ReadInt(kGsEcamNdSelectorA320)
                                    : ReadByte(ecamNdSelector_ + kClockOutEcamKnob);
    ecamNdTransfer_[0] = selector == kSelectorToCaptain;
    ecamNdTransfer_[1] = selector == kSelectorToFirstOfficer;
}

// The captain's and first officer's formats must be consecutive numbers, since the side is added
// to the captain's value.
unsigned char CDisplayManager::SelectPfdFormat(int side) const
{
    if (ReadByte(efisBlock_[side] + kEfisDmcOutPfdNdTransfer) != 0)
        return static_cast<unsigned char>(kFormatCaptainNd + side);
    return static_cast<unsigned char>(kFormatCaptainPfd + side);
}

// The tests run in order of priority. A dead PFD without transfer brings the PFD here; next comes
// ECAM content if the selector points to this side; then a transfer with a live PFD brings the
// PFD; otherwise the map stays. So with transfer set and the PFD dead, the map remains unless the
// selector asks for ECAM content.
unsigned char CDisplayManager::SelectNdFormat(int side)
{
    RefreshEcamNdTransfer();
    // Each side's PFD has its own bit: for side 1 a power byte of 2 means powered, and a byte of 1
    // means unpowered.
    const bool pfdPowered = (ReadByte(pfdRecord_[side] + kRecordPowerBits) >> side) & 1;
    const bool pfdNdTransfer = ReadByte(efisBlock_[side] + kEfisDmcOutPfdNdTransfer) != 0;
    if (!pfdPowered && !pfdNdTransfer)
        return static_cast<unsigned char>(kFormatCaptainPfd + side);
    if (ecamNdTransfer_[side]) {
        const unsigned char ecamPower = ReadByte(ewdRecord_ + kRecordPowerBits);
        const bool upperPowered = (ecamPower >> kUnitUpperEcam) & 1;
        const bool lowerPowered = (ecamPower >> kUnitLowerEcam) & 1;
        // The limit itself does not count: 10 is no request, 11 is one.
        const bool sdRequested = ReadWord(switchingBlock_ + kEcamSwitchingWord) > kSwitchingSdAbove;
        if (!upperPowered && !sdRequested && !lowerPowered)
            return kFormatEwd;
        return kFormatSd;
    }
    if (pfdNdTransfer && pfdPowered)
        return static_cast<unsigned char>(kFormatCaptainPfd + side);
    return static_cast<unsigned char>(kFormatCaptainNd + side);
}

// The E/WD keeps this unit unless the lower unit has no power and the SD is requested. A request
// in either fit's switching word is enough, whatever fit is set.
unsigned char CDisplayManager::SelectUpperEcamFormat() const
{
    const bool lowerPowered = (ReadByte(sdControlBlock_ + kRecordPowerBits) >> kUnitLowerEcam) & 1;
    const bool sdRequested =
        ReadWord(kSwitchingWord) > kSwitchingSdAbove || ReadWord(kSwitchingWordA320) > kSwitchingSdAbove;
    return (!lowerPowered && sdRequested) ? kFormatSd : kFormatEwd;
}

// Counterpart of the upper choice: the E/WD moves down when the upper unit has no power, but a
// request for the SD keeps the SD here.
unsigned char CDisplayManager::SelectLowerEcamFormat() const
{
    const bool upperPowered = (ReadByte(ewdRecord_ + kRecordPowerBits) >> kUnitUpperEcam) & 1;
    const bool sdRequested = ReadWord(kSwitchingWord) > kSwitchingSdAbove;
    return (!upperPowered && !sdRequested) ? kFormatEwd : kFormatSd;
}

void CDisplayManager::SelectFormats()
{
    if (!recordsSet_)
        return;
    // SelectNdFormat also refreshes ecamNdTransfer_, which is why it is not const like the other
    // selectors.
    formats_[kUnitCaptainNd] = SelectNdFormat(0);
    formats_[kUnitFirstOfficerNd] = SelectNdFormat(1);
    formats_[kUnitCaptainPfd] = SelectPfdFormat(0);
    formats_[kUnitFirstOfficerPfd] = SelectPfdFormat(1);
    formats_[kUnitLowerEcam] = SelectLowerEcamFormat();
    formats_[kUnitUpperEcam] = SelectUpperEcamFormat();
}

void CDisplayManager::WriteFormats()
{
    if (!recordsSet_)
        return;
    // Indexed by unit number, so the order of this table must match the kUnit constants. Each
    // format goes into the record that belongs to the screen, not to the content shown on it.
    const std::size_t records[kUnitCount] = {pfdRecord_[0], pfdRecord_[1], ndRecord_[0],
                                             ndRecord_[1],  ewdRecord_,    sdControlBlock_};
    for (int unit = 0; unit < kUnitCount; ++unit)
        WriteAt<unsigned char>(genericSim_, records[unit] + kRecordFormatShown, formats_[unit]);
}

// ---------------------------------------------------------------- drawing

void CDisplayManager::RebuildVisibleList(const DisplayRect& view)
{
    visibleCount_ = 0;
    for (int& entry : visibleList_)
        entry = -1;
    // Rows that merely touch the view's edge count as visible. The empty rows 6 and 7 can be
    // listed when the view covers the picture's origin; their turn in the rotation then adds
    // nothing.
    for (int row = 0; row < kPositionCount; ++row) {
        const DisplayPosition& p = positions_[row];
        // Wide arithmetic: the view comes from the dialog and may hold any int.
        const long long right = static_cast<long long>(p.x) + p.width;
        const long long bottom = static_cast<long long>(p.y) + p.height;
        if (view.right >= p.x && right >= view.left && bottom >= view.top && view.bottom >= p.y)
            visibleList_[visibleCount_++] = row;
    }
    viewLeft_ = view.left;
    viewTop_ = view.top;
}

// Formats are chosen before planning because the plan, the map turns and the choice of unit all
// read formats_. They are settled once here, so the drawing threads work from one consistent set.
void CDisplayManager::Draw(DisplayRect view, DeviceContext* dc)
{
    drawnCount_ = 0;
    drawnRows_[0] = -1;
    if (!recordsSet_)
        return;
    SelectFormats();
    WriteFormats();
    // The list is rebuilt only at the start of a round, so a new view takes effect when the
    // current round ends. With three visible rows the index runs 0, 1, 2 and back to 0.
    if (rotationIndex_ == 0)
        RebuildVisibleList(view);
    // For an empty list entry 0 is -1, which matches no case in the planner; the units planned on
    // every paint are still drawn.
    DrawMainUnits(dc, visibleList_[rotationIndex_]);
    // Wrap at the end of the list, an empty one included, so that the index
    // never leaves the table and an empty list is rebuilt on the next paint.
    if (rotationIndex_ + 1 >= visibleCount_)
        rotationIndex_ = 0;
    else
        ++rotationIndex_;
}

void CDisplayManager::NoteDrawn(int row)
{
    // Keeps one slot free for the closing -1, so a reader can stop there; rows beyond the capacity
    // are not recorded.
    if (drawnCount_ < static_cast<int>(sizeof drawnRows_ / sizeof drawnRows_[0]) - 1) {
        drawnRows_[drawnCount_++] = row;
        drawnRows_[drawnCount_] = -1;
    }
}

void CDisplayManager::DrawMainUnits(DeviceContext* dc, int row)
{
    // What the maps share is brought up to date once, before any draws.
    for (int side = 0; side < 2; ++side) {
        nd_[side].TrackActiveWaypoint(Nd(side));
        altNd_[side].TrackActiveWaypoint(Nd(side));
    }
    PlanSteps(row);
    // The contexts are prepared on the calling thread before any step runs, and the result decides
    // whether threads may be used at all.
    DrawSteps(dc, PrepareRowContexts(dc));
    // Once every map has drawn from the intruder table.
    intruderStore_.StoreIntruder(reinterpret_cast<const TcasFeed*>(At(kGsTcasIntruderStream)));
}

// ---------------------------------------------------------------- the paint's steps

void CDisplayManager::AddStep(Step step, int row)
{
    if (stepCount_ < kMaxSteps)
        steps_[stepCount_++] = {step, row, -1};
}

// Builds the list in the order serial drawing will use. The data screen, the sides and the
// standbys come first, then the row whose turn it is. A row can appear twice, for example the data
// screen when it is both due and next in rotation.
void CDisplayManager::PlanSteps(int row)
{
    stepCount_ = 0;
    if (IsDataScreenDue())
        AddStep(Step::DataScreen, 8);

    bool sideDrawn[2] = {false, false};
    // With this option both sides and the three standbys are drawn on every paint. Without it only
    // the side in command is, and the other side waits for its turn in the rotation.
    if (ReadByte(kGsFullUpdateOption) != 0) {
        for (int standby = 9; standby <= 11; ++standby)
            PlanStandby(standby);
        PlanPfdPosition(0);
        PlanNdPosition(0);
        PlanPfdPosition(1);
        PlanNdPosition(1);
        sideDrawn[0] = sideDrawn[1] = true;
    } else {
        // Any value other than 0 means the first officer's side, which keeps the index within
        // 0..1.
        const int side = ReadInt(kGsPilotInCommand) == 0 ? 0 : 1;
        PlanPfdPosition(side);
        PlanNdPosition(side);
        sideDrawn[side] = true;
    }
    // Skipped when both sides were drawn, because that branch has already planned the standbys.
    if (ReadByte(kGsStandbySmoothOption) != 0 && !(sideDrawn[0] && sideDrawn[1])) {
        for (int standby = 9; standby <= 11; ++standby)
            PlanStandby(standby);
    }

    switch (row) {
    case 0:
    case 1:
        // A side that is already in the plan is not added again when its row comes up.
        if (!sideDrawn[row])
            PlanPfdPosition(row);
        break;
    case 2:
    case 3:
        if (!sideDrawn[row - 2])
            PlanNdPosition(row - 2);
        break;
    case 4:
        if (formats_[kUnitLowerEcam] != kFormatEwd)
            formats_[kUnitLowerEcam] = kFormatSd;
        AddStep(Step::LowerEcam, 4);
        NoteDrawn(4);
        break;
    case 5:
        // This SD appears on the upper unit, so it takes the update flag from the record of that
        // unit, the E/WD's.
        upperSd_.SetUpdateFlag(ReadByte(ewdRecord_ + kRecordUpdateFlag));
        AddStep(Step::UpperEcam, 5);
        NoteDrawn(5);
        break;
    case 8:
        AddStep(Step::DataScreen, 8);
        NoteDrawn(8);
        break;
    case 9:
    case 10:
    case 11:
        PlanStandby(row);
        break;
    default:
        break;
    }

    // The units that may draw a map take the shared map tables in this order.
    turnCount_ = 0;
    // Turns are numbered from 0 without gaps in plan order; steps that draw no map keep -1. Here
    // the row serves directly as the unit number, so rows 0 to 3 must stay equal to the PFD and ND
    // unit constants.
    for (int i = 0; i < stepCount_; ++i) {
        PlannedStep& step = steps_[i];
        const bool pfdAsNd = step.step == Step::PfdPosition &&
                             (formats_[step.row] == kFormatCaptainNd || formats_[step.row] == kFormatFirstOfficerNd);
        // Tests for what is not a map, in line with the default branch in DrawNdPosition: any
        // other accepted format draws the map. The two must change together, or a map would draw
        // without a turn.
        const bool nd = step.step == Step::NdPosition && formats_[step.row] != kFormatCaptainPfd &&
                        formats_[step.row] != kFormatFirstOfficerPfd && formats_[step.row] != kFormatSd &&
                        formats_[step.row] != kFormatEwd;
        if (pfdAsNd || nd)
            step.turn = turnCount_++;
    }
}

void CDisplayManager::PlanStandby(int row)
{
    AddStep(Step::Standby, row);
    NoteDrawn(row);
}

void CDisplayManager::PlanPfdPosition(int side)
{
    if (formats_[kUnitCaptainPfd + side] > kLastFormat)
        return;
    AddStep(Step::PfdPosition, side);
    NoteDrawn(side);
}

void CDisplayManager::PlanNdPosition(int side)
{
    // The alternates get the flag of the ND's record before the format is checked, so all three
    // have the current value whichever of them is shown.
    const unsigned char updateFlag = ReadByte(ndRecord_[side] + kRecordUpdateFlag);
    altPfd_[side].SetUpdateFlag(updateFlag);
    altSd_[side].SetUpdateFlag(updateFlag);
    altEwd_[side].SetUpdateFlag(updateFlag);
    if (formats_[kUnitCaptainNd + side] > kLastFormat)
        return;
    AddStep(Step::NdPosition, 2 + side);
    NoteDrawn(2 + side);
}

// Gives each row its own view of the shared picture and returns true if all existing rows have
// one. That needs the paint's context to be the shared Cairo context with an image holding pixels.
// In any other case the rows are pointed back at the shared context, and drawing must then be
// serial.
bool CDisplayManager::PrepareRowContexts(DeviceContext* dc)
{
    if (!context_)
        return false;
    DeviceContext* shared = context_->GetDC();
    auto* cairo = dynamic_cast<CairoDeviceContext*>(shared);
    Image* picture = cairo && dc == shared ? cairo->GetImage() : nullptr;
    const unsigned char* pixels = picture ? picture->Data() : nullptr;
    bool own = pixels != nullptr;
    for (int index = 0; index < kPositionCount; ++index) {
        auto& row = rowContexts_[index];
        if (!own || !row)
            continue;
        // A position draws nothing past its own right and bottom edges, so
        // text running off one display cannot land on its neighbour in an
        // order that changes with the threads' timing.
        const DisplayPosition& p = positions_[index];
        // The views start at the picture's origin rather than at the position's corner, so units
        // keep using picture coordinates. For row 0 the view is 387 wide and 2177 high, given a
        // picture at least that large.
        const long long edgeRight = std::max<long long>(p.right, static_cast<long long>(p.x) + p.width);
        const long long edgeBottom = std::max<long long>(p.bottom, static_cast<long long>(p.y) + p.height);
        const int width = static_cast<int>(std::clamp<long long>(edgeRight, 1, picture->Width()));
        const int height = static_cast<int>(std::clamp<long long>(edgeBottom, 1, picture->Height()));
        // A view is kept from paint to paint as long as the pixel buffer, size and stride are the
        // same. A new buffer makes it stale even when the size is equal.
        if (row->viewPixels == pixels && row->view.Width() == width && row->view.Height() == height &&
            row->view.Stride() == picture->Stride())
            continue;
        // The context lets go of the view before the view is replaced. Clearing viewPixels as well
        // means that a failed attempt is not mistaken for a valid view next time.
        row->dc.Attach(nullptr);
        row->viewPixels = nullptr;
        if (!row->view.CreateView(*picture, width, height)) {
            // One failure turns off separate contexts for the whole paint, as the rows must not be
            // split between views and the shared context.
            own = false;
            continue;
        }
        row->viewPixels = pixels;
        row->dc.Attach(&row->view);
    }
    for (auto& row : rowContexts_) {
        if (!row)
            continue;
        if (own) {
            // Drawing through a view must be noted in the same change record as drawing through
            // the shared context.
            row->dc.TrackChanges(cairo->GetTrackedChanges());
            row->display.SetDCOnly(&row->dc);
        } else {
            row->display.SetDCOnly(shared);
        }
    }
    return own;
}

// Names the unit a step will draw, by the same format tests as the drawing methods below; a change
// there must be made here too. The data screen and the standbys give null and so take no part in
// the self-test hand-over.
CBaseDisplayHead* CDisplayManager::StepUnit(const PlannedStep& step)
{
    switch (step.step) {
    case Step::PfdPosition: {
        const unsigned char format = formats_[kUnitCaptainPfd + step.row];
        if (format == kFormatCaptainNd || format == kFormatFirstOfficerNd)
            return &altNd_[step.row];
        return &pfd_[step.row];
    }
    case Step::NdPosition: {
        const int side = step.row - 2;
        switch (formats_[kUnitCaptainNd + side]) {
        case kFormatCaptainPfd:
        case kFormatFirstOfficerPfd:
            return &altPfd_[side];
        case kFormatSd:
            return &altSd_[side];
        case kFormatEwd:
            return &altEwd_[side];
        default:
            return &nd_[side];
        }
    }
    case Step::LowerEcam:
        return formats_[kUnitLowerEcam] == kFormatEwd ? static_cast<CBaseDisplayHead*>(&lowerEwd_) : &sd_;
    case Step::UpperEcam:
        return formats_[kUnitUpperEcam] == kFormatSd ? static_cast<CBaseDisplayHead*>(&upperSd_) : &ewd_;
    default:
        return nullptr;
    }
}

// The self-test belongs to the screen, not to what it shows: a display that
// comes onto a unit takes the test state the one before it left there.
void CDisplayManager::HandOverSelfTests()
{
    for (int i = 0; i < stepCount_; ++i) {
        CBaseDisplayHead* head = StepUnit(steps_[i]);
        const int unit = head ? head->GetUnitIndex() : -1;
        if (unit < 0 || unit >= kUnitCount)
            continue;
        // If the captain's ND screen goes from map to SD, altSd_[0] takes the state of nd_[0], as
        // both carry the same unit index. On the first showing there is nothing to take over.
        if (shownOnUnit_[unit] != nullptr && shownOnUnit_[unit] != head)
            head->TakeSelfTestFrom(*shownOnUnit_[unit]);
        shownOnUnit_[unit] = head;
    }
}

void CDisplayManager::DrawSteps(DeviceContext* dc, bool ownContexts)
{
    const auto target = [&](int row) -> DeviceContext* { return ownContexts ? &rowContexts_[row]->dc : dc; };
    // Runs before any thread starts, since it changes units and the shownOnUnit_ table without a
    // lock.
    HandOverSelfTests();
    // The serial path passes no turn: plan order is already turn order. It is required without own
    // contexts, because the steps would then share one device context.
    if (!ownContexts || serialDrawing_ || pool_.GetThreadCount() == 0) {
        for (int i = 0; i < stepCount_; ++i)
            RunStep(steps_[i], target(steps_[i].row));
    } else {
        // One job a position, its steps in their order; the units with a
        // map first, in the order of their turns, then the rest.
        jobCount_ = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < stepCount_; ++i) {
                const PlannedStep& step = steps_[i];
                // The first pass picks the steps with a turn, the second the others. In a full
                // update with normal formats the plan is rows 9, 10, 11, 0, 2, 1, 3, and the jobs
                // become 2, 3, 9, 10, 11, 0, 1.
                if ((step.turn >= 0) != (pass == 0))
                    continue;
                RowJob* job = nullptr;
                // Steps on the same row go into one job, so two threads never draw on one row's
                // context or unit at the same time.
                for (int j = 0; j < jobCount_ && !job; ++j)
                    if (jobs_[j].row == step.row)
                        job = &jobs_[j];
                if (!job) {
                    job = &jobs_[jobCount_++];
                    job->row = step.row;
                    job->count = 0;
                }
                if (job->count < static_cast<int>(sizeof job->steps / sizeof job->steps[0]))
                    job->steps[job->count++] = i;
            }
        }
        // A position's steps stay in their order whichever pass found them.
        // Waking a helper costs about what drawing a display without a map
        // does: only the maps beside the first are worth one, and the other
        // positions go to whichever thread is free first.
        int mapJobs = 0;
        for (int j = 0; j < jobCount_; ++j) {
            std::sort(jobs_[j].steps, jobs_[j].steps + jobs_[j].count);
            for (int k = 0; k < jobs_[j].count; ++k) {
                if (steps_[jobs_[j].steps[k]].turn >= 0) {
                    ++mapJobs;
                    break;
                }
            }
        }
        // The number of turns must be announced before the pool starts, since the jobs refer to it
        // through their turn numbers.
        ndTables_.BeginTurns(turnCount_);
        // Jobs are handed over by index and read jobs_ and steps_, which stay unchanged while the
        // pool runs. With two map jobs the last argument is 1, with one or none it is 0.
        pool_.Run(jobCount_, [&](int index) {
            const RowJob& job = jobs_[index];
            for (int k = 0; k < job.count; ++k) {
                const PlannedStep& step = steps_[job.steps[k]];
                if (step.turn >= 0) {
                    // The turn object lives for exactly one step, and the map receives a pointer
                    // to it while it draws.
                    NdSharedTables::Turn turn(ndTables_, step.turn);
                    RunStep(step, target(step.row), &turn);
                } else {
                    RunStep(step, target(step.row));
                }
            }
        }, std::max(mapJobs - 1, 0));
    }
    if (ownContexts) {
        // Drawn through the views: the picture's own surface is told.
        if (Image* picture = context_->GetDC()->GetImage())
            picture->MarkDirty();
    }
}

// The data screen and the standbys ignore the target, as they draw through the row display they
// were given in Initialise. The turn is null in serial drawing and for steps without a map.
void CDisplayManager::RunStep(const PlannedStep& step, DeviceContext* target, NdSharedTables::Turn* turn)
{
    switch (step.step) {
    case Step::DataScreen:
        dataScreen_.Draw();
        break;
    case Step::Standby:
        DrawStandbyRow(step.row);
        break;
    case Step::PfdPosition:
        DrawPfdPosition(target, step.row, turn);
        break;
    case Step::NdPosition:
        DrawNdPosition(target, step.row - 2, turn);
        break;
    case Step::LowerEcam:
        DrawLowerEcam(target);
        break;
    case Step::UpperEcam:
        DrawUpperEcam(target);
        break;
    }
}

// ---------------------------------------------------------------- the units

void CDisplayManager::DrawStandbyRow(int row)
{
    switch (row) {
    case 9:
        standbyAttitude_.Draw(Standby());
        break;
    case 10:
        standbyAirspeed_.Draw(Standby());
        break;
    default:
        standbyAltimeter_.Draw(Standby());
        break;
    }
}

void CDisplayManager::DrawPfdPosition(DeviceContext* dc, int side, NdSharedTables::Turn* turn)
{
    const unsigned char format = formats_[kUnitCaptainPfd + side];
    // Either side's map format leads to this side's own map, so the side always comes from the
    // position and not from the format.
    if (format == kFormatCaptainNd || format == kFormatFirstOfficerNd)
        altNd_[side].Draw(Nd(side), dc, turn);
    else
        pfd_[side].Update(Pfd(side), Fma(side));
}

void CDisplayManager::DrawNdPosition(DeviceContext* dc, int side, NdSharedTables::Turn* turn)
{
    switch (formats_[kUnitCaptainNd + side]) {
    case kFormatCaptainPfd:
    case kFormatFirstOfficerPfd:
        altPfd_[side].Update(Pfd(side), Fma(side));
        break;
    case kFormatSd:
        altSd_[side].Update(SdBlock(), dc);
        break;
    case kFormatEwd:
        // Alternates read the same E/WD record and message blocks as the main unit, so moving the
        // content to another screen does not change its source.
        altEwd_[side].Update(Ewd(), Messages(0), Messages(1), dc);
        break;
    default:
        nd_[side].Draw(Nd(side), dc, turn);
        break;
    }
}

void CDisplayManager::DrawLowerEcam(DeviceContext* dc)
{
    if (formats_[kUnitLowerEcam] == kFormatEwd)
        lowerEwd_.Update(Ewd(), Messages(0), Messages(1), dc);
    else
        sd_.Update(SdBlock(), dc);
}

void CDisplayManager::DrawUpperEcam(DeviceContext* dc)
{
    if (formats_[kUnitUpperEcam] == kFormatSd)
        upperSd_.Update(SdBlock(), dc);
    else
        ewd_.Update(Ewd(), Messages(0), Messages(1), dc);
}

// Call this once per paint: it overwrites the remembered bytes, so a second call would no longer
// see a change.
bool CDisplayManager::IsDataScreenDue()
{
    unsigned char page = 0;
    unsigned char up = 0;
    unsigned char down = 0;
    bool due = false;
    // Fits outside 7 to 13 are never due, and the remembered bytes fall back to zero for them.
    if (aircraftFit_ >= 7 && aircraftFit_ <= 13) {
        const std::size_t inputs = IsSecondFamilyFit(aircraftFit_) ? kGsDataScreenInputsA320 : kGsDataScreenInputs;
        page = ReadByte(inputs + kDataScreenStep);
        up = ReadByte(inputs + kDataScreenUp);
        down = ReadByte(inputs + kDataScreenDown);
        // A release too: the display sees every change of its bytes, so
        // the next press is an edge again.
        due = up != 0 || down != 0 || page != lastDataScreenPage_ || up != lastDataScreenUp_ ||
              down != lastDataScreenDown_;
    }
    lastDataScreenPage_ = page;
    lastDataScreenUp_ = up;
    lastDataScreenDown_ = down;
    return due;
}
