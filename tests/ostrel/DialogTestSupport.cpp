#include "DialogTestSupport.h"

#include <cctype>
#include <cstdint>
#include <filesystem>

namespace {

void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string TestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace

DialogSandbox::DialogSandbox() : DialogFolder(TestName(), OSTREL_COCKPIT_BITMAPS) {}

void DialogSandbox::WritePicture(const std::string& name, int width, int height) const
{
    const int rowSize = (width * 3 + 3) & ~3;
    const uint32_t pixelBytes = static_cast<uint32_t>(rowSize * height);
    std::string bmp = "BM";
    PutLe(bmp, 54 + pixelBytes, 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 54, 4);
    PutLe(bmp, 40, 4);
    PutLe(bmp, static_cast<uint32_t>(width), 4);
    PutLe(bmp, static_cast<uint32_t>(height), 4);
    PutLe(bmp, 1, 2);
    PutLe(bmp, 24, 2);
    PutLe(bmp, 0, 4);
    PutLe(bmp, pixelBytes, 4);
    PutLe(bmp, 2835, 4);
    PutLe(bmp, 2835, 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 0, 4);
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            row.push_back(static_cast<char>(x & 0xFF));
            row.push_back(static_cast<char>(y & 0xFF));
            row.push_back(static_cast<char>(0x80));
        }
        row.resize(static_cast<std::size_t>(rowSize), '\0');
        bmp += row;
    }
    WriteFile(name, bmp);
}

void DialogSandbox::WriteProgramSettings(const std::string& picture) const
{
    const std::string nav =
        std::filesystem::weakly_canonical(std::filesystem::path(OSTREL_TEST_DATA) / "../../../data/navdata").string();
    WriteFile("Ostrel.ini", "[DIRECTORY_PATHS]\nCockpitPanelBitMaps = " + Folder() + "\nNavData = " + nav +
                                "\n[FILES]\nMainPicture = " + Path(picture) + "\nAirports = " + nav +
                                "/airports.dat\nRunways = " + nav + "/runways.dat\nFixData = " + nav +
                                "/fixes.dat\n");
}

std::string CaptureMessages(const std::function<void()>& fn)
{
    ::testing::internal::CaptureStderr();
    fn();
    return ::testing::internal::GetCapturedStderr();
}

void StartedDialog::Launch(int width, int height)
{
    window.Create("Ostrel", width, height, error);
    dialog = std::make_unique<CKestovaDlg>(window, platform);
    platform.dialog_ = dialog.get();
    messages = CaptureMessages([&] { dialog->OnInitDialog(); });
}

void StartedDialog::StartReady(const std::string& picture)
{
    sandbox.WriteSettings(picture);
    Launch();
    ASSERT_TRUE(dialog->IsReady()) << messages;
    gs = dialog->GetGenericSim();
    ASSERT_NE(gs, nullptr);
}

void StartedDialog::Ticks(int n)
{
    for (int i = 0; i < n; ++i)
        dialog->OnRealTimeTick();
}

void StartedDialog::SizeWindow(int width, int height)
{
    window.Resize(width, height);
    dialog->RefreshWindowRect();
}
