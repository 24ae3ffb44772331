// The test host's script reader: the input as a script, one command a line,
// read through as before every run (on scratch blocks of its own: nothing is
// attached, waited for or started). Whatever the lines, it ends with 0 or 2.
#include "FuzzSupport.h"

#include "host/HostScript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    // A -c argument is split at its semicolons: the same lines another way.
    const std::vector<std::string> commands = SplitHostCommands(text);
    for (const std::vector<std::string>& script : {lines, commands}) {
        const int status = CheckHostScript(script);
        FUZZ_CHECK(status == 0 || status == 2, "a script read through is either right or refused");
    }
    return 0;
}
