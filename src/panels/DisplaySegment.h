// One character cell of a panel window: draws one bitmap of a glyph set in
// the style of a seven-segment display. The glyph set is loaded once from
// the cockpit bitmap folder's "DigitalDisplay" sub-folder and shared by
// every cell.
#pragma once

#include "panels/BaseCockpitControl.h"
#include "platform/DeviceContext.h"

#include <string>

struct SegmentDescriptor {
    int cellIndex = 0;
    const char* folder = nullptr;  // the cockpit bitmap folder
    int x = 0;                     // picture pixels of the row's first cell
    int y = 0;
};

class CDisplaySegment : public CBaseCockpitControl {
public:
    static constexpr int kGlyphCount = 39;
    static constexpr int kBlankGlyph = 14;

    struct Glyph {
        int width = 0;
        int height = 0;
        Image bitmap;
    };

    CDisplaySegment();

    bool Initialise(const SegmentDescriptor& descriptor);
    // Draws the character's glyph unless it is the one drawn last.
    bool SetChar(char c, DeviceContext* dc);
    // False for an index outside 0..38.
    bool DrawGlyph(int glyph, DeviceContext* dc);
    // Digits and space only, as 10-point amber text.
    void DrawCharAsText(char c, DeviceContext* dc);

    // Loads the glyphs not loaded yet; false when any file fails.
    bool LoadAllBitMaps();
    // One glyph file into the shared table, replacing what the entry held.
    bool LoadBitMap(const char* path, int glyph);

    // The glyph a character shows (the blank one for anything unknown).
    static int GlyphFor(char c);
    static const Glyph& GetGlyph(int glyph);
    static bool GlyphsLoaded() { return glyphsLoaded_; }
    // Frees the shared glyph set; the next cell loads it again.
    static void ReleaseGlyphs();

    int GetCellX() const { return cellX_; }
    int GetCellY() const { return cellY_; }
    char GetLastChar() const { return lastChar_; }

private:
    FontDesc font_;
    unsigned char fontCreated_ = 0;
    int textX_ = 0;
    int textY_ = 0;
    int cellX_ = 0;
    int cellY_ = 0;
    std::string folder_;
    char lastChar_ = '@';

    static Glyph glyphs_[kGlyphCount];
    static bool glyphsLoaded_;
};
