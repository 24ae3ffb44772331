// The display manager's frames with the ND side of the blocks written at
// random, as a faulty host might write them: both ND records, both
// flight-management blocks (terrain record, TCAS feeds and intruders), the
// ND common block (route count and version, extra records, hold and
// approach data), the streamed route record, and the trainer block's
// terrain grid and fine table; NaN, infinite, huge and tiny floats and
// unterminated texts among them. Every ND mode and a spread of ranges,
// valid and not, on both sides. Run under the sanitizers, every frame must
// stay defined.
#include "support/ManagerTestSupport.h"

#include "foundation/BlockAccess.h"
#include "shm/NdCommonBlock.h"
#include "shm/NdRecord.h"
#include "shm/TerrainGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

struct Area {
    bool trainer;  // the trainer block, else the GenericSim block
    std::size_t offset;
    std::size_t size;
};

// Side 0's record and FM block, then side 1's; side 0's FM block holds the
// TCAS feed the intruder store reads.
constexpr Area kNdAreas[] = {
    {false, kGsNdRecord, 2 * kGsNdRecordSize},
    {false, kGsNdFmBlock, 2 * kGsNdFmBlockSize},
    {false, kGsNdCommonBlock, kGsNdCommonBlockSize},
    {false, kGsRouteVersionCopy, kGsStandbyRecord - kGsRouteVersionCopy},
    {true, kTsTerrainGrid, kTsTerrainGridSize},
    {true, kTsFineTableLead, kTsFineTable + kTsFineTableSize - kTsFineTableLead},
};

constexpr std::uint16_t kRanges[] = {5, 10, 20, 40, 80, 160, 320, 0, 7, 65535};

class NdRobustnessTest : public ManagerFixture {
protected:
    void SetUp() override
    {
        trnShm.assign(kTrnShmBlockSize, 0);
        ASSERT_TRUE(StartManager());
        GenericSimBuilder(*block).PowerEveryUnit(0x3F);
    }

    unsigned char* Base(const Area& area) { return (area.trainer ? trnShm.data() : block->raw) + area.offset; }

    // Random bytes, then odd floats and doubles at random aligned places.
    void Scramble(std::mt19937& random)
    {
        static const float kFloats[] = {std::numeric_limits<float>::quiet_NaN(),
                                        std::numeric_limits<float>::infinity(),
                                        -std::numeric_limits<float>::infinity(),
                                        std::numeric_limits<float>::max(),
                                        -3.0e38f,
                                        1.0e30f,
                                        std::numeric_limits<float>::denorm_min(),
                                        -0.0f};
        static const double kDoubles[] = {std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          1.0e300,
                                          -1.0e300,
                                          std::numeric_limits<double>::denorm_min()};
        for (const Area& area : kNdAreas) {
            unsigned char* at = Base(area);
            for (std::size_t i = 0; i < area.size; ++i)
                at[i] = static_cast<unsigned char>(random());
            for (std::size_t n = 0; n < area.size / 64 + 4; ++n) {
                const std::size_t place = random() % (area.size / 8) * 8;
                if (random() % 2)
                    WriteAt<float>(at, place, kFloats[random() % std::size(kFloats)]);
                else
                    WriteAt<double>(at, place, kDoubles[random() % std::size(kDoubles)]);
            }
        }
    }

    // Each side's ND shows the mode at the range, with its record's update
    // flag and power kept so that the unit draws its page.
    void Show(int mode, std::uint16_t range)
    {
        for (int side = 0; side < 2; ++side) {
            GenericSimBuilder(*block)
                .Set<int>(NdRecordAt(side) + NdRecord::kMode, mode)
                .Set<std::uint16_t>(NdRecordAt(side) + NdRecord::kMapRange, range)
                .Set<std::uint16_t>(NdRecordAt(side) + NdRecord::kVorRange, range)
                .Set<unsigned char>(NdRecordAt(side) + NdRecord::kUpdateFlag, 1)
                .Set<unsigned char>(NdRecordAt(side) + NdRecord::kPowerBits, 0x3F);
        }
    }
};

TEST_F(NdRobustnessTest, RandomNdRecordsAndTerrainGridsInEveryModeAndRange)
{
    int frame = 0;
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        for (int mode = 0; mode <= 5; ++mode) {
            for (std::uint16_t range : kRanges) {
                Scramble(random);
                Show(mode, range);
                // Both sides in command in turn: each side's ND is drawn.
                for (int pilot = 0; pilot < 2; ++pilot) {
                    GenericSimBuilder(*block)
                        .Set<int>(kGsPilotInCommand, pilot)
                        .Set<int>(kGsHostTimeCount, ++frame);
                    manager.Draw({0, 0, 64, 64}, &dc);
                    // The side's ND went as far as its page.
                    ASSERT_EQ(manager.GetNavDisplay(2 + pilot).GetMode(), mode)
                        << "seed " << seed << ", range " << range << ", side " << pilot;
                }
            }
        }
    }
    EXPECT_EQ(frame, 3 * 6 * static_cast<int>(std::size(kRanges)) * 2);
}

} // namespace
