// Free functions over caller-owned, NUL-terminated 8-bit text: bounded copies and formats,
// tokenisers, in-place editors, tests, latitude/longitude/time formats and the program folder.
// None of them allocates.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <ctime>

inline constexpr char kTextFunctionsHeaderRevision[] =
    "%Z% TextFunctions QN2102:00 TextFunctions.h $Revision: 1.9 $";

// ---- Bounded writers ----------------------------------------------------------------------

// Copies at most len-1 characters, zero-fills the rest of the len bytes and always terminates.
// Null (and nothing written) for a null pointer or a negative len; len 0 writes nothing.
char* SafeStrCopy(char* dst, const char* src, int len);
// Zeroes size bytes, formats into them and always terminates within size. Returns the
// formatter's count; 0 and nothing written for a null buf or a size of 0 or less.
int SafeFormat(char* buf, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Formats at most max characters without clearing and terminates at buf[max]: buf holds max+1
// bytes. Returns the formatter's count; 0 and nothing written for a null buf or a negative max.
int FormatNoClear(char* buf, int max, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Copies at most len characters; dst[len] = 0 when src has len or more, so dst holds len+1.
char* CopyTerminated(char* dst, const char* src, int len);
// The va_list form behind the classes' printf-style writers: formats into size (> 0) bytes, a
// null format taken as empty; an encoding error leaves the text empty. Returns the count.
int FormatArgs(char* buf, size_t size, const char* format, va_list args);

// ---- Tokenisers and splitters (cut the text in place) -------------------------------------

// Slot 0 gets the first token (null if none); stops after a null slot or once slot max was
// written, so tokens needs max+1 slots. Returns the count, at most max; 0 for a null text.
int Tokenise(char* text, const char* delimiters, char** tokens, int max);
// Every token, then one null slot; returns the count (1 with slot 0 null when there is none).
int TokeniseAll(char* text, const char* delimiters, char** tokens);
int TokeniseAllWrapper(char* text, const char* delimiters, char** tokens);
// Splits at the first character of separator, at most max times; pieces needs max+1 slots and
// the last piece keeps the rest. Returns the number of pieces (0 for a null text).
int SplitAtChar(char* text, const char* separator, char** pieces, int max);
int SplitAtCharAll(char* text, const char* separator, char** pieces);

// ---- Comparison and tests ------------------------------------------------------------------

// Equal once every space is removed; at most the first 999 characters of each take part.
bool MatchStrings(const char* a, const char* b);
bool IsEmptyString(const char* text);
bool IsTextEmpty(const char* text);
// True when the text holds nothing but spaces; removes its spaces and cuts it at a line feed.
bool IsBlankLine(char* text);
bool ContainsAnyOf(const char* text, const char* set);
int DigitValue(char c);
char BoolToChar(bool value);
// 0 for null, -1 for more than 18 characters or a non-hex digit; an optional "0x" prefix.
int HexToInt(const char* text);
int StringKey(const char* text);
int BoundedStrLen(const char* text);

// ---- In-place editors (return text, null for a null text) ---------------------------------

char* RemoveSpaces(char* text);
char* RemoveChar(char* text, char c);
// Removes spaces outside double quotes within the first n characters; the text is cut after
// them. Texts longer than 1024 characters are left unchanged and give null.
char* RemoveSpacesOutsideQuotes(char* text, int n);
char* CollapseRepeatedChar(char* text, char c);
char* CollapseRepeatedTabs(char* text);
char* RemoveNewline(char* text);
char* RemoveTrailingTab(char* text);
char* TrimTrailingSpaces(char* text);
char* SkipLeadingSpaces(char* text);
char* CutAtChar(char* text, char c);
char* TabsToSpaces(char* text);
char* ReplaceChar(char* text, char from, char to);
char* ReplaceCharWithUnderscore(char* text, char c);
// "abc_def_gh" -> "abcDefGh"; dst may be src. Returns dst.
char* UnderscoreToCamelCase(char* dst, const char* src);
// Cuts a path at its last folder separator ('\' or '/').
char* StripFileName(char* path);

// ---- Copy and extract ----------------------------------------------------------------------

// Copies up to 20 characters and writes no terminator.
char* CopyUpTo20(char* dst, const char* src);
void ReplaceAll(char* src, char* dst, const char* pattern, const char* replacement);
void RemoveSubstring(const char* src, char* dst, const char* pattern);
// The quoted text after pattern, when it has fewer than len characters; buf is zeroed first.
void ExtractBetween(const char* text, const char* pattern, char* buf, int len);
void ExtractRange(const char* start, const char* end, char* buf, int len);
void ExtractBetweenMarkers(const char* text, const char* first, const char* second, char* buf, int len);

// ---- Number, angle and time formats ----------------------------------------------------------
// type 0 is a latitude (N/S), 1 a longitude (E/W). Buffer sizes below are the most each writes.

// "% 10.Nf" with N = decimals (0..4, else 5) into the component's 256-byte static buffer.
const char* FormatFixed(double value, int decimals);
char* FormatHoursMinutesSeconds(char* buf, double seconds);           // up to 32 bytes
char* FormatSignedDegMin(char* buf, double arcSeconds);               // up to 32 bytes
char* FormatSignedDMS(char* buf, double arcSeconds);                  // up to 32 bytes
char* FormatLatLonDMS(char* buf, double degrees, int type);           // up to 32 bytes
char* FormatLatLonDMSFromSeconds(char* buf, double arcSeconds, int type); // up to 32 bytes
char* FormatDMSByAxis(char* buf, double arcSeconds, int axis);        // up to 32 bytes
char* FormatLatLonDMSRadians(char* buf, double radians, int type);    // up to 32 bytes
char* FormatLatLonDM(char* buf, double degrees, int type);            // 10 bytes
char* FormatLatLonDegMin(char* buf, int len, double degrees, int type);
char* FormatLatLonDegrees(char* buf, double degrees, int type);       // 10 bytes
char* FormatHemisphereFirst(char* buf, double degrees, bool isLatitude); // 10 bytes
// "HH:MM" of the UTC time, "xx:xx" when it cannot be broken down; 6 bytes.
char* FormatTimeHHMM(char* out, const time_t* time);

// ---- Files and configuration -----------------------------------------------------------------

// The running program's folder, without a trailing separator. Returns buf, null on failure.
char* GetProgramDirectory(char* buf, int size);
// Reads one whole line of the stream: its first size - 1 characters (line
// feed included) are kept, the rest of a longer line is skipped. False at
// the end of the stream or for a size below 2.
bool ReadWholeLine(std::FILE* file, char* out, int size);
int TextBufferSize();
// Reports the revision strings of the text-function files.
void TextFunctionsRevisions();
