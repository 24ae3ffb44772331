// The drawing mix of one display frame on an 800 x 800 picture: 500 lines,
// 100 texts, 50 arcs, 20 polygons and 10 strip copies.
#include "platform/CairoDeviceContext.h"
#include "platform/DirtyTiles.h"
#include "platform/Image.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// The values are in COLORREF order, 0x00BBGGRR, so 0x0000FF is red. The drawing loops index with i
// % 7, so the table must keep at least seven entries.
constexpr COLORREF kColours[] = {0xFFFFFF, 0x00FF00, 0x2D8DFB, 0x0000FF, 0xFFE682, 0xD30ED3, 0x46EBFF};

// Each context is built from the address of the image declared just above it. Members are
// constructed in declaration order and destroyed in reverse, so the image must stay ahead of its
// context.
struct Mix {
    Image picture{800, 800};
    CairoDeviceContext dc{&picture};
    Image strip{40, 600};
    CairoDeviceContext stripDc{&strip};

    Mix()
    {
        // A tape strip with labels, drawn once as the tapes do.
        stripDc.SetTextColor(0xFFFFFF);
        stripDc.SetBkColor(0x6E6E6E);
        stripDc.FillRect({0, 0, 40, 600}, BrushDesc::Solid(0x6E6E6E));
        stripDc.SelectFont(PointFont("Arial", 160));
        // Thirty labels 20 pixels apart cover the strip's 600 rows; the last, "145", starts at y =
        // 580.
        for (int i = 0; i < 30; ++i)
            stripDc.TextOut(4, i * 20, std::to_string(i * 5).c_str());
    }

    void Lines()
    {
        for (int i = 0; i < 500; ++i) {
            // The test for 5 comes first, so i = 35 gets width 3, not 5. Multiples of 11 ignore
            // this width and take the geometric pen.
            const int width = i % 5 == 0 ? 3 : (i % 7 == 0 ? 5 : 1);
            dc.SelectPen(i % 11 == 0 ? PenDesc::Geometric(4, kColours[i % 7]) : PenDesc::Solid(width, kColours[i % 7]));
            const double a = i * 0.0125;
            // The centres form six columns and five rows, and with a radius of 60 the lines stay
            // inside the picture. The angle runs from 0, straight up, to 499 * 0.0125 = 6.24
            // radians, just under one turn.
            const int cx = 100 + (i % 6) * 120, cy = 100 + (i / 100) * 140;
            dc.MoveTo(cx, cy);
            dc.LineTo(cx + int(60 * std::sin(a)), cy - int(60 * std::cos(a)));
        }
    }

    void Texts()
    {
        static const char* const texts[] = {"FL350", "12.4", "QNH 1013", "SPEED", "088", "N1", "V/S", "ALT"};
        dc.SetBkColor(0x000000);
        for (int i = 0; i < 100; ++i) {
            // The escapement is in tenths of a degree: i = 5 gives 35 degrees, hence -350. Texts
            // whose index is no multiple of 5 stay level.
            const int escapement = i % 5 == 0 ? -10 * ((i * 7) % 360) : 0;
            dc.SelectFont(PointFont("Arial", i % 2 ? 213 : 160, escapement));
            dc.SetTextColor(kColours[i % 7]);
            dc.SetBkMode(i % 3 ? BkMode::Transparent : BkMode::Opaque);
            dc.TextOut(20 + (i % 10) * 75, 20 + (i / 10) * 75, texts[i % 8]);
        }
    }

    void Arcs()
    {
        // The background mode is not set here. After Texts() it is Opaque, because its last index,
        // 99, is a multiple of 3.
        dc.SetBkColor(0x000000);
        for (int i = 0; i < 50; ++i) {
            // Radius and column both follow i % 5, so the largest circles, r = 110, sit at cx =
            // 680 and reach x = 790, still inside the picture.
            const int r = 30 + (i % 5) * 20, cx = 120 + (i % 5) * 140, cy = 120 + (i / 10) * 140;
            dc.SelectPen(i % 4 == 0 ? PenDesc::Dashed(kColours[i % 7]) : PenDesc::Solid(i % 3 ? 1 : 3, kColours[i % 7]));
            // The end point climbs one pixel per arc, so the sweeps differ.
            dc.Arc({cx - r, cy - r, cx + r, cy + r}, {cx + r, cy}, {cx - r, cy - i});
        }
    }

