#include "ecam/a320/A320_SdWheels.h"

#include "display/CBaseDisplay.h"
#include "ecam/items/SdPageHelpers.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdA320WheelFields.h"
#include "shm/SharedBlocks.h"

namespace {

const char* const kRevisionClass = "%Z% A320_SdWheels QN-P-0001-03-1632 A320_SdWheels.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% A320_SdWheels QN-P-0001-03-1632 A320_SdWheel.h $Revision: 1.1 $";
const char* const kRevisionInit = "%Z% A320_SdWheels QN-P-0001-03-1632 A320_SdWheelsInit.cpp $Revision: 1.1 $";
const char* const kRevisionUpdate = "%Z% A320_SdWheels QN-P-0001-03-1632 A320_SdWheelsUpdate.cpp $Revision: 1.2 $";

using W = SdA320WheelFields;

constexpr float kHotBrake = 300.0f; // deg C; above it the hot arc is amber

} // namespace

A320_SdWheels::A320_SdWheels() = default;
A320_SdWheels::~A320_SdWheels() = default;

void A320_SdWheels::RegisterRevisions()
{
    ReportRevisionString(kRevisionClass);
    ReportRevisionString(kRevisionHeader);
    ReportRevisionString(kRevisionInit);
    ReportRevisionString(kRevisionUpdate);
}

void A320_SdWheels::Initialise(const UnitAreaRecord& record)
{
    place_.Keep(record);
    context_ = place_.Context();
    InitTitle();
    InitGear();
    InitDoors();
    InitWheels();
    InitSpoilers();
    InitUnits();
    InitTexts();
    holdCounter_ = 0;
}

void A320_SdWheels::InitTitle() { place_.Place(title_, 100, 10, 6, 3); }

void A320_SdWheels::InitGear()
{
    const double at[6][2] = {{43, 8.6}, {47, 11.4}, {13, 28.6}, {17, 31.4}, {73, 28.6}, {77, 31.4}};
    for (int i = 0; i < 6; ++i) {
        place_.Place(gears_[i], 10, 7, at[i][0], at[i][1]);
    }
}

void A320_SdWheels::InitDoors()
{
    // A door of width w stands 3 % above its gear's reference point.
    const struct {
        double width;
        double x;
        double y;
        bool mirrored;
    } at[4] = {{8, 48 - 4 - 8, 8 - 3, true},
               {8, 52 - 4 + 8, 8 - 3, true},
               {20, 22 - 10 + 4, 28 - 3, false},
               {20, 78 - 10 - 4, 28 - 3, false}};
    for (int i = 0; i < 4; ++i) {
        if (at[i].mirrored) {
            doors_[i].SetMirrored();
        }
        doors_[i].SetSide(i % 2);
        place_.Place(doors_[i], at[i].width, 2, at[i].x, at[i].y);
    }
}

void A320_SdWheels::InitWheels()
{
    const double x[4] = {5, 25, 65, 85};
    for (int i = 0; i < 4; ++i) {
        wheels_[i].SetNumber(i + 1);
        place_.Place(wheels_[i], 10, 15, x[i], 45);
        place_.Place(hotArcs_[i], 10, 15, x[i], 42);
    }
    for (int i = 0; i < 2; ++i) {
        noseWheels_[i].SetNumber(-1);
        place_.Place(noseWheels_[i], 10, 15, i == 0 ? 35 : 55, 7);
    }
}

void A320_SdWheels::InitSpoilers()
{
    spoilers_.SetCount(kSpoilers);
    spoilers_.SetNumberedForm();
    place_.Place(spoilers_, 91, 15, 6.5, 70);
}

void A320_SdWheels::InitUnits()
{
    place_.Place(units_[0], 6, 13, 20 - 3, 45 + 1);
    place_.Place(units_[1], 6, 13, 80 - 3, 45 + 1);
}

