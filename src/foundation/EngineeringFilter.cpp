#include "foundation/EngineeringFilter.h"

#include "foundation/ConfigControl.h"

EngineeringFilter::EngineeringFilter(const FilterParameters& parameters)
    : tau1_(parameters.tau1), tau2_(parameters.tau2), kind_(parameters.kind)
{
    RegisterRevisions();
    dt_ = parameters.dt;
    parameterValues_[0] = parameters.extra;
    for (int i = 0; i < 8; ++i)
        parameterValues_[i + 1] = parameters.spare[i];
}

EngineeringFilter::EngineeringFilter(double tau)
    : dt_(1.0), tau1_(tau), tau2_(0.0), kind_(kFilterLag)
{
    RegisterRevisions();
}

// Usable only after SetUp; the fields start at zero so an early call stays defined.
EngineeringFilter::EngineeringFilter()
{
    RegisterRevisions();
}

EngineeringFilter::~EngineeringFilter() = default;

void EngineeringFilter::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "EngineeringFilter Class ", {"%Z% EngineeringFilter QN2031:01 EngineeringFilter.cpp $Revision: 1.3 $",
                                                           "%Z% EngineeringFilter QN2031:02 EngineeringFilter.h $Revision: 1.2 $"});
}

void EngineeringFilter::SetUp(int kind, double tau1, double tau2)
{
    kind_ = kind == 0 ? kFilterWashout : kind;
    RegisterRevisions();
    for (double& v : parameterValues_)
        v = 0.0;
    state_ = 0.0;
    dt_ = 1.0;
    tau1_ = tau1;
    tau2_ = tau2;
}

void EngineeringFilter::SetDt(double dt)
{
    dt_ = dt;
}

void EngineeringFilter::SetTimeConstant(double tau)
{
    if (tau >= 0.0)
        tau1_ = tau;
}

double EngineeringFilter::SetState(double v)
{
    state_ = v;
    return v;
}

double EngineeringFilter::Filter(double x, double dt)
{
    dt_ = dt;
    return Run(x);
}

double EngineeringFilter::Filter(double x)
{
    return Run(x);
}

double EngineeringFilter::Run(double x)
{
    switch (kind_) {
    case kFilterLag:
        return Lag(x);
    case kFilterLeadLag:
        return LeadLag(x);
    case kFilterWashout:
        return Washout(x);
    default:
        return 0.0;
    }
}

double EngineeringFilter::Lag(double x)
{
    // A step at or above the time constant passes the input; this also keeps tau1 = dt = 0 finite.
    if (dt_ >= tau1_) {
        state_ = x;
        return x;
    }
    state_ += (x - state_) * (dt_ / tau1_);
    return state_;
}

double EngineeringFilter::LeadLag(double x)
{
    double e = tau2_ + 1e-10;
    state_ += (x - state_) * (dt_ / e);
    return state_ + (x - state_) * (tau1_ / e);
}

double EngineeringFilter::Washout(double x)
{
    double e = tau2_ + 1e-10;
    state_ += (x - state_) * (dt_ / e);
    return (x - state_) * (tau1_ / e);
}

double EngineeringFilter::FirstOrderLag(double x, FilterState* r)
{
    return ::FirstOrderLag(x, r);
}

double EngineeringFilter::LeadLagFilter(double x, FilterState* r)
{
    return ::LeadLagFilter(x, r);
}

double EngineeringFilter::WashoutFilter(double x, FilterState* r)
{
    return ::WashoutFilter(x, r);
}

// A time constant that is not positive has no lag: the output follows the input at once
// rather than dividing by zero.
double FirstOrderLag(double x, FilterState* r)
{
    if (!(r->tau1 > 0.0))
        r->y = x;
    else
        r->y = r->y + (x - r->y) * r->dt / r->tau1;
    return r->y;
}

double LeadLagFilter(double x, FilterState* r)
{
    if (!(r->tau2 > 0.0)) {
        r->s = x;
        return x;
    }
    r->s = r->s + (x - r->s) * r->dt / r->tau2;
    return r->s + (x - r->s) * r->tau1 / r->tau2;
}

double WashoutFilter(double x, FilterState* r)
{
    if (!(r->tau2 > 0.0)) {
        r->s = x;
        return 0.0;
    }
    r->s = r->s + (x - r->s) * r->dt / r->tau2;
    return (x - r->s) * r->tau1 / r->tau2;
}
