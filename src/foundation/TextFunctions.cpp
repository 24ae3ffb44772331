#include "foundation/TextFunctions.h"

#include "foundation/ConfigControl.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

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
    if (!buf)
        return 0;
    if (size <= 0)
        return 0;
    memset(buf, 0, static_cast<size_t>(size));
    va_list args;
    va_start(args, format);
    int count = vsnprintf(buf, static_cast<size_t>(size), format, args);
    va_end(args);
    if (count < 0 || count >= size)
        buf[size - 1] = 0;
    return count;
}

void TextFunctionsRevisions()
{
    ConfigControl::BeginComponent("Text Functions ");
    ReportRevisionString("%Z% TextFunctions QN2102:00 TextFunctions.h $Revision: 1.9 $");
    ReportRevisionString("%Z% TextFunctions QN2102:01 TextFunctions.cpp $Revision: 1.12 $");
    ConfigControl::EndComponent();
}
