// The type II conditions of the scratchpad messages: one step of nine runs
// per frame, so each condition is looked at every ninth frame.
#include "fmgs/mcdu/base/CMessages.h"
#include "fmgs/mcdu/base/McduPageIds.h"

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace fmgs {

extern const char* const kMessagesConditionsRevision;
const char* const kMessagesConditionsRevision =
    "%Z% CMessages QN2412:03 CMessagesConditions.cpp $Revision: 1.2 $";

namespace {

// Steps 4 and 8 have no check of their own. Changing this number also stretches or shortens what
// is counted in checks, such as kSpeedLimitRepeat.
constexpr int kCycleSteps = 9;
constexpr double kDestDataNearest = 1000.0;           // m
constexpr double kDestDataFarthest = 180.0 * kMetresPerNm;
constexpr double kMovingGroundSpeed = 2.0;            // m/s
constexpr double kDiscontinuityWarnTime = 30.0;       // s
constexpr double kGrossWeightMismatch = 7000.0;       // kg
constexpr double kWeightMissing = 100.0;              // kg
constexpr double kFuelFlowing = 1.0;                  // kg/h
constexpr double kBelowLimitAltitude = -150.0 * kMetresPerDisplayFoot;
constexpr double kSpeedLimitMargin = 10.0 * kMetresPerSecondPerKnot;
// Counted in checks, not frames: with one check in nine frames, 100 checks are 900 frames.
constexpr int kSpeedLimitRepeat = 100;

// Stops at the largest int, since signed overflow is undefined and a speed-limit counter that came
// round to 0 would raise its message again.
void Increment(int& counter)
{
    if (counter < std::numeric_limits<int>::max())
        ++counter;
}

}  // namespace

// The phase switch runs on each call, so phase3Counter_ counts frames, while a given check runs
// once per nine calls. A check skipped for its phase neither adds nor removes, so its message
// stays as it was.
void CMessages::RunConditionCycle()
{
    // The checks under the second skip flag (phases 3 and 4) are empty, so
    // only the first and third are kept.
    const int phase = routePage_->fmsInputs.phaseOfFlight;
    bool skip1 = true;
    bool skip3 = true;
    switch (phase) {
    case 3:
        Increment(phase3Counter_);
        skip3 = false;
        break;
    case 4:
        skip1 = false;
        skip3 = false;
        break;
    case 5:
    case 6:
    case 7:
        skip3 = false;
        break;
    default:
        break;
    }

    switch (cycleStep_) {
    case 0:
        if (!skip1)
            CheckEnterDestData();
        CheckPositionInvalid();
        break;
    case 1:
        if (!skip3)
            CheckLatDiscontinuity();
        CheckAlignIrs();
        break;
    case 2:
        CheckHoldSpeed();
        break;
    case 3:
        CheckGrossWeight();
        CheckInitializeWeights();
        break;
    case 5:
        CheckCruiseAltitude();
        CheckStepDeleted();
        break;
    case 6:
        CheckResetIrsToNav();
        CheckSelectDesiredSystem();
        CheckMoreDrag();
        break;
    case 7:
        CheckUnknownPin();
        CheckSpeedLimit();
        break;
    default:
        break;
    }
    cycleStep_ = (cycleStep_ + 1) % kCycleSteps;

    PostTypeOneFlags();
}

void CMessages::CheckEnterDestData()
{
    const double distance = routePage_->distanceToDestination;
    McduMessageEntry& record = Record(kMsgEnterDestData);
    // Both ends are included: from 1000 m up to 180 NM, which is 333,360 m.
    if (distance >= kDestDataNearest && distance <= kDestDataFarthest && routePage_->destinationDataEntered == 0)
        AddMessage(record);
    else
        RemoveMessage(record);
}

void CMessages::CheckPositionInvalid()
{
    const FmsInputRecord& in = routePage_->fmsInputs;
    const bool anyNavValid = in.sensorRecord0.navValid != 0 || in.sensorRecord1.navValid != 0 ||
                             in.sensorRecord2.navValid != 0;
    McduMessageEntry& record = Record(kMsgPositionInvalid);
    // One valid sensor record of the three is enough to withdraw the message; at 2 m/s or slower
    // it is withdrawn too.
    if (in.groundSpeed > kMovingGroundSpeed && !anyNavValid)
        AddMessage(record);
    else
        RemoveMessage(record);
}

void CMessages::CheckLatDiscontinuity()
{
    McduMessageEntry& record = Record(kMsgLatDiscont);
    if (routePage_->discontinuityAfterTo == 0) {
        // The latch limits the message to once per discontinuity: cleared by the crew, it does not
        // return while discontinuityAfterTo stays set. Only the flag going back to 0 arms it
        // again.
        RemoveMessage(record);
        discontinuityLatch_ = 0;
    } else if (routePage_->timeToGo < kDiscontinuityWarnTime && discontinuityLatch_ == 0) {
        AddMessage(record);
        discontinuityLatch_ = 1;
    }
}

void CMessages::CheckAlignIrs()
{
    const FmsInputRecord& in = routePage_->fmsInputs;
    const bool aligning = in.sensorRecord0.aligning != 0 || in.sensorRecord1.aligning != 0 ||
                          in.sensorRecord2.aligning != 0;
    // The page is that of this object's own side, so one side can hold the message back while the
    // other shows it.
    const int page = routePage_->pageIdOfSide[side_];
    McduMessageEntry& record = Record(kMsgAlignIrs);
    if (aligning && page != McduPageId::kInitA && page != McduPageId::kRouteSelection)
        AddMessage(record);
    else
        RemoveMessage(record);
}

void CMessages::CheckHoldSpeed()
{
    if (requests_[1] != 0)
        AddMessage(Record(kMsgHoldSpeed));
}

void CMessages::CheckMoreDrag()
{
    if (requests_[0] != 0)
        AddMessage(Record(kMsgMoreDrag));
}

void CMessages::CheckGrossWeight()
{
    const int phase = routePage_->fmsInputs.phaseOfFlight;
    // Returning here leaves a message raised earlier in place, because there is no comparison on
    // which to withdraw it.
    if (phase == 1 || phase == 8 || routePage_->predictionsUnavailable != 0)
        return;
    McduMessageEntry& record = Record(kMsgCheckGw);
    const double difference = routePage_->weightsBlock.grossWeight - routePage_->fmsInputs.hostGrossWeight;
    // The sign does not matter: 7,500 kg too heavy or too light raises the message, exactly 7,000
    // kg does not.
    if (std::fabs(difference) > kGrossWeightMismatch)
        AddMessage(record);
    else
        RemoveMessage(record);
}

void CMessages::CheckInitializeWeights()
{
    const int phase = routePage_->fmsInputs.phaseOfFlight;
    const bool counted = phase >= 2 && phase <= 7;
    const bool missing =
        counted && (routePage_->weightsBlock.zfw < kWeightMissing || routePage_->blockFuel < kWeightMissing);
    // The edge is fed on each run, even when no weight is missing, so the message answers fuel
    // flow starting while a weight is missing, not fuel flow as such.
    fuelFlowEdge_.SetBool(routePage_->fmsInputs.fuelFlow > kFuelFlowing);
    const bool fuelStarted = fuelFlowEdge_.RisingEdge();
    McduMessageEntry& record = Record(kMsgInitWeights);
    if (missing) {
        if (fuelStarted)
            AddMessage(record);
    } else if (IsQueued(record.id)) {
        RemoveMessage(record);
    }
}

void CMessages::CheckCruiseAltitude()
{
    const double cruiseAltitude = routePage_->cruiseAltitude;
    // An exact comparison is enough, as the last value is a plain copy of the same field and only
    // a change matters.
    if (cruiseAltitude == lastCruiseAltitude_)
        return;
    const int phase = routePage_->fmsInputs.phaseOfFlight;
    const bool raising = phase != 0 && phase != 8;

    McduMessageEntry& newAltitude = Record(kMsgNewCruiseAlt);
    char altitudeText[kEntryTextSize];
    SafeStrCopy(altitudeText, routePage_->cruiseAltitudeText, sizeof altitudeText);
    // The text is built in the table record before AddMessage, because a queue entry is a copy of
    // that record.
    SafeFormat(newAltitude.text, sizeof newAltitude.text, "NEW CRZ ALT %s", altitudeText);
    if (raising)
        AddMessage(newAltitude);

    const int maxLevel = routePage_->recMaxFlightLevel;
    if (maxLevel != 0) {
        // The level is in hundreds of feet, with 10 ft added so that a cruise altitude at the
        // maximum does not trip on rounding: level 350 gives 35,010 ft, so 35,000 ft passes and
        // 36,000 ft raises the message.
        const double maxAltitude = (static_cast<double>(maxLevel) * 100.0 + 10.0) * kMetresPerFoot;
        if (maxAltitude < cruiseAltitude && raising)
            AddMessage(Record(kMsgAboveMaxFl));
    }
    // Stored in phases 0 and 8 as well, so a change made there is not announced later when the
    // phase moves on.
    lastCruiseAltitude_ = cruiseAltitude;
}

void CMessages::CheckStepDeleted()
{
    if (routePage_->stepDeleted != 0) {
        AddMessage(Record(kMsgStepDeleted));
        // Taking the flag down makes one deletion raise one message; left set, it would be added
        // again in each cycle.
        routePage_->stepDeleted = 0;
    }
}

void CMessages::CheckResetIrsToNav()
{
    const FmsInputRecord& in = routePage_->fmsInputs;
    // Fed before the other conditions are tested, so an entry made before phase 3 has been seen is
    // used up and does not raise the message later.
    fromToEdge_.SetBool(routePage_->fromToEntry.valid != 0);
    const bool justEntered = fromToEdge_.RisingEdge();
    if (phase3Counter_ > 0 && justEntered && in.sensorRecord0.navValid != 0 && in.sensorRecord1.navValid != 0)
        AddMessage(Record(kMsgResetIrs));
}

void CMessages::CheckSelectDesiredSystem()
{
    const bool onPage = routePage_->pageIdOfSide[side_] == McduPageId::kMcduMenu;
    selectSystemEdge_.SetBool(onPage);
    McduMessageEntry& record = Record(kMsgSelectSystem);
    if (selectSystemEdge_.RisingEdge()) {
        // Set in the table record first, so that the queue's copy is made from the new countdown.
        record.countdown = -1;
        AddMessage(record);
    } else if (!onPage) {
        RemoveMessage(record);
    }
}

void CMessages::CheckUnknownPin()
{
    McduMessageEntry& record = Record(kMsgUnknownPin);
    if (unknownPinRequest_ != 0)
        AddMessage(record);
    else
        RemoveMessage(record);
}

void CMessages::CheckSpeedLimit()
{
    const FmsInputRecord& in = routePage_->fmsInputs;
    const bool climb = in.phaseOfFlight == 3;
    const double limitSpeed = climb ? routePage_->climbSpeedLimit : routePage_->descentSpeedLimit;
    const double limitAltitude = climb ? routePage_->climbSpeedLimitAltitude : routePage_->descentSpeedLimitAltitude;
    // Goes on only at 150 ft or more below the limit altitude: for a limit at 10,000 ft, from
    // 9,850 ft down. Written as a negation, it also returns when the difference is not a number.
    // The message and the counter keep their state on this return.
    if (!(in.altitude - limitAltitude <= kBelowLimitAltitude))
        return;
    McduMessageEntry& record = Record(kMsgSpeedLimit);
    if (in.airspeed <= limitSpeed + kSpeedLimitMargin) {
        RemoveMessage(record);
        speedLimitCounter_ = 0;
        return;
    }
    // The message is added at the first check that finds the speed too high and once more when the
    // counter reaches 100, then not again until the speed has come back within 10 kt of the limit
    // and reset the counter.
    if (speedLimitCounter_ == 0 || speedLimitCounter_ == kSpeedLimitRepeat)
        AddMessage(record);
    Increment(speedLimitCounter_);
}

}  // namespace fmgs
