// DUPLICATE NAMES: the list an ident-taking page shows in place of its own
// screen while a typed ident matches several database entries. It has no
// page id; its owner hands it the key and the candidates each frame until
// the crew picks one (1L..5L) or returns (6L).
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class WayPointManager;

class CChooseNavAidPage : public CMcduBasePage {
public:
    static constexpr int kCandidates = 50;
    // Select's answers besides a database index.
    static constexpr int kNoChoice = -1;
    static constexpr int kReturned = -2;

    using CandidateList = std::int32_t[kCandidates];

    struct Candidate {
        std::int32_t databaseIndex;
        std::int32_t rank;  // -1 while unranked
        NavAidRecord record;
        double distance;  // m from the reference
    };

    CChooseNavAidPage();

    // The position the list measures from; a latitude of -90 or below means
    // none (no NM column). The list is built again on the next Select.
    void SetReference(double latitude, double longitude);
    // The database index picked, kReturned when the crew returned, else
    // kNoChoice; draws the page on every call.
    int Select(int key, WayPointManager* navAids, const CandidateList& candidates);
    int GetPickedRow() const { return pickedRow; }
    // The key decoding of Select: a pick, a return or nothing.
    int Update(int key);

    void ShowPageData() override;

    // The number of candidates found in the database on the last build.
    int GetCount() const { return count; }
    int GetFirstShown() const { return firstShown; }

private:
    void BuildList(WayPointManager* navAids, const CandidateList& candidates);
    void ShowCandidate(int row, const Candidate& candidate);

    double referenceLatitude = 45.0;
    double referenceLongitude = 0.0;
    std::uint8_t referenceValid = 1;
    std::uint8_t listBuilt = 0;
    Candidate unsorted[kCandidates] = {};
    Candidate sorted[kCandidates] = {};
    std::int32_t count = 0;
    std::int32_t firstShown = 0;
    std::int32_t shownPositions[kRows] = {};
    std::int32_t pickedRow = -1;
    std::uint8_t keysEnabled = 1;
};
