#include "panels/BaseCockpitControl.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "panels/PanelBitmap.h"
#include "platform/DeviceContext.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% CockpitControls QNP0019 BaseCockpitControl.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitControls QNP0019 BaseCockpitControl.cpp $Revision: 1.1 $";

const char* const kNoImageLoaded = "CBaseCockpitControl::Initialise ... No image was loaded ";

constexpr int kMarkMargin = 4;

}  // namespace

CBaseCockpitControl::CBaseCockpitControl() = default;

CBaseCockpitControl::CBaseCockpitControl(const char* headerRevision, const char* sourceRevision)
{
    SafeStrCopy(names_[0], headerRevision ? headerRevision : "", kNameSize);
    SafeStrCopy(names_[1], sourceRevision ? sourceRevision : "", kNameSize);
}

void CBaseCockpitControl::RegisterRevisions()
{
    ReportRevisionString(names_[0]);
    ReportRevisionString(names_[1]);
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

void CBaseCockpitControl::RegisterRevisionsOnce(bool& done)
{
    if (done)
        return;
    done = true;
    RegisterRevisions();
}

bool CBaseCockpitControl::Initialise(const ControlRecord& record)
{
    x_ = record.x;
    y_ = record.y;
    viewPort_.SetOrigin(x_, y_);
    anyLoaded_ = 0;

    for (int i = 0; i < kControlImageCount; ++i) {
        const char* path = record.file[i];
        // A path filling its field has no terminator of its own.
        char bounded[kControlPathSize];
        std::memcpy(bounded, path, kControlPathSize);
        bounded[kControlPathSize - 1] = '\0';
        if (bounded[0] == '\0') {
            loaded_[i] = 0;
            continue;
        }
        if (LoadImage(i, bounded)) {
            loaded_[i] = 1;
            anyLoaded_ = 1;
        } else {
            loaded_[i] = 0;
            if (!fileFailed_) {
                SafeStrCopy(failedFile_, bounded, kControlPathSize);
                fileFailed_ = 1;
            }
        }
    }

    if (!anyLoaded_)
        return false;

    type_ = record.type;
    fourImageStyle_ = record.fourImageStyle;

    switch (type_) {
    case kControlSwitch:
        return IsSwitchValid(record.switchKind);
    case kControlButton:
        return IsButtonValid();
    case kControlSelector:
        return IsSelectorValid(record);
    case kControlRotaryKnob:
        return IsType3Valid();
    case kControlLight:
        return IsTwoImageValid();
    case kControlMultiPosition:
        return IsMultiPositionValid(record);
    case kControlCover:
        return IsCoverValid();
    default:
        return false;
    }
}

bool CBaseCockpitControl::LoadImage(int slot, const char* path)
{
    if (slot < 0 || slot >= kControlImageCount)
        return false;
    Image picture;
    if (!LoadPanelBitmap(path, picture)) {
        SetError("CBaseCockpitControl::Initialise\n This image was not loaded\n", path);
        return false;
    }
    ControlImage& image = images_[slot];
    image.width = picture.Width();
    image.height = picture.Height();
    image.bitmap = std::move(picture);  // frees the bitmap it replaces
    rect_ = {x_, y_, x_ + image.width, y_ + image.height};
    return true;
}

bool CBaseCockpitControl::IsSwitchValid(int switchKind)
{
    bool valid = false;
    switch (switchKind) {
    case 1:
    case 3:
    case 5:
    case 6:
        valid = loaded_[0] && loaded_[1] && loaded_[2];
        break;
    case 2:
    case 4:
        valid = loaded_[0] && loaded_[1];
        break;
    default:
        break;
    }
    if (!valid) {
        if (fileFailed_)
            SetError("CBaseCockpitControl::IsSwitchValid \n", failedFile_);
        else
            SetErrorText("CBaseCockpitControl::IsSwitchValid ... Invalid switch");
    }
    return valid;
}

bool CBaseCockpitControl::IsButtonValid()
{
    const int needed = fourImageStyle_ ? 4 : 8;
    for (int i = 0; i < needed; ++i) {
        if (!loaded_[i]) {
            SetError("CBaseCockpitControl::Initialise ... No image was loaded from file :", failedFile_);
            return false;
        }
    }
    return true;
}

bool CBaseCockpitControl::IsSelectorValid(const ControlRecord& record)
{
    SetErrorText(kNoImageLoaded);
    for (int i = 0; i < kControlImageCount; ++i) {
        if (record.file[i][0] != '\0' && !loaded_[i])
            return false;
    }
    return true;
}

bool CBaseCockpitControl::IsType3Valid()
{
    SetErrorText(kNoImageLoaded);
    return true;
}

bool CBaseCockpitControl::IsTwoImageValid()
{
    SetErrorText(kNoImageLoaded);
    return true;
}

bool CBaseCockpitControl::IsMultiPositionValid(const ControlRecord& record)
{
    // Like the selector: valid when every named file loaded.
    SetErrorText(kNoImageLoaded);
    for (int i = 0; i < kControlImageCount; ++i) {
        if (record.file[i][0] != '\0' && !loaded_[i])
            return false;
    }
    return true;
}

bool CBaseCockpitControl::IsCoverValid()
{
    SetErrorText("CBaseCockpitControl::IsCoverValid ... No image was loaded ");
    return loaded_[0] && loaded_[1];
}

void CBaseCockpitControl::DrawSlot(int slot, DeviceContext* dc)
{
    if (slot < 0 || slot >= kControlImageCount || !loaded_[slot])
        return;
    dc->DrawImage(x_, y_, images_[slot].bitmap);
}

void CBaseCockpitControl::Draw(DeviceContext* dc)
{
    if (dc == nullptr)
        return;
    // The per-type drawing is called directly: the kinds' DrawButton calls
    // back into Draw.
    switch (type_) {
    case kControlSwitch:
        CBaseCockpitControl::DrawThreePosition(dc);
        break;
    case kControlButton:
        CBaseCockpitControl::DrawButton(dc);
        break;
    case kControlSelector:
    case kControlMultiPosition:
        CBaseCockpitControl::DrawSelector(dc);
        break;
    case kControlLight:
        DrawSlot(state_ != 0 ? 1 : 0, dc);
        break;
    case kControlCover:
        DrawSlot(state_ == 1 ? 1 : 0, dc);
        break;
    default:
        break;
    }
}

void CBaseCockpitControl::DrawThreePosition(DeviceContext* dc)
{
    if (state_ >= 0 && state_ <= 2)
        DrawSlot(state_, dc);
    if (marker_)
        dc->Rectangle({lastMouse_.x - kMarkMargin, lastMouse_.y - kMarkMargin, lastMouse_.x + kMarkMargin,
                       lastMouse_.y + kMarkMargin});
}

void CBaseCockpitControl::DrawSelector(DeviceContext* dc)
{
    if (state_ >= 0 && state_ <= 7)
        DrawSlot(state_, dc);
    if (marker_)
        dc->Rectangle({markRect_.left, markRect_.top, markRect_.right, markRect_.bottom});
}

void CBaseCockpitControl::DrawButton(DeviceContext* dc)
{
    const int count = fourImageStyle_ ? 4 : 8;
    if (state_ >= 0 && state_ < count)
        DrawSlot(state_, dc);
    if (marker_)
        dc->Rectangle({rect_.left - kMarkMargin, rect_.top - kMarkMargin, rect_.right + kMarkMargin,
                       rect_.bottom + kMarkMargin});
}

void CBaseCockpitControl::SetScale(double scale)
{
    scale_ = Limit(0.1, scale, 5.0);
}

int CBaseCockpitControl::ScaleLength(int n) const
{
    return static_cast<int>(n * scale_);
}

ViewPoint CBaseCockpitControl::ToLocalPoint()
{
    lastMouse_ = CViewPort::GetPicturePoint();
    return viewPort_.GetLocalPoint();
}

ViewRect CBaseCockpitControl::GetSize() const
{
    return {0, 0, rect_.right - rect_.left, rect_.bottom - rect_.top};
}

ViewRect CBaseCockpitControl::GetRect() const
{
    return rect_;
}

bool CBaseCockpitControl::HitTest(int x, int y) const
{
    return rect_.left < x && x < rect_.right && rect_.top < y && y < rect_.bottom;
}

bool CBaseCockpitControl::HitTestLocal(int x, int y) const
{
    return x >= 1 && x < rect_.right - rect_.left && y >= 1 && y < rect_.bottom - rect_.top;
}

void CBaseCockpitControl::SetState(bool on)
{
    state_ = on ? 1 : 0;
}

void CBaseCockpitControl::CountUp()
{
    ++counter_;
    state_ = counter_ > 500 ? 1 : 0;
}

void CBaseCockpitControl::SetMarkRect(int left, int top, int right, int bottom)
{
    markRect_ = {left, top, right, bottom};
    marker_ = 1;
}

bool CBaseCockpitControl::IsLoaded(int slot) const
{
    return slot >= 0 && slot < kControlImageCount && loaded_[slot] != 0;
}

const ControlImage& CBaseCockpitControl::GetImage(int slot) const
{
    static const ControlImage kEmpty;
    if (slot < 0 || slot >= kControlImageCount)
        return kEmpty;
    return images_[slot];
}
