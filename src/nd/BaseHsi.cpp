#include "nd/BaseHsi.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdRecord.h"
#include "shm/SharedBlocks.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% BaseHsi QN6101 BaseHsi.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% BaseHsi QN6101 BaseHsi.cpp $Revision: 1.1 $";

std::size_t NdRecordOf(int side)
{
    return kGsNdRecord + kGsNdRecordSize * static_cast<std::size_t>(side);
}

std::size_t NdFmBlockOf(int side)
{
    return kGsNdFmBlock + kGsNdFmBlockSize * static_cast<std::size_t>(side);
}

constexpr std::size_t Common(std::size_t field)
{
    return kGsNdCommonBlock + field;
}

int ClampedRouteCount(const void* genericSim)
{
    const int count = ReadAt<short>(genericSim, Common(NdCommonBlock::kRouteCount));
    return std::clamp(count, 0, HsiWaypoint::kRouteSlots);
}

} // namespace

BaseHsi::BaseHsi(NdSharedTables& tables) : CBaseDisplayItem(kRevisionSource, kRevisionHeader), tables_(tables)
{
    tables_.ClearRoute();
}

BaseHsi::~BaseHsi() = default;

void BaseHsi::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
    DisplayRadioData::RegisterRevisions();
    DisplayNavPointer::RegisterRevisions();
}

void BaseHsi::AttachSharedMemory(GenericSimBlock* genericSim)
{
    tables_.Shared().genericSim = genericSim;
}

void BaseHsi::SetTerrainGrid(unsigned char* trnShm)
{
    tables_.Shared().trnShm = trnShm;
}

void BaseHsi::SetSide(int side)
{
    if (side == 0 || side == 1) {
        side_ = side;
    }
}

void BaseHsi::SetScale(double scale)
{
    scale_ = Limit(0.0, scale, 1.0);
}

int BaseHsi::Scale(int units) const
{
    return SaturateToInt(units * scale_);
}

void BaseHsi::LayoutRadioData(int x0, int y0)
{
    const auto x = [this, x0](int units) { return SaturatingAdd(x0, Scale(units)); };
    const auto y = [this, y0](int units) { return SaturatingAdd(y0, Scale(units)); };
    radioData_.Layout(x(40), y(666), x(75), y(812), 0, scale_);
    radioData_.Layout(x(640), y(666), x(675), y(812), 1, scale_);
    NavPointerPlacement placement;
    placement.first = {x(400), y(600)};
    placement.second = {x(400), y(358)};
    placement.arcLength = Scale(510);
    placement.roseLength = Scale(250);
    placement.headSize1 = Scale(35);
    placement.headSize2 = Scale(38);
    pointers_.SetPlacement(placement);
}

void BaseHsi::ReadSharedMemory(GenericSimBlock* genericSim)
{
    if (!genericSim) {
        return;
    }
    NdSharedTables::Tables& tables = Tables();
    const unsigned char* gs = genericSim->raw;
    const std::size_t fm = NdFmBlockOf(side_);
    std::memcpy(tables.fmMessages, gs + fm + NdFmBlock::kMessageArea, sizeof tables.fmMessages);
    std::memcpy(&tables.fmTcas, gs + fm + NdFmBlock::kTcasFeed, sizeof tables.fmTcas);
    std::memcpy(&tables.fmTerrain, gs + fm + NdFmBlock::kTerrain, sizeof tables.fmTerrain);

    std::memcpy(&toWaypoint_, gs + Common(NdCommonBlock::kToWaypoint), sizeof toWaypoint_);

    const int version = ReadAt<int>(gs, Common(NdCommonBlock::kRouteVersion));
    if (version != routeVersionSeen_) {
        routeVersionSeen_ = version;
        std::memcpy(tables.live, tables_.Staging(), sizeof tables.live);
        tables.liveCount = ClampedRouteCount(gs);
    }

    std::memcpy(&streamed_, gs + kGsStreamedWaypoint, sizeof streamed_);
    StoreStreamedWaypoint();

    // A deleted route hides at once; the next one shows with its version.
    if (ReadAt<short>(gs, Common(NdCommonBlock::kRouteCount)) <= 0) {
        tables.liveCount = 0;
    }

    std::memcpy(tables.todA, gs + Common(NdCommonBlock::kTodValuesA), sizeof tables.todA);
    std::memcpy(tables.todB, gs + Common(NdCommonBlock::kTodValuesB), sizeof tables.todB);
    tables.crossTrackNm = ReadAt<float>(gs, Common(NdCommonBlock::kCrossTrackError)) * kMetresToNm;

    StoreExtraRecord(reinterpret_cast<const NdExtraRecord*>(gs + Common(NdCommonBlock::kExtraRecord)));

    levelArcLongitude_ = ReadAt<float>(gs, Common(NdCommonBlock::kLevelArcLongitude));
    levelArcLatitude_ = ReadAt<float>(gs, Common(NdCommonBlock::kLevelArcLatitude));
    interceptLongitude_ = ReadAt<float>(gs, Common(NdCommonBlock::kInterceptLongitude));
    interceptLatitude_ = ReadAt<float>(gs, Common(NdCommonBlock::kInterceptLatitude));
    arrowLatitude_ = ReadAt<float>(gs, Common(NdCommonBlock::kArrowLatitude));
    arrowLongitude_ = ReadAt<float>(gs, Common(NdCommonBlock::kArrowLongitude));
    arrowKind_ = ReadAt<int>(gs, Common(NdCommonBlock::kArrowKind));

    tables.genericSim = genericSim;

    std::memcpy(tables.ndFlags, gs + NdRecordOf(side_) + NdRecord::kLateralModeFlag, sizeof tables.ndFlags);
    crossTrackForm_ = ReadAt<unsigned char>(gs, fm + NdFmBlock::kCrossTrackForm);

    std::memcpy(&commonBlock_, gs + kGsNdCommonBlock, sizeof commonBlock_);
    std::memcpy(&terrain_, gs + fm + NdFmBlock::kTerrain, sizeof terrain_);

    ReadTcasStatus(genericSim);
    if (turn_) {
        turn_->KeepCopy();
    }
}

