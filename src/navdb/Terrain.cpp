#include "navdb/Terrain.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/GeoFunctions.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/WorldGrid.h"
#include "shm/GenericSimLayout.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kLineWidth = static_cast<int>(kGsDataScreenLineSize);
constexpr short kTerrainPages = 32;

constexpr double kDefaultTerrain = 93.75;        // m
constexpr double kFrameStep = 2.0 / 15.0;        // s
constexpr double kTerrainTimeConstant = 25.0;    // s
constexpr double kVariationTimeConstant = 5.0;   // s
constexpr double kVariationStep = 0.1;           // s
constexpr double kSettlingTime = 400.0;          // s after a reset before airports are weighed
constexpr double kInvalidExternal = -990.0;      // m
constexpr int kExternalHoldFrames = 50;

struct NearestEntry {
    int index;
    double distance; // m
    double bearing;  // rad
};

NearestEntry GetNearestEntry(const unsigned char* block, int k)
{
    const std::size_t at = kGsNearestAirports + kGsNearestAirportSize * static_cast<std::size_t>(k);
    return {ReadAt<int32_t>(block, at + kNearestAirportIndex), ReadAt<double>(block, at + kNearestAirportDistance),
            ReadAt<double>(block, at + kNearestAirportBearing)};
}

void PutNearestEntry(unsigned char* block, int k, const NearestEntry& e)
{
    const std::size_t at = kGsNearestAirports + kGsNearestAirportSize * static_cast<std::size_t>(k);
    WriteAt<int32_t>(block, at + kNearestAirportIndex, e.index);
    WriteAt<int32_t>(block, at + kNearestAirportIndex + 4, 0);
    WriteAt<double>(block, at + kNearestAirportDistance, e.distance);
    WriteAt<double>(block, at + kNearestAirportBearing, e.bearing);
}

// Whole tens of a non-negative magnitude, limited to 0..last (NaN and huge values stay in range).
int GridIndex(double magnitude, int last)
{
    if (!(magnitude > 0.0)) {
        return 0;
    }
    if (magnitude >= 10.0 * last) {
        return last;
    }
    return static_cast<int>(magnitude / 10.0);
}

const char* SurfaceTypeName(int code)
{
    static const char* const kNames[] = {"Dry Rnwy", "Wet Rnwy", "Dry Taxi", "Wet Rnwy", "Grass", "Water",
                                         "Urban",    "Fields",   "Mountains", "Moon",   "N/A",   "Desert"};
    if (code < 0 || code >= static_cast<int>(sizeof kNames / sizeof kNames[0])) {
        return "Moon";
    }
    return kNames[code];
}

std::unique_ptr<EngineeringFilter> MakeLag(double timeConstant, double step)
{
    FilterParameters parameters{};
    parameters.kind = 0;
    parameters.tau1 = timeConstant;
    parameters.dt = step;
    return std::make_unique<EngineeringFilter>(parameters);
}

} // namespace

void Terrain::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "Terrain", {"%Z% Terrain QN2060:02 Terrain.h $Revision: 1.1 $",
                                          "%Z% Terrain QN2060:01 Terrain.cpp $Revision: 1.1 $",
                                          "%Z% Terrain QN2060:04 WorldGrid.h $Revision: 1.1 $",
                                          "%Z% Terrain QN2060:03 WorldGrid.cpp $Revision: 1.1 $"});
}

Terrain::Terrain() = default;

Terrain::Terrain(GenericSimBlock* block) : block_(reinterpret_cast<unsigned char*>(block))
{
    RegisterRevisions();
    terrainElevation_ = kDefaultTerrain;
    heldGroundTarget_ = kDefaultTerrain;
    if (block_ != nullptr) {
        WriteAt<double>(block_, kGsTerrainElevation, terrainElevation_);
    }
    terrainFilter_ = MakeLag(kTerrainTimeConstant, kFrameStep);
    terrainFilter_->SetState(terrainElevation_);
    variationFilter_ = MakeLag(kVariationTimeConstant, kVariationStep);
    constructedWithBlock_ = true;
}

