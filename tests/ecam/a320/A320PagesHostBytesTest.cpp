// Whatever the host leaves in the SD data block, the ENGINE, CRUISE, HYD
// and COND pages draw without reading past it or converting an
// out-of-range float (run under the sanitizers).
#include "support/SdPageFixture.h"

#include "ecam/a320/A320_Cond.h"
#include "ecam/a320/A320_Crz.h"
#include "ecam/a320/CA320SdEng.h"
#include "ecam/a320/Hyd.h"
#include "shm/GenericSimLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

template <typename Page>
class A320PageHostBytesTest : public SdPageTest {};

using Pages = ::testing::Types<CA320SdEng, A320_Crz, Hyd, A320_Cond>;
TYPED_TEST_SUITE(A320PageHostBytesTest, Pages);

TYPED_TEST(A320PageHostBytesTest, AnyBytesDrawBoundedAndSaturated)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 3.0e38f;
    const float floats[] = {nan, huge, -huge, std::numeric_limits<float>::infinity()};
    const unsigned char fills[] = {0x00, 0x7F, 0xFF};
    TypeParam page;
    page.Initialise(this->Area(1.0));
    for (unsigned char fill : fills) {
        std::memset(this->Sd(), fill, SdDataBlock::kSize);
        this->shm.Block()->raw[kGsSecondSimFlag] = fill;
        this->rec.Clear();
        page.Update();
        EXPECT_FALSE(this->rec.Records().empty()) << int(fill);
    }
    for (float f : floats) {
        for (std::size_t at = 0; at + sizeof f <= SdDataBlock::kSize; at += sizeof f) {
            std::memcpy(this->Sd() + at, &f, sizeof f);
        }
        this->rec.Clear();
        page.Update();
        EXPECT_FALSE(this->rec.Records().empty()) << f;
    }
}

} // namespace
