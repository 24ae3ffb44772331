// The record that the start-up viewer program ("Ossary") reads, as byte
// offsets from the record's start. ViewInitialise writes it wherever it is
// pointed; in this system it lies in the GenericSim block (kGsViewerRecord).
#pragma once

#include <cstddef>

namespace ViewerRecord {
constexpr std::size_t kErrorCount = 0;
constexpr std::size_t kMessageCount = 4;
constexpr std::size_t kCaption = 8;         // char[50]
constexpr std::size_t kText = 58;           // char[512]
constexpr std::size_t kState = 572;
constexpr std::size_t kStatusText[4] = {576, 1088, 1600, 2112}; // char[512] each
constexpr std::size_t kErrorText[3] = {2624, 3136, 3648};       // char[512] each
constexpr int kCaptionSize = 50;
constexpr int kTextSize = 512;
constexpr std::size_t kSize = 4160;
} // namespace ViewerRecord
