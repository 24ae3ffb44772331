// The ARC page of an ND: the map ahead of the aircraft under the upper arc of
// the compass rose, centred low on the display.
#pragma once

#include "nd/MapRosePage.h"

class DisplayArch : public MapRosePage {
public:
    explicit DisplayArch(NdSharedTables& tables);
    ~DisplayArch();

    void RegisterRevisions();
};
