// SEC INDEX driven through the whole FMGC model: ACTIVATE SEC.
#include "PreflightPlanScript.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct SecIndexScript : PreflightPlanScript {
    // LFBD, ALPHA, LFBI with the city pair, CI 50, FL350, ZFW and block fuel:
    // a plan COPY ACTIVE makes a complete secondary plan of. The clock at 12:00.
    void CompletePlan()
    {
        h.SetInput("time-of-day", clock);
        SetFit(8, true);
        Press("INIT");
        Enter("50", "L5");
        Enter("FL350", "L6");
        ClearMessage();
        BuildPlan();
        ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
        ASSERT_NO_FATAL_FAILURE(OpenInitB());
        Enter("25.0/150.0", "R1");
        Enter("20.0", "R2");
        h.Step(40);
    }
    // Seconds of flight, the host's clock going with them.
    void Fly(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            h.SetInput("time-of-day", ++clock);
            h.Step(20);
        }
    }
    // Every line of F-PLN once, scrolled through from the first to the end
    // marker.
    std::string FplnLines()
    {
        Press("F-PLN", 10);
        std::string lines;
        for (int i = 0; i < 20; ++i) {
            lines += h.DataLine(0, 0) + "\n";
            if (h.DataLine(0, 0).find("END OF F-PLN") != std::string::npos)
                break;
            Press("SLEW-FORWARD", 4);
        }
        return lines;
    }
    // The F-PLN line of the waypoint up to its time; "" when not shown.
    std::string FplnLine(const std::string& ident)
    {
        Press("F-PLN", 10);
        for (int row = 0; row < 5; ++row) {
            if (h.DataLine(0, row).rfind(ident + " ", 0) == 0)
                return h.DataLine(0, row).substr(0, 13);
        }
        return "";
    }
    // An ETP between the airports of the plan, COPY ACTIVE and ACTIVATE SEC:
    // the plans have one (ETP) each.
    void ActivateWithAnEtp(bool airborne)
    {
        ASSERT_NO_FATAL_FAILURE(CompletePlan());
        Press("DATA");
        Press("L6", 4);  // EQUI-TIME POINT
        Enter("LFBD", "L1");
        Enter("LFBI", "L3");
        h.Step(40);
        if (airborne) {
            h.SetInput("on-ground", 0);
            h.SetInput("phase-of-flight", 4);
            h.SetInput("ground-speed", 200);
            Fly(5);
        }
        ASSERT_EQ(Count(h.PlanIdents(), "(ETP)"), 1) << h.PlanIdents();

        Press("SEC-F-PLN");
        Press("L1", 200);  // COPY ACTIVE
        Press("L2", 10);   // SEC F-PLN
        std::string secondary;
        for (int row = 0; row < 5; ++row)
            secondary += h.DataLine(0, row) + "\n";
        EXPECT_EQ(Count(secondary, "(ETP)"), 1) << h.Dump(0);
        Press("SEC-F-PLN");
        Press("L4", 200);  // ACTIVATE SEC
        h.Step(200);
        const std::string plan = h.PlanIdents();
        EXPECT_EQ(Count(plan, "(ETP)"), 1) << plan;
        const std::string lines = FplnLines();
        EXPECT_EQ(Count(lines, "(ETP)"), 1) << lines;
        for (const char* ident : {"LFBD ", "ALPHA ", "LFBI "})
            EXPECT_EQ(Count(plan, ident), 1) << ident << " in " << plan;
        EXPECT_LT(plan.find("LFBD "), plan.find("ALPHA ")) << plan;
        EXPECT_LT(plan.find("ALPHA "), plan.find("LFBI ")) << plan;
    }
    // The minutes of the day of an "IDENT   hh:mm" line.
    static int Minutes(const std::string& line)
    {
        return line.size() < 13 ? -1 : std::stoi(line.substr(8, 2)) * 60 + std::stoi(line.substr(11, 2));
    }
    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    int clock = 12 * 3600;
};

