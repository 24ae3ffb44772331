/*
 * Drives the simulated cockpit for the script tests through one harness: inputs and key presses
 * are set first, then frames are stepped so the model reacts to them. Typing and key presses share
 * the same helpers, and the plan builders are sequences of those. StartOnGround has to come before
 * any key press, since it powers the model up.
 */
#include "McduScriptFixture.h"

#include "navdb/CAirportManager.h"
#include "navdb/CFixManager.h"
#include "navdb/CNavAidManager.h"
#include "navdb/CRunwayManager.h"

void McduScript::LoadHostAirports()
{
    // The managers are locals, but the tables they fill outlive them until the static
    // ClearDataBase calls.
    CAirportManager airports;
    ASSERT_TRUE(airports.ReadDataBase(OSTREL_NAVDATA "/airports.dat")) << airports.GetErrorText();
    CRunwayManager runways;
    ASSERT_TRUE(runways.ReadDataBase(OSTREL_NAVDATA "/runways.dat")) << runways.GetErrorText();
}

void McduScript::ClearHostAirports()
{
    CAirportManager::ClearDataBase();
    CRunwayManager::ClearDataBase();
}

void McduScript::ClearNavTables()
{
    CNavAidManager navAids;
    navAids.ClearDataBase();
    CFixManager::ClearDataBase();
    ClearHostAirports();
}

void McduScript::StartOnGround()
{
    // A failed assertion leaves only this function, so the caller's next statement still runs.
    ASSERT_TRUE(h.ModelInitialised()) << h.Fmc().GetErrorText();
    h.PowerUp();
    h.SetInput("on-ground", 1);
}

void McduScript::PlaceAt(double latitude, double longitude)
{
    h.SetInput("present-latitude", latitude);
    h.SetInput("present-longitude", longitude);
}

void McduScript::Enter(const char* text, const char* key, int frames)
{
    // As a host does: the text is on the scratchpad a frame before the key,
    // so that pages reading the scratchpad copy of the frame before see it.
    h.SetScratchpad(0, text);
    h.Step();
    h.Press(0, key);
    h.SetScratchpad(0, "");
    // With the frame above, the default of 2 makes three frames in all.
    h.Step(frames);
}

void McduScript::Press(const char* key, int frames)
{
    h.Press(0, key);
    h.Step(frames);
}

void McduScript::ClearMessage()
{
    // A page's own text is not queued: only the host's clear takes it off.
    h.SetClearScratchpad(0, true);
    h.Step();
    // Released before the key, so the frames stepped by Press run with the flag off.
    h.SetClearScratchpad(0, false);
    Press("CLR-A");
}

void McduScript::Airborne(double track)
{
    h.SetInput("on-ground", 0);
    h.SetInput("irs-0-speed-valid", 1);
    h.SetInput("irs-1-angles-valid", 1);
    h.SetInput("irs-1-angle-a", track);
}

std::string McduScript::Message()
{
    const std::string shown = h.Scratchpad(0);
    return shown == kNoMessage ? "" : shown;
}

void McduPlanScript::BuildPlan(const char* waypoint)
{
    Press("INIT");
    Enter("LFBD/LFBI", "R1");
    Press("F-PLN", 20);
    Enter(waypoint, "L2");
    h.Step(20);
}

void McduPlanScript::ClearDiscontinuity()
{
    Press("F-PLN");
    Press("CLR-B");
    Enter("CLR", "L3");
    h.Step(20);
    // Rows count from 0: with the discontinuity at L3 gone, LFBI moves up into row 2.
    ASSERT_EQ(h.DataLine(0, 2).substr(0, 4), "LFBI") << h.Dump(0);
    ClearMessage();
}
