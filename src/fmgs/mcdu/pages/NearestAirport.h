// AIRPORTS (closest airports): the four airports nearest the aircraft with
// bearing, distance and arrival time, found afresh every frame.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CNearestAirportPage : public CMcduBasePage {
public:
    static constexpr int kListed = 4;

    CNearestAirportPage();
    ~CNearestAirportPage() override;

    // Once a frame while shown; 1 (the page before) after RETURN, else the id given.
    int Update(int key, const char* scratchpadText, int id);

    void ShowPageData() override;
    void UpdateData() override;

private:
    std::uint8_t keyReleased = 1;
};
