#include "foundation/ConfigControl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(ConfigControl, ReportFileHeaderAndRows)
{
    const std::string path = "config_report_test.txt";
    ReportRevisionString("%Z% Early QN0001:01 early.cpp $Revision: 9.9 $"); // closed: nothing written
    ASSERT_EQ(1, OpenConfigReport(path.c_str()));
    ReportRevisionString("%Z% Ini_File_Reader QN2108:01 IniFileReader.cpp $Revision: 1.6 $");
    ReportRevisionString("%Z%  Ini_File_Reader   QN2108:01 IniFileReader.cpp $Revision: 1.6 $");
    ReportRevisionString("%Z% CGeogPos QN0014:002 GeogPos.cpp 1.0 ");
    ReportRevisionString(kGenericSimHeaderRevision);
    ReportRevisionString("%Z%");
    CloseConfigReport();
    ReportRevisionString("%Z% Late QN0001:01 late.cpp $Revision: 9.9 $");

    const std::string rule(94, '=');
    std::string expected = std::string(15, ' ') + "Corvane Ltd. Configuration Control[QN0103] Version 2.3  Report: \n\n";
    expected += rule + "\n";
    char line[256];
    std::snprintf(line, sizeof line, " %20s | %22s |%30s | %10s |\n", "Product Name", "Corvane P/N", "Component name", "Version");
    expected += line;
    expected += rule + "\n";
    std::snprintf(line, sizeof line, " %20s | %22s |%30s | %10s | \n", "Ini_File_Reader", "QN2108:01", "IniFileReader.cpp", "1.6");
    expected += line;
    expected += line;
    std::snprintf(line, sizeof line, " %20s | %22s |%30s | %10s | \n", "CGeogPos", "QN0014:002", "GeogPos.cpp", "1.0");
    expected += line;
    std::snprintf(line, sizeof line, " %20s | %22s |%30s | %10s | \n", "QN_P_0001_02", "QN1010", "QN_P_0001_02_genericSim", "5.5.2");
    expected += line;
    expected += "Unrecongnisable Configuration string \n";
    EXPECT_EQ(expected, ReadAll(path));
    std::remove(path.c_str());
}

TEST(ConfigControl, OpenFailsOnUnwritablePath)
{
    EXPECT_EQ(0, OpenConfigReport("/nonexistent-folder/report.txt"));
}

TEST(ConfigControl, InterfaceVersionTexts)
{
    EXPECT_STREQ(" QN_P_0001_02_genericSim $Revision: 5.5.2", GenericSimVersionText());
    EXPECT_STREQ("$Revision: 5.5.2", GenericSimRevisionText());
    EXPECT_STREQ(" TrnInterfaceShm $Revision: 1.1.0", TrnShmVersionText());
    EXPECT_STREQ("$Revision: 1.1.0", TrnShmRevisionText());
}
