// A320-family stabiliser trim law: while the elevator command stays away
// from neutral it accumulates, and at a bound gives a small trim output.
#pragma once

class StabCLaw {
public:
    StabCLaw();

    static void RegisterRevisions();

    void Initialise();
    void Reset() { Initialise(); }
    double Compute(bool clean, double pitchCommand, double timeStep, double bank);

    int GetState() const { return state_; }
    double GetAccumulator() const { return accumulator_; }
    double GetOutput() const { return output_; }

private:
    int state_ = 1;  // 1 accumulating, 0 waiting after the upper bound, 2 after the lower
    double threshold_ = 0.0;
    double trimRate_ = 0.0;
    double accumulator_ = 0.0;
    bool resetRequest_ = true;
    double output_ = 0.0;
    double upperBound_ = 1.0;
    double lowerBound_ = -1.0;
    double outputAtUpper_ = -0.1;
    double outputAtLower_ = 0.1;
    double startThreshold_ = 1.0;
    double stopThreshold_ = 0.8;
    double timer_ = 0.0;
};
