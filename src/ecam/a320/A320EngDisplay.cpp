#include "ecam/a320/A320EngDisplay.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% A320EngDisplay QNP_0023-1000 A320EngDisplay.cpp $Revision: 1.2 $";
const char* const kRevisionHeader = "%Z% A320EngDisplay QNP-0023-1000 A320EngDisplay.h $Revision: 1.1 $";

using R = EwdEngineRecord;

constexpr short kCentred160 = kItemCentre | kItemFont160;

// Types 5 and 6 work IDLE out from N1 below these plus one and fuel flow above the minimum.
constexpr double kType5IdleN1 = 23.0;
constexpr double kType6IdleN1 = 22.0;
constexpr double kIdleFuelFlowAbove = 10.0;

std::size_t Pair(std::size_t field, int n)
{
    return field + R::kPairStride * static_cast<std::size_t>(n);
}

std::size_t Word(std::size_t field, int n)
{
    return field + R::kWordStride * static_cast<std::size_t>(n);
}

std::size_t Dial(std::size_t field, int n)
{
    return field + R::kA320DialStride * static_cast<std::size_t>(n);
}

std::size_t Byte(std::size_t field, int n)
{
    return field + static_cast<std::size_t>(n);
}

template <typename T>
T Read(const EwdEngineRecord& r, std::size_t offset)
{
    return ReadAt<T>(r.raw, offset);
}

double Marker(const EwdEngineRecord& r, int n)
{
    return Read<int>(r, Pair(R::kMarkerStatus, n)) == 0 ? Read<float>(r, Pair(R::kMarker, n)) : 0.0;
}

} // namespace

A320EngDisplay::A320EngDisplay() = default;

A320EngDisplay::~A320EngDisplay() = default;

void A320EngDisplay::RegisterRevisions()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    ReportRevisions(nullptr, {kRevisionSource, kRevisionHeader});
    n1Upper_[0].RegisterRevisions();
    egtA_[0].RegisterRevisions();
    centre2_.RegisterRevisions();
    n2A_[0].RegisterRevisions();
    fuelFlow_[0].RegisterRevisions();
}

void A320EngDisplay::Initialise(const UnitAreaRecord& record)
{
    RegisterRevisions();
    if (record.genericSim != nullptr) {
        SetGenericSim(record.genericSim);
    }
    SetContext(record.context);
    SetArea({record.left, record.top, record.right, record.bottom});
    SetClearRect({SaturatingAdd(record.left, -2), SaturatingAdd(record.top, -2), SaturatingAdd(record.right, 2),
                  SaturatingAdd(record.bottom, 2)});
    engine1Column_ = 12.0;
    engine2Column_ = 48.0;
    centreColumn_ = 30.0;

    const auto place = [&record](double width, double height, double x, double y) {
        return PlacementOn(record.context, record.scale, record.left, record.top, width, height, x, y);
    };
    // An item of width w on an engine column centred at c stands at c - w / 2.
    const auto column = [this](int n, double width) { return (n == 0 ? engine1Column_ : engine2Column_) - width / 2; };
    for (int n = 0; n < 2; ++n) {
        n1Upper_[n].SetA320Alt();
        n1Upper_[n].SetPosition(place(20, 20, column(n, 20), 5));
        n1Lower_[n].SetA320();
        n1Lower_[n].SetPosition(place(20, 20, column(n, 20), 40));
    }
    centre1_.SetFlag();
    centre1_.SetPosition(place(100, 100, -20, 0));
    centre2_.SetPosition(place(100, 100, -20, 0));
    for (int n = 0; n < 2; ++n) {
        egtA_[n].SetA320Scale();
        egtA_[n].SetPosition(place(20, 20, column(n, 20), 28));
        egtB_[n].SetA320Scale();
        egtB_[n].SetPosition(place(20, 20, column(n, 20), 22));
        n2A_[n].SetPosition(place(10, 10, column(n, 10), 62));
        n2B_[n].SetPosition(place(10, 10, column(n, 10), 50));
        epr_[n].SetPosition(place(20, 20, column(n, 20), 2));
        // Engine 1's lies on its lower N1 dial at 48 %: 8 % lower clears
        // the dial's value and scale labels.
        sideValues_[n].SetPosition(place(10, 10, n == 0 ? 3 : 87, n == 0 ? 56 : 48));
        fuelFlow_[n].SetPosition(place(10, 10, column(n, 10), 60));
    }

    DisplayPoint top;
    centre1_.GetTopCentre(top);
    idlePoint_ = {top.x, SaturatingAdd(record.top, SaturateToInt(40 * record.scale))};
    alphaFloorPoint_ = {top.x, SaturatingAdd(idlePoint_.y, -SaturateToInt(15 * record.scale))};
    eprLayout_ = false;
    initialised_ = true;
}