// SEC INDEX: a copy of a complete active plan (city pair, CRZ FL, cost
// index, ZFW) may be activated; ACTIVATE SEC makes the revised copy, with
// ALPHA, the active plan.
TEST_F(SecIndexScript, SecActivateMakesTheRevisedCopyActive)
{
    SetFit(8, true);
    Press("INIT");
    Enter("50", "L5");
    Enter("FL350", "L6");
    ClearMessage();
    Enter("LFBD/LFBI", "R1");
    OpenInitB();
    Enter("25.0/150.0", "R1");

    Press("SEC-F-PLN");
    Press("L1", 20);  // COPY ACTIVE
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 12), "<-DELETE SEC") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).substr(0, 13), "*ACTIVATE SEC") << h.Dump(0);
    Press("L2", 4);  // SEC F-PLN
    Enter("ALPHA", "L2");
    h.Step(20);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 5), "ALPHA") << h.Dump(0);
    Press("F-PLN", 20);
    EXPECT_EQ(h.DataLine(0, 1).find("ALPHA"), std::string::npos) << "the active plan untouched\n" << h.Dump(0);

    Press("SEC-F-PLN");
    Press("L4", 20);  // ACTIVATE SEC
    Press("F-PLN", 20);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "LFBD") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 5), "ALPHA") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5).substr(0, 4), "LFBI") << h.Dump(0);
}

// An ETP between the airports of the plan: COPY ACTIVE and ACTIVATE SEC each
// give a plan with one (ETP), on the ground and in flight alike.
TEST_F(SecIndexScript, ActivateSecOnTheGroundKeepsOneEtp)
{
    ActivateWithAnEtp(false);
}

TEST_F(SecIndexScript, ActivateSecInFlightKeepsOneEtp)
{
    ActivateWithAnEtp(true);
}

// ACTIVATE SEC in flight takes the plan of the copy made 20 s before and
// keeps the flight as it is: its clock, its fuel and the times the plan
// predicts go on from where they were, and on after it.
TEST_F(SecIndexScript, ActivateSecInFlightKeepsTheLiveState)
{
    ASSERT_NO_FATAL_FAILURE(CompletePlan());
    h.SetInput("on-ground", 0);
    h.SetInput("phase-of-flight", 4);
    h.SetInput("fuel-flow", 3000);
    h.SetInput("ground-speed", 200);
    Fly(60);
    Press("SEC-F-PLN");
    Press("L1", 20);  // COPY ACTIVE
    Fly(20);
    const std::string alpha = FplnLine("ALPHA");
    const std::string destination = h.DataLine(0, 5).substr(0, 13);
    ASSERT_NE(alpha, "") << h.Dump(0);
    ASSERT_EQ(destination.substr(0, 5), "LFBI ") << h.Dump(0);
    const double time = h.ModelTime();
    const double fuel = h.Fmc().GetFuelOnBoard();

    Press("SEC-F-PLN");
    Press("L4", 4);  // ACTIVATE SEC
    EXPECT_GE(h.ModelTime(), time) << "the clock went back";
    EXPECT_LE(h.Fmc().GetFuelOnBoard(), fuel) << "fuel came back";
    // The copy's own predictions may differ by a few minutes.
    Fly(2);
    EXPECT_NEAR(Minutes(FplnLine("ALPHA")), Minutes(alpha), 3) << h.Dump(0);
    EXPECT_NEAR(Minutes(h.DataLine(0, 5)), Minutes(destination), 3) << h.Dump(0);
    Fly(20);
    EXPECT_GE(h.ModelTime(), time + 22.0) << h.ModelTime();
}

