// Flight-mode annunciator strip of a PFD: five columns of three rows of mode
// texts written whole by the host, each with its own colour, alignment and
// box, a two-colour split at '@', merged texts over columns 1 and 2 and a
// message line. The item decides nothing about modes.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "shm/FmaRecord.h"

#include <cstddef>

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
    int normalFont_ = kFontLarge;
    int smallFont_ = kFontSmall;

    char aligned_[kCellBuffer] = {};
    char alignedWide_[kWideBuffer] = {};
    char text_[32] = {};
    int currentFont_ = kFontLarge;
    COLORREF boxColour_ = 0;
};
