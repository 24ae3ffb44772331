// The message area of the engine/warning display: a wide left and a narrow
// right column of ECAM text lines from the host's two message blocks, the
// white separators round them, the green overflow arrow and the boxed
// "STS" and "ADV" indications. The E/WD unit owns it and clears its own
// area before every redraw.
#pragma once

#include "display/CBaseDisplayHead.h"
#include "display/UnitRecords.h"
#include "ecam/items/DisplayEcamLine.h"
#include "ecam/items/SystemLine.h"
#include "shm/EcamMessageBlock.h"

class DeviceContext;

class DisplayEcam : public CBaseDisplayHead {
public:
    static constexpr int kColumns = 2;
    static constexpr int kLinesPerColumn = static_cast<int>(EcamMessageBlock::kLineCount);
    // A column has eight line positions but shows seven lines at most.
    static constexpr int kShownLines = 7;
    static constexpr int kArrowOrientation = 3; // filled, pointing down
    static constexpr int kIndicationFlags = kItemCentre | kItemBox | kItemFont160;

    DisplayEcam();
    ~DisplayEcam();
    DisplayEcam(const DisplayEcam&) = delete;
    DisplayEcam& operator=(const DisplayEcam&) = delete;

    static void RegisterRevisions();

    // The fit (fits 10 to 13 add the upward separator) goes through the
    // base's SetAircraftFit.

    // record: the E/WD unit's rectangle, scale, context and GenericSim block.
    void Initialise(const UnitAreaRecord& record);
    // Column 0 (left) or 1 (right): keeps a copy of the block and redraws
    // the area from both copies. Other columns and a missing block are
    // ignored. dc is not used: the area draws through its context.
    void SetMessageBlock(int column, const EcamMessageBlock* block, DeviceContext* dc);
    // Both columns' copies at once, then one redraw.
    void SetMessageBlocks(const EcamMessageBlock* left, const EcamMessageBlock* right);
    void Redraw();

    // The parts of a redraw.
    void DrawSeparators();
    void DrawColumn(int column);
    void DrawOverflowArrow();
    void DrawSts();
    void DrawAdv();

    // What the layout computed and the redraw kept, for the owner and tests.
    bool IsInitialised() const { return initialised_; }
    const EcamMessageBlock& GetBlock(int column) const;
    const DisplayEcamLine& GetLine(int index) const; // 0-7 left, 8-15 right
    int GetVisibleCount(int column) const;
    int GetLineWidth() const { return lineWidth_; }
    int GetArrowTop() const { return arrowTop_; }
    int GetSeparatorX() const { return separatorX_; }
    // 0 horizontal, 1 vertical (to the area bottom), 2 upward.
    const DisplayLine& GetSeparator(int index) const;
    const DisplayRect& GetJunctionBox() const { return junctionBox_; }
    const DisplayLine& GetArrowShaft() const { return arrowShaft_; }
    const SystemTriangle& GetArrowHead() const { return arrowHead_; }
    DisplayPoint GetStsPosition() const { return {stsText_.x, stsText_.y}; }
    DisplayPoint GetAdvPosition() const { return {advText_.x, advText_.y}; }

private:
    unsigned char Header(std::size_t offset) const;
    void PlaceLines(const UnitAreaRecord& record, double scale);
    void CollectVisible(int column);
    void DrawIndication(TextItem& item, const char* text);

    GenericSimBlock* genericSim_ = nullptr;
    bool initialised_ = false;
    EcamMessageBlock blocks_[kColumns] = {};
    double ewdHeight_ = 0.0;
    double ewdWidth_ = 0.0;
    double messageHeight_ = 0.0;
    int lineWidth_ = 0;
    int arrowTop_ = 0;
    int separatorX_ = 0;
    // The non-empty line records of each column, in order.
    EcamLineRecord visible_[kColumns][kLinesPerColumn] = {};
    int visibleCount_[kColumns] = {};
    DisplayLine separators_[3] = {};
    DisplayEcamLine lines_[kColumns * kLinesPerColumn];
    DisplayRect junctionBox_;
    SystemTriangle arrowHead_;
    DisplayLine arrowShaft_ = {};
    TextItem stsText_;
    TextItem advText_;
};
