// The two ways a host command fails: a script that cannot be run as written
// (exit status 2) and a check or attach that failed (exit status 1).
#pragma once

#include <stdexcept>

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
