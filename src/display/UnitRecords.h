// The records with which the display manager initialises its display units
// and their pages: the unit's square area in picture pixels, its scale to the
// 800-unit design square and the shared drawing context and blocks.
#pragma once

class CBaseDisplay;
struct GenericSimBlock;

// PFD, ND and standby instruments.
struct UnitInitRecord {
    int side = 0; // 0 captain, 1 first officer
    double scale = 0.0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    CBaseDisplay* context = nullptr; // null for the ND units: they build their own
    GenericSimBlock* genericSim = nullptr;
    unsigned char* trnShm = nullptr; // the ND units only
};

// The ND unit initialises its pages with its own record: side, scale, the
// page's rectangle, the context and both blocks, in that order.
using NdPageInit = UnitInitRecord;

// SD, E/WD and data screen.
struct UnitAreaRecord {
    double scale = 0.0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    CBaseDisplay* context = nullptr;
    GenericSimBlock* genericSim = nullptr;
};
