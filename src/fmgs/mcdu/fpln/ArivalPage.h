// ARRIVAL: the approach to a runway of the destination (ILS or RNAV), with
// the chosen approach, VIA, STAR and transition on its first rows; after an
// approach the crew goes on to the STAR page.
#pragma once

#include "fmgs/mcdu/fpln/ArrivalTopPage.h"
#include "navdb/CSidStarReader.h"

class CArivalPage : public CArrivalTopPage {
public:
    static constexpr int kMaxApproaches = 20;
    static constexpr int kShownRows = 3;

    CArivalPage();
    ~CArivalPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    void Reset() override;
    void InitialisePage() override;

    void GetRunways();
    void ShowApproachList();
    bool SelectApproach(int key);
    // Also called after one plan was copied into the other.
    void TuneArrivalIls();

    // A shorter STAR choice of at most six STARs, offered beside the chain.
    static constexpr int kShortStarList = 6;
    void ShowStarList6(int runwayIndex);
    void SelectStarByKey(int key);
    int GetShortStarCount() const { return shortStarCount; }
    int GetShortStarChoice() const { return shortStarChoice; }

    int GetApproachCount() const { return approachCount; }

private:
    std::int32_t approachCount = 0;
    std::int32_t shownRows[kShownRows] = {-1, -1, -1};
    char approachText[8] = {};
    ProcedureName shortStarNames[kShortStarList] = {};
    std::int32_t shortStarCount = 0;
    std::uint8_t shortStarLoaded = 0;
    std::uint8_t shortStarReadFailed = 0;
    std::int32_t shortStarChoice = -1;
};
