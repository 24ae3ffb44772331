// One line of ECAM text: up to 24 character cells on a fixed pitch in the
// ECAM font, coloured by a code, with an optional indent or centring, an
// underlined first word, a frame round the rest of the line, and the "..."
// rule that puts the part after the dots flush right.
#pragma once

#include "display/CBaseDisplayItem.h"

#include <cstdint>

// The record in which the host writes one ECAM text line into the shared
// memory (32 bytes, little-endian).
struct EcamLineRecord {
    char text[24];         // NUL-terminated; at most 23 characters are used
    uint8_t flags;         // EcamLineFlag bits
    uint8_t unused[3];
    int32_t colour;        // EcamLineColour code
};
static_assert(sizeof(EcamLineRecord) == 32, "EcamLineRecord is 32 bytes on the wire");

enum EcamLineFlag : uint8_t {
    kEcamLineIndent = 0x01,    // one character cell in
    kEcamLineUnderline = 0x02, // under the first word
    kEcamLineFrame = 0x04,     // round the text after the first space
    kEcamLineCentre = 0x80,    // centred in the cells
};

enum EcamLineColour : int32_t {
    kEcamRed = 1,
    kEcamAmber = 2,
    kEcamCyan = 3,
    kEcamGreen = 4,
    kEcamWhite = 5,
    kEcamMagenta = 6,
};

class DisplayEcamLine : public CBaseDisplayItem {
public:
    static constexpr int kMaxCharacters = 24;
    static constexpr int kFont = kFontEcam;
    static constexpr int kMaxDots = 50;

    DisplayEcamLine();
    ~DisplayEcamLine() override;

    void Layout() override;

    // Takes effect at the next placement.
    void SetLength(int characters);
    void SetBackground(COLORREF colour);

    void DrawRecord(const EcamLineRecord* line, COLORREF secondColour);
    // Cyan as the second colour.
    void Draw(const EcamLineRecord* line);
    void DrawText(const char* text, int colourCode);
    void DrawTextFlagged(const char* text, uint8_t flags, int colourCode);

    // -1 without a context.
    static int GetLineHeight(CBaseDisplay* context);

    // Text and line (underline, frame) colours of a colour code.
    static COLORREF TextColourOf(int colourCode);
    static COLORREF LineColourOf(int colourCode);

    // What the layout computed, for the owners and tests.
    bool IsLaidOut() const { return laidOut_; }
    int GetCharacters() const { return characters_; }
    int GetCellCount() const { return cellCount_; }
    int GetPitch() const { return pitch_; }
    int GetTextHeight() const { return textHeight_; }
    int GetRightTextLimit() const { return rightTextLimit_; }
    DisplayPoint GetCell(int i) const;

private:
    bool laidOut_ = false;
    bool fillBackground_ = false;
    COLORREF backgroundColour_ = 0;
    int rightTextLimit_ = 0;
    int indent_ = 0;
    int characters_ = kMaxCharacters;
    int cellCount_ = kMaxCharacters; // the characters at the last layout
    int lineWidth_ = 0;
    int widthOfW_ = 0;
    int textHeight_ = 0;
    int pitch_ = 0;
    int underlineOffset_ = 0;
    DisplayPoint cells_[kMaxCharacters] = {};
    TextItem textItem_;
};
