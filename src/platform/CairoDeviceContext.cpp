#include "platform/CairoDeviceContext.h"

#include "platform/CopyArea.h"
#include "platform/DirtyTiles.h"
#include "platform/FontCache.h"
#include "platform/Image.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int kDashOn = 18;
constexpr int kDashPeriod = 24;

void SetSource(cairo_t* cr, COLORREF colour)
{
    cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
}

int RoundToPixel(double value)
{
    // Saturating: a path point far off the surface must not overflow.
    const double rounded = std::floor(value + 0.5);
    if (!(rounded > double(INT32_MIN)))
        return INT32_MIN;
    if (rounded >= double(INT32_MAX))
        return INT32_MAX;
    return static_cast<int>(rounded);
}

// Cairo keeps coordinates in 24.8 fixed point; paths reaching beyond this
// are cut to a box this far around the surface before Cairo sees them.
constexpr double kCairoSafe = 1.0e6;
constexpr double kClipMargin = 1000.0;

// The box of a text's glyph masks from pen position x on the baseline, and
// whether two glyphs' boxes overlap (their coverage must then be summed).
struct GlyphBox {
    int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    bool overlap = false;
};

GlyphBox GlyphBoxOf(const CachedFont& font, int64_t x, int64_t baseline, std::string_view text)
{
    GlyphBox box;
    int64_t pen = x;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const GlyphMask& mask = font.Mask(byte);
        if (mask.width > 0) {
            box.overlap = box.overlap || pen + mask.left < box.right;
            box.left = std::min(box.left, pen + mask.left);
            box.right = std::max(box.right, pen + mask.left + mask.width);
            box.top = std::min<int64_t>(box.top, baseline + mask.top);
            box.bottom = std::max<int64_t>(box.bottom, baseline + mask.top + mask.height);
        }
        pen += font.advance[byte];
    }
    return box;
}

// FNV-1a over whole values: the keys of kept drawings. A clash only costs
// a drawing made again, since each kept one holds what it was made from.
struct KeyHash {
    uint64_t value = 0xCBF29CE484222325ull;
    void Add(uint64_t part)
    {
        value ^= part;
        value *= 0x100000001B3ull;
    }
};

// Kept drawings by key, each with the count of uses when last drawn and a
// size counted against a budget (kept: the sizes summed).
template <class Map, class SizeOf>
void DropKept(Map& entries, uint64_t key, size_t& kept, SizeOf sizeOf)
{
    const auto same = entries.find(key);
    if (same == entries.end())
        return;
    kept -= sizeOf(same->second);
    entries.erase(same);
}

