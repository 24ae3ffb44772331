// ostrel_host: plays the simulator host's side of the two shared blocks for
// tests. It attaches to the blocks by name through the same platform layer as
// the program (or, after "no-lock", by the block contract alone, as an outside
// host would), writes records from a script and reads back what the program
// writes. Run without arguments for the command list.
#include "HostScript.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> lines;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-c" && i + 1 < argc) {
            for (const std::string& line : SplitHostCommands(argv[++i]))
                lines.push_back(line);
            haveScript = true;
        } else if (arg == "--fields") {
            return ListHostFields(std::vector<std::string>(argv + i + 1, argv + argc));
        } else if (arg == "-h" || arg == "--help") {
            PrintHostUsage(stdout, true);
            return 0;
        } else {
            std::ifstream file;
            std::istream* in = &std::cin;
            if (arg != "-") {
                file.open(arg);
                if (!file) {
                    std::fprintf(stderr, "ostrel_host: cannot read %s\n", arg.c_str());
                    return 2;
                }
                in = &file;
            }
            for (std::string line; std::getline(*in, line);)
                lines.push_back(line);
            haveScript = true;
        }
    }
    if (!haveScript) {
        PrintHostUsage(stderr, false);
        return 2;
    }
    return RunHostScript(lines);
}