Terrain::~Terrain() = default;

double Terrain::GetMagVar(double lat, double lon)
{
    if (lat >= 0.0) {
        quadrant_ = lon < 0.0 ? 0 : 3;
    } else {
        quadrant_ = lon < 0.0 ? 1 : 2;
    }
    const double absLat = std::fabs(lat);
    // A longitude past 180 is taken as 180.
    const double absLon = std::fabs(lon) > 180.0 ? 180.0 : std::fabs(lon);
    latIndex_ = GridIndex(absLat, kWorldGridColumns - 1);
    lonIndex_ = GridIndex(absLon, kWorldGridRows - 1);
    // The last latitude column has no neighbour: towards the pole the value stays constant.
    latIndex2_ = latIndex_ < kWorldGridColumns - 1 ? latIndex_ + 1 : latIndex_;
    latFraction_ = Limit(0.0, (absLat - 10.0 * latIndex_) / 10.0, 1.0);

    const auto& table = kWorldGrid[quadrant_];
    // Past 170 degrees the neighbour row is the other hemisphere's 170, 20
    // degrees away across the antimeridian, so the value does not jump there.
    const bool acrossAntimeridian = lonIndex_ == kWorldGridRows - 1;
    const int otherQuadrant = 3 - quadrant_;  // 0 NW with 3 NE, 1 SW with 2 SE
    const auto& table2 = acrossAntimeridian ? kWorldGrid[otherQuadrant] : table;
    lonIndex2_ = acrossAntimeridian ? lonIndex_ : lonIndex_ + 1;
    lonFraction_ = Limit(0.0, (absLon - 10.0 * lonIndex_) / (acrossAntimeridian ? 20.0 : 10.0), 1.0);

    corner_[0] = table[lonIndex_][latIndex_].magneticVariation;
    corner_[1] = table[lonIndex_][latIndex2_].magneticVariation;
    corner_[2] = table2[lonIndex2_][latIndex_].magneticVariation;
    corner_[3] = table2[lonIndex2_][latIndex2_].magneticVariation;
    gridSurfaceType_ = table[lonIndex_][latIndex_].surfaceType;

    const double a = corner_[0] + (corner_[1] - corner_[0]) * latFraction_;
    const double b = corner_[2] + (corner_[3] - corner_[2]) * latFraction_;
    return a + (b - a) * lonFraction_;
}

double Terrain::ToTrueBearing(double bearing, double lat, double lon)
{
    return Normalise360(bearing + GetMagVar(lat, lon));
}

double Terrain::ToMagneticBearing(double bearing, double lat, double lon)
{
    return Normalise360(bearing - GetMagVar(lat, lon));
}

double Terrain::GetNearestAirportElevation(double lat, double lon)
{
    if (airports_.SweepNearest(lat, lon)) {
        nearestIndex_ = airports_.GetNearestIndex();
    }
    return airports_.GetElevationFeet(nearestIndex_);
}

void Terrain::SelectAirport(const char* text)
{
    nearestIndex_ = airports_.FindContaining(text);
}

