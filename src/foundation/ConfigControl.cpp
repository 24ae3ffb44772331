#include "foundation/ConfigControl.h"

#include "foundation/TextFunctions.h"

#include <cstdio>
#include <cstring>

const char* const kGenericSimHeaderRevision = "%Z% QN_P_0001_02 QN1010 QN_P_0001_02_genericSim $Revision: 5.5.2";
const char* const kTrnShmHeaderRevision = "%Z% GENERIC QNXXXX TrnInterfaceShm $Revision: 1.1.0";

namespace {

struct ReportState {
    FILE* file = nullptr;
    bool open = false;
    char productName[100] = {};
    char partNumber[32] = {};
    char componentName[1024] = {};
    char version[40] = {};
};

ReportState& State()
{
    static ReportState state;
    return state;
}

const char* const kRule = "===============================================";

// Text after the part number, or the part number itself when absent.
const char* VersionAfter(const char* header, const char* partNumber)
{
    const char* p = strstr(header, partNumber);
    return p ? p + strlen(partNumber) : partNumber;
}

// Text from "$Revision" on, found behind the end of the header's file name.
const char* RevisionAfter(const char* header, const char* key)
{
    const char* p = strstr(header, key);
    return p ? p + strlen(key) - 3 : key;
}

} // namespace

int OpenConfigReport(const char* fileName)
{
    if (!fileName)
        return 0;
    char name[1024];
    SafeStrCopy(name, fileName, sizeof name);
    FILE* f = fopen(name, "w");
    if (!f)
        return 0;
    ReportState& s = State();
    if (s.file)
        fclose(s.file);
    s.file = f;
    fprintf(f, "%sCorvane Ltd. Configuration Control[QN0103] Version %s  Report: \n\n", "               ", "2.3");
    fprintf(f, "%s%s\n", kRule, kRule);
    fprintf(f, " %20s | %22s |%30s | %10s |\n", "Product Name", "Corvane P/N", "Component name", "Version");
    fprintf(f, "%s%s\n", kRule, kRule);
    s.open = true;
    return 1;
}

void CloseConfigReport()
{
    ReportState& s = State();
    s.open = false;
    if (s.file) {
        fclose(s.file);
        s.file = nullptr;
    }
}

void ParseRevisionString(const char* revision)
{
    ReportState& s = State();
    char copy[512];
    SafeStrCopy(copy, revision ? revision : "", sizeof copy);

    const char* words[8] = {};
    int count = 0;
    char* save = nullptr;
    for (char* w = strtok_r(copy, " ", &save); w && count < 8; w = strtok_r(nullptr, " ", &save))
        words[count++] = w;

    if (count <= 1) {
        if (s.open && s.file)
            fputs("Unrecongnisable Configuration string \n", s.file);
        return;
    }
    SafeStrCopy(s.productName, words[1], sizeof s.productName);
    if (count >= 3)
        SafeStrCopy(s.partNumber, words[2], sizeof s.partNumber);
    if (count >= 4)
        SafeStrCopy(s.componentName, words[3], sizeof s.componentName);
    int versionWord = strstr(revision, "$Revision") ? 5 : 4;
    if (count > versionWord)
        SafeStrCopy(s.version, words[versionWord], sizeof s.version);

    if (s.open && s.file)
        fprintf(s.file, " %20s | %22s |%30s | %10s | \n", s.productName, s.partNumber, s.componentName, s.version);
}

void ReportRevisionString(const char* revision)
{
    ParseRevisionString(revision);
}

void ReportRevisions(const char* section, std::initializer_list<const char*> revisions)
{
    if (section)
        ConfigControl::BeginComponent(section);
    for (const char* revision : revisions)
        ReportRevisionString(revision);
    if (section)
        ConfigControl::EndComponent();
}

void ReportRevisionsOnce(bool& done, const char* section, std::initializer_list<const char*> revisions)
{
    if (done)
        return;
    done = true;
    ReportRevisions(section, revisions);
}

void ConfigControl::BeginComponent(const char*) {}

void ConfigControl::EndComponent() {}

void ConfigControl::RegisterRevisions()
{
    TextFunctionsRevisions();
    ReportRevisions("Config Control", {"%Z% ConfigFile QN3103:02 ConfigControl.cpp $Revision: 1.3 $",
                                       "%Z% RevisionString QN3103:03 ConfigControl.cpp $Revision: 1.2 $",
                                       "%Z% ConfigString QN3103:04 ConfigControl.h $Revision: 1.2 $",
                                       "%Z% ConfigControl QN3103:05 ConfigControl.h $Revision: 1.5 $"});
}

const char* GenericSimVersionText()
{
    return VersionAfter(kGenericSimHeaderRevision, "QN1010");
}

const char* GenericSimRevisionText()
{
    return RevisionAfter(kGenericSimHeaderRevision, "genericSim $Re");
}

const char* TrnShmVersionText()
{
    return VersionAfter(kTrnShmHeaderRevision, "QNXXXX");
}

const char* TrnShmRevisionText()
{
    return RevisionAfter(kTrnShmHeaderRevision, "InterfaceShm $Re");
}
