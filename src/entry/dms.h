#pragma once

namespace orvalis::entry {

// An angle as degrees, minutes and seconds, as the window shows it.
struct Dms {
    double degrees = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
};

// Decimal degrees to degrees, minutes and seconds, seconds rounded half up to
// 4 decimals. The degrees are the next lower whole number also for negative
// angles, so minutes and seconds are never negative (-10.5 gives -11, 30, 0).
Dms DegToDms(double value);

// Degrees, minutes and seconds to decimal degrees rounded half up to 8 decimals.
double DmsToDeg(double degrees, double minutes, double seconds);

}  // namespace orvalis::entry
