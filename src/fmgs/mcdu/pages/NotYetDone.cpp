/*
 * Sets up a fixed-text page through the CFixedTextPage constructor, with a title, twelve lines and
 * a colour for each of the two.
 */
#include "fmgs/mcdu/pages/NotYetDone.h"

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 NotYetDone.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 NotYetDonePage.h $Revision: 1.1 $";

// The texts as the crew has always seen them, spelling included.
constexpr char kFixedLines[12][kMcduTextSize] = {
    "", "", "  SORRY PAGE IS UNDER   ", "", "      DEVLEOPMENT       ", "", "", "",
    "WHATCH THIS SPACE THOUGH", "", "", "                 RETURN>",
};

}  // namespace

// The address of kFixedLines is passed, which its static storage keeps valid for as long as a page
// exists.
CNotYetDonePage::CNotYetDonePage()
    : CFixedTextPage(kRevisionSource, kRevisionHeader, {"IN DEVELOPMENT", kMcduAlert, &kFixedLines, kMcduTemporary})
{
}
