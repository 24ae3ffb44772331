// The panels' blocks in the GenericSim block: outputs (the panels write) and
// inputs (the host writes), as byte offsets from the block start for
// aircraft fits 7 to 9. Fits 10 to 13 move every output by
// kPanelOutputShift and every input by kPanelInputShift; no other fit has
// panel blocks. These offsets are the wire format shared with the host.
// Each block's own fields follow it, as offsets from the block start.
#pragma once

#include "shm/GenericSimLayout.h"

#include <cstddef>

constexpr std::size_t kPanelOutputShift = kGsPanelOutputShiftA320;
constexpr std::size_t kPanelInputShift = kGsPanelInputShiftA320;

// Landing gear (id 1): the first block of each kind.
constexpr std::size_t kLndGearOutput = kGsPanelOutputs;
constexpr std::size_t kLndGearOutputSize = 16;
constexpr std::size_t kLndGearInput = kGsPanelInputs;
constexpr std::size_t kLndGearInputSize = 23;
// Gear output block (the panel writes): byte offsets.
constexpr std::size_t kLndGearOutLeverUp = 3;        // copy of +14
constexpr std::size_t kLndGearOutCleared = 4;        // +4 to +6: 0 at every update
constexpr std::size_t kLndGearOutAutoBrake = 7;      // +7 to +9: buttons 3 to 5
constexpr std::size_t kLndGearOutButton6 = 10;
constexpr std::size_t kLndGearOutButton7 = 11;
constexpr std::size_t kLndGearOutAntiSkid = 12;      // 2 position bytes
constexpr std::size_t kLndGearOutLever = 14;         // 2 position bytes: up, down

// Gear input block (the host writes): byte offsets.
constexpr std::size_t kLndGearInBrakePressure2 = 0;
constexpr std::size_t kLndGearInBrakePressure = 1;
constexpr std::size_t kLndGearInLeverLight = 2;
constexpr std::size_t kLndGearInLeverHold = 3;
constexpr std::size_t kLndGearInButtonLamps = 4;  // top and bottom lamp of buttons 0 to 7
constexpr std::size_t kLndGearInLampTest = 20;

// EFIS control panels (ids 2, 3): + stride x side.
constexpr std::size_t kEfisCtlOutput = 75100;
constexpr std::size_t kEfisCtlOutputSize = 36;
constexpr std::size_t kEfisCtlInput = 74423;
constexpr std::size_t kEfisCtlInputSize = 18;
// EFIS control output block (the panel writes), per side.
constexpr std::size_t kNavOutHostDrives = 0;  // the host's takeover byte
constexpr std::size_t kNavOutBaroText = 3;    // char[5]: 4 characters and a terminator
constexpr std::size_t kNavOutBaroTextSize = 5;
constexpr std::size_t kNavOutBaro = 8;        // float: 1013.25 for STD, else hPa or inHg x 100
constexpr std::size_t kNavOutButtons = 12;    // 7 bytes: CSTR, WPT, VOR.D, NDB, ARPT, FD, LS
constexpr std::size_t kNavOutFd = 17;
constexpr std::size_t kNavOutMode = 20;       // int, mode knob position
constexpr std::size_t kNavOutRange = 24;      // int, range knob position
constexpr std::size_t kNavOutSwitch1 = 28;    // 2 bytes: ADF 1, 0; VOR 0, 1; OFF 0, 0
constexpr std::size_t kNavOutSwitch2 = 30;
constexpr std::size_t kNavOutInHgMode = 32;

// EFIS control input block (the host writes), per side.
constexpr std::size_t kNavInButtonLamps = 2;  // button i's lamp at 2 + 2i
constexpr std::size_t kNavInLampTest = 15;
constexpr std::size_t kNavInDark = 16;

