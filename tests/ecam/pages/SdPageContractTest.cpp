// What every SD page owes its unit: a unit scale above 1 draws the scale-1
// page, a smaller scale the same page smaller at the same origin, and a page
// drawn before it is placed draws nothing.
#include "ecam/pages/DisplayApu.h"
#include "ecam/pages/DisplayBleed.h"
#include "ecam/pages/DisplayCabPressure.h"
#include "ecam/pages/DisplayCb.h"
#include "ecam/pages/DisplayCond.h"
#include "ecam/pages/DisplayCruise.h"
#include "ecam/pages/DisplayCb.h"
#include "ecam/pages/DisplayDoors.h"
#include "ecam/pages/DisplayEng.h"
#include "ecam/pages/DisplayFltCtls.h"
#include "ecam/pages/DisplayFuel.h"
#include "ecam/pages/DisplayHydraulics.h"
#include "ecam/pages/DisplayStatus.h"
#include "ecam/pages/DisplayWheels.h"
#include "ecam/pages/ElexAc.h"
#include "ecam/pages/ElexDc.h"

#include "support/SdPageFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One page behind a uniform face: placed from a record, then drawn.
struct PageUnderTest {
    // Also the title that the page draws, which the half-scale test searches for, so it must match
    // the drawn text exactly. Both electrical pages use "ELEC".
    const char* name;
    std::function<void(const SdPageInitRecord&)> initialise;
    std::function<void()> update;
};

template <typename Page>
PageUnderTest Make(const char* name, std::shared_ptr<Page> page)
{
    // Both functions hold the shared pointer by value. They act on the same page object and keep
    // it alive for as long as the PageUnderTest exists.
    return {name, [page](const SdPageInitRecord& r) { page->Initialise(r); }, [page] { page->Update(); }};
}

std::vector<PageUnderTest> Pages()
{
    // Every call builds new pages. The test of unplaced pages depends on this, because a page
    // reused from another test would already have been placed.
    return {
        Make("ENGINE", std::make_shared<DisplayEng>()),
        Make("APU", std::make_shared<DisplayApu>()),
        Make("BLEED", std::make_shared<DisplayBleed>()),
        Make("CAB PRESS", std::make_shared<DisplayCabPressure>()),
        Make("COND", std::make_shared<DisplayCond>()),
        Make("CRUISE", std::make_shared<DisplayCruise>()),
        Make("ELEC", std::make_shared<ElexAc>()),
        Make("ELEC", std::make_shared<ElexDc>()),
        Make("HYD", std::make_shared<DisplayHydraulics>()),
        Make("CB", std::make_shared<DisplayCb>()),
        Make("DOORS", std::make_shared<DisplayDoors>()),
        Make("WHEEL", std::make_shared<DisplayWheels>()),
        Make("F/CTL", std::make_shared<DisplayFltCtls>()),
        Make("FUEL", std::make_shared<DisplayFuel>()),
        Make("STATUS", std::make_shared<DisplayStatus>()),
    };
}

class SdPageContractTest : public SdPageUnitTest {
protected:
    // Every drawing operation with its geometry, pen and text, one a line.
    std::vector<std::string> Drawn() const
    {
        std::vector<std::string> out;
        for (const DcRecord& r : rec.Records()) {
            // Selecting a pen, font or colour marks nothing on the display. Leaving these out lets
            // two drawings match when they differ only in how often they select, and the selected
            // pen or text colour still appears in the lines below.
            if (r.op == DcOp::SelectPen || r.op == DcOp::SelectBrush || r.op == DcOp::SelectFont ||
                r.op == DcOp::SetTextColor || r.op == DcOp::SetBkColor || r.op == DcOp::SetBkMode) {
                continue;
            }
            // The pen matters to lines and outlines, the text colour to texts.
            std::ostringstream line;
            line << DcOpName(r.op) << " rect " << r.rect.left << "," << r.rect.top << "," << r.rect.right << ","
                 << r.rect.bottom;
            if (r.op == DcOp::TextOut) {
                line << " " << r.text << " in " << r.textColour;
            } else if (r.op != DcOp::MoveTo && r.op != DcOp::FillRect) {
                // A move draws nothing and a filled rectangle has no outline, so the pen selected
                // at that moment would be a meaningless difference.
                line << " pen " << r.pen.width << "/" << r.pen.colour;
            }
            for (const DcPoint& p : r.points) {
                line << " " << p.x << "," << p.y;
            }
            out.push_back(line.str());
        }
        return out;
    }
    std::vector<std::string> DrawnAt(PageUnderTest& page, double scale)
    {
        SdPageInitRecord r = AreaRecord();
        r.scale = scale;
        // The same page can be placed again at another scale. The recording is cleared after
        // placing, so the result holds only what the update draws.
        page.initialise(r);
        rec.Clear();
        page.update();
        return Drawn();
    }
};

TEST_F(SdPageContractTest, ScaleAboveOneDrawsTheScaleOnePage)
{
    for (PageUnderTest& page : Pages()) {
        const std::vector<std::string> one = DrawnAt(page, 1.0);
        // Without this check, a page that draws nothing at any scale would pass, since two empty
        // lists are equal.
        ASSERT_FALSE(one.empty()) << page.name;
        for (double scale : {1.5, 4.0}) {
            const std::vector<std::string> scaled = DrawnAt(page, scale);
            // Equal sizes have to be settled first, as the loop below uses one index for both
            // lists.
            ASSERT_EQ(scaled.size(), one.size()) << page.name << " at " << scale;
            for (std::size_t i = 0; i < one.size(); ++i) {
                ASSERT_EQ(scaled[i], one[i]) << page.name << " at " << scale << ", operation " << i;
            }
        }
    }
}

TEST_F(SdPageContractTest, HalfScaleDrawsFromTheSameOriginInHalfTheSpace)
{
    for (PageUnderTest& page : Pages()) {
        // The returned lines are not needed, as the checks below read the recording that this call
        // leaves behind.
        DrawnAt(page, 0.5);
        // Where each line starts; a line's length may follow a text, whose
        // font keeps its size at any scale.
        for (const DcRecord* r : rec.Of(DcOp::LineTo)) {
            const DcPoint p = r->points.at(0);
            EXPECT_GE(p.x, kLeft) << page.name;
            EXPECT_GE(p.y, kTop) << page.name;
            // The scale-1 page is 800 pixels wide, so half scale leaves 400 from the same left
            // edge.
            EXPECT_LE(p.x, kLeft + 400) << page.name;
            EXPECT_LE(p.y, kTop + 400) << page.name;
        }
        const DcRecord* title = Text(page.name);
        ASSERT_NE(title, nullptr) << page.name;
        const DcRecord* full = nullptr;
        // Saved as a number because the next DrawnAt clears the recording that title points into.
        const int halfX = title->points.at(0).x;
        DrawnAt(page, 1.0);
        full = Text(page.name);
        ASSERT_NE(full, nullptr) << page.name;
        // A title 100 pixels from the left edge at full scale should be 50 from it at half scale.
        // One pixel of difference is allowed for rounding to whole pixels.
        EXPECT_NEAR(halfX - kLeft, (full->points.at(0).x - kLeft) / 2.0, 1.0) << page.name;
    }
}

TEST_F(SdPageContractTest, PageDrawnBeforeItIsPlacedDrawsNothing)
{
    for (PageUnderTest& page : Pages()) {
        rec.Clear();
        page.update();
        // Looks at the raw records and not at Drawn, so even selecting a pen or a font counts as a
        // failure here.
        EXPECT_TRUE(rec.Records().empty()) << page.name;
    }
}

} // namespace