void Terrain::Update(double dt)
{
    // Only the block form has a block and filters to run on.
    if (!constructedWithBlock_ || block_ == nullptr) {
        return;
    }
    frameDt_ = dt;

    if (ReadAt<uint8_t>(block_, kGsTerrainResetRequest) != 0) {
        const double external = ReadAt<double>(block_, kGsExternalTerrain);
        if (external >= kInvalidExternal) {
            terrainElevation_ = external;
        } else {
            const double altitude = ReadAt<uint8_t>(block_, kGsTerrainAltitudeSource) != 0 ? ReadAt<double>(block_, kGsAltitudeSourceA)
                                                                                     : ReadAt<double>(block_, kGsAltitudeSourceB);
            terrainElevation_ = altitude - ReadAt<double>(block_, kGsHeightAboveTerrain);
        }
        terrainFilter_->SetState(terrainElevation_);
        timeSinceReset_ = 0.0;
    }

    timeSinceReset_ += timeStep_;
    if (ReadAt<uint8_t>(block_, kGsTerrainResetTimer) != 0) {
        timeSinceReset_ = 0.0;
    }

    Compute();

    SafeStrCopy(TextAt(block_, kGsNearestAirportIdent), airports_.GetIdentText(nearestIndex_),
                static_cast<int>(kGsNearestAirportIdentSize));
    WriteAt<double>(block_, kGsExternalTerrain, ReadAt<double>(block_, kGsTerrainElevation));

    // The host's terrain counts as live for 50 frames after its counter last moved.
    const int counter = ReadAt<int32_t>(block_, kGsExternalTerrainCounter);
    if (counter > lastExternalCounter_) {
        externalHoldCounter_ = kExternalHoldFrames;
    } else if (externalHoldCounter_ > 0) {
        --externalHoldCounter_;
    }
    lastExternalCounter_ = counter;
    externalInUse_ = externalHoldCounter_ > 0;
    externalTerrain_ = ReadAt<int32_t>(block_, kGsExternalTerrainValue);
    WriteAt<uint8_t>(block_, kGsExternalTerrainInUse, externalInUse_ ? 1 : 0);
}

void Terrain::Compute()
{
    if (ReadAt<int16_t>(block_, kGsDataScreenSelector) == kTerrainPages) {
        int16_t subPage = ReadAt<int16_t>(block_, kGsDataScreenSubPage);
        if (subPage < 0 || subPage > 2) {
            subPage = 0;
            WriteAt<int16_t>(block_, kGsDataScreenSubPage, subPage);
        }
        if (subPage == 0) {
            WriteTerrainPage();
        } else if (subPage == 1) {
            WriteLocalModelPage();
        }
    }

    double lat = ReadAt<double>(block_, kGsLatitude);
    double lon = ReadAt<double>(block_, kGsLongitude);
    positionOverride_ = ReadAt<uint8_t>(block_, kGsOverrideLatitudeFlag) != 0 || ReadAt<uint8_t>(block_, kGsOverrideLongitudeFlag) != 0;
    if (positionOverride_) {
        lat = ReadAt<double>(block_, kGsOverrideLatitude);
        lon = ReadAt<double>(block_, kGsOverrideLongitude);
    }
    lat = Limit(-89.9, lat, 89.9);
    lon = Limit(-189.9, lon, 189.9);

    if (!positionOverride_) {
        terrainFilter_->SetState(terrainElevation_);
        WriteAt<double>(block_, kGsTerrainElevation, terrainElevation_);
        WriteAt<double>(block_, kGsHeightAboveTerrain, ReadAt<double>(block_, kGsAircraftAltitude) - terrainElevation_);
        WriteAt<int32_t>(block_, kGsSurfaceType, 0);
        WriteAt<double>(block_, kGsMagneticVariation, 0.0);
        transmitterAltitude_ = ReadAt<float>(block_, kGsTransmitterAltitude);
        return;
    }

    if (ReadAt<uint8_t>(block_, kGsSetTerrainRequest) != 0) {
        terrainElevation_ = ReadAt<double>(block_, kGsRequestedTerrain);
        heldGroundTarget_ = terrainElevation_;
        terrainFilter_->SetState(terrainElevation_);
        WriteAt<uint8_t>(block_, kGsSetTerrainRequest, 0);
        WriteAt<double>(block_, kGsMagneticVariation, 0.0);
        return;
    }

    terrainElevation_ = LocalTerrain(lat, lon);
    WriteAt<double>(block_, kGsTerrainElevation, terrainElevation_);
    WriteAt<double>(block_, kGsHeightAboveTerrain, ReadAt<double>(block_, kGsAircraftAltitude) - terrainElevation_);
    interpolatedVariation_ = GetMagVar(lat, lon);
    filteredVariation_ = variationFilter_->Filter(interpolatedVariation_, kVariationStep);
    WriteAt<int32_t>(block_, kGsSurfaceType, SurfaceType());
    WriteAt<double>(block_, kGsMagneticVariation, filteredVariation_);
}

