#include "DialogTestSupport.h"

#include "support/BmpFiles.h"

#include <cctype>
#include <cstdint>
#include <filesystem>

namespace {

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
    // Blue across, green up from the bottom row, red half on.
    WriteBmp(Path(name), width, height, [height](int x, int y) {
        return 0x800000u | static_cast<uint32_t>(((height - 1 - y) & 0xFF) << 8) | static_cast<uint32_t>(x & 0xFF);
    });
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
