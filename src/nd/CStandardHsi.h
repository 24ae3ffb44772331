// Base of the ND mode pages: the page's side, drawing context and block, two
// centred message lines, the speed and wind item, a bottom message line, the
// four page values read from the ND record and the map-partially flag.
#pragma once

#include <climits>

#include "display/UnitRecords.h"
#include "ecam/items/SdText.h"
#include "ecam/items/SdTitle.h"
#include "nd/DisplayWind.h"
#include "shm/NdRecord.h"

#include <cstddef>
#include <cstdint>

class CBaseDisplay;
struct GenericSimBlock;

class CStandardHsi {
public:
    static constexpr double kInvalidValue = -999.0;
    static constexpr short kNavMessageStyle = 20;
    static constexpr std::uint16_t kTcasRangeLimit = 79;

    CStandardHsi();
    ~CStandardHsi();
    CStandardHsi(const CStandardHsi&) = delete;
    CStandardHsi& operator=(const CStandardHsi&) = delete;

    void Initialise(const UnitInitRecord& record);

    void ReadPageValues(const NdRecord* record);
    void DrawSpeedWind();
    void DrawSpeedWindWith(double value);

    void SetPartialFlag(unsigned char flag) { partialFlag_ = flag; }
    unsigned char IsPartialFlagSet() const { return partialFlag_; }
    int GetSide() const { return side_; }

    // The message line; on a rose it goes down to top, below the rose's
    // bottom labels.
    void DrawNavMessage(int side, int top = INT_MIN);
    void DrawTcasMessage(std::uint16_t rangeNm, unsigned char flag);
    void DrawTcasChangeMode();

    static const char* GetSourceRevision();
    static const char* GetHeaderRevision();

    // What the pages and tests read.
    double GetPageValue(int index) const; // 1 to 4; 0 outside
    const WindRecord& GetWindRecord() const { return windRecord_; }
    CBaseDisplay* GetContext() const { return context_; }
    GenericSimBlock* GetGenericSim() const { return genericSim_; }
    const unsigned char* GetSideData() const { return sideData_; }
    const SdTitle& GetMessageLine1() const { return messageLine1_; }
    const SdTitle& GetMessageLine2() const { return messageLine2_; }
    const SdText& GetBottomLine() const { return bottomLine_; }
    const DisplayWind& GetWind() const { return wind_; }

protected:
    // False without a block.
    bool FillWindRecord();

    SdTitle messageLine1_;
    SdTitle messageLine2_;
    DisplayWind wind_;
    SdText bottomLine_;

    double pageValue1_ = 0.0;
    double pageValue2_ = 0.0;
    double pageValue3_ = 0.0;
    double pageValue4_ = 0.0;
    int side_ = 0;
    CBaseDisplay* context_ = nullptr;
    GenericSimBlock* genericSim_ = nullptr;
    const unsigned char* sideData_ = nullptr; // the side's ND record + 16
    WindRecord windRecord_;
    unsigned char partialFlag_ = 0;
};
