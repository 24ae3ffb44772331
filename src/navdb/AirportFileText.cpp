#include "navdb/AirportFileText.h"

#include "foundation/InputFileClass.h"

namespace airportfile {

bool ReadLine(InputFileClass& file, char* buf, int size)
{
    if (!file.ReadFromInputFile(buf, size))
        return false;
    buf[size - 1] = 0;
    size_t n = strlen(buf);
    if (n + 1 < static_cast<size_t>(size) || buf[n - 1] == '\n')
        return true;
    // Line longer than the buffer: drop its remainder.
    char rest[256];
    while (file.ReadFromInputFile(rest, sizeof rest)) {
        size_t m = strlen(rest);
        if (m > 0 && rest[m - 1] == '\n')
            break;
    }
    return true;
}

std::string PortablePath(const char* path)
{
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

} // namespace airportfile