void A320_SdWheels::InitTexts()
{
    const struct {
        Text text;
        const char* label;
        double width;
        double x;
        double y;
        int font;
    } at[kTextCount] = {{kSteering, "STEERING", 6, 50, 30, kFontLarge},
                        {kLgCtl, "L/G CTL", 6, 50, 35, kFontLarge},
                        {kAntiSkid, "ANTI SKID", 6, 50, 40, kFontLarge},
                        {kChannel, "1", 6, 61, 40, kFontLarge},
                        {kNormBrk, "NORM BRK", 6, 50, 45, kFontLarge},
                        {kAltnBrk, "ALTN BRK", 6, 50, 50, kFontLarge},
                        {kAccuPr, "ACCU PR", 6, 50, 55, kFontSmall},
                        {kAccuOnly, "   ACCU ONLY", 6, 50, 55, kFontSmall},
                        {kAutoBrk, "AUTO BRK", 6, 50, 60, kFontLarge},
                        {kMode, "MED", 6, 50, 65, kFontLarge},
                        {kG, "G", 0.8, 38, 45, kFontSmall},
                        {kY, "Y", 0.8, 38, 50, kFontSmall}};
    for (const auto& t : at) {
        place_.Place(texts_[t.text], t.width, 3, t.x, t.y);
        texts_[t.text].SetText(t.label, t.font);
    }
    place_.Place(steeringLetter_, 6, 3, 35, 30);
    steeringLetter_.SetSystem('Y');

    auto sl = [&](int n) { return title_.ScaleLength(n); };
    const DisplayPoint y = BottomCentreOf(texts_[kY]);
    DisplayPoint a;
    texts_[kAccuPr].GetLeftCentre(a);
    const int xA = texts_[kAccuPr].GetTextBox().left;
    const int xO = texts_[kAccuOnly].GetTextBox().left;
    const DisplayPoint b = BottomCentreOf(texts_[kAltnBrk]);

    const DisplayPoint h = {xA - sl(5), a.y};
    arrows_[0][0] = {y.x, y.y, y.x, a.y};
    arrows_[0][1] = {y.x, a.y, h.x, h.y};
    arrows_[0][2] = {h.x, h.y, h.x - sl(8), a.y - sl(5)};
    arrows_[0][3] = {h.x, h.y, h.x - sl(8), a.y + sl(5)};

    const DisplayPoint p = {xO, b.y + sl(3)};
    arrows_[1][0] = {xO, a.y, p.x, p.y};
    arrows_[1][1] = {xO + sl(10), a.y, xO, a.y};
    arrows_[1][2] = {p.x, p.y, xO - sl(5), p.y + sl(8)};
    arrows_[1][3] = {p.x, p.y, xO + sl(5), p.y + sl(8)};
}

void A320_SdWheels::Update()
{
    if (!context_) {
        return;
    }
    title_.DrawTitle("WHEEL", true);
    UpdateSpoilers();
    for (int i = 0; i < 4; ++i) {
        doors_[i].Draw(Int(W::kDoorState + 4 * static_cast<std::size_t>(i)));
    }
    units_[0].DrawUnitsA320();
    units_[1].DrawUnitsA320();

    const std::size_t gearStates[3] = {W::kNoseGear, W::kLeftMainGear, W::kRightMainGear};
    for (int g = 0; g < 3; ++g) {
        const int state = Int(gearStates[g]);
        gears_[2 * g].DrawFrame(state, Flag(W::kLeftIndicatorsValid));
        gears_[2 * g + 1].DrawHatched(state, Flag(W::kRightIndicatorsValid));
    }

    // Records 0..3 are wheels 1, 3, 2, 4.
    const int wheelOfRecord[4] = {0, 2, 1, 3};
    for (int r = 0; r < 4; ++r) {
        UpdateWheel(W::kWheel + W::kWheelSize * static_cast<std::size_t>(r), wheelOfRecord[r]);
    }
    noseWheels_[0].DrawArc(kWhite, false);
    noseWheels_[1].DrawArc(kWhite, false);
    UpdateBrakeTexts();
}

void A320_SdWheels::UpdateSpoilers()
{
    int states[kSpoilers] = {};
    for (int i = 0; i < kSpoilers; ++i) {
        const std::size_t at = W::kSpoilerStride * static_cast<std::size_t>(i);
        states[i] = Spoilers::StateOf(Flag(W::kSpoilerValid + at), Flag(W::kSpoilerExtended + at));
    }
    spoilers_.UpdateA320(states);
}

void A320_SdWheels::UpdateWheel(std::size_t record, int wheel)
{
    const WheelValues values = place_.Read<WheelValues>(record);
    wheels_[wheel].UpdateA320(values);
    if (Flag(record + W::kWheelHot)) {
        hotArcs_[wheel].DrawArc(values.brakeTemperature > kHotBrake ? kAmber : kGreen, true);
    }
}