// Makes room: the half used longest ago goes.
template <class Map, class SizeOf>
void DropOlderHalf(Map& entries, size_t& kept, SizeOf sizeOf)
{
    std::vector<uint64_t> uses;
    uses.reserve(entries.size());
    for (const auto& entry : entries)
        uses.push_back(entry.second.used);
    const auto middle = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2);
    std::nth_element(uses.begin(), middle, uses.end());
    const uint64_t oldest = middle == uses.end() ? UINT64_MAX : *middle;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.used <= oldest) {
            kept -= sizeOf(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

bool IsSafe(const std::vector<CairoDeviceContext::PathPoint>& path)
{
    for (const auto& p : path) {
        if (!(std::fabs(p.x) < kCairoSafe && std::fabs(p.y) < kCairoSafe))
            return false;
    }
    return true;
}

struct ClipBox {
    double left, top, right, bottom;
};

// Liang-Barsky: cuts the segment a-b to the box; false when nothing is left.
bool ClipSegment(CairoDeviceContext::PathPoint& a, CairoDeviceContext::PathPoint& b, const ClipBox& box)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const CairoDeviceContext::PathPoint start{a.x + t0 * dx, a.y + t0 * dy};
    const CairoDeviceContext::PathPoint end{a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    b = end;
    return true;
}

// Sutherland-Hodgman: the closed polygon cut to the box.
void ClipPolygon(const std::vector<CairoDeviceContext::PathPoint>& in,
                 std::vector<CairoDeviceContext::PathPoint>& out, const ClipBox& box)
{
    using P = CairoDeviceContext::PathPoint;
    std::vector<P> current(in);
    for (int edge = 0; edge < 4 && !current.empty(); ++edge) {
        auto inside = [&](const P& p) {
            switch (edge) {
            case 0: return p.x >= box.left;
            case 1: return p.x <= box.right;
            case 2: return p.y >= box.top;
            default: return p.y <= box.bottom;
            }
        };
        auto cross = [&](const P& a, const P& b) {
            double t = 0.0;
            switch (edge) {
            case 0: t = (box.left - a.x) / (b.x - a.x); break;
            case 1: t = (box.right - a.x) / (b.x - a.x); break;
            case 2: t = (box.top - a.y) / (b.y - a.y); break;
            default: t = (box.bottom - a.y) / (b.y - a.y); break;
            }
            return P{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        };
        std::vector<P> next;
        for (size_t i = 0; i < current.size(); ++i) {
            const P& a = current[i];
            const P& b = current[(i + 1) % current.size()];
            if (inside(a)) {
                next.push_back(a);
                if (!inside(b))
                    next.push_back(cross(a, b));
            } else if (inside(b)) {
                next.push_back(cross(a, b));
            }
        }
        current.swap(next);
    }
    out.swap(current);
}

DcRect Normalised(const DcRect& rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

bool NeedsSource(Rop rop)
{
    return rop == Rop::SrcCopy || rop == Rop::SrcPaint || rop == Rop::SrcAnd || rop == Rop::SrcInvert;
}

uint32_t Combine(Rop rop, uint32_t source, uint32_t target, uint32_t pattern)
{
    switch (rop) {
    case Rop::SrcCopy:
        return source;
    case Rop::SrcPaint:
        return source | target;
    case Rop::SrcAnd:
        return source & target;
    case Rop::SrcInvert:
        return source ^ target;
    case Rop::PatCopy:
        return pattern;
    case Rop::PatInvert:
        return pattern ^ target;
    case Rop::DstInvert:
        return ~target;
    case Rop::Blackness:
        return 0;
    case Rop::Whiteness:
        return 0xFFFFFF;
    }
    return target;
}

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Point budget of one curve, so that a huge rectangle cannot run away.
constexpr double kMaxCurveSteps = 20000.0;

}  // namespace

// The ellipse inscribed in a rectangle runs through the centres of its
// outermost pixels (right and bottom left out), so a rectangle of even size
// has its centre between pixels.
CairoDeviceContext::EllipseShape CairoDeviceContext::ShapeOf(const DcRect& rect)
{
    return {(double(rect.left) + rect.right - 1) / 2.0, (double(rect.top) + rect.bottom - 1) / 2.0,
            std::max(0.0, (double(rect.right) - rect.left - 1) / 2.0),
            std::max(0.0, (double(rect.bottom) - rect.top - 1) / 2.0)};
}

// Parametric angle of the point of the ellipse in the direction of p from
// the centre: 0 to the right, growing counter-clockwise on the screen.
double CairoDeviceContext::DirectionAngle(const EllipseShape& shape, DcPoint p)
{
    const double angle = std::atan2(-(p.y - shape.cy) * shape.rx, (p.x - shape.cx) * shape.ry);
    return angle < 0.0 ? angle + kTwoPi : angle;
}

// Points for Cairo from angle `from` counter-clockwise over `sweep`, about
// 1.5 pixels apart, at least eight per turn.
void CairoDeviceContext::CurvePoints(const EllipseShape& shape, double from, double sweep,
                                     std::vector<PathPoint>& path)
{
    const double radius = std::max(shape.rx, shape.ry);
    const int count = static_cast<int>(
        std::clamp(std::ceil(sweep * radius / 1.5), std::ceil(sweep * 8.0 / kTwoPi), kMaxCurveSteps));
    const double step = sweep / count;
    const double c = std::cos(step), s = std::sin(step);
    double u = std::cos(from), v = std::sin(from);
    path.clear();
    for (int i = 0; i < count; ++i) {
        path.push_back({shape.cx + shape.rx * u, shape.cy - shape.ry * v});
        const double nu = u * c - v * s;
        v = v * c + u * s;
        u = nu;
    }
    if (sweep < kTwoPi) {
        const double last = from + sweep;
        path.push_back({shape.cx + shape.rx * std::cos(last), shape.cy - shape.ry * std::sin(last)});
    }
}

// The one-pixel outline: one quarter is sampled every half pixel and each
// sample rounded to its pixel (ties toward the centre), then mirrored, so
// that the outline is symmetric about both axes; corner pixels that would
// thicken the chain are dropped. The loop runs counter-clockwise from the
// right-hand end; each pixel keeps the angle it was found at.
void CairoDeviceContext::EllipseLoop(const EllipseShape& shape, std::vector<CurvePixel>& loop)
{
    const double radius = std::max(shape.rx, shape.ry);
    const int steps = static_cast<int>(std::clamp(std::ceil(radius * std::numbers::pi), 1.0, kMaxCurveSteps));
    quarter_.clear();
    const double step = (std::numbers::pi / 2.0) / steps;
    const double c = std::cos(step), s = std::sin(step);
    double u = 1.0, v = 0.0;
    for (int i = 0; i <= steps; ++i) {
        const double t = step * i;
        if (i == steps) {
            u = 0.0;
            v = 1.0;
        }
        const int x = RoundToPixel(std::ceil(shape.cx + shape.rx * u - 0.5));
        const int y = RoundToPixel(std::floor(shape.cy - shape.ry * v + 0.5));
        const double nu = u * c - v * s;
        v = v * c + u * s;
        u = nu;
        if (!quarter_.empty() && quarter_.back().x == x && quarter_.back().y == y)
            continue;
        quarter_.push_back({x, y, t});
        // An L-shaped corner between two diagonal neighbours is dropped.
        const size_t n = quarter_.size();
        if (n >= 3 && std::abs(quarter_[n - 1].x - quarter_[n - 3].x) == 1 &&
            std::abs(quarter_[n - 1].y - quarter_[n - 3].y) == 1) {
            quarter_.erase(quarter_.end() - 2);
        }
    }
    // Mirror images: x' = 2 cx - x, y' = 2 cy - y (whole numbers).
    const int64_t mx = std::llround(2.0 * shape.cx), my = std::llround(2.0 * shape.cy);
    auto add = [&](int64_t x, int64_t y, double angle) {
        const int px = static_cast<int>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
        const int py = static_cast<int>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
        if (!loop.empty() && loop.back().x == px && loop.back().y == py)
            return;
        loop.push_back({px, py, angle});
    };
    loop.clear();
    const size_t n = quarter_.size();
    for (size_t i = 0; i < n; ++i)
        add(quarter_[i].x, quarter_[i].y, quarter_[i].angle);
    for (size_t i = n; i-- > 0;)
        add(mx - quarter_[i].x, quarter_[i].y, std::numbers::pi - quarter_[i].angle);
    for (size_t i = 0; i < n; ++i)
        add(mx - quarter_[i].x, my - quarter_[i].y, std::numbers::pi + quarter_[i].angle);
    for (size_t i = n; i-- > 0;)
        add(quarter_[i].x, my - quarter_[i].y, kTwoPi - quarter_[i].angle);
    while (loop.size() > 1 && loop.back().x == loop.front().x && loop.back().y == loop.front().y)
        loop.pop_back();
}

// The pixels of the one-pixel outline from angle `from` counter-clockwise
// over `sweep`, in drawing order.
const std::vector<CairoDeviceContext::CurvePixel>& CairoDeviceContext::CachedLoop(const EllipseShape& shape)
{
    // The outline depends on the shape alone.
    const auto same = [&](const EllipseOutline& o) {
        return o.shape.cx == shape.cx && o.shape.cy == shape.cy && o.shape.rx == shape.rx && o.shape.ry == shape.ry;
    };
    auto found = std::find_if(outlines_.begin(), outlines_.end(), same);
    if (found == outlines_.end()) {
        EllipseLoop(shape, scratchLoop_);
        const bool room = outlines_.size() < kEllipseOutlines ||
                          (outlines_.size() < kSmallOutlines &&
                           outlinePixels_ + scratchLoop_.size() <= kOutlinePixels);
        if (room)
            outlines_.emplace_back();
        found = room ? outlines_.end() - 1
                     : std::min_element(outlines_.begin(), outlines_.end(),
                                        [](const EllipseOutline& a, const EllipseOutline& b) {
                                            return a.used < b.used;
                                        });
        outlinePixels_ -= found->loop.size();
        found->shape = shape;
        found->loop.swap(scratchLoop_);
        outlinePixels_ += found->loop.size();
    }
    found->used = ++outlineUses_;
    return found->loop;
}

void CairoDeviceContext::CurvePixels(const EllipseShape& shape, double from, double sweep,
                                     std::vector<DcPoint>& pixels)
{
    const std::vector<CurvePixel>& loop = CachedLoop(shape);
    pixels.clear();
    if (loop.empty())
        return;
    if (sweep >= kTwoPi) {
        for (const CurvePixel& p : loop)
            pixels.push_back({p.x, p.y});
        return;
    }
    // First pixel at or after the start angle, then onwards while inside.
    const size_t n = loop.size();
    size_t first = 0;
    while (first < n && loop[first].angle < from)
        ++first;
    if (first == n)
        first = 0;
    constexpr double kSlack = 1e-9;
    for (size_t k = 0; k < n; ++k) {
        const CurvePixel& p = loop[(first + k) % n];
        double offset = p.angle - from;
        if (offset < -kSlack)
            offset += kTwoPi;
        if (offset > sweep + kSlack)
            break;
        pixels.push_back({p.x, p.y});
    }
}

CairoDeviceContext::CairoDeviceContext() = default;

CairoDeviceContext::CairoDeviceContext(Image* image) : image_(image) {}

CairoDeviceContext::~CairoDeviceContext()
{
    if (cr_)
        cairo_destroy(cr_);
}

Image* CairoDeviceContext::Attach(Image* image)
{
    return std::exchange(image_, image);
}

int CairoDeviceContext::Width() const
{
    return image_ ? image_->Width() : 0;
}

int CairoDeviceContext::Height() const
{
    return image_ ? image_->Height() : 0;
}

cairo_t* CairoDeviceContext::Cairo()
{
    cairo_surface_t* surface = image_ ? image_->Surface() : nullptr;
    if (surface != surface_) {
        // The picture was attached, swapped or remade since the last call.
        if (cr_)
            cairo_destroy(cr_);
        cr_ = nullptr;
        surface_ = surface;
        if (surface) {
            cr_ = cairo_create(surface);
            cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            // Fixed for the surface's life, which cr_ holds on to.
            surfaceData_ = cairo_image_surface_get_data(surface);
            surfaceStride_ = cairo_image_surface_get_stride(surface);
            surfaceWidth_ = cairo_image_surface_get_width(surface);
            surfaceHeight_ = cairo_image_surface_get_height(surface);
        }
    }
    return cr_;
}

uint32_t* CairoDeviceContext::Row(int y)
{
    return reinterpret_cast<uint32_t*>(data_ + static_cast<size_t>(y) * stride_);
}

void CairoDeviceContext::BeginDirect()
{
    cairo_surface_flush(surface_);
    data_ = surfaceData_;
    stride_ = surfaceStride_;
    width_ = surfaceWidth_;
    height_ = surfaceHeight_;
}

void CairoDeviceContext::EndDirect()
{
    cairo_surface_mark_dirty(surface_);
}

void CairoDeviceContext::Touch(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    if (changes_)
        changes_->Mark(left, top, right, bottom);
}

void CairoDeviceContext::TouchPath(const std::vector<PathPoint>& path, double reach)
{
    if (!changes_ || path.empty())
        return;
    double left = path[0].x, right = path[0].x, top = path[0].y, bottom = path[0].y;
    for (const PathPoint& p : path) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Far-off points (and NaN) are held to a range the surface lies well within.
    const auto whole = [](double v) {
        return static_cast<int64_t>(std::isnan(v) ? 0.0 : std::clamp(v, -kCairoSafe * 4, kCairoSafe * 4));
    };
    if (std::isnan(left + right + top + bottom)) {
        changes_->MarkAll();
        return;
    }
    changes_->Mark(whole(std::floor(left - reach)), whole(std::floor(top - reach)),
                   whole(std::ceil(right + reach)) + 1, whole(std::ceil(bottom + reach)) + 1);
}

const CachedFont& CairoDeviceContext::Font() const
{
    if (!cachedFont_)
        cachedFont_ = &LookupFont(font_);
    return *cachedFont_;
}

PenDesc CairoDeviceContext::SelectPen(const PenDesc& pen)
{
    return std::exchange(pen_, pen);
}

BrushDesc CairoDeviceContext::SelectBrush(const BrushDesc& brush)
{
    return std::exchange(brush_, brush);
}

FontDesc CairoDeviceContext::SelectFont(const FontDesc& font)
{
    if (!(font == font_))
        cachedFont_ = nullptr;
    return std::exchange(font_, font);
}

COLORREF CairoDeviceContext::SetTextColor(COLORREF colour)
{
    return std::exchange(textColour_, colour & 0xFFFFFF);
}

COLORREF CairoDeviceContext::SetBkColor(COLORREF colour)
{
    return std::exchange(bkColour_, colour & 0xFFFFFF);
}

BkMode CairoDeviceContext::SetBkMode(BkMode mode)
{
    return std::exchange(bkMode_, mode);
}

DcPoint CairoDeviceContext::MoveTo(int x, int y)
{
    return std::exchange(position_, DcPoint{x, y});
}

void CairoDeviceContext::LineTo(int x, int y)
{
    if (ThinPen()) {
        // Whole-pixel ends already: the pixels StrokePath would round them to.
        pixels_.clear();
        pixels_.push_back(position_);
        pixels_.push_back({x, y});
        StrokeThin(pixels_, false, false);
    } else {
        path_.clear();
        path_.push_back({double(position_.x), double(position_.y)});
        path_.push_back({double(x), double(y)});
        StrokePath(path_, false, false);
    }
    position_ = {x, y};
}

void CairoDeviceContext::Polyline(std::span<const DcPoint> points)
{
    if (points.size() < 2)
        return;
    path_.clear();
    for (const DcPoint& p : points)
        path_.push_back({double(p.x), double(p.y)});
    StrokePath(path_, false, false);
}

void CairoDeviceContext::Polygon(std::span<const DcPoint> points)
{
    if (points.size() < 2)
        return;
    path_.clear();
    for (const DcPoint& p : points)
        path_.push_back({double(p.x), double(p.y)});
    FillPath(path_);
    StrokePath(path_, true, false);
}

void CairoDeviceContext::Rectangle(const DcRect& r)
{
    const DcRect rect = Normalised(r);
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    if (brush_.style != BrushStyle::Null)
        FillDeviceRect(rect.left, rect.top, rect.right, rect.bottom, brush_.colour);
    const double l = rect.left, t = rect.top, rr = rect.right - 1, b = rect.bottom - 1;
    path_.assign({{l, t}, {rr, t}, {rr, b}, {l, b}});
    StrokePath(path_, true, false);
}

void CairoDeviceContext::Ellipse(const DcRect& r)
{
    const DcRect rect = Normalised(r);
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const EllipseShape shape = ShapeOf(rect);
    if (ThinPen() && brush_.style != BrushStyle::Null && FillSmallEllipse(shape)) {
        // Filled from the spans kept, or filled and kept.
    } else if (brush_.style != BrushStyle::Null || !ThinPen()) {
        CurvePoints(shape, 0.0, kTwoPi, path_);
        FillPath(path_);
    }
    if (ThinPen()) {
        CurvePixels(shape, 0.0, kTwoPi, pixels_);
        StrokeThin(pixels_, true, false);
    } else {
        StrokeWide(path_, true);
    }
}

// Fills a small ellipse as FillPath fills its curve points: from the spans
// kept for it, or by Cairo over a box first painted a colour the fill
// cannot give, which tells the pixels covered; the rest of the box is put
// back as it was. False, nothing drawn, for shapes not kept.
bool CairoDeviceContext::FillSmallEllipse(const EllipseShape& shape)
{
    if (!(shape.rx <= kDiscFillRadius && shape.ry <= kDiscFillRadius) || !Cairo())
        return false;
    const int width = Width(), height = Height();
    const uint32_t colour = brush_.colour;
    KeyHash hash;
    for (const double value : {shape.cx, shape.cy, shape.rx, shape.ry}) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        hash.Add(bits);
    }
    hash.Add(uint64_t(uint32_t(width)) << 32 | uint32_t(height));
    hash.Add(colour);
    const uint64_t key = hash.value;
    const auto found = discFills_.find(key);
    if (found != discFills_.end()) {
        DiscFill& fill = found->second;
        if (fill.shape.cx == shape.cx && fill.shape.cy == shape.cy && fill.shape.rx == shape.rx &&
            fill.shape.ry == shape.ry && fill.colour == colour && fill.width == width && fill.height == height) {
            fill.used = ++discFillUses_;
            if (changes_) {
                CurvePoints(shape, 0.0, kTwoPi, path_);
                TouchPath(path_, 2.0);
            }
            BeginDirect();
            for (const StrokeSpan& span : fill.spans) {
                uint32_t* row = Row(span.y);
                std::fill(row + span.left, row + span.right, fill.pixel);
            }
            EndDirect();
            return true;
        }
    }

    CurvePoints(shape, 0.0, kTwoPi, path_);
    if (!IsSafe(path_)) {
        FillPath(path_);
        return true;
    }
    double reachLeft = path_[0].x, reachRight = path_[0].x, reachTop = path_[0].y, reachBottom = path_[0].y;
    for (const PathPoint& p : path_) {
        reachLeft = std::min(reachLeft, p.x);
        reachRight = std::max(reachRight, p.x);
        reachTop = std::min(reachTop, p.y);
        reachBottom = std::max(reachBottom, p.y);
    }
    const int left = static_cast<int>(std::clamp(std::floor(reachLeft) - 2.0, 0.0, double(width)));
    const int right = static_cast<int>(std::clamp(std::ceil(reachRight) + 3.0, 0.0, double(width)));
    const int top = static_cast<int>(std::clamp(std::floor(reachTop) - 2.0, 0.0, double(height)));
    const int bottom = static_cast<int>(std::clamp(std::ceil(reachBottom) + 3.0, 0.0, double(height)));
    if (right <= left || bottom <= top) {
        FillPath(path_);
        return true;
    }
    const int boxWidth = right - left;
    const uint32_t marker = ~ColourToPixel(colour) & 0xFFFFFF;
    discUnder_.resize(static_cast<size_t>(boxWidth) * (bottom - top));
    BeginDirect();
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = Row(y) + left;
        std::memcpy(&discUnder_[static_cast<size_t>(y - top) * boxWidth], row, static_cast<size_t>(boxWidth) * 4);
        std::fill(row, row + boxWidth, marker);
    }
    EndDirect();
    FillPath(path_);
    BeginDirect();
    DiscFill fill;
    bool ok = true;
    bool first = true;
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = Row(y);
        const uint32_t* under = &discUnder_[static_cast<size_t>(y - top) * boxWidth] - left;
        for (int x = left; x < right;) {
            if (row[x] == marker) {
                row[x] = under[x];
                ++x;
                continue;
            }
            if (first)
                fill.pixel = row[x];
            first = false;
            const int from = x;
            while (x < right && row[x] == fill.pixel)
                ++x;
            fill.spans.push_back({y, from, x});
            // Reaching the edge of the box: it may have reached beyond.
            if ((from == left && left > 0) || (x == right && right < width) || (y == top && top > 0) ||
                (y == bottom - 1 && bottom < height))
                ok = false;
            // A pixel of any other value: not a plain cover.
            if (x < right && row[x] != marker)
                ok = false;
        }
    }
    EndDirect();
    if (!ok)
        return true;
    const auto spansOf = [](const DiscFill& kept) { return kept.spans.size(); };
    if (discFillSpans_ + fill.spans.size() > kDiscFillSpans || discFills_.size() >= kDiscFillSpans / 8)
        DropOlderHalf(discFills_, discFillSpans_, spansOf);
    // A clash of keys: the newer shape takes the place.
    DropKept(discFills_, key, discFillSpans_, spansOf);
    fill.shape = shape;
    fill.colour = colour;
    fill.width = width;
    fill.height = height;
    fill.used = ++discFillUses_;
    discFillSpans_ += fill.spans.size();
    discFills_.emplace(key, std::move(fill));
    return true;
}

