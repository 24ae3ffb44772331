#include "display/QnBitMap.h"

#include "display/PixelMath.h"
#include "platform/BmpFile.h"

#include <climits>
#include <cstring>
#include <map>

namespace {

const char* const kRevision = "%Z% QnBitMap QN-P-0001-03-XXXX QnBitMap $Revision: 1.1 $ ";

std::map<int, Image>& Resources()
{
    static std::map<int, Image> resources;
    return resources;
}

std::string& ResourceFolder()
{
    static std::string folder;
    return folder;
}

bool CopyImage(const Image& from, Image& to)
{
    if (from.Empty() || !to.Create(from.Width(), from.Height())) {
        to.Reset();
        return false;
    }
    const uint8_t* source = from.Data();
    uint8_t* target = to.Data();
    const size_t row = static_cast<size_t>(from.Width()) * 4;
    for (int y = 0; y < from.Height(); ++y) {
        std::memcpy(target + static_cast<size_t>(y) * to.Stride(), source + static_cast<size_t>(y) * from.Stride(),
                    row);
    }
    to.MarkDirty();
    return true;
}

} // namespace

QnBitMap::QnBitMap() : CBaseDisplayItem(kRevision, kRevision) {}

QnBitMap::QnBitMap(const char* sourceRevision, const char* headerRevision)
    : CBaseDisplayItem(sourceRevision, headerRevision)
{
}

QnBitMap::~QnBitMap()
{
    memoryDc_.Attach(nullptr);
}

void QnBitMap::SetTargetDC(DeviceContext* target)
{
    target_ = target;
}

void QnBitMap::SetSecondTargetDC(DeviceContext* target)
{
    secondTarget_ = target;
}

void QnBitMap::SetBitmapId(int id)
{
    resourceId_ = id;
    attached_ = false;
}

void QnBitMap::SetHandedImage(Image* image)
{
    handedImage_ = image;
    attached_ = false;
}

void QnBitMap::SelectBitmapResource()
{
    if (attached_ || !Target()) {
        return;
    }
    // The picture may be reloaded in place: let go of it first.
    memoryDc_.Attach(nullptr);
    Image* picture = nullptr;
    if (handedImage_) {
        picture = handedImage_;
    } else if (resourceId_ != 0 && LoadResource(resourceId_, bitmap_)) {
        picture = &bitmap_;
    }
    if (!picture || picture->Empty()) {
        return;
    }
    memoryDc_.Attach(picture);
    sourceX_ = 0;
    sourceY_ = 0;
    bitmapWidth_ = picture->Width();
    bitmapHeight_ = picture->Height();
    attached_ = true;
}

const Image* QnBitMap::GetBitmap() const
{
    return attached_ ? memoryDc_.GetImage() : nullptr;
}

void QnBitMap::Blit(DeviceContext* target, int x, int y, int width, int height, int sourceX, int sourceY)
{
    if (!attached_ || !target) {
        return;
    }
    target->BitBlt(x, y, width, height, &memoryDc_, sourceX, sourceY, Rop::SrcCopy);
}

void QnBitMap::Draw(const DisplayRect& rect)
{
    if (batching_) {
        batch_.push_back({rect.left, rect.top, SaturatingSpan(rect.left, rect.right),
                          SaturatingSpan(rect.top, rect.bottom)});
        return;
    }
    Blit(Target(), rect.left, rect.top, SaturatingSpan(rect.left, rect.right), SaturatingSpan(rect.top, rect.bottom), sourceX_, sourceY_);
}

void QnBitMap::DrawFrom(const DisplayRect& rect, int sourceX, int sourceY)
{
    Blit(Target(), rect.left, rect.top, SaturatingSpan(rect.left, rect.right), SaturatingSpan(rect.top, rect.bottom), sourceX, sourceY);
}

void QnBitMap::BlitSquare(int size, int x, int y, int sourceX, int sourceY)
{
    Blit(target_, x, y, size, size, sourceX, sourceY);
}

void QnBitMap::BeginBatch()
{
    batch_.clear();
    batching_ = true;
}

void QnBitMap::EndBatch()
{
    batching_ = false;
    DeviceContext* target = Target();
    if (attached_ && target && !batch_.empty()) {
        target->BitBltEach(batch_, &memoryDc_, sourceX_, sourceY_, Rop::SrcCopy);
    }
    batch_.clear();
}

void QnBitMap::RegisterResource(int id, const Image& image)
{
    CopyImage(image, Resources()[id]);
}

void QnBitMap::ClearResources()
{
    Resources().clear();
}

void QnBitMap::SetResourceFolder(const std::string& folder)
{
    ResourceFolder() = folder;
}

bool QnBitMap::LoadResource(int id, Image& image)
{
    const auto found = Resources().find(id);
    if (found != Resources().end()) {
        return CopyImage(found->second, image);
    }
    if (ResourceFolder().empty()) {
        image.Reset();
        return false;
    }
    std::string error;
    return LoadBmpFile(ResourceFolder() + "/" + std::to_string(id) + ".bmp", image, error);
}
