// The crew's scratchpad entries: every entry parser and every weight, fuel,
// speed and altitude reader of the MCDU base page, one input each. The first
// byte picks the weight unit, the aircraft fit's limit set and whether the
// scratchpad field is filled to its end without a terminator; the rest is
// the scratchpad text (at most the field's 25 characters).
#include "FuzzSupport.h"

#include "support/GenericSimBuilder.h"

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "navdb/WayPointManager.h"
#include "shm/GenericSimLayout.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kReasonChars = 501;  // the reason text, its NUL and the ready flag
constexpr int kFits[] = {5, 7, 11, 12};

// A plan that takes every operation and holds nothing, so that the page's
// constraint reader runs to its end.
struct EmptyPlan : McduRouteLink {
    void EnableAlternate(int) override {}
    void AcceptTemporaryAlternate() override {}
    void MakeAlternateDestination() override {}
    void UpdateAllWayPoints() override {}
    void InsertNewDestination(int) override {}
    int InsertDiscontinuity(int, bool) override { return -1; }
    int InsertXingPoints(double, double, int, bool, bool) override { return 0; }
    bool InsertPlaceDistanceWaypoint(int, const char*, const char*, double, bool) override { return false; }
    bool InsertPbdWaypointAtIndex(int, const char*, int, double, double, bool) override { return false; }
    bool InsertPbdWaypointAtPosition(int, const char*, double, double, double, double, bool) override
    {
        return false;
    }
    int FindUniqueIdByName(const char*) const override { return -1; }
    bool AcquireWayPoint(waypoint&, int) override { return false; }
    bool GetDestinationData(waypoint&) const override { return false; }
    void SetTgtAltConstraint(int, double altitude, bool, bool) override
    {
        FUZZ_CHECK(std::isfinite(altitude), "a constraint altitude that is not a number");
    }
    void UpdateTgtSpd(int, double speed) override
    {
        FUZZ_CHECK(std::isfinite(speed), "a constraint speed that is not a number");
    }
    double GetEstAltById(int) const override { return 0.0; }
    bool GetEfobById(int, double&) const override { return false; }
};

struct NoConstraints : McduPerfLink {
    bool HasAltitudeConstraint(int) const override { return false; }
};

struct Bench {
    std::unique_ptr<GenericSimBlock> shm = GenericSimBuilder::NewBlock();
    std::unique_ptr<RoutePageInterface> fmc = std::make_unique<RoutePageInterface>();
    std::unique_ptr<char[]> reasons = ExactBuffer(kReasonChars);
    WayPointManager navAids;  // no database: every ident is unknown
    CAirportManager airports;
    CRunwayManager runways;
    EmptyPlan plan;
    NoConstraints constraints;
    CMcduBasePage page;

    Bench()
    {
        fmc->debugTextBuffer = reasons.get();
        FUZZ_CHECK(page.Initialise(shm.get(), McduPageLinks{0, 0, fmc.get(), &navAids, &airports, &runways, &plan,
                                                            &constraints}),
                   "the page does not link");
    }
};

void CheckAccepted(bool accepted, double value, const char* what)
{
    if (accepted)
        FUZZ_CHECK(std::isfinite(value), what);
}

