// The moving map of an ND page: the terrain picture, range rings, the
// navigation-database symbols and labels within range, the route with its
// turns, holds and constraints, the host's extra points and lines, the
// level arc, intercept and approach symbols and the TCAS traffic. Each ND
// page owns one; the ARC, ROSE NAV and PLAN pages draw it every cycle, the
// ROSE ILS and VOR pages only set its projection and draw its traffic.
#pragma once

#include "display/PixelMath.h"
#include "ecam/items/SdText.h"
#include "foundation/QN_Remember.h"
#include "navdb/CAirportManager.h"
#include "navdb/CFixManager.h"
#include "navdb/CNavAidManager.h"
#include "nd/BaseHsi.h"
#include "nd/BaseMap.h"
#include "nd/DisplayToWaypoint.h"
#include "nd/EgpwsMap.h"
#include "nd/InterceptSymbol.h"
#include "nd/IntruderDiamond.h"
#include "display/UnitRecords.h"

#include <cstdint>

class CBaseDisplay;

// What a map page hands the map each cycle.
struct MapUpdateRecord {
    unsigned char spare = 0;
    unsigned char showAirports = 0;
    unsigned char showWaypoints = 0;
    unsigned char showVors = 0;
    unsigned char showNdbs = 0;
    unsigned char showConstraints = 0;
    int centreX = 0;
    int centreY = 0;
    int radius = 0;          // pixels for the range
    double latitude = 0.0;   // the screen centre, degrees
    double longitude = 0.0;
    double heading = 0.0;    // shown up; -400 or below: invalid
    double cutDirection = 0.0; // handed to the terrain picture only
    unsigned char mapValid = 0;
    std::uint16_t range = 0; // NM
    CBaseDisplay* context = nullptr;
};

// An arc of a turn or a hold, drawn counter-clockwise on the screen from
// the direction of the first point to that of the second.
struct MapArc {
    double centreLatitude = 0.0;
    double centreLongitude = 0.0;
    double radius = 0.0; // metres
    int firstX = 0;
    int firstY = 0;
    int secondX = 0;
    int secondY = 0;
    COLORREF colour = 0;
};

// One collected database label.
struct MapLabel {
    int labelX = 0;
    int labelY = 0;
    int symbolX = 0;
    int symbolY = 0;
    char text[10] = {};
    char firstLetter = 0;
    unsigned char drawn = 0;
};

class MapDisplay : public BaseHsi {
public:
    static constexpr double kSearchEarthRadius = 6378137.0;
    static constexpr double kSearchMargin = 1.2;
    // The longitude half-width of the search window never exceeds this.
    static constexpr double kLargestLongitudeHalfWidth = 180.0;
    static constexpr int kLayerLabels = 4000;
    static constexpr int kBufferedLabels = 4000;
    static constexpr int kRangeChangeCycles = 15;
    static constexpr int kRangeChangeRise = 100; // design units above the map centre
    static constexpr int kExtraLinesDrawn = 24;
    // Label kinds.
    enum : int { kLabelAirport = 1, kLabelNdb = 2, kLabelVor = 3, kLabelWaypoint = 4 };

    explicit MapDisplay(NdSharedTables& tables);
    ~MapDisplay() override;

    void RegisterRevisions() override;

    // Set-up.
    void Initialise(const NdPageInit& init);
    void SetClipRect(int left, int top, int right, int bottom);
    void SetArcMode() { arcMode_ = true; }
    void SetPlanMode() { planMode_ = true; }
    void SetTerrainData(const TerrainBitmapSet* set);
    void SetTerrainDataEx(const TerrainBitmapSet* set, unsigned char flag);

    // Per cycle.
    void Update(const MapUpdateRecord& record);
    void SetProjection(const MapUpdateRecord& record);
    void DrawTraffic(double heading, double rangeMetres);
    bool ProjectPoint(MapPoint& point) const;
    void TrackActiveWaypoint(double latitude, double longitude);
    void DrawPageText();

    bool InClip(int x, int y) const;
    bool LineInClip(int x1, int y1, int x2, int y2) const;
    bool ReadFixDataBase(const char* path);
    bool ReadNavAidDataBase(const char* path);

    // Labels.
    void DrawLabelList(int count, int kind);
    void DrawLabel(int kind, DisplayPoint label, int symbolX, int symbolY, const char* text);
    void ResetLabelCount() { labelCount_ = 0; }
    void DrawExtras();
    void AddBufferedLabel(int labelX, int labelY, int symbolX, int symbolY, const char* text);
    void StoreBufferedLabel(int labelX, int labelY, int symbolX, int symbolY, const char* text, int list, int index);
    bool GetBufferedLabel(int index, int list, MapLabel& out) const;
    int GetBufferedLabelCount(int list) const;
    void DrawBufferedLabels(int kind);
    void DrawBufferedLabel(const MapLabel& entry, int kind);
    void ClearBufferedLabels();

