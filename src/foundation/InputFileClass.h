// Line reader for the navigation-database data files.
#pragma once

#include "foundation/QN_ErrorReport.h"

#include <cstdio>
#include <string>

// Each reader owns its stream, so readers used in turn or side by side
// never read or close one another's files.
class InputFileClass : public QN_ErrorReport {
public:
    InputFileClass();
    explicit InputFileClass(const char* fileName);
    explicit InputFileClass(const std::string& fileName);
    ~InputFileClass();
    InputFileClass(const InputFileClass&) = delete;
    InputFileClass& operator=(const InputFileClass&) = delete;

    static void RegisterRevisions();

    bool Initialise(const char* fileName);
    bool Initialise(const std::string& fileName);
    bool SetFileName(const std::string& fileName);
    bool OpenNamedFile(const char* fileName);
    bool OpenInputFile();

    // Next line, at most 1023 characters (line feed included) and never more
    // than size - 1; a longer line is cut and its rest skipped.
    bool ReadFromInputFile(char* out, int size);
    bool ReadFromInputFile(std::string& out);

    bool Rewind();
    bool IsUsable() const { return !openFailed_; }
    const char* GetFileName();
    // Read attempts to the end of the file: n lines give n + 1.
    int GetNumberOfLines();
    void CloseFile();

private:
    void StoreName(const char* fileName);

    char nameCopy_[1024] = {};
    char fileName_[1024] = {};
    char stagingBuffer_[1024] = {};
    bool noName_ = false;
    bool openFailed_ = false;
    FILE* file_ = nullptr;
};
