// An angle kept together with its degrees, sine, cosine and tangent.
#pragma once

class Angle {
public:
    Angle();
    Angle(const Angle&) = default;
    ~Angle();

    double SetRadians(double r);
    // Copies the cached values without recomputing; the turn count is not copied.
    double operator=(const Angle& other);

    // Into 0..2*pi; 0 becomes 2*pi. The whole turns removed are kept in Turns().
    void NormaliseTo2Pi();
    void NormaliseDegrees180();
    void NormaliseDegrees90();
    void SetFromSine();
    void SetFromCosine();

    double Cosine() const { return cosine_; }
    double Sine() const { return sine_; }
    double Tangent() const { return tangent_; }
    double Degrees() const { return degrees_; }
    double Radians() const { return radians_; }
    double GetRadians() const { return radians_; }
    int Turns() const { return turns_; }

    // Steps of one degree. Unlike the built-in operators, the prefix forms return the radians
    // before the step and the postfix forms the radians after it; callers rely on that.
    double operator++();
    double operator--();
    double operator++(int);
    double operator--(int);

    Angle& operator+=(double radians);
    Angle& operator+=(const Angle& other);
    Angle& operator-=(double radians);
    Angle& operator-=(const Angle& other);
    double operator+(double radians) const;
    double operator+(const Angle& other) const;
    double operator-(double radians) const;
    double operator-(const Angle& other) const;
    Angle& operator*=(double factor);

    static void RegisterRevisions();

private:
    void Update();

    double radians_ = 0.0;
    double degrees_ = 0.0;
    double sine_ = 0.0;
    double cosine_ = 1.0;
    double tangent_ = 0.0;
    int turns_ = 0;
};
