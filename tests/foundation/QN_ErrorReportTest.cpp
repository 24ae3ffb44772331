#include "foundation/QN_ErrorReport.h"

#include <gtest/gtest.h>

#include <string>

TEST(ErrorReport, FreshObjectHasEmptyText)
{
    QN_ErrorReport r;
    EXPECT_STREQ("", r.GetErrorText());
}

TEST(ErrorReport, MessageForms)
{
    QN_ErrorReport r;
    r.SetError("CTrnShm::CTrnShm", "Wrong Segment");
    EXPECT_STREQ("CTrnShm::CTrnShm\nWrong Segment", r.GetErrorText());

    r.SetErrorCode("CPanel::SetSide", "Side Less than zero", -1);
    EXPECT_STREQ("CPanel::SetSide\nSide Less than zero\n>-1<", r.GetErrorText());

    r.SetErrorText("CA330_Clock::Initialise --> Incorrect aircraft fit");
    EXPECT_STREQ("CA330_Clock::Initialise --> Incorrect aircraft fit", r.GetErrorText());

    r.SetErrorString(std::string("copied"));
    EXPECT_STREQ("copied", r.GetErrorText());
}

TEST(ErrorReport, LongMessagesAreCut)
{
    QN_ErrorReport r;
    std::string text(300, 'x');
    r.SetErrorText(text.c_str());
    EXPECT_EQ(std::string(255, 'x'), r.GetErrorText());

}

TEST(ErrorReport, ReportOnceKeys)
{
    QN_ErrorReport r;
    r.SetErrorOnce("A::B", "first", 7);
    EXPECT_STREQ("A::B\nfirst", r.GetErrorText());
    r.SetErrorText("other");
    r.SetErrorOnce("A::B", "second", 7);
    EXPECT_STREQ("other", r.GetErrorText());

    for (int k = 100; k < 149; ++k)
        EXPECT_FALSE(r.AlreadyReported(k));
    // 50 keys stored: everything is reported again, old keys included.
    EXPECT_FALSE(r.AlreadyReported(500));
    EXPECT_FALSE(r.AlreadyReported(500));
    r.SetErrorOnce("A::B", "again", 7);
    EXPECT_STREQ("A::B\nagain", r.GetErrorText());
}
