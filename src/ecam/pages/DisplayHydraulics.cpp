/*
 * Lays out and draws the HYD page: four columns for three systems, with GREEN shown at both ends.
 * Initialise keeps the placement and positions the items, and each Update reads the data block
 * again and draws from it. Every column has its own record; the first three records also supply
 * the pressures, the triangles and the colours of the names.
 */
#include "ecam/pages/DisplayHydraulics.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"
#include "shm/SdDataBlock.h"

#include <cstddef>

namespace {

const char* const kRevisionHeader =
    "%Z% DisplayHydraulics QN-P-0001-03-1002 DisplayHydraulics.h $Revision: 1.1 $";
const char* const kRevisionSource =
    "%Z% DisplayHydraulics QN-P-0001-03-1002 DisplayHydraulics.cpp $Revision: 1.1 $";

// The columns read the record through the item's struct.
static_assert(sizeof(HydSystemRecord) == HydSystemRecordFields::kSize);
// The whole record is read into the struct at once, so a field moved on either side stops the
// build here instead of silently giving the columns the wrong values.
static_assert(offsetof(HydSystemRecord, elecPumpRunning) == HydSystemRecordFields::kElecPumpRunning);
static_assert(offsetof(HydSystemRecord, reservoirAirNormal) == HydSystemRecordFields::kReservoirAirNormal);
static_assert(offsetof(HydSystemRecord, supplyLineNormal) == HydSystemRecordFields::kSupplyLineNormal);
static_assert(offsetof(HydSystemRecord, level) == HydSystemRecordFields::kLevel);
static_assert(offsetof(HydSystemRecord, levelStatus) == HydSystemRecordFields::kLevelStatus);

constexpr const char* kLabels[DisplayHydraulics::kColumnCount] = {"GREEN", "BLUE", "YELLOW", "GREEN"};

} // namespace

DisplayHydraulics::DisplayHydraulics() = default;

DisplayHydraulics::~DisplayHydraulics() = default;

void DisplayHydraulics::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionHeader, kRevisionSource});
    title_.RegisterRevisions();
}

// Uses SaturateToInt because a plain cast of a double outside int's range is undefined.
int DisplayHydraulics::ScaleUnits(int n) const
{
    return SaturateToInt(n * at_.Scale());
}

// Converts bar to psi and rounds to the nearest ten. For 206 bar, about 2988 psi, the division and
// the added half give about 299.3, which becomes 299 and is shown as 2990.
float DisplayHydraulics::ShownPressure(float bar)
{
    const float psi = bar * kPsiPerBarF;
    // Saturated before the int: the host may send anything.
    const int tens = SaturateToInt(psi / 10.0f + 0.5f);
    return static_cast<float>(tens) * 10.0f;
}

// An index out of range falls back to column 0, so -1 or kColumnCount still gives a valid point.
DisplayPoint DisplayHydraulics::GetLabelPoint(int column) const
{
    return labelPoints_[column < 0 || column >= kColumnCount ? 0 : column];
}

const HydSysLine& DisplayHydraulics::GetColumn(int column) const
{
    // The same fallback as GetLabelPoint, which keeps the returned reference inside the array.
    return columns_[column < 0 || column >= kColumnCount ? 0 : column];
}

void DisplayHydraulics::Initialise(const SdPageInitRecord& record)
{
    // Place and ScaleUnits both depend on at_, so this has to come first.
    at_.Keep(record);
    InitTitle();
    InitItems();
}

void DisplayHydraulics::InitTitle()
{
    at_.Place(title_, 100, 10, 45, 0);
}

