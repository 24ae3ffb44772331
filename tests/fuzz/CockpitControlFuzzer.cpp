// A cockpit control set up from a fuzzed description: type, switch kind,
// four-image style and position, each of its eight image slots empty, naming
// one of two pictures (directly or the Windows way with another case),
// naming a missing file or a folder, or filling its whole field; then state
// changes, scales, marks, hit tests and draws into the recording context.
// A rotary knob from the same pictures is stepped by a fuzzed mouse.
// Input: a 16-byte description, two 64-byte scripts, then the first
// picture's bytes.
#include "FuzzSupport.h"

#include "panels/BaseCockpitControl.h"
#include "panels/MouseRecord.h"
#include "panels/RotaryKnobClass.h"
#include "panels/ViewPort.h"
#include "platform/RecordingDeviceContext.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kScriptSize = 64; // each: the control's, the knob's

void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A small 24-bit picture: the second image, of a size the header picks.
std::string SmallPicture(int width, int height)
{
    const int row = (width * 3 + 3) & ~3;
    std::string bmp = "BM";
    PutLe(bmp, static_cast<uint32_t>(54 + row * height), 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 54, 4);
    PutLe(bmp, 40, 4);
    PutLe(bmp, static_cast<uint32_t>(width), 4);
    PutLe(bmp, static_cast<uint32_t>(height), 4);
    PutLe(bmp, 1, 2);
    PutLe(bmp, 24, 2);
    for (int i = 0; i < 6; ++i)
        PutLe(bmp, 0, 4);
    bmp.append(static_cast<std::size_t>(row * height), '\x40');
    return bmp;
}

void SlotPath(char* field, int choice, const std::string& folder)
{
    std::string path;
    switch (choice) {
    case 0: return;
    case 1: path = folder + "/RotaryKnobs/a.bmp"; break;
    case 2: path = folder + "/RotaryKnobs/b.bmp"; break;
    case 3: path = folder + "/RotaryKnobs/missing.bmp"; break;
    case 4: path = folder + "\\ROTARYKNOBS\\A.Bmp"; break;
    case 5: path = folder; break;
    default: std::memset(field, 'x', kControlPathSize); return;
    }
    std::strncpy(field, path.c_str(), kControlPathSize - 1);
}

void Exercise(CBaseCockpitControl& control, FuzzCursor& in, RecordingDeviceContext& dc)
{
    for (int op = 0; op < 12 && in.Left() > 0; ++op) {
        const int x = in.Int(-50, 400);
        const int y = in.Int(-50, 400);
        switch (in.Byte() % 8) {
        case 0: control.SetState(in.Flag()); break;
        case 1:
            for (int n = in.Int(0, 600); n > 0; --n)
                control.CountUp();
            break;
        case 2: control.SetScale(in.Raw<double>()); break;
        case 3: control.SetMarkRect(x, y, x + in.Int(-5, 40), y + in.Int(-5, 40)); break;
        case 4:
            CViewPort::SetScroll(in.Int(-100, 100), in.Int(-100, 100), x, y);
            control.ToLocalPoint();
            break;
        case 5:
            control.HitTest(x, y);
            control.HitTestLocal(x, y);
            control.GetSize();
            break;
        default: control.Draw(&dc); break;
        }
    }
    control.Draw(&dc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < kHeaderSize + 2 * kScriptSize)
        return 0;
    FuzzCursor header(data, kHeaderSize);
    const std::string folder = ScratchFolder();
    std::filesystem::create_directories(folder + "/RotaryKnobs");
    const std::size_t picture = kHeaderSize + 2 * kScriptSize;
    WriteScratch("RotaryKnobs/a.bmp", data + picture, size - picture);
    WriteScratch("RotaryKnobs/b.bmp", SmallPicture(1 + header.Int(0, 7), 1 + header.Int(0, 7)));

    auto record = std::make_unique<ControlRecord>();
    record->type = header.Int(0, 9);
    record->switchKind = header.Int(0, 7);
    record->fourImageStyle = header.Byte();
    record->x = header.Int(-300, 3000);
    record->y = header.Int(-300, 3000);
    for (int slot = 0; slot < kControlImageCount; ++slot)
        SlotPath(record->file[slot], header.Int(0, 6), folder);

    FuzzCursor in(data + kHeaderSize, kScriptSize);
    RecordingDeviceContext dc(400, 400);
    {
        CBaseCockpitControl control;
        control.Initialise(*record);
        for (int slot = 0; slot < kControlImageCount; ++slot)
            if (control.IsLoaded(slot))
                FUZZ_CHECK(!control.GetImage(slot).bitmap.Empty(), "a loaded slot without a picture");
        Exercise(control, in, dc);
    }

    in = FuzzCursor(data + kHeaderSize + kScriptSize, kScriptSize);
    const char* names[] = {"a.bmp", "b.bmp", "missing.bmp", "", "A.BMP"};
    RotaryKnobDescriptor knob;
    knob.folder = folder.c_str();
    knob.pulledImage = names[in.Int(0, 4)];
    knob.pushedImage = names[in.Int(0, 4)];
    knob.normalImage = names[in.Int(0, 4)];
    knob.xOffset = in.Raw<int16_t>();
    knob.yOffset = in.Raw<int16_t>();
    knob.originX = in.Raw<int16_t>();
    knob.originY = in.Raw<int16_t>();
    knob.step = in.Raw<int32_t>();
    knob.maximum = in.Raw<int32_t>();
    knob.minimum = in.Raw<int32_t>();
    knob.scale = in.Int(0, 60) / 10.0;
    CRotaryKnobClass rotary;
    if (rotary.Initialise(knob)) {
        for (int update = 0; update < 16 && in.Left() > 0; ++update) {
            MouseRecord mouse{in.Int(0, 5), in.Int(-20, 200), in.Int(-20, 200)};
            CViewPort::SetScroll(0, 0, mouse.x + rotary.GetX(), mouse.y + rotary.GetY());
            bool pulled = false;
            bool pushed = false;
            switch (in.Byte() % 4) {
            case 0: rotary.UpdateClamped(&mouse); break;
            case 1: rotary.UpdateWrapping(&mouse); break;
            case 2: rotary.OnMouseRepeat(&mouse, pulled, pushed); break;
            default: rotary.SetPosition(in.Raw<int32_t>()); break;
            }
            rotary.SetImage(in.Int(-1, 3));
            rotary.Draw(&dc);
        }
    }
    return 0;
}