// The scratchpad record as the page keeps it: the text fills the field,
// terminated only when it is shorter than the field or asked to be.
ScratchpadEntry Record(const std::string& text, bool unterminated)
{
    ScratchpadEntry record{};
    record.hasText = 1;
    std::memcpy(record.text, text.data(), text.size());
    if (unterminated && text.size() < sizeof record.text)
        std::memset(record.text + text.size(), 'A', sizeof record.text - text.size());
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static Bench bench;
    CMcduBasePage& page = bench.page;
    FuzzCursor in(data, size);
    const uint8_t options = in.Byte();
    bench.shm->raw[kGsUnitsOption] = options & 1;
    CMcduBasePage::SelectLimitSet(kFits[(options >> 1) & 3]);
    const bool unterminated = (options & 8) != 0;
    const std::string text = in.Text(kMcduTextSize);
    auto owned = ExactText(text);
    const char* entry = owned.get();

    int i = 0;
    double x = 0.0, y = 0.0;
    std::uint8_t d1 = 0, d2 = 0;
    CheckAccepted(page.GetAltitude(entry, x, false), x, "GetAltitude");
    CheckAccepted(page.GetAltitude(entry, x, true), x, "GetAltitude wide");
    CheckAccepted(page.ReadAltitude(entry, x), x, "ReadAltitude");
    page.ReadAltitudeOrNo(entry, x);
    CheckAccepted(page.GetFlightLevel(entry, x), x, "GetFlightLevel");
    page.GetQnh(entry, i);
    page.GetTemp(entry, i);
    page.GetRadial(entry, i);
    page.ReadSpeedOrMach(entry, i);
    page.ReadSlashNumber(entry, i, 999);
    CheckAccepted(page.ReadFuelValue(entry, x), x, "ReadFuelValue");
    CheckAccepted(page.ReadFuelOrTime(entry, x), x, "ReadFuelOrTime");
    page.ReadFuelPolicyEntry(entry, i, x);
    page.GetEntryType(entry);
    McduPlaceEntry place{};
    page.GetPbd(place, entry);
    page.GetPd(place, entry);
    CheckAccepted(page.GetLatLong(x, entry), x, "GetLatLong");
    if (page.ReadLatLongEntry(x, y, entry))
        FUZZ_CHECK(std::fabs(x) <= 90.0 && std::fabs(y) <= 180.0, "a position beyond the globe");
    CheckAccepted(page.GetOffset(entry, x), x, "GetOffset");
    page.GetTime(entry, i);
    CMcduBasePage::McduTimeEntry time{};
    page.GetTime(entry, time);
    char a[kMcduTextSize] = {}, b[kMcduTextSize] = {};
    CMcduBasePage::ReadTwoFields(entry, a, sizeof a, b, sizeof b);
    FUZZ_CHECK(std::memchr(a, 0, sizeof a) && std::memchr(b, 0, sizeof b), "a field left unterminated");
    page.ReadWindEntry(entry, x, y);
    page.ReadWindComponentEntry(entry, x);
    page.GetDerate(entry, d1, d2);
    page.GetCabinRate(entry, x);
    page.ReadInteger(entry, i);
    page.ReadSignedInteger(entry, i);
    page.ReadDecimal(entry, x);
    page.ReadVappEntry(entry, i);
    for (int field = 0; field < 4; ++field) {
        CMcduBasePage::ReadIntegerField(entry, i, field);
        CMcduBasePage::ReadFloatField(entry, x, field);
        CMcduBasePage::ReadTextField(entry, a, sizeof a, field);
    }
    CMcduBasePage::SplitAtSlash(a, entry, sizeof a, true);
    CMcduBasePage::SplitAtSlash(b, entry, sizeof b, false);
    page.GetAirport(entry);
    page.ReadCruiseFlTempEntry(entry);
    page.ReadTropoEntry(entry);

    // The weight and fuel readers.
    CheckAccepted(page.ReadZfwCgPair(entry, x, y), x + y, "ReadZfwCgPair");
    CheckAccepted(page.ReadZfwCgPairReversed(entry, x, y), x + y, "ReadZfwCgPairReversed");
    CheckAccepted(page.ReadSlashDecimal(true, entry, x), x, "ReadSlashDecimal");
    CheckAccepted(page.ReadSlashDecimal2(false, entry, x), x, "ReadSlashDecimal2");
    CheckAccepted(page.ReadZeroFuelWeight(entry, x), x, "ReadZeroFuelWeight");
    CheckAccepted(page.ReadWeight(entry, x), x, "ReadWeight");
    CheckAccepted(page.ReadCg(entry, x), x, "ReadCg");
    CheckAccepted(page.ReadWeightCgPair(entry, x, y), x + y, "ReadWeightCgPair");
    CheckAccepted(page.ReadTaxiFuel(entry, x), x, "ReadTaxiFuel");
    CheckAccepted(page.ReadFuelLoad(entry, x), x, "ReadFuelLoad");
    CheckAccepted(page.ReadRouteReserveEntry(entry, x), x, "ReadRouteReserveEntry");

    // The readers of the page's scratchpad record.
    using Reader = bool (*)(CMcduBasePage&, ScratchpadEntry&);
    const Reader readers[] = {
        [](CMcduBasePage& p, ScratchpadEntry& r) { return p.GetFlightLevel(r); },
        [](CMcduBasePage& p, ScratchpadEntry& r) { return p.ReadInteger(r); },
        [](CMcduBasePage& p, ScratchpadEntry& r) { return p.ReadDecimal(r); },
        [](CMcduBasePage& p, ScratchpadEntry& r) { return p.ReadScratchpadSpeed(r); },
        [](CMcduBasePage& p, ScratchpadEntry& r) { return p.ReadZeroFuelWeight(r); },
        [](CMcduBasePage& p, ScratchpadEntry& r) { return p.ReadFuelLoad(r); },
        [](CMcduBasePage& p, ScratchpadEntry& r) {
            int first = 0, second = 0;
            return p.ReadTwoIntegers(r, first, second);
        },
        [](CMcduBasePage& p, ScratchpadEntry& r) { return p.CheckWaypointIdent(r); },
        [](CMcduBasePage& p, ScratchpadEntry& r) {
            double speed = 0.0;
            const bool accepted = p.ReadSpeedOrMachEntry(r, speed);
            CheckAccepted(accepted, speed, "ReadSpeedOrMachEntry");
            return accepted;
        },
        [](CMcduBasePage& p, ScratchpadEntry& r) {
            CMcduBasePage::McduConstraintEntry constraint{&r, 0.0, 0, 0};
            const bool accepted = p.GetAltitudeEntry(constraint);
            CheckAccepted(accepted, constraint.altitude, "GetAltitudeEntry");
            return accepted;
        },
        [](CMcduBasePage& p, ScratchpadEntry& r) {
            double speed = 0.0;
            CMcduBasePage::McduConstraintEntry constraint{&r, 0.0, 0, 0};
            const bool accepted = p.ReadSpeedAltPair(r, speed, constraint);
            CheckAccepted(accepted, speed + constraint.altitude, "ReadSpeedAltPair");
            return accepted;
        },
    };
    for (const Reader reader : readers) {
        auto record = std::make_unique<ScratchpadEntry>(Record(text, unterminated));
        reader(page, *record);
    }

    // The page's own scratchpad, as a line-select key on the F-PLN page reads it.
    page.SetScratchPad(entry);
    page.ApplySpdAltConstraint(0, 3);
    return 0;
}
