// One rolling digit of the altitude window: a digit strip in a memory device
// context of its own, copied into the window by the drawing context's
// rolling-digit copy.
#pragma once

#include "display/DisplayRecords.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

class CBaseDisplay;

class CAltDigit {
public:
    CAltDigit();
    ~CAltDigit();
    CAltDigit(const CAltDigit&) = delete;
    CAltDigit& operator=(const CAltDigit&) = delete;

    void SetResource(int id);
    // Loads the strip into a memory context of its own (the target context
    // is the one it is made compatible with).
    bool LoadBitmap(DeviceContext* target);
    void SetDrawingContext(CBaseDisplay* context);
    // The window (without the display origin), the value of one digit step
    // and the strip parameters; the origin is added here.
    void Place(const DisplayRect& rect, double step, const ScrollStripRecord& strip, int originX, int originY);
    void Recolour(COLORREF colour);
    COLORREF GetDigitColour() const;
    void Draw(double value);

    bool IsReady() const { return hasResource_ && loaded_ && hasContext_; }
    int GetResource() const { return resourceId_; }
    int GetBitmapWidth() const { return width_; }
    int GetBitmapHeight() const { return height_; }
    const DisplayRect& GetWindow() const { return window_; }
    double GetStep() const { return step_; }
    const ScrollStripRecord& GetRecord() const { return record_; }
    const Image& GetBitmap() const { return bitmap_; }

private:
    CairoDeviceContext memoryDc_;
    Image bitmap_;
    int resourceId_ = 0;
    bool hasResource_ = false;
    bool loaded_ = false;
    bool hasContext_ = false;
    int width_ = 0;
    int height_ = 0;
    DisplayRect window_;
    double step_ = 0.0;
    ScrollStripRecord record_;
    CBaseDisplay* context_ = nullptr;
};
