// NO FUNCTION: the placeholder of links whose function this aircraft does
// not have (the stored lists of DATA INDEX 2/2 among them). RETURN goes back.
#pragma once

#include "fmgs/mcdu/pages/FixedTextPage.h"

class CNoFunctionPage : public CFixedTextPage {
public:
    CNoFunctionPage();
};
