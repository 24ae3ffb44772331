// The row of spoiler symbols across both wings, an inverted V of 2 to 20
// symbols: a base line with a triangle (standard form) or an arrow
// (numbered form) when extended, the number in amber when failed.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "ecam/items/SystemLine.h"

#include <span>

struct SpoilerRowSetup {
    CBaseDisplay* context = nullptr;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    double scale = 1.0;
};

struct SpoilerSetup {
    CBaseDisplay* context = nullptr;
    int number = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int pen = 1;
    double scale = 1.0;
};

// Spoiler states: 0 extended, 1 retracted, 2 failed, 3 extended with a fault.
class DisplaySpoiler {
public:
    void Setup(const SpoilerSetup& setup);
    void Draw(int state);
    void DrawNumbered(int state, int index);

    const SpoilerSetup& GetSetup() const { return setup_; }

private:
    void DrawBase(int state);
    void DrawNumber(int number);

    SpoilerSetup setup_;
    int centreX_ = 0;
    int topY_ = 0;
    int chevronHeight_ = 0;
    int chevronHalfWidth_ = 0;
    int numberFont_ = 50;
    SystemTriangle triangle_;
};

class DisplaySpoilers {
public:
    static constexpr int kMaxCount = 20;

    void SetCount(int n);
    void SetNumbered(bool on) { numbered_ = on; }
    void Setup(const SpoilerRowSetup& setup);
    // Draws as many spoilers as there are states, up to the count.
    void Update(std::span<const int> states);

    int GetCount() const { return count_; }
    const DisplaySpoiler& GetElement(int i) const { return elements_[i < 0 || i >= kMaxCount ? 0 : i]; }
    int GetXStep() const { return xStep_; }
    int GetYStep() const { return yStep_; }
    int GetPen() const { return pen_; }
    const char* GetSourceRevision() const;
    const char* GetHeaderRevision() const;

private:
    SpoilerRowSetup setup_;
    int count_ = 12;
    bool numbered_ = false;
    DisplaySpoiler elements_[kMaxCount];
    int half_ = 6;
    int xStep_ = 0;
    int symbolHeight_ = 0;
    int yStep_ = 0;
    int pen_ = 1;
};

class Spoilers : public CBaseDisplayItem {
public:
    // A spoiler's drawing state from its two host bytes: failed without its
    // valid byte, else extended or retracted.
    static constexpr int StateOf(bool valid, bool extended) { return !valid ? 2 : (extended ? 0 : 1); }

    Spoilers();
    ~Spoilers() override;

    void Layout() override;
    void SetCount(int n) { row_.SetCount(n); }
    void SetNumberedForm() { row_.SetNumbered(true); }
    void Update(std::span<const int> states) { row_.Update(states); }
    void UpdateA320(std::span<const int> states) { row_.Update(states); }

    const DisplaySpoilers& GetRow() const { return row_; }

private:
    DisplaySpoilers row_;
};
