#include "foundation/QN_Remember.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

enum class Op {
    SetInt, SetBool, Increment, Add, Accept,              // no result checked
    HasChanged, Changed, Rising, RisingKeep, Falling, FallingKeep,
    Delta, GetInt, GetBool, IsSet, IsClear, Edges,        // Edges: rising * 2 + falling
};

struct Step {
    Op op;
    int arg;      // setter argument
    int expected; // query result (bools as 0/1)
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

int Apply(QN_Remember& r, const Step& s)
{
    switch (s.op) {
    case Op::SetInt: r.SetInt(s.arg); return 0;
    case Op::SetBool: r.SetBool(s.arg != 0); return 0;
    case Op::Increment: r.Increment(); return 0;
    case Op::Add: r.Add(s.arg); return 0;
    case Op::Accept: r.Accept(); return 0;
    case Op::HasChanged: return r.HasChanged();
    case Op::Changed: return r.Changed();
    case Op::Rising: return r.RisingEdge();
    case Op::RisingKeep: return r.RisingEdge(false);
    case Op::Falling: return r.FallingEdge();
    case Op::FallingKeep: return r.FallingEdge(false);
    case Op::Delta: return r.Delta();
    case Op::GetInt: return r.GetInt();
    case Op::GetBool: return r.GetBool();
    case Op::IsSet: return r.IsSet();
    case Op::IsClear: return r.IsClear();
    case Op::Edges: {
        bool rising = true, falling = true;
        r.GetEdges(rising, falling);
        return rising * 2 + falling;
    }
    }
    return 0;
}

bool IsSetter(Op op)
{
    return op == Op::SetInt || op == Op::SetBool || op == Op::Increment || op == Op::Add || op == Op::Accept;
}

} // namespace

TEST(QN_Remember, SequencesOfSettersAndQueries)
{
    const Case cases[] = {
        {"fresh detector is an unchanged false bool",
         {{Op::GetBool, 0, 0}, {Op::GetInt, 0, -1}, {Op::HasChanged, 0, 0}, {Op::IsClear, 0, 1},
          {Op::IsSet, 0, 0}, {Op::Delta, 0, 0}, {Op::Edges, 0, 0}}},
        {"first int 0 is a change but not a rising edge",
         {{Op::SetInt, 0, 0}, {Op::Rising, 0, 0}, {Op::HasChanged, 0, 0}}},
        {"first int 0 is a falling edge",
         {{Op::SetInt, 0, 0}, {Op::Falling, 0, 1}, {Op::Falling, 0, 0}}},
        {"first int -1 is no change", {{Op::SetInt, -1, 0}, {Op::Changed, 0, 0}}},
        {"same int twice reports once",
         {{Op::SetInt, 4, 0}, {Op::Changed, 0, 1}, {Op::SetInt, 4, 0}, {Op::Changed, 0, 0}}},
        {"edge without accepting repeats",
         {{Op::SetInt, 4, 0}, {Op::RisingKeep, 0, 1}, {Op::RisingKeep, 0, 1}, {Op::FallingKeep, 0, 0},
          {Op::Rising, 0, 1}, {Op::Rising, 0, 0}}},
        {"HasChanged never accepts",
         {{Op::SetInt, 2, 0}, {Op::HasChanged, 0, 1}, {Op::HasChanged, 0, 1}, {Op::Accept, 0, 0},
          {Op::HasChanged, 0, 0}}},
        {"delta from the initial -1, then from the accepted value",
         {{Op::SetInt, 7, 0}, {Op::Delta, 0, 8}, {Op::Delta, 0, 8}, {Op::Accept, 0, 0},
          {Op::SetInt, 10, 0}, {Op::Delta, 0, 3}}},
        {"edges judged on the new value only",
         {{Op::SetInt, 3, 0}, {Op::Accept, 0, 0}, {Op::SetInt, 5, 0}, {Op::FallingKeep, 0, 0},
          {Op::Rising, 0, 1}, {Op::SetInt, 0, 0}, {Op::RisingKeep, 0, 0}, {Op::Falling, 0, 1}}},
        {"increment and add count in int mode",
         {{Op::Increment, 0, 0}, {Op::GetInt, 0, 0}, {Op::Falling, 0, 1}, {Op::Add, 5, 0},
          {Op::Delta, 0, 5}, {Op::Increment, 0, 0}, {Op::GetInt, 0, 6}, {Op::Changed, 0, 1}}},
        {"int mode: set, clear and edges have fixed answers",
         {{Op::SetBool, 1, 0}, {Op::SetInt, 0, 0}, {Op::IsSet, 0, 1}, {Op::IsClear, 0, 0},
          {Op::Edges, 0, 0}, {Op::HasChanged, 0, 1}, {Op::GetBool, 0, 1}}},
        {"bool edges through GetEdges",
         {{Op::SetBool, 1, 0}, {Op::Edges, 0, 2}, {Op::Edges, 0, 0}, {Op::SetBool, 0, 0},
          {Op::Edges, 0, 1}, {Op::Edges, 0, 0}}},
        {"first bool false is no change, first true a rising edge",
         {{Op::SetBool, 0, 0}, {Op::Changed, 0, 0}, {Op::SetBool, 1, 0}, {Op::FallingKeep, 0, 0},
          {Op::Rising, 0, 1}, {Op::IsSet, 0, 1}, {Op::Delta, 0, 0}, {Op::SetBool, 0, 0}, {Op::Falling, 0, 1}}},
        {"mode switch leaves the other pair alone",
         {{Op::SetInt, 5, 0}, {Op::SetBool, 1, 0}, {Op::Rising, 0, 1}, {Op::GetInt, 0, 5},
          {Op::SetInt, 5, 0}, {Op::Delta, 0, 6}, {Op::Changed, 0, 1}, {Op::SetBool, 1, 0},
          {Op::HasChanged, 0, 0}}},
        {"accept works on the active pair only",
         {{Op::SetInt, 9, 0}, {Op::SetBool, 1, 0}, {Op::Accept, 0, 0}, {Op::SetInt, 9, 0},
          {Op::HasChanged, 0, 1}}},
    };
    for (const Case& c : cases) {
        QN_Remember r;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            int got = Apply(r, s);
            if (!IsSetter(s.op)) {
                EXPECT_EQ(s.expected, got) << c.name << ", step " << i;
            }
        }
    }
}

TEST(QN_Remember, SetBoolFromAnotherDetectorKeepsMode)
{
    QN_Remember source;
    source.SetBool(true);

    QN_Remember r;
    r.SetInt(3);
    EXPECT_TRUE(r.SetBool(source));
    EXPECT_TRUE(r.GetBool());
    EXPECT_EQ(4, r.Delta()); // still int mode
    r.SetBool(false);        // bool mode now; the copied true was never accepted
    EXPECT_FALSE(r.HasChanged());
    EXPECT_FALSE(r.SetBool(QN_Remember()));
}

TEST(QN_Remember, CountersWrapInsteadOfOverflowing)
{
    QN_Remember r;
    r.SetInt(INT_MAX);
    EXPECT_EQ(INT_MIN, r.Delta());
    r.Increment();
    EXPECT_EQ(INT_MIN, r.GetInt());
    r.Add(-1);
    EXPECT_EQ(INT_MAX, r.GetInt());
}
