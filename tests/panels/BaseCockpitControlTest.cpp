#include "panels/BaseCockpitControl.h"

#include "PanelTestSupport.h"
#include "panels/PanelBitmap.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Slot i's picture is (10 + i) x (20 + i), so a draw tells which one it was.
class ControlTest : public ::testing::Test {
protected:
    std::string Picture(int slot)
    {
        const std::string path = folder.File("img" + std::to_string(slot) + ".bmp");
        WriteBmp(path, 10 + slot, 20 + slot, 0x102030u * uint32_t(slot + 1));
        return path;
    }

    // A record of the given type at (100, 200) naming pictures for `present`
    // slots and missing files for `missing` slots.
    ControlRecord Record(int type, std::initializer_list<int> present, std::initializer_list<int> missing = {})
    {
        ControlRecord r;
        r.type = type;
        r.x = 100;
        r.y = 200;
        for (int i : present)
            SafeCopy(r.file[i], Picture(i));
        for (int i : missing)
            SafeCopy(r.file[i], folder.File("missing" + std::to_string(i) + ".bmp"));
        return r;
    }

    static void SafeCopy(char* dst, const std::string& src)
    {
        src.copy(dst, kControlPathSize - 1);
        dst[std::min<size_t>(src.size(), kControlPathSize - 1)] = '\0';
    }

    // The width of the single image drawn, or 0 when nothing was drawn.
    static int DrawnSlot(CBaseCockpitControl& control)
    {
        RecordingDeviceContext dc;
        control.Draw(&dc);
        const auto images = dc.Of(DcOp::DrawImage);
        if (images.empty())
            return -1;
        EXPECT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0]->points[0], (DcPoint{control.GetX(), control.GetY()}));
        return images[0]->rect.Width() - 10;
    }

    TestFolder folder;
};

// A control whose state the test sets, as the kinds do.
class StateControl : public CBaseCockpitControl {
public:
    StateControl() : CBaseCockpitControl("%Z% T QN0 T.h $Revision: 1.1 $", "%Z% T QN0 T.cpp $Revision: 1.1 $") {}
    void Set(int state) { state_ = state; }
};

TEST_F(ControlTest, ConstructionDefaults)
{
    StateControl control;
    EXPECT_EQ(control.GetType(), kControlNone);
    EXPECT_EQ(control.GetState(), 0);
    EXPECT_EQ(control.GetScale(), 1.0);
    EXPECT_STREQ(control.GetFailedFile(), "");
    EXPECT_FALSE(control.FileFailed());
    EXPECT_STREQ(control.GetHeaderName(), "%Z% T QN0 T.h $Revision: 1.1 $");
    control.RegisterRevisions();
    EXPECT_EQ(DrawnSlot(control), -1);
}

TEST_F(ControlTest, ValidationByTypeAndImages)
{
    struct Case {
        const char* name;
        int type;
        int kind;
        unsigned char fourImages;
        std::initializer_list<int> present;
        std::initializer_list<int> missing;
        bool valid;
    };
    const Case cases[] = {
        {"button of four with style", kControlButton, 0, 1, {0, 1, 2, 3}, {}, true},
        {"button of four without style", kControlButton, 0, 0, {0, 1, 2, 3}, {}, false},
        {"button of eight", kControlButton, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7}, {}, true},
        {"button missing image 2", kControlButton, 0, 1, {0, 1, 3}, {2}, false},
        {"switch kind 2, two images", kControlSwitch, 2, 0, {0, 1}, {}, true},
        {"switch kind 4, two images", kControlSwitch, 4, 0, {0, 1}, {2}, true},
        {"switch kind 1, two images", kControlSwitch, 1, 0, {0, 1}, {}, false},
        {"switch kind 6, three images", kControlSwitch, 6, 0, {0, 1, 2}, {}, true},
        {"switch kind 7", kControlSwitch, 7, 0, {0, 1, 2}, {}, false},
        {"switch kind 0", kControlSwitch, 0, 0, {0, 1, 2}, {}, false},
        {"selector, all named loaded", kControlSelector, 0, 0, {0, 2, 5}, {}, true},
        {"selector, one named missing", kControlSelector, 0, 0, {0, 2, 5}, {7}, false},
        {"rotary knob, one image", kControlRotaryKnob, 0, 0, {1}, {0, 2}, true},
        {"light, first image only", kControlLight, 0, 0, {0}, {1}, true},
        {"multi-position, all named loaded", kControlMultiPosition, 0, 0, {0, 1}, {}, true},
        {"multi-position, one missing", kControlMultiPosition, 0, 0, {0}, {1}, false},
        {"cover with two", kControlCover, 0, 0, {0, 1}, {}, true},
        {"cover with one", kControlCover, 0, 0, {1}, {}, false},
        {"none", kControlNone, 0, 0, {0}, {}, false},
        {"guarded switch", kControlGuardedSwitch, 0, 0, {0, 1}, {}, false},
        {"unknown type", 9, 0, 0, {0}, {}, false},
    };
    for (const Case& c : cases) {
        StateControl control;
        ControlRecord r = Record(c.type, c.present, c.missing);
        r.switchKind = c.kind;
        r.fourImageStyle = c.fourImages;
        EXPECT_EQ(control.Initialise(r), c.valid) << c.name;
        // Any image loaded: the record's type is taken whatever the result.
        EXPECT_EQ(control.GetType(), c.type) << c.name;
    }
}

