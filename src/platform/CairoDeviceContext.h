// Device context drawing into an Image through Cairo, without a screen.
//
// Pixel rules (the same for every operation):
// - Integer coordinates name pixels; a path through pixel (x, y) runs through
//   its centre (x + 0.5, y + 0.5) on the surface.
// - Pens of one pixel (width 0 or 1) are stepped pixel by pixel (Bresenham)
//   between the whole-pixel points of the path: LineTo and Polyline leave out
//   the last point, closed outlines (polygons, rectangles, ellipses, chords)
//   have none to leave out; a geometric one-pixel pen keeps the end point (its
//   square cap covers it). Dashed pens run 18 pixels on, 6 off along the
//   whole call; the gaps are painted in the background colour when opaque.
// - Wider pens are stroked by Cairo along the same centre path, with round
//   caps and joins (geometric pens: their own cap and join), and fills cover
//   the pixels whose centres lie inside the path; neither is smoothed
//   (CAIRO_ANTIALIAS_NONE), so every pixel is either the colour or untouched.
// - Area operations leave out the right and bottom edge: FillRect, PatBlt,
//   the interior of Rectangle, the outline of Rectangle and Ellipse lie on
//   columns left..right-1 and rows top..bottom-1.
// - Text alone is smoothed (grey-scale), from the cached faces of
//   FontCache; glyphs stand on whole pixels with whole-pixel advances.
#pragma once

#include "platform/DeviceContext.h"

#include <cairo.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct CachedFont;
class DirtyTiles;

class CairoDeviceContext : public DeviceContext {
public:
    CairoDeviceContext();
    // Draws into the picture, which must outlive the context or be detached.
    explicit CairoDeviceContext(Image* image);
    ~CairoDeviceContext() override;
    CairoDeviceContext(const CairoDeviceContext&) = delete;
    CairoDeviceContext& operator=(const CairoDeviceContext&) = delete;

    // Points the context at another picture (null: none), as a bitmap is
    // selected into a memory context; returns the one before. The drawing
    // state (pen, brush, font, colours, position) is kept.
    Image* Attach(Image* image);

    // Every pixel written from now on is marked in the tiles (null: none),
    // so that only the changed parts of the picture need copying on.
    void TrackChanges(DirtyTiles* tiles) { changes_ = tiles; }
    DirtyTiles* GetTrackedChanges() const { return changes_; }

    int Width() const override;
    int Height() const override;
    Image* GetImage() override { return image_; }
    const Image* GetImage() const override { return image_; }

    PenDesc SelectPen(const PenDesc& pen) override;
    BrushDesc SelectBrush(const BrushDesc& brush) override;
    FontDesc SelectFont(const FontDesc& font) override;
    const PenDesc& GetPen() const override { return pen_; }
    const BrushDesc& GetBrush() const override { return brush_; }
    const FontDesc& GetFont() const override { return font_; }

    COLORREF SetTextColor(COLORREF colour) override;
    COLORREF SetBkColor(COLORREF colour) override;
    BkMode SetBkMode(BkMode mode) override;
    COLORREF GetTextColor() const override { return textColour_; }
    COLORREF GetBkColor() const override { return bkColour_; }
    BkMode GetBkMode() const override { return bkMode_; }

    DcPoint MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    DcPoint GetCurrentPosition() const override { return position_; }
    void Polyline(std::span<const DcPoint> points) override;

    void Polygon(std::span<const DcPoint> points) override;
    void Rectangle(const DcRect& rect) override;
    void Ellipse(const DcRect& rect) override;
    void Arc(const DcRect& rect, DcPoint start, DcPoint end) override;
    void Chord(const DcRect& rect, DcPoint start, DcPoint end) override;
    void Pie(const DcRect& rect, DcPoint start, DcPoint end) override;

    void FillRect(const DcRect& rect, const BrushDesc& brush) override;
    void FrameRect(const DcRect& rect, const BrushDesc& brush) override;

    void TextOut(int x, int y, std::string_view text) override;
    DcSize GetTextExtent(std::string_view text) const override;
    DcFontMetrics GetTextMetrics() const override;

