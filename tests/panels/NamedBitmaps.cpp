#include "NamedBitmaps.h"

#include <filesystem>

namespace {

struct Glyph {
    const char* file;
    char shows;
};

constexpr Glyph kGlyphs[] = {
    {"zero", '0'}, {"one", '1'},   {"two", '2'},   {"three", '3'}, {"four", '4'},  {"five", '5'},   {"six", '6'},
    {"seven", '7'}, {"eight", '8'}, {"nine", '9'},  {"s", 'S'},     {"t", 't'},     {"d", 'd'},      {"dash", '-'},
    {"blank", ' '}, {"o", 'o'},     {"plus", '+'},  {"point", '.'}, {"Q1", '#'},    {"Q2", '%'},     {"Q3", '^'},
    {"Q4", '&'},    {"u", 'U'},     {"L", 'L'},     {"R", 'R'},     {"W", 'W'},     {"N", 'N'},      {"E", 'E'},
    {"H", 'H'},     {"BigT", 'T'},  {"K", 'K'},     {"C", 'C'},     {"G", 'G'},     {"I", 'I'},      {"A", 'A'},
    {"P", 'P'},     {"zeropnt", '@'},
};

}  // namespace

void NamedBitmaps::Add(const std::string& name, int width, int height)
{
    // Never black, one colour per file.
    const uint32_t rgb = 0x800000u | (++next_ * 0x0101u);
    names_[rgb] = name;
    WriteBmp(folderName_ + "/" + name, width, height, rgb);
}

void NamedBitmaps::AddGlyphs(int width, int height)
{
    for (const Glyph& glyph : kGlyphs) {
        Add(std::string("DigitalDisplay/") + glyph.file + ".bmp", width, height);
        glyphs_[0x800000u | (next_ * 0x0101u)] = glyph.shows;
    }
}

void NamedBitmaps::Remove(const std::string& name)
{
    std::filesystem::remove_all(folderName_ + "/" + name);
}

std::string NamedBitmaps::NameOf(uint32_t rgb) const
{
    const auto it = names_.find(rgb);
    return it == names_.end() ? std::string() : it->second;
}

char NamedBitmaps::CharOf(uint32_t rgb) const
{
    const auto it = glyphs_.find(rgb);
    return it == glyphs_.end() ? '?' : it->second;
}