double Terrain::LocalTerrain(double lat, double lon)
{
    if (airports_.SweepNearest(lat, lon)) {
        PublishNearestList(lat, lon);
    }

    if (timeSinceReset_ < kSettlingTime) {
        return terrainElevation_;
    }

    double sum = 0.0;
    NearestEntry entries[3];
    for (int k = 0; k < 3; ++k) {
        entries[k] = GetNearestEntry(block_, k);
        TerrainWeighting& w = weighting_[k];
        w.distance = Limit(20000.0, entries[k].distance, 500000.0);
        w.weight = 1.04166 - 0.000002083 * w.distance;
        sum += w.weight;
    }
    weightSum_ = Limit(0.1, sum, 3.0);
    rawElevation_ = 0.0;
    for (int k = 0; k < 3; ++k) {
        TerrainWeighting& w = weighting_[k];
        w.normalisedWeight = w.weight / weightSum_;
        w.elevation = airports_.GetElevationFeet(entries[k].index) * kMetresPerFoot;
        w.weightedElevation = w.normalisedWeight * w.elevation;
        rawElevation_ += w.weightedElevation;
    }
    // Close to an airport its own elevation is the best estimate.
    if (entries[0].distance < 15001.0) {
        rawElevation_ = weighting_[0].elevation;
    }
    filteredElevation_ = terrainFilter_->Filter(rawElevation_, frameDt_);
    WriteAt<double>(block_, kGsNearestAirportElevation, weighting_[0].elevation);

    if (!externalInUse_) {
        return filteredElevation_;
    }
    double target = externalTerrain_;
    if (nearestDistance_ < 6000.0) {
        target = ReadAt<double>(block_, kGsNearestAirportElevation);
    }
    const double maxStep = Limit(0.25, terrainElevation_ / 500.0, 5.0);
    return terrainElevation_ + Limit(-maxStep, target - terrainElevation_, maxStep);
}

// The airport manager's nearest list keeps, past the entries its last sweep sorted, what an
// earlier sweep left there (zeros before the first one). Such an entry is out of distance order,
// or its distance no longer fits where its airport lies; it is published as empty, so that it
// cannot pull the estimate towards an airport that is not near.
void Terrain::PublishNearestList(double lat, double lon)
{
    constexpr double kMovedDuringSweep = 50000.0; // m, far more than an aircraft flies in one sweep
    NearestAirportEntry nearest[kGsNearestAirportCount] = {};
    airports_.CopyNearest(nearest, kGsNearestAirportCount);
    const int count = airports_.GetCount();
    const GeoPosition here{lon, lat};
    double previousDistance = 0.0;
    for (int k = 0; k < kGsNearestAirportCount; ++k) {
        NearestEntry entry{nearest[k].index, nearest[k].distance, nearest[k].course};
        bool valid = entry.index >= 0 && entry.index <= count && entry.distance >= previousDistance;
        AirportRecord airport;
        if (valid && airports_.GetAirport(entry.index, &airport)) {
            const GeoPosition there{airport.longitude, airport.latitude};
            valid = std::fabs(GreatCircleDistanceMetres(&here, &there) - entry.distance) <= kMovedDuringSweep;
        }
        if (valid) {
            previousDistance = entry.distance;
        } else {
            entry = {-1, 1000000.0, 0.0};
        }
        PutNearestEntry(block_, k, entry);
    }
    const NearestEntry first = GetNearestEntry(block_, 0);
    if (first.index >= 0) {
        nearestIndex_ = first.index;
        nearestAirportElevation_ = airports_.GetElevationFeet(nearestIndex_) * kMetresPerFoot;
    }
    nearestDistance_ = first.distance;
}

int Terrain::SurfaceType() const
{
    constexpr int kWater = 5;
    constexpr int kFields = 7;
    if (nearestDistance_ < 50000.0 && gridSurfaceType_ == kWater) {
        return kFields;
    }
    return gridSurfaceType_;
}

char* Terrain::PageLine(int line)
{
    return TextAt(block_, kGsDataScreenPage + kLineWidth * line);
}