void CairoDeviceContext::ArcFigure(const DcRect& r, DcPoint start, DcPoint end, Figure figure)
{
    const DcRect rect = Normalised(r);
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const EllipseShape shape = ShapeOf(rect);
    const double from = DirectionAngle(shape, start);
    const double to = DirectionAngle(shape, end);
    double sweep = std::fmod(to - from, kTwoPi);
    if (sweep <= 0.0)
        sweep += kTwoPi;

    const DcPoint centre{RoundToPixel(shape.cx), RoundToPixel(shape.cy)};
    if (figure != Figure::Arc || !ThinPen()) {
        CurvePoints(shape, from, sweep, path_);
        if (figure == Figure::Pie)
            path_.push_back({shape.cx, shape.cy});
        if (figure != Figure::Arc)
            FillPath(path_);
    }
    if (!ThinPen()) {
        StrokeWide(path_, figure != Figure::Arc);
        return;
    }
    CurvePixels(shape, from, sweep, pixels_);
    if (figure == Figure::Pie)
        pixels_.push_back(centre);
    StrokeThin(pixels_, figure != Figure::Arc, true);
}

void CairoDeviceContext::Arc(const DcRect& rect, DcPoint start, DcPoint end)
{
    ArcFigure(rect, start, end, Figure::Arc);
}

