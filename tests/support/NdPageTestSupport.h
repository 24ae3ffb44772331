// The ND map pages (ARC, ROSE NAV, PLAN) over a zeroed GenericSim block: the
// side's ND record in the map layout, a route streamed the way the host
// streams it, and a picture canvas for the golden pictures of each page.
#pragma once

#include "support/CNavDisplayTestSupport.h"
#include "support/MapTestData.h"
#include "support/InkOverlapCheck.h"
#include "support/PictureCheck.h"

#include "foundation/BlockAccess.h"
#include "nd/MapDisplay.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"
#include "shm/NdCommonBlock.h"
#include "shm/NdFmBlock.h"
#include "shm/NdRecord.h"
#include "shm/TcasFeed.h"
#include "shm/TerrainRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class NdPageTest : public NdBlockTest {
protected:
    using DrawingTest::TextsOf;
    using NdBlockTest::TextsOf;

    static constexpr double kLatitude = 43.6;
    static constexpr double kLongitude = 1.4;

    void SetUp() override
    {
        NdBlockTest::SetUp();
        // No tuned station, no level arc, intercept, arrow or hold.
        for (int side = 0; side < 2; ++side) {
            for (std::size_t radio : {NdRecord::kMapRadio1, NdRecord::kMapRadio2}) {
                Nd(side).Set<int>(radio + RadioDataRecord::kNavaidIndex, -1);
            }
            FmBlock(side)[NdFmBlock::kMapValid] = 1;
        }
        Common(NdCommonBlock::kLevelArcLatitude, 91.0f);
        Common(NdCommonBlock::kInterceptLatitude, 91.0f);
        Common(NdCommonBlock::kArrowKind, 5);
        Common(NdCommonBlock::kHoldState, static_cast<int>(kHoldNotInHold));
    }

    template <typename T>
    void Common(std::size_t offset, T value)
    {
        WriteAt(block->raw, kGsNdCommonBlock + offset, value);
    }
    // The aircraft, its heading and the range in the map layout of a side.
    void MapRecord(int side, double latitude, double longitude, float heading, std::uint16_t rangeNm)
    {
        Nd(side)
            .Set<double>(NdRecord::kMapLatitude, latitude)
            .Set<double>(NdRecord::kMapLongitude, longitude)
            .Set<float>(NdRecord::kMapHeading, heading)
            .Set<float>(NdRecord::kHeading, heading)
            .Set<std::uint16_t>(NdRecord::kMapRange, rangeNm);
    }
    void SetTerrainFlags(int side, unsigned char warning, unsigned char caution)
    {
        FmBlock(side)[NdFmBlock::kTerrain + TerrainRecord::kWarning] = warning;
        FmBlock(side)[NdFmBlock::kTerrain + TerrainRecord::kCaution] = caution;
    }
    void SetTcasMode(int side, unsigned char flag) { FmBlock(side)[NdFmBlock::kTcasFeed + TcasFeed::kTcasMode] = flag; }
    UnitInitRecord Square(int side, CBaseDisplay* context)
    {
        UnitInitRecord r = Init(side, 0, 0, 800, 800, 1.0, context);
        return r;
    }
};

// An 800 x 800 picture that keeps the box of every text drawn, turned ones
// too; compared exactly outside them.
struct PageCanvas {
    PageCanvas() : image(800, 800), dc(&image)
    {
        ctx.SetDC(&dc, nullptr);
        ctx.SetScaleAndFonts(1.0, kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall,
                             kFontLargeDigits);
    }
    void Clear()
    {
        image.Fill(0);
        dc.ClearTexts();
        dc.ForgetInk();
    }
    void ExpectGolden(const std::string& name)
    {
        image.MarkDirty();
        EXPECT_FALSE(WritePictureSheet(image, name).empty());
        const GoldenResult result =
            CompareWithGolden(image, std::string(OSTREL_TEST_DATA) + "/golden", name, dc.Texts());
        EXPECT_TRUE(result.ok) << result.message;
    }

    Image image;
    InkCheckDeviceContext dc;  // keeps the texts and any that spoil another
    CBaseDisplay ctx;
};