void Terrain::WriteNearestLine(int line, int entry)
{
    const NearestEntry e = GetNearestEntry(block_, entry);
    // An empty entry has no airport: show no ident rather than that of slot 0.
    const char* ident = e.index < 0 ? "" : airports_.GetIdentText(e.index);
    SafeFormat(PageLine(line), kLineWidth, "%6.2f Km from...%s", e.distance / 1000.0, ident);
}

void Terrain::WriteTerrainPage()
{
    const double heading = ReadAt<double>(block_, kGsTrueHeading);
    char ident[5];
    SafeStrCopy(ident, TextAt(block_, kGsNearestAirportIdent), sizeof ident);

    SafeFormat(PageLine(0), kLineWidth, "%s", "     TERRAIN MODEL  (FEET)");
    SafeFormat(PageLine(1), kLineWidth, "GND ALT ... %6.2f", terrainElevation_ * kFeetPerMetre);
    SafeFormat(PageLine(2), kLineWidth, "MAG VAR ... %6.2f", interpolatedVariation_);
    // Right-aligned in ten columns (the space flag means nothing to %s).
    SafeFormat(PageLine(3), kLineWidth, "TYPE ... %10s", SurfaceTypeName(ReadAt<int32_t>(block_, kGsSurfaceType)));
    SafeFormat(PageLine(4), kLineWidth, "MAG HDG ... %6.2f", heading - interpolatedVariation_);
    SafeFormat(PageLine(5), kLineWidth, "TRU HDG ... %6.2f", heading);
    SafeFormat(PageLine(6), kLineWidth, "HAT ...      %6.2f", ReadAt<double>(block_, kGsHeightAboveTerrain) * kFeetPerMetre);
    SafeFormat(PageLine(7), kLineWidth, "HELD GND TGT ... %6.2f", heldGroundTarget_);
    SafeFormat(PageLine(8), kLineWidth, "APRT ALT ... %6.2f", nearestAirportElevation_ * kFeetPerMetre);
    for (int k = 0; k < 3; ++k) {
        WriteNearestLine(9 + k, k);
    }
    SafeFormat(PageLine(12), kLineWidth, "NEAR ... %s", airports_.GetNameText(nearestIndex_));
    SafeFormat(PageLine(13), kLineWidth, "ICAO ... %s", ident);
    SafeFormat(PageLine(14), kLineWidth, "DIST ... %6.2f", shownDistance_);
    SafeFormat(PageLine(15), kLineWidth, "RNW ALT ... %6.2f", transmitterAltitude_ * kFeetPerMetre);
}

void Terrain::WriteLocalModelPage()
{
    SafeFormat(PageLine(0), kLineWidth, "%s", "     LOCAL TERRAIN MODEL  (FT)");
    for (int k = 0; k < 3; ++k) {
        WriteNearestLine(1 + 4 * k, k);
        SafeFormat(PageLine(2 + 4 * k), kLineWidth, "Apt Alt (ft)...%6.2f", weighting_[k].elevation * kFeetPerMetre);
    }
    if (externalInUse_) {
        SafeFormat(PageLine(12), kLineWidth, "%s", "Using External Terrain Model");
        SafeFormat(PageLine(13), kLineWidth, "External ft...%6.2f", externalTerrain_ * kFeetPerMetre);
        SafeFormat(PageLine(14), kLineWidth, "Lcl ft...%6.2f", localExternalTerrain_ * kFeetPerMetre);
    } else {
        SafeFormat(PageLine(12), kLineWidth, "%s", "Using Base Terrain Model");
        SafeFormat(PageLine(13), kLineWidth, "Raw Trn Value ft...%6.2f", rawElevation_ * kFeetPerMetre);
        SafeFormat(PageLine(14), kLineWidth, "Elevation...%6.2f", filteredElevation_ * kFeetPerMetre);
    }
    SafeFormat(PageLine(15), kLineWidth, "Terrain ft...%6.2f", ReadAt<double>(block_, kGsTerrainElevation) * kFeetPerMetre);
    SafeFormat(PageLine(17), kLineWidth, "Xmtr Alt...%6.2f", transmitterAltitude_ * kFeetPerMetre);
}
