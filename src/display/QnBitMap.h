// A display item holding one bitmap in a memory device context of its own,
// copied whole or in part into a target device context.
//
// Bitmap resources: an id names a picture registered with RegisterResource
// (generated in code), else the file "<id>.bmp" in the resource folder.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <string>
#include <vector>

class DeviceContext;

class QnBitMap : public CBaseDisplayItem {
public:
    QnBitMap();
    QnBitMap(const char* sourceRevision, const char* headerRevision);
    ~QnBitMap() override;
    QnBitMap(const QnBitMap&) = delete;
    QnBitMap& operator=(const QnBitMap&) = delete;

    // The context copies go to; the second is used while the first is unset.
    void SetTargetDC(DeviceContext* target);
    void SetSecondTargetDC(DeviceContext* target);
    void AttachBitmap(DeviceContext* target) { SetTargetDC(target); }

    virtual void SetBitmapId(int id);
    virtual void SelectBitmapResource();

    // Copies from the bitmap's top-left (or a source point) to the
    // rectangle's top-left, the rectangle's size, clipped to the bitmap.
    void Draw(const DisplayRect& rect);
    void DrawFrom(const DisplayRect& rect, int sourceX, int sourceY);
    void BlitSquare(int size, int x, int y, int sourceX, int sourceY);

    // Between these, Draw only gathers its copies, which EndBatch hands to
    // the target in one go, in the same order.
    void BeginBatch();
    void EndBatch();

    const Image* GetBitmap() const;
    const DeviceContext* GetMemoryDC() const { return &memoryDc_; }
    bool IsAttached() const { return attached_; }
    int GetBitmapId() const { return resourceId_; }
    int GetBitmapWidth() const { return bitmapWidth_; }
    int GetBitmapHeight() const { return bitmapHeight_; }

    // Resource table (process-wide).
    static void RegisterResource(int id, const Image& image);
    static void ClearResources();
    static void SetResourceFolder(const std::string& folder);
    static bool LoadResource(int id, Image& image);

protected:
    // Selects a picture owned elsewhere (a handle handed in) instead of a
    // resource at the next attach.
    void SetHandedImage(Image* image);

private:
    DeviceContext* Target() const { return target_ ? target_ : secondTarget_; }
    void Blit(DeviceContext* target, int x, int y, int width, int height, int sourceX, int sourceY);

    CairoDeviceContext memoryDc_;
    Image bitmap_;
    Image* handedImage_ = nullptr;
    bool attached_ = false;
    int resourceId_ = 0;
    int sourceX_ = 0;
    int sourceY_ = 0;
    int bitmapWidth_ = 0;
    int bitmapHeight_ = 0;
    DeviceContext* target_ = nullptr;
    DeviceContext* secondTarget_ = nullptr;
    bool batching_ = false;
    std::vector<DeviceContext::Block> batch_;
};
