#include "foundation/TextFunctions.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

extern const char kTextFilesRevision[];
const char kTextFilesRevision[] = "%Z% TextFunctions QN2102:05 TextFiles.cpp $Revision: 1.1 $";

namespace {

// Paths may come with either separator: Windows-style names from the settings file, or the
// program's own path here.
bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

char* StripFileName(char* path)
{
    if (!path)
        return nullptr;
    char* last = nullptr;
    for (char* p = path; *p; ++p)
        if (IsSeparator(*p))
            last = p;
    if (last)
        *last = 0;
    return path;
}

char* GetProgramDirectory(char* buf, int size)
{
    if (!buf || size <= 0)
        return nullptr;
    ssize_t length = readlink("/proc/self/exe", buf, static_cast<size_t>(size - 1));
    if (length < 0) {
        buf[0] = 0;
        return nullptr;
    }
    buf[length] = 0;
    // A program here has no ".exe"; its folder ends at the last separator of the whole path.
    char* end = strstr(buf, ".exe");
    if (!end)
        end = buf + length;
    for (char* p = end; p > buf;) {
        --p;
        if (IsSeparator(*p)) {
            *p = 0;
            break;
        }
    }
    return buf;
}

bool ReadWholeLine(std::FILE* file, char* out, int size)
{
    if (!file || !out || size < 2)
        return false;
    // fgets writes its terminator right after what it read: only a full
    // buffer puts it in the last byte.
    out[size - 1] = 1;
    if (!std::fgets(out, size, file))
        return false;
    if (out[size - 1] == 0 && out[size - 2] != '\n') {
        int c;
        while ((c = std::getc(file)) != EOF && c != '\n') {
        }
    }
    return true;
}
