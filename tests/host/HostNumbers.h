// Numbers in host commands, read whole: a script with a typo fails as a usage
// error instead of writing a part of what it meant.
#pragma once

#include "HostErrors.h"

#include <cerrno>
#include <cstdlib>
#include <string>

// Decimal, or hexadecimal with 0x.
inline long long Integer(const std::string& text)
{
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || end == text.c_str() || *end != '\0')
        throw UsageError("not a number: " + text);
    return value;
}

inline double Real(const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0')
        throw UsageError("not a number: " + text);
    return value;
}
