// A folder of control bitmaps written at test time, each file in a colour of
// its own, so that a pixel of the drawn picture names the file it came from.
#pragma once

#include "PanelTestSupport.h"

#include <cstdint>
#include <map>
#include <string>

class NamedBitmaps {
public:
    NamedBitmaps() = default;
    NamedBitmaps(const NamedBitmaps&) = delete;
    NamedBitmaps& operator=(const NamedBitmaps&) = delete;

    // The folder the panels are given.
    const std::string& Folder() const { return folderName_; }
    // A w x h file at a relative path ("/" separators).
    void Add(const std::string& name, int width, int height);
    // The 37 window glyphs, each w x h, read back as their characters.
    void AddGlyphs(int width, int height);
    void Remove(const std::string& name);
    // The file of a pixel colour; "" for none.
    std::string NameOf(uint32_t rgb) const;
    // The character of a glyph's colour; '?' for none.
    char CharOf(uint32_t rgb) const;

private:
    TestFolder folder_;
    std::string folderName_ = folder_.Path().string();
    std::map<uint32_t, std::string> names_;
    std::map<uint32_t, char> glyphs_;
    uint32_t next_ = 0;
};
