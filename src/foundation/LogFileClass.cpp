#include "foundation/LogFileClass.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

const char* const kRevisionHeader = "%Z% LogFile QN2101:03 LogFileClass.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% LogFileClass QN2101:01 LogFileClass.cpp $Revision: 1.4 $";
const char* const kRevisionFunctions = "%Z% LogFile QN2101:02 LogFileClass.cpp $Revision: 1.2 $";

const char* const kBanner = "//////////////////////////// OPENING LOG FILE /////////////////////////////\n";

// Shared by every instance: there is one log per run.
FILE* gLogStream = nullptr;
bool gLogOpen = false;
bool gLogEnabled = false;
char gLogName[1024] = {};

} // namespace

LogFileClass::LogFileClass()
{
    RegisterRevisions();
}

LogFileClass::LogFileClass(const char* fileName)
{
    RegisterRevisions();
    StoreName(fileName);
    Open();
}

LogFileClass::~LogFileClass() = default;

void LogFileClass::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionHeader, kRevisionSource, kRevisionFunctions});
}

bool LogFileClass::Enable(bool on)
{
    gLogEnabled = on;
    return on;
}

void LogFileClass::StoreName(const char* fileName)
{
    noName_ = !fileName || !*fileName;
    SafeStrCopy(fileName_, fileName ? fileName : "", sizeof fileName_);
}

bool LogFileClass::SetFileName(const char* fileName)
{
    StoreName(fileName);
    return Open();
}

bool LogFileClass::Open()
{
    if (gLogOpen || !fileName_[0])
        return false;
    bool ok = OpenLogFile();
    gLogOpen = ok;
    openedLog_ = ok;
    return ok;
}

bool LogFileClass::OpenLogFile()
{
    // Truncate first, then keep the log open for appending.
    errno = 0;
    gLogStream = fopen(fileName_, "w");
    if (!gLogStream) {
        SetErrorDetail("LogFileClass::OpenLogFile", strerror(errno), fileName_);
        return false;
    }
    openedLog_ = true;
    CloseFile();
    errno = 0;
    gLogStream = fopen(fileName_, "a");
    if (!gLogStream) {
        openedLog_ = false;
        SetErrorDetail("LogFileClass::OpenLogFile", strerror(errno), fileName_);
        return false;
    }
    SafeStrCopy(gLogName, fileName_, sizeof gLogName);
    gLogOpen = true;
    time_t now = time(nullptr);
    const char* date = ctime(&now);
    WriteLine(kBanner);
    WriteLine(date ? date : "");
    WriteLine("\n");
    WriteLine(kBanner);
    return true;
}

bool LogFileClass::IsOpen() const
{
    return gLogOpen;
}

const char* LogFileClass::GetLogFileName() const
{
    return gLogName;
}

bool LogFileClass::WriteLine(const char* text)
{
    if (!gLogEnabled || !gLogOpen || !gLogStream)
        return false;
    return fprintf(gLogStream, "%s\n", text ? text : "") >= 0;
}

bool LogFileClass::WriteString(const std::string& text)
{
    if (!gLogEnabled || !gLogOpen || !gLogStream)
        return false;
    return fprintf(gLogStream, "%s", text.c_str()) >= 0;
}

bool LogFileClass::WriteStringLine(const std::string& text)
{
    if (!gLogEnabled)
        return false;
    return WriteLine(text.substr(0, 1023).c_str());
}

bool LogFileClass::WriteLineOnce(const char* text, int key)
{
    if (!gLogEnabled || HasBeenWritten(key))
        return false;
    return WriteLine(text);
}

bool LogFileClass::WriteStringLineOnce(const std::string& text, int key)
{
    if (!gLogEnabled || HasBeenWritten(key))
        return false;
    return WriteStringLine(text);
}

bool LogFileClass::Write(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool formatted = FormatWhileEnabled(format, args);
    va_end(args);
    return formatted && WriteLine(formatBuffer_);
}

bool LogFileClass::WriteOnce(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool formatted = FormatWhileEnabled(format, args);
    va_end(args);
    if (!formatted)
        return false;
    int key = 0;
    for (const char* p = formatBuffer_; *p; ++p)
        key += static_cast<signed char>(*p);
    return WriteLineOnce(formatBuffer_, key);
}

bool LogFileClass::WriteConverted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool formatted = FormatWhileEnabled(format, args);
    va_end(args);
    if (!formatted)
        return false;
    if (char* lf = strchr(formatBuffer_, '\n'))
        *lf = 0;
    return WriteLine(formatBuffer_);
}

bool LogFileClass::FormatWhileEnabled(const char* format, va_list args)
{
    if (!gLogEnabled)
        return false;
    FormatArgs(formatBuffer_, sizeof formatBuffer_, format, args);
    return true;
}

bool LogFileClass::HasBeenWritten(int key)
{
    if (keyCount_ >= MaxKeys) {
        WriteLine("LogFileClass::HasBeenWritten->Exceeded Number of unique Errors");
        return false;
    }
    for (int i = 0; i < keyCount_; ++i)
        if (keys_[i] == key)
            return true;
    keys_[keyCount_++] = key;
    return false;
}

bool LogFileClass::CloseFile()
{
    if (!openedLog_)
        return false;
    if (gLogStream) {
        fflush(gLogStream);
        fclose(gLogStream);
        gLogStream = nullptr;
        gLogOpen = false;
    }
    return true;
}
