// First-order discrete filters (lag, lead-lag, washout), one forward-Euler step per call.
#pragma once

// Filter kinds; 3 and 4 are reserved and, like any other value, produce 0.0.
enum : int { kFilterLag = 0, kFilterLeadLag = 1, kFilterWashout = 2 };

struct FilterParameters {
    int kind;
    double reserved1[4];
    double tau1;
    double tau2;
    double extra;
    double dt;
    double spare[8];
};

// Caller-owned state of the free filter functions.
struct FilterState {
    double y;  // lag output
    double s;  // lag state of the lead-lag and the washout
    double reserved1[2];
    double tau1;
    double tau2;
    double reserved2;
    double dt;
};

double FirstOrderLag(double x, FilterState* r);
double LeadLagFilter(double x, FilterState* r);
double WashoutFilter(double x, FilterState* r);

class EngineeringFilter {
public:
    explicit EngineeringFilter(const FilterParameters& parameters);
    explicit EngineeringFilter(double tau);
    EngineeringFilter();
    ~EngineeringFilter();

    static void RegisterRevisions();

    // Kind 0 selects the washout here, as existing users expect.
    void SetUp(int kind, double tau1, double tau2);
    void SetDt(double dt);
    // Negative (or NaN) values are ignored.
    void SetTimeConstant(double tau);
    double SetState(double v);

    double Filter(double x, double dt);
    double Filter(double x);
    double Run(double x);
    double Lag(double x);
    double LeadLag(double x);
    double Washout(double x);

    static double FirstOrderLag(double x, FilterState* r);
    static double LeadLagFilter(double x, FilterState* r);
    static double WashoutFilter(double x, FilterState* r);

private:
    // Record values no filter step reads: the double after tau2 and the last eight.
    double parameterValues_[9] = {};
    double state_ = 0.0;
    double dt_ = 0.0;
    double tau1_ = 0.0;
    double tau2_ = 0.0;
    int kind_ = kFilterLag;
};
