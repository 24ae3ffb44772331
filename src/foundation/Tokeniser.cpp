#include "foundation/TextFunctions.h"

#include <cstring>

extern const char kTokeniserRevision[];
const char kTokeniserRevision[] = "%Z% TextFunctions QN2102:03 Tokeniser.cpp $Revision: 1.1 $";

namespace {

// strtok_r keeps the position with the pass, so passes cannot disturb one another.
// A negative limit means none.
int TokeniseUpTo(char* text, const char* delimiters, char** tokens, int max)
{
    if (!text || !delimiters || !tokens)
        return 0;
    char* save = nullptr;
    tokens[0] = strtok_r(text, delimiters, &save);
    // With a limit of 0 the array has one slot only; slot 0 still counts.
    if (max == 0)
        return 1;
    int i = 1;
    for (;;) {
        tokens[i] = strtok_r(nullptr, delimiters, &save);
        if (!tokens[i] || (max > 0 && i >= max))
            break;
        ++i;
    }
    return i;
}

int SplitUpTo(char* text, const char* separator, char** pieces, int max)
{
    if (!text || !separator || !pieces)
        return 0;
    const char c = separator[0];
    pieces[0] = text;
    int count = 1;
    for (char* p = text; *p && (max < 0 || count <= max); ++p) {
        if (*p == c) {
            *p = 0;
            pieces[count++] = p + 1;
        }
    }
    return count;
}

} // namespace

int Tokenise(char* text, const char* delimiters, char** tokens, int max)
{
    if (max < 0)
        return 0;
    return TokeniseUpTo(text, delimiters, tokens, max);
}

int TokeniseAll(char* text, const char* delimiters, char** tokens)
{
    return TokeniseUpTo(text, delimiters, tokens, -1);
}

int TokeniseAllWrapper(char* text, const char* delimiters, char** tokens)
{
    return TokeniseAll(text, delimiters, tokens);
}

int SplitAtChar(char* text, const char* separator, char** pieces, int max)
{
    if (max < 0)
        return 0;
    return SplitUpTo(text, separator, pieces, max);
}

int SplitAtCharAll(char* text, const char* separator, char** pieces)
{
    return SplitUpTo(text, separator, pieces, -1);
}