    // Route.
    void Draw();
    void ResetRouteTracker();

    // Turns.
    void DrawTurns(int first, int count);
    void DrawTurnCurve(const HsiWaypoint& turn, const HsiWaypoint& following);
    void DrawMapArc(const MapArc& arc);
    bool ProjectLatLon(double latitude, double longitude, DisplayPoint& out) const;
    static bool IsAlternateOrMissedKind(int kind);
    void DrawPositionDot(double latitude, double longitude, COLORREF colour);

    // Holds.
    void DrawHold(const HsiWaypoint& record);
    void DrawHoldTurn(const HsiWaypoint& record, int k);
    void DrawHoldEntry(const HsiWaypoint& record);

    // Rings and map objects.
    void SetSymbolSizes(const NdPageInit& init);
    void DrawRingTick(int ringRadius, double angleDegrees, COLORREF colour);
    void DrawSmallRangeRing(int divisor, COLORREF colour);
    void DrawRoseRing(int divisor, COLORREF colour);
    void DrawArcInnerTicks(int divisor, COLORREF colour);
    void PrepareArcRingLabels(int mapRadius);
    void DrawArcRings(int rangeNm, int mapRadius, COLORREF colour);
    void DrawRingLabel(int value, bool inner);
    void DrawAirportSymbol(int x, int y);
    void DrawStar(int x, int y, COLORREF colour);
    void DrawTriangleSymbol(int x, int y, COLORREF colour);
    void DrawCrossCircleSymbol(int x, int y, COLORREF colour);
    void DrawLevelArc();
    void DrawLevelArcSymbol(int x, int y, COLORREF colour);
    void DrawApproachLabel();
    void DrawInterceptPoint();
    void DrawInterceptSymbol(int x, int y, COLORREF colour);
    void DrawClimbDescentArrow();

    // What pages and tests read.
    const BaseMap& GetMap() const { return map_; }
    bool IsArcMode() const { return arcMode_; }
    bool IsPlanMode() const { return planMode_; }
    // Where "RANGE CHANGE" is centred: its top centre.
    DisplayPoint GetRangeChangePoint() const { return {mapX_, SaturatingAdd(mapY_, -Scale(kRangeChangeRise))}; }
    const DisplayRect& GetClipRect() const { return clip_; }
    double GetSearchNorth() const { return north_; }
    double GetSearchSouth() const { return south_; }
    double GetSearchWest() const { return west_; }
    double GetSearchEast() const { return east_; }
    int GetRangeChangeCountdown() const { return rangeChangeCountdown_; }
    // The right end of the approach label's text as last drawn.
    int GetApproachLabelRight() const { return approachLabelRight_; }
    int GetLabelCount() const { return labelCount_; }
    int GetLayerLabelCount() const { return layerCount_; }
    const MapLabel& GetLayerLabel(int i) const { return labels_[i]; }
    bool GetThreatFlag() const { return threat_; }
    int GetSymbolPenWidth() const { return symbolPen_; }
    int GetStarLongArm() const { return starLong_; }
    int GetStarShortArm() const { return starShort_; }
    int GetTriangleHalfSize() const { return triangle_; }
    int GetCrossHalfLength() const { return crossHalf_; }
    int GetCircleRadius() const { return circleRadius_; }
    int GetWaypointSymbolSize() const { return s8_; }
    int RunwayWidth() const;
    CEgpwsMap& GetTerrainPicture() { return egpws_; }
    const HsiWaypoint& GetTrackerCurrent() const { return GetSharedTables().TrackerCurrent(); }
    const HsiWaypoint& GetTrackerPrevious() const { return GetSharedTables().TrackerPrevious(); }
    bool IsHoldEntryShown() const { return GetSharedTables().IsHoldEntryShown(); }
    void ClearHoldEntryLatch() { GetSharedTables().ClearHoldEntryLatch(); }

private:
    // Database layers.
    void DrawAirports();
    void DrawWaypoints();
    void DrawVorStations();
    void DrawNdbStations();
    // The VOR and NDB layers differ only in the lookup and the label kind.
    using NavAidInBox = bool (CNavAidManager::*)(const LatLonBox*, int, NavAidRecord*) const;
    void DrawNavAidStations(NavAidInBox inBox, int labelKind);
    void DrawConstraints();
    void DrawTunedStations();
    bool AddLayerLabel(double latitude, double longitude, const char* ident);
    void PlaceLayerLabel(MapLabel& entry, int x, int y) const;
    void ProjectPendingLabel(int index);
    COLORREF DrawConstraintText(const HsiWaypoint& record, const char* text, int xOffset, int yOffset);
    bool Project(double latitude, double longitude, int& x, int& y) const;

