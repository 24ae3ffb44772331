// The navigation-display side of the test host: ND record fields by their
// layout names, the route and intruder tables it streams one record a frame
// as a simulator host does, and a synthetic terrain grid in the trainer
// block.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class NdHostCommands {
public:
    // The base of block 0 (GenericSim) or 1 (trainer); throws Failure when
    // that block is not attached.
    using BlockOf = std::function<unsigned char*(int block)>;
    // Pauses; false when the host is told to stop.
    using PauseFor = std::function<bool(double seconds)>;

    NdHostCommands(BlockOf block, PauseFor pause);
    ~NdHostCommands();
    NdHostCommands(const NdHostCommands&) = delete;
    NdHostCommands& operator=(const NdHostCommands&) = delete;

    // Runs the command when it is one of the ND commands; false when it is not.
    bool Run(const std::vector<std::string>& args);

    static const char* Usage();
    // The field names of record nd, radio, fm, common, to-waypoint, route or
    // intruder; empty for any other.
    static std::vector<std::string> FieldNames(const std::string& record);

    // The synthetic terrain, metres: a ridge 30 NM east of the centre running
    // north-north-east, a valley 25 NM west running north-south, rolling
    // ground of about 300 m elsewhere; never 0 and never -1.
    static int TerrainElevation(double latitude, double longitude, double centreLatitude, double centreLongitude);

private:
    struct Tables;

    void Frame();
    void FillTerrain(double latitude, double longitude, double spacingNm);

    BlockOf block_;
    PauseFor pause_;
    Tables* tables_;
};
