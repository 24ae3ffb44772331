// The titled box of the system-display diagrams: a frame, a title on its top
// line and up to four rows of a number and a units text.
#pragma once

#include "display/CBaseDisplayItem.h"

struct SystemBoxSetup {
    int fontCode = kFontLarge;
    double valueColumn = 50.0; // percent of the box width
    double unitColumn = 75.0;
    const char* title = nullptr; // empty or null: no title row
    int kind = 0;                // 0-3: kind + 1 value rows
    COLORREF unitColour = 0;
    const char* units[4] = {nullptr, nullptr, nullptr, nullptr};
};

struct SystemBoxRow {
    double value = 0.0;
    COLORREF colour = 0;
};

// One row per value row; kind + 1 are read.
struct SystemBoxValues {
    SystemBoxRow rows[4];
};

class SystemBox : public CBaseDisplayItem {
public:
    static constexpr int kRowCount = 4;
    static constexpr int kTextLength = 10; // 9 characters and the terminator

    SystemBox();
    ~SystemBox() override;

    void Layout() override;
    virtual void Setup(const SystemBoxSetup& setup);
    virtual void DrawValues(COLORREF frameColour, const SystemBoxValues* values);
    virtual void DrawMessage(const char* text, COLORREF colour);
    virtual void DrawCentredText(const char* text, COLORREF colour);
    virtual void DrawRow(int row, COLORREF background, const char* text, COLORREF colour);
    virtual void DrawFrame(COLORREF colour, bool thick);
    virtual void DrawFrameThin(COLORREF colour);

    void SetColumnOffset(int mode, int n);
    void DrawValuesTitled(COLORREF background, COLORREF frameColour, const SystemBoxValues* values);
    void DrawValuesWithTitleColour(COLORREF titleColour, COLORREF frameColour, const SystemBoxValues* values);
    void DrawTitle(COLORREF colour);
    void DrawTitleStd(COLORREF colour);
    void DrawTitleText(const char* text, COLORREF colour);
    void GetTitlePoint(int out[2]) const;

    int GetBoxKind() const { return boxKind_; }
    bool IsSetUp() const { return setUp_ != 0; }
    DisplayPoint GetValueAnchor(int row) const;
    DisplayPoint GetUnitAnchor(int row) const;
    const DisplayRect& GetFrame() const { return frame_; }

protected:
    SystemBox(const char* sourceRevision, const char* headerRevision);

private:
    struct RowAnchors {
        int valueX = 0;
        int valueY = 0;
        int unitX = 0;
        int unitY = 0;
    };
    void DrawBox(COLORREF background, COLORREF titleColour, COLORREF frameColour, const SystemBoxValues* values);

    int columnOffset_ = 0;
    double valueColumn_ = 0.0;
    double unitColumn_ = 0.0;
    int boxKind_ = 0;
    RowAnchors rows_[kRowCount];
    int titleX_ = 0;
    int titleY_ = 0;
    int boxFont_ = kFontLarge;
    DisplayRect frame_;
    COLORREF unitColour_ = 0;
    char title_[kTextLength] = "";
    char units_[kRowCount][kTextLength] = {};
    unsigned char setUp_ = 0;
    unsigned char noTitle_ = 0;
};
