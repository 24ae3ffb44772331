// A panel window: a row of character cells (CDisplaySegment) that the
// owning panel writes a text into at every draw; a cell redraws only when
// its character changes.
#pragma once

#include "foundation/QN_ErrorReport.h"
#include "panels/DisplaySegment.h"

#include <memory>

class DeviceContext;

struct DigitDisplayDescriptor {
    int count = 0;                 // cells wanted
    const char* folder = nullptr;  // the cockpit bitmap folder
    int xOffset = 0;               // the row within the panel
    int yOffset = 0;
    int originX = 0;               // the panel on the picture
    int originY = 0;
    double scale = 1.0;
};

class CPanelDisplay : public QN_ErrorReport {
public:
    static constexpr int kMaxCells = 49;

    CPanelDisplay();
    CPanelDisplay(const CPanelDisplay&) = delete;
    CPanelDisplay& operator=(const CPanelDisplay&) = delete;

    static void RegisterRevisions();

    bool Initialise(const DigitDisplayDescriptor& descriptor);
    // The text's characters into cells 0, 1, ...; cells beyond the text
    // keep what they show.
    void SetDisplay(const char* text, DeviceContext* dc);
    // As SetDisplay, with a space for every cell beyond the text.
    void SetDisplayPadded(const char* text, DeviceContext* dc);
    // One cell drawn as text.
    void SetDisplayNumber(const char* c, DeviceContext* dc, int cell);

    void SetOffset(int xOffset) { xOffset_ = xOffset; }
    void SetScale(double scale);
    int ScaleLength(int n) const;

    bool IsInitialised() const { return initialised_ != 0; }
    int GetCellCount() const { return cellCount_; }
    // Null when the cell does not exist.
    const CDisplaySegment* GetCell(int i) const;

private:
    void WriteCells(const char* text, DeviceContext* dc, bool padded);

    double scale_ = 1.0;
    int xOffset_ = 0;
    int cellCount_ = 0;
    unsigned char initialised_ = 0;
    std::unique_ptr<CDisplaySegment> cells_[kMaxCells + 1];
};
