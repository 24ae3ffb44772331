// IN DEVELOPMENT: the placeholder of links whose pages are not written yet
// (NAV B/UP of MCDU MENU among them). RETURN goes back.
#pragma once

#include "fmgs/mcdu/pages/FixedTextPage.h"

class CNotYetDonePage : public CFixedTextPage {
public:
    CNotYetDonePage();
};
