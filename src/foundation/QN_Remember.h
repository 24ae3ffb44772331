// Change detector for one int or bool value, fed once per frame.
#pragma once

class QN_Remember {
public:
    QN_Remember();

    static void RegisterRevisions();

    // Setters pick the pair the queries look at; none of them accepts.
    void SetBool(bool b);
    bool SetBool(QN_Remember other); // copies the bool value only, keeps the mode
    void SetInt(int n);
    void Increment();
    void Add(int n);

    bool HasChanged() const;
    bool Changed();
    void Accept();
    bool RisingEdge(bool accept = true);
    bool FallingEdge(bool accept = true);
    int Delta() const;
    int GetInt() const { return intCurrent_; }
    bool GetBool() const { return boolCurrent_; }
    bool IsSet() const;
    bool IsClear() const;
    void GetEdges(bool& rising, bool& falling);

private:
    bool IsNonZero() const; // the active pair's current value

    bool intMode_ = false;
    bool boolCurrent_ = false;
    bool boolPrevious_ = false;
    int intCurrent_ = -1;
    int intPrevious_ = -1;
};
