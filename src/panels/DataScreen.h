// The data screen's panel: four arrow buttons below the screen. Their
// presses go to the data-screen display through three bytes in the
// GenericSim block, which the host may also write.
#pragma once

#include "foundation/QN_Remember.h"
#include "panels/BasePanel.h"
#include "panels/CButtonClass.h"
#include "shm/PanelBlocks.h"

#include <cstddef>
#include <memory>

class DeviceContext;

class CDataScreen : public CBasePanel {
public:
    CDataScreen();
    ~CDataScreen() override;
    CDataScreen(const CDataScreen&) = delete;
    CDataScreen& operator=(const CDataScreen&) = delete;

    bool Initialise(const char* folder, int originY, int originX);
    bool SelectAircraftFit() override;
    // Takes the mouse whatever the lights-only switch says.
    void Update(MouseRecord* mouse);
    // Drawn on every paint, before the displays: what the bytes hold now is
    // what the data-screen display reads in this paint.
    void Draw(DeviceContext* dc);

    const unsigned char* GetInputBlock() const { return input_; }

private:
    // One byte's presses, held for the display: a value the panel wrote
    // stays until a paint has shown it, so a click shorter than a frame
    // still counts, and the byte is at 0 in at least one paint between two
    // presses, so each counts once. A value the host wrote is left alone.
    struct Pulse {
        unsigned char written = 0; // what the panel last wrote
        bool shown = true;         // a paint has read it since
        unsigned char waiting = 0; // a press not yet written: its value
        int presses = 0;           // how many of them (up and down)
    };
    // level: the value the byte keeps while its button stays pressed (0
    // for up and down, which show a press once).
    void Feed(Pulse& pulse, std::size_t byte, unsigned char pressed, unsigned char level);

    unsigned char* input_ = nullptr;
    Pulse pulses_[kDataScreenOutputSize];
    std::unique_ptr<CButtonClass> up_;
    std::unique_ptr<CButtonClass> down_;
    std::unique_ptr<CButtonClass> left_;
    std::unique_ptr<CButtonClass> right_;
    QN_Remember upPressed_;
    QN_Remember downPressed_;
    QN_Remember leftPressed_;
    QN_Remember rightPressed_;
};
