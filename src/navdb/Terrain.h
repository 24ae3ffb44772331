// World model: magnetic variation from the built-in grid, and a local terrain model that
// estimates the ground elevation under the aircraft from the nearest airports.
#pragma once

#include "navdb/CAirportManager.h"

#include <memory>

class EngineeringFilter;
struct GenericSimBlock;

// One of the three nearest airports weighed into the terrain estimate.
struct TerrainWeighting {
    double elevation;         // m
    double distance;          // m
    double weight;
    double normalisedWeight;
    double weightedElevation; // m
};

class Terrain {
public:
    // Magnetic-variation service only.
    Terrain();
    // Terrain model over the GenericSim block.
    explicit Terrain(GenericSimBlock* block);
    ~Terrain();

    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;

    // Degrees, east positive, interpolated from the 10-degree grid.
    double GetMagVar(double lat, double lon);
    double ToTrueBearing(double bearing, double lat, double lon);
    double ToMagneticBearing(double bearing, double lat, double lon);

    // One frame of the terrain model; dt is the terrain filter's step.
    void Update(double dt);

    // One nearest-airport sweep step; the nearest airport's elevation in feet.
    double GetNearestAirportElevation(double lat, double lon);
    void SelectAirport(const char* text);

    static void RegisterRevisions();

private:
    void Compute();
    double LocalTerrain(double lat, double lon);
    void PublishNearestList(double lat, double lon);
    int SurfaceType() const;
    void WriteTerrainPage();
    void WriteLocalModelPage();
    void WriteNearestLine(int line, int entry);
    char* PageLine(int line);

    TerrainWeighting weighting_[3] = {};
    double weightSum_ = 0.0;
    double filteredElevation_ = 0.0;
    double rawElevation_ = 0.0; // combined estimate before the filter
    unsigned char* block_ = nullptr;
    double terrainElevation_ = 0.0; // m
    bool positionOverride_ = false;
    bool constructedWithBlock_ = false;
    std::unique_ptr<EngineeringFilter> terrainFilter_;
    double timeStep_ = 2.0 / 15.0; // s, what each frame adds to the time since the last reset
    double frameDt_ = 2.0 / 15.0;  // s, the step the caller hands to Update
    double heldGroundTarget_ = 0.0;
    double transmitterAltitude_ = 0.0;
    double timeSinceReset_ = 0.0; // s
    double nearestAirportElevation_ = 0.0; // m
    double shownDistance_ = 100000.0; // m, the DIST line of the terrain page
    double localExternalTerrain_ = 0.0; // m
    double nearestDistance_ = 0.0; // m
    int lastExternalCounter_ = -1;
    int externalHoldCounter_ = 0;
    bool externalInUse_ = false;
    double externalTerrain_ = 0.0; // m
    int nearestIndex_ = 0;
    CAirportManager airports_;
    int quadrant_ = 0;
    double interpolatedVariation_ = 0.0;
    double filteredVariation_ = 0.0;
    std::unique_ptr<EngineeringFilter> variationFilter_;
    int gridSurfaceType_ = 0;
    int latIndex_ = 0;
    int lonIndex_ = 0;
    int latIndex2_ = 0;
    int lonIndex2_ = 0;
    double corner_[4] = {}; // (lon, lat), (lon, lat2), (lon2, lat), (lon2, lat2)
    double latFraction_ = 0.0;
    double lonFraction_ = 0.0;
};
