// The panels' blocks in the GenericSim block: outputs (the panels write) and
// inputs (the host writes), as byte offsets from the block start for
// aircraft fits 7 to 9. Fits 10 to 13 move every output by
// kPanelOutputShift and every input by kPanelInputShift; no other fit has
// panel blocks. These offsets are the wire format shared with the host.
#pragma once

#include <cstddef>

constexpr std::size_t kPanelOutputShift = 52184;
constexpr std::size_t kPanelInputShift = 52200;

// Landing gear (id 1).
constexpr std::size_t kLndGearOutput = 75020;
constexpr std::size_t kLndGearOutputSize = 16;
constexpr std::size_t kLndGearInput = 74400;
constexpr std::size_t kLndGearInputSize = 23;

// EFIS control panels (ids 2, 3): + stride x side.
constexpr std::size_t kEfisCtlOutput = 75100;
constexpr std::size_t kEfisCtlOutputSize = 36;
constexpr std::size_t kEfisCtlInput = 74423;
constexpr std::size_t kEfisCtlInputSize = 18;

// FCU (id 4).
constexpr std::size_t kFcuOutput = 75036;
constexpr std::size_t kFcuOutputSize = 64;
constexpr std::size_t kFcuInput = 74508;
constexpr std::size_t kFcuInputSize = 92;

// Glareshield panels (ids 5, 6): + stride x side.
constexpr std::size_t kGlareShieldOutput = 75172;
constexpr std::size_t kGlareShieldOutputSize = 8;
constexpr std::size_t kGlareShieldInput = 74459;
constexpr std::size_t kGlareShieldInputSize = 15;

// Data screen (id 7): outputs only.
constexpr std::size_t kDataScreenOutput = 75220;
constexpr std::size_t kDataScreenOutputSize = 3;

// Clock (id 8).
constexpr std::size_t kClockOutput = 75188;
constexpr std::size_t kClockOutputSize = 16;
constexpr std::size_t kClockInput = 74489;
constexpr std::size_t kClockInputSize = 19;

// EFIS display-management panels (ids 9, 10): + stride x side.
constexpr std::size_t kEfisDmcOutput = 75204;
constexpr std::size_t kEfisDmcOutputSize = 8;
constexpr std::size_t kEfisDmcInput = 74600;
constexpr std::size_t kEfisDmcInputSize = 2;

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