void CairoDeviceContext::Chord(const DcRect& rect, DcPoint start, DcPoint end)
{
    ArcFigure(rect, start, end, Figure::Chord);
}

void CairoDeviceContext::Pie(const DcRect& rect, DcPoint start, DcPoint end)
{
    ArcFigure(rect, start, end, Figure::Pie);
}

void CairoDeviceContext::FillRect(const DcRect& rect, const BrushDesc& brush)
{
    if (brush.style == BrushStyle::Null)
        return;
    FillDeviceRect(rect.left, rect.top, rect.right, rect.bottom, brush.colour);
}

void CairoDeviceContext::FrameRect(const DcRect& rect, const BrushDesc& brush)
{
    if (brush.style == BrushStyle::Null || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    FillDeviceRect(rect.left, rect.top, rect.right, rect.top + 1, brush.colour);
    FillDeviceRect(rect.left, rect.bottom - 1, rect.right, rect.bottom, brush.colour);
    FillDeviceRect(rect.left, rect.top, rect.left + 1, rect.bottom, brush.colour);
    FillDeviceRect(rect.right - 1, rect.top, rect.right, rect.bottom, brush.colour);
}

void CairoDeviceContext::FillDeviceRect(int left, int top, int right, int bottom, COLORREF colour)
{
    if (!Cairo())
        return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, Width());
    bottom = std::min(bottom, Height());
    if (right <= left || bottom <= top)
        return;
    const uint32_t pixel = ColourToPixel(colour);
    Touch(left, top, right, bottom);
    BeginDirect();
    // The first row is filled pixel by pixel, the others copied from it
    // (a block copy is much faster on the wide mask areas).
    uint32_t* first = Row(top) + left;
    std::fill(first, first + (right - left), pixel);
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(Row(y) + left, first, static_cast<size_t>(right - left) * 4);
    EndDirect();
}

void CairoDeviceContext::PlotPixel(int x, int y, uint32_t pixel)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        Row(y)[x] = pixel;
}

void CairoDeviceContext::StepLine(int x0, int y0, int x1, int y1, bool withEnd)
{
    const int64_t dx = std::abs(int64_t(x1) - x0), dy = std::abs(int64_t(y1) - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const int64_t lastStep = withEnd ? major : major - 1;
    const int phase = dashPhase_;
    dashPhase_ = static_cast<int>((phase + lastStep + 1) % kDashPeriod);
    if (lastStep < 0)
        return;
    if (major <= 1) {
        // Neighbouring pixels, as along a curve: no stepping needed.
        for (int64_t k = 0; k <= lastStep; ++k) {
            const int x = k ? x1 : x0, y = k ? y1 : y0;
            if (!dashed_ || (phase + k) % kDashPeriod < kDashOn)
                PlotPixel(x, y, strokePixel_);
            else if (paintGaps_)
                PlotPixel(x, y, gapPixel_);
        }
        return;
    }

    if (!dashed_ && x0 >= 0 && y0 >= 0 && x1 >= 0 && y1 >= 0 && x0 < width_ && x1 < width_ && y0 < height_ &&
        y1 < height_) {
        // Both ends on the surface: every step lands on it (the common
        // short line of a symbol), walked without clipping or tests.
        const int stepX = xMajor ? sx : 0, stepY = xMajor ? 0 : sy;
        const int minorX = xMajor ? 0 : sx, minorY = xMajor ? sy : 0;
        const int64_t twoMajor = 2 * major, twoMinor = 2 * minor;
        int x = x0, y = y0;
        int64_t rest = major;
        for (int64_t k = 0; k <= lastStep; ++k) {
            Row(y)[x] = strokePixel_;
            x += stepX;
            y += stepY;
            rest += twoMinor;
            if (rest >= twoMajor) {
                rest -= twoMajor;
                x += minorX;
                y += minorY;
            }
        }
        return;
    }

    // Only the steps that can land on the surface are walked, so that a
    // line to a far-off point costs no more than one across the surface.
    const int64_t m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    const int sm = xMajor ? sx : sy, sn = xMajor ? sy : sx;
    const int64_t mLimit = xMajor ? width_ : height_;
    const int64_t nLimit = xMajor ? height_ : width_;
    int64_t first = 0, last = lastStep;
    // Major axis: exact.
    const int64_t mLo = sm > 0 ? -m0 : m0 - (mLimit - 1);
    const int64_t mHi = sm > 0 ? mLimit - 1 - m0 : m0;
    first = std::max(first, mLo);
    last = std::min(last, mHi);
    // Minor axis: the offset after k steps is k * minor / major rounded, so
    // a margin of one step each side is enough.
    const int64_t nLo = sn > 0 ? -n0 : n0 - (nLimit - 1);
    const int64_t nHi = sn > 0 ? nLimit - 1 - n0 : n0;
    if (minor == 0) {
        if (nLo > 0 || nHi < 0)
            return;
    } else {
        const double ratio = double(major) / double(minor);
        first = std::max(first, static_cast<int64_t>(std::floor((nLo - 1) * ratio)) - 1);
        last = std::min(last, static_cast<int64_t>(std::ceil((nHi + 1) * ratio)) + 1);
    }
    if (first > last)
        return;

    const int64_t twoMajor = 2 * major;
    int64_t offset = 0;
    int64_t rest = major;
    if (first > 0) {
        const __int128 numerator = __int128(2) * first * minor + major;
        offset = static_cast<int64_t>(numerator / twoMajor);
        rest = static_cast<int64_t>(numerator % twoMajor);
    }
    for (int64_t k = first; k <= last; ++k) {
        const int64_t m = m0 + sm * k, n = n0 + sn * offset;
        const int x = static_cast<int>(xMajor ? m : n), y = static_cast<int>(xMajor ? n : m);
        if (!dashed_ || (phase + k) % kDashPeriod < kDashOn)
            PlotPixel(x, y, strokePixel_);
        else if (paintGaps_)
            PlotPixel(x, y, gapPixel_);
        rest += 2 * minor;
        if (rest >= twoMajor) {
            rest -= twoMajor;
            ++offset;
        }
    }
}

void CairoDeviceContext::StrokePath(const std::vector<PathPoint>& path, bool closed, bool withEnd)
{
    if (path.empty())
        return;
    if (!ThinPen()) {
        StrokeWide(path, closed);
        return;
    }
    pixels_.clear();
    for (const PathPoint& p : path)
        pixels_.push_back({RoundToPixel(p.x), RoundToPixel(p.y)});
    StrokeThin(pixels_, closed, withEnd);
}

bool CairoDeviceContext::ThinPen() const
{
    return pen_.width <= 1;
}

void CairoDeviceContext::StrokeThin(const std::vector<DcPoint>& points, bool closed, bool withEnd)
{
    if (pen_.style == PenStyle::Null || points.empty() || !Cairo())
        return;
    strokePixel_ = ColourToPixel(pen_.colour);
    gapPixel_ = ColourToPixel(bkColour_);
    dashed_ = pen_.style == PenStyle::Dash;
    paintGaps_ = dashed_ && bkMode_ == BkMode::Opaque;
    dashPhase_ = 0;
    // A geometric pen's square or round cap covers the end point.
    const bool keepEnd = withEnd || (pen_.geometric && pen_.cap != LineCap::Flat);
    if (changes_) {
        int64_t left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
        for (const DcPoint& p : points) {
            left = std::min<int64_t>(left, p.x);
            right = std::max<int64_t>(right, p.x);
            top = std::min<int64_t>(top, p.y);
            bottom = std::max<int64_t>(bottom, p.y);
        }
        Touch(left, top, right + 1, bottom + 1);
    }
    BeginDirect();
    const size_t count = points.size();
    if (dashed_) {
        for (size_t i = 0; i + 1 < count; ++i)
            StepLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, false);
    } else {
        // A solid step to a neighbouring pixel (most of a curve's) plots
        // its first pixel alone, as StepLine would; no dash phase to keep.
        for (size_t i = 0; i + 1 < count; ++i) {
            const DcPoint a = points[i], b = points[i + 1];
            const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
            if (dx < -1 || dx > 1 || dy < -1 || dy > 1)
                StepLine(a.x, a.y, b.x, b.y, false);
            else if (dx != 0 || dy != 0)
                PlotPixel(a.x, a.y, strokePixel_);
        }
    }
    if (closed && count > 1) {
        StepLine(points[count - 1].x, points[count - 1].y, points[0].x, points[0].y, false);
    } else if (keepEnd) {
        StepLine(points.back().x, points.back().y, points.back().x, points.back().y, true);
    }
    EndDirect();
}