    // Route.
    void DrawFirstLeg(const HsiWaypoint& first);
    void DrawLegs(int count);
    void DrawLegStyle(const HsiWaypoint& record, DisplayPoint from, DisplayPoint to);
    void DrawNavLine(DisplayPoint from, DisplayPoint to, COLORREF colour);
    void DrawWaypointSymbols(int count);
    void DrawWaypointSymbol(int index, const HsiWaypoint& record, bool circle);
    void DrawWaypointDiamond(const char* text, COLORREF colour, int x, int y);
    void DrawWaypointCircle(const char* text, COLORREF colour, int x, int y);
    void DrawPlanWaypoint(const HsiWaypoint& record, const char* distance, COLORREF colour, int x, int y);
    void DrawRunway(int index, const HsiWaypoint& record);
    void DrawClimbArrow(int x, int y, COLORREF colour);
    void DrawDescentArrow(int x, int y, COLORREF colour);
    void DrawSpeedChangePoint(const HsiWaypoint& record);
    void DrawApproachDecelPoint(const HsiWaypoint& record);
    void DrawIlsLine();
    void DrawAlternateRoute(int endIndex, int count);
    bool HasPrimaryTwin(const HsiWaypoint& record) const;
    bool IsBreak(const HsiWaypoint& record) const;

    BaseMap map_;
    CNavAidManager navAids_;
    CAirportManager airports_;
    CFixManager fixes_;
    CEgpwsMap egpws_;
    IntruderDiamond intruder_;
    DisplayToWaypoint toWaypoint_;
    SdText approachLabel_;
    // The constraint texts drawn this cycle, for the runway idents to keep clear of.
    static constexpr int kConstraintBoxes = 64;
    DisplayRect constraintBoxes_[kConstraintBoxes] = {};
    int constraintBoxCount_ = 0;
    int approachLabelRight_ = 0; // pixels, as last drawn
    InterceptSymbol intercept_;

    bool arcMode_ = false;
    bool planMode_ = false;
    bool clipEnabled_ = false;
    bool terrainSetUp_ = false;
    DisplayRect clip_;

    // The cycle's map geometry; the drawing context is the base's.
    int mapX_ = 0;
    int mapY_ = 0;
    int mapRadius_ = 0;
    std::uint16_t range_ = 0;
    double longitude_ = 0.0;
    double latitude_ = 0.0;
    double rangeMetres_ = 0.0;
    double heading_ = 0.0;
    double north_ = 0.0;
    double south_ = 0.0;
    double west_ = 0.0;
    double east_ = 0.0;
    int pageX_ = 0;
    int pageY_ = 0;

    MapLabel labels_[kLayerLabels + 1];
    // Where each layer label stands while its screen point is not yet
    // worked out: only the labels drawn are projected.
    struct PendingLabel {
        double latitude = 0.0;
        double longitude = 0.0;
        bool pending = false;
    };
    PendingLabel pendingLabels_[kLayerLabels + 1];
    int layerCount_ = 0;
    // Each layer label's pass, and the labels in pass order.
    signed char labelPass_[kLayerLabels + 1] = {};
    int passOrder_[kLayerLabels + 1] = {};
    int labelCount_ = 0;
    MapLabel buffered_[2][kBufferedLabels];
    int bufferedCount_[2] = {};
    int currentBuffered_ = 0;

    // Symbol sizes.
    int starLong_ = 0;
    int starShort_ = 0;
    int triangle_ = 0;
    int crossHalf_ = 0;
    int circleRadius_ = 0;
    int s8_ = 0;
    int spareSize_ = 0;
    int levelArcHalfWidth_ = 0;
    int levelArcHeight_ = 0;
    DisplayPoint levelArcEndPlus_;
    DisplayPoint levelArcEndMinus_;
    int symbolPen_ = 1;
    bool arcLabelsPrepared_ = false;
    char arcLabelTexts_[4][5] = {};
    DisplayPoint arcLabelOffsets_[4];

    int rangeChangeCountdown_ = 0;
    QN_Remember rangeMemory_;
    int xxxHeight213_ = 0;
    int xxxHeight160_ = 0;
    int quarterHeight_ = 0;
    int scaled50_ = 0;
    int scaled20_ = 0;
    EgpwsRequest egpwsRequest_;
    bool intruderIndexSeen_[8] = {};
    bool threat_ = false;
    COLORREF ringColour_ = 0xFFFFFF;

    // Route drawing state.
    unsigned char secondaryPlanShown_ = 0;
    bool temporaryAlternate_ = false;
    bool previousWasBreak_ = false;
    DisplayPoint lastSymbol_;
    double lastTurnStartLatitude_ = 0.0;
    double lastTurnStartLongitude_ = 0.0;
    DisplayPoint holdA_[2];
    DisplayPoint holdB_[2];
};
