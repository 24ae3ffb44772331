// One text file in one of four modes: line reader and name = value writers.
#pragma once

#include "foundation/QN_ErrorReport.h"

#include <cstddef>
#include <cstdio>
#include <string>

class SettingsFileClass : public QN_ErrorReport {
public:
    enum Mode { Read = 0, Write = 1, ReadWrite = 2, Append = 3 };

    SettingsFileClass();
    SettingsFileClass(const char* fileName, int mode);
    SettingsFileClass(const std::string& fileName, int mode);
    ~SettingsFileClass();
    // The object owns its stream.
    SettingsFileClass(const SettingsFileClass&) = delete;
    SettingsFileClass& operator=(const SettingsFileClass&) = delete;

    static void RegisterRevisions();

    bool Open(const char* fileName, int mode);
    bool Open(const std::string& fileName, int mode);
    void Close();
    void Flush();
    bool IsOpen() const { return open_; }
    bool Rewind();
    const char* GetFileName();

    // Every reader takes one whole line per call: a line longer than the
    // reader keeps is cut, and its rest never reads as a line of its own.

    // Next line (up to 5119 characters) through the read buffer; the caller
    // gets at most length - 1 of them.
    bool ReadFromSettingsFile(char* out, int length);
    // Next line read straight into a buffer of size bytes. (The long size
    // keeps it apart from the form above; a size_t argument must be cast to
    // say which is meant.)
    bool ReadFromSettingsFile(char* out, long size);
    // Next line, at most 1023 characters, straight into the array.
    template <std::size_t N>
    bool ReadFromSettingsFile(char (&out)[N])
    {
        return ReadDirect(out, N < 1024 ? static_cast<int>(N) : 1024);
    }
    // Next line, at most 1023 characters.
    bool ReadFromSettingsFile(std::string& out);

    bool WriteToSettingsFile(const char* text);
    bool WriteLine(const char* text);
    bool WriteLine(const std::string& text);
    bool WriteFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool WriteBool(const char* name, bool value);
    bool WriteInt(const char* name, int value);
    bool WriteDouble(const char* name, double value);

private:
    bool OpenFileForReading();
    bool OpenFileForWriting();
    bool OpenFileForReadWrite();
    bool OpenFileForAppending();
    bool OpenStream(const char* streamMode, const char* location);
    bool ReadDirect(char* out, int size);
    // Checks a read that returned nothing; always false.
    bool ReadFailed(char* out, int size);

    char nameCopy_[1024] = {};
    char formatBuffer_[1024] = {};
    char readBuffer_[5120] = {};
    FILE* file_ = nullptr;
    bool open_ = false;
    char fileName_[1024] = {};
    char stagingBuffer_[1024] = {};
};
