// The digits and centred texts the engine value items draw.
#pragma once

#include "display/CBaseDisplay.h"

// Digits centred on the point in the large font, shown and coloured by the status.
inline void DrawEngineDigits(CBaseDisplay* context, DisplayPoint at, float value, int status, bool tenths,
                             COLORREF background)
{
    ValueItem item;
    item.x = at.x;
    item.y = at.y;
    item.value = value;
    item.status = status;
    item.background = background;
    item.flags = static_cast<short>(kItemCentre | kItemFont213 | (tenths ? kItemTenths : 0));
    item.lineColour = kWhite;
    context->DrawValue(item);
}

// A text centred on the point, on black, in the given font flag.
inline void DrawEngineText(CBaseDisplay* context, DisplayPoint at, const char* text, COLORREF colour, short font)
{
    TextItem item;
    item.x = at.x;
    item.y = at.y;
    item.text = text;
    item.background = kBlack;
    item.textColour = colour;
    item.flags = static_cast<short>(kItemCentre | font);
    item.lineColour = colour;
    context->DrawTextItem(item);
}
