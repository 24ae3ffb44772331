// Flight-mode annunciator strip of a PFD: five columns of three rows of mode
// texts written whole by the host, each with its own colour, alignment and
// box, a two-colour split at '@', merged texts over columns 1 and 2 and a
// message line. The item decides nothing about modes.
#pragma once

#include "display/CBaseDisplayItem.h"

#include <cstddef>

// One annunciation cell, 16 bytes.
struct FmaCell {
    char text[14]; // zero-terminated, at most 13 characters
    unsigned short flags;
};

// The host's FMA record, 332 bytes per side (GenericSim 70568 and 70908).
struct FmaRecord {
    FmaCell cells[5][3]; // [column][row]; column 1 and 2 row 2 are not drawn
    char merged[28];     // columns 1 and 2, row 0
    unsigned short mergedFlags;
    char secondMerged[28]; // row 2, centred on the column 2 boundary
    unsigned short secondMergedFlags;
    char message[28]; // row 2, columns 0 and 1
    unsigned short messageFlags;
    unsigned char messageShown;
    unsigned char spare;
};
static_assert(sizeof(FmaRecord) == 332);
static_assert(offsetof(FmaRecord, merged) == 240);
static_assert(offsetof(FmaRecord, mergedFlags) == 268);
static_assert(offsetof(FmaRecord, secondMerged) == 270);
static_assert(offsetof(FmaRecord, secondMergedFlags) == 298);
static_assert(offsetof(FmaRecord, message) == 300);
static_assert(offsetof(FmaRecord, messageFlags) == 328);
static_assert(offsetof(FmaRecord, messageShown) == 330);

// Cell flag bits.
enum : unsigned short {
    kFmaCentre = 0x0001,
    kFmaLeft = 0x0002,
    kFmaLeftToo = 0x0004,
    kFmaYellow = 0x0008,
    kFmaGreen = 0x0010,
    kFmaRed = 0x0020,
    kFmaAmber = 0x0028, // yellow and red together
    kFmaWhite = 0x0040,
    kFmaMagenta = 0x0080,
    kFmaCyan = 0x0100,
    kFmaWhiteBox = 0x0200,
    kFmaAmberBox = 0x0400,
    kFmaGreenBox = 0x0800,
    kFmaJoinBoxes = 0x1000,
    kFmaHideBox = 0x2000,
    kFmaSplit = 0x8000,
};

class CFma : public CBaseDisplayItem {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 3;
    static constexpr int kCellBuffer = 20;
    static constexpr int kWideBuffer = 40;

    CFma();
    ~CFma() override;

    void Layout() override;
    void Update(const FmaRecord* record);

    // Drawing steps.
    void DrawSeparators();
    void DrawColumn0();
    void DrawColumn1();
    void DrawColumn2();
    void DrawColumn3();
    void DrawColumn4();
    void DrawMerged();
    void DrawSecondMerged();
    void DrawMessage();
    void DrawCell(const FmaCell& cell, int row, int column);
    void DrawWideCell(const FmaCell& cell, int row, int column);
    void DrawSplitText(int x, int y, char* text, COLORREF colour, bool split);
    // The aligned text of a cell into the cell buffer.
    const char* AlignCell(const char* text, unsigned short flags);
    const char* AlignWide(const char* text, unsigned short flags);
    static COLORREF TextColour(unsigned short flags);
    bool BoxColour(unsigned short flags);

    // Layout, for the owner's tests.
    int GetColumnX(int column) const { return columnX_[column]; }
    int GetTextX(int column) const { return textX_[column]; }
    int GetRowY(int row) const { return rowY_[row]; }
    int GetRowHeight() const { return rowHeight_; }
    int GetColumnWidth() const { return columnWidth_; }
    COLORREF GetBoxColour() const { return boxColour_; }

private:
    void Align(const char* text, unsigned short flags, int width, char* out, int size);
    void DrawBox(int x, int y, int width, int row, unsigned short flags);

    FmaRecord record_{};
    int columnX_[kColumns] = {};
    int rowY_[kRows] = {};
    int rowHeight_ = 0;
    int columnPitch_ = 0;
    int textX_[kColumns] = {};
    int columnWidth_ = 0;
    int normalFont_ = 213;
    int smallFont_ = 160;

    char aligned_[kCellBuffer] = {};
    char alignedWide_[kWideBuffer] = {};
    char text_[32] = {};
    int currentFont_ = 213;
    COLORREF boxColour_ = 0;
};
