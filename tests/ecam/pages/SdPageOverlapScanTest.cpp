// Every A330 system-display page in stress states of its whole data block
// (largest, negative, failed, amber, red values): no text may blank or
// overwrite another's glyphs, and no fill may cover one.
#include "support/SdPageFixture.h"

#include "ecam/pages/DisplayApu.h"
#include "ecam/pages/DisplayBleed.h"
#include "ecam/pages/DisplayCabPressure.h"
#include "ecam/pages/DisplayCb.h"
#include "ecam/pages/DisplayCond.h"
#include "ecam/pages/DisplayCruise.h"
#include "ecam/pages/DisplayDoors.h"
#include "ecam/pages/DisplayEng.h"
#include "ecam/pages/DisplayFltCtls.h"
#include "ecam/pages/DisplayHydraulics.h"
#include "ecam/pages/DisplayStatus.h"
#include "ecam/pages/DisplayWheels.h"
#include "ecam/pages/ElexAc.h"
#include "ecam/pages/ElexDc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Overlaps still awaiting their mends, all from values far past what the
// host sends (each page's limit to be set). A new one fails the scan.
const KnownStressOverlap kKnown[] = {
    {"DisplayBleed", " ", "99999"},      // a blanking cell beside a five-digit value
    {"DisplayCabPressure", "FT", "328080"}, {"DisplayCruise", "FT", "328080"},  // a six-digit cabin altitude
    {"DisplayFltCtls", "DN", "99999"},   {"DisplayFltCtls", "DN", "8888"},  // a four-digit pitch trim
    {"DisplayFltCtls", "DN", ".0"},      {"DisplayFltCtls", "UP", ".0"},
    {"ElexDc", "99999", "V"},            {"ElexDc", "99999", "A"},  // five- and four-digit volts and amperes
    {"ElexDc", "8888", "V"},             {"ElexDc", "8888", "A"},
};

template <typename Page>
class SdPageOverlapScan : public ::testing::Test {};

using Pages = ::testing::Types<DisplayApu, DisplayBleed, DisplayCabPressure, DisplayCb, DisplayCond, DisplayCruise,
                               DisplayDoors, DisplayEng, DisplayFltCtls, DisplayHydraulics, DisplayStatus,
                               DisplayWheels, ElexAc, ElexDc>;
TYPED_TEST_SUITE(SdPageOverlapScan, Pages);

TYPED_TEST(SdPageOverlapScan, NoTextSpoilsAnotherInAnyStressState)
{
    ExpectNoStressOverlaps<TypeParam>(::testing::UnitTest::GetInstance()->current_test_info()->type_param(),
                                      kKnown);
}

} // namespace
