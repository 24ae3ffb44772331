// The script fixture over the sample data from LFBO (499 ft, the ILS 14R) to
// LFMN (12 ft): on the ground at LFBO before flight, the city pair entered on
// INIT A; and the text of a data line from a column on.
#pragma once

#include "McduScriptFixture.h"

#include "fmgs/mcdu/base/McduPageIds.h"
#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// The text of a data line from a column on, without the trailing blanks.
inline std::string Field(const std::string& line, std::size_t column)
{
    if (column >= line.size()) return {};
    std::string s = line.substr(column);
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string{} : s.substr(0, end + 1);
}

struct LfboToLfmnScript : McduScript {
    static void SetUpTestSuite() { LoadHostAirports(); }
    static void TearDownTestSuite() { ClearHostAirports(); }

    void SetUp() override
    {
        StartOnGround();
        PlaceAt(43.6350, 1.3678);  // LFBO
        h.SetInput("phase-of-flight", 1);
    }
    void CityPair()
    {
        Press("INIT");
        Enter("LFBO/LFMN", "R1", 20);
        // Back on INIT A the pair is checked and the airports' data taken.
        Press("INIT", 4);
    }
};
