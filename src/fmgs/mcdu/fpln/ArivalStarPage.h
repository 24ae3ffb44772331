// STAR, VIA and TRANS: the arrival pages after ARRIVAL. STAR picks a STAR
// for the chosen approach, VIA an approach VIA, TRANS a STAR transition.
#pragma once

#include "fmgs/mcdu/fpln/ArrivalTopPage.h"

class CArivalStarPage : public CArrivalTopPage {
public:
    static constexpr int kShownRows = 3;

    CArivalStarPage();
    ~CArivalStarPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);
    void InitialisePage() override;

    // Reads the STAR file for the destination and the chosen approach; the
    // number of procedures found.
    int LoadStarList();
    // The key that took a STAR, or -1.
    int SelectStar(int key);
    // Whether the STAR chosen for the plan differs from the one taken here.

private:
    std::uint8_t starListLoaded = 0;
    std::uint8_t readSucceeded = 0;
    std::int32_t chosenGroup = -1;
};

class CArivalViaPage : public CArrivalTopPage {
public:
    CArivalViaPage();
    ~CArivalViaPage() override;

    int Update(int key, const char* scratchpadText, int id);
    void InitialisePage() override;

    // False without a VIA list.
    bool ShowViaList();
    void SelectVia(int n);
    void SetNoVia();
};

class CArivalTransPage : public CArrivalTopPage {
public:
    CArivalTransPage();
    ~CArivalTransPage() override;

    int Update(int key, const char* scratchpadText, int id);
    void InitialisePage() override;

    void SelectTrans(int trans);

private:
    void CheckPageEntry(int id);

    std::uint8_t autoChoice = 0;
};