// FCU (id 4).
constexpr std::size_t kFcuOutput = 75036;
constexpr std::size_t kFcuOutputSize = 64;
constexpr std::size_t kFcuInput = 74508;
constexpr std::size_t kFcuInputSize = 92;
// FCU output block (the panel writes): byte offsets.
constexpr std::size_t kFcuOutLocButton = 3;
constexpr std::size_t kFcuOutApprButton = 4;
constexpr std::size_t kFcuOutAp1Button = 5;
constexpr std::size_t kFcuOutAp2Button = 6;
constexpr std::size_t kFcuOutAthrButton = 7;
constexpr std::size_t kFcuOutSpdMachButton = 8;
constexpr std::size_t kFcuOutHdgTrkButton = 9;
constexpr std::size_t kFcuOutThirdButton = 12;
constexpr std::size_t kFcuOutAltExpedButton = 13;
constexpr std::size_t kFcuOutAltitudeEvent = 14;  // 0 none, 1 pushed, 2 pulled
constexpr std::size_t kFcuOutHeadingEvent = 15;   // 0, 1, 2, or 4 turned
constexpr std::size_t kFcuOutVsFpaEvent = 16;
constexpr std::size_t kFcuOutSpeedEvent = 17;
constexpr std::size_t kFcuOutSpeed = 18;     // uint16: knots below 400, else Mach x 1000
constexpr std::size_t kFcuOutHeading = 20;   // uint16, degrees
constexpr std::size_t kFcuOutAltitude = 22;  // uint16, hundreds of feet
constexpr std::size_t kFcuOutVsFpa = 24;     // int16: ft/min, or tenths of a degree
constexpr std::size_t kFcuOutTrkFpaMode = 26;
constexpr std::size_t kFcuOutSpeedText = 32;  // char[6] each
constexpr std::size_t kFcuOutHeadingText = 38;
constexpr std::size_t kFcuOutAltitudeText = 44;
constexpr std::size_t kFcuOutVsFpaText = 50;
constexpr std::size_t kFcuOutSpeedManaged = 56;
constexpr std::size_t kFcuOutHeadingManaged = 57;
constexpr std::size_t kFcuOutAltitudeManaged = 58;
constexpr std::size_t kFcuOutMachMode = 59;
constexpr std::size_t kFcuOutAltitude100Mode = 60;

// FCU input block (the host writes): byte offsets.
constexpr std::size_t kFcuInSpeedPresetSet = 0;
constexpr std::size_t kFcuInSpeedPreset = 4;  // float: knots from 1 up, else Mach
constexpr std::size_t kFcuInHeadingPresetSet = 8;
constexpr std::size_t kFcuInHeadingPreset = 12;  // float
constexpr std::size_t kFcuInAltitudePresetSet = 16;
constexpr std::size_t kFcuInAltitudePreset = 20;  // float, feet
constexpr std::size_t kFcuInFpaPresetSet = 24;
constexpr std::size_t kFcuInFpaPreset = 28;  // float, tenths of a degree
constexpr std::size_t kFcuInVsPresetSet = 32;
constexpr std::size_t kFcuInVsPreset = 36;  // float, ft/min
constexpr std::size_t kFcuInLocLamp = 43;
constexpr std::size_t kFcuInApprLamp = 44;
constexpr std::size_t kFcuInAltExpedLamp = 45;
constexpr std::size_t kFcuInSpeedManaged = 47;
constexpr std::size_t kFcuInHeadingManaged = 48;
constexpr std::size_t kFcuInAltitudeManaged = 49;
constexpr std::size_t kFcuInManagedSpeed = 56;  // int
constexpr std::size_t kFcuInPullSpeed = 60;     // int
constexpr std::size_t kFcuInSpeedTarget = 64;   // int, applied while non-zero
constexpr std::size_t kFcuInLampTest = 68;
constexpr std::size_t kFcuInBlank = 69;
constexpr std::size_t kFcuInAp1Lamp = 76;
constexpr std::size_t kFcuInAp2Lamp = 77;
constexpr std::size_t kFcuInAthrLamp = 78;
constexpr std::size_t kFcuInLeaveMach = 79;
constexpr std::size_t kFcuInEnterMach = 80;

// Glareshield panels (ids 5, 6): + stride x side.
constexpr std::size_t kGlareShieldOutput = 75172;
constexpr std::size_t kGlareShieldOutputSize = 8;
constexpr std::size_t kGlareShieldInput = 74459;
constexpr std::size_t kGlareShieldInputSize = 15;
// Glareshield output block (the panel writes), per side.
constexpr std::size_t kGlareOutHostDrives = 0;  // the host's takeover byte
constexpr std::size_t kGlareOutSideStick = 3;
constexpr std::size_t kGlareOutMasterWarn = 4;
constexpr std::size_t kGlareOutMasterCaut = 5;
constexpr std::size_t kGlareOutFcuButton = 6;
constexpr std::size_t kGlareOutGpwsGs = 7;  // not written for fits 10 to 13

