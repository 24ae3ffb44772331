#include "navdb/CCompanyRoute.h"

#include "NavFixTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class CompanyRouteTest : public ::testing::Test {
protected:
    void SetUp() override { routes->SetDirectory(folder.Path().c_str()); }

    void Files(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            folder.Write(name, "<Start Of Flight Plan>\nFormat=1\nOrigin=LFBO\nDestination=LFMN\n");
    }

    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        char name[12] = {};
        char title[20] = {};
        for (int i = 0; routes->GetEntry(i, name, title); ++i)
            titles.push_back(std::string(title) + "/" + name);
        return titles;
    }

    ScratchFolder folder;
    std::unique_ptr<CCompanyRoute> routes = std::make_unique<CCompanyRoute>();
};

TEST_F(CompanyRouteTest, CityPairListsOnlyThreeFieldTitlesOfThePair)
{
    Files({"EGLL_LFPG_RTE1.Flp", "EGLL_LFPG_RTE2.Flp", "EGLL_LFBO_RTE1.Flp", "EGLLLFPG.Flp", "EGLL_LFPG.Flp",
           "EGLL_LFPG_RTE3_X.Flp", "EGLL_LFPG_RTE4.txt"});
    std::filesystem::create_directory(folder.File("EGLL_LFPG_DIR.Flp"));
    CompanyRouteEntry out[4] = {};
    const CityPairRequest request{"EGLL", "LFPG", 1, out};
    EXPECT_EQ(routes->ListForCityPair(request), 2);
    EXPECT_STREQ(out[0].title, "EGLL_LFPG_RTE1");
    EXPECT_STREQ(out[0].name, "RTE1");
    EXPECT_STREQ(out[1].title, "");  // only max entries are copied
    EXPECT_EQ(Titles(), (std::vector<std::string>{"EGLL_LFPG_RTE1/RTE1", "EGLL_LFPG_RTE2/RTE2"}));
}

TEST_F(CompanyRouteTest, SearchModes)
{
    Files({"LFBO_LFMN_RTE 1.Flp", "LFBO_LFMN_R2.Flp", "LFBD_LFML_RTE1.flp"});
    EXPECT_EQ(routes->ListAll(), 3);
    // A name with spaces matches without them; the route name is cut only at ".Flp".
    EXPECT_STREQ(routes->FindByName("RTE1"), "LFBO_LFMN_RTE 1");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"LFBO_LFMN_RTE 1/RTE 1"}));
    EXPECT_STREQ(routes->FindByName("R9"), "");
    EXPECT_EQ(routes->GetCount(), 0);
    EXPECT_STREQ(routes->FindByName("RTE1.flp"), "LFBD_LFML_RTE1");
}

TEST_F(CompanyRouteTest, AnEmptyFolderIsAnError)
{
    folder.Write("readme.txt", "x");
    EXPECT_FALSE(routes->SearchAndList());
    EXPECT_NE(std::strstr(routes->GetErrorText(), "Did not find Directory "), nullptr);
    EXPECT_EQ(routes->ListAll(), 0);
    routes->SetDirectory(folder.File("missing").c_str());
    const CityPairRequest request{"EGLL", "LFPG", 0, nullptr};
    EXPECT_EQ(routes->ListForCityPair(request), 0);
}

TEST_F(CompanyRouteTest, TheListStopsAtItsSize)
{
    for (int i = 0; i < CCompanyRoute::MaxRoutes + 5; ++i)
        folder.Write("LFBO_LFMN_R" + std::to_string(1000 + i) + ".Flp", "x\n");
    EXPECT_EQ(routes->ListAll(), CCompanyRoute::MaxRoutes);
    char name[12] = {};
    char title[20] = {};
    EXPECT_TRUE(routes->GetEntry(CCompanyRoute::MaxRoutes - 1, name, title));
    EXPECT_STREQ(name, "R1999");
    EXPECT_FALSE(routes->GetEntry(CCompanyRoute::MaxRoutes, name, title));
}

TEST_F(CompanyRouteTest, SummaryOfAListedRoute)
{
    folder.Write("EGLL_LFPG_RTE1.Flp", "x\nFormat=2\nSummary=EGLL|FL350|LFPG|\nOrigin=EGLL\n");
    folder.Write("EGLL_LFPG_RTE2.Flp", "x\nFormat=1\n");
    ASSERT_EQ(routes->ListAll(), 2);
    ASSERT_NE(routes->ReadSummary(0), nullptr);
    EXPECT_STREQ(routes->ReadSummary(0), "Summary=EGLL|FL350|LFPG|");
    EXPECT_STREQ(routes->GetSummaryOrigin(), "EGLL");
    EXPECT_STREQ(routes->GetSummaryDestination(), "LFPG");
    // Without a summary line the last one stays.
    EXPECT_STREQ(routes->ReadSummary(1), "Summary=EGLL|FL350|LFPG|");
    // Only listed routes are opened.
    EXPECT_EQ(routes->ReadSummary(2), nullptr);
    EXPECT_EQ(routes->ReadSummary(-1), nullptr);
    std::filesystem::remove(folder.File("EGLL_LFPG_RTE2.Flp"));
    EXPECT_EQ(routes->ReadSummary(1), nullptr);
}

TEST_F(CompanyRouteTest, ASummaryEndsBeforeItsLineEnd)
{
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"LFBO_LFMN_R1.Flp", "x\nSummary=LFBO|GAI|LFMN|\nOrigin=LFBO\n"},
        {"LFBO_LFMN_R2.Flp", "x\r\nSummary=LFBO|GAI|LFMN|\r\nOrigin=LFBO\r\n"},
        {"LFBO_LFMN_R3.Flp", "x\nSummary=LFBO|GAI|LFMN|"},  // the last line, without a line end
    };
    for (const auto& c : cases)
        folder.Write(c.file, c.text);
    ASSERT_EQ(routes->ListAll(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(routes->ReadSummary(i), "Summary=LFBO|GAI|LFMN|") << cases[i].file;
        EXPECT_STREQ(routes->GetSummaryDestination(), "LFMN") << cases[i].file;
    }
}

} // namespace
