// The STATUS page's layout of the SD data block: a selector, then one of two
// records. The host sends them one at a time; the page keeps the last of each.
#pragma once

#include <cstddef>

struct SdStatusFields {
    static constexpr std::size_t kSelector = 0; // int; 0 INOP SYS record, 1 content record
    static constexpr std::size_t kRecord = 8;
    static constexpr int kInopSelector = 0;
    static constexpr int kContentSelector = 1;
};

// The inoperative-systems column.
struct StatusInopRecord {
    static constexpr std::size_t kSize = 420;
    static constexpr int kEntries = 16;
    static constexpr std::size_t kTextSize = 16;

    static constexpr std::size_t kCount = 0;      // uint16
    static constexpr std::size_t kShownPage = 6;  // uint16; the top line shows on page 0 only
    static constexpr std::size_t kLastPage = 8;   // uint16
    static constexpr std::size_t kTopLineFlag = 12; // int
    static constexpr std::size_t kTopLineText = 16; // char[16]
    static constexpr std::size_t kTopLineColour = 32; // int; 1 red, 2 amber, else cyan
    static constexpr std::size_t kEntryShown = 40;  // int, + kEntryStride x i
    static constexpr std::size_t kEntryText = 44;   // char[16], + kEntryStride x i
    static constexpr std::size_t kEntryStride = 24;
};

// The left column's case numbers and the cancelled cautions.
struct StatusContentRecord {
    static constexpr std::size_t kSize = 208;
    static constexpr int kCancelledTexts = 5;
    static constexpr std::size_t kCancelledTextSize = 24;
    static constexpr int kProcedureLines = 12;
    static constexpr int kInfoLines = 5;

    static constexpr std::size_t kCancelledText = 0; // char[24], + kCancelledTextSize x k
    static constexpr std::size_t kLimitationCase = 120;   // int
    static constexpr std::size_t kProcedureCase = 124;    // int
    static constexpr std::size_t kInformationCase = 128;  // int
    static constexpr std::size_t kApproachCase = 136;     // int; 1 CAT 1, 2 CAT 2, 3 CAT 3 SINGLE
    static constexpr std::size_t kSelectionCase = 140;    // int; the procedure case the selection is for
    static constexpr std::size_t kSelectionValid = 144;   // uint8
    static constexpr std::size_t kProcedureShown = 145;   // uint8 x 12
    static constexpr std::size_t kAlternateLaw = 160;     // uint8
    static constexpr std::size_t kProtectionLost = 161;   // uint8
    static constexpr std::size_t kInfoShown = 162;        // uint8 x 5
};
