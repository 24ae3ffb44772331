// Temporary data files for the airport and runway tests, named after the
// running test so parallel tests never share one, removed on destruction.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

class TempDataFile {
public:
    explicit TempDataFile(const std::string& text, const char* suffix = "")
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::string("tmp_") + info->test_suite_name() + "_" + info->name() + suffix + ".dat";
        for (char& c : path_)
            if (c == '/')
                c = '_';
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TempDataFile() { std::remove(path_.c_str()); }
    TempDataFile(const TempDataFile&) = delete;
    TempDataFile& operator=(const TempDataFile&) = delete;

    const char* Path() const { return path_.c_str(); }

private:
    std::string path_;
};
