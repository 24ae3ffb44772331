// Every ND mode drawn by the unit with each message of the bottom line,
// magnetic and true, with the mode and range changing and both stations
// tuned: no text may blank or overwrite another's glyphs.
#include "support/CNavDisplayTestSupport.h"
#include "support/MapTestData.h"
#include "support/SheetTestSupport.h"

#include "units/CNavDisplay.h"

#include "shm/NdCommonBlock.h"
#include "shm/NdFmBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Draws the ND unit on a sheet of its own and asks the sheet's device context whether any text
// spoilt another's glyphs. SetUp fills both sides' records with valid data, Tune then sets side 0
// for one mode and heading, and the draws read that side's record. Overlaps builds a new unit for
// one combination and returns the report as text, while the heading test keeps one unit running
// through a whole turn. In both, the ink must be forgotten just before the last draw, so that a
// single frame is judged. The block lives for the whole test, so values written for one
// combination stay until something overwrites them.
class NdOverlapScan : public NdBlockTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the values below are laid over whatever it
        // prepares.
        NdBlockTest::SetUp();
        for (int side = 0; side < 2; ++side) {
            Nd(side)
                .Set<unsigned char>(NdRecord::kPowerBits, 0x0C)
                .Set<unsigned char>(NdRecord::kUpdateFlag, 1)
                .Set<double>(NdRecord::kMapLatitude, 45.7)
                .Set<double>(NdRecord::kMapLongitude, 5.1)
                .Set<std::uint16_t>(NdRecord::kMapRange, 40)
                .SetWithStatus(NdRecord::kGroundSpeed, 140.0f, 0)
                .SetWithStatus(NdRecord::kTrueAirspeed, 150.0f, 0)
                .Set<float>(NdRecord::kWindSpeed, 25.0f)
                .Set<float>(NdRecord::kWindDirection, 270.0f);
            FmBlock(side)[NdFmBlock::kMapValid] = 1;
            // The cross-track error shown.
            Nd(side).Set<unsigned char>(NdRecord::kLateralModeFlag, 1);
        }
        // An ILS approach on the map pages' label.
        WriteAt<int>(block->raw, kGsNdCommonBlock + NdCommonBlock::kApproachKind, 1);
        // Only the three characters are copied, with no terminator.
        std::memcpy(block->raw + kGsNdCommonBlock + NdCommonBlock::kApproachIdent, "35R", 3);
    }

    // A VOR and an ADF in the bottom corners, in the layout of the page.
    void Radios(std::size_t first, std::size_t second)
    {
        // Each row fills one radio record, starting at the offset the caller passes for its page's
        // layout.
        const struct {
            std::size_t at;
            int kind;
            const char* tag;
            const char* ident;
        } radios[] = {{first, RadioDataRecord::kKindVor, "V", "LSE"}, {second, 2, "A", "LYE"}};
        for (const auto& r : radios) {
            Nd(0).Set<unsigned char>(r.at + RadioDataRecord::kShown, 1).Set<int>(r.at + RadioDataRecord::kKind, r.kind);
            Nd(0).SetText(r.at + RadioDataRecord::kTag, r.tag, RadioDataRecord::kTagSize);
            Nd(0).SetText(r.at + RadioDataRecord::kIdent, r.ident, RadioDataRecord::kIdentSize);
            Nd(0).Set<std::uint16_t>(r.at + RadioDataRecord::kDmeDistance, 12345);
            Nd(0).Set<float>(r.at + RadioDataRecord::kBearing, 30.0f).Set<int>(r.at + RadioDataRecord::kNavaidIndex, -1);
        }
    }

    // The rose pages read the radio layouts; the map pages the map layout.
    void Tune(int mode, double heading)
    {
        Nd(0).Set<int>(NdRecord::kMode, mode).Set<float>(NdRecord::kMapHeading, float(heading));
        Nd(0).SetWithStatus(NdRecord::kHeading, float(heading), 0).SetWithStatus(NdRecord::kTrack, float(heading), 0);
        // The selected heading stands 40 degrees off the heading, so 20 gives 60, while the track
        // and the course lie on the heading itself.
        Nd(0).SetWithStatus(NdRecord::kSelectedHeading, float(heading + 40), 0);
        Nd(0).SetWithStatus(NdRecord::kCourse, float(heading), 0);
        if (mode == CNavDisplay::kModeRoseVor)
            Radios(NdRecord::kVorRadio1, NdRecord::kVorRadio2);
        else if (mode == CNavDisplay::kModeRoseIls)
            Radios(NdRecord::kIlsRadio1, NdRecord::kIlsRadio2);
        else
            Radios(NdRecord::kMapRadio1, NdRecord::kMapRadio2);
        // Tune only sets fields and clears none: what is written here for ROSE VOR is still in the
        // record when the same test goes on to another mode.
        if (mode == CNavDisplay::kModeRoseVor) {
            Nd(0).Set<float>(NdRecord::kVorFrequency, 113.55f).SetText(NdRecord::kVorIdent, "LSE", NdRecord::kVorIdentSize);
            Nd(0).Set<float>(NdRecord::kVorCourse, float(heading)).Set<unsigned char>(NdRecord::kVorDeviationValid, 1);
        }
        if (mode == CNavDisplay::kModeRoseIls) {
            Nd(0).Set<unsigned char>(NdRecord::kIlsValid, 1).Set<unsigned char>(NdRecord::kLocalizerValid, 1);
            Nd(0).Set<float>(NdRecord::kIlsFrequency, 109.3f).SetText(NdRecord::kIlsIdent, "LYS", NdRecord::kIlsIdentSize);
            Nd(0).Set<float>(NdRecord::kIlsCourse, float(heading));
        }
    }

    // Returns an empty string when the judged frame has no overlap, otherwise the device context's
    // report, which the test prints.
    std::string Overlaps(int mode, double heading, std::size_t message, bool trueReference, bool changing)
    {
        Tune(mode, heading);
        unsigned char* fm = FmBlock(0);
        // Each flag becomes 1 only if its offset equals the message, which also clears the one set
        // by the previous call. A message of 0 sets none, provided no flag lies at offset 0.
        for (std::size_t m : {NdFmBlock::kOffsideFmControl, NdFmBlock::kNavAccuracy, NdFmBlock::kGpsPrimaryLost,
                              NdFmBlock::kTaOnly})
            fm[m] = m == message;
        fm[NdFmBlock::kTrueReference] = trueReference;

        // The sheet is declared before the unit because the unit is initialised with a pointer to
        // the sheet's context, and so must be destroyed first.
        Sheet sheet(1.0);
        sheet.ctx.SelectColourBrush(kBlack);
        CNavDisplay unit{tables};
        unit.SetUnitIndex(2);
        UnitInitRecord r = Init(0, 0, 0, 800, 800, 1.0, &sheet.ctx);
        unit.Initialise(r);
        // Settled first; a change of range and of mode then shows both texts.
        for (int i = 0; i < 16; ++i)
            unit.Draw(Record(0), &sheet.dc);
        if (changing) {
            Nd(0).Set<std::uint16_t>(NdRecord::kMapRange, 80);
            // The other mode must differ from the one under test: ARC goes to ROSE NAV, all others
            // to ARC. One draw there and one back leave the unit just after a mode change when the
            // frame is judged.
            Nd(0).Set<int>(NdRecord::kMode, mode == CNavDisplay::kModeArc ? CNavDisplay::kModeRoseNav
                                                                            : CNavDisplay::kModeArc);
            unit.Draw(Record(0), &sheet.dc);
            Nd(0).Set<int>(NdRecord::kMode, mode);
            unit.Draw(Record(0), &sheet.dc);
        }
        // Without this, texts of the earlier draws, some of them from another mode's page, would
        // count against the frame drawn next.
        sheet.dc.ForgetInk();
        unit.Draw(Record(0), &sheet.dc);
        // A sheet to look at of each mode with its message line full.
        const bool example = message == NdFmBlock::kNavAccuracy && trueReference && changing;
        // An example goes on to write its picture even without an overlap, so its result is then
        // whatever Report gives, and the test passes only if that is empty.
        if (sheet.dc.Overlaps().empty() && !example)
            return {};
        // The name holds every parameter, so no combination overwrites another's picture; heading
        // 20 with true reference and a change ends in "_tru_changing".
        WritePictureSheet(sheet.image, "nd_overlap_mode" + std::to_string(mode) + "_" + std::to_string(int(heading)) +
                                           "_" + std::to_string(message) + (trueReference ? "_tru" : "") +
                                           (changing ? "_changing" : ""));
        return sheet.dc.Report();
    }
};

