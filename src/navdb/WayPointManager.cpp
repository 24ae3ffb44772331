#include "navdb/WayPointManager.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% WayPointManager QN6005:02 WayPointManager.h $Revision: 1.0 $";
const char* const kRevisionSource = "%Z% WayPointManager QN6005:01 WayPointManager.cpp $Revision: 1.0 $";

constexpr int kFixIdentLength = 4;
constexpr int kFirstIndexListSize = 4;

bool IsFixIdent(const char* ident)
{
    return strnlen(ident, kFixIdentLength) >= kFixIdentLength;
}

} // namespace

WayPointManager::WayPointManager()
{
    RegisterRevisions();
}

WayPointManager::~WayPointManager() = default;

void WayPointManager::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "WayPointManager", {kRevisionHeader, kRevisionSource});
}

bool WayPointManager::ReadFixDataBase(const char* path)
{
    if (fixes_.ReadFixDataBase(path))
        return true;
    SetErrorText(fixes_.GetErrorText());
    return false;
}

bool WayPointManager::ReadNavAidDataBase(const char* folder)
{
    if (navAids_.ReadDataBase(folder))
        return true;
    SetErrorText(navAids_.GetErrorText());
    return false;
}

bool WayPointManager::GetByIndex(int index, NavAidRecord* out)
{
    if (index < 0 || !out)
        return false;
    if (index < FixIndexBase)
        return navAids_.GetNavAid(index, out);
    FixRecord fix;
    if (!fixes_.GetFix(index - FixIndexBase, &fix))
        return false;
    SafeStrCopy(out->name, fix.ident, sizeof out->name);
    out->type = TypeFix;
    out->latitude = fix.latitude;
    out->longitude = fix.longitude;
    return true;
}

bool WayPointManager::FindIdent(const char* ident, int* out, int max)
{
    if (!ident) {
        for (int i = 0; out && i < max; ++i)
            out[i] = -1;
        return false;
    }
    if (!IsFixIdent(ident))
        return navAids_.FindIdent(ident, out, max);
    bool found = fixes_.FindIdent(ident, out, max);
    if (found) {
        for (int i = 0; out && i < max; ++i) {
            if (out[i] != -1)
                out[i] += FixIndexBase;
        }
    }
    return found;
}

int WayPointManager::CountIdent(const char* ident, int* out, int max)
{
    FindIdent(ident, out, max);
    int n = 0;
    for (int i = 0; out && i < max; ++i) {
        if (out[i] != -1)
            ++n;
    }
    return n;
}

int WayPointManager::GetFirstIndex(const char* ident)
{
    int list[kFirstIndexListSize];
    return FindIdent(ident, list, kFirstIndexListSize) ? list[0] : -1;
}

bool WayPointManager::SelectIdent(const char* ident)
{
    if (!ident)
        return false;
    if (IsFixIdent(ident))
        return fixes_.SelectContaining(ident);
    return navAids_.HasIdent(ident);
}

int WayPointManager::GetType(int index)
{
    if (index < FixIndexBase) {
        NavAidRecord rec;
        return navAids_.GetNavAid(index, &rec) ? rec.type : -1;
    }
    FixRecord fix;
    return fixes_.GetFix(index - FixIndexBase, &fix) ? TypeFix : -1;
}

const char* WayPointManager::GetAiracCycle()
{
    return navAids_.GetAiracCycle();
}
