// The MCDU page ids, each named once: the id a page answers to in the
// dispatcher, that a key leads to and that the host reads in the route
// block. The secondary plan's instance of a page has its own id (kSec...).
// Ids 5 to 8 and 68 have no page; the dispatcher shows the layout test page
// for them.
#pragma once

namespace McduPageId {

// Zero is a real page id, so an id left zero-filled names this page and cannot stand for "no
// page". The dispatcher and the host both work with these numbers, so a new page needs a number of
// its own and the existing ones have to keep theirs.
inline constexpr int kAcStatus = 0;
// Returned by a page to go back to the page shown before it.
inline constexpr int kBack = 1;
// No fixed offset leads from a page to its secondary instance: this id pairs with 76, kTakeOff
// (18) with 90 and kFlightPlan (26) with 78. A page has to choose between its two ids by name.
inline constexpr int kInitA = 2;
inline constexpr int kDirTo = 3;
inline constexpr int kProgress = 4;
inline constexpr int kNoPage5 = 5;
inline constexpr int kNoPage6 = 6;
inline constexpr int kNoPage7 = 7;
inline constexpr int kNoPage8 = 8;
inline constexpr int kAtsu = 9;
inline constexpr int kCmsMenu = 10;
inline constexpr int kNotYetDone = 11;
inline constexpr int kMcduMenu = 12;
inline constexpr int kComm = 13;
inline constexpr int kDataIndex1 = 14;
inline constexpr int kWayPointData = 15;
inline constexpr int kNearestAirport = 16;
inline constexpr int kInitB = 17;
inline constexpr int kTakeOff = 18;
inline constexpr int kClimb = 19;
inline constexpr int kCruise = 20;
inline constexpr int kDescent = 21;
inline constexpr int kApproach = 22;
inline constexpr int kRadNav = 23;
inline constexpr int kNotYetDone2 = 24;
inline constexpr int kWind = 25;
inline constexpr int kFlightPlan = 26;
inline constexpr int kLatRev = 27;
inline constexpr int kDeparture = 28;
inline constexpr int kDataIndex2 = 29;
inline constexpr int kIrsMonitor = 30;
inline constexpr int kIrsData = 31;
inline constexpr int kPositionMonitor = 32;
inline constexpr int kFltPlanSave = 33;
inline constexpr int kArrivalTop = 34;
inline constexpr int kStandardLatRev = 35;
inline constexpr int kDestinationLatRev = 36;
inline constexpr int kSecIndex = 37;
inline constexpr int kNavAidData = 38;
inline constexpr int kRunwayData = 39;
inline constexpr int kRouteData = 40;
inline constexpr int kNoFunction = 41;
inline constexpr int kFuelPred = 42;
// The airways page takes this id or kSecAirways on each Update and compares it with the id of the
// previous page to notice that it has just been opened.
inline constexpr int kAirways = 43;
inline constexpr int kFromLatRev = 44;
inline constexpr int kFixInfo = 45;
inline constexpr int kRouteSelection = 46;
inline constexpr int kReport = 47;
inline constexpr int kCmsFlt = 48;
inline constexpr int kCmsFmgs = 49;
inline constexpr int kVerticalRevision = 50;
inline constexpr int kStepAlts = 51;
inline constexpr int kCmsWaypoint = 52;
inline constexpr int kPerformance = 53;
inline constexpr int kArrival = 54;
inline constexpr int kArrivalStar = 55;
inline constexpr int kArrivalVia = 56;
inline constexpr int kArrivalTrans = 57;
inline constexpr int kNoFunction2 = 58;
inline constexpr int kEquiTimePoint = 59;
inline constexpr int kPrint = 60;
inline constexpr int kClimbWind = 61;
inline constexpr int kDescentWind = 62;
inline constexpr int kCruiseWind = 63;
inline constexpr int kWindHistory = 64;
inline constexpr int kGps = 65;
inline constexpr int kAirportKey = 66;
inline constexpr int kHold = 67;
inline constexpr int kNoPage68 = 68;
inline constexpr int kAlternate = 69;
inline constexpr int kAltnRteSel = 70;
inline constexpr int kCmsMass = 71;
inline constexpr int kAcars = 72;
inline constexpr int kGoAround = 73;
inline constexpr int kRta = 74;
inline constexpr int kStatus = 75;
// The secondary plan's ids run from here to 104. Their order does not follow the group above:
// kArrivalTop (34) comes before kArrival (54), but kSecArrivalTop (98) comes after kSecArrival
// (83).
inline constexpr int kSecInitA = 76;
inline constexpr int kSecRouteSelection = 77;
// The secondary airways page names this page as its return target, while on the active plan the
// same page answers kBack.
inline constexpr int kSecFlightPlan = 78;
inline constexpr int kSecInitB = 79;
inline constexpr int kSecDeparture = 80;
inline constexpr int kSecLatRev = 81;
inline constexpr int kSecStandardLatRev = 82;
inline constexpr int kSecArrival = 83;
inline constexpr int kSecArrivalStar = 84;
inline constexpr int kSecArrivalVia = 85;
inline constexpr int kSecClimbWind = 86;
inline constexpr int kSecDescentWind = 87;
inline constexpr int kSecCruiseWind = 88;
inline constexpr int kSecHold = 89;
inline constexpr int kSecTakeOff = 90;
inline constexpr int kSecClimb = 91;
inline constexpr int kSecCruise = 92;
inline constexpr int kSecDescent = 93;
inline constexpr int kSecApproach = 94;
inline constexpr int kSecGoAround = 95;
inline constexpr int kSecDestinationLatRev = 96;
inline constexpr int kSecArrivalTrans = 97;
inline constexpr int kSecArrivalTop = 98;
inline constexpr int kSecAlternate = 99;
inline constexpr int kSecPerformance = 100;
inline constexpr int kSecStepAlts = 101;
inline constexpr int kSecVerticalRevision = 102;
inline constexpr int kSecFromLatRev = 103;
inline constexpr int kSecAirways = 104;
// The ids run from 0 to 104 without a gap, and this is the upper end of that range. An id added
// after kSecAirways has to become the new value here, or a check against kLast will leave it out.
inline constexpr int kLast = kSecAirways;

}  // namespace McduPageId