// Runs 5 modes, 2 headings, 5 messages and both states of 2 switches, 200 combinations; a failed
// expectation does not stop the others.
TEST_F(NdOverlapScan, NoTextSpoilsAnotherInAnyModeWithAnyMessage)
{
    const int modes[] = {CNavDisplay::kModeRoseVor, CNavDisplay::kModeRoseIls, CNavDisplay::kModeArc,
                         CNavDisplay::kModeRoseNav, CNavDisplay::kModePlan};
    const std::size_t messages[] = {0, NdFmBlock::kOffsideFmControl, NdFmBlock::kNavAccuracy,
                                    NdFmBlock::kGpsPrimaryLost, NdFmBlock::kTaOnly};
    for (const int mode : modes) {
        for (const double heading : {0.0, 20.0}) {
            for (const std::size_t message : messages) {
                for (const bool trueReference : {false, true}) {
                    for (const bool changing : {false, true}) {
                        const std::string found = Overlaps(mode, heading, message, trueReference, changing);
                        EXPECT_TRUE(found.empty()) << "mode " << mode << ", heading " << heading << ", message "
                                                   << message << (trueReference ? ", true" : "")
                                                   << (changing ? ", changing" : "") << ":\n" << found;
                    }
                }
            }
        }
    }
}

// The heading labels turn past every text near the rose: each heading in
// steps of 5 degrees, with a message and true reference, on one running unit.
TEST_F(NdOverlapScan, NoTextSpoilsAnotherAtAnyHeading)
{
    for (const int mode : {CNavDisplay::kModeRoseVor, CNavDisplay::kModeRoseIls, CNavDisplay::kModeArc,
                           CNavDisplay::kModeRoseNav}) {
        Tune(mode, 0.0);
        // Set once per mode, outside the heading loop, since Tune does not touch the FM block.
        FmBlock(0)[NdFmBlock::kNavAccuracy] = 1;
        FmBlock(0)[NdFmBlock::kTrueReference] = 1;
        Sheet sheet(1.0);
        sheet.ctx.SelectColourBrush(kBlack);
        CNavDisplay unit{tables};
        unit.SetUnitIndex(2);
        UnitInitRecord r = Init(0, 0, 0, 800, 800, 1.0, &sheet.ctx);
        unit.Initialise(r);
        for (int i = 0; i < 16; ++i)
            unit.Draw(Record(0), &sheet.dc);
        // 72 headings, 0 to 355. The first draw moves the running unit to the new heading, and
        // only the second, after the ink is forgotten, is judged.
        for (int heading = 0; heading < 360; heading += 5) {
            Tune(mode, heading);
            unit.Draw(Record(0), &sheet.dc);
            sheet.dc.ForgetInk();
            unit.Draw(Record(0), &sheet.dc);
            EXPECT_TRUE(sheet.dc.Overlaps().empty()) << "mode " << mode << ", heading " << heading << ":\n"
                                                     << sheet.dc.Report();
        }
    }
}

} // namespace
