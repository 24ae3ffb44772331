#include "navdb/CCompanyRoute.h"

#include "foundation/ConfigControl.h"
#include "foundation/SettingsFileClass.h"
#include "foundation/TextFunctions.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

const char* const kRevisionHeader = "%Z% CCompanyRoute QN6011:02 CCompanyRoute.h $Revision: 1.0 $";
const char* const kRevisionSource = "%Z% CCompanyRoute QN6011:01 CCompanyRoute.cpp $Revision: 1.0 $";

bool HasFlpExtension(const std::string& name)
{
    if (name.size() < 4)
        return false;
    const std::string tail = name.substr(name.size() - 4);
    return tail[0] == '.' && (tail[1] | 0x20) == 'f' && (tail[2] | 0x20) == 'l' && (tail[3] | 0x20) == 'p';
}

// The "*.flp" files of the folder, sorted so that a listing does not depend
// on the order the file system keeps.
std::vector<std::string> FlpFiles(const char* folder)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error)
        return names;
    for (const auto& entry : it) {
        std::error_code typeError;
        if (entry.is_directory(typeError))
            continue;
        const std::string name = entry.path().filename().string();
        if (HasFlpExtension(name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

CCompanyRoute::CCompanyRoute()
{
    RegisterRevisions();
}

CCompanyRoute::~CCompanyRoute() = default;

void CCompanyRoute::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "CCompanyRoute", {kRevisionHeader, kRevisionSource});
}

void CCompanyRoute::SetDirectory(const char* folder)
{
    if (folder != nullptr)
        SafeStrCopy(folder_, folder, sizeof folder_);
}

void CCompanyRoute::Add(const char* title, const char* name, const std::string& fileName)
{
    if (count_ >= MaxRoutes)
        return;
    SafeStrCopy(list_[count_].title, title, sizeof list_[count_].title);
    SafeStrCopy(list_[count_].name, name, sizeof list_[count_].name);
    files_[count_] = fileName;
    ++count_;
}

bool CCompanyRoute::SearchAndList()
{
    count_ = 0;
    files_.assign(MaxRoutes, std::string());
    const std::vector<std::string> names = FlpFiles(folder_);
    if (names.empty()) {
        std::string searched = std::string("Did not find Directory ") + folder_ + "/*.flp";
        SetError("CCompanyRoute::SearchAndList", searched.c_str());
        return false;
    }
    for (const std::string& fileName : names) {
        if (count_ >= MaxRoutes)
            break;
        char title[100] = {};
        SafeStrCopy(title, fileName.c_str(), sizeof title);
        if (char* dot = std::strrchr(title, '.'))
            *dot = 0;
        char split[100] = {};
        SafeStrCopy(split, fileName.c_str(), sizeof split);
        char* fields[4] = {};
        if (Tokenise(split, "_", fields, 3) != 3 || fields[3] != nullptr)
            continue;
        if (char* extension = std::strstr(fields[2], ".Flp"))
            *extension = 0;
        bool wanted = false;
        switch (mode_) {
        case All:
            wanted = true;
            break;
        case ByName:
            wanted = MatchStrings(fields[2], wantedName_);
            break;
        case ByCityPair:
            wanted = MatchStrings(fields[0], wantedOrigin_) && MatchStrings(fields[1], wantedDestination_);
            break;
        default:
            break;
        }
        if (wanted)
            Add(title, fields[2], fileName);
    }
    return true;
}

int CCompanyRoute::ListForCityPair(const CityPairRequest& request)
{
    SafeStrCopy(wantedOrigin_, request.origin ? request.origin : "", sizeof wantedOrigin_);
    SafeStrCopy(wantedDestination_, request.destination ? request.destination : "", sizeof wantedDestination_);
    mode_ = ByCityPair;
    SearchAndList();
    if (request.entries != nullptr) {
        const int n = std::min(request.max, count_);
        for (int i = 0; i < n; ++i)
            request.entries[i] = list_[i];
    }
    return count_;
}

const char* CCompanyRoute::FindByName(const char* name)
{
    SafeStrCopy(wantedName_, name ? name : "", sizeof wantedName_);
    mode_ = ByName;
    foundTitle_[0] = 0;
    if (SearchAndList() && count_ > 0)
        SafeStrCopy(foundTitle_, list_[0].title, sizeof foundTitle_);
    return foundTitle_;
}

int CCompanyRoute::ListAll()
{
    mode_ = All;
    SearchAndList();
    return count_;
}

bool CCompanyRoute::GetEntry(int n, char name[12], char title[20]) const
{
    if (n < 0 || n >= count_)
        return false;
    if (name != nullptr)
        SafeStrCopy(name, list_[n].name, sizeof list_[n].name);
    if (title != nullptr)
        SafeStrCopy(title, list_[n].title, sizeof list_[n].title);
    return true;
}

const char* CCompanyRoute::ReadSummary(int n)
{
    if (n < 0 || n >= count_ || n >= static_cast<int>(files_.size()))
        return nullptr;
    const std::string path = (std::filesystem::path(folder_) / files_[n]).string();
    SettingsFileClass file(path.c_str(), SettingsFileClass::Read);
    if (!file.IsOpen())
        return nullptr;
    char line[LineSize] = {};
    while (file.ReadFromSettingsFile(line)) {
        if (std::strstr(line, "Summary=")) {
            SafeStrCopy(summary_, line, sizeof summary_);
            // The line end is no item of the summary.
            summary_[std::strcspn(summary_, "\r\n")] = 0;
            break;
        }
    }
    return summary_;
}

const char* CCompanyRoute::GetSummaryOrigin()
{
    summaryOrigin_[0] = 0;
    const char* equals = std::strchr(summary_, '=');
    if (equals == nullptr)
        return summaryOrigin_;
    SafeStrCopy(summaryOrigin_, equals + 1, sizeof summaryOrigin_);
    CutAtChar(summaryOrigin_, '|');
    RemoveNewline(summaryOrigin_);
    return summaryOrigin_;
}

const char* CCompanyRoute::GetSummaryDestination()
{
    summaryDestination_[0] = 0;
    const char* equals = std::strchr(summary_, '=');
    if (equals == nullptr)
        return summaryDestination_;
    char items[2048] = {};
    SafeStrCopy(items, equals + 1, sizeof items);
    // Items run between the bars; the line ends in a bar and its line end, so
    // the second-to-last piece is the last real item.
    const char* pieces[1024] = {};
    int n = 0;
    pieces[n++] = items;
    for (char* p = items; *p && n < 1024; ++p) {
        if (*p == '|') {
            *p = 0;
            pieces[n++] = p + 1;
        }
    }
    if (n >= 2)
        SafeStrCopy(summaryDestination_, pieces[n - 2], sizeof summaryDestination_);
    return summaryDestination_;
}
