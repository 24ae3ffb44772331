// The plain records the MCDU pages hand to their base page: the text item of
// the screen output, the scratchpad copy, the links record and the entry
// records a line-select key writes into.
#pragma once

#include "fmgs/base/RoutePageInterface.h"

#include <cstddef>
#include <cstdint>

class CAirportManager;
class CRunwayManager;
class McduPerfLink;
class McduRouteLink;
class WayPointManager;

// Colour codes of the screen attribute byte.
enum McduColour : std::uint8_t {
    kMcduComputedData = 4,
    kMcduTemporary = 8,
    kMcduAlert = 12,
    kMcduTitlePrompt = 16,
    kMcduEntry = 20,
    kMcduMandatory = 24,
    kMcduConstraint = 28,
};

inline constexpr int kMcduTextSize = 25;

// One text a page writes into a data or label line.
struct McduTextItem {
    char text[kMcduTextSize];
    std::uint8_t colour;
    std::uint8_t largeFont;
    std::int32_t row;
    std::int32_t column;
    std::uint8_t labelLine;
    std::uint8_t dashesWhenEmpty;
};
static_assert(sizeof(McduTextItem) == 40);
static_assert(offsetof(McduTextItem, row) == 28);
static_assert(offsetof(McduTextItem, labelLine) == 36);

// A text item: the text copied bounded (none gives an empty text).
McduTextItem MakeMcduText(const char* text, int row, int column, std::uint8_t colour, bool largeFont = true,
                          bool labelLine = false);

// A title: text and colour, as the first two fields of a text item.
struct McduTitleRecord {
    char text[kMcduTextSize];
    std::uint8_t colour;
};

// The page's copy of the scratchpad and the value an entry parser made of it.
struct ScratchpadEntry {
    std::uint8_t hasText;
    char text[kMcduTextSize];
    double realValue;
    std::int32_t intValue;
};
static_assert(offsetof(ScratchpadEntry, realValue) == 32);
static_assert(offsetof(ScratchpadEntry, intValue) == 40);

// The three shapes of a line-select key's target.
using McduTextField = fmgs::TextEntryRecord;
using McduIntegerField = fmgs::ShortEntryRecord;
using McduRealField = fmgs::NumericEntryRecord;

// Everything a page of a flight plan links to.
struct McduPageLinks {
    std::int32_t side;
    std::uint8_t secondary;
    RoutePageInterface* fmcBlock;
    WayPointManager* navAidManager;
    CAirportManager* airportManager;
    CRunwayManager* runwayManager;
    McduRouteLink* routeManager;
    McduPerfLink* perfManager;
};

// A place/bearing/distance or place/distance entry; the first byte of
// `reserved` is read as the temporary flag.
struct McduPlaceEntry {
    std::int32_t reserved;
    double bearing;   // deg
    double distance;  // m
    char place[10];
};
static_assert(offsetof(McduPlaceEntry, bearing) == 8);
static_assert(offsetof(McduPlaceEntry, place) == 24);

// Entry kind of a line-select key (the page's 6 x 2 table).
enum McduEntryKind : int {
    kEntryNone = 0,
    kEntryText = 1,
    kEntryPageKey = 2,   // the page reads the key itself
    kEntryPageKey2 = 3,
    kEntryInteger = 4,
    kEntrySpeed = 5,
    kEntryDecimal = 6,
    kEntryPageLink = 7,
    kEntryReturnLink = 8,
    kEntryFlightLevel = 9,
    kEntryCityPair = 10,
    kEntryWaypointIdent = 11,
    kEntrySelect = 12,
    kEntryFuelLoad = 13,
    kEntryZeroFuelWeight = 14,
    kEntryTemperature = 15,
    kEntryDigits = 16,
    kEntryCostIndex = 17,  // an integer of the one cost-index range
};

// Entry-limit pairs (tonnes; percent for the CG pair).
enum McduLimitPair : int {
    kZeroFuelWeightLimits = 0,
    kFuelLoadLimits = 1,
    kCgLimits = 2,
    kGrossWeightLimits = 3,
    kTaxiFuelLimits = 4,
    kRouteReserveLimits = 5,
    kFuelOrTimeLimits = 6,
    kFuelValueLimits = 7,
    kLimitPairCount = 8,
};

// List scrolling of one MCDU side: rowLine[r] is the list line on row r.
struct McduScrollRecord {
    std::int32_t firstLine;
    std::int32_t minFirst;
    std::int32_t maxFirst;
    std::int32_t rowLine[6];
};
