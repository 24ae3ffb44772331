// Base of the display units (PFD, ND, E/WD, SD, standby instruments, data
// screen): screen area, power bit, the self-test phase after power returns,
// update flag, aircraft fit and the no-data mark.
#pragma once

#include "display/DisplayRecords.h"
#include "foundation/QN_ErrorReport.h"

class CBaseDisplay;
struct GenericSimBlock;

class CBaseDisplayHead : public QN_ErrorReport {
public:
    static constexpr int kSelfTestTextLength = 100;
    static constexpr int kUnitCount = 6;

    CBaseDisplayHead();
    ~CBaseDisplayHead();

    void SetContext(CBaseDisplay* context) { context_ = context; }
    CBaseDisplay* GetContext() const { return context_; }

    void SetUnitIndex(int index) { unitIndex_ = index; }
    int GetUnitIndex() const { return unitIndex_; }
    bool IsPowered(unsigned char powerByte) const;
    bool UpdateSelfTest(bool powered);
    int GetSelfTestCounter() const { return selfTestCounter_; }
    // Another display comes onto this one's screen: the screen's test state.
    void TakeSelfTestFrom(const CBaseDisplayHead& other) { selfTestCounter_ = other.selfTestCounter_; }

    void SetUpdateFlag(unsigned char flag) { updateFlag_ = flag; }
    unsigned char GetUpdateFlag() const { return updateFlag_; }
    void SetAircraftFit(int fit);
    int GetAircraftFit() const { return aircraftFit_; }
    bool IsSecondFit() const { return secondFit_; }

    // The unit's area; the self-test text position follows it.
    void SetArea(const DisplayRect& area);
    const DisplayRect& GetArea() const { return area_; }
    int GetAreaWidth() const { return areaWidth_; }
    int GetAreaHeight() const { return areaHeight_; }
    void SetClearRect(const DisplayRect& rect) { clearRect_ = rect; }
    const DisplayRect& GetClearRect() const { return clearRect_; }

    int PercentToPixelX(double percent) const;
    int PercentToPixelY(double percent) const;
    void SetSelfTestPosition();
    DisplayPoint GetSelfTestPosition() const { return selfTestPosition_; }
    void SetBannerPosition();
    void DrawNoDataMark();

    // A unit's frame starts here: clear is blacked out, then the self-test
    // phase runs. True when the unit is powered and past its self test.
    bool ClearAndCheckPower(const DisplayRect& clear, bool powered);
    // True when the record's or the unit's update flag is set; otherwise the
    // no-data mark is drawn in place of the content.
    bool HasDataOrMark(unsigned char recordUpdateFlag);

    // Shared by all units; set by the E/WD and ND initialisations.
    static void SetGenericSim(GenericSimBlock* block) { genericSim_ = block; }
    static GenericSimBlock* GetGenericSim() { return genericSim_; }
    static int GetFrameCounter();
    static unsigned char GetSimFlag();
    static unsigned char GetSecondSimFlag();

    void BeginDraw() {}

    static const char* GetSourceRevision();
    static const char* GetHeaderRevision();

    // Layout aids.
    void DrawGrid(int step);
    void FillAreaRed();
    void OutlineAreaRed();

protected:
    CBaseDisplay* context_ = nullptr;
    unsigned char flags_[6] = {};
    int unitIndex_ = 0;
    unsigned char updateFlag_ = 0;
    DisplayRect area_;
    double timeStep_ = 0.0;
    int areaWidth_ = 0;
    int areaHeight_ = 0;
    DisplayRect clearRect_;
    bool secondFit_ = false;
    int aircraftFit_ = 0;
    DisplayPoint selfTestPosition_;
    DisplayPoint bannerPosition_;
    int selfTestCounter_ = 0;
    char selfTestText_[kSelfTestTextLength] = "SELF TEST IN PROGRESS";

private:
    static GenericSimBlock* genericSim_;
};
