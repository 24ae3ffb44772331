// The engine/warning display side of the test host: the E/WD engine record's
// fields by their layout names, for the whole record and for each engine.
#pragma once

#include <functional>
#include <string>
#include <vector>

class EwdHostCommands {
public:
    // The GenericSim block's base; throws Failure when it is not attached.
    using GenericSim = std::function<unsigned char*()>;

    explicit EwdHostCommands(GenericSim block);

    // Runs the command when it is one of the E/WD commands; false when it is not.
    bool Run(const std::vector<std::string>& args);

    static const char* Usage();
    // The field names of record ewd or ewd-engine; empty for any other.
    static std::vector<std::string> FieldNames(const std::string& record);

private:
    GenericSim block_;
};
