// The entries the base page makes through the entry parsers: the parsed
// line-select kinds, the cruise level and temperature, the tropopause and
// the NEW DEST airport.
#include "fmgs/base/CMcduBasePage.h"

void CMcduBasePage::TakeParsedEntry(int kind, void* target)
{
    (void)kind;
    (void)target;
}
