#include "PanelArtSet.h"

#include <cstdio>
#include <filesystem>

namespace {

struct GlyphFile {
    const char* file;
    char shows;
};

constexpr GlyphFile kGlyphFiles[] = {
    {"zero", '0'}, {"one", '1'},   {"two", '2'}, {"three", '3'}, {"four", '4'},  {"five", '5'},   {"six", '6'},
    {"seven", '7'}, {"eight", '8'}, {"nine", '9'}, {"s", 'S'},   {"t", 't'},     {"d", 'd'},      {"dash", '-'},
    {"blank", ' '}, {"o", 'o'},    {"plus", '+'}, {"point", '.'}, {"Q1", '#'},   {"Q2", '%'},     {"Q3", '^'},
    {"Q4", '&'},   {"u", 'U'},     {"L", 'L'},   {"R", 'R'},     {"W", 'W'},     {"N", 'N'},      {"E", 'E'},
    {"H", 'H'},    {"BigT", 'T'},  {"K", 'K'},   {"C", 'C'},     {"G", 'G'},     {"I", 'I'},      {"A", 'A'},
    {"P", 'P'},    {"zeropnt", '@'},
};

}  // namespace

void PanelArtSet::Add(const std::string& relative, int width, int height)
{
    // Bright, distinct and never black.
    ++next_;
    lastColour_ = 0x800000u | ((next_ * 0x2F1u) & 0x7FFFu) | ((next_ & 0x7F) << 16);
    WriteBmp(folder_ + "/" + relative, width, height, lastColour_);
    names_[lastColour_] = relative;
}

void PanelArtSet::AddButton(const std::string& name, int width, int height)
{
    for (const char* image : {"TopIn", "BotIn", "BothIn", "NoneIn", "TopOut", "BotOut", "BothOut", "NoneOut"})
        Add("Buttons/" + name + "/" + image + ".bmp", width, height);
}

void PanelArtSet::AddOneLampButton(const std::string& name, int width, int height)
{
    for (const char* image : {"OnIn", "OffIn", "OnOut", "OffOut"})
        Add("Buttons/" + name + "/" + image + ".bmp", width, height);
}

void PanelArtSet::AddLight(const std::string& name, int width, int height)
{
    for (const char* image : {"On", "Off"})
        Add("Lights/" + name + "/" + image + ".bmp", width, height);
}

void PanelArtSet::AddKnob(const std::string& name, int size, std::initializer_list<int> positions)
{
    for (int p : positions) {
        char file[32];
        std::snprintf(file, sizeof file, "/Knob%03d.bmp", p * 45);
        Add("Knobs/" + name + file, size, size);
    }
}

void PanelArtSet::AddGlyphs(int width, int height)
{
    for (const GlyphFile& glyph : kGlyphFiles) {
        Add(std::string("DigitalDisplay/") + glyph.file + ".bmp", width, height);
        glyphs_[lastColour_] = glyph.shows;
    }
}

void PanelArtSet::Remove(const std::string& relative)
{
    std::filesystem::remove_all(folder_ + "/" + relative);
}

std::string PanelArtSet::NameOf(uint32_t rgb) const
{
    const auto it = names_.find(rgb);
    return it == names_.end() ? std::string() : it->second;
}

char PanelArtSet::CharOf(uint32_t rgb) const
{
    const auto it = glyphs_.find(rgb);
    return it == glyphs_.end() ? '?' : it->second;
}
