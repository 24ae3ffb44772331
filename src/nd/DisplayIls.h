// The ROSE ILS page of an ND: the full rose with the magenta course pointer
// and localizer deviation of the tuned ILS, its station data, the
// glide-slope scale at the right, the radio data, bearing pointers and the
// TCAS traffic.
#pragma once

#include "nd/RadioRosePage.h"
#include "pfd/CPfdDev.h"

class DisplayIls : public RadioRosePage {
public:
    // The glide-slope scale's range and divisions.
    static constexpr double kGlideSlopeMinimum = -0.8;
    static constexpr double kGlideSlopeMaximum = 0.8;
    static constexpr int kGlideSlopeDivisions = 4;

    explicit DisplayIls(NdSharedTables& tables);
    ~DisplayIls();

    void RegisterRevisions();
    void Initialise(const NdPageInit& init);
    void Update(const NdRecord* record);

    // The page's reading of the ROSE ILS layout.
    static RadioRoseValues ReadValues(const NdRecord* record);

    const CPfdDev& GetGlideSlope() const { return glideSlope_; }

private:
    CPfdDev glideSlope_;
};
