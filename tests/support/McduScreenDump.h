// An MCDU screen block as text, for tests and the test harness: each line as
// its 25 characters and, beneath, one colour letter per character.
//
// Colour letters by code: 4 g (computed), 8 y (temporary), 12 a (alert),
// 16 w (title/prompt), 20 c (entry), 24 m (mandatory), 28 p (constraint),
// 0 '.', any other '?'. Upper case for the large font. A character that
// is not printable shows as '.', the NUL of column 24 as ' '.
//
//   DumpMcduScreen(genericSim, 0) gives "T  <title>" / "   <colours>", then
//   for each row r "Lr <label>" / "   <colours>" and "Dr <data>" /
//   "   <colours>", then "S  <scratchpad text>", one per line.
//
//   AnsiMcduScreen(genericSim, side) gives the same lines as a terminal shows
//   them: title, label and data lines in turn, then the scratchpad, each 25
//   characters coloured with ANSI escapes (bold for the large font).
#pragma once

#include "shm/McduScreenBlock.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace mcdu_dump {

inline const unsigned char* SideBlock(const void* genericSim, int side)
{
    return static_cast<const unsigned char*>(genericSim) + McduScreenOffset(side);
}

inline char ColourLetter(unsigned char attribute)
{
    const bool large = (attribute & kMcduAttrLargeFont) != 0;
    char letter;
    switch (attribute & 0x1C) {
    case 0: return '.';
    case 4: letter = 'g'; break;
    case 8: letter = 'y'; break;
    case 12: letter = 'a'; break;
    case 16: letter = 'w'; break;
    case 20: letter = 'c'; break;
    case 24: letter = 'm'; break;
    case 28: letter = 'p'; break;
    default: return '?';
    }
    return large ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// The 25 characters of the line at an offset inside a side's block.
inline std::string LineText(const void* genericSim, int side, std::size_t lineOffset)
{
    const unsigned char* line = SideBlock(genericSim, side) + lineOffset;
    std::string text;
    for (int c = 0; c < kMcduScreenColumns; ++c) {
        const unsigned char ch = line[2 * c];
        text += ch == 0 ? ' ' : (ch >= 32 && ch < 127) ? static_cast<char>(ch) : '.';
    }
    return text;
}

inline std::string LineColours(const void* genericSim, int side, std::size_t lineOffset)
{
    const unsigned char* line = SideBlock(genericSim, side) + lineOffset;
    std::string colours;
    for (int c = 0; c < kMcduScreenColumns; ++c)
        colours += ColourLetter(line[2 * c + 1]);
    return colours;
}

inline std::string DataLine(const void* genericSim, int side, int row)
{
    return LineText(genericSim, side, McduDataLineOffset(row));
}

inline std::string LabelLine(const void* genericSim, int side, int row)
{
    return LineText(genericSim, side, McduLabelLineOffset(row));
}

inline std::string TitleLine(const void* genericSim, int side)
{
    return LineText(genericSim, side, kMcduTitleLine);
}

inline std::string ScratchpadText(const void* genericSim, int side)
{
    const char* text = reinterpret_cast<const char*>(SideBlock(genericSim, side) + kMcduScratchpadText);
    return std::string(text, strnlen(text, kMcduScratchpadTextSize));
}

inline std::string DumpMcduScreen(const void* genericSim, int side)
{
    std::string out;
    auto add = [&](const std::string& tag, std::size_t offset) {
        out += tag + LineText(genericSim, side, offset) + "\n";
        out += "   " + LineColours(genericSim, side, offset) + "\n";
    };
    add("T  ", kMcduTitleLine);
    for (int r = 0; r < kMcduScreenRows; ++r) {
        add("L" + std::to_string(r) + " ", McduLabelLineOffset(r));
        add("D" + std::to_string(r) + " ", McduDataLineOffset(r));
    }
    out += "S  " + ScratchpadText(genericSim, side) + "\n";
    return out;
}

// The ANSI escape that starts a character of the attribute's colour.
inline std::string AnsiColour(unsigned char attribute)
{
    const char* colour;
    switch (attribute & 0x1C) {
    case 4: colour = "32"; break;        // computed: green
    case 8: colour = "33"; break;        // temporary: yellow
    case 12: colour = "38;5;208"; break; // alert: amber
    case 16: colour = "37"; break;       // title/prompt: white
    case 20: colour = "36"; break;       // entry: cyan
    case 24: colour = "35"; break;       // mandatory: magenta
    case 28: colour = "95"; break;       // constraint: light magenta
    default: colour = "39"; break;
    }
    const bool large = (attribute & kMcduAttrLargeFont) != 0;
    return std::string("\x1b[") + (large ? "1;" : "0;") + colour + "m";
}

inline std::string AnsiLine(const void* genericSim, int side, std::size_t lineOffset)
{
    const unsigned char* line = SideBlock(genericSim, side) + lineOffset;
    const std::string text = LineText(genericSim, side, lineOffset);
    std::string out;
    std::string current;
    for (int c = 0; c < kMcduScreenColumns; ++c) {
        // An escape only where the colour changes.
        const std::string colour = AnsiColour(line[2 * c + 1]);
        if (colour != current)
            out += colour;
        current = colour;
        out += text[static_cast<std::size_t>(c)];
    }
    return out + "\x1b[0m";
}

inline std::vector<std::string> AnsiMcduScreen(const void* genericSim, int side)
{
    std::vector<std::string> lines;
    lines.push_back(AnsiLine(genericSim, side, kMcduTitleLine));
    for (int r = 0; r < kMcduScreenRows; ++r) {
        lines.push_back(AnsiLine(genericSim, side, McduLabelLineOffset(r)));
        lines.push_back(AnsiLine(genericSim, side, McduDataLineOffset(r)));
    }
    std::string scratchpad = ScratchpadText(genericSim, side);
    for (char& ch : scratchpad) {
        if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) >= 127)
            ch = '.';
    }
    scratchpad.resize(kMcduScreenColumns, ' ');
    lines.push_back("\x1b[1;37m" + scratchpad + "\x1b[0m");
    return lines;
}

}  // namespace mcdu_dump
