// Marker-beacon indication of a PFD: "OM" cyan for the outer marker, else
// "MM" amber for the middle marker. Flashing is the host's.
#pragma once

#include "display/CBaseDisplayItem.h"

class CMarker : public CBaseDisplayItem {
public:
    CMarker();
    ~CMarker() override;

    void Layout() override;
    void Draw(unsigned char outer, unsigned char middle);

    DisplayPoint GetTextPoint() const { return textPoint_; }

private:
    DisplayPoint textPoint_;
};
