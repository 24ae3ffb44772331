// Bounded text functions over caller-owned, NUL-terminated buffers.
#pragma once

char* SafeStrCopy(char* dst, const char* src, int len);
int SafeFormat(char* buf, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Reports the revision strings of the text-function files.
void TextFunctionsRevisions();
