/*
 * Checks two text helpers with tables of inputs. ReadSettingsPath copies a path from a fixed-size
 * slot of the shared block, and SqueezeSpaces drops the blanks from a text of given length. Both
 * are told the size of their output, so the tables also hold sizes that cut the result short.
 */
#include "fmgs/mcdu/fpln/ProcedureFiles.h"

#include "support/GenericSimBuilder.h"

#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(ProcedureFiles, ASettingsPathIsReadWithinItsSlot)
{
    auto shm = GenericSimBuilder::NewBlock();
    struct Case {
        std::string text;  // written from the slot's start, unterminated when it fills the slot
        int size;
        std::string read;
    };
    const std::string full(kGsSettingsSlotSize, 'A');
    const Case cases[] = {
        {"data/sids.dat", 1024, "data/sids.dat"},
        {"data/sids.dat", 5, "data"},
        {full, 1024, full},  // the next slot's text does not run on into it
        {"", 1024, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20) + " " + std::to_string(c.size));
        std::memset(shm->raw + kGsSidFile, 0, kGsSettingsSlotSize);
        std::memcpy(shm->raw + kGsSidFile, c.text.data(), c.text.size());
        std::memcpy(shm->raw + kGsStarFile, "BBBB", 5);
        char out[1024];
        // The x filling shows a missing terminator: with size 5 the result must stop after "data",
        // with out[4] as its end.
        std::memset(out, 'x', sizeof out);
        mcdu_fpln::ReadSettingsPath(shm.get(), kGsSidFile, out, c.size);
        EXPECT_EQ(std::string(out), c.read);
    }
    // Starting from "x", a call that returned early without writing would fail the check.
    char out[8] = "x";
    mcdu_fpln::ReadSettingsPath(nullptr, kGsSidFile, out, sizeof out);
    EXPECT_STREQ(out, "");
}

TEST(ProcedureFiles, SpacesAreSqueezedWithinBothSizes)
{
    struct Case {
        const char* text;
        int size;
        int outSize;
        const char* squeezed;
    };
    // size limits what is read and outSize the result with its terminator: "1 2 3 4 5" into 4
    // bytes leaves 123.
    const Case cases[] = {
        {" 27L", 4, 8, "27L"}, {"ILS 09", 6, 8, "ILS09"}, {"1 2 3 4 5", 9, 4, "123"}, {"27LXXXX", 3, 8, "27L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char out[16];
        mcdu_fpln::SqueezeSpaces(out, c.outSize, c.text, c.size);
        EXPECT_STREQ(out, c.squeezed);
    }
}

}  // namespace
