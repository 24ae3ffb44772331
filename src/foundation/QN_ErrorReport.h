// Last-error text and report-once keys shared by nearly every object.
#pragma once

#include <string>

class QN_ErrorReport {
public:
    static constexpr int MaxKeys = 50;

    QN_ErrorReport();
    ~QN_ErrorReport();
    QN_ErrorReport(const QN_ErrorReport&) = default;
    QN_ErrorReport& operator=(const QN_ErrorReport&) = default;

    static void RegisterRevisions();

    // Valid until the next call on the same object.
    const char* GetErrorText();

    void SetError(const char* location, const char* text);
    void SetErrorDetail(const char* location, const char* text, const char* detail);
    void SetErrorText(const char* text);
    void SetErrorString(const std::string& message);
    void SetErrorCode(const char* location, const char* text, int code);

    bool AlreadyReported(int key);
    void SetErrorOnce(const char* location, const char* text, int key);
    void SetErrorDetailOnce(const char* location, const char* text, const char* detail, int key);
    void SetErrorCodeOnce(const char* location, const char* text, int code, int key);
    void SetErrorTextOnce(const char* text, int key);

private:
    char textBuffer_[256] = {};
    std::string message_;
    int keys_[MaxKeys] = {};
    int keyCount_ = 0;
    char detailBuffer_[256] = {};
};
