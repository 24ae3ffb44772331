// The primary-flight side of the test host: each side's PFD and FMA records
// and the standby-instrument record, by their layout's field names.
#pragma once

#include <functional>
#include <string>
#include <vector>

class PfdHostCommands {
public:
    // The GenericSim block's base; throws Failure when it is not attached.
    using GenericSim = std::function<unsigned char*()>;

    explicit PfdHostCommands(GenericSim block);

    // Runs the command when it is pfd, fma or standby; false when it is not.
    bool Run(const std::vector<std::string>& args);

    static const char* Usage();
    // The field names of record pfd, fma or standby; empty for any other.
    static std::vector<std::string> FieldNames(const std::string& record);

private:
    GenericSim block_;
};
