// Helpers for the control tests: bitmaps that each have a colour of their
// own (so a drawn picture tells which file it came from), a canvas that
// records and paints every call, and the mouse as the controls see it.
#pragma once

#include "PanelTestSupport.h"
#include "panels/MouseRecord.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"
#include "platform/RecordingDeviceContext.h"

#include <cstdint>
#include <map>
#include <string>

class CBaseCockpitControl;

class ControlArt {
public:
    ControlArt() = default;
    ControlArt(const ControlArt&) = delete;
    ControlArt& operator=(const ControlArt&) = delete;

    // The folder the controls are given.
    const std::string& Folder() const { return folder_; }
    // Writes a w x h picture at the relative path ("\" or "/" separators)
    // in a colour no other file of the set has; returns the colour.
    uint32_t Add(const std::string& relative, int width, int height);
    // The same picture under a file name spelt differently on disk.
    uint32_t AddAs(const std::string& relative, const std::string& onDisk, int width, int height);
    // The file name without folder and extension of a colour ("" if none).
    std::string NameOf(uint32_t colour) const;
    // The composed path a control reports for a relative name.
    std::string Path(const std::string& relative) const;

private:
    TestFolder folder;
    std::string folder_ = folder.Path().string();
    std::map<uint32_t, std::string> names_;
    uint32_t next_ = 0;
};

class Canvas {
public:
    explicit Canvas(int width = 640, int height = 480);
    DeviceContext* Dc() { return &recording; }
    // The picture's pixel, 0x00RRGGBB (black where nothing was drawn).
    uint32_t At(int x, int y) const { return image.GetPixel(x, y); }
    const RecordingDeviceContext& Records() const { return recording; }
    int ImageDraws() const { return static_cast<int>(recording.Of(DcOp::DrawImage).size()); }
    void Clear();

private:
    Image image;
    CairoDeviceContext cairo;
    RecordingDeviceContext recording;
};

// The name of the picture a control draws at its position ("" when it
// draws none there).
std::string Shown(CBaseCockpitControl& control, const ControlArt& art);

// The mouse on the picture, as the dialog's tick leaves it.
void MouseAt(int x, int y);
inline MouseRecord Mouse(int state) { return MouseRecord{state, 0, 0}; }