void A320_SdWheels::UpdateBrakeTexts()
{
    if (Flag(W::kGearControlFault)) {
        texts_[kLgCtl].Draw(kAmber);
    }
    switch (Int(W::kAutoBrakeMode)) {
    case 0: texts_[kMode].DrawText("LO", kGreen); break;
    case 1: texts_[kMode].DrawText("MED", kGreen); break;
    case 2: texts_[kMode].DrawText("MAX", kGreen); break;
    case 3: texts_[kAutoBrk].Draw(kAmber); break;
    default: break;
    }
    UpdateSteering();

    const bool autoBrake = Flag(W::kAutoBrakeAvailable);
    const bool normal = Flag(W::kNormalBrakeNormal);
    const bool green = Flag(W::kGreenNormal);
    const bool alternate = Flag(W::kAlternateBrakeNormal);

    if (!Flag(W::kAntiSkidNormal)) {
        texts_[kAntiSkid].Draw(kAmber);
        const char one = place_.Read<char>(W::kBrakeChannel1);
        const char two = place_.Read<char>(W::kBrakeChannel2);
        const char* channel = (one == '1' && two == '2') ? "12" : (one == '1' ? "1" : "2");
        texts_[kChannel].DrawText(channel, kAmber);
    } else if (!(normal && autoBrake && alternate)) {
        texts_[kAntiSkid].Draw(kGreen);
    }

    bool normBrkDrawn = true;
    if (!normal || !green) {
        texts_[kNormBrk].Draw(kAmber);
    } else if (!(autoBrake && alternate)) {
        texts_[kNormBrk].Draw(kGreen);
    } else {
        normBrkDrawn = false;
    }
    if (normBrkDrawn) {
        const COLORREF g = green ? kGreen : kAmber;
        texts_[kG].DrawBoxed(g, 1, g);
    }

    if (autoBrake) {
        const int state = Int(W::kAutoBrakeState);
        if (state == 5 || state == 1) {
            texts_[kAutoBrk].Draw(kGreen);
            holdCounter_ = 0;
        } else if (state == 3) {
            texts_[kAutoBrk].Draw(kGreen);
            holdCounter_ = kAutoBrakeHold;
        } else if (holdCounter_ > 0) {
            --holdCounter_;
            const GenericSimBlock* block = place_.Block();
            if (block && block->raw[kGsSecondSimFlag] != 0) {
                texts_[kAutoBrk].Draw(kGreen);
            }
        } else {
            holdCounter_ = 0;
        }
    } else {
        texts_[kAutoBrk].Draw(kAmber);
    }

    if (!(normal && green && autoBrake) || Flag(W::kAlternateBrakeShown)) {
        UpdateAlternateBrake();
    }
}

void A320_SdWheels::UpdateSteering()
{
    if (Flag(W::kSteeringNormal) && Flag(W::kSteeringHydraulicNormal)) {
        return;
    }
    steeringLetter_.DrawSystem(Flag(W::kSteeringHydraulicNormal));
    texts_[kSteering].DrawText("N/W STEERING", kAmber);
}

void A320_SdWheels::UpdateAlternateBrake()
{
    const bool yellow = Flag(W::kYellowNormal);
    texts_[kAltnBrk].Draw(Flag(W::kAlternateBrakeNormal) ? kGreen : kAmber);
    const COLORREF y = yellow ? kGreen : kAmber;
    texts_[kY].DrawBoxed(y, 1, y);
    if (Flag(W::kAccumulatorLow) && !yellow) {
        texts_[kAccuPr].DrawText("ACCU PRESS", kAmber);
    } else if (yellow) {
        // The box may still hold "ACCU PRESS" from an earlier draw.
        texts_[kAccuPr].DrawText("ACCU PR", kGreen);
        DrawArrow(0);
    } else {
        texts_[kAccuOnly].Draw(kGreen);
        DrawArrow(1);
    }
}

void A320_SdWheels::DrawArrow(int arrow)
{
    for (const DisplayLine& line : arrows_[arrow]) {
        context_->DrawLine(line, 1, kGreen);
    }
}
