// The set-up the MCDU script tests share: one FmgcHarness, the crew's key
// strokes on MCDU 1, and the host's airport and runway tables for a suite.
#pragma once

#include "FmgcHarness.h"

#include <gtest/gtest.h>

#include <string>

// Navaids and fixes around 45N 0E (ALPHA 45.2N 0.2E, ONE 45.5N 0.5E, TRI),
// some idents duplicated at known distances, for the flight-plan scripts.
inline const std::string kFplnNavFolder = OSTREL_NAVDATA "/../../tests/fmgs/mcdu/fpln/data";

class McduScript : public ::testing::Test {
protected:
    // What the model writes to the scratchpad when its last message is
    // withdrawn.
    static constexpr const char* kNoMessage = "@";

    // The model reads the sample databases of navFolder.
    explicit McduScript(const std::string& navFolder = OSTREL_NAVDATA) : h(navFolder) {}

    // The database tables are the program's, read once per process: a suite
    // that loads them leaves them empty so that other suites read their own.
    static void LoadHostAirports();
    static void ClearHostAirports();
    // Also the navaid and fix tables, so the model reads its nav folder's.
    static void ClearNavTables();

    // Powered up and on the ground; a fatal failure when the model is not.
    void StartOnGround();
    void PlaceAt(double latitude, double longitude);
    // Off the ground, the IRS speeds and angles valid, the track (angle A of
    // IRS 2) in degrees.
    void Airborne(double track);

    // The crew types the text, a frame later presses the key; the scratchpad
    // is then empty again.
    void Enter(const char* text, const char* key, int frames = 2);
    void Press(const char* key, int frames = 2);
    // CLR on the scratchpad message, as the crew presses it: the host empties
    // the screen's scratchpad for a frame, then the CLR key takes the message
    // out of the model's queue, which shows the next one waiting, if any.
    void ClearMessage();
    // The scratchpad's message; "" when none is shown.
    std::string Message();
    int Page() { return h.Fmc().GetMcdu1PageId(); }

    FmgcHarness h;
};

// The flight-plan scripts: the navaids of navFolder and the host's
// airports, on the ground at LFBD.
class McduPlanScript : public McduScript {
protected:
    explicit McduPlanScript(const std::string& navFolder = kFplnNavFolder) : McduScript(navFolder) {}

    static void SetUpTestSuite()
    {
        ClearNavTables();
        LoadHostAirports();
    }
    static void TearDownTestSuite() { ClearNavTables(); }

    void SetUp() override
    {
        StartOnGround();
        PlaceAt(44.8286, -0.7153);  // LFBD
    }

    // LFBD/LFBI on INIT A, then the waypoint typed at 2L of F-PLN: LFBD,
    // the waypoint, discontinuity, LFBI.
    void BuildPlan(const char* waypoint = "ALPHA");
    // CLR on the discontinuity after that waypoint: LFBD, the waypoint, LFBI.
    void ClearDiscontinuity();
};
