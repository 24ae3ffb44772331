// A position on a reference ellipsoid, moved by dead reckoning.
#pragma once

// One axis of the output: the signed decimal degrees and the same as degrees, minutes,
// seconds and a text such as "E  10:05:5.123".
struct GeogOutputElement {
    int degrees;
    int minutes;
    double seconds;
    char text[24];
    double value;
};

struct GeogOutput {
    GeogOutputElement longitude;
    GeogOutputElement latitude;
    double height; // m
};

struct GeogMotion {
    double height;     // m
    double northSpeed; // m/s
    double eastSpeed;  // m/s
    double timeStep;   // s
    int outputMode;    // 1 numbers only, anything else numbers and texts
};

class CGeogPos {
public:
    enum { kWgs84 = 0, kSphere = 3 };
    enum { kNorth = 0, kSouth = 1, kEast = 2, kWest = 3 };

    explicit CGeogPos(int ellipsoidKind);
    CGeogPos(double semiMajorAxis, double semiMinorAxis);
    ~CGeogPos();

    void SetPosition(double longitude, double latitude);
    // Null, position unchanged, when the radii cannot be computed (at a pole).
    GeogOutput* UpdatePosition(const GeogMotion* motion);
    double MetresPerDegreeLatitude();
    double MetresPerDegreeLongitude();
    bool SetEllipsoid(int kind);
    bool SetAxes(double semiMajorAxis, double semiMinorAxis);
    double FoldLongitude(double value);
    double FoldLatitude(double value);
    GeogOutput* GetOutput();

    double Longitude() const { return longitude_; }
    double Latitude() const { return latitude_; }
    int LongitudeCode() const { return longitudeCode_; }
    int LatitudeCode() const { return latitudeCode_; }
    double DirectionSign() const { return directionSign_; }
    double SemiMajorAxis() const { return semiMajor_; }
    double SemiMinorAxis() const { return semiMinor_; }
    double Flattening() const { return flattening_; }
    double EccentricitySquared() const { return eccentricitySquared_; }

    static void RegisterRevisions();

private:
    bool UpdateRadii(double height);
    void UpdateCircles();
    void WrapLongitude();
    void WrapLatitude();
    void MoveToOppositeMeridian();
    void FillOutputElements();

    GeogOutput output_{};
    double height_ = 0.0;
    double primeVerticalRadius_ = 0.0;
    double meridianRadius_ = 0.0;
    double parallelRadius_ = 0.0;
    double meridianRadiusPlusHeight_ = 0.0;
    double longitude_ = 0.0;
    double latitude_ = 0.0;
    int latitudeCode_ = kNorth;
    int longitudeCode_ = kEast;
    double directionSign_ = 1.0;
    int loopCounter_ = 0;
    double eccentricitySquared_ = 0.0;
    double flattening_ = 0.0;
    double semiMajor_ = 0.0;
    double semiMinor_ = 0.0;
    double sin2Phi_ = 0.0;
    double w_ = 0.0;
    double meridianCircumference_ = 0.0;
    double parallelCircumference_ = 0.0;
};