void CairoDeviceContext::StrokeWide(const std::vector<PathPoint>& path, bool closed)
{
    if (pen_.style == PenStyle::Null || path.empty())
        return;
    cairo_t* cr = Cairo();
    if (!cr)
        return;
    // As far as a mitre can reach (Cairo's limit 10 is 5 widths out).
    TouchPath(path, 6.0 * pen_.width + 2.0);
    if (ReplayStroke(path, closed))
        return;
    CairoStroke(cr, path, closed);
}

void CairoDeviceContext::CairoStroke(cairo_t* cr, const std::vector<PathPoint>& path, bool closed)
{
    cairo_new_path(cr);
    AddCairoPath(cr, path, closed);
    // Wider pens draw solid, as the platform drew them.
    cairo_set_line_width(cr, pen_.width);
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    if (pen_.geometric) {
        cap = pen_.cap;
        join = pen_.join;
    }
    cairo_set_line_cap(cr, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                           : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                    : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                            : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                      : CAIRO_LINE_JOIN_MITER);
    SetSource(cr, pen_.colour);
    cairo_stroke(cr);
}

bool CairoDeviceContext::ReplayStroke(const std::vector<PathPoint>& path, bool closed)
{
    // Straight lines and short outlines cost Cairo little: only curves are kept.
    if (path.size() < kCachedStrokePoints)
        return false;
    const int width = Width();
    const int height = Height();
    const auto same = [&](const StrokeCoverage& c) {
        return c.closed == closed && c.pen == pen_ && c.width == width && c.height == height &&
               c.path.size() == path.size() &&
               std::equal(path.begin(), path.end(), c.path.begin(),
                          [](const PathPoint& a, const PathPoint& b) { return a.x == b.x && a.y == b.y; });
    };
    const auto found = std::find_if(strokes_.begin(), strokes_.end(), same);
    if (found == strokes_.end()) {
        // First sighting: noted only.
        if (strokes_.size() < kStrokeCoverages)
            strokes_.emplace_back();
        std::rotate(strokes_.begin(), strokes_.end() - 1, strokes_.end());
        StrokeCoverage& entry = strokes_.front();
        entry.path.assign(path.begin(), path.end());
        entry.closed = closed;
        entry.pen = pen_;
        entry.width = width;
        entry.height = height;
        entry.captured = false;
        entry.spans.clear();
        return false;
    }
    std::rotate(strokes_.begin(), found, found + 1);
    StrokeCoverage& entry = strokes_.front();
    if (!entry.captured) {
        // Second sighting: drawn alone on a spare surface of the same size
        // filled with a colour the pen cannot leave.
        cairo_surface_t* spare = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(spare);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        const uint32_t background = ~ColourToPixel(pen_.colour) & 0xFFFFFF;
        // Only the pixels the pen can reach are filled and read: half its
        // width round the path, or a mitre's length at the corners.
        double reachLeft = path[0].x, reachRight = path[0].x, reachTop = path[0].y, reachBottom = path[0].y;
        for (const PathPoint& p : path) {
            reachLeft = std::min(reachLeft, p.x);
            reachRight = std::max(reachRight, p.x);
            reachTop = std::min(reachTop, p.y);
            reachBottom = std::max(reachBottom, p.y);
        }
        const double reach = 6.0 * pen_.width + 2.0;
        const int left = static_cast<int>(std::clamp(std::floor(reachLeft - reach), 0.0, double(width)));
        const int right = static_cast<int>(std::clamp(std::ceil(reachRight + reach) + 1.0, 0.0, double(width)));
        const int top = static_cast<int>(std::clamp(std::floor(reachTop - reach), 0.0, double(height)));
        const int bottom = static_cast<int>(std::clamp(std::ceil(reachBottom + reach) + 1.0, 0.0, double(height)));
        cairo_surface_flush(spare);
        unsigned char* data = cairo_image_surface_get_data(spare);
        const int stride = cairo_image_surface_get_stride(spare);
        bool ok = data != nullptr && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        if (ok) {
            for (int y = top; y < bottom; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
                std::fill(row + left, row + right, background);
            }
            cairo_surface_mark_dirty(spare);
            CairoStroke(cr, path, closed);
            cairo_surface_flush(spare);
        }
        bool first = true;
        for (int y = top; ok && y < bottom; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            // A pen reaching the edge of the box read: the box was too small.
            if (row[left] != background && left > 0)
                ok = false;
            if (right > left && row[right - 1] != background && right < width)
                ok = false;
            for (int x = left; x < right;) {
                if (row[x] == background) {
                    ++x;
                    continue;
                }
                if (first)
                    entry.pixel = row[x];
                first = false;
                const int from = x;
                while (x < right && row[x] == entry.pixel)
                    ++x;
                entry.spans.push_back({y, from, x});
                if ((y == top && top > 0) || (y == bottom - 1 && bottom < height))
                    ok = false;
                // A pixel of any other value: not a plain cover, left to Cairo.
                if (x < right && row[x] != background)
                    ok = false;
            }
        }
        cairo_destroy(cr);
        cairo_surface_destroy(spare);
        if (!ok) {
            entry.spans.clear();
            return false;
        }
        entry.captured = true;
    }
    BeginDirect();
    for (const StrokeSpan& span : entry.spans) {
        uint32_t* row = Row(span.y);
        std::fill(row + span.left, row + span.right, entry.pixel);
    }
    EndDirect();
    return true;
}

void CairoDeviceContext::AddCairoPath(cairo_t* cr, const std::vector<PathPoint>& path, bool closed)
{
    if (IsSafe(path)) {
        cairo_move_to(cr, path[0].x + 0.5, path[0].y + 0.5);
        for (size_t i = 1; i < path.size(); ++i)
            cairo_line_to(cr, path[i].x + 0.5, path[i].y + 0.5);
        if (closed)
            cairo_close_path(cr);
        return;
    }
    // Far-off points: each segment cut to a box around the surface; the
    // joins that this changes lie outside the surface.
    const ClipBox box{-kClipMargin, -kClipMargin, Width() + kClipMargin, Height() + kClipMargin};
    const size_t count = path.size();
    const size_t segments = closed ? count : count - 1;
    for (size_t i = 0; i < segments; ++i) {
        PathPoint a = path[i], b = path[(i + 1) % count];
        if (ClipSegment(a, b, box)) {
            cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
            cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
        }
    }
}

void CairoDeviceContext::FillPath(const std::vector<PathPoint>& path)
{
    if (brush_.style == BrushStyle::Null || path.size() < 3)
        return;
    cairo_t* cr = Cairo();
    if (!cr)
        return;
    cairo_new_path(cr);
    if (IsSafe(path)) {
        AddCairoPath(cr, path, true);
    } else {
        const ClipBox box{-kClipMargin, -kClipMargin, Width() + kClipMargin, Height() + kClipMargin};
        ClipPolygon(path, clipped_, box);
        if (clipped_.size() < 3)
            return;
        AddCairoPath(cr, clipped_, true);
    }
    TouchPath(path, 2.0);
    SetSource(cr, brush_.colour);
    cairo_fill(cr);
}

