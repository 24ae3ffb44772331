// WAYPOINT data page: an ident typed on 1L is looked up in the navaid and
// fix databases every frame while it stands, and the positions of up to
// four exact matches are shown.
#pragma once

#include "fmgs/base/CMcduBasePage.h"

#include <cstdint>

class CWayPointDataPage : public CMcduBasePage {
public:
    static constexpr int kActivePageId = 15;
    static constexpr int kMatches = 4;

    CWayPointDataPage();
    ~CWayPointDataPage() override;

    // Once a frame while shown; always the id given.
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePage() override;
    void ShowPageData() override;
    void UpdateData() override;

    // The lookup of the standing entry into the record's results.
    void LookUp();

private:
    void* targets[kTargetKeys] = {};
    std::int32_t nextIds[kKeys] = {};
    std::int32_t matchIndexes[kMatches] = {};
    std::int32_t matchCount = 0;
    std::uint8_t keyReleased = 1;
};
