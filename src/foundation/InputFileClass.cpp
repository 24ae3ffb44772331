#include "foundation/InputFileClass.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <cerrno>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% InputFile QN2109:03 InputFileClass.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% InputFileClass QN2109:01 InputFileClass.cpp $Revision: 1.4 $";
const char* const kRevisionFunctions = "%Z% InputFile QN2109:02 InputFileClass.cpp $Revision: 1.0 $";

const char* const kOpenLocation = "InputFileClass::OpenInputFile";
const char* const kCountLocation = "InputFileClass::GetNumberOfLines";

// Report-once key of the read-before-open message.
constexpr int kReadBeforeOpenKey = 1;

constexpr int kMaxLine = 1024;

} // namespace

InputFileClass::InputFileClass() = default;

InputFileClass::InputFileClass(const char* fileName)
{
    Initialise(fileName);
}

InputFileClass::InputFileClass(const std::string& fileName)
{
    Initialise(fileName.c_str());
}

InputFileClass::~InputFileClass()
{
    if (file_)
        fclose(file_);
}

void InputFileClass::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionHeader, kRevisionSource, kRevisionFunctions});
}

void InputFileClass::StoreName(const char* fileName)
{
    SafeStrCopy(fileName_, fileName ? fileName : "", sizeof fileName_);
}

bool InputFileClass::Initialise(const std::string& fileName)
{
    return Initialise(fileName.c_str());
}

bool InputFileClass::Initialise(const char* fileName)
{
    RegisterRevisions();
    noName_ = false;
    openFailed_ = false;
    if (!fileName || !*fileName) {
        noName_ = true;
        return false;
    }
    StoreName(fileName);
    return OpenInputFile();
}

bool InputFileClass::SetFileName(const std::string& fileName)
{
    StoreName(fileName.c_str());
    return OpenInputFile();
}

bool InputFileClass::OpenNamedFile(const char* fileName)
{
    StoreName(fileName);
    return OpenInputFile();
}

bool InputFileClass::OpenInputFile()
{
    if (!fileName_[0]) {
        SetErrorDetail(kOpenLocation, "No valid File name given :>", fileName_);
        return false;
    }
    if (file_)
        CloseFile();
    errno = 0;
    file_ = fopen(fileName_, "r");
    if (!file_) {
        SetErrorDetail(kOpenLocation, strerror(errno), fileName_);
        openFailed_ = true;
        return false;
    }
    return true;
}

bool InputFileClass::ReadFromInputFile(char* out, int size)
{
    if (!out || size <= 0)
        return false;
    out[0] = 0;
    if (!file_) {
        SetErrorDetailOnce("InputFileClass::ReadFromInputFile", "Trying to read before file is opened", fileName_,
                           kReadBeforeOpenKey);
        return false;
    }
    int n = size < kMaxLine ? size : kMaxLine;
    if (n < 2)
        return false;
    if (!ReadWholeLine(file_, out, n)) {
        out[0] = 0;
        return false;
    }
    return true;
}

bool InputFileClass::ReadFromInputFile(std::string& out)
{
    bool ok = ReadFromInputFile(stagingBuffer_, sizeof stagingBuffer_);
    out = stagingBuffer_;
    return ok;
}

bool InputFileClass::Rewind()
{
    if (!file_)
        return false;
    return fseek(file_, 0L, SEEK_SET) == 0;
}

const char* InputFileClass::GetFileName()
{
    SafeStrCopy(nameCopy_, fileName_, sizeof nameCopy_);
    return nameCopy_;
}

int InputFileClass::GetNumberOfLines()
{
    if (!file_) {
        SetError(kCountLocation, "File not opened yet");
        return 0;
    }
    if (!Rewind()) {
        SetError(kCountLocation, "Could not get to the Top of the file");
        return 0;
    }
    char line[kMaxLine];
    int count = 0;
    do {
        ++count;
    } while (ReadWholeLine(file_, line, sizeof line));
    Rewind();
    return count;
}

void InputFileClass::CloseFile()
{
    if (file_)
        fclose(file_);
    file_ = nullptr;
}