    bool BitBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX, int sourceY,
                Rop rop) override;
    void BitBltEach(std::span<const Block> blocks, const DeviceContext* source, int sourceX, int sourceY,
                    Rop rop) override;
    bool StretchBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, Rop rop) override;
    // Each block as BitBlt copies it (SrcCopy) from the picture at the
    // block's own place moved by the offset, with one flush of each surface
    // for them all: a kept layer lies on the page in hundreds of blocks.
    void CopyBlocksFrom(std::span<const Block> blocks, const Image& source, int offsetX, int offsetY);
    bool PatBlt(int x, int y, int width, int height, Rop rop) override;
    void DrawImage(int x, int y, const Image& image) override;

    COLORREF GetPixel(int x, int y) const override;
    COLORREF SetPixel(int x, int y, COLORREF colour) override;

    // A point of a path, in pixel units (pixel centres at whole numbers).
    struct PathPoint {
        double x;
        double y;
    };

    // The ellipse inscribed in a rectangle: centre and radii in pixels.
    struct EllipseShape {
        double cx;
        double cy;
        double rx;
        double ry;
    };
    static EllipseShape ShapeOf(const DcRect& rect);
    static double DirectionAngle(const EllipseShape& shape, DcPoint p);

private:
    struct CurvePixel {
        int x;
        int y;
        double angle;
    };
    enum class Figure { Arc, Chord, Pie };

    cairo_t* Cairo();  // null without a picture
    uint32_t* Row(int y);
    void BeginDirect();
    void EndDirect();
    // Marks pixels about to be written (right and bottom edges outside).
    void Touch(int64_t left, int64_t top, int64_t right, int64_t bottom);
    // Marks what a path drawn with a pen reaching that far can cover.
    void TouchPath(const std::vector<PathPoint>& path, double reach);

    void PlotPixel(int x, int y, uint32_t pixel);
    void StepLine(int x0, int y0, int x1, int y1, bool withEnd);
    bool ThinPen() const;
    void StrokePath(const std::vector<PathPoint>& path, bool closed, bool withEnd);
    void StrokeThin(const std::vector<DcPoint>& points, bool closed, bool withEnd);
    void StrokeWide(const std::vector<PathPoint>& path, bool closed);
    void CairoStroke(cairo_t* cr, const std::vector<PathPoint>& path, bool closed);
    bool ReplayStroke(const std::vector<PathPoint>& path, bool closed);
    void ArcFigure(const DcRect& rect, DcPoint start, DcPoint end, Figure figure);
    static void CurvePoints(const EllipseShape& shape, double from, double sweep, std::vector<PathPoint>& path);
    void EllipseLoop(const EllipseShape& shape, std::vector<CurvePixel>& loop);
    const std::vector<CurvePixel>& CachedLoop(const EllipseShape& shape);
    void CurvePixels(const EllipseShape& shape, double from, double sweep, std::vector<DcPoint>& pixels);
    void FillPath(const std::vector<PathPoint>& path);
    void AddCairoPath(cairo_t* cr, const std::vector<PathPoint>& path, bool closed);
    void FillDeviceRect(int left, int top, int right, int bottom, COLORREF colour);
    bool CopyBlock(int x, int y, int width, int height, const Image* source, int sourceX, int sourceY, Rop rop);
    // One row of a plain copy into a tracked picture, written and marked only
    // where it differs; x and y are the row's place in the target.
    void CopyChangedPieces(uint32_t* target, const uint32_t* from, int x, int y, int width);
    const CachedFont& Font() const;
    void DrawGlyphs(const CachedFont& font, int x, int baseline, std::string_view text, const DcRect& filled);
    uint32_t OverPixel(uint32_t target, unsigned m) const;
    void BlendRun(int x, int y, const unsigned char* cover, int count);
    const uint32_t* BlendTableFor(uint32_t target);
    int BlendFour(uint32_t* target, const unsigned char* cover, int from, int to) const;

    Image* image_ = nullptr;
    DirtyTiles* changes_ = nullptr;
    cairo_surface_t* surface_ = nullptr;  // the surface cr_ was made for
    cairo_t* cr_ = nullptr;
    // The pixels of surface_ and their layout.
    unsigned char* surfaceData_ = nullptr;
    int surfaceStride_ = 0;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    // The surface's pixels while writing them directly.
    unsigned char* data_ = nullptr;
    int stride_ = 0;
    int width_ = 0;
    int height_ = 0;

    PenDesc pen_;
    BrushDesc brush_;
    FontDesc font_;
    mutable const CachedFont* cachedFont_ = nullptr;
    COLORREF textColour_ = 0x000000;
    COLORREF bkColour_ = 0xFFFFFF;
    BkMode bkMode_ = BkMode::Opaque;
    DcPoint position_;

    // Dash phase and colours of the one-pixel stroke in progress.
    int dashPhase_ = 0;
    bool dashed_ = false;
    bool paintGaps_ = false;
    uint32_t strokePixel_ = 0;
    uint32_t gapPixel_ = 0;

    // Reused so that drawing does not allocate once warmed up.
    std::vector<PathPoint> path_;
    std::vector<PathPoint> clipped_;
    std::vector<DcPoint> pixels_;
    std::vector<CurvePixel> quarter_;
    std::vector<cairo_glyph_t> glyphs_;
    std::vector<unsigned char> coverage_;
    // The text colour of the glyphs being laid, the box filled under them,
    // and the pixels each coverage gives over the fill colour.
    uint32_t glyphSource_ = 0;
    DcRect filled_;
    // Texts of a few colour pairs take turns on a page: their tables are
    // kept, the one used longest ago made again when a new pair comes.
    struct BlendTable {
        uint32_t source = 0;
        uint32_t target = 0;
        uint32_t pixel[256] = {};
    };
    static constexpr int kBlendTables = 8;
    BlendTable blendTables_[kBlendTables];
    int blendTablesMade_ = 0;
    int blendTableNext_ = 0;
    const uint32_t* blendTable_ = nullptr;
    std::vector<uint32_t> scratch_;
    std::vector<int> columns_;

    // Wide strokes drawn again and again (the same path, pen and surface
    // size, as a mask drawn every cycle) are taken from the pixels they
    // covered: Cairo's stroker is costly and its unsmoothed result does not
    // depend on what lies beneath. Curves only; a stroke is worked out on
    // its second sighting; a few are kept, the most recent first.
    struct StrokeSpan {
        int y;
        int left;
        int right;  // outside
    };
    struct StrokeCoverage {
        std::vector<PathPoint> path;
        bool closed = false;
        PenDesc pen;
        int width = 0;
        int height = 0;
        bool captured = false;
        uint32_t pixel = 0;
        std::vector<StrokeSpan> spans;
    };
    // The one-pixel outlines of the ellipses drawn last (dials draw the
    // same circles every cycle); the one used longest ago makes room.
    struct EllipseOutline {
        EllipseShape shape;
        std::vector<CurvePixel> loop;
        uint64_t used = 0;  // the count of lookups when last used
    };
    // A map draws a small circle at every station: room for many small
    // outlines, while the pixels kept stay bounded.
    static constexpr size_t kEllipseOutlines = 16;
    static constexpr size_t kSmallOutlines = 256;
    static constexpr size_t kOutlinePixels = 65536;
    std::vector<EllipseOutline> outlines_;
    size_t outlinePixels_ = 0;
    uint64_t outlineUses_ = 0;
    std::vector<CurvePixel> scratchLoop_;

    static constexpr size_t kStrokeCoverages = 4;
    static constexpr size_t kCachedStrokePoints = 8;
    std::vector<StrokeCoverage> strokes_;

    // Opaque unturned texts drawn again (a map's labels, every cycle): the
    // pixels of their filled box depend on the font, text and colours
    // alone when no glyph reaches out of the box, so the box is laid once
    // on a stamp and copied in from there. The pixels kept stay within a
    // budget; the half used longest ago makes room.
    struct TextStamp {
        FontDesc font;
        std::string text;
        uint32_t background = 0;
        uint32_t colour = 0;
        int width = 0;
        int height = 0;
        DcRect ink;  // from the text's corner; empty without ink
        std::vector<uint32_t> pixels;
        uint64_t used = 0;
    };
    static constexpr size_t kTextStampPixels = 1u << 19;
    static uint64_t TextStampKey(const FontDesc& font, std::string_view text, uint32_t background, uint32_t colour);
    bool DrawTextStamp(uint64_t key, int x, int y, std::string_view text);
    bool MakeTextStamp(uint64_t key, const CachedFont& font, std::string_view text);
    void LayGlyphs(const CachedFont& font, int x, int baseline, std::string_view text, const DcRect& filled,
                   int64_t left, int64_t top, int64_t right, int64_t bottom, bool overlap);
    std::unordered_map<uint64_t, TextStamp> textStamps_;
    size_t textStampPixels_ = 0;
    uint64_t textStampUses_ = 0;

    // Small filled ellipses with a one-pixel outline (a map's station
    // circles, every cycle): the pixels Cairo's fill covers depend on the
    // shape, colour and surface size alone; they are kept as spans when
    // first filled and laid directly after that. The spans kept stay within
    // a budget; the half used longest ago makes room.
    struct DiscFill {
        EllipseShape shape;
        uint32_t colour = 0;
        int width = 0;
        int height = 0;
        uint32_t pixel = 0;
        std::vector<StrokeSpan> spans;
        uint64_t used = 0;
    };
    static constexpr double kDiscFillRadius = 32.0;
    static constexpr size_t kDiscFillSpans = 1u << 16;
    bool FillSmallEllipse(const EllipseShape& shape);
    std::unordered_map<uint64_t, DiscFill> discFills_;
    size_t discFillSpans_ = 0;
    uint64_t discFillUses_ = 0;
    std::vector<uint32_t> discUnder_;
};
