// Geometry and the records that display items hand to the drawing context.
#pragma once

#include "platform/DeviceContext.h"

class Image;

// Pixels of the cockpit picture: x to the right, y downwards.
using DisplayPoint = DcPoint;
using DisplayRect = DcRect;

// From the first point to the second.
struct DisplayLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// Flag bits of TextItem and ValueItem.
enum : short {
    kItemCentre = 0x0001,
    kItemTopLine = 0x0002,
    kItemBox = 0x0004,
    kItemFont266 = 0x0008,
    kItemFont213 = 0x0010,
    kItemFont160 = 0x0020,
    kItemTenths = 0x0040,
    kItemOneDigit = 0x0100,
    kItemTwoDigits = 0x0200,
    kItemThreeDigits = 0x0400,
    kItemFourDigits = 0x0800,
    kItemFont200 = 0x1000,
    kItemBracket = 0x2000,
};

struct TextItem {
    int x = 0;
    int y = 0;
    const char* text = nullptr;
    COLORREF background = 0;
    COLORREF textColour = 0;
    short flags = 0;
    COLORREF lineColour = 0;
};

struct ValueItem {
    int x = 0;
    int y = 0;
    float value = 0.0f;
    int status = 0;
    COLORREF background = 0;
    short flags = 0;
    COLORREF lineColour = 0;
};

// A strip drawn once into a memory picture and copied window by window.
struct ScrollStripRecord {
    DeviceContext* source = nullptr;
    const Image* bitmap = nullptr; // its size is the strip's size
    DisplayRect destination;
    double reference = 0.0;
    double span = 0.0;
    int pixelsPerUnit = 0;
    bool vertical = true;
    double rollWindow = 0.0;
    double digitStep = 0.0;
};