void CairoDeviceContext::TextOut(int x, int y, std::string_view text)
{
    cairo_t* cr = Cairo();
    if (!cr || text.empty())
        return;
    const CachedFont& font = Font();
    const int width = font.TextWidth(text);
    const int height = font.metrics.height;
    // Text that cannot reach the surface, turned or not, is left out (and
    // keeps far-off positions away from Cairo's fixed point).
    const int64_t reach = int64_t(width) + height;
    if (x - reach > Width() || y - reach > Height() || x + reach < 0 || y + reach < 0)
        return;

    glyphs_.clear();
    if (font_.escapement == 0 && !font_.underline) {
        // Unturned text needs no change of Cairo's matrix: the box is
        // filled directly and the glyphs are placed on the surface.
        if (bkMode_ != BkMode::Opaque) {
            DrawGlyphs(font, x, y + font.metrics.ascent, text, DcRect{});
            return;
        }
        const uint64_t key = TextStampKey(font_, text, ColourToPixel(bkColour_), ColourToPixel(textColour_));
        if (DrawTextStamp(key, x, y, text) || (MakeTextStamp(key, font, text) && DrawTextStamp(key, x, y, text)))
            return;
        FillDeviceRect(x, y, x + width, y + height, bkColour_);
        DrawGlyphs(font, x, y + font.metrics.ascent, text, DcRect{x, y, x + width, y + height});
        return;
    }
    int advance = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        glyphs_.push_back({font.glyph[byte], double(advance), double(font.metrics.ascent)});
        advance += font.advance[byte];
    }

    // Turned text lies within its reach all round the start point (glyphs
    // may stand out of their boxes by up to a line's height).
    Touch(int64_t(x) - reach - height, int64_t(y) - reach - height, int64_t(x) + reach + height + 1,
          int64_t(y) + reach + height + 1);
    // The turned face Cairo makes from the cached one lives until the restore.
    std::lock_guard lock(ScaledFontMutex());
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (font_.escapement != 0) {
        // Escapement turns counter-clockwise on the screen; Cairo's angles
        // turn clockwise with y down.
        cairo_rotate(cr, -font_.escapement * std::numbers::pi / 1800.0);
    }
    if (bkMode_ == BkMode::Opaque) {
        cairo_rectangle(cr, 0, 0, width, height);
        SetSource(cr, bkColour_);
        cairo_fill(cr);
    }
    cairo_set_scaled_font(cr, font.scaledFont);
    SetSource(cr, textColour_);
    cairo_show_glyphs(cr, glyphs_.data(), static_cast<int>(glyphs_.size()));
    if (font_.underline) {
        const double thickness = std::max(1.0, std::round(font.emPixels / 14.0));
        cairo_rectangle(cr, 0, font.metrics.ascent + 1, width, thickness);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

uint64_t CairoDeviceContext::TextStampKey(const FontDesc& font, std::string_view text, uint32_t background,
                                          uint32_t colour)
{
    KeyHash hash;
    for (unsigned char c : text)
        hash.Add(c);
    hash.Add(uint64_t(background) << 32 | colour);
    hash.Add(uint64_t(uint32_t(font.height)) << 32 | uint32_t(font.weight));
    hash.Add(uint64_t(uint32_t(font.escapement)) << 2 | (font.italic ? 2u : 0u) | (font.underline ? 1u : 0u));
    for (int i = 0; i < FontDesc::kFaceSize && font.face[i]; ++i)
        hash.Add(static_cast<unsigned char>(font.face[i]));
    return hash.value;
}

// The kept pixels of the text's box, clipped and marked as the fill and the
// glyphs over it would be. False when the text is not kept.
bool CairoDeviceContext::DrawTextStamp(uint64_t key, int x, int y, std::string_view text)
{
    const auto found = textStamps_.find(key);
    if (found == textStamps_.end())
        return false;
    TextStamp& stamp = found->second;
    if (stamp.background != ColourToPixel(bkColour_) || stamp.colour != ColourToPixel(textColour_) ||
        stamp.text != text || !(stamp.font == font_))
        return false;
    stamp.used = ++textStampUses_;
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + stamp.width, Width()), bottom = std::min(y + stamp.height, Height());
    if (right <= left || bottom <= top)
        return true;
    Touch(left, top, right, bottom);
    if (stamp.ink.right > stamp.ink.left) {
        const int inkLeft = std::max(x + stamp.ink.left, left), inkRight = std::min(x + stamp.ink.right, right);
        const int inkTop = std::max(y + stamp.ink.top, top), inkBottom = std::min(y + stamp.ink.bottom, bottom);
        if (inkRight > inkLeft && inkBottom > inkTop)
            Touch(inkLeft, inkTop, inkRight, inkBottom);
    }
    BeginDirect();
    const size_t bytes = static_cast<size_t>(right - left) * 4;
    for (int row = top; row < bottom; ++row)
        std::memcpy(Row(row) + left, &stamp.pixels[static_cast<size_t>(row - y) * stamp.width + (left - x)], bytes);
    EndDirect();
    return true;
}

// Lays a text's box as the fill and the glyphs over it would, on a stamp of
// its own, unless a glyph reaches out of the box (those pixels would depend
// on what lies beneath). False when none is made.
bool CairoDeviceContext::MakeTextStamp(uint64_t key, const CachedFont& font, std::string_view text)
{
    const int width = font.TextWidth(text), height = font.metrics.height;
    if (width <= 0 || height <= 0)
        return false;
    const size_t size = static_cast<size_t>(width) * height;
    if (size > kTextStampPixels / 64)
        return false;
    // The glyphs' box, from the corner.
    const int64_t baseline = font.metrics.ascent;
    const auto [left, top, right, bottom, overlap] = GlyphBoxOf(font, 0, baseline, text);
    const bool ink = right > left && bottom > top;
    if (ink && (left < 0 || top < 0 || right > width || bottom > height))
        return false;

    const auto pixelsOf = [](const TextStamp& kept) { return kept.pixels.size(); };
    // A clash of keys: the newer text takes the place.
    DropKept(textStamps_, key, textStampPixels_, pixelsOf);
    if (textStampPixels_ + size > kTextStampPixels)
        DropOlderHalf(textStamps_, textStampPixels_, pixelsOf);
    TextStamp& stamp = textStamps_[key];
    stamp.font = font_;
    stamp.text.assign(text);
    stamp.background = ColourToPixel(bkColour_);
    stamp.colour = ColourToPixel(textColour_);
    stamp.width = width;
    stamp.height = height;
    stamp.ink = ink ? DcRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                             static_cast<int>(bottom)}
                    : DcRect{};
    stamp.pixels.assign(size, ColourToPixel(bkColour_));
    stamp.used = 0;
    textStampPixels_ += size;
    if (ink) {
        unsigned char* const data = data_;
        const int stride = stride_;
        data_ = reinterpret_cast<unsigned char*>(stamp.pixels.data());
        stride_ = width * 4;
        LayGlyphs(font, 0, static_cast<int>(baseline), text, DcRect{0, 0, width, height}, left, top, right, bottom,
                  overlap);
        data_ = data;
        stride_ = stride;
    }
    return true;
}

// Unturned glyphs are laid on the pixels directly, as Cairo lays them but
// without its costly set-up for every text: the colour goes over each pixel
// by the glyph's coverage; glyphs whose boxes overlap have their coverage
// added up first (saturating), as Cairo does for them.
void CairoDeviceContext::DrawGlyphs(const CachedFont& font, int x, int baseline, std::string_view text,
                                    const DcRect& filled)
{
    const GlyphBox box = GlyphBoxOf(font, x, baseline, text);
    const int64_t left = std::max<int64_t>(box.left, 0);
    const int64_t top = std::max<int64_t>(box.top, 0);
    const int64_t right = std::min<int64_t>(box.right, Width());
    const int64_t bottom = std::min<int64_t>(box.bottom, Height());
    if (right <= left || bottom <= top)
        return;
    Touch(left, top, right, bottom);
    BeginDirect();
    LayGlyphs(font, x, baseline, text, filled, left, top, right, bottom, box.overlap);
    EndDirect();
}

