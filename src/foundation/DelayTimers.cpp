#include "foundation/DelayTimers.h"

bool OnDelayExpired(bool condition, double initialTime, double* timer, double step)
{
    double scratch = 0.0;
    double& t = timer ? *timer : scratch;
    t = condition ? t - step : initialTime;
    return t < 0.0;
}

bool OnDelayExpired(bool condition, double initialTime, double timer, double step)
{
    return OnDelayExpired(condition, initialTime, &timer, step);
}

bool OffDelayActive(bool condition, double initialTime, double* timer, double step)
{
    double scratch = 0.0;
    double& t = timer ? *timer : scratch;
    t = condition ? initialTime : t - step;
    return t > 0.0;
}

bool OffDelayActive(bool condition, double initialTime, double timer, double step)
{
    return OffDelayActive(condition, initialTime, &timer, step);
}
