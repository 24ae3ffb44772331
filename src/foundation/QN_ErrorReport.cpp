#include "foundation/QN_ErrorReport.h"

#include "foundation/ConfigControl.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% QN_ErrorReport QN2100:02 QN_ErrorReport.h $Revision: 1.3 $";
const char* const kRevisionSource = "%Z% QN_ErrorReport QN2100:01 QN_ErrorReport.cpp $Revision: 1.5 $";

// A part longer than 1024 characters contributes its first 1023 only.
void AppendPart(std::string& out, const char* part)
{
    if (!part)
        return;
    size_t n = strnlen(part, 1025);
    if (n > 1024)
        n = 1023;
    out.append(part, n);
}

} // namespace

QN_ErrorReport::QN_ErrorReport() = default;

QN_ErrorReport::~QN_ErrorReport() = default;

void QN_ErrorReport::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionHeader, kRevisionSource});
}

const char* QN_ErrorReport::GetErrorText()
{
    size_t n = message_.size() < 255 ? message_.size() : 255;
    memset(textBuffer_, 0, sizeof textBuffer_);
    memcpy(textBuffer_, message_.data(), n);
    return textBuffer_;
}

void QN_ErrorReport::SetError(const char* location, const char* text)
{
    std::string m;
    AppendPart(m, location);
    m += '\n';
    AppendPart(m, text);
    message_ = std::move(m);
}

void QN_ErrorReport::SetErrorDetail(const char* location, const char* text, const char* detail)
{
    std::string m;
    AppendPart(m, location);
    m += '\n';
    AppendPart(m, text);
    m += '\n';
    AppendPart(m, detail);
    message_ = std::move(m);
}

void QN_ErrorReport::SetErrorText(const char* text)
{
    message_ = text ? text : "";
}

void QN_ErrorReport::SetErrorString(const std::string& message)
{
    message_ = message;
}

void QN_ErrorReport::SetErrorCode(const char* location, const char* text, int code)
{
    snprintf(detailBuffer_, sizeof detailBuffer_, ">%d<", code);
    SetErrorDetail(location, text, detailBuffer_);
}

bool QN_ErrorReport::AlreadyReported(int key)
{
    if (keyCount_ >= MaxKeys)
        return false;
    for (int i = 0; i < keyCount_; ++i)
        if (keys_[i] == key)
            return true;
    keys_[keyCount_++] = key;
    return false;
}

void QN_ErrorReport::SetErrorOnce(const char* location, const char* text, int key)
{
    if (!AlreadyReported(key))
        SetError(location, text);
}

void QN_ErrorReport::SetErrorDetailOnce(const char* location, const char* text, const char* detail, int key)
{
    if (!AlreadyReported(key))
        SetErrorDetail(location, text, detail);
}

void QN_ErrorReport::SetErrorCodeOnce(const char* location, const char* text, int code, int key)
{
    if (!AlreadyReported(key))
        SetErrorCode(location, text, code);
}

void QN_ErrorReport::SetErrorTextOnce(const char* text, int key)
{
    if (!AlreadyReported(key))
        SetErrorText(text);
}
