#include "foundation/IniFileReader.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% Ini_File_Reader QN2108:02 IniFileReader.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% Ini_File_Reader QN2108:01 IniFileReader.cpp $Revision: 1.6 $";

constexpr size_t kMaxKey = 1021;

void TabsToSpaces(std::string& s)
{
    for (char& c : s)
        if (c == '\t')
            c = ' ';
}

void RemoveSpaces(std::string& s)
{
    std::erase(s, ' ');
}

void CutAtLineFeed(std::string& s)
{
    size_t lf = s.find('\n');
    if (lf != std::string::npos)
        s.erase(lf);
}

void SkipLeadingSpaces(std::string& s)
{
    size_t first = s.find_first_not_of(' ');
    s.erase(0, first == std::string::npos ? s.size() : first);
}

} // namespace

Ini_File_Reader::Ini_File_Reader()
{
    RegisterRevisions();
}

Ini_File_Reader::~Ini_File_Reader() = default;

void Ini_File_Reader::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionHeader, kRevisionSource});
}

bool Ini_File_Reader::OpenFile(const std::string& fileName)
{
    return OpenFile(fileName.c_str());
}

bool Ini_File_Reader::OpenFile(const char* fileName)
{
    fileName_ = fileName ? fileName : "";
    if (fileName_.empty()) {
        SetError("Ini_File_Reader::OpenFile", "Ini_File_Reader::OpenFile - File Name Given was NULL");
        return false;
    }
    reader_ = std::make_unique<SettingsFileClass>(fileName_, SettingsFileClass::Read);
    if (!reader_->IsOpen()) {
        SetErrorText(reader_->GetErrorText());
        return false;
    }
    return true;
}

std::string Ini_File_Reader::ReaderFileName()
{
    return reader_ ? reader_->GetFileName() : fileName_.substr(0, 1023);
}

bool Ini_File_Reader::ReadLine()
{
    return reader_ && reader_->ReadFromSettingsFile(lineBuffer_, static_cast<int>(sizeof lineBuffer_));
}

bool Ini_File_Reader::FindKey(const char* key)
{
    std::string pattern = "[";
    pattern.append(key ? key : "", 0, kMaxKey);
    pattern += ']';
    if (!reader_ || !reader_->Rewind())
        return false;
    while (ReadLine())
        if (strstr(lineBuffer_, pattern.c_str()))
            return true;
    return false;
}

bool Ini_File_Reader::MatchItemLine(const char* item, bool compact)
{
    if (!strchr(lineBuffer_, '='))
        return false;
    std::string line = lineBuffer_;
    TabsToSpaces(line);
    std::string text = line;
    SkipLeadingSpaces(text);
    RemoveSpaces(line);
    size_t eq = line.find('=');
    if (line.compare(0, eq, item ? item : "") != 0)
        return false;
    std::string value = compact ? line.substr(eq + 1) : text.substr(text.find('=') + 1);
    CutAtLineFeed(value);
    SkipLeadingSpaces(value);
    SafeStrCopy(valueBuffer_, value.c_str(), sizeof valueBuffer_);
    return true;
}

bool Ini_File_Reader::FindItem(const char* item, bool compact)
{
    while (ReadLine()) {
        if (MatchItemLine(item, compact))
            return true;
        if (strchr(lineBuffer_, '['))
            return false;
    }
    return false;
}

bool Ini_File_Reader::FindBareItem(const char* item)
{
    while (ReadLine()) {
        std::string line = lineBuffer_;
        TabsToSpaces(line);
        RemoveSpaces(line);
        CutAtLineFeed(line);
        if (line == (item ? item : ""))
            return true;
        if (strchr(lineBuffer_, '['))
            return false;
    }
    return false;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, bool compact)
{
    currentKey_ = key ? key : "";
    if (!FindKey(key)) {
        SetErrorString("Ini_File_Reader::LookForValue\nDid not find Key [" + currentKey_ + "]\nin file \n" +
                       ReaderFileName());
        return false;
    }
    if (!FindItem(item, compact)) {
        SetErrorString("Ini_File_Reader::LookForValue\nDid not find Item <" + std::string(item ? item : "") +
                       "> under Key [" + currentKey_ + "]\nin file \n" + ReaderFileName());
        return false;
    }
    return true;
}

bool Ini_File_Reader::GetString(const char* key, const char* item, char* out, int size)
{
    if (!LookForValue(key, item, false))
        return false;
    SafeStrCopy(out, valueBuffer_, size);
    return true;
}

bool Ini_File_Reader::GetStringNoSpaces(const char* key, const char* item, char* out, int size)
{
    if (!LookForValue(key, item, true))
        return false;
    SafeStrCopy(out, valueBuffer_, size);
    return true;
}

bool Ini_File_Reader::GetInt(const char* key, const char* item, int& out)
{
    if (!LookForValue(key, item, true))
        return false;
    out = atoi(valueBuffer_);
    return true;
}

bool Ini_File_Reader::GetLong(const char* key, const char* item, int32_t& out)
{
    if (!LookForValue(key, item, true))
        return false;
    out = atoi(valueBuffer_);
    return true;
}

bool Ini_File_Reader::GetShort(const char* key, const char* item, int16_t& out)
{
    if (!LookForValue(key, item, true))
        return false;
    out = static_cast<int16_t>(static_cast<uint16_t>(atoi(valueBuffer_)));
    return true;
}

bool Ini_File_Reader::GetFloat(const char* key, const char* item, float& out)
{
    if (!LookForValue(key, item, true))
        return false;
    out = static_cast<float>(atof(valueBuffer_));
    return true;
}

bool Ini_File_Reader::GetDouble(const char* key, const char* item, double& out)
{
    if (!LookForValue(key, item, true))
        return false;
    out = atof(valueBuffer_);
    return true;
}

bool Ini_File_Reader::GetBool(const char* key, const char* item, bool& out)
{
    if (!LookForValue(key, item, true))
        return false;
    out = strstr(valueBuffer_, "true") || strstr(valueBuffer_, "TRUE") || strstr(valueBuffer_, "True") ||
          strchr(valueBuffer_, '1');
    return true;
}

bool Ini_File_Reader::HasItem(const char* key, const char* item)
{
    currentKey_ = key ? key : "";
    if (!FindKey(key)) {
        SetErrorString("Ini_File_Reader::LookForValue\nDid not find Key [" + currentKey_ + "]\nin file \n" +
                       ReaderFileName());
        return false;
    }
    return FindBareItem(item);
}