    void Polygons()
    {
        for (int i = 0; i < 20; ++i) {
            dc.SelectPen(PenDesc::Solid(1, 0xFFFFFF));
            dc.SelectBrush(BrushDesc::Solid(kColours[i % 7]));
            const int x = 30 + (i % 10) * 75, y = 600 + (i / 10) * 80;
            const DcPoint points[] = {{x, y}, {x + 40, y + 10}, {x + 20, y + 50}, {x - 10, y + 30}};
            dc.Polygon(points);
        }
    }

    void Strips(int frame)
    {
        // The source row stays below 400, so the 200 rows copied end at 599 at most, within the
        // strip's 600. Frame 10 with i = 2 starts at row 64.
        for (int i = 0; i < 10; ++i)
            dc.BitBlt(50 + i * 70, 300, 40, 200, &stripDc, 0, (frame * 3 + i * 17) % 400, Rop::SrcCopy);
    }
};

void BM_DisplayMix(benchmark::State& state)
{
    // Built outside the timed loop, so creating the images and drawing the strip are not measured.
    Mix mix;
    int frame = 0;
    for (auto _ : state) {
        mix.dc.FillRect({0, 0, 800, 800}, BrushDesc::Solid(0x000000));
        mix.Lines();
        mix.Texts();
        mix.Arcs();
        mix.Polygons();
        mix.Strips(frame++);
        benchmark::DoNotOptimize(mix.picture.Data());
    }
}
BENCHMARK(BM_DisplayMix)->Unit(benchmark::kMicrosecond);

// The parts of the mix on their own.
void BM_MixPart(benchmark::State& state)
{
    Mix mix;
    int frame = 0;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: mix.dc.FillRect({0, 0, 800, 800}, BrushDesc::Solid(0x000000)); break;
        case 1: mix.Lines(); break;
        case 2: mix.Texts(); break;
        case 3: mix.Arcs(); break;
        case 4: mix.Polygons(); break;
        default: mix.Strips(frame++); break;
        }
        benchmark::DoNotOptimize(mix.picture.Data());
    }
}
// DenseRange includes both ends, so six runs are made and argument 5 reaches the default case.
BENCHMARK(BM_MixPart)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// A display drawn in a picture of its own (370 pixels square, as the NDs of
// the cockpit picture) copied into a picture of the cockpit picture's size
// whose changes are tracked. Argument: how many of its rows change between
// copies.
void BM_CopyDisplayIntoTrackedPicture(benchmark::State& state)
{
    Image display(370, 370);
    display.Fill(0x102030);
    Image picture(2730, 2610);
    CairoDeviceContext dc(&picture);
    DirtyTiles tiles;
    tiles.Resize(picture.Width(), picture.Height());
    dc.TrackChanges(&tiles);
    const int changedRows = static_cast<int>(state.range(0));
    uint32_t colour = 0;
    for (auto _ : state) {
        ++colour;
        uint8_t* pixels = display.Data();
        for (int y = 0; y < changedRows; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * display.Stride());
            for (int x = 0; x < 370; x += 8)
                row[x] = colour;
        }
        // The pixels were written through the raw pointer, so the image is told of the change
        // before it is drawn.
        display.MarkDirty();
        dc.DrawImage(1200, 1500, display);
        // Empties the record so that the next copy does not start with the tiles of this one.
        tiles.Clear();
    }
}
BENCHMARK(BM_CopyDisplayIntoTrackedPicture)->Arg(0)->Arg(40)->Arg(370)->Unit(benchmark::kMicrosecond);

}  // namespace