// The glyphs' coverage within the box (on the pixels, or on a stamp's).
void CairoDeviceContext::LayGlyphs(const CachedFont& font, int x, int baseline, std::string_view text,
                                   const DcRect& filled, int64_t left, int64_t top, int64_t right, int64_t bottom,
                                   bool overlap)
{
    const int boxLeft = static_cast<int>(left), boxTop = static_cast<int>(top);
    const int boxWidth = static_cast<int>(right - left), boxHeight = static_cast<int>(bottom - top);
    glyphSource_ = 0xFF000000u | ColourToPixel(textColour_);
    // Over the background box just filled every pixel starts as the box's
    // colour: the result of each coverage comes from a table.
    filled_ = filled;
    if (filled.right > filled.left)
        blendTable_ = BlendTableFor(ColourToPixel(bkColour_));
    if (overlap)
        coverage_.assign(static_cast<size_t>(boxWidth) * boxHeight, 0);
    int64_t pen = x;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const GlyphMask& mask = font.Mask(byte);
        const int64_t glyphLeft = pen + mask.left, glyphTop = int64_t(baseline) + mask.top;
        pen += font.advance[byte];
        const int64_t fromX = std::max(glyphLeft, left), toX = std::min(glyphLeft + mask.width, right);
        const int64_t fromY = std::max(glyphTop, top), toY = std::min(glyphTop + mask.height, bottom);
        if (toX <= fromX)
            continue;
        const int count = static_cast<int>(toX - fromX);
        for (int64_t gy = fromY; gy < toY; ++gy) {
            const unsigned char* from = &mask.alpha[static_cast<size_t>(gy - glyphTop) * mask.width + (fromX - glyphLeft)];
            if (!overlap) {
                BlendRun(static_cast<int>(fromX), static_cast<int>(gy), from, count);
                continue;
            }
            unsigned char* to = &coverage_[static_cast<size_t>(gy - top) * boxWidth + (fromX - left)];
            int k = 0;
#ifdef __SSE2__
            for (; k + 16 <= count; k += 16) {
                const __m128i sum = _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(to + k)),
                                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), sum);
            }
            for (; k + 8 <= count; k += 8) {
                const __m128i sum = _mm_adds_epu8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(to + k)),
                                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + k)));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(to + k), sum);
            }
#endif
            for (; k < count; ++k)
                to[k] = static_cast<unsigned char>(std::min(to[k] + from[k], 255));
        }
    }
    for (int row = 0; overlap && row < boxHeight; ++row)
        BlendRun(boxLeft, boxTop + row, &coverage_[static_cast<size_t>(row) * boxWidth], boxWidth);
}

const uint32_t* CairoDeviceContext::BlendTableFor(uint32_t target)
{
    for (int t = 0; t < blendTablesMade_; ++t) {
        const BlendTable& table = blendTables_[t];
        if (table.source == glyphSource_ && table.target == target)
            return table.pixel;
    }
    BlendTable& table = blendTables_[blendTableNext_];
    blendTableNext_ = (blendTableNext_ + 1) % kBlendTables;
    blendTablesMade_ = std::min(blendTablesMade_ + 1, kBlendTables);
    table.source = glyphSource_;
    table.target = target;
    for (unsigned m = 0; m < 256; ++m)
        table.pixel[m] = OverPixel(target, m);
    return table.pixel;
}

// Each byte of a pixel becomes target x (255 - m) / 255 + colour x m / 255,
// each part rounded as Cairo's pixel library rounds x / 255 and the sum
// saturated: coverage 0 leaves the pixel as it was, 255 gives the colour.
// Two bytes at a time, in the 0x00FF00FF lanes the library uses.
uint32_t CairoDeviceContext::OverPixel(uint32_t target, unsigned m) const
{
    constexpr uint32_t kLanes = 0x00FF00FF;
    const auto times = [](uint32_t lanes, uint32_t by) {
        const uint32_t t = lanes * by + 0x00800080u;
        return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
    };
    const auto add = [](uint32_t a, uint32_t b) {
        uint32_t t = a + b;
        t |= 0x10000100u - ((t >> 8) & kLanes);
        return t & kLanes;
    };
    const uint32_t low = add(times(target & kLanes, 255 - m), times(glyphSource_ & kLanes, m));
    const uint32_t high = add(times((target >> 8) & kLanes, 255 - m), times((glyphSource_ >> 8) & kLanes, m));
    return low | (high << 8);
}

// Four pixels at a time, the same rounding as OverPixel in 16-bit lanes (a
// product plus 0x80 stays below 65536, the sum of the two parts is
// saturated by the packing). Coverage 0 leaves a pixel as it was and 255
// gives the colour, as they do there, so groups of those are only skipped
// or stored. Returns where the single pixels go on.
int CairoDeviceContext::BlendFour(uint32_t* target, const unsigned char* cover, int from, int to) const
{
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i source = _mm_set1_epi32(static_cast<int>(glyphSource_));
    const __m128i sourceLow = _mm_unpacklo_epi8(source, zero);
    const auto times = [&](__m128i lanes, __m128i by) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(lanes, by), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; from + 4 <= to; from += 4) {
        uint32_t four;
        std::memcpy(&four, cover + from, 4);
        if (four == 0)
            continue;
        if (four == 0xFFFFFFFFu) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + from), source);
            continue;
        }
        const __m128i m8 = _mm_cvtsi32_si128(static_cast<int>(four));
        const __m128i m16 = _mm_unpacklo_epi8(m8, zero);
        const __m128i m32 = _mm_unpacklo_epi16(m16, m16);
        const __m128i mLow = _mm_unpacklo_epi32(m32, m32);
        const __m128i mHigh = _mm_unpackhi_epi32(m32, m32);
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + from));
        const __m128i low = _mm_add_epi16(times(_mm_unpacklo_epi8(pixels, zero), _mm_sub_epi16(full, mLow)),
                                          times(sourceLow, mLow));
        const __m128i high = _mm_add_epi16(times(_mm_unpackhi_epi8(pixels, zero), _mm_sub_epi16(full, mHigh)),
                                           times(sourceLow, mHigh));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + from), _mm_packus_epi16(low, high));
    }
#else
    (void)target;
    (void)cover;
    (void)to;
#endif
    return from;
}

// One row of coverage from column x on. Inside the filled box every pixel
// still holds the fill colour, so the table gives it whatever its coverage
// (0 gives the fill colour back).
void CairoDeviceContext::BlendRun(int x, int y, const unsigned char* cover, int count)
{
    uint32_t* target = Row(y) + x;
    int tableFrom = count, tableTo = count;
    if (y >= filled_.top && y < filled_.bottom) {
        tableFrom = std::clamp(filled_.left - x, 0, count);
        tableTo = std::clamp(filled_.right - x, tableFrom, count);
    }
    const auto blend = [&](int from, int to) {
        if (to - from >= 4)
            from = BlendFour(target, cover, from, to);
        for (int k = from; k < to; ++k) {
            const unsigned m = cover[k];
            if (m != 0)
                target[k] = m == 255 ? glyphSource_ : OverPixel(target[k], m);
        }
    };
    blend(0, tableFrom);
    for (int k = tableFrom; k < tableTo; ++k)
        target[k] = blendTable_[cover[k]];
    blend(tableTo, count);
}

DcSize CairoDeviceContext::GetTextExtent(std::string_view text) const
{
    const CachedFont& font = Font();
    return {font.TextWidth(text), font.metrics.height};
}

DcFontMetrics CairoDeviceContext::GetTextMetrics() const
{
    return Font().metrics;
}

bool CairoDeviceContext::CopyBlock(int x, int y, int width, int height, const Image* source, int sourceX,
                                   int sourceY, Rop rop)
{
    if (!Cairo() || width <= 0 || height <= 0)
        return false;
    CopyArea area{sourceX, sourceY, x, y, width, height};
    const bool withSource = NeedsSource(rop);
    if (withSource) {
        if (!source || source->Empty())
            return false;
        if (!ClipCopyArea(area, source->Width(), source->Height(), Width(), Height()))
            return false;
    } else {
        // Only the target limits a copy without a source.
        if (!ClipCopyArea(area, INT32_MAX, INT32_MAX, Width(), Height()))
            return false;
    }
    const uint32_t pattern = ColourToPixel(brush_.colour);
    if ((rop == Rop::PatCopy || rop == Rop::PatInvert) && brush_.style == BrushStyle::Null)
        return true;

    const uint8_t* sourceData = nullptr;
    int sourceStride = 0;
    if (withSource) {
        sourceData = source->Data();  // finishes the source's pending drawing
        sourceStride = source->Stride();
        if (source->Surface() == surface_) {
            // Copy within one picture: take the rows out first.
            scratch_.resize(static_cast<size_t>(area.width) * area.height);
            for (int row = 0; row < area.height; ++row) {
                std::memcpy(&scratch_[static_cast<size_t>(row) * area.width],
                            sourceData + static_cast<size_t>(area.sourceY + row) * sourceStride +
                                static_cast<size_t>(area.sourceX) * 4,
                            static_cast<size_t>(area.width) * 4);
            }
            sourceData = reinterpret_cast<const uint8_t*>(scratch_.data());
            sourceStride = area.width * 4;
            area.sourceX = 0;
            area.sourceY = 0;
        }
    }
    // A display drawn in a picture of its own and copied in every frame is
    // mostly what it was: with changes tracked, only the pieces the copy
    // changes are written and marked, so the rest is not copied on again.
    const bool onlyChanged = changes_ && rop == Rop::SrcCopy && withSource;
    if (!onlyChanged)
        Touch(area.targetX, area.targetY, int64_t(area.targetX) + area.width, int64_t(area.targetY) + area.height);
    BeginDirect();
    for (int row = 0; row < area.height; ++row) {
        uint32_t* target = Row(area.targetY + row) + area.targetX;
        const uint32_t* from =
            withSource ? reinterpret_cast<const uint32_t*>(sourceData + static_cast<size_t>(area.sourceY + row) *
                                                                            sourceStride) +
                             area.sourceX
                       : nullptr;
        if (onlyChanged) {
            CopyChangedPieces(target, from, area.targetX, area.targetY + row, area.width);
            continue;
        }
        if (rop == Rop::SrcCopy) {
            std::memcpy(target, from, static_cast<size_t>(area.width) * 4);
            continue;
        }
        for (int column = 0; column < area.width; ++column) {
            target[column] =
                Combine(rop, from ? from[column] : 0, target[column], pattern) & 0xFFFFFF;
        }
    }
    EndDirect();
    return true;
}

