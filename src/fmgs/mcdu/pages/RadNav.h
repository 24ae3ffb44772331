// RADIO NAV: the crew's tuning of two VORs with their courses, one ILS with
// its course and two ADFs. VOR and ADF idents come from the navaid database
// (through DUPLICATE NAMES when an ident names several stations), ILS idents
// and frequencies from the runway database and the built-in offset-ILS
// table. A frequency no database ILS near the aircraft carries is handed to
// the host as a raw frequency.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/mcdu/fpln/ChooseNavAid.h"
#include "navdb/OffsetIls.h"

#include <cstdint>

class CRadNavPage : public CMcduBasePage {
public:
    // ClearTuning: which runway references go (and the ILS with them).
    static constexpr int kClearDeparture = 0;
    static constexpr int kClearArrival = 1;
    static constexpr int kClearBoth = 2;

    CRadNavPage();
    ~CRadNavPage() override;

    // Once a frame while shown; the page never leaves by itself.
    int Update(int key, const char* scratchpadText, int id);
    void ClearTuning(int which);
    // The host's automatically tuned station of a side, unless the crew
    // selected that side's VOR.
    void TakeAutoTunedStation(int side);

    void ShowPageData() override;
    void UpdateData() override;

    double GetLastMagneticCourse() const { return magneticCourse; }

private:
    enum class IlsResult { Rejected, Done };
    // Station types of the navaid records.
    static constexpr int kNdb = 1;
    static constexpr int kVor = 3;

    bool HandleKey(int key);
    bool FindStation(int type, int side);
    void SetVor(int side, int index);
    void SetAdf(int side, int index);
    void EnterCourse(std::uint16_t& course);
    void EnterIls(const char* entry);
    IlsResult TuneIlsByIdent(const char* ident, const char* airport);
    IlsResult TuneIlsByIdentAndFrequency(const char* ident, const char* frequencyText);
    IlsResult TuneIlsByFrequency(const char* frequencyText);
    bool ReadIlsFrequency(const char* text, double& frequency);
    // 0 withdraws the host's raw frequency.
    void SendManualIlsFrequency(double frequency);
    void SetIls(const char* ident, int index, const RunwayRecord& runway);
    void TakeRunwayIls(int index, const RunwayRecord& runway, double frequency);
    void CheckIlsTuning(bool destination, int referenceRunway);
    void ShowTuningRecord(const fmgs::RadioTuningRecord& record, int row, bool right, bool withCourse,
                          std::uint8_t slashColour);
    bool Inhibited(int inhibitSide) const;

    CChooseNavAidPage chooseNavAid;
    OffsetIls offsetIls;
    std::uint8_t firstUpdateDone = 0;
    std::uint8_t keyReleased = 1;
    std::uint8_t choicePending = 0;
    std::int32_t chosenIndex = CChooseNavAidPage::kNoChoice;
    std::int32_t choiceKind = 6;
    CChooseNavAidPage::CandidateList candidates = {};
    std::uint8_t tunedByIdent = 0;
    double magneticCourse = 0.0;
};
