// The two radio blocks in the lower corners of an ND: per receiver the
// label ("VOR1", "ADF2"), the station ident, a one-character suffix, the DME
// distance and a small pointer symbol matching the bearing pointers.
#pragma once

#include "display/DisplayRecords.h"
#include "shm/RadioDataRecord.h"

class CBaseDisplay;

class DisplayRadioData {
public:
    static constexpr int kBlocks = 2;

    DisplayRadioData();
    ~DisplayRadioData();

    static void RegisterRevisions();

    // Places block 0 (left) or 1 (right) in the rectangle, pixels.
    void Layout(int left, int top, int right, int bottom, int block, double scale);
    // The magenta flag is the ND's true reference.
    void Draw(CBaseDisplay* context, const RadioDataRecord& first, const RadioDataRecord& second,
              unsigned char magenta);

    // What tests read.
    COLORREF GetColour() const { return colour_; }
    int GetFontCode() const { return fontCode_; }
    int GetKind(int block) const { return kind_[Block(block)]; }
    DisplayPoint GetSymbolBase(int block) const { return symbolBase_[Block(block)]; }
    DisplayPoint GetTextOrigin(int block) const { return textOrigin_[Block(block)]; }
    int GetSymbolHeight() const { return symbolHeight_; }
    int GetSymbolHalfWidth() const { return symbolHalfWidth_; }
    int GetSymbolPenWidth() const { return symbolPen_; }

private:
    // Where the texts of a block go, from its text origin.
    struct Anchors {
        DisplayPoint label;
        DisplayPoint ident;
        DisplayPoint dme;
        DisplayPoint nm;
        DisplayPoint suffix;
    };

    static int Block(int block) { return block == 1 ? 1 : 0; }
    void DrawBlock(int block);
    void DrawSymbol(int block);

    RadioDataRecord records_[kBlocks] = {};
    CBaseDisplay* context_ = nullptr;
    unsigned char magenta_ = 0;
    int kind_[kBlocks] = {};
    COLORREF colour_ = 0;
    Anchors anchors_[kBlocks] = {};
    DisplayPoint symbolBase_[kBlocks] = {};
    DisplayPoint textOrigin_[kBlocks] = {};
    int fontCode_ = 0;
    int symbolPen_ = 1;
    int symbolHeight_ = 0;
    int symbolHalfWidth_ = 0;
};
