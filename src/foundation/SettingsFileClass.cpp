#include "foundation/SettingsFileClass.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% SettingsFile QN2110:02 SettingsFileClass.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SettingsFileClass QN2110:01 SettingsFileClass.cpp $Revision: 1.4 $";

const char* const kReadLocation = "SettingsFileClass::ReadFromSettingsFile";
const char* const kWriteLocation = "SettingsFileClass::WriteToSettingsFile";

} // namespace

SettingsFileClass::SettingsFileClass() = default;

SettingsFileClass::SettingsFileClass(const char* fileName, int mode)
{
    Open(fileName, mode);
}

SettingsFileClass::SettingsFileClass(const std::string& fileName, int mode)
{
    Open(fileName.c_str(), mode);
}

SettingsFileClass::~SettingsFileClass()
{
    Close();
}

void SettingsFileClass::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "SettingsFileClass", {kRevisionHeader, kRevisionSource});
}

bool SettingsFileClass::Open(const std::string& fileName, int mode)
{
    return Open(fileName.c_str(), mode);
}

bool SettingsFileClass::Open(const char* fileName, int mode)
{
    RegisterRevisions();
    // Whatever the new name and mode, the file held so far is closed.
    Close();
    if (!fileName || !*fileName || mode < Read || mode > Append)
        return false;
    SafeStrCopy(fileName_, fileName, sizeof fileName_);
    switch (mode) {
    case Read:
        OpenFileForReading();
        break;
    case Write:
        OpenFileForWriting();
        break;
    case ReadWrite:
        OpenFileForReadWrite();
        break;
    default:
        OpenFileForAppending();
        break;
    }
    return open_;
}

bool SettingsFileClass::OpenFileForReading()
{
    return OpenStream("r", "SettingsFileClass::OpenFileForReading");
}

bool SettingsFileClass::OpenFileForWriting()
{
    return OpenStream("w", "SettingsFileClass::OpenFileForWriting");
}

bool SettingsFileClass::OpenFileForReadWrite()
{
    return OpenStream("r+", "SettingsFileClass::OpenFileForReadWrite");
}

bool SettingsFileClass::OpenFileForAppending()
{
    return OpenStream("a", "SettingsFileClass::OpenFileForAppending");
}

bool SettingsFileClass::OpenStream(const char* streamMode, const char* location)
{
    errno = 0;
    file_ = fopen(fileName_, streamMode);
    if (!file_) {
        SetErrorDetail(location, strerror(errno), fileName_);
        open_ = false;
        return false;
    }
    open_ = true;
    return true;
}

void SettingsFileClass::Close()
{
    if (file_)
        fclose(file_);
    file_ = nullptr;
    open_ = false;
}

void SettingsFileClass::Flush()
{
    if (file_)
        fflush(file_);
}

bool SettingsFileClass::Rewind()
{
    if (!file_)
        return false;
    return fseek(file_, 0L, SEEK_SET) == 0;
}

const char* SettingsFileClass::GetFileName()
{
    SafeStrCopy(nameCopy_, fileName_, sizeof nameCopy_);
    return nameCopy_;
}

bool SettingsFileClass::ReadFailed(char* out, int size)
{
    if (out && size > 0)
        out[0] = 0;
    if (!open_ || !file_)
        SetErrorDetail(kReadLocation, "File is not opened", fileName_);
    else
        SetErrorDetail(kReadLocation, "NULL read from file", fileName_);
    return false;
}

bool SettingsFileClass::ReadFromSettingsFile(char* out, int length)
{
    if (!out || length <= 0)
        return false;
    if (!open_ || !file_ || !ReadWholeLine(file_, readBuffer_, sizeof readBuffer_))
        return ReadFailed(out, length);
    SafeStrCopy(out, readBuffer_, length);
    return true;
}

bool SettingsFileClass::ReadFromSettingsFile(char* out, long size)
{
    if (size > INT_MAX)
        size = INT_MAX;
    return ReadDirect(out, static_cast<int>(size));
}

bool SettingsFileClass::ReadDirect(char* out, int size)
{
    if (!out || size <= 0)
        return false;
    // A line needs room for at least one character besides the terminator.
    if (size == 1) {
        out[0] = 0;
        return false;
    }
    if (!open_ || !file_ || !ReadWholeLine(file_, out, size))
        return ReadFailed(out, size);
    return true;
}

bool SettingsFileClass::ReadFromSettingsFile(std::string& out)
{
    bool ok = ReadDirect(stagingBuffer_, sizeof stagingBuffer_);
    out = stagingBuffer_;
    return ok;
}

bool SettingsFileClass::WriteToSettingsFile(const char* text)
{
    if (!open_ || !file_) {
        SetErrorDetail(kWriteLocation, "File is not opened", fileName_);
        return false;
    }
    if (fputs(text ? text : "", file_) == EOF) {
        SetErrorDetail(kWriteLocation, "EOF Error On writing", fileName_);
        return false;
    }
    return true;
}

bool SettingsFileClass::WriteLine(const char* text)
{
    if (!WriteToSettingsFile(text))
        return false;
    return WriteToSettingsFile("\n");
}

bool SettingsFileClass::WriteLine(const std::string& text)
{
    return WriteLine(text.c_str());
}

bool SettingsFileClass::WriteFormatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatArgs(formatBuffer_, sizeof formatBuffer_, format, args);
    va_end(args);
    return WriteLine(formatBuffer_);
}

bool SettingsFileClass::WriteBool(const char* name, bool value)
{
    SafeFormat(formatBuffer_, sizeof formatBuffer_, "%s = %s\n", name ? name : "", value ? "TRUE" : "FALSE");
    return WriteToSettingsFile(formatBuffer_);
}

bool SettingsFileClass::WriteInt(const char* name, int value)
{
    SafeFormat(formatBuffer_, sizeof formatBuffer_, "%s = %d\n", name ? name : "", value);
    return WriteToSettingsFile(formatBuffer_);
}

bool SettingsFileClass::WriteDouble(const char* name, double value)
{
    SafeFormat(formatBuffer_, sizeof formatBuffer_, "%s = %f\n", name ? name : "", value);
    return WriteToSettingsFile(formatBuffer_);
}
