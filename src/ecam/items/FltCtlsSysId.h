// Row of hydraulic-system letters under a control surface: B, G or Y on a
// grey background, green while that system supplies the surface, amber
// (lower-case code) when it does not, an amber X for any other code.
#pragma once

#include "display/CBaseDisplayItem.h"

class FltCtlsSysId : public CBaseDisplayItem {
public:
    FltCtlsSysId();
    ~FltCtlsSysId() override;

    void Layout() override;

    FltCtlsSysId& SetSystem(char code);
    FltCtlsSysId& SetSystems2(char code1, char code2);
    FltCtlsSysId& SetSystems3(char code1, char code2, char code3);

    void DrawId(char code);
    void DrawIds2(char code1, char code2);
    void DrawIds2Framed(char code1, char code2, bool ok1, bool ok2);
    void DrawIds3(char code1, char code2, char code3);
    void DrawSystem(bool ok);

    // The letter and colour a code is shown as.
    static char ShownLetter(char code);
    static COLORREF LetterColour(char code);

    int GetLetterPitch() const { return letterPitch_; }
    int GetCountCode() const { return countCode_; }
    const char* GetStoredLetters() const { return letters_; }
    const DisplayRect& GetBox(int n) const { return n == 0 ? box0_ : box1_; }

    static constexpr int kFont = kFontLarge;

private:
    void DrawLetter(int position, char code);

    int letterPitch_ = 0;
    DisplayRect frame_;
    char letters_[4] = {};
    int countCode_ = 0;
    DisplayRect box0_;
    DisplayRect box1_;
};
