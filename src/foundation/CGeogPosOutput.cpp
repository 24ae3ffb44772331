#include "foundation/CGeogPos.h"

#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"

#include <cmath>

namespace {

void FillElement(GeogOutputElement* e, double v, char positive, char negative)
{
    const char letter = v >= 0.0 ? positive : negative;
    double x = AbsValue(v);
    // Keeps the int conversions defined for a runaway (or NaN) value.
    if (!(x <= 1e6))
        x = 1e6;
    e->degrees = static_cast<int>(x);
    const double m = (x - e->degrees) * 60.0;
    e->minutes = static_cast<int>(m);
    e->seconds = (m - e->minutes) * 60.0;

    // The text rounds to a thousandth of a second: carry so that it never shows 60.000.
    int degrees = e->degrees;
    int minutes = e->minutes;
    double seconds = e->seconds;
    if (std::round(seconds * 1000.0) >= 60000.0) {
        seconds = 0.0;
        if (++minutes == 60) {
            minutes = 0;
            ++degrees;
        }
    }
    SafeFormat(e->text, 16, "%c % 3d:%02d:%02.3f", letter, degrees, minutes, seconds);
}

} // namespace

void CGeogPos::FillOutputElements()
{
    FillElement(&output_.longitude, longitude_, 'E', 'W');
    FillElement(&output_.latitude, latitude_, 'N', 'S');
}
