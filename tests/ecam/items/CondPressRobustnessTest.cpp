// The pack, air-conditioning and cabin-pressure items drawn on random, NaN
// and huge host values, placed anywhere around the screen: nothing may crash
// or reach undefined behaviour (run under the ASan build).
#include "ecam/items/AirframeCond.h"
#include "ecam/items/DisplayPack.h"
#include "ecam/items/SdCabPressDials.h"
#include "ecam/items/SdOutFlow.h"
#include "ecam/items/TempCtl.h"

#include "EcamItemTestSupport.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <random>

namespace {

// Supplies the random input for the tests below. The seed is fixed, so the same build repeats the
// same sequence and a failure can be reproduced.
class CondPressRobustnessTest : public EcamItemTest {
protected:
    float Float()
    {
        static const float specials[] = {NAN, INFINITY, -INFINITY, FLT_MAX, -FLT_MAX, 1e20f, -1e20f, 0.0f};
        // About one draw in three takes a special value; the others spread over plus and minus a
        // million. The 8 must match the length of the table, or the index runs past its end.
        if (rng() % 3 == 0) {
            return specials[rng() % 8];
        }
        return std::uniform_real_distribution<float>(-1e6f, 1e6f)(rng);
    }
    double Double()
    {
        static const double specials[] = {NAN, INFINITY, -INFINITY, DBL_MAX, -DBL_MAX, 1e300, -1e300, 0.0};
        if (rng() % 3 == 0) {
            return specials[rng() % 8];
        }
        return std::uniform_real_distribution<double>(-1e6, 1e6)(rng);
    }
    int Int()
    {
        static const int specials[] = {INT_MIN, INT_MAX, -1, 0, 1, 4, 5, 6, 7};
        // Half the draws come from the table of limits and small codes, the other half use all 32
        // bits of the generator, so negative numbers turn up as well.
        return rng() % 2 ? specials[rng() % 9] : static_cast<int>(rng());
    }
    // From -50 to 150, so items land partly or wholly off the screen and may get a negative width
    // or height.
    double Percent() { return std::uniform_real_distribution<double>(-50, 150)(rng); }
    ItemPlacement RandomPlace() { return Place(Percent(), Percent(), Percent(), Percent(), rng() % 2 ? 1.0 : 0.3); }
    bool Bool() { return rng() % 2 != 0; }

    std::mt19937 rng{4321};
};

TEST_F(CondPressRobustnessTest, AllItemsOnRandomValues)
{
    // Nothing is compared in this loop: the test passes when all 300 rounds run to their end. The
    // items are built anew in each round, with a new placement.
    for (int round = 0; round < 300; ++round) {
        DisplayPack pack;
        pack.SetPosition(RandomPlace());
        pack.Update({Float(), Float(), Float(), Float()});
        pack.UpdateA320({Float(), Float(), Float(), Float()});

        AirframeCond cond;
        cond.SetPosition(RandomPlace());
        const float four[] = {Float(), Float(), Float(), Float()};
        cond.DrawFirstGroup(four);
        cond.DrawSecondGroup(Float(), Float(), Float());

        TempCtl ctl;
        ctl.SetPosition(RandomPlace());
        ctl.ShowHot().ShowCold();
        ctl.Update(Float(), Float(), kGreen);
        // The same item is drawn a second time with its temperature hidden, while the hot and cold
        // labels stay switched on.
        ctl.HideTemperature().Update(Float(), Float(), kGreen);

        SdCAbAlt alt;
        alt.SetPosition(RandomPlace());
        alt.Update(Float(), Int());
        SdCabVs vs;
        vs.SetPosition(RandomPlace());
        vs.Update(Float(), Int());
        vs.SetCruiseStyle().Update(Float(), Int());
        SdDeltaP dp;
        dp.SetPosition(RandomPlace());
        dp.Update(Float(), Int());

        SdOutFlow valve;
        valve.SetPosition(RandomPlace());
        // Any int may arrive as the side, not just the 0, 1 and 2 that the picture sheet draws.
        valve.SetSide(Int());
        valve.Update(Double(), Bool());
        valve.UpdateA320(Double(), Bool(), Bool(), Bool());
        valve.UpdatePlain(Double());
    }
}

TEST_F(CondPressRobustnessTest, UnplacedItemsDrawNothing)
{
    // No item here gets a position, and each must then leave the recording empty whatever values
    // it is given.
    DisplayPack pack;
    pack.Update({NAN, NAN, NAN, NAN});
    AirframeCond cond;
    cond.DrawSecondGroup(NAN, NAN, NAN);
    // An unplaced item has to return before it reads the array, which is why a null pointer can be
    // passed.
    cond.DrawFirstGroup(nullptr);
    TempCtl ctl;
    ctl.Update(NAN, NAN, kGreen);
    SdOutFlow valve;
    valve.Update(NAN, true);
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace
