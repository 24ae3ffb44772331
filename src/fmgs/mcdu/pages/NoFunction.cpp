/*
 * Gives CFixedTextPage a title, a twelve-line text and their colours at construction and adds no
 * behaviour of its own.
 */
#include "fmgs/mcdu/pages/NoFunction.h"

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 NoFunction.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 NoFunctionPage.h $Revision: 1.1 $";

// Empty strings are zero-filled; the full lines have 24 characters, so kMcduTextSize must leave
// room for a terminator.
constexpr char kFixedLines[12][kMcduTextSize] = {
    "", "", " FUNCTION NOT AVAILABLE ", "", "    AT THIS VERSION     ", "", "", "", "", "", "",
    "                 RETURN>",
};

}  // namespace

CNoFunctionPage::CNoFunctionPage()
    : CFixedTextPage(kRevisionSource, kRevisionHeader, {"NO FUNCTION", kMcduConstraint, &kFixedLines, kMcduConstraint})
{
}