void BaseHsi::ReadTcasStatus(const GenericSimBlock* genericSim)
{
    if (!genericSim) {
        return;
    }
    const std::size_t feed = NdFmBlockOf(side_) + NdFmBlock::kTcasFeed;
    std::memcpy(tcasFeed_.raw + TcasFeed::kStatusBytes, genericSim->raw + feed + TcasFeed::kStatusBytes,
                TcasFeed::kStatusBytesSize);
    WriteAt(tcasFeed_.raw, TcasFeed::kDisplayMode, ReadAt<int>(genericSim->raw, feed + TcasFeed::kDisplayMode));
}

void BaseHsi::StoreIntruder(const TcasFeed* feed)
{
    NdSharedTables::Tables& tables = Tables();
    if (!feed) {
        return;
    }
    const int index = ReadAt<int>(feed->raw, TcasFeed::kIndex);
    if (index < 0 || index >= kIntruderSlots) {
        return;
    }
    if (index == 0 && lastIntruderIndex_ != 0) {
        std::memcpy(tables.previousIntruders, tables.intruders, sizeof tables.previousIntruders);
        std::memset(tables.intruders, 0, sizeof tables.intruders);
    }
    lastIntruderIndex_ = index;
    tables.lastIntruderIndex = index;
    tables.intruders[index] = *feed->Intruder();
}

void BaseHsi::StoreExtraRecord(const NdExtraRecord* record)
{
    if (!record) {
        return;
    }
    const int kind = record->raw[NdExtraRecord::kKind];
    const unsigned char* payload = record->raw + NdExtraRecord::kPayload;
    if (kind >= NdExtraRecord::kFirstSymbolKind && kind < NdExtraRecord::kFirstSymbolKind + NdExtraRecord::kSymbolSlots) {
        std::memcpy(&extraSymbols_[kind - NdExtraRecord::kFirstSymbolKind], payload, sizeof(ExtraSymbolPayload));
    } else if (NdExtraRecord::IsLineKind(kind)) {
        std::memcpy(&extraLines_[kind], payload, sizeof(ExtraLinePayload));
    }
}

void BaseHsi::StoreStreamedWaypoint()
{
    const unsigned slot = ReadAt<unsigned short>(streamed_.raw, HsiWaypoint::kSlot);
    if (slot < static_cast<unsigned>(kRouteSlots)) {
        tables_.Staging()[slot] = streamed_;
    }
}

int BaseHsi::GetWaypointCount() const
{
    return Tables().liveCount;
}

bool BaseHsi::GetWaypoint(int index, HsiWaypoint& out) const
{
    if (index < 0 || index >= GetWaypointCount()) {
        return false;
    }
    out = Tables().live[index];
    return true;
}

bool BaseHsi::FindWaypoint(int uniqueId, HsiWaypoint& out) const
{
    const NdSharedTables::Tables& tables = Tables();
    if (uniqueId < 0) {
        return false;
    }
    const int count = GetWaypointCount();
    for (int i = 0; i < count; ++i) {
        if (ReadAt<short>(tables.live[i].raw, HsiWaypoint::kUniqueId) == uniqueId) {
            out = tables.live[i];
            return true;
        }
    }
    return false;
}

bool BaseHsi::FindWaypointByKind(int kind, HsiWaypoint& out) const
{
    const NdSharedTables::Tables& tables = Tables();
    const int count = GetWaypointCount();
    for (int i = 0; i < count; ++i) {
        if (ReadAt<int>(tables.live[i].raw, HsiWaypoint::kKind) == kind) {
            out = tables.live[i];
            return true;
        }
    }
    return false;
}

