/*
 * Draws one navigation display by sending the mode in its record to one of five pages or the
 * engine display, then laying texts, time box and heading flag over it. Initialise settles where
 * drawing goes: through a context supplied in the record, or through one the unit owns over an
 * off-screen picture that SelectBitmap provides. Draw lends the maps their turn at the shared
 * tables, DrawUnit checks power and copies an off-screen picture out, and DrawPage does the
 * drawing between. Nothing is drawn through DrawPage until Initialise has run.
 */
#include "units/CNavDisplay.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "display/QnBitMap.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/ViewInitialise.h"
#include "shm/NdFmBlock.h"
#include "shm/SharedBlocks.h"

#include <climits>

namespace {

const char* const kRevisionHeader = "%Z% NavDisplay QN-P-0001-03-1600 CNavDisplay.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% NavDisplay QN-P-0001-03-1600 CNavDisplay.cpp $Revision: 1.5 $";

const char* const kViewerOwnContext = "ND QN-P-0001-03-1600 Local Clipped Version ";
const char* const kViewerSharedContext = "ND QN-P-0001-03-1600 Main Display Version ";

// Time box and heading flag, in design units of the message lines.
constexpr int kTimeBoxLeft = 250;
constexpr int kTimeBoxWidth = 80;
constexpr int kTimeBoxDown = 250;
constexpr int kTimeBoxHeight = 20;
// Added without ScaleLength, so it stays 2 at every scale, unlike the four box values above.
constexpr int kTimeTextInset = 2;
constexpr double kHeadingFlagDown = 200.0;

constexpr double kTimeStep = 0.01;

} // namespace

// The five pages take the same tables by reference, so the tables have to outlive this unit.
// CDisplayManager keeps that order by declaring ndTables_ ahead of its units.
CNavDisplay::CNavDisplay(NdSharedTables& tables)
    : ilsPage_(std::make_unique<DisplayIls>(tables)),
      vorPage_(std::make_unique<DisplayVor>(tables)),
      navPage_(std::make_unique<DisplayNav>(tables)),
      archPage_(std::make_unique<DisplayArch>(tables)),
      planPage_(std::make_unique<DisplayPlan>(tables))
{
    timeStep_ = kTimeStep;
}

CNavDisplay::~CNavDisplay()
{
    // The picture goes before the context that draws into it.
    memoryDc_.Attach(nullptr);
}

void CNavDisplay::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionHeader, kRevisionSource});
}

void CNavDisplay::RegisterPageRevisions()
{
    // One flag serves all units: the first one initialised reports its pages and later ones return
    // at once.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // The engine display reports its own when it is laid out.
    ilsPage_->RegisterRevisions();
    vorPage_->RegisterRevisions();
    navPage_->RegisterRevisions();
    archPage_->RegisterRevisions();
    planPage_->RegisterRevisions();
}

// Mode 32 has no entry here because the engine display is no map page, so callers must test for
// null.
CStandardHsi* CNavDisplay::GetPage(int mode)
{
    switch (mode) {
    case kModeRoseVor: return vorPage_.get();
    case kModeRoseIls: return ilsPage_.get();
    case kModeArc: return archPage_.get();
    case kModeRoseNav: return navPage_.get();
    case kModePlan: return planPage_.get();
    default: return nullptr;
    }
}

