// Helpers for the panel tests: a private folder per test, bitmap files
// written at test time, and the GenericSim builder.
#pragma once

#include "support/BmpFiles.h"
#include "support/GenericSimBuilder.h"

#include "shm/SharedBlocks.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// A fresh folder named after the running test, removed with the object.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder joined with a relative name, as a string.
    std::string File(const std::string& name) const;

private:
    std::filesystem::path path_;
};

