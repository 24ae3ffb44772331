#include "PanelTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>


namespace fs = std::filesystem;

TestFolder::TestFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "panels_";
    if (info) {
        name += info->test_suite_name();
        name += "_";
        name += info->name();
    }
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    path_ = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TestFolder::~TestFolder()
{
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TestFolder::File(const std::string& name) const
{
    return (path_ / name).string();
}
