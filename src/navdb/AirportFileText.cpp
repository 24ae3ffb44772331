/*
 * Passes line reads to InputFileClass and copies paths with forward slashes.
 */
#include "navdb/AirportFileText.h"

#include "foundation/InputFileClass.h"

namespace airportfile {

bool ReadLine(InputFileClass& file, char* buf, int size)
{
    return file.ReadFromInputFile(buf, size);
}

std::string PortablePath(const char* path)
{
    // A null path gives an empty string.
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

} // namespace airportfile
