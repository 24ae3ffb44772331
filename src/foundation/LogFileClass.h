// The program-wide debug log: every instance writes to one shared file, and
// only after logging has been enabled and a log file name has been set.
#pragma once

#include "foundation/QN_ErrorReport.h"

#include <cstdarg>
#include <string>

class LogFileClass : public QN_ErrorReport {
public:
    static constexpr int MaxKeys = 50;

    LogFileClass();
    explicit LogFileClass(const char* fileName);
    // The shared log stays open when an instance goes.
    ~LogFileClass();

    static void RegisterRevisions();

    bool Enable(bool on);
    bool SetFileName(const char* fileName);
    bool Open();
    bool IsOpen() const;
    const char* GetLogFileName() const;

    bool WriteLine(const char* text);
    bool WriteString(const std::string& text);
    bool WriteStringLine(const std::string& text);
    bool WriteLineOnce(const char* text, int key);
    bool WriteStringLineOnce(const std::string& text, int key);
    bool Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool WriteOnce(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool WriteConverted(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool HasBeenWritten(int key);
    bool CloseFile();

private:
    void StoreName(const char* fileName);
    bool OpenLogFile();
    // Formats into formatBuffer_; false, with nothing formatted, while logging is disabled.
    bool FormatWhileEnabled(const char* format, va_list args);

    char formatBuffer_[1024] = {};
    char fileName_[1024] = {};
    bool noName_ = false;
    int keyCount_ = 0;
    int keys_[MaxKeys] = {};
    bool openedLog_ = false;
};
