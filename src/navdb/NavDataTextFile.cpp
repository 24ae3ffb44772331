#include "navdb/NavDataTextFile.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const char* const kRevisionHeader = "%Z% NavDataTextFile QN6006:02 NavDataTextFile.h $Revision: 1.0 $";
const char* const kRevisionSource = "%Z% NavDataTextFile QN6006:01 NavDataTextFile.cpp $Revision: 1.0 $";

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

void NavDataTextFile::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionHeader, kRevisionSource});
}

std::string NavDataTextFile::ResolvePath(const char* path)
{
    std::string p = path ? path : "";
    for (char& c : p) {
        if (c == '\\')
            c = '/';
    }
    if (p.empty())
        return p;
    std::error_code ec;
    if (fs::exists(p, ec))
        return p;
    fs::path full(p);
    fs::path folder = full.has_parent_path() ? full.parent_path() : fs::path(".");
    std::string name = full.filename().string();
    fs::directory_iterator it(folder, ec);
    if (ec)
        return p;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        fs::path candidate = it->path().filename();
        if (SameNameIgnoringCase(candidate.string(), name))
            return (full.parent_path() / candidate).string();
    }
    return p;
}

double NavDataTextFile::ToDouble(const char* text, const char* end)
{
    while (text < end && (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n' || *text == '\v' ||
                          *text == '\f'))
        ++text;
    if (text < end && *text == '+')
        ++text;
    double value = 0.0;
    auto result = std::from_chars(text, end, value);
    if (result.ec != std::errc())
        return 0.0;
    return value;
}

bool NavDataTextFile::Open(const char* path)
{
    std::string resolved = ResolvePath(path);
    return file_.OpenNamedFile(resolved.c_str());
}

bool NavDataTextFile::ReadLine(char* buf, int size)
{
    return file_.ReadFromInputFile(buf, size);
}

int NavDataTextFile::LineLength(const char* line)
{
    int n = 0;
    while (line[n] && line[n] != '\n' && line[n] != '\r')
        ++n;
    return n;
}

int NavDataTextFile::ReadLeadingComments(const char* path, QN_ErrorReport& report, char* lineBuffer, int lineSize,
                                         char* dst, int maxLines, int lineLength)
{
    NavDataTextFile file;
    if (!file.Open(path)) {
        report.SetErrorText(file.GetErrorText());
        return 0;
    }
    int n = 0;
    while (n < maxLines && dst && lineLength > 0 && file.ReadLine(lineBuffer, lineSize)) {
        lineBuffer[lineSize - 1] = 0;
        if (lineBuffer[0] != ';')
            break;
        lineBuffer[LineLength(lineBuffer)] = 0;
        SafeStrCopy(dst + static_cast<long>(n) * lineLength, lineBuffer, lineLength);
        ++n;
    }
    file.Close();
    return n;
}
