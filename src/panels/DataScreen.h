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
    void Draw(DeviceContext* dc);

    const unsigned char* GetInputBlock() const { return input_; }

private:
    unsigned char* input_ = nullptr;
    std::unique_ptr<CButtonClass> up_;
    std::unique_ptr<CButtonClass> down_;
    std::unique_ptr<CButtonClass> left_;
    std::unique_ptr<CButtonClass> right_;
    QN_Remember upPressed_;
    QN_Remember downPressed_;
    QN_Remember leftPressed_;
    QN_Remember rightPressed_;
};
