// The TCAS feed of one side (shm/NdFmBlock.h, bytes 52..119), written by the
// host: the traffic display's status bytes and one intruder a frame, with
// the intruder's slot index. Read fields by offset with ReadAt/ReadTextAt.
#pragma once

#include <cstddef>

// One TCAS intruder.
struct TcasIntruder {
    static constexpr std::size_t kSize = 48;

    static constexpr std::size_t kPresent = 0;           // byte: skipped when 0
    static constexpr std::size_t kState = 4;             // int: drawn only when 0 or 5
    static constexpr std::size_t kLabel = 8;             // char[9], no terminator needed
    static constexpr std::size_t kLabelSize = 9;
    static constexpr std::size_t kClimbing = 17;         // byte: up arrow
    static constexpr std::size_t kDescending = 18;       // byte: down arrow (only when not climbing)
    static constexpr std::size_t kRelativeAltitude = 22; // int16, hundreds of ft, positive above
    static constexpr std::size_t kLatitude = 24;         // float deg
    static constexpr std::size_t kLongitude = 28;        // float deg
    static constexpr std::size_t kVectorLatitude = 32;   // float deg, the vector's end
    static constexpr std::size_t kVectorLongitude = 36;  // float deg
    static constexpr std::size_t kThreatClass = 40;      // int: 0..3 a symbol, 1 and 2 threats

    unsigned char raw[kSize];
};
static_assert(sizeof(TcasIntruder) == TcasIntruder::kSize);

struct TcasFeed {
    static constexpr std::size_t kSize = 68;

    static constexpr std::size_t kVectorsShown = 2;  // byte: vector lines, labels, index row
    static constexpr std::size_t kTrafficShown = 3;  // byte: no intruder drawn when 0
    static constexpr std::size_t kTaOnly = 4;        // byte: "TA ONLY"
    static constexpr std::size_t kTcasMode = 6;      // byte: "TCAS:REDUCE RANGE" / "TCAS:CHANGE MODE"
    static constexpr std::size_t kThreatOnly = 8;    // byte: draw only after a threat was met
    static constexpr std::size_t kDisplayMode = 12;  // int: 0, 4 as sent; 1 class 1 as 2; else none
    static constexpr std::size_t kIndex = 16;        // int: slot 0..8 of the intruder below
    static constexpr std::size_t kIntruder = 20;     // TcasIntruder

    // The status bytes 2..8 that each ND keeps of its own side's feed.
    static constexpr std::size_t kStatusBytes = 2;
    static constexpr std::size_t kStatusBytesSize = 7;

    static constexpr int kIntruderSlots = 9;

    const TcasIntruder* Intruder() const { return reinterpret_cast<const TcasIntruder*>(raw + kIntruder); }

    unsigned char raw[kSize];
};
static_assert(sizeof(TcasFeed) == TcasFeed::kSize);
static_assert(TcasFeed::kIntruder + TcasIntruder::kSize == TcasFeed::kSize);
