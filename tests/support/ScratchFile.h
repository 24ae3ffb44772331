// Scratch files for the foundation tests. ctest runs the tests in parallel in
// one folder, so every name carries the running test and the process.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// prefix, test name, tag, process id, extension.
inline std::string UniqueTestFileName(const std::string& prefix, const std::string& tag,
                                      const std::string& extension = "")
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return prefix + info->name() + tag + "_" + std::to_string(getpid()) + extension;
}

// Starts out absent and is removed again when the object goes.
struct ScratchFile {
    std::string name;
    ScratchFile(const std::string& prefix, const std::string& tag, const std::string& extension)
        : name(UniqueTestFileName(prefix, tag, extension))
    {
        std::remove(name.c_str());
    }
    ~ScratchFile() { std::remove(name.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    void Write(const std::string& text) const { std::ofstream(name, std::ios::binary) << text; }
    bool Exists() const { return std::ifstream(name).good(); }
    std::string Read() const
    {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};
