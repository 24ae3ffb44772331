// The STATUS system-display page: on the left the limitation, approach
// procedure, information and cancelled-caution lines, built from canned
// catalogues by the case numbers the host sends; on the right the INOP SYS
// list as the host writes it.
#pragma once

#include "display/DisplayRecords.h"
#include "display/UnitRecords.h"
#include "ecam/pages/SdPagePlacement.h"
#include "ecam/items/DisplayEcamLine.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemLine.h"
#include "shm/SdStatusRecords.h"

class CBaseDisplay;

class DisplayStatus {
public:
    static constexpr int kRows = 22;
    static constexpr int kLineRows = 21; // rows a catalogue line may take
    static constexpr int kInopRows = 16;

    DisplayStatus();
    ~DisplayStatus();

    void RegisterRevisions();
    void Initialise(const UnitAreaRecord& record);
    void Update();

    void AddLine(const EcamLineRecord& line);
    void DrawInopTopLine();
    void DrawInopSys();
    void DrawLimitations(const unsigned char* content);
    void DrawProcedures(const unsigned char* content);
    void DrawInformation(const unsigned char* content);
    void DrawCancelledCautions(const unsigned char* content);

    void SetLimitationLines(int limitationCase);
    void SetSpeedLimitLine(int knots);
    void SetProcedureLines(int procedureCase);
    void AddProcedureLines();
    void AddSelectedProcedureLines(const unsigned char* content);
    void SetInfoLines(int informationCase);

    // What the last update left, for the owner's tests.
    int GetRow() const { return row_; }
    int GetRowsAboveStrip() const { return rowsAboveStrip_; }
    bool IsInopDrawn() const { return inopDrawn_; }
    int GetTopLineUsed() const { return topLineUsed_; }
    const DisplayEcamLine& GetLineItem(int row) const { return lines_[row]; }
    DisplayPoint GetInopRow(int row) const { return inopRows_[row]; }
    const unsigned char* GetContentCopy() const { return content_; }
    const unsigned char* GetInopCopy() const { return inop_; }

private:
    void ClearBuffer();
    void SetRecord(int index, const char* text, int colourCode, uint8_t flags = 0);
    void DrawHeading(const char* text, uint8_t flags);

    SdTitle title_;
    SystemLine separator_;
    DisplayEcamLine lines_[kRows];
    SystemTriangle moreArrow_;

    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr; // the placement's, kept for the draws

    unsigned char inop_[StatusInopRecord::kSize] = {};
    unsigned char content_[StatusContentRecord::kSize] = {};
    EcamLineRecord buffer_[kRows] = {};
    int row_ = 0;
    int rowsAboveStrip_ = kRows; // rows whose line box ends above the TAT/SAT strip
    bool headingFlag_ = false;
    bool selectionFlag_ = false;
    bool packLineFlag_ = false;
    bool inopDrawn_ = false;
    int topLineUsed_ = 0;
    DisplayPoint inopRows_[kInopRows] = {};
    DisplayPoint inopHeading_ = {};
    DisplayLine headingUnderline_ = {};
    DisplayLine arrowShaft_ = {};
    int arrowPenWidth_ = 0;
};
