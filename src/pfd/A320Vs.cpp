#include "pfd/A320Vs.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/Table.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/PfdRecord.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% VsInd QN-P-0023 A320Vs.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% VsInd QN-P-0023 A320Vs.cpp $Revision: 1.4 $";

} // namespace

A320Vs::A320Vs() : A320Vs(kRevisionSource, kRevisionHeader) {}

A320Vs::A320Vs(const char* sourceRevision, const char* headerRevision)
    : CBaseDisplayItem(sourceRevision, headerRevision)
{
    SetName("A320Vs");
    firstUpdate_ = false;
}

A320Vs::~A320Vs()
{
    DeleteScaleTable();
}

void A320Vs::SetName(const char* name)
{
    SafeStrCopy(name_, name, kNameLength);
}

void A320Vs::SetUpMarks()
{
    limit_ = 6000.0;
    needleTipInset_ = ScaleLength(10);
    maskInset_ = ScaleLength(20);
    tickStart_ = ScaleLength(12);
    tickEnd_ = ScaleLength(20);
}

void A320Vs::Layout()
{
    SetUpMarks();
    CreateScaleTable();
    DisplayRect box;
    CalcBoundingRect(box);
    halfHeight_ = pixelHeight_ / 2;
    scaleCentreY_ = GetCentreY();
    halfWidth_ = SaturatingAdd(box.right, -box.left) / 2;
    quarterWidth_ = halfWidth_ / 4;
    SetUpTicks();
    strip_ = {box.right, box.top, SaturatingAdd(box.right, ScaleLength(22)), box.bottom};
    upperCorner_ = {SaturatingAdd(box.left, maskInset_), box.top, box.right, SaturatingAdd(box.top, ScaleLength(100))};
    lowerCorner_ = {SaturatingAdd(box.left, maskInset_), SaturatingAdd(box.bottom, -ScaleLength(100)), box.right,
                    box.bottom};
    tcasOrigin_ = {SaturatingAdd(box.left, -ScaleLength(20)), SaturatingAdd(scaleCentreY_, ScaleLength(50))};
    textHeight160_ = context_ ? context_->TextHeight(kFontSmall, "99") : 0;
}

void A320Vs::AddTick(double value)
{
    if (tickCount_ < kMaxTicks) {
        ticks_[tickCount_].value = value;
        ticks_[tickCount_].point = {rect_.left, ValueToDeflection(value)};
        ++tickCount_;
    }
}

const A320Vs::Tick* A320Vs::FindTick(double value) const
{
    for (int i = 0; i < tickCount_; ++i) {
        if (ticks_[i].value == value) {
            return &ticks_[i];
        }
    }
    return nullptr;
}

void A320Vs::SetUpTicks()
{
    tickCount_ = 0;
    for (double v : {6000.0, 4000.0, 2000.0, 1500.0, 1000.0, 500.0, -500.0, -6000.0, -4000.0, -2000.0, -1500.0,
                     -1000.0, 0.0}) {
        AddTick(v);
    }
}

int A320Vs::ValueToDeflection(double v)
{
    if (v != v) {
        return scaleCentreY_;
    }
    const double p = ScaleLookup(std::fabs(v));
    const double sign = v < 0.0 ? -1.0 : 1.0;
    return SaturatingAdd(scaleCentreY_, -SaturateToInt(halfHeight_ * p / 100.0 * sign));
}

void A320Vs::DrawTick(int x, int y)
{
    if (context_) {
        context_->DrawLine({SaturatingAdd(x, tickStart_), y, SaturatingAdd(x, tickEnd_), y}, thinPenWidth_, kWhite);
    }
}

void A320Vs::DrawTicks()
{
    if (!context_) {
        return;
    }
    struct Label {
        double value;
        const char* text;
    };
    static constexpr Label kLabels[] = {{6000.0, "6"},  {-6000.0, "6"}, {2000.0, "2"}, {-2000.0, "2"},
                                        {1000.0, "1"},  {-1000.0, "1"}, {0.0, " "}};
    for (const Label& label : kLabels) {
        const Tick* tick = FindTick(label.value);
        if (!tick) {
            continue;
        }
        context_->DrawLinedText(SaturatingAdd(tick->point.x, 1), SaturatingAdd(tick->point.y, -(textHeight160_ / 2)),
                                label.text, kGrey, kWhite, kItemFont160);
        DrawTick(tick->point.x, tick->point.y);
    }
    for (double v : {4000.0, -4000.0, 1500.0, -1500.0, 500.0, -500.0}) {
        if (const Tick* tick = FindTick(v)) {
            DrawTick(tick->point.x, tick->point.y);
        }
    }
}

