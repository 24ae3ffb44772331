// The four arrival pages of one side and plan over the procedure fixture,
// with a plan from LFMN to LFBO (runway 14R has the ILS TBS on 110.70).
#pragma once

#include "fmgs/mcdu/fpln/ArivalPage.h"
#include "fmgs/mcdu/base/McduKeys.h"
#include "fmgs/mcdu/fpln/ArivalStarPage.h"
#include "fmgs/mcdu/fpln/ArrivalTopPage.h"

#include "ProcedurePageFixture.h"

struct ArrivalPages {
    CArrivalTopPage top;
    CArivalPage arrival;
    CArivalStarPage star;
    CArivalViaPage via;
    CArivalTransPage trans;
};

struct ArrivalPagesFixture : ProcedurePageFixture {
    ArrivalPages pages;

    void SetUp() override
    {
        ProcedurePageFixture::SetUp();
        Attach(pages);
        CityPair("LFMN", "LFBO");
        fmc->destinationElevation = 148.7;
    }

    // The pages of a side and plan, reset as the MCDU manager does at start.
    void Attach(ArrivalPages& set, int side = 0, bool secondary = false)
    {
        for (CArrivalTopPage* page : {&set.top, static_cast<CArrivalTopPage*>(&set.arrival),
                                      static_cast<CArrivalTopPage*>(&set.star), static_cast<CArrivalTopPage*>(&set.via),
                                      static_cast<CArrivalTopPage*>(&set.trans)}) {
            McduPageLinks links = Links(side, secondary);
            links.runwayManager = &runwayDb;
            ASSERT_TRUE(page->Initialise(shm.get(), links));
            page->SetPlanManagers(plan.get(), perfManager.get());
        }
        set.arrival.Reset();
    }

    // Shows a page: a frame of entry from the page before, then one without key.
    template <class Page>
    int Enter(Page& page, int id, int from)
    {
        CMcduBasePage::SetPreviousPage(from);
        const int next = page.Update(McduKey::kNoKey, "", id);
        CMcduBasePage::SetPreviousPage(id);
        if (next != id)
            return next;
        return page.Update(McduKey::kNoKey, "", id);
    }
    // A key on a shown page; the page it leads to.
    template <class Page>
    int Press(Page& page, int key, int id)
    {
        CMcduBasePage::SetPreviousPage(id);
        return page.Update(key, "", id);
    }

    int RowOf(const char* text, int side = 0)
    {
        for (int r = 0; r <= 5; ++r)
            if (Data(r, side).find(text) != std::string::npos)
                return r;
        return -1;
    }

    // The plan slot of a waypoint, or -1.
    int RowOfName(const char* ident)
    {
        for (int s = 0; s < plan->GetNumberOfWayPoints(); ++s)
            if (NameAt(s) == ident)
                return s;
        return -1;
    }

    // ARRIVAL: the approach on the row that shows it; the page it leads to.
    int ChooseApproach(ArrivalPages& set, const char* approach, int side = 0, bool secondary = false)
    {
        const int id = secondary ? McduPageId::kSecArrival : McduPageId::kArrival;
        Enter(set.arrival, id, 36);
        int row = RowOf(approach, side);
        for (int slew = 0; row < 2 && slew < 5; ++slew) {
            Press(set.arrival, McduKey::kSlewDown, id);
            Press(set.arrival, McduKey::kNoKey, id);
            row = RowOf(approach, side);
        }
        if (row < 2)
            return -1;
        return Press(set.arrival, row + 1, id);
    }
    // STAR: the STAR on the row that shows it; the page it leads to.
    int ChooseStar(ArrivalPages& set, const char* name, int side = 0, bool secondary = false)
    {
        const int id = secondary ? McduPageId::kSecArrivalStar : McduPageId::kArrivalStar;
        Enter(set.star, id, secondary ? McduPageId::kSecArrival : McduPageId::kArrival);
        const int row = RowOf(name, side);
        if (row < 2)
            return -1;
        return Press(set.star, row + 1, id);
    }
};
