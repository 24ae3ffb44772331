// A base page for entry tests: kilograms, the limit set of fit 11, and a
// table runner that checks each entry's result, value, message and reason.
#pragma once

#include "McduPageFixture.h"

#include "shm/GenericSimLayout.h"

#include <cstring>
#include <string>
#include <vector>

// What a parser posted: the scratchpad message by its flag ("FORMAT",
// "RANGE" for both range messages, "" for none) and the reason text.
struct McduEntryFixture : McduPageFixture {
    char reasons[501] = {};

    void SetUp() override
    {
        McduPageFixture::SetUp();
        fmc->debugTextBuffer = reasons;
        shm->raw[kGsUnitsOption] = 1;     // kilograms
        CMcduBasePage::SelectLimitSet(11);  // ZFW 35..80 t, CG 8..45 %, fuel load 0..21 t
    }

    std::string Reason() const { return std::string(reasons, strnlen(reasons, 500)); }
    std::string Message() const
    {
        const auto& r = fmc->typeOneMessage[0];
        std::string m = r.formatError != 0 ? "FORMAT" : "";
        if (r.outOfRange != 0)
            m += m.empty() ? "RANGE" : "+RANGE";
        return m;
    }
    void ClearPosts()
    {
        fmc->typeOneMessage[0] = {};
        std::memset(reasons, 0, sizeof reasons);
    }

    template <typename T>
    struct Case {
        const char* entry;
        bool ok;
        T value;              // when ok
        const char* message;  // "FORMAT", "RANGE" or ""
        const char* reason;   // part of the reason text; "" not checked
    };

    // Runs a table through one parser: the result, the value (untouched on
    // a refusal), the message and the reason.
    template <typename T, typename Parse>
    void Run(const std::vector<Case<T>>& cases, Parse parse, double tolerance = 1e-6)
    {
        const T untouched = static_cast<T>(-12345);
        for (const auto& c : cases) {
            ClearPosts();
            T out = untouched;
            const bool ok = parse(c.entry, out);
            EXPECT_EQ(ok, c.ok) << "'" << c.entry << "'";
            if (c.ok) {
                EXPECT_NEAR(static_cast<double>(out), static_cast<double>(c.value), tolerance) << "'" << c.entry << "'";
            } else {
                EXPECT_EQ(out, untouched) << "'" << c.entry << "'";
            }
            EXPECT_EQ(Message(), c.message) << "'" << c.entry << "'";
            if (c.reason[0] != 0) {
                EXPECT_NE(Reason().find(c.reason), std::string::npos) << "'" << c.entry << "': " << Reason();
            }
        }
    }
};
