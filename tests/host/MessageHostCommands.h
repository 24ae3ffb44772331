// The E/WD message side of the test host: the two ECAM message blocks,
// their line records by field name, and the E/WD record's header bytes
// that power the display.
#pragma once

#include <functional>
#include <string>
#include <vector>

class MessageHostCommands {
public:
    // The base of the GenericSim block; throws Failure when it is not attached.
    using GenericSim = std::function<unsigned char*()>;

    explicit MessageHostCommands(GenericSim genericSim);

    // Runs the command when it is one of the message commands; false when it is not.
    bool Run(const std::vector<std::string>& args);

    static const char* Usage();
    // The field names of one of the commands' records (ewd-header, message,
    // message-line); empty for any other.
    static std::vector<std::string> FieldNames(const std::string& record);

private:
    GenericSim genericSim_;
};
