// Base of every control on a panel (push button, light, knob, rotary knob,
// switch, digit segment): up to eight bitmaps, a picture position, a state
// choosing the bitmap, and a type fixing which bitmaps must exist.
#pragma once

#include "foundation/QN_ErrorReport.h"
#include "panels/ViewPort.h"
#include "platform/Image.h"

class DeviceContext;

constexpr int kControlImageCount = 8;
constexpr int kControlPathSize = 1024;

enum ControlType {
    kControlSwitch = 0,
    kControlButton = 1,
    kControlSelector = 2,
    kControlRotaryKnob = 3,
    kControlLight = 4,
    kControlMultiPosition = 5,
    kControlNone = 6,
    kControlGuardedSwitch = 7,
    kControlCover = 8,
};

// How a control is set up; each kind fills it from zero.
struct ControlRecord {
    int type = 0;
    int switchKind = 0;              // 1 to 6, read for switches only
    unsigned char fourImageStyle = 0;  // buttons: 1 = four images, not eight
    char file[kControlImageCount][kControlPathSize] = {};  // "" = no image
    int x = 0;
    int y = 0;
};

struct ControlImage {
    int width = 0;
    int height = 0;
    Image bitmap;
};

class CBaseCockpitControl : public QN_ErrorReport {
public:
    static constexpr int kNameSize = 250;

    CBaseCockpitControl();
    // The derived kind's two revision strings.
    CBaseCockpitControl(const char* headerRevision, const char* sourceRevision);
    virtual ~CBaseCockpitControl() = default;
    CBaseCockpitControl(const CBaseCockpitControl&) = delete;
    CBaseCockpitControl& operator=(const CBaseCockpitControl&) = delete;

    // Loads the images and validates the type.
    bool Initialise(const ControlRecord& record);
    // Loads one file into a slot, replacing (and freeing) what it held.
    bool LoadImage(int slot, const char* path);

    virtual void Draw(DeviceContext* dc);
    virtual void RegisterRevisions();
    // For a control kind's constructor: done is the kind's own flag, so each
    // kind reports once per run.
    void RegisterRevisionsOnce(bool& done);
    virtual void DrawThreePosition(DeviceContext* dc);
    virtual void DrawSelector(DeviceContext* dc);
    virtual void DrawButton(DeviceContext* dc);

    void SetScale(double scale);
    double GetScale() const { return scale_; }
    // n x scale, truncated towards zero.
    int ScaleLength(int n) const;

    // The mouse point relative to the control; remembers the picture point.
    ViewPoint ToLocalPoint();
    ViewRect GetSize() const;
    ViewRect GetRect() const;
    // Picture pixels, edges excluded.
    bool HitTest(int x, int y) const;
    // Relative to the control: 1 <= x < width, 1 <= y < height.
    bool HitTestLocal(int x, int y) const;
    void SetState(bool on);
    void CountUp();
    void SetMarkRect(int left, int top, int right, int bottom);

    int GetType() const { return type_; }
    int GetState() const { return state_; }
    int GetX() const { return x_; }
    int GetY() const { return y_; }
    bool IsLoaded(int slot) const;
    bool AnyLoaded() const { return anyLoaded_ != 0; }
    const ControlImage& GetImage(int slot) const;
    const char* GetFailedFile() const { return failedFile_; }
    bool FileFailed() const { return fileFailed_ != 0; }
    const char* GetHeaderName() const { return names_[0]; }
    const char* GetSourceName() const { return names_[1]; }

protected:
    bool IsSwitchValid(int switchKind);
    bool IsButtonValid();
    bool IsSelectorValid(const ControlRecord& record);
    bool IsType3Valid();
    bool IsTwoImageValid();
    bool IsMultiPositionValid(const ControlRecord& record);
    bool IsCoverValid();
    // One slot's picture at the control's position, when loaded.
    void DrawSlot(int slot, DeviceContext* dc);

    double scale_ = 1.0;
    int counter_ = 0;
    ControlImage images_[kControlImageCount];
    unsigned char loaded_[kControlImageCount] = {};
    int type_ = kControlNone;
    int state_ = 0;
    int x_ = 0;
    int y_ = 0;
    unsigned char fourImageStyle_ = 0;
    ViewRect rect_;
    CViewPort viewPort_;
    unsigned char anyLoaded_ = 0;
    int guardState_ = 3;
    unsigned char marker_ = 0;
    ViewRect markRect_;
    char names_[2][kNameSize] = {};
    ViewPoint lastMouse_;
    char failedFile_[kControlPathSize] = {};
    unsigned char fileFailed_ = 0;
};