// Glareshield input block (the host writes), per side.
constexpr std::size_t kGlareInSideStickTop = 0;
constexpr std::size_t kGlareInSideStickBottom = 1;
constexpr std::size_t kGlareInMasterWarnTop = 2;
constexpr std::size_t kGlareInMasterWarnBottom = 3;
constexpr std::size_t kGlareInMasterCautTop = 4;
constexpr std::size_t kGlareInMasterCautBottom = 5;
constexpr std::size_t kGlareInFcuButtonLamp = 6;  // read while the host drives
constexpr std::size_t kGlareInGpwsGsTop = 8;
constexpr std::size_t kGlareInGpwsGsBottom = 9;
constexpr std::size_t kGlareInAutoLand = 10;
constexpr std::size_t kGlareInLampTest = 12;

// Data screen (id 7): outputs only, which the data-screen display reads.
constexpr std::size_t kDataScreenOutput = kGsDataScreenInputs;
constexpr std::size_t kDataScreenOutputSize = 3;
// The three bytes, from the start of the panel's block.
// The panel (or the host) writes them, the display only reads them: up and
// down count on a rise, the step on a change.
constexpr std::size_t kDataScreenUp = 0;    // 1 from a press of the up button until a paint showed it
constexpr std::size_t kDataScreenDown = 1;  // the same for the down button
constexpr std::size_t kDataScreenStep = 2;  // kDataScreenStepRight or kDataScreenStepLeft from the press to the release; else 0
constexpr unsigned char kDataScreenStepRight = 1;
constexpr unsigned char kDataScreenStepLeft = 255;

// Clock (id 8).
constexpr std::size_t kClockOutput = 75188;
constexpr std::size_t kClockOutputSize = 16;
constexpr std::size_t kClockInput = 74489;
constexpr std::size_t kClockInputSize = 19;
// Clock output block (the panel writes): byte offsets.
constexpr std::size_t kClockOutDotsOnGreen = 3;
constexpr std::size_t kClockOutDotsTrue = 4;
constexpr std::size_t kClockOutCagePulled = 5;
constexpr std::size_t kClockOutBaro = 8;  // int, hPa
constexpr std::size_t kClockOutDmcKnob = 12;
constexpr std::size_t kClockOutEcamKnob = 13;  // the ECAM/ND transfer selector

// Clock input block (the host writes): byte offsets.
constexpr std::size_t kClockInDotsOnGreenLamp = 0;
// DotsTrue's bottom lamp; the panel writes the button's state back here.
constexpr std::size_t kClockInDotsTrueLamp = 1;
constexpr std::size_t kClockInUtcText = 2;    // 6 characters
constexpr std::size_t kClockInLeftText = 9;   // 2 characters
constexpr std::size_t kClockInRightText = 11;  // 2 characters
constexpr std::size_t kClockInLampTest = 14;
constexpr std::size_t kClockInCageReset = 16;

// EFIS display-management panels (ids 9, 10): + stride x side.
constexpr std::size_t kEfisDmcOutput = 75204;
constexpr std::size_t kEfisDmcOutputSize = 8;
constexpr std::size_t kEfisDmcInput = 74600;
constexpr std::size_t kEfisDmcInputSize = 2;
// Output block of one side (the panel writes): byte offsets. Bytes 0 to 2
// are the host's.
constexpr std::size_t kEfisDmcOutResetToggle = 3;
// The same byte, as the display manager reads it: non-zero transfers the
// side's PFD to its ND.
constexpr std::size_t kEfisDmcOutPfdNdTransfer = kEfisDmcOutResetToggle;
constexpr std::size_t kEfisDmcOutFirstDuOut = 4;
constexpr std::size_t kEfisDmcOutSecondDuOut = 5;
constexpr std::size_t kEfisDmcOutGpwsGs = 6;
constexpr std::size_t kEfisDmcOutKnob = 7;

// Input block of one side (the host writes).
constexpr std::size_t kEfisDmcInGpwsTopLamp = 0;
constexpr std::size_t kEfisDmcInGpwsBottomLamp = 1;

// Where a panel's two blocks lie for one aircraft fit.
struct PanelBlockPlace {
    std::size_t output = 0;
    std::size_t input = 0;
    bool secondSet = false;  // fits 10 to 13
};

// The blocks of a panel whose fit 7-9 offsets are given; false (and `place`
// untouched) for a fit outside 7..13.
constexpr bool PanelBlocksForFit(int fit, std::size_t output, std::size_t input, PanelBlockPlace& place)
{
    if (fit >= 7 && fit <= 9) {
        place = {output, input, false};
        return true;
    }
    if (fit >= 10 && fit <= 13) {
        place = {output + kPanelOutputShift, input + kPanelInputShift, true};
        return true;
    }
    return false;
}
