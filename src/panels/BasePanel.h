// Base of every cockpit panel: origin, scale, aircraft fit, the lights-only
// flag (the host drives the panel) and the GenericSim pointer that every
// panel and control shares.
//
// Each panel also has, not virtual (the front-cockpit manager calls them by
// id): Initialise(bitmap folder, origin...), Update(MouseRecord*) and
// Draw(DeviceContext*).
#pragma once

#include "foundation/QN_ErrorReport.h"
#include "panels/MouseRecord.h"
#include "panels/ViewPort.h"

#include <cstddef>

struct GenericSimBlock;

class CBasePanel : public QN_ErrorReport {
public:
    static constexpr int kNameSize = 250;

    // Also clears the shared GenericSim pointer.
    CBasePanel();
    // The derived panel's two revision strings; leaves the pointer alone.
    CBasePanel(const char* headerRevision, const char* sourceRevision);
    virtual ~CBasePanel() = default;

    virtual void RegisterRevisions();
    virtual void ProcessMouse(MouseRecord* mouse);
    // Lamps from the input block; panels override it.
    virtual void UpdateLights();
    virtual void Reset();
    virtual void SetAircraftFit(int fit);
    // Chooses the panel's blocks for the stored fit; false when the fit has
    // none. Every panel overrides it.
    virtual bool SelectAircraftFit();

    static void SetSharedMemory(GenericSimBlock* block);
    static GenericSimBlock* GetSharedMemory() { return genericSim_; }

    void SetLightsOnly(bool lightsOnly);
    bool IsLightsOnly() const { return lightsOnly_ != 0; }
    int GetAircraftFit() const { return aircraftFit_; }

    ViewPoint GetOrigin() const { return {originX_, originY_}; }
    void SetScale(double scale);
    double GetScale() const { return scale_; }
    void SetRect(const ViewRect& rect);
    // Edges included.
    bool Contains(int x, int y) const;

    const char* GetHeaderName() const { return names_[0]; }
    const char* GetSourceName() const { return names_[1]; }

protected:
    // The shared block as bytes, for ReadAt/WriteAt; null until set.
    static unsigned char* SharedBytes();
    // Points output and input at the stored fit's blocks, given their fit 7-9
    // offsets; false, with nothing changed, without the shared block or for a
    // fit with none.
    bool PointAtFitBlocks(std::size_t output, std::size_t input, unsigned char*& outputAt, unsigned char*& inputAt,
                          unsigned char& secondSet) const;
    // The common start of a panel's Initialise: stores the origin, then checks
    // the shared block and picks the fit's blocks. A failing step leaves its
    // own text as the panel's.
    bool PlaceOnSharedBlocks(int originY, int originX, const char* noSharedMemory, const char* wrongFit);
    // The first failing item's text becomes the panel's; always false.
    bool ItemFailed(QN_ErrorReport& item);
    // A control's descriptor placed on this panel: bitmap folder, offset
    // within the panel, and the panel's origin and scale; the rest is left
    // for the caller.
    template <class Descriptor>
    Descriptor Placed(const char* folder, int xOffset, int yOffset) const
    {
        Descriptor d{};
        d.folder = folder;
        d.xOffset = xOffset;
        d.yOffset = yOffset;
        d.originX = originX_;
        d.originY = originY_;
        d.scale = scale_;
        return d;
    }
    // Sets the panel's text; always false.
    bool Failed(const char* text);
    // While the host drives the panel an update only refreshes its lamps:
    // true when that is all it did.
    bool RefreshLightsOnly();

    int originX_ = 0;
    int originY_ = 0;
    double scale_ = 1.0;
    unsigned char lightsOnly_ = 0;
    int aircraftFit_ = 9;
    ViewRect hitRect_;
    char names_[2][kNameSize] = {};

private:
    static GenericSimBlock* genericSim_;
};