TEST_F(ControlTest, ErrorTextsOfTheChecks)
{
    {
        StateControl control;
        ControlRecord r = Record(kControlButton, {0, 1, 2, 3});
        EXPECT_FALSE(control.Initialise(r));
        EXPECT_STREQ(control.GetErrorText(), "CBaseCockpitControl::Initialise ... No image was loaded from file :\n");
    }
    {
        StateControl control;
        ControlRecord r = Record(kControlButton, {0, 1, 3}, {2});
        EXPECT_FALSE(control.Initialise(r));
        EXPECT_EQ(std::string(control.GetErrorText()),
                  "CBaseCockpitControl::Initialise ... No image was loaded from file :\n" + folder.File("missing2.bmp"));
    }
    {
        // Kind 1 needs three images; the third was named and failed.
        StateControl control;
        ControlRecord r = Record(kControlSwitch, {0, 1}, {2});
        r.switchKind = 1;
        EXPECT_FALSE(control.Initialise(r));
        EXPECT_EQ(std::string(control.GetErrorText()),
                  "CBaseCockpitControl::IsSwitchValid \n\n" + folder.File("missing2.bmp"));
        EXPECT_EQ(std::string(control.GetFailedFile()), folder.File("missing2.bmp"));
    }
    {
        StateControl control;
        ControlRecord r = Record(kControlSwitch, {0, 1});
        r.switchKind = 3;
        EXPECT_FALSE(control.Initialise(r));
        EXPECT_STREQ(control.GetErrorText(), "CBaseCockpitControl::IsSwitchValid ... Invalid switch");
    }
    {
        // The selector family sets its text even when valid.
        StateControl control;
        EXPECT_TRUE(control.Initialise(Record(kControlLight, {0, 1})));
        EXPECT_STREQ(control.GetErrorText(), "CBaseCockpitControl::Initialise ... No image was loaded ");
        StateControl cover;
        EXPECT_FALSE(cover.Initialise(Record(kControlCover, {0})));
        EXPECT_STREQ(cover.GetErrorText(), "CBaseCockpitControl::IsCoverValid ... No image was loaded ");
    }
}

TEST_F(ControlTest, MissingBitmapNamesTheFileAndOnlyTheFirstFailureIsKept)
{
    StateControl control;
    ControlRecord r = Record(kControlLight, {}, {0, 1});
    EXPECT_FALSE(control.Initialise(r));
    EXPECT_EQ(std::string(control.GetErrorText()),
              "CBaseCockpitControl::Initialise\n This image was not loaded\n\n" + folder.File("missing1.bmp"));
    EXPECT_EQ(std::string(control.GetFailedFile()), folder.File("missing0.bmp"));
    EXPECT_TRUE(control.FileFailed());
    // Nothing loaded: the type stays "none" and nothing is drawn.
    EXPECT_EQ(control.GetType(), kControlNone);
    EXPECT_EQ(DrawnSlot(control), -1);
}

TEST_F(ControlTest, AllPathsEmptyFailsBeforeTheTypeIsRead)
{
    StateControl control;
    ControlRecord r;
    r.type = kControlLight;
    EXPECT_FALSE(control.Initialise(r));
    EXPECT_EQ(control.GetType(), kControlNone);
    EXPECT_FALSE(control.AnyLoaded());
    EXPECT_EQ(DrawnSlot(control), -1);
}