// The record is changed in place when it brings no context, and everything laid out afterwards
// reads the changed values. Place and size are therefore taken from it first.
void CNavDisplay::Initialise(UnitInitRecord& record)
{
    RegisterRevisions();
    RegisterPageRevisions();
    SetGenericSim(record.genericSim);
    // Kept to 0 or 1 because it later multiplies the per-side record sizes; another value would
    // read outside the two sides' records.
    side_ = LimitInt(0, record.side, 1);
    width_ = SaturatingSpan(record.left, record.right);
    height_ = SaturatingSpan(record.top, record.bottom);
    originX_ = record.left;
    originY_ = record.top;

    if (record.context) {
        ownContext_ = false;
    } else {
        // The unit and its pages then draw at the origin of the off-screen picture.
        ownedContext_ = std::make_unique<CBaseDisplay>();
        // The context is tied to memoryDc_ before any picture exists; SelectBitmap attaches the
        // picture to that same object.
        ownedContext_->SetDC(&memoryDc_, record.genericSim);
        record.context = ownedContext_.get();
        // A unit 600 wide at left 400 now spans 0 to 600 for its pages, while originX_ keeps the
        // 400 that the final copy needs.
        record.left = 0;
        record.top = 0;
        record.right = width_;
        record.bottom = height_;
        ownedContext_->SetFontScale(record.scale);
        ownContext_ = true;
    }
    SetContext(record.context);

    const DisplayRect area = {record.left, record.top, record.right, record.bottom};
    SetArea(area);
    // The cleared rectangle reaches kBorder beyond the area on each side: 0 to 600 becomes -2 to
    // 602. The saturating sums keep coordinates near the int limits from wrapping.
    SetClearRect({SaturatingAdd(area.left, -kBorder), SaturatingAdd(area.top, -kBorder),
                  SaturatingAdd(area.right, kBorder), SaturatingAdd(area.bottom, kBorder)});

    messageLine1_.SetPosition(UnitPlacement(record, 100, 10, 35, 40));
    messageLine1_.SetColour(kGreen);
    messageLine2_.SetPosition(UnitPlacement(record, 100, 10, 20, 90));
    messageLine2_.SetColour(kAmber);

    // The pages must come after the context choice above, since they take both the context and the
    // rectangle from the record.
    ilsPage_->Initialise(record);
    vorPage_->Initialise(record);
    navPage_->Initialise(record);
    archPage_->Initialise(record);
    planPage_->Initialise(record);
    UnitAreaRecord engineArea;
    engineArea.scale = record.scale;
    engineArea.left = record.left;
    engineArea.top = record.top;
    engineArea.right = record.right;
    engineArea.bottom = record.bottom;
    engineArea.context = record.context;
    engineArea.genericSim = record.genericSim;
    engineDisplay_.SetLayout(engineArea);

    DisplayPoint anchor;
    messageLine1_.GetLeftCentre(anchor);
    timeBox_.left = SaturatingAdd(anchor.x, -messageLine2_.ScaleLength(kTimeBoxLeft));
    timeBox_.right = SaturatingAdd(timeBox_.left, messageLine2_.ScaleLength(kTimeBoxWidth));
    timeBox_.top = SaturatingAdd(anchor.y, messageLine2_.ScaleLength(kTimeBoxDown));
    timeBox_.bottom = SaturatingAdd(timeBox_.top, messageLine2_.ScaleLength(kTimeBoxHeight));

    ViewInitialise viewer;
    viewer.PostText(ownContext_ ? kViewerOwnContext : kViewerSharedContext);

    initialised_ = 1;
    navPage_->SetSide(side_);
    archPage_->SetSide(side_);
    planPage_->SetSide(side_);

    // Halfway across the area and 200 design units down: 600 wide at the picture origin with scale
    // 1.5 gives (300, 300).
    headingFlag_.x = SaturatingAdd(record.left, SaturatingSpan(record.left, record.right) / 2);
    headingFlag_.y = SaturatingAdd(record.top, SaturateToInt(record.scale * kHeadingFlagDown));
}

void CNavDisplay::SelectBitmap(int resourceId)
{
    Image picture;
    if (!QnBitMap::LoadResource(resourceId, picture) || picture.Empty()) {
        // The canvas is blank: without a registered picture the unit makes it.
        if (!picture.Create(kCanvasSize, kCanvasSize)) {
            // Leaving here keeps the previous picture attached, as nothing has been detached yet.
            return;
        }
    }
    // Detached before the move because memoryDc_ draws into bitmap_, whose contents are about to
    // be replaced; it is attached again once the new picture is in place.
    memoryDc_.Attach(nullptr);
    bitmap_ = std::move(picture);
    memoryDc_.Attach(&bitmap_);
}

void CNavDisplay::TrackActiveWaypoint(const NdRecord* record)
{
    navPage_->TrackActiveWaypoint(record);
}

