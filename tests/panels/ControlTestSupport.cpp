#include "ControlTestSupport.h"

#include "panels/BaseCockpitControl.h"
#include "panels/DisplaySegment.h"
#include "panels/ViewPort.h"
#include "platform/FontCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Slashed(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

uint32_t ControlArt::Add(const std::string& relative, int width, int height)
{
    return AddAs(relative, relative, width, height);
}

uint32_t ControlArt::AddAs(const std::string& relative, const std::string& onDisk, int width, int height)
{
    // Bright, distinct and never black.
    ++next_;
    const uint32_t colour = 0x800000u | ((next_ * 0x2F1u) & 0x7FFFu) | ((next_ & 0x7F) << 16);
    WriteBmp(folder.File(Slashed(onDisk)), width, height, colour);
    names_[colour] = fs::path(Slashed(relative)).stem().string();
    return colour;
}

std::string ControlArt::NameOf(uint32_t colour) const
{
    const auto it = names_.find(colour);
    return it == names_.end() ? std::string() : it->second;
}

std::string ControlArt::Path(const std::string& relative) const
{
    return folder_ + "\\" + relative;
}

Canvas::Canvas(int width, int height) : image(width, height), cairo(&image), recording(&cairo) {}

void Canvas::Clear()
{
    image.Fill(0);
    recording.Clear();
}

std::string Shown(CBaseCockpitControl& control, const ControlArt& art)
{
    Canvas canvas(control.GetX() + 200, control.GetY() + 200);
    control.Draw(canvas.Dc());
    if (canvas.ImageDraws() == 0)
        return "";
    return art.NameOf(canvas.At(control.GetX(), control.GetY()));
}

void MouseAt(int x, int y)
{
    CViewPort::SetScroll(0, 0, x, y);
}

namespace {

// Once every test has run, the shared glyph set and the cached faces (with
// what Cairo and fontconfig keep) are let go, glyphs first, so that the leak
// checker sees a clean exit.
class ControlResourceRelease : public testing::Environment {
public:
    void TearDown() override
    {
        CDisplaySegment::ReleaseGlyphs();
        ReleaseFontResources();
    }
};

[[maybe_unused]] testing::Environment* const kControlResourceRelease =
    testing::AddGlobalTestEnvironment(new ControlResourceRelease);

}  // namespace
