// The ND unit draws the ROSE VOR and ROSE ILS pages in modes 1 and 2, each
// from its own side's ND record.
#include "support/CNavDisplayTestSupport.h"

#include "units/CNavDisplay.h"

namespace {

// Sets up both sides as powered, updated and tuned, so each case only has to choose a side and a
// mode. The cases build their own unit, because side and unit index are fixed at its setup.
class NavDisplayRosePages : public NdBlockTest {
protected:
    void SetUp() override
    {
        NdBlockTest::SetUp();
        for (int side = 0; side < 2; ++side) {
            // Powered (each side's unit bit), updated, tuned to its station.
            Nd(side)
                .Set<unsigned char>(NdRecord::kPowerBits, 0x0C)
                .Set<unsigned char>(NdRecord::kUpdateFlag, 1)
                .Set<float>(NdRecord::kVorFrequency, 113.5f)
                .Set<unsigned char>(NdRecord::kIlsValid, 1)
                .Set<float>(NdRecord::kIlsFrequency, 110.3f);
            // The idents differ by side, so a unit that read the other side's record would fail
            // the ident check. The VOR cases carry no ident and are told apart by label alone.
            Nd(side).SetText(NdRecord::kIlsIdent, side == 0 ? "ILSA" : "ILSB", NdRecord::kIlsIdentSize);
        }
    }
};

TEST_F(NavDisplayRosePages, ModesOneAndTwoDrawTheirPageFromTheSidesRecord)
{
    struct Case {
        int side;
        int mode;
        const char* label;
        const char* ident;
    };
    const Case cases[] = {{0, CNavDisplay::kModeRoseVor, "VOR 1", nullptr},
                          {1, CNavDisplay::kModeRoseVor, "VOR 2", nullptr},
                          {0, CNavDisplay::kModeRoseIls, "ILS 1", "ILSA"},
                          {1, CNavDisplay::kModeRoseIls, "ILS 2", "ILSB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.mode);
        CNavDisplay unit{tables};
        // Index 2 + side selects power bit 2 or 3 (0x04 or 0x08), and the 0x0C written in SetUp
        // holds both.
        unit.SetUnitIndex(2 + c.side);
        UnitInitRecord r = Init(c.side, 0, 0, 800, 800, 1.0, &ctx);
        unit.Initialise(r);
        Nd(c.side).Set<int>(NdRecord::kMode, c.mode);
        rec.Clear();
        unit.Draw(Record(c.side), &rec);
        EXPECT_TRUE(Drew(rec, c.label));
        // A null ident means the page is checked by its label and rose only.
        if (c.ident) {
            EXPECT_TRUE(Drew(rec, c.ident));
        }
        // The rose's labels.
        EXPECT_TRUE(Drew(rec, "33"));
    }
}

} // namespace
