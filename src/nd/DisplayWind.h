// Ground speed, true airspeed, the wind's direction and speed and the wind
// arrow in the top left corner of every ND page.
#pragma once

#include "display/CBaseDisplayItem.h"

// What the wind item draws: ground speed, true airspeed, heading and track,
// each with its status, then the wind speed and direction.
struct WindRecord {
    struct Pair {
        float value = 0.0f;
        int status = 0;
    };
    Pair pairs[4];
    int windSpeed = 0;     // kt
    int windDirection = 0; // deg, where the wind comes from

    enum : int { kGroundSpeed, kTrueAirspeed, kHeading, kTrack };
};
static_assert(sizeof(WindRecord) == 40);

class DisplayWind : public CBaseDisplayItem {
public:
    // A true-airspeed status that also blanks the wind.
    static constexpr int kStatusBlanksWind = 6;

    DisplayWind();
    ~DisplayWind() override;

    void Layout() override;
    void Draw(const WindRecord& record);

    static const char* GetSourceRevision();
    static const char* GetHeaderRevision();

    // What tests read.
    DisplayPoint GetWindTextPoint() const { return windText_; }
    DisplayPoint GetArrowCentre() const { return arrowCentre_; }
    int GetArrowLength() const { return arrowLength_; }
    int GetWindSpeedShown() const { return speedShown_; }
    int GetDirectionShown() const { return directionShown_; }

private:
    void DrawSpeed(DisplayPoint label, DisplayPoint value, const char* name, float speed, int status);

    DisplayPoint gsLabel_;
    DisplayPoint gsValue_;
    DisplayPoint tasLabel_;
    DisplayPoint tasValue_;
    DisplayPoint windText_;
    DisplayPoint separator_;
    DisplayPoint arrowCentre_;
    const char* separatorText_ = "/";
    float groundSpeedKt_ = 0.0f;
    int groundSpeedStatus_ = 0;
    float trueAirspeedKt_ = 0.0f;
    int trueAirspeedStatus_ = 0;
    double heading_ = 0.0;
    double track_ = 0.0;
    double windAngle_ = 0.0;
    double arrowAngle_ = 0.0;
    int speedShown_ = 0;
    int directionShown_ = 0;
    int arrowLength_ = 0;
    int arrowPen_ = 1;
};
