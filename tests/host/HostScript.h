// The test host's scripts: one command a line, run against the two shared
// blocks (the command list: PrintHostUsage).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The command list; all: with every record's commands.
void PrintHostUsage(std::FILE* to, bool all);

// Splits a -c argument at the semicolons outside quotes.
std::vector<std::string> SplitHostCommands(const std::string& text);

// --fields RECORD [PAGE]: exit status 0 with one name a line, 2 for an
// unknown record.
int ListHostFields(const std::vector<std::string>& what);

// Reads a script through without running it, on scratch blocks of its own:
// 0 when every line can run as written, else 2 with the first line that
// cannot on standard error. Nothing is attached, waited for or started.
int CheckHostScript(const std::vector<std::string>& lines);

// Checks the script, then runs it: the exit status, 0 all passed, 1 a
// command failed, 2 a script that cannot run as written.
int RunHostScript(const std::vector<std::string>& lines);
