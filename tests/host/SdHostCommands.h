// The system-display side of the test host: the SD control block (page,
// power, permanent data) and the SD data block, whose layout depends on the
// page, by the layout's field names.
#pragma once

#include <functional>
#include <string>
#include <vector>

class SdHostCommands {
public:
    // The GenericSim block's base; throws Failure when it is not attached.
    using GenericSim = std::function<unsigned char*()>;

    explicit SdHostCommands(GenericSim block);

    // Runs the command when it is one of the SD commands; false when it is not.
    bool Run(const std::vector<std::string>& args);

    static const char* Usage();
    // The field names of record sd, or of sd-data in a page's layout; empty
    // for any other.
    static std::vector<std::string> FieldNames(const std::string& record, const std::string& layout);
    // The page layouts sd-data writes, by name.
    static std::vector<std::string> PageNames();

private:
    GenericSim block_;
};