void CNavDisplay::SetTerrainData(const TerrainBitmapSet* set)
{
    navPage_->SetTerrainData(set);
    archPage_->SetTerrainData(set);
}

void CNavDisplay::SetTerrainDataEx(const TerrainBitmapSet* set, unsigned char flag)
{
    navPage_->SetTerrainDataEx(set, flag);
    archPage_->SetTerrainDataEx(set, flag);
}

const NdRecord* CNavDisplay::SideRecord() const
{
    GenericSimBlock* block = GetGenericSim();
    if (!block) {
        return nullptr;
    }
    return reinterpret_cast<const NdRecord*>(block->raw + kGsNdRecord +
                                             kGsNdRecordSize * static_cast<std::size_t>(side_));
}

// The turn belongs to the caller and is set for this call only, so the maps are put back to none
// before returning.
void CNavDisplay::Draw(const NdRecord* record, DeviceContext* target, NdSharedTables::Turn* turn)
{
    SetMapsTurn(turn);
    DrawUnit(record, target);
    SetMapsTurn(nullptr);
}

void CNavDisplay::SetMapsTurn(NdSharedTables::Turn* turn)
{
    // All five maps get the turn because the mode is not read until DrawPage.
    for (MapDisplay* map : {&ilsPage_->GetMap(), &vorPage_->GetMap(), &navPage_->GetMap(), &archPage_->GetMap(),
                            &planPage_->GetMap()}) {
        map->SetTurn(turn);
    }
}

void CNavDisplay::DrawUnit(const NdRecord* record, DeviceContext* target)
{
    if (suspended_ || !context_ || !record) {
        return;
    }
    const bool drawable =
        ClearAndCheckPower(clearRect_, IsPowered(ReadAt<unsigned char>(record, NdRecord::kPowerBits)));
    if (ownContext_) {
        if (drawable) {
            DrawPage(record, &memoryDc_);
        }
        // The copy is made even when the page was not drawn, so the main picture takes over what
        // the power check left instead of keeping an old page. Without a target the page stays in
        // the off-screen picture.
        if (target) {
            target->BitBlt(originX_, originY_, width_, height_, &memoryDc_, 0, 0, Rop::SrcCopy);
        }
    } else if (drawable) {
        DrawPage(record, target);
    }
}

void CNavDisplay::DrawPage(const NdRecord* record, DeviceContext* /*dc*/)
{
    if (!initialised_) {
        return;
    }
    // The unit's own update flag is not consulted, only the record's.
    if (ReadAt<unsigned char>(record, NdRecord::kUpdateFlag) == 0) {
        DrawNoDataMark();
        return;
    }
    mode_ = ReadAt<int>(record, NdRecord::kMode);
    modeDetector_.SetInt(mode_);
    // Another change during the countdown starts it again at the full count.
    if (modeDetector_.Changed()) {
        modeChangeCounter_ = kModeChangeDraws;
    }

    // Each page updates from the side's own ND record, not from the argument;
    // the PLAN page also takes the side's centre-waypoint Unique Id.
    const NdRecord* own = SideRecord();
    const int mode = modeDetector_.GetInt();
    switch (mode) {
    case kModeRoseVor:
        vorPage_->Update(own);
        break;
    case kModeRoseIls:
        ilsPage_->Update(own);
        break;
    case kModeArc:
        archPage_->Update(own);
        break;
    case kModeRoseNav:
        navPage_->Update(own);
        break;
    case kModePlan:
        // SideRecord is null only without a block, so this one test covers the block read below as
        // well.
        if (own) {
            const GenericSimBlock* block = GetGenericSim();
            planPage_->Update(own, ReadAt<short>(block->raw, kGsPlanCentreWaypoint +
                                                                 2 * static_cast<std::size_t>(side_)));
        }
        break;
    case kModeEngineDisplay:
        if (const GenericSimBlock* block = GetGenericSim()) {
            // The engine record has one fixed place in the block, the same for both sides.
            engineDisplay_.Update(reinterpret_cast<const EwdEngineRecord*>(block->raw + kGsEwdRecord));
        }
        break;
    default:
        break;
    }

    // Held at 0 once run out, so that it never wraps however long the unit runs.
    if (modeChangeCounter_ > 0) {
        --modeChangeCounter_;
    }
    // Tested after the decrement: a change sets 20, this draw sees 19, and the text shows for 19
    // draws, the last at 1.
    if (modeChangeCounter_ > 0) {
        if (const MapDisplay* map = MapOf(mode)) {
            DrawModeChange(*map);
        } else {
            // Modes without a map have no range text to avoid, so the title keeps its normal
            // place.
            messageLine1_.DrawTitle("MODE CHANGE", false);
        }
    }

    const CStandardHsi* page = GetPage(mode);
    if (page && page->IsPartialFlagSet()) {
        messageLine2_.SetColour(kAmber);
        messageLine2_.DrawTitle("MAP PARTIALLY DISPLAYED", false);
    }

    DrawTimeBox();

    if (ReadAt<int>(record, NdRecord::kHeadingStatus) != 0) {
        context_->DrawTextCentred(headingFlag_, "HDG", kBlack, kRed, kFontEcam);
    }
}

const MapDisplay* CNavDisplay::MapOf(int mode) const
{
    switch (mode) {
    case kModeRoseVor: return &vorPage_->GetMap();
    case kModeRoseIls: return &ilsPage_->GetMap();
    case kModeArc: return &archPage_->GetMap();
    case kModeRoseNav: return &navPage_->GetMap();
    case kModePlan: return &planPage_->GetMap();
    default: return nullptr;
    }
}

// The map centres "RANGE CHANGE" above its centre; on the PLAN page and the
// roses that is over message line 1: while it shows, "MODE CHANGE" goes
// down just below it.
void CNavDisplay::DrawModeChange(const MapDisplay& map)
{
    const char* const text = "MODE CHANGE";
    const char* const range = "RANGE CHANGE";
    const DisplayPoint at = messageLine1_.GetTitlePoint();
    const DisplayPoint centre = map.GetRangeChangePoint();
    const int rangeWidth = context_->TextWidth(SdTitle::kTitleFont, range);
    const int rangeLeft = SaturatingAdd(centre.x, -rangeWidth / 2);
    const int rangeBottom = SaturatingAdd(centre.y, context_->TextHeight(SdTitle::kTitleFont, range));
    const int right = SaturatingAdd(at.x, context_->TextWidth(SdTitle::kTitleFont, text));
    const int bottom = SaturatingAdd(at.y, context_->TextHeight(SdTitle::kTitleFont, text));
    // The two text rectangles must overlap in both directions; edges that merely touch do not
    // count. Say the range text covers x 240 to 360 and y 200 to 216, and this text x 260 to 360
    // from y 205: they meet, and it moves to y 216. Once the range countdown is 0 it stays at 205.
    const bool meet = map.GetRangeChangeCountdown() > 0 && at.x < SaturatingAdd(rangeLeft, rangeWidth) &&
                      rangeLeft < right && at.y < rangeBottom && centre.y < bottom;
    context_->DrawTextXY(at.x, meet ? rangeBottom : at.y, text, kBlack, kGreen, SdTitle::kTitleFont);
}

void CNavDisplay::DrawTimeBox()
{
    const GenericSimBlock* block = GetGenericSim();
    if (!block) {
        return;
    }
    // Four characters of the side's flight-management block: hh:mm.
    const std::size_t time = kGsNdFmBlock + kGsNdFmBlockSize * static_cast<std::size_t>(side_) + NdFmBlock::kTime;
    const char* digits = TextAt(block, time);
    // The colon and the terminator are supplied here, so the block needs neither: 1, 4, 3, 5
    // becomes 14:35.
    const char text[6] = {digits[0], digits[1], ':', digits[2], digits[3], '\0'};
    context_->DrawLinedText(SaturatingAdd(timeBox_.left, kTimeTextInset), timeBox_.top, text, kGrey, kGreen,
                            kItemFont213);
}
