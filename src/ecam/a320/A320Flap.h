// The slat and flap indication of the A320-family engine/warning display: a
// grey wing section, slat and flap symbols moving along curved tracks past
// their detent marks, target symbols while a surface moves, "S", "F",
// "FLAP", the configuration text and the lock and relief texts.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "foundation/Table.h"

#include <memory>

// What the E/WD unit builds from its engine record on each draw.
struct A320FlapRecord {
    int leverCode = 0;
    unsigned char flapWhite = 0; // "FLAP" white instead of cyan
    float flap = 0.0f;           // degrees
    float slat = 0.0f;
    float flapTarget = 0.0f;
    float slatTarget = 0.0f;
    unsigned char faults = 0;    // the A320Flap::kFault bits
    unsigned char flash = 0;     // flashing phase
};

class A320Flap : public CBaseDisplayItem {
public:
    static constexpr unsigned char kFlapFault = 0x01;
    static constexpr unsigned char kSlatFault = 0x02;
    static constexpr unsigned char kFlapRelief = 0x04;
    static constexpr unsigned char kSlatLock = 0x08;
    static constexpr unsigned char kFlapLock = 0x10;
    static constexpr unsigned char kAlphaLock = 0x20;
    static constexpr int kDetents = 4;

    // One surface's geometry and what its last symbol left.
    struct Surface {
        DisplayPoint pivot;
        DisplayRect marks[kDetents];
        DisplayPoint retracted[2]; // Q1, Q2 of the symbol at 0
        DisplayPoint last;         // Q1 of the last symbol drawn
        int trackLevel = 0;
    };

    A320Flap();
    ~A320Flap() override;
    A320Flap(const A320Flap&) = delete;
    A320Flap& operator=(const A320Flap&) = delete;

    void Layout() override;
    // Fit 11 has its own flap travel and detents; the unit does not call it.
    void SetAircraftFit(int fit);
    void Update(const A320FlapRecord& record);

    // Track angles in degrees at a percentage of travel.
    double FlapTrackAngle(double percent) { return flapTrack_->Lookup(percent); }
    double SlatTrackAngle(double percent) { return slatTrack_->Lookup(percent); }
    double FlapSymbolAngle(double percent) { return flapSymbol_->Lookup(percent); }
    double SlatSymbolAngle(double percent) { return slatSymbol_->Lookup(percent); }

    double GetFlapTravel() const { return flapTravel_; }
    double GetFlapDetent(int k) const { return flapDetents_[k & 3]; }
    double GetSlatDetent(int k) const { return slatDetents_[k & 3]; }
    const Surface& GetFlap() const { return flap_; }
    const Surface& GetSlat() const { return slat_; }
    DisplayPoint GetTextPoint() const { return text_; }
    DisplayPoint GetFlapLabelPoint() const { return flapLabel_; }
    DisplayPoint GetSPoint() const { return sLabel_; }
    DisplayPoint GetFPoint() const { return fLabel_; }

private:
    // The travel and detents of fit 11, else those of every other fit.
    void SetTravel(bool fit11);
    DisplayPoint TrackPoint(const Surface& s, Table& track, double percent) const;
    void DrawSymbol(bool isFlap, double degrees, COLORREF colour);
    void DrawTrack(const Surface& s, bool isFlap, COLORREF colour);
    void DrawWing();
    void DrawLabels(const A320FlapRecord& r);
    void DrawConfiguration(const A320FlapRecord& r);
    void Text(DisplayPoint at, const char* text, COLORREF colour, short flags);

    std::unique_ptr<Table> flapTrack_;
    std::unique_ptr<Table> flapSymbol_;
    std::unique_ptr<Table> slatTrack_;
    std::unique_ptr<Table> slatSymbol_;

    double flapTravel_ = 40.0;
    double slatTravel_ = 27.0;
    double flapDetents_[kDetents] = {};
    double slatDetents_[kDetents] = {};

    Surface flap_;
    Surface slat_;
    DisplayPoint flapLabel_;
    int textRightLimit_ = 0;
    DisplayPoint sLabel_;
    DisplayPoint fLabel_;
    DisplayPoint text_;
};
