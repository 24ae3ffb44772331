// What the WAYPOINT, NAVAID and RUNWAY data pages run alike: one ident entry
// on 1L, looked up every frame while it stands, over a fixed frame.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

struct NavAidRecord;
namespace fmgs {
struct NavDataResult;
}

class CNavDataPage : public CMcduBasePage {
public:
    // Once a frame while shown; always the id given.
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePage() override;
    void UpdateData() override {}

    // The lookup of the standing entry into the record's results.
    virtual void LookUp() = 0;

protected:
    CNavDataPage(const char* revisionSource, const char* revisionHeader, const char* title,
                 const char (&frame)[12][kMcduTextSize]);

    virtual McduTextField& Entry() = 0;
    // After the keys of a frame, pressed or held.
    virtual void AfterKeys(int /*key*/) {}

    // Looks the entry up among the navaids: up to kNavAidMatches results with
    // name, class and position, `extra` filling the rest; the match count is
    // left alone when there is nothing to look up or no match.
    static constexpr int kNavAidMatches = 4;
    using ExtraFields = void (*)(const NavAidRecord& record, fmgs::NavDataResult& result);
    void LookUpNavAids(fmgs::NavDataResult (&results)[kNavAidMatches], ExtraFields extra);

    std::int32_t matchIndexes[kNavAidMatches] = {};
    std::int32_t matchCount = 0;

private:
    const char* title;
    const char (&frame)[12][kMcduTextSize];
    std::uint8_t keyReleased = 1;
};
