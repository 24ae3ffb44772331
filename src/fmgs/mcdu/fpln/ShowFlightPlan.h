// The flight-plan lines of the F-PLN and DIR TO pages: waypoint lines with
// their time, speed and altitude (or EFOB and wind) columns, the leg data
// between waypoints, discontinuities and end markers, and the FROM ident on
// the title line. It has no page id and reads no keys: its owner tells it
// which plan slot goes on which row every frame.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/route/RouteManagerMcduLink.h"

#include <cstdint>
#include <optional>

class CRouteManager;
class CWayPoint;

struct ShowFlightPlanLinks {
    std::int32_t side;
    RoutePageInterface* fmc;
    CRouteManager* route;
    GenericSimBlock* shm;
};

class CShowFlightPlan : public CMcduBasePage {
public:
    using RowSlots = std::int32_t[kRows];

    CShowFlightPlan();
    ~CShowFlightPlan() override;

    bool Initialise(const ShowFlightPlanLinks& links);
    void SetShowHeader(bool flag) { showHeader = flag ? 1 : 0; }
    // The F-PLN layout: rows 0..4 (row 5 is the owner's).
    void ShowPlan(const RowSlots& slots, int efobWind);
    // The DIR TO layout: rows first..last, the rows above blanked.
    void ShowPlanRows(const RowSlots& slots, int efobWind, int first, int last);
    void ShowDestinationLine() { ShowDestTimeDistEfob(); }

    // Set when the last call showed a waypoint on its first row, so that
    // the owner's 1L link may act on it.
    bool IsFirstRowLinkEnabled() const { return firstRowLink != 0; }

private:
    struct LineRecord {
        char ident[waypoint::kIdentSize + 1];
        std::int32_t eta;
        std::int32_t dataRow;
        std::int32_t labelRow;
        std::int32_t altitudeColumn;
        double dittoAltitude;
        double legDistanceNm;
        std::int32_t ctlLegKind;
        std::int32_t rtaUniqueId;
    };

    void ShowHeader();
    // The first-row rule of the DIR TO layout.
    void ShowFirstRow(int row);
    // Writes the row's slot; false when the plan holds no waypoint there.
    bool ShowRow(int row, bool toLine, waypoint& record);
    void ShowFromLine(int row);
    void SetLineColour(const waypoint& record);
    void FillLine(int row, const waypoint& record, const CWayPoint* object);
    void ShowOrdinaryLine(const waypoint& record, const CWayPoint* object);
    void ShowToLine(const waypoint& record, const CWayPoint* object);
    void ShowStandardLine(const waypoint& record, const CWayPoint* object, bool toLine);
    void ShowTimeColumn(const waypoint& record, const CWayPoint* object);
    void ShowSpeedColumn(const waypoint& record, const CWayPoint* object);
    void ShowAltitudeColumn(const waypoint& record, const CWayPoint* object);
    void ShowEfobWindColumns(const waypoint& record, const CWayPoint* object);
    void ShowLegLabels(const waypoint& record, const CWayPoint* object);
    void ShowDistanceLabel(const waypoint& record);
    void ShowAirwayLabel();
    bool LabelRowFree() const;
    void Put(const char* text, int row, int column, std::uint8_t colour, bool font, bool label = false);
    std::uint8_t ColourOf(std::uint8_t colour) const;
    bool IsToLine(const waypoint& record) const { return record.slotId == 1; }
    bool ShownOnDirTo() const;

    RowSlots rowSlots = {-1, -1, -1, -1, -1, -1};
    std::int32_t efobWindMode = 0;
    std::uint8_t showHeader = 1;
    std::uint8_t lineColour = kMcduComputedData;
    double previousEstAltitude = 0.0;
    double previousTargetSpeed = 0.0;
    LineRecord line{};
    std::uint8_t firstRowLink = 0;
    std::uint8_t writingToLine = 0;
    CRouteManager* route = nullptr;
    std::optional<RouteManagerMcduLink> routeLink;
};
