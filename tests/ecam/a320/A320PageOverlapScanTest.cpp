// Every A320-family system-display page in stress states of its whole data
// block (largest, negative, failed, amber, red values): no text may blank or
// overwrite another's glyphs, and no fill may cover one.
#include "support/SdPageFixture.h"

#include "ecam/a320/A320Doors.h"
#include "ecam/a320/A320_Cond.h"
#include "ecam/a320/A320_Crz.h"
#include "ecam/a320/A320_Press.h"
#include "ecam/a320/A320_SdBleed.h"
#include "ecam/a320/A320_SdWheels.h"
#include "ecam/a320/CA320SdEng.h"
#include "ecam/a320/Elex.h"
#include "ecam/a320/Hyd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Overlaps still awaiting their mends, as on the A330 pages: most need
// values far past what the host sends. A new one fails.
const KnownStressOverlap kKnown[] = {
    {"A320Doors", "FT/MIN", "19684604"}, {"A320Doors", "FT/MIN", "-196651"},
    {"A320_Crz", "FT", "328080"},        {"A320_Press", "FT", "328080"},
    {"A320_SdBleed", " ", "99999"},
    {"CA320SdEng", "99999", ".0"},
    {"Elex", "99999", "V"},              {"Elex", "99999", "A"},
    {"Elex", "8888", "V"},               {"Elex", "8888", "A"},
};

template <typename Page>
class A320PageOverlapScan : public ::testing::Test {};

using Pages = ::testing::Types<A320Doors, A320_Cond, A320_Crz, A320_Press, A320_SdBleed,
                               A320_SdWheels, CA320SdEng, Elex, Hyd>;
TYPED_TEST_SUITE(A320PageOverlapScan, Pages);

TYPED_TEST(A320PageOverlapScan, NoTextSpoilsAnotherInAnyStressState)
{
    ExpectNoStressOverlaps<TypeParam>(::testing::UnitTest::GetInstance()->current_test_info()->type_param(),
                                      kKnown);
}

} // namespace