bool BaseHsi::IsLateralModeFlagSet() const
{
    return Tables().ndFlags[0] != 0;
}

bool BaseHsi::GetSymbolColourFlag() const
{
    return Tables().ndFlags[1] != 0;
}

int BaseHsi::GetHoldState() const
{
    return ReadAt<int>(commonBlock_.raw, NdCommonBlock::kHoldState);
}

void BaseHsi::GetHoldEntryRecord(void* buffer, std::size_t length) const
{
    if (buffer) {
        std::memcpy(buffer, commonBlock_.raw + NdCommonBlock::kHoldEntry, std::min(length, HoldEntryRecord::kSize));
    }
}

bool BaseHsi::GetToWaypointData(ToWaypointRecord& out) const
{
    if (GetWaypointCount() < 1) {
        return false;
    }
    std::memcpy(out.ident, toWaypoint_.raw + HsiWaypoint::kIdent, sizeof out.ident);
    const unsigned bearing = ReadAt<unsigned short>(toWaypoint_.raw, HsiWaypoint::kBearing);
    out.bearing = static_cast<short>(std::min(bearing, 32767u));
    out.distance = ReadAt<unsigned short>(toWaypoint_.raw, HsiWaypoint::kDistance);
    out.trueReference = ReadAt<unsigned char>(toWaypoint_.raw, HsiWaypoint::kTrueReference);
    std::memcpy(out.eta, toWaypoint_.raw + HsiWaypoint::kTimeText, sizeof out.eta);
    return true;
}

const RadioDataRecord* BaseHsi::MapRadio(int side, int which) const
{
    const NdSharedTables::Tables& tables = Tables();
    if (!tables.genericSim) {
        return nullptr;
    }
    const NdRecord* record = reinterpret_cast<const NdRecord*>(tables.genericSim->raw + NdRecordOf(side));
    return record->Radio(which == 0 ? NdRecord::kMapRadio1 : NdRecord::kMapRadio2);
}

void BaseHsi::DrawRadioPair(CBaseDisplay* context, int side, std::size_t firstOffset, std::size_t secondOffset)
{
    const NdSharedTables::Tables& tables = Tables();
    if (!tables.genericSim || side < 0 || side > 1) {
        return;
    }
    const NdRecord* record = reinterpret_cast<const NdRecord*>(tables.genericSim->raw + NdRecordOf(side));
    radioData_.Draw(context, *record->Radio(firstOffset), *record->Radio(secondOffset), GetTrueReference());
}

void BaseHsi::DrawRadioData(CBaseDisplay* context)
{
    DrawRadioPair(context, side_, NdRecord::kMapRadio1, NdRecord::kMapRadio2);
}

void BaseHsi::DrawRadioDataVor(CBaseDisplay* context, int side)
{
    DrawRadioPair(context, side, NdRecord::kVorRadio1, NdRecord::kVorRadio2);
}

void BaseHsi::DrawRadioDataIls(CBaseDisplay* context, int side)
{
    DrawRadioPair(context, side, NdRecord::kIlsRadio1, NdRecord::kIlsRadio2);
}

void BaseHsi::DrawPointers(const BearingPointerRecord& record)
{
    pointers_.Draw(record);
}

void BaseHsi::DrawPointersFromRecord(const PointerDrawRecord& record)
{
    const RadioDataRecord* first = MapRadio(side_, 0);
    const RadioDataRecord* second = MapRadio(side_, 1);
    if (!first || !second) {
        return;
    }
    BearingPointerRecord pointer;
    pointer.context = record.context;
    pointer.first = first;
    pointer.second = second;
    pointer.outerRadius = record.outerRadius;
    pointer.innerRadius = record.innerRadius;
    pointer.heading = record.heading;
    pointer.arc = record.arc;
    pointer.trueReference = GetTrueReference();
    pointer.centreX = record.centreX;
    pointer.centreY = record.centreY;
    pointers_.Draw(pointer);
}

bool BaseHsi::CheckMapPartially(int labelCount)
{
    if (labelCount > kLabelLimit) {
        mapPartially_ = true;
        return true;
    }
    return false;
}

const ExtraSymbolPayload& BaseHsi::GetExtraSymbol(int slot) const
{
    return extraSymbols_[std::clamp(slot, 0, NdExtraRecord::kSymbolSlots - 1)];
}

const ExtraLinePayload& BaseHsi::GetExtraLine(int slot) const
{
    return extraLines_[std::clamp(slot, 0, NdExtraRecord::kLineSlots - 1)];
}

unsigned char BaseHsi::GetSharedFmByte(std::size_t fmOffset) const
{
    if (fmOffset < NdFmBlock::kMessageArea || fmOffset >= NdFmBlock::kMessageArea + NdFmBlock::kMessageAreaSize) {
        return 0;
    }
    return Tables().fmMessages[fmOffset - NdFmBlock::kMessageArea];
}
