// Line source shared by the fix and navaid readers: one stream per reader,
// Windows-style paths accepted, over-long lines cut instead of split.
#pragma once

#include "foundation/InputFileClass.h"
#include "foundation/QN_ErrorReport.h"

#include <string>

class NavDataTextFile {
public:
    static void RegisterRevisions();

    // Maps '\' to '/' and, when the exact name is missing, takes a name in the
    // same folder that matches it without regard to case.
    static std::string ResolvePath(const char* path);

    // atof without locale or allocation: leading blanks and '+' skipped, 0.0
    // when no number starts the text.
    static double ToDouble(const char* text, const char* end);

    bool Open(const char* path);
    // Next line into buf; a line longer than size - 1 characters is cut there
    // and the rest of it is skipped, so it never comes back as a line of its own.
    bool ReadLine(char* buf, int size);
    void Close() { file_.CloseFile(); }
    // Length of a line without its line end (CR, LF).
    static int LineLength(const char* line);
    const char* GetErrorText() { return file_.GetErrorText(); }

    // Copies the ';' lines that open a file into rows of lineLength characters
    // at dst, at most maxLines of them, read through lineBuffer; the number
    // copied. A file that does not open gives 0 and its error text to report.
    static int ReadLeadingComments(const char* path, QN_ErrorReport& report, char* lineBuffer, int lineSize,
                                   char* dst, int maxLines, int lineLength);

private:
    InputFileClass file_;
};