void A320Vs::Update(const PfdRecord* record)
{
    if (!record || !context_) {
        return;
    }
    firstUpdate_ = true;
    verticalSpeed_ = ReadAt<float>(record, PfdRecord::kVerticalSpeed) * kFeetPerMinutePerMetrePerSecond;
    clamped_ = Limit(-limit_, verticalSpeed_, limit_);
    status_ = ReadAt<int>(record, PfdRecord::kVerticalSpeedStatus);
    boundary_ = ReadAt<float>(record, PfdRecord::kTargetVerticalSpeed) * kFeetPerMinutePerMetrePerSecond;
    tcas_ = ReadAt<unsigned char>(record, PfdRecord::kVsTcasLetters);
    zones_ = ReadAt<unsigned char>(record, PfdRecord::kVsTargetMode);
    zoneSense_ = ReadAt<unsigned char>(record, PfdRecord::kVsTargetSense);

    const DisplayRect& box = rect_;
    // A speed that is not a number shows as failed.
    if (status_ == 1 || verticalSpeed_ != verticalSpeed_) {
        context_->FillRect(box, kGrey);
        // The masks first: the flag is wider than the scale and runs into the
        // black strip beside it.
        DrawMasks();
        context_->DrawLinedText(SaturatingAdd(box.left, ScaleLength(5)), scaleCentreY_, "V/S", kGrey, kRed,
                                kItemFont213);
        return;
    }

    context_->FillRect(box, kGrey);
    DrawTicks();

    const int y2 = ValueToDeflection(clamped_);
    const int y1 = scaleCentreY_ + (y2 - scaleCentreY_) / 2;
    const int x1 = zones_ ? SaturatingAdd(box.right, -quarterWidth_) : box.right;
    const int x2 = SaturatingAdd(box.left, needleTipInset_);
    needle_ = {x1, y1, x2, y2};
    // The amber state is the one the read-out set on the draw before.
    const COLORREF needleColour = zones_ ? kWhite : (amber_ ? kAmber : kGreen);
    context_->DrawLine(needle_, thickPenWidth_, needleColour);

    if (zones_ && boundary_ == boundary_) {
        DrawZones();
    } else {
        DrawMasks();
    }
    if (tcas_) {
        DrawTcasLetters();
    }
    DrawReadOut();
}

void A320Vs::DrawMasks()
{
    context_->FillRect(strip_, kBlack);
    context_->DrawTriangle(upperCorner_, 3, kBlack);
    context_->DrawTriangle(lowerCorner_, 1, kBlack);
}

void A320Vs::DrawZones()
{
    const int b1 = scaleCentreY_ + (ValueToDeflection(boundary_) - scaleCentreY_) / 2;
    const int x0 = SaturatingAdd(rect_.right, -quarterWidth_);
    const int x1 = SaturatingAdd(x0, halfWidth_);
    if (zoneSense_) {
        context_->FillRect({x0, rect_.top, x1, b1}, kGreen);
        context_->FillRect({x0, b1, x1, rect_.bottom}, kRed);
        context_->DrawTriangle({x0, b1, x1 - 1, scaleCentreY_}, 3, kGreen);
    } else {
        context_->FillRect({x0, rect_.top, x1, b1}, kRed);
        context_->FillRect({x0, b1, x1, rect_.bottom}, kGreen);
        context_->DrawTriangle({x0, scaleCentreY_, x1 - 1, b1}, 1, kGreen);
    }
}

void A320Vs::DrawTcasLetters()
{
    static const char* const kLetters[] = {"T", "C", "A", "S"};
    TextItem item;
    item.x = tcasOrigin_.x;
    item.y = tcasOrigin_.y;
    item.background = kBlack;
    item.textColour = kRed;
    item.flags = kItemFont160;
    item.lineColour = kRed;
    for (const char* letter : kLetters) {
        item.text = letter;
        context_->DrawTextItem(item);
        item.y = SaturatingAdd(item.y, textHeight160_);
    }
}

void A320Vs::DrawReadOut()
{
    COLORREF colour = kRed;
    bool boxed = false;
    switch (status_) {
    case 0: colour = kGreen; break;
    case 4: colour = kAmber; break;
    case 5: colour = kAmber; boxed = true; break;
    case 6: colour = kGreen; boxed = true; break;
    default: break;
    }
    amber_ = status_ == 4 || status_ == 5;
    if (zones_ && ((zoneSense_ && boundary_ > clamped_) || (!zoneSense_ && boundary_ < clamped_))) {
        colour = kRed;
    }
    if (clamped_ > -200.0 && clamped_ < 200.0) {
        return;
    }
    SafeFormat(buffer_, sizeof buffer_, "%02d", SaturateToInt(std::fabs(verticalSpeed_) / 99.9 + 0.5));
    TextItem item;
    item.x = SaturatingAdd(rect_.left, needleTipInset_);
    item.y = clamped_ > 0.0 ? SaturatingAdd(needle_.y2, -textHeight160_) : needle_.y2;
    item.text = buffer_;
    item.background = kBlack;
    item.textColour = colour;
    item.flags = boxed ? short(kItemFont160 | kItemBox) : short(kItemFont160);
    item.lineColour = kAmber;
    context_->DrawTextItem(item);
}
