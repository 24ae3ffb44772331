// The ROSE VOR page of an ND: the full rose with the cyan course pointer,
// deviation bar and TO/FROM arrow of the tuned VOR, its station data, the
// radio data, bearing pointers and the TCAS traffic.
#pragma once

#include "nd/RadioRosePage.h"

class DisplayVor : public RadioRosePage {
public:
    explicit DisplayVor(NdSharedTables& tables);
    ~DisplayVor();

    void RegisterRevisions();
    void Update(const NdRecord* record);

    // The page's reading of the ROSE VOR layout.
    static RadioRoseValues ReadValues(const NdRecord* record);
};
