#include "foundation/TextFunctions.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

extern const char kTextFunctionsRevision[];
const char kTextFunctionsRevision[] = "%Z% TextFunctions QN2102:01 TextFunctions.cpp $Revision: 1.13 $";

// ---- Bounded writers ----------------------------------------------------------------------

char* SafeStrCopy(char* dst, const char* src, int len)
{
    if (!dst || !src || len < 0)
        return nullptr;
    if (len == 0)
        return dst;
    strncpy(dst, src, static_cast<size_t>(len - 1));
    dst[len - 1] = 0;
    return dst;
}

int SafeFormat(char* buf, int size, const char* format, ...)
{
    if (!buf || size <= 0)
        return 0;
    memset(buf, 0, static_cast<size_t>(size));
    va_list args;
    va_start(args, format);
    int count = vsnprintf(buf, static_cast<size_t>(size), format, args);
    va_end(args);
    if (count >= 0 && count < size)
        buf[count] = 0;
    else
        buf[size - 1] = 0;
    return count;
}

int FormatNoClear(char* buf, int max, const char* format, ...)
{
    if (!buf || max < 0)
        return 0;
    va_list args;
    va_start(args, format);
    // Room for max characters; the terminator at buf[max] is written either way.
    int count = vsnprintf(buf, static_cast<size_t>(max) + 1, format, args);
    va_end(args);
    buf[max] = 0;
    return count;
}

int FormatArgs(char* buf, size_t size, const char* format, va_list args)
{
    int count = vsnprintf(buf, size, format ? format : "", args);
    if (count < 0)
        buf[0] = 0;
    return count;
}

char* CopyTerminated(char* dst, const char* src, int len)
{
    if (!dst || !src || len < 0)
        return nullptr;
    strncpy(dst, src, static_cast<size_t>(len));
    if (strnlen(src, static_cast<size_t>(len)) == static_cast<size_t>(len))
        dst[len] = 0;
    return dst;
}

// ---- Comparison and tests ------------------------------------------------------------------

bool MatchStrings(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    char left[1000];
    char right[1000];
    SafeStrCopy(left, a, sizeof left);
    SafeStrCopy(right, b, sizeof right);
    RemoveSpaces(left);
    RemoveSpaces(right);
    return strcmp(left, right) == 0;
}

bool IsEmptyString(const char* text)
{
    return text && text[0] == 0;
}

bool IsTextEmpty(const char* text)
{
    return !text || text[0] == 0;
}

bool IsBlankLine(char* text)
{
    if (!text || text[0] == 0)
        return false;
    RemoveSpaces(text);
    if (text[0] == 0)
        return true;
    RemoveNewline(text);
    return false;
}

bool ContainsAnyOf(const char* text, const char* set)
{
    if (!text || !set)
        return false;
    for (int i = 0; i < 1023 && set[i]; ++i)
        if (strchr(text, set[i]))
            return true;
    return false;
}

