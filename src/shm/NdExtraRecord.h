// The host's extra map record (ND common block, GS+73456): a kind byte and a
// payload, one kind a frame. Kinds 1 and 2 carry a symbol, the line kinds a
// line; each kind has its own slot in the ND. Read fields by offset with
// ReadAt/ReadTextAt.
#pragma once

#include <cstddef>

// An extra symbol with its label and up to four route waypoints joined to it.
struct ExtraSymbolPayload {
    static constexpr std::size_t kSize = 28;

    static constexpr std::size_t kShown = 0;       // byte
    static constexpr std::size_t kSymbolKind = 1;  // byte
    static constexpr std::size_t kLabel = 2;       // char[10], drawn cyan
    static constexpr std::size_t kLabelSize = 10;
    static constexpr std::size_t kLongitude = 12;  // float deg
    static constexpr std::size_t kLatitude = 16;   // float deg
    static constexpr std::size_t kLinks = 20;      // u16 x 4: Unique Ids of route waypoints, 0 none
    static constexpr int kLinkCount = 4;

    unsigned char raw[kSize];
};
static_assert(sizeof(ExtraSymbolPayload) == ExtraSymbolPayload::kSize);

// An extra line between two positions, with a label.
struct ExtraLinePayload {
    static constexpr std::size_t kSize = 32;

    static constexpr std::size_t kShown = 0;            // byte
    static constexpr std::size_t kLabel = 1;            // char[11]
    static constexpr std::size_t kLabelSize = 11;
    static constexpr std::size_t kFirstLongitude = 12;  // float deg
    static constexpr std::size_t kFirstLatitude = 16;   // float deg
    static constexpr std::size_t kSecondLongitude = 20; // float deg
    static constexpr std::size_t kSecondLatitude = 24;  // float deg
    static constexpr std::size_t kRadial = 28;          // int deg: the FIX INFO radial as entered

    unsigned char raw[kSize];
};
static_assert(sizeof(ExtraLinePayload) == ExtraLinePayload::kSize);

struct NdExtraRecord {
    static constexpr std::size_t kSize = 48;

    static constexpr std::size_t kKind = 0;     // byte
    static constexpr std::size_t kPayload = 8;  // ExtraSymbolPayload or ExtraLinePayload

    // Symbol kinds: kind 1 fills symbol slot 0, kind 2 slot 1.
    static constexpr int kFirstSymbolKind = 1;
    static constexpr int kSymbolSlots = 2;
    // Line kinds 5-7, 9-11, 13-15 and 17-19 fill line slot [kind] of 25.
    static constexpr int kLineSlots = 25;
    static constexpr bool IsLineKind(int kind)
    {
        return kind >= 5 && kind <= 19 && kind % 4 != 0;
    }

    unsigned char raw[kSize];
};
static_assert(sizeof(NdExtraRecord) == NdExtraRecord::kSize);
static_assert(NdExtraRecord::kPayload + ExtraLinePayload::kSize <= NdExtraRecord::kSize);
