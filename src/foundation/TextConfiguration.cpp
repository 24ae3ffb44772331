#include "foundation/TextFunctions.h"

#include "foundation/ConfigControl.h"

extern const char kTextConfigurationRevision[];
const char kTextConfigurationRevision[] =
    "%Z% TextFunctions QN2102:04 TextConfiguration.cpp $Revision: 1.1 $";

// Each file of the component carries its own string.
extern const char kTextFunctionsRevision[];
extern const char kTextFormatsRevision[];
extern const char kTokeniserRevision[];
extern const char kTextFilesRevision[];

int TextBufferSize()
{
    return 1024;
}

void TextFunctionsRevisions()
{
    ReportRevisions("Text Functions ", {kTextFunctionsHeaderRevision,
                                        kTextFunctionsRevision,
                                        kTextFormatsRevision,
                                        kTokeniserRevision,
                                        kTextConfigurationRevision,
                                        kTextFilesRevision});
}