int DigitValue(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

char BoolToChar(bool value)
{
    return value ? 'T' : 'F';
}

int HexToInt(const char* text)
{
    if (!text)
        return 0;
    if (strlen(text) > 18)
        return -1;
    if (const char* prefix = strstr(text, "0x"))
        text = prefix + 2;
    // Unsigned so that digits beyond the eighth wrap instead of overflowing.
    uint32_t result = 0;
    uint32_t weight = 1;
    for (size_t i = strlen(text); i-- > 0;) {
        char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else
            return -1;
        result += digit * weight;
        weight *= 16;
    }
    return static_cast<int>(result);
}

int StringKey(const char* text)
{
    if (!text)
        return -1;
    static const uint32_t kWeights[4] = {1u << 24, 1u << 16, 1u << 8, 1u};
    uint32_t key = 0;
    for (size_t i = 0; text[i]; ++i) {
        uint32_t value = static_cast<uint32_t>(static_cast<int>(static_cast<signed char>(text[i])));
        key += i < 4 ? value * kWeights[i] : value;
    }
    return static_cast<int>(key);
}

int BoundedStrLen(const char* text)
{
    return text ? static_cast<int>(strnlen(text, 10000)) : 0;
}

// ---- In-place editors ----------------------------------------------------------------------
// These compact the text where it stands, so any length is safe.

char* RemoveChar(char* text, char c)
{
    if (!text)
        return nullptr;
    char* out = text;
    for (const char* in = text; *in; ++in)
        if (*in != c)
            *out++ = *in;
    *out = 0;
    return text;
}

char* RemoveSpaces(char* text)
{
    return RemoveChar(text, ' ');
}

char* RemoveSpacesOutsideQuotes(char* text, int n)
{
    if (!text)
        return nullptr;
    if (strlen(text) > 1024)
        return nullptr;
    bool inside = false;
    char* out = text;
    for (int i = 0; i < n && text[i]; ++i) {
        char c = text[i];
        if (c == '"')
            inside = !inside;
        if (inside || c != ' ')
            *out++ = c;
    }
    *out = 0;
    return text;
}

char* CollapseRepeatedChar(char* text, char c)
{
    if (!text)
        return nullptr;
    char* out = text;
    char previous = 0;
    for (const char* in = text; *in; ++in) {
        char current = *in;
        if (!(current == c && previous == c))
            *out++ = current;
        previous = current;
    }
    *out = 0;
    return text;
}

char* CollapseRepeatedTabs(char* text)
{
    return CollapseRepeatedChar(text, '\t');
}

char* CutAtChar(char* text, char c)
{
    if (!text)
        return nullptr;
    if (char* p = strchr(text, c))
        *p = 0;
    return text;
}

char* RemoveNewline(char* text)
{
    return CutAtChar(text, '\n');
}

char* RemoveTrailingTab(char* text)
{
    if (!text)
        return nullptr;
    size_t len = strlen(text);
    if (len > 0 && text[len - 1] == '\t')
        text[len - 1] = 0;
    return text;
}

char* TrimTrailingSpaces(char* text)
{
    if (!text)
        return nullptr;
    size_t len = strlen(text);
    while (len > 0 && text[len - 1] == ' ')
        text[--len] = 0;
    return text;
}

char* SkipLeadingSpaces(char* text)
{
    if (!text)
        return nullptr;
    while (*text == ' ')
        ++text;
    return text;
}

char* ReplaceChar(char* text, char from, char to)
{
    if (!text)
        return nullptr;
    for (char* p = text; *p; ++p)
        if (*p == from)
            *p = to;
    return text;
}

char* TabsToSpaces(char* text)
{
    return ReplaceChar(text, '\t', ' ');
}

char* ReplaceCharWithUnderscore(char* text, char c)
{
    return ReplaceChar(text, c, '_');
}

char* UnderscoreToCamelCase(char* dst, const char* src)
{
    if (!dst || !src)
        return dst;
    // Written position never passes the read position, so dst may be src.
    char* out = dst;
    bool raise = false;
    for (const char* in = src; *in; ++in) {
        char c = *in;
        if (c == '_') {
            raise = true;
            continue;
        }
        // Only letters are raised: 32 off a digit or a mark would give a control character.
        if (raise && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
        raise = false;
        *out++ = c;
    }
    *out = 0;
    return dst;
}

// ---- Copy and extract ----------------------------------------------------------------------

char* CopyUpTo20(char* dst, const char* src)
{
    if (!dst || !src)
        return dst;
    for (int i = 0; i < 20 && src[i]; ++i)
        dst[i] = src[i];
    return dst;
}

void ReplaceAll(char* src, char* dst, const char* pattern, const char* replacement)
{
    if (!src || !dst || !pattern || !replacement)
        return;
    size_t patternLength = strlen(pattern);
    size_t replacementLength = strlen(replacement);
    // An empty pattern matches nowhere; searching for it would never advance.
    if (patternLength == 0) {
        memmove(dst, src, strlen(src) + 1);
        return;
    }
    const char* in = src;
    char* out = dst;
    while (const char* hit = strstr(in, pattern)) {
        size_t before = static_cast<size_t>(hit - in);
        memmove(out, in, before);
        out += before;
        memcpy(out, replacement, replacementLength);
        out += replacementLength;
        in = hit + patternLength;
    }
    memmove(out, in, strlen(in) + 1);
}

void RemoveSubstring(const char* src, char* dst, const char* pattern)
{
    if (!src || !dst || !pattern)
        return;
    const char* hit = strstr(src, pattern);
    if (!hit) {
        memmove(dst, src, strlen(src) + 1);
        return;
    }
    size_t before = static_cast<size_t>(hit - src);
    const char* rest = hit + strlen(pattern);
    memmove(dst, src, before);
    memmove(dst + before, rest, strlen(rest) + 1);
}

void ExtractRange(const char* start, const char* end, char* buf, int len)
{
    if (!buf || len <= 0)
        return;
    memset(buf, 0, static_cast<size_t>(len));
    // An end before the start would give a negative count.
    if (!start || !end || end < start)
        return;
    if (end - start < len)
        memcpy(buf, start, static_cast<size_t>(end - start));
}

void ExtractBetween(const char* text, const char* pattern, char* buf, int len)
{
    if (!buf || len <= 0)
        return;
    memset(buf, 0, static_cast<size_t>(len));
    if (!text || !pattern)
        return;
    const char* hit = strstr(text, pattern);
    if (!hit)
        return;
    const char* open = strchr(hit + strlen(pattern), '"');
    if (!open)
        return;
    const char* close = strchr(open + 1, '"');
    if (!close)
        return;
    ExtractRange(open + 1, close, buf, len);
}

void ExtractBetweenMarkers(const char* text, const char* first, const char* second, char* buf, int len)
{
    if (!buf || len <= 0)
        return;
    memset(buf, 0, static_cast<size_t>(len));
    if (!text || !first || !second)
        return;
    const char* begin = strstr(text, first);
    const char* end = strstr(text, second);
    if (!begin || !end)
        return;
    const char* mark = strchr(begin + strlen(first), '>');
    if (!mark)
        return;
    ExtractRange(mark + 1, end, buf, len);
}
