// Items asked to draw before they are placed, or without a record, draw
// nothing and do not fail.
#include "pfd/A320Vs.h"
#include "pfd/CAltTape.h"
#include "pfd/CHdgTape.h"
#include "pfd/CPfdDev.h"
#include "pfd/CSpdTape.h"
#include "pfd/CVsInd.h"

#include "PfdTestSupport.h"

namespace {

TEST(UnplacedItems, DrawNothing)
{
    PfdRecordBuilder record;
    record.Set(PfdRecord::kAirspeed, 100.0f);
    CSpdTape speed;
    CAltTape altitude;
    CHdgTape heading;
    CVsInd vs;
    A320Vs a320;
    CPfdDev dev;
    altitude.CreateDigitBitmaps(129);
    altitude.SetFont(-1);
    EXPECT_FALSE(altitude.GetDigit(0).IsReady());
    EXPECT_FALSE(altitude.IsDrumReady());
    for (const PfdRecord* r : {record.Get(), static_cast<const PfdRecord*>(nullptr)}) {
        speed.Update(r);
        altitude.Update(r);
        heading.Update(r);
        vs.Update(r);
        a320.Update(r);
    }
    speed.Draw(100.0);
    speed.DrawFailed();
    altitude.DrawBackground();
    altitude.DrawLabel(0, 0, 100.0);
    dev.DrawWithStatus(1.0f, 0, false);
    EXPECT_EQ(vs.ValueToDeflection(1000.0), 0);
}

TEST_F(PfdItemTest, RecordMissingDrawsNothing)
{
    CSpdTape speed;
    speed.SetPosition(Place(11.25, 56.25, 0, 22.5, true));
    CVsInd vs;
    vs.SetPosition(Place(5.625, 56.25, 94, 22.5, true));
    rec.Clear();
    speed.Update(nullptr);
    vs.Update(nullptr);
    EXPECT_TRUE(rec.Records().empty());
    EXPECT_FALSE(vs.HadFirstUpdate());
}

} // namespace
