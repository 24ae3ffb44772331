#pragma once

// Delay a condition evaluated once per cycle. The caller owns the timer; the
// by-value forms store nothing and answer what one more step would give.

// True once the condition has held for initialTime (counted down by step).
bool OnDelayExpired(bool condition, double initialTime, double* timer, double step);
bool OnDelayExpired(bool condition, double initialTime, double timer, double step);

// True while the condition holds and for initialTime after it has gone.
bool OffDelayActive(bool condition, double initialTime, double* timer, double step);
bool OffDelayActive(bool condition, double initialTime, double timer, double step);