// SEC INDEX offers ACTIVATE SEC only for a secondary plan with every entry the
// predictions need: without a ZFW there is neither the prompt nor the action.
TEST_F(SecIndexScript, ActivateSecNeedsAZfw)
{
    SetFit(8, true);
    Press("INIT");
    Enter("50", "L5");
    Enter("FL350", "L6");
    ClearMessage();
    BuildPlan();  // LFBD, ALPHA, discontinuity, LFBI, no ZFW
    Press("SEC-F-PLN");
    Press("L1", 20);  // COPY ACTIVE
    EXPECT_EQ(h.DataLine(0, 0).substr(19, 5), "INIT>") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).find("ACTIVATE"), std::string::npos) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).find("DELETE SEC"), std::string::npos) << h.Dump(0);
    const std::string active = h.PlanIdents();
    Press("L2", 4);  // SEC F-PLN: the copy revised
    Enter("ONE", "L3");
    h.Step(20);
    ASSERT_EQ(h.DataLine(0, 2).substr(0, 4), "ONE ") << h.Dump(0);
    Press("SEC-F-PLN");
    EXPECT_EQ(h.DataLine(0, 3).find("ACTIVATE"), std::string::npos) << h.Dump(0);
    Press("L4", 20);
    EXPECT_EQ(h.PlanIdents(), active) << "the active plan kept";
}

// COPY ACTIVE hands the origin and destination airports on to the secondary
// plan, and ACTIVATE SEC back to the active one: their positions and the
// destination's runway end come along.
TEST_F(SecIndexScript, CopiesKeepTheOriginAndDestinationAirports)
{
    ASSERT_NO_FATAL_FAILURE(CompletePlan());
    waypoint origin{};
    waypoint destination{};
    h.ActiveRoute().GetOriginData(origin);
    h.ActiveRoute().GetDestinationData(destination);
    ASSERT_TRUE(h.ActiveRoute().HasDestinationData());
    ASSERT_STREQ(origin.ident, "LFBD");
    ASSERT_STREQ(destination.ident, "LFBI");

    Press("SEC-F-PLN");
    Press("L1", 20);  // COPY ACTIVE
    struct Plan {
        const char* name;
        CRouteManager& route;
    };
    const auto expectEnds = [&](const Plan& p) {
        SCOPED_TRACE(p.name);
        waypoint o{};
        waypoint d{};
        p.route.GetOriginData(o);
        p.route.GetDestinationData(d);
        EXPECT_STREQ(p.route.GetOriginName(), "LFBD");
        EXPECT_STREQ(o.ident, "LFBD");
        EXPECT_DOUBLE_EQ(o.latitude, origin.latitude);
        EXPECT_DOUBLE_EQ(o.longitude, origin.longitude);
        EXPECT_TRUE(p.route.HasDestinationData());
        EXPECT_STREQ(p.route.GetDestinationName(), "LFBI");
        EXPECT_STREQ(d.ident, "LFBI");
        EXPECT_DOUBLE_EQ(d.latitude, destination.latitude);
        EXPECT_DOUBLE_EQ(d.longitude, destination.longitude);
        EXPECT_DOUBLE_EQ(d.geometry.runway.endLatitude, destination.geometry.runway.endLatitude);
    };
    expectEnds({"secondary after COPY ACTIVE", h.SecondaryRoute()});
    // The active plan's ends since moved elsewhere: ACTIVATE SEC has to bring
    // the secondary plan's back.
    waypoint elsewhere = destination;
    std::strcpy(elsewhere.ident, "LFBO");
    elsewhere.latitude = 43.6;
    h.ActiveRoute().SetOriginData(elsewhere);
    h.ActiveRoute().SetDestinationData(elsewhere);
    ASSERT_STREQ(h.ActiveRoute().GetDestinationName(), "LFBO");
    Press("SEC-F-PLN");
    Press("L4", 20);  // ACTIVATE SEC
    expectEnds({"active after ACTIVATE SEC", h.ActiveRoute()});
    GeoPosition at{};
    ASSERT_TRUE(h.Fmc().GetDestinationPosition(at));
    EXPECT_DOUBLE_EQ(at.latitude, destination.latitude);
}

}  // namespace
