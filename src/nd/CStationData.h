// The tuned ILS or VOR station as text: on the ROSE ILS and ROSE VOR pages
// the label, frequency, course and ident; on the PFD the ident, frequency
// and DME distance of the ILS, or red "ILS" and "DME" when it is not
// received.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "shm/PfdRecord.h"

// What an ND page hands over.
struct StationRecord {
    int spare = 0;
    int kind = 0; // 0, 1 ILS, 2 VOR
    char ident[8] = {};
    int course = 0; // deg
    double frequency = 0.0; // MHz
};
static_assert(sizeof(StationRecord) == 32);

class CStationData : public CBaseDisplayItem {
public:
    enum Kind : int { kKindPlain = 0, kKindIls = 1, kKindVor = 2 };

    CStationData();
    ~CStationData() override;

    void Layout() override;

    // ND pages; side 0 labels the station 1, any other side 2.
    void DrawCourse(int side, const StationRecord& station);
    // PFD.
    void DrawIdentFreqDme(const PfdStationRecord& station);
    // "%03d" for 0..360, else "---".
    static void FormatCourse(char* buffer, int size, int course);
    // The frequency in whole MHz and hundredths, the hundredths rounded and
    // carried into the whole MHz.
    static void SplitFrequency(double frequency, int& whole, int& hundredths);

    // What tests read.
    DisplayPoint GetLabelPoint() const { return label_; }
    DisplayPoint GetWholePoint() const { return whole_; }
    DisplayPoint GetHundredthsPoint() const { return hundredths_; }
    DisplayPoint GetCrsPoint() const { return crs_; }
    DisplayPoint GetPfdFrequencyPoint() const { return pfdFrequency_; }
    DisplayPoint GetCoursePoint() const { return course_; }
    DisplayPoint GetDmePoint() const { return dme_; }
    DisplayPoint GetNmPoint() const { return nm_; }
    DisplayPoint GetIdentPoint() const { return ident_; }

private:
    void Text(DisplayPoint at, const char* text, COLORREF colour, int font) const;

    DisplayPoint label_;
    DisplayPoint pfdLabel_;
    DisplayPoint whole_;
    DisplayPoint hundredths_;
    DisplayPoint crs_;
    DisplayPoint pfdFrequency_;
    DisplayPoint course_;
    DisplayPoint dme_;
    DisplayPoint nm_;
    DisplayPoint ident_;
    DisplayPoint spare_;
};
