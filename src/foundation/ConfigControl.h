// Revision strings and the configuration-control report.
#pragma once

#include <initializer_list>

// 1 when the report file was created and its header written, else 0.
int OpenConfigReport(const char* fileName);
void CloseConfigReport();
// Parses a revision string and, while the report is open, writes its row.
void ReportRevisionString(const char* revision);
void ParseRevisionString(const char* revision);

class ConfigControl {
public:
    static void BeginComponent(const char* label);
    static void EndComponent();
    static void RegisterRevisions();
};

// Reports the revision strings in order; between BeginComponent(section) and
// EndComponent() when a section is given (it may be null).
void ReportRevisions(const char* section, std::initializer_list<const char*> revisions);
// The same once per run: done is the caller's own flag, false until the first call.
void ReportRevisionsOnce(bool& done, const char* section, std::initializer_list<const char*> revisions);

// Version texts cut from the two host interface headers' revision strings.
const char* GenericSimVersionText();
const char* GenericSimRevisionText();
const char* TrnShmVersionText();
const char* TrnShmRevisionText();

extern const char* const kGenericSimHeaderRevision;
extern const char* const kTrnShmHeaderRevision;
