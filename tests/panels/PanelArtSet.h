// Control bitmaps for one panel test, written at test time into the test's
// own folder: every file one colour of its own, so a pixel of the drawn
// picture names the file it came from; the window glyphs also name the
// character they show.
#pragma once

#include "PanelTestSupport.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

class PanelArtSet {
public:
    PanelArtSet() = default;
    PanelArtSet(const PanelArtSet&) = delete;
    PanelArtSet& operator=(const PanelArtSet&) = delete;

    const std::string& Folder() const { return folder_; }

    // One file, relative to the folder with "/" separators.
    void Add(const std::string& relative, int width, int height);
    // The eight images of a lit push button below "Buttons/".
    void AddButton(const std::string& name, int width, int height);
    // The four images of a one-lamp button below "Buttons/".
    void AddOneLampButton(const std::string& name, int width, int height);
    // "On" and "Off" below "Lights/".
    void AddLight(const std::string& name, int width, int height);
    // The pictures of a selector knob's positions below "Knobs/".
    void AddKnob(const std::string& name, int size, std::initializer_list<int> positions);
    // Every glyph of "DigitalDisplay/".
    void AddGlyphs(int width, int height);

    void Remove(const std::string& relative);

    // The relative name of the file a colour belongs to; "" for none.
    std::string NameOf(uint32_t rgb) const;
    // The character a glyph colour shows; '?' for none.
    char CharOf(uint32_t rgb) const;

private:
    TestFolder folder;
    std::string folder_ = folder.Path().string();
    std::map<uint32_t, std::string> names_;
    std::map<uint32_t, char> glyphs_;
    uint32_t next_ = 0;
    uint32_t lastColour_ = 0;
};
