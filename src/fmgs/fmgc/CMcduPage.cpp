/*
 * Fills the screen with a digit ruler by sending a label line and then a data line for each row
 * through the base class, keeping no state between calls.
 */
#include "fmgs/fmgc/CMcduPage.h"

#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% QN-P-00001-02 CMcduPage.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% QN-P-00001-02 CMcduPage.cpp $Revision: 1.1 $";

// Column 24 is kept empty by the screen output, so 24 digits fill a line.
const char* const kRuler = "123456789012345678901234";

}  // namespace

CMcduPage::CMcduPage() : CMcduBasePage(kRevisionSource, kRevisionHeader) {}

int CMcduPage::Update(int pageId)
{
    for (int row = 0; row < kRows; ++row) {
        McduTextItem item{};
        SafeStrCopy(item.text, kRuler, kMcduTextSize);
        item.row = row;
        item.labelLine = 1;
        item.colour = kMcduTitlePrompt;
        SendText(item);
        // The same item serves the data line, so row and text carry over from the label.
        item.labelLine = 0;
        item.colour = kMcduComputedData;
        item.largeFont = 1;
        SendText(item);
    }
    return pageId;
}
