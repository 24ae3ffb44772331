// The navaid and fix databases are loaded once per program: a suite with
// small databases of its own loads them over the shared sample, and loads
// the sample back when it ends.
#pragma once

#include "fmgs/route/CRouteManager.h"
#include "navdb/CFixManager.h"
#include "navdb/CNavAidManager.h"

#include <gtest/gtest.h>

#include <string>

inline void LoadNavDatabases(const char* folder)
{
    CNavAidManager().ClearDataBase();
    CFixManager::ClearDataBase();
    CNavAidManager navAids;
    ASSERT_TRUE(navAids.ReadDataBase(folder));
    CFixManager fixes;
    ASSERT_TRUE(fixes.ReadFixDataBase((std::string(folder) + "/fixes.dat").c_str()));
}

// The shared sample's airports, navaids and fixes, read through a plan.
inline void ReadSampleDatabases(CRouteManager& plan)
{
    ASSERT_TRUE(plan.GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
    ASSERT_TRUE(plan.ReadNavDataBase(OSTREL_NAVDATA));
    ASSERT_TRUE(plan.ReadFixDataBase(OSTREL_NAVDATA "/fixes.dat"));
}