void A320EngDisplay::Update(const EwdEngineRecord& r)
{
    if (!initialised_ || context_ == nullptr) {
        return;
    }
    const int type = Read<int>(r, R::kEngineType);
    centre2_.Update(type, Read<unsigned char>(r, R::kFuelUnits) != 0);
    eprLayout_ = type != 5;
    if (type == 5) {
        for (int n = 0; n < 2; ++n) {
            DrawN1Dial(r, n, true);
        }
        for (int n = 0; n < 2; ++n) {
            DrawEgtDial(r, n);
        }
        for (int n = 0; n < 2; ++n) {
            n2B_[n].DrawN2A320(Read<float>(r, Pair(R::kN2, n)), Read<int>(r, Pair(R::kN2, n) + 4));
        }
        for (int n = 0; n < 2; ++n) {
            fuelFlow_[n].Draw(Read<float>(r, Pair(R::kFuelFlow1, n)), Read<int>(r, Pair(R::kFuelFlow1, n) + 4));
        }
        DrawIdleOrAlphaFloor(r, kType5IdleN1);
        return;
    }
    for (int n = 0; n < 2; ++n) {
        DrawEprDial(r, n);
    }
    if (type == 6) {
        for (int n = 0; n < 2; ++n) {
            DrawN1Dial(r, n, false);
        }
        for (int n = 0; n < 2; ++n) {
            DrawEgtDial(r, n);
        }
        for (int n = 0; n < 2; ++n) {
            sideValues_[n].Draw(Read<float>(r, Pair(R::kN2, n)), Read<int>(r, Pair(R::kN2, n) + 4), "N2");
        }
        DrawIdleOrAlphaFloor(r, kType6IdleN1);
        return;
    }
    for (int n = 0; n < 2; ++n) {
        DrawEgtDial(r, n);
    }
    for (int n = 0; n < 2; ++n) {
        DrawN1Dial(r, n, false);
    }
    for (int n = 0; n < 2; ++n) {
        n2A_[n].DrawN2A320(Read<float>(r, Pair(R::kN2, n)), Read<int>(r, Pair(R::kN2, n) + 4));
    }
    DrawIdleOrAlphaFloor(r, -1.0);
}

void A320EngDisplay::DrawEprDial(const EwdEngineRecord& r, int n)
{
    EprRecord epr;
    epr.epr = Read<float>(r, Pair(R::kEpr, n));
    epr.status = Read<int>(r, Pair(R::kEpr, n) + 4);
    epr.command = Marker(r, n);
    epr.trendOrTarget =
        Read<unsigned char>(r, Dial(R::kA320DialFlag, n)) != 0 ? Read<float>(r, Dial(R::kA320DialValue1, n)) : 0.0;
    std::memcpy(&epr.max, r.raw + R::kEprLimits + R::kLimitStride * static_cast<std::size_t>(n), R::kLimitsSize);
    epr.avail = Read<unsigned char>(r, Byte(R::kAvail, n));
    epr.reverserFirst = Read<unsigned char>(r, Byte(R::kReverserInTransit, n));
    epr.reverserSecond = Read<unsigned char>(r, Byte(R::kReverserDeployed, n));
    epr_[n].UpdateA320(epr);
}

void A320EngDisplay::DrawN1Dial(const EwdEngineRecord& r, int n, bool indications)
{
    N1Record n1;
    n1.n1 = Read<float>(r, Pair(R::kN1, n));
    n1.status = Read<int>(r, Pair(R::kN1, n) + 4);
    n1.command = Marker(r, n);
    n1.trend = Read<float>(r, Word(R::kN1Offset, n));
    n1.transientOff = Read<unsigned char>(r, Dial(R::kA320DialFlag, n));
    n1.firstTarget = Read<float>(r, Dial(R::kA320DialValue1, n));
    n1.secondTarget = Read<float>(r, Dial(R::kA320DialValue2, n));
    std::memcpy(&n1.max, r.raw + R::kN1Limits + R::kLimitStride * static_cast<std::size_t>(n), R::kLimitsSize);
    n1.avail = indications ? Read<unsigned char>(r, Byte(R::kAvail, n)) : 0;
    n1.noBox = (eprLayout_ && Read<unsigned char>(r, R::kN1Mode) == 0) ? 1 : 0;
    n1.reverserFirst = indications ? Read<unsigned char>(r, Byte(R::kReverserInTransit, n)) : 0;
    n1.reverserSecond = indications ? Read<unsigned char>(r, Byte(R::kReverserDeployed, n)) : 0;
    (eprLayout_ ? n1Lower_[n] : n1Upper_[n]).UpdateA320(n1);
}

void A320EngDisplay::DrawEgtDial(const EwdEngineRecord& r, int n)
{
    EgtRecord egt;
    egt.amberThreshold = Read<float>(r, Word(R::kEgtAmber, n));
    egt.redThreshold = Read<float>(r, Word(R::kEgtRed, n));
    egt.egt = Read<float>(r, Pair(R::kEgt, n));
    egt.status = Read<int>(r, Pair(R::kEgt, n) + 4);
    (eprLayout_ ? egtB_[n] : egtA_[n]).Update(&egt);
}

void A320EngDisplay::DrawIdleOrAlphaFloor(const EwdEngineRecord& r, double n1Threshold)
{
    if (Read<unsigned char>(r, R::kAlphaFloor) != 0) {
        context_->DrawTextItem(
            {alphaFloorPoint_.x, alphaFloorPoint_.y, "ALPHA FLOOR", kBlack, kAmber, kCentred160, kWhite});
        return;
    }
    bool idle = false;
    if (n1Threshold < 0.0) {
        idle = Read<unsigned char>(r, R::kIdle) != 0;
    } else {
        idle = true;
        for (int n = 0; n < 2; ++n) {
            // A NaN fails both comparisons and so is not idle.
            idle = idle && Read<float>(r, Pair(R::kN1, n)) < n1Threshold + 1.0 &&
                   Read<float>(r, Pair(R::kFuelFlow1, n)) > kIdleFuelFlowAbove;
        }
    }
    if (!idle) {
        // The counter runs modulo 2^32, and so does the mark.
        idleMark_ = WrappingAdd(GetFrameCounter(), kIdleFlashFrames);
        return;
    }
    if (GetFrameCounter() < idleMark_ && GetSimFlag() != 0) {
        return;
    }
    context_->DrawTextItem({idlePoint_.x, idlePoint_.y, "IDLE", kBlack, kGreen, kCentred160, kWhite});
}
