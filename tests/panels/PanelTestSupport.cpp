#include "PanelTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <vector>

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

namespace {

void Put16(std::vector<unsigned char>& b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void Put32(std::vector<unsigned char>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace

void WriteBmp(const std::string& path, int width, int height, uint32_t rgb)
{
    const fs::path p(path);
    if (p.has_parent_path())
        fs::create_directories(p.parent_path());
    const uint32_t rowSize = (uint32_t(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowSize * uint32_t(height);
    std::vector<unsigned char> b(54 + pixelBytes, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(width));
    Put32(b, 22, uint32_t(height));
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    Put32(b, 34, pixelBytes);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t at = 54 + size_t(y) * rowSize + size_t(x) * 3;
            b[at] = uint8_t(rgb);
            b[at + 1] = uint8_t(rgb >> 8);
            b[at + 2] = uint8_t(rgb >> 16);
        }
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

std::unique_ptr<GenericSimBlock> MakeGenericSim()
{
    return std::make_unique<GenericSimBlock>();  // value-initialised: zeroed
}