TEST_F(ControlTest, DrawnImageFollowsTypeAndState)
{
    struct Case {
        const char* name;
        int type;
        int kind;
        unsigned char fourImages;
        std::initializer_list<int> present;
        int state;
        int drawn;  // slot, or -1 for nothing
    };
    const Case cases[] = {
        {"switch state 2", kControlSwitch, 1, 0, {0, 1, 2}, 2, 2},
        {"switch state 3", kControlSwitch, 1, 0, {0, 1, 2}, 3, -1},
        {"switch state -1", kControlSwitch, 1, 0, {0, 1, 2}, -1, -1},
        {"button of four, state 3", kControlButton, 0, 1, {0, 1, 2, 3}, 3, 3},
        {"button of four, state 4", kControlButton, 0, 1, {0, 1, 2, 3}, 4, -1},
        {"button of eight, state 7", kControlButton, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7}, 7, 7},
        {"button of eight, state 8", kControlButton, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7}, 8, -1},
        {"selector state 5", kControlSelector, 0, 0, {0, 5}, 5, 5},
        {"selector state 4, not loaded", kControlSelector, 0, 0, {0, 5}, 4, -1},
        {"selector state 8", kControlSelector, 0, 0, {0, 5}, 8, -1},
        {"rotary knob draws itself", kControlRotaryKnob, 0, 0, {0, 1, 2}, 1, -1},
        {"light off", kControlLight, 0, 0, {0, 1}, 0, 0},
        {"light state 3", kControlLight, 0, 0, {0, 1}, 3, 1},
        {"light state -1", kControlLight, 0, 0, {0, 1}, -1, 1},
        {"multi-position state 6", kControlMultiPosition, 0, 0, {6}, 6, 6},
        {"cover state 1", kControlCover, 0, 0, {0, 1}, 1, 1},
        {"cover state 2", kControlCover, 0, 0, {0, 1}, 2, 0},
    };
    for (const Case& c : cases) {
        StateControl control;
        ControlRecord r = Record(c.type, c.present);
        r.switchKind = c.kind;
        r.fourImageStyle = c.fourImages;
        control.Initialise(r);
        control.Set(c.state);
        EXPECT_EQ(DrawnSlot(control), c.drawn) << c.name;
    }
}