void CairoDeviceContext::CopyChangedPieces(uint32_t* target, const uint32_t* from, int x, int y, int width)
{
    // Pieces end where the tracked tiles do.
    constexpr int kPiece = DirtyTiles::kTileWidth;
    int at = 0;
    while (at < width) {
        const int end = std::min(width, ((x + at) / kPiece + 1) * kPiece - x);
        const size_t bytes = static_cast<size_t>(end - at) * 4;
        if (std::memcmp(target + at, from + at, bytes) != 0) {
            std::memcpy(target + at, from + at, bytes);
            changes_->Mark(int64_t(x) + at, y, int64_t(x) + end, int64_t(y) + 1);
        }
        at = end;
    }
}

bool CairoDeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX,
                                int sourceY, Rop rop)
{
    return CopyBlock(x, y, width, height, source ? source->GetImage() : nullptr, sourceX, sourceY, rop);
}

void CairoDeviceContext::BitBltEach(std::span<const Block> blocks, const DeviceContext* source, int sourceX,
                                    int sourceY, Rop rop)
{
    // Plain copies from another picture share one flush of each surface,
    // which costs more than copying a small block.
    const Image* picture = source ? source->GetImage() : nullptr;
    if (rop != Rop::SrcCopy || !Cairo() || !picture || picture->Empty() || picture->Surface() == surface_) {
        DeviceContext::BitBltEach(blocks, source, sourceX, sourceY, rop);
        return;
    }
    const uint8_t* sourceData = picture->Data();
    const int sourceStride = picture->Stride();
    BeginDirect();
    for (const Block& b : blocks) {
        if (b.width <= 0 || b.height <= 0)
            continue;
        CopyArea area{sourceX, sourceY, b.x, b.y, b.width, b.height};
        if (!ClipCopyArea(area, picture->Width(), picture->Height(), Width(), Height()))
            continue;
        Touch(area.targetX, area.targetY, int64_t(area.targetX) + area.width, int64_t(area.targetY) + area.height);
        for (int row = 0; row < area.height; ++row) {
            std::memcpy(Row(area.targetY + row) + area.targetX,
                        reinterpret_cast<const uint32_t*>(sourceData +
                                                          static_cast<size_t>(area.sourceY + row) * sourceStride) +
                            area.sourceX,
                        static_cast<size_t>(area.width) * 4);
        }
    }
    EndDirect();
}

void CairoDeviceContext::CopyBlocksFrom(std::span<const Block> blocks, const Image& source, int offsetX,
                                        int offsetY)
{
    if (source.Empty() || !Cairo())
        return;
    if (source.Surface() == surface_) {
        // Within one picture each copy takes its rows out first.
        for (const Block& b : blocks)
            CopyBlock(b.x, b.y, b.width, b.height, &source, b.x + offsetX, b.y + offsetY, Rop::SrcCopy);
        return;
    }
    const uint8_t* sourceData = source.Data();
    const int sourceStride = source.Stride();
    BeginDirect();
    for (const Block& b : blocks) {
        if (b.width <= 0 || b.height <= 0)
            continue;
        CopyArea area{b.x + offsetX, b.y + offsetY, b.x, b.y, b.width, b.height};
        if (!ClipCopyArea(area, source.Width(), source.Height(), Width(), Height()))
            continue;
        Touch(area.targetX, area.targetY, int64_t(area.targetX) + area.width, int64_t(area.targetY) + area.height);
        const size_t bytes = static_cast<size_t>(area.width) * 4;
        const uint8_t* from = sourceData + static_cast<size_t>(area.sourceY) * sourceStride +
                              static_cast<size_t>(area.sourceX) * 4;
        for (int row = 0; row < area.height; ++row) {
            std::memcpy(Row(area.targetY + row) + area.targetX, from, bytes);
            from += sourceStride;
        }
    }
    EndDirect();
}

bool CairoDeviceContext::PatBlt(int x, int y, int width, int height, Rop rop)
{
    if (NeedsSource(rop))
        return false;
    return CopyBlock(x, y, width, height, nullptr, 0, 0, rop);
}

void CairoDeviceContext::DrawImage(int x, int y, const Image& image)
{
    CopyBlock(x, y, image.Width(), image.Height(), &image, 0, 0, Rop::SrcCopy);
}

bool CairoDeviceContext::StretchBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX,
                                    int sourceY, int sourceWidth, int sourceHeight, Rop rop)
{
    if (width == sourceWidth && height == sourceHeight)
        return BitBlt(x, y, width, height, source, sourceX, sourceY, rop);
    const Image* picture = source ? source->GetImage() : nullptr;
    if (!NeedsSource(rop))
        return PatBlt(x, y, width, height, rop);
    if (!Cairo() || !picture || picture->Empty() || width <= 0 || height <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0)
        return false;
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = static_cast<int>(std::min<int64_t>(int64_t(x) + width, Width()));
    const int bottom = static_cast<int>(std::min<int64_t>(int64_t(y) + height, Height()));
    if (right <= left || bottom <= top)
        return false;

    // Nearest source pixel of each target pixel's centre.
    columns_.resize(static_cast<size_t>(right - left));
    for (int tx = left; tx < right; ++tx) {
        columns_[tx - left] =
            sourceX + static_cast<int>((int64_t(tx - x) * 2 + 1) * sourceWidth / (int64_t(width) * 2));
    }
    const uint8_t* data = picture->Data();
    const int stride = picture->Stride();
    if (picture->Surface() == surface_) {
        scratch_.assign(reinterpret_cast<const uint32_t*>(data),
                        reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(stride) * picture->Height()));
        data = reinterpret_cast<const uint8_t*>(scratch_.data());
    }
    bool copied = false;
    Touch(left, top, right, bottom);
    BeginDirect();
    for (int ty = top; ty < bottom; ++ty) {
        const int sy = sourceY + static_cast<int>((int64_t(ty - y) * 2 + 1) * sourceHeight / (int64_t(height) * 2));
        if (sy < 0 || sy >= picture->Height())
            continue;
        const uint32_t* from = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(sy) * stride);
        uint32_t* target = Row(ty);
        for (int tx = left; tx < right; ++tx) {
            const int sx = columns_[tx - left];
            if (sx < 0 || sx >= picture->Width())
                continue;
            target[tx] = Combine(rop, from[sx], target[tx], 0) & 0xFFFFFF;
            copied = true;
        }
    }
    EndDirect();
    return copied;
}

COLORREF CairoDeviceContext::GetPixel(int x, int y) const
{
    if (!image_ || image_->Empty() || x < 0 || y < 0 || x >= image_->Width() || y >= image_->Height())
        return CLR_INVALID;
    return PixelToColour(image_->GetPixel(x, y));
}

COLORREF CairoDeviceContext::SetPixel(int x, int y, COLORREF colour)
{
    if (!image_ || image_->Empty() || x < 0 || y < 0 || x >= image_->Width() || y >= image_->Height())
        return CLR_INVALID;
    Touch(x, y, int64_t(x) + 1, int64_t(y) + 1);
    image_->SetPixel(x, y, ColourToPixel(colour));
    return colour & 0xFFFFFF;
}
