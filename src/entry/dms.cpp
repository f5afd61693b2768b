/*
 * Splits decimal degrees into degrees, minutes and seconds and joins them again, rounding through
 * convert::RoundTo.
 */
#include "entry/dms.h"

#include <cmath>

#include "convert/punto.h"

namespace orvalis::entry {

Dms DegToDms(double value)
{
    Dms dms;
    dms.degrees = std::floor(value);
    const double minutes = (value - dms.degrees) * 60.0;
    dms.minutes = std::floor(minutes);
    dms.seconds = convert::RoundTo((minutes - dms.minutes) * 60.0, 4);
    // Rounding can lift 59.99996 seconds to 60, so the carry runs seconds first, then minutes: 9
    // 59 60 becomes 10 0 0.
    if (dms.seconds == 60.0) {
        dms.seconds = 0.0;
        dms.minutes += 1.0;
    }
    if (dms.minutes == 60.0) {
        dms.minutes = 0.0;
        dms.degrees += 1.0;
    }
    return dms;
}

double DmsToDeg(double degrees, double minutes, double seconds)
{
    return convert::RoundTo(degrees + minutes / 60.0 + seconds / 3600.0, 8);
}

}  // namespace orvalis::entry