TEST_F(ControlTest, MarkerRectanglesByType)
{
    struct Case {
        int type;
        DcRect expected;
    };
    CViewPort::SetScroll(1000, 2000, 5, 6);
    const Case cases[] = {
        {kControlSwitch, {1001, 2002, 1009, 2010}},   // last mouse point +- 4
        {kControlButton, {96, 196, 121, 231}},  // control rectangle (17 x 27) grown by 4
        {kControlSelector, {1, 2, 3, 4}},              // the marker rectangle
        {kControlMultiPosition, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        StateControl control;
        ControlRecord r = Record(c.type, {0, 1, 2, 3, 4, 5, 6, 7});
        r.switchKind = 1;
        control.Initialise(r);
        control.ToLocalPoint();
        control.SetMarkRect(1, 2, 3, 4);
        RecordingDeviceContext dc;
        control.Draw(&dc);
        const auto rects = dc.Of(DcOp::Rectangle);
        ASSERT_EQ(rects.size(), 1u) << c.type;
        EXPECT_EQ(rects[0]->rect, c.expected) << c.type;
    }
    CViewPort::SetScroll(0, 0, 0, 0);
}

TEST_F(ControlTest, RectangleIsThatOfTheImageInTheHighestLoadedSlot)
{
    StateControl control;
    ASSERT_TRUE(control.Initialise(Record(kControlSelector, {1, 6, 3})));
    EXPECT_EQ(control.GetRect(), (ViewRect{100, 200, 116, 226}));
    EXPECT_EQ(control.GetSize(), (ViewRect{0, 0, 16, 26}));
    EXPECT_EQ(control.GetImage(3).width, 13);
    EXPECT_EQ(control.GetImage(3).height, 23);
    EXPECT_TRUE(control.IsLoaded(6));
    EXPECT_FALSE(control.IsLoaded(0));
    EXPECT_FALSE(control.IsLoaded(8));
}

TEST_F(ControlTest, ReloadingReplacesEachBitmapOnce)
{
    StateControl control;
    ASSERT_TRUE(control.Initialise(Record(kControlLight, {0, 1})));
    // A second set-up (and a direct load) over the same slots frees the old
    // pictures: the leak checker of the sanitizer build would see them.
    WriteBmp(folder.File("wide.bmp"), 40, 5, 0xFFFFFF);
    ControlRecord r = Record(kControlLight, {0});
    SafeCopy(r.file[1], folder.File("wide.bmp"));
    ASSERT_TRUE(control.Initialise(r));
    EXPECT_EQ(control.GetImage(1).width, 40);
    EXPECT_EQ(control.GetImage(1).bitmap.Width(), 40);
    ASSERT_TRUE(control.LoadImage(0, folder.File("wide.bmp").c_str()));
    EXPECT_EQ(control.GetImage(0).bitmap.Width(), 40);
    // A failed load leaves the slot as it was.
    EXPECT_FALSE(control.LoadImage(0, folder.File("nothing.bmp").c_str()));
    EXPECT_EQ(control.GetImage(0).bitmap.Width(), 40);
    EXPECT_FALSE(control.LoadImage(8, folder.File("wide.bmp").c_str()));
    EXPECT_FALSE(control.LoadImage(-1, folder.File("wide.bmp").c_str()));
}

TEST_F(ControlTest, HitTestsAndStateHelpers)
{
    StateControl control;
    ASSERT_TRUE(control.Initialise(Record(kControlLight, {0})));  // 10 x 20 at (100, 200)
    struct Hit {
        int x, y;
        bool inside;
    };
    // Picture pixels: every edge excluded.
    const Hit picture[] = {{100, 210, false}, {101, 201, true}, {109, 219, true},
                           {110, 210, false}, {105, 220, false}, {105, 200, false}};
    for (const Hit& h : picture)
        EXPECT_EQ(control.HitTest(h.x, h.y), h.inside) << h.x << "," << h.y;
    // Local pixels: 1 <= x < width, 1 <= y < height.
    const Hit local[] = {{0, 5, false}, {1, 1, true}, {9, 19, true}, {10, 5, false}, {5, 20, false}, {5, 0, false}};
    for (const Hit& h : local)
        EXPECT_EQ(control.HitTestLocal(h.x, h.y), h.inside) << h.x << "," << h.y;

    control.SetState(true);
    EXPECT_EQ(control.GetState(), 1);
    control.SetState(false);
    EXPECT_EQ(control.GetState(), 0);
    for (int i = 0; i < 500; ++i)
        control.CountUp();
    EXPECT_EQ(control.GetState(), 0);
    control.CountUp();
    EXPECT_EQ(control.GetState(), 1);
}

TEST_F(ControlTest, LocalPointUsesTheSharedScrollAndTheControlOrigin)
{
    StateControl control;
    ASSERT_TRUE(control.Initialise(Record(kControlLight, {0})));
    CViewPort::SetScroll(50, 150, 60, 70);
    EXPECT_EQ(control.ToLocalPoint(), (ViewPoint{10, 20}));
    CViewPort::SetScroll(0, 0, 0, 0);
}

TEST_F(ControlTest, ScaleIsLimitedAndLengthsTruncateTowardsZero)
{
    StateControl control;
    struct Case {
        double scale;
        int n;
        int length;
    };
    const Case cases[] = {{1.0, 37, 37}, {1.5, 5, 7}, {1.5, -5, -7}, {0.0, 25, 2}, {9.0, 3, 15}, {0.33, 10, 3}};
    for (const Case& c : cases) {
        control.SetScale(c.scale);
        EXPECT_EQ(control.ScaleLength(c.n), c.length) << c.scale << " " << c.n;
    }
}

TEST_F(ControlTest, PathsWithBackslashesAndOtherCaseAreFound)
{
    WriteBmp(folder.File("Buttons/FcuAp.bmp"), 12, 8, 0x00FF00);
    const std::string base = folder.Path().string();
    EXPECT_EQ(ResolvePanelPath((base + "\\Buttons\\FcuAp.bmp").c_str()), base + "/Buttons/FcuAp.bmp");
    EXPECT_EQ(ResolvePanelPath((base + "/buttons/FCUAP.BMP").c_str()), base + "/Buttons/FcuAp.bmp");
    EXPECT_EQ(ResolvePanelPath((base + "\\BUTTONS\\nothere.bmp").c_str()), base + "/BUTTONS/nothere.bmp");

    StateControl control;
    ControlRecord r;
    r.type = kControlLight;
    SafeCopy(r.file[0], base + "\\buttons\\fcuap.bmp");
    EXPECT_TRUE(control.Initialise(r));
    EXPECT_EQ(control.GetImage(0).width, 12);
}

TEST_F(ControlTest, PathFillingItsWholeFieldIsCutNotOverrun)
{
    StateControl control;
    ControlRecord r;
    r.type = kControlLight;
    SafeCopy(r.file[0], Picture(0));
    std::memset(r.file[1], 'x', kControlPathSize);  // no terminator
    EXPECT_TRUE(control.Initialise(r));
    EXPECT_EQ(std::string(control.GetFailedFile()), std::string(kControlPathSize - 1, 'x'));
}

}  // namespace