void DisplayHydraulics::InitItems()
{
    static constexpr double kColumnX[kColumnCount] = {5, 30, 55, 80};
    for (int i = 0; i < kColumnCount; ++i) {
        at_.Place(columns_[i], 15, 65, kColumnX[i], 20);
    }
    // The columns differ only in these optional parts, chosen once here; UpdateColumns later
    // passes them nothing but their records.
    columns_[kGreenLeft].ShowBranch2().ShowElecPump();
    columns_[kBlue].ShowElecPump();
    columns_[kYellow].ShowElecPump();
    columns_[kGreenRight].ShowExtraLine().ShowBranch1().ShowRat();

    // GREEN's pressure and its triangle sit slightly lower than the others, in keeping with its
    // closer name.
    static constexpr double kPressureX[kSystemCount] = {7.5, 32, 57};
    static constexpr double kPressureY[kSystemCount] = {18, 15, 15};
    for (int i = 0; i < kSystemCount; ++i) {
        at_.Place(pressures_[i], 10, 10, kPressureX[i], kPressureY[i]);
        pressures_[i].SetFormat({0, 0, 1, 1});
    }
    at_.Place(psi_, 2, 2, 50, 12);
    psi_.SetText("PSI", {0, 1, 0, 0});

    static constexpr double kTriangleX[kSystemCount] = {10, 35, 60};
    static constexpr double kTriangleY[kSystemCount] = {8, 6, 6};
    for (int i = 0; i < kSystemCount; ++i) {
        at_.Place(triangles_[i], 2, 2, kTriangleX[i], kTriangleY[i]);
        triangles_[i].SetOrientation(0);
    }
    at_.Place(engineNumbers_[0], 2, 2, 25, 55);
    at_.Place(engineNumbers_[1], 2, 2, 75, 55);

    // The names sit above their columns, GREEN's closer than the others.
    for (int i = 0; i < kColumnCount; ++i) {
        const bool green = i == kGreenLeft || i == kGreenRight;
        DisplayPoint top;
        // Reads the column's placed position, so the columns must be placed earlier in this
        // method. At scale 0.5 a GREEN name lies 30 pixels above its column and the others 45.
        columns_[i].GetTopCentre(top);
        labelPoints_[i] = {top.x, SaturatingAdd(top.y, -ScaleUnits(green ? 60 : 90))};
    }
}

// Records lie end to end, so column 2 starts two record sizes past kSystems. The index is not
// checked; callers pass loop counters or column constants.
std::size_t DisplayHydraulics::SystemRecord(int column) const
{
    return SdHydFields::kSystems + static_cast<std::size_t>(column) * HydSystemRecordFields::kSize;
}

bool DisplayHydraulics::Pressurised(int system) const
{
    return at_.Flag(SystemRecord(system) + HydSystemRecordFields::kPressurised);
}

void DisplayHydraulics::Update()
{
    // Both are needed: the context to draw on and the data block to read from. Without either,
    // nothing is drawn, not even the title.
    if (at_.Context() == nullptr || at_.Data() == nullptr) {
        return;
    }
    title_.DrawTitle("HYD", true);
    UpdateColumns();
    UpdatePressures();
    UpdateLabels();
    for (int i = 0; i < kSystemCount; ++i) {
        UpdateSystemTriangle(i);
    }
    UpdateEngineNumbers();
}

void DisplayHydraulics::UpdateColumns()
{
    for (int i = 0; i < kColumnCount; ++i) {
        // The right GREEN column reads the fourth record here, unlike its name, which UpdateLabels
        // colours from the first.
        columns_[i].Update(at_.Read<HydSystemRecord>(SystemRecord(i)));
    }
}

void DisplayHydraulics::UpdatePressures()
{
    for (int i = 0; i < kSystemCount; ++i) {
        const std::size_t r = SystemRecord(i);
        // The status goes along with the rounded pressure, so the item gets both from the same
        // record.
        pressures_[i].Draw(ShownPressure(at_.Read<float>(r + HydSystemRecordFields::kPressure)),
                           at_.Read<int>(r + HydSystemRecordFields::kPressureStatus));
    }
}

void DisplayHydraulics::UpdateLabels()
{
    for (int i = 0; i < kColumnCount; ++i) {
        // Both GREEN names follow the left column's record.
        const int system = i == kGreenRight ? kGreenLeft : i;
        TextItem item;
        item.x = labelPoints_[i].x;
        item.y = labelPoints_[i].y;
        item.text = kLabels[i];
        item.background = kBlack;
        // The same flag colours the system's triangle, so a system that loses pressure turns its
        // name and its triangle amber together.
        item.textColour = Pressurised(system) ? kWhite : kAmber;
        item.flags = kItemCentre | kItemFont213;
        at_.Context()->DrawTextItem(item);
    }
    psi_.Draw(kCyan);
}

void DisplayHydraulics::UpdateSystemTriangle(int system)
{
    triangles_[system].Draw(Pressurised(system) ? kGreen : kAmber);
}

void DisplayHydraulics::UpdateEngineNumbers()
{
    // The engine numbers have their own flags and do not depend on any system's pressure.
    static constexpr short kStyle = kItemCentre | kItemFont213;
    engineNumbers_[0].DrawText("1", kStyle, at_.Flag(SdHydFields::kEngine1NumberNormal) ? kWhite : kAmber);
    engineNumbers_[1].DrawText("2", kStyle, at_.Flag(SdHydFields::kEngine2NumberNormal) ? kWhite : kAmber);
}
