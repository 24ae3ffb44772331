// Revision strings and the configuration-control report.
#pragma once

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

// Version texts cut from the two host interface headers' revision strings.
const char* GenericSimVersionText();
const char* GenericSimRevisionText();
const char* TrnShmVersionText();
const char* TrnShmRevisionText();

extern const char* const kGenericSimHeaderRevision;
extern const char* const kTrnShmHeaderRevision;
