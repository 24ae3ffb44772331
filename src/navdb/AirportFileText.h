// Small text helpers shared by the airport and runway readers: bounded line
// reading and in-place field splitting without per-line allocation.
#pragma once

#include <cstring>
#include <string>

class InputFileClass;

namespace airportfile {

// Next line of the file into buf (size bytes, terminated); a longer line is
// cut, and its rest never turns into a line of its own.
bool ReadLine(InputFileClass& file, char* buf, int size);

// Windows folder separators of stored paths become '/'.
std::string PortablePath(const char* path);

// Cuts the text at its first line end (LF, or the CR of a CR LF file).
inline void CutAtLineEnd(char* text)
{
    text[strcspn(text, "\r\n")] = 0;
}

// Splits in place at sep into at most maxFields pieces (empty pieces count);
// the last piece keeps the rest of the text.
inline int SplitFields(char* text, char sep, char** fields, int maxFields)
{
    int n = 0;
    fields[n++] = text;
    for (char* p = text; *p && n < maxFields; ++p) {
        if (*p == sep) {
            *p = 0;
            fields[n++] = p + 1;
        }
    }
    return n;
}

// Splits in place into words separated by runs of spaces; at most maxWords.
inline int SplitWords(char* text, char** words, int maxWords)
{
    int n = 0;
    char* p = text;
    while (n < maxWords) {
        while (*p == ' ')
            ++p;
        if (!*p)
            break;
        words[n++] = p;
        while (*p && *p != ' ')
            ++p;
        if (!*p)
            break;
        *p++ = 0;
    }
    return n;
}

// Copies src without its spaces into dst of dstSize bytes (cut, terminated).
inline void CopyWithoutSpaces(char* dst, const char* src, int dstSize)
{
    int n = 0;
    for (; *src && n < dstSize - 1; ++src)
        if (*src != ' ')
            dst[n++] = *src;
    dst[n] = 0;
}

// Equal after removing every space from both, each cut at 999 characters:
// the rule of MatchStrings, without its work-buffer copies.
inline bool EqualIgnoringSpaces(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    const char* ea = a + strnlen(a, 999);
    const char* eb = b + strnlen(b, 999);
    for (;;) {
        while (a < ea && *a == ' ')
            ++a;
        while (b < eb && *b == ' ')
            ++b;
        if (a == ea || b == eb)
            return a == ea && b == eb;
        if (*a++ != *b++)
            return false;
    }
}

} // namespace airportfile
