#include "ecam/items/Spoilers.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ShownValue.h"

#include <algorithm>

namespace {

const char* const kRevisionHeader = "%Z% Spoilers QN-P-0001-03-1170 Spoilers.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% Spoilers QN-P-0001-03-1170 Spoilers.cpp $Revision: 1.1 $";
const char* const kRowRevisionHeader = "%Z% DisplaySpoilers QN-P-0001-03-1171 Spoilers.h $Revision: 1.1 $";
const char* const kRowRevisionSource = "%Z% DisplaySpoilers QN-P-0001-03-1171 Spoilers.cpp $Revision: 1.1 $";

// Product of two pixel values that cannot overflow.
int SaturateToIntProduct(int a, int b)
{
    return SaturateToInt(static_cast<double>(a) * b);
}

} // namespace

void DisplaySpoiler::Setup(const SpoilerSetup& setup)
{
    setup_ = setup;
    centreX_ = SaturatingAdd(setup.x, setup.width / 2);
    topY_ = SaturatingAdd(setup.y, -setup.height);
    chevronHeight_ = 2 * setup.pen;
    chevronHalfWidth_ = setup.pen;
    numberFont_ = 50 * setup.pen;
    ItemPlacement p;
    p.width = 4.0;
    p.height = 4.0;
    p.scale = setup.scale;
    p.originX = SaturatingAdd(setup.x, 1);
    p.originY = SaturatingAdd(topY_, -1);
    p.context = setup.context;
    triangle_.SetPosition(p);
    triangle_.SetOrientation(0);
}

void DisplaySpoiler::DrawBase(int state)
{
    const int y = SaturatingAdd(setup_.y, -1);
    setup_.context->DrawLine({SaturatingAdd(setup_.x, 1), y, SaturatingAdd(SaturatingAdd(setup_.x, setup_.width), -1), y},
                             setup_.pen, state == 2 ? kAmber : kGreen);
}

void DisplaySpoiler::DrawNumber(int number)
{
    setup_.context->DrawIntCentred(centreX_, SaturatingAdd(topY_, -numberFont_ / 15), number, kBlack, kAmber,
                                   numberFont_);
}

void DisplaySpoiler::Draw(int state)
{
    if (setup_.context == nullptr) {
        return;
    }
    DrawBase(state);
    if (state == 0) {
        triangle_.Draw(kGreen);
    } else if (state == 3) {
        triangle_.Draw(kAmber);
    } else if (state == 2) {
        DrawNumber(setup_.number);
    }
}

void DisplaySpoiler::DrawNumbered(int state, int index)
{
    if (setup_.context == nullptr) {
        return;
    }
    DrawBase(state);
    if (state == 0) {
        setup_.context->DrawLine({centreX_, SaturatingAdd(setup_.y, -1), centreX_, topY_}, setup_.pen, kGreen);
        setup_.context->DrawChevronDown(centreX_, topY_, setup_.pen, chevronHeight_, chevronHalfWidth_, kGreen);
    } else if (state == 3) {
        triangle_.Draw(kAmber);
    } else if (state == 2) {
        DrawNumber(index + 1);
    }
}

void DisplaySpoilers::SetCount(int n)
{
    count_ = std::clamp(n, 2, kMaxCount);
}

void DisplaySpoilers::Setup(const SpoilerRowSetup& setup)
{
    setup_ = setup;
    half_ = count_ / 2;
    xStep_ = (SaturatingSpan(setup.left, setup.right) / 2) / half_;
    const int h = SaturatingSpan(setup.top, setup.bottom);
    symbolHeight_ = (h / 10) * 4;
    yStep_ = SaturatingSpan(symbolHeight_, h) / half_;
    pen_ = std::clamp(h / 10, 1, 3);

    const int width = (xStep_ / 10) * 7;
    auto place = [&](int i, int number, int y) {
        SpoilerSetup s;
        s.context = setup.context;
        s.number = number;
        s.x = SaturatingAdd(setup.left, SaturateToIntProduct(i, xStep_));
        s.y = y;
        s.width = width;
        s.height = symbolHeight_;
        s.pen = pen_;
        s.scale = setup.scale;
        elements_[i].Setup(s);
    };
    for (int i = 0; i < half_; ++i) {
        place(i, 6 - i, SaturatingAdd(setup.bottom, -SaturateToIntProduct(i, yStep_)));
    }
    const int yTop = elements_[half_ - 1].GetSetup().y;
    for (int i = half_; i < count_; ++i) {
        place(i, i - 5, SaturatingAdd(yTop, SaturateToIntProduct(i - half_, yStep_)));
    }
}

void DisplaySpoilers::Update(std::span<const int> states)
{
    const int n = static_cast<int>(std::min<std::size_t>(states.size(), static_cast<std::size_t>(count_)));
    for (int i = 0; i < n; ++i) {
        if (numbered_) {
            elements_[i].DrawNumbered(states[i], i < 5 ? 4 - i : i - 5);
        } else {
            elements_[i].Draw(states[i]);
        }
    }
}

const char* DisplaySpoilers::GetSourceRevision() const
{
    return kRowRevisionSource;
}

const char* DisplaySpoilers::GetHeaderRevision() const
{
    return kRowRevisionHeader;
}

Spoilers::Spoilers() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

Spoilers::~Spoilers() = default;

void Spoilers::Layout()
{
    DisplayRect box;
    CalcBoundingRect(box);
    SpoilerRowSetup setup;
    setup.context = context_;
    setup.left = box.left;
    setup.top = box.top;
    setup.right = box.right;
    setup.bottom = box.bottom;
    setup.scale = scale_;
    row_.Setup(setup);
}
