/*
 * Checks the readers for zero fuel weight, centre of gravity, fuel load, taxi fuel and route
 * reserve, with the fixture's limits of 35 to 80 tonnes, 8 to 45 percent and 21 tonnes of fuel.
 * Readers with two outputs go through RunPairs here, single-output ones through the inherited Run,
 * and the record forms through their own loops. The fixture selects kilograms before each test;
 * the pounds test switches the option in the shared block itself. Reason texts are compared with
 * their padding and decimals, so a change to a format string shows up here.
 */
#include "McduEntryFixture.h"

#include <cstring>
#include <string>

namespace {

// Also converts between tonnes and thousands of pounds, the scale of entries in pounds: 150.0 /
// 2.204622622 is 68.0389 tonnes.
constexpr double kLbPerKg = 2.204622622;

struct Weights : McduEntryFixture {
    // Runs a table through a reader of two outputs (CG, weight).
    struct PairCase {
        const char* entry;
        bool ok;
        // The outputs are always CG first, then weight, even where the entry is typed weight
        // first.
        double cg;
        double weight;
        const char* message;
        const char* reason;
    };
    template <typename Read>
    void RunPairs(std::initializer_list<PairCase> cases, Read read)
    {
        for (const auto& c : cases) {
            ClearPosts();
            // Neither output can legally be -1, so finding it afterwards proves that a refused
            // pair wrote neither value.
            double cg = -1.0;
            double weight = -1.0;
            EXPECT_EQ(read(c.entry, cg, weight), c.ok) << c.entry;
            EXPECT_NEAR(cg, c.ok ? c.cg : -1.0, 1e-4) << c.entry;
            EXPECT_NEAR(weight, c.ok ? c.weight : -1.0, 1e-4) << c.entry;
            EXPECT_EQ(Message(), c.message) << c.entry;
            if (c.reason[0] != 0) {
                EXPECT_NE(Reason().find(c.reason), std::string::npos) << c.entry << ": " << Reason();
            }
        }
    }
};

TEST_F(Weights, ZeroFuelWeightAndCgPairs)
{
    // Both halves are range-checked, each with its own reason text. A missing second half ("60/"
    // or "60") is refused silently, while a stray letter posts FORMAT.
    RunPairs(
        {
            {"60.0/25.0", true, 25.0, 60.0, "", ""},
            {"80/8", true, 8.0, 80.0, "", ""},
            {"100.0/25.0", false, 0, 0, "RANGE", " 100.00 Beyond Max Weight range of   80.00"},
            {"30/25", false, 0, 0, "RANGE", "  30.00 Below Min Weight range of   35.00"},
            {"60/50", false, 0, 0, "RANGE", "  50.00 Beyond Max Cg range of  45.00"},
            {"60/5", false, 0, 0, "RANGE", "   5.00 below min cg range of   8.00"},
            {"60.A/25", false, 0, 0, "FORMAT", "Expected NN.N as entry"},
            {"60/", false, 0, 0, "", ""},
            {"60", false, 0, 0, "", ""},
        },
        [this](const char* e, double& cg, double& w) { return page.ReadZfwCgPair(e, cg, w); });
    // Same limits with the halves swapped: CG comes before the slash, yet the lambda still
    // receives CG first.
    RunPairs({{"25.0/60.0", true, 25.0, 60.0, "", ""}, {"25.0/90.0", false, 0, 0, "RANGE", "Beyond Max Weight"}},
             [this](const char* e, double& cg, double& w) { return page.ReadZfwCgPairReversed(e, cg, w); });
}

TEST_F(Weights, PoundsAreTurnedIntoTonnesAndShownInPounds)
{
    // Zero selects pounds. Entries are then converted before the range check, but the reason shows
    // both figures in pounds: the 80 tonne limit appears as 176.37, and 190.0 (86.18 tonnes)
    // exceeds it.
    shm->raw[kGsUnitsOption] = 0;
    RunPairs(
        {
            {"150.0/25.0", true, 25.0, 150.0 / kLbPerKg, "", ""},
            {"190.0/25.0", false, 0, 0, "RANGE", " 190.00 Beyond Max Weight range of  176.37"},
        },
        [this](const char* e, double& cg, double& w) { return page.ReadZfwCgPair(e, cg, w); });
    EXPECT_NEAR(150.0 / kLbPerKg, 68.0389, 1e-4);

    ClearPosts();
    // The value sits in the middle and the maximum comes last, all in tonnes. The reason converts
    // them: 50 becomes 110.231131 and 40 becomes 88.184905.
    EXPECT_FALSE(page.CheckWeightRange(0.0, 50.0, 40.0));
    EXPECT_NE(Reason().find("110.231131 Beyond Max value of 88.184905"), std::string::npos) << Reason();
    EXPECT_DOUBLE_EQ(page.ToDisplayWeight(page.ToInternalWeight(12.5)), 12.5);
}

TEST_F(Weights, SingleWeightAndCgReaders)
{
    // With the flag true the slash is compulsory, and the number is held to the CG limits.
    Run<double>(
        {
            {"/25.0", true, 25.0, "", ""},
            {"25.0", false, 0, "FORMAT", "Expected /NN.N as entry"},
            {"/50", false, 0, "RANGE", "  50.00 Beyond Max Cg range of 45.000000"},
            {"/7", false, 0, "RANGE", "   7.00 Below Min Cg range of 8.000000"},
            {"/2A", false, 0, "FORMAT", "Expected NN.N as entry"},
        },
        [this](const char* e, double& out) { return page.ReadSlashDecimal(true, e, out); });
    // With the flag false the bare number is accepted.
    Run<double>({{"25.0", true, 25.0, "", ""}},
                [this](const char* e, double& out) { return page.ReadSlashDecimal(false, e, out); });

    // The same pattern as ReadSlashDecimal, but held to the weight limits of 35 to 80.
    Run<double>(
        {
            {"/60.0", true, 60.0, "", ""},
            {"60.0", false, 0, "FORMAT", "Expected /NN.N as entry"},
            {"/90", false, 0, "RANGE", "  90.00 Beyond Max Weight range of 80.000000"},
            {"/20", false, 0, "RANGE", "  20.00 Below min Weight range of 35.000000"},
        },
        [this](const char* e, double& out) { return page.ReadSlashDecimal2(true, e, out); });
    // With the flag false this reader takes the entry with or without its slash.
    Run<double>({{"60.0", true, 60.0, "", ""}, {"/60.0", true, 60.0, "", ""}},
                [this](const char* e, double& out) { return page.ReadSlashDecimal2(false, e, out); });

    // This reader has its own ceiling of 99.9 instead of the 80 tonne limit, and refuses a leading
    // slash.
    Run<double>(
        {
            {"50.0", true, 50.0, "", ""},
            {"/50", false, 0, "FORMAT", "Expected NNN.N as entry"},
            {"120", false, 0, "RANGE", " 120.00 Beyond Max Weight range of 99.900000"},
            {"5A", false, 0, "FORMAT", "Expected NN.N as entry"},
        },
        [this](const char* e, double& out) { return page.ReadWeight(e, out); });

    Run<double>(
        {
            {"/25.0", true, 25.0, "", ""},
            {"25.0", false, 0, "FORMAT", "Expected /NNN.N as entry"},
            {"/5", false, 0, "RANGE", "  5.000 below min cg range of    8.00"},
            {"/46", false, 0, "RANGE", "  46.00 Beyond Max Cg range of   45.00"},
        },
        [this](const char* e, double& out) { return page.ReadCg(e, out); });

    // The reason column is empty here, so only the RANGE flag is checked for the refusals.
    RunPairs({{"60.0/25.0", true, 25.0, 60.0, "", ""}, {"60.0/50.0", false, 0, 0, "RANGE", ""},
              {"120/25", false, 0, 0, "RANGE", ""}},
             [this](const char* e, double& cg, double& w) { return page.ReadWeightCgPair(e, cg, w); });
}

TEST_F(Weights, FuelReaders)
{
    Run<double>(
        {
            {"0.3", true, 0.3, "", ""},
            {"5.0", false, 0, "RANGE", "   5.00 Beyond Max Taxi value of    4.08"},
            {"A", false, 0, "FORMAT", "Expected NN.N as entry"},
        },
        [this](const char* e, double& out) { return page.ReadTaxiFuel(e, out); });
    Run<double>(
        {
            {"20.0", true, 20.0, "", ""},
            {"22", false, 0, "RANGE", "  22.00 Beyond Max Fuel Load of   21.00"},
        },
        [this](const char* e, double& out) { return page.ReadFuelLoad(e, out); });
    // The slash selects the limit: "/16" is measured against 15, a bare "12.0" against 11. A value
    // such as 12 is therefore refused bare although it lies under the slash form's maximum.
    Run<double>(
        {
            {"/5.0", true, 5.0, "", ""},
            {"/16", false, 0, "RANGE", "Beyond Max value of 15.000000"},
            {"5.0", true, 5.0, "", ""},
            {"12.0", false, 0, "RANGE", "12.000000 Beyond Max value of 11.000000"},
        },
        [this](const char* e, double& out) { return page.ReadRouteReserveEntry(e, out); });

    // The record forms store the tonnes, or 0 when refused.
    struct RecordCase {
        const char* entry;
        bool ok;
        double value;
    };
    const RecordCase zfw[] = {{"60.0", true, 60.0}, {"90", false, 0.0}, {"6A", false, 0.0}};
    for (const auto& c : zfw) {
        ScratchpadEntry record{};
        // Starts at -1 so that the 0 stored on a refusal is seen as a write. This differs from the
        // readers with an output argument, which leave it untouched when they refuse.
        record.realValue = -1.0;
        std::strcpy(record.text, c.entry);
        EXPECT_EQ(page.ReadZeroFuelWeight(record), c.ok) << c.entry;
        EXPECT_DOUBLE_EQ(record.realValue, c.value) << c.entry;
    }
    const RecordCase load[] = {{"20.5", true, 20.5}, {"21.5", false, 0.0}};
    for (const auto& c : load) {
        ScratchpadEntry record{};
        record.realValue = -1.0;
        std::strcpy(record.text, c.entry);
        EXPECT_EQ(page.ReadFuelLoad(record), c.ok) << c.entry;
        EXPECT_DOUBLE_EQ(record.realValue, c.value) << c.entry;
    }
}

}  // namespace
