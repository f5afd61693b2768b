/*
 * Gives the factor between two units, converts angles to and from packed degrees, minutes and
 * seconds, and picks ellipsoid axes from a table or from parameters. The functions keep no state:
 * results leave through references or the return value. untfz and paksz report a failure and hand
 * back an error code, while spheroidz replaces a datum code that is too large and carries on.
 * paksz and rad2pakz share the packed layout but not the unit: one gives degrees, the other takes
 * radians.
 */
#include "engine/units.h"

#include <array>
#include <cmath>

namespace orvalis::engine {
namespace {

// Rows of kSpheroid fill these in order, major axis first. A row's position is its datum code, so
// a row inserted in the middle would renumber those after it.
struct Axes {
    double major;
    double minor;
};

// Semi-major and semi-minor axes in metres, by datum code 0..20.
constexpr std::array<Axes, 21> kSpheroid{{
    {6378206.4, 6356583.8},        // Clarke 1866
    {6378249.145, 6356514.86955},  // Clarke 1880
    {6377397.155, 6356078.96284},  // Bessel 1841
    {6378157.5, 6356772.2},        // International 1967
    {6378388.0, 6356911.94613},    // International 1909 (Hayford): ED50
    {6378135.0, 6356750.519915},   // WGS 72
    {6377276.3452, 6356075.4133},  // Everest
    {6378145.0, 6356759.769356},   // WGS 66
    {6378137.0, 6356752.31414},    // GRS 1980
    {6377563.396, 6356256.91},     // Airy
    {6377304.063, 6356103.039},    // Modified Everest
    {6377340.189, 6356034.448},    // Modified Airy
    {6378137.0, 6356752.314245},   // WGS 84
    {6378155.0, 6356773.3205},     // Modified Fischer 1960
    {6378160.0, 6356774.719},      // Australian National
    {6378245.0, 6356863.0188},     // Krassovsky
    {6378270.0, 6356794.343479},   // Hough
    {6378166.0, 6356784.283666},   // Fischer 1960
    {6378150.0, 6356768.337303},   // Fischer 1968
    {6370997.0, 6370997.0},        // sphere
    {6378388.0, 6356911.94613},    // International 1909 again: ROMA40
}};

constexpr double kDefaultSphereRadius = 6370997.0;

}  // namespace

int untfz(const Report& report, int source, int target, double& factor)
{
    // Must come before the lookup, as the table is 6 by 6; kStatePlaneZoneUnit (6) is refused here
    // too.
    if (source < 0 || source > 5 || target < 0 || target > 5) {
        report.rpterr("Illegal source or target unit code", "untfz-unit");
        return 5;
    }
    factor = kUnitFactor[source][target];
    if (factor == 0.0) {
        report.rpterr("Uncompatable unit codes", "untfz-code");
        return 1101;
    }
    return 0;
}

double paksz(const Report& report, double packed, int& err)
{
    err = 0;
    const double sign = packed < 0 ? -1.0 : 1.0;
    double t = std::fabs(packed);

    // The comparisons are written so that a field that is not a number fails too.
    const double degrees = std::trunc(std::trunc(t) / 1000000.0);
    if (!(degrees <= 360.0)) {
        report.rpterr("Illegal DMS field", "paksz-deg");
        err = 1116;
        // Minus one degree is also a valid result (packed -1000000), so only err tells a failure
        // from an angle.
        return -1.0;
    }
    // 12030015.5 leaves 30015.5 here, then 30 minutes and 15.5 seconds: 45015.5 / 3600, about
    // 12.5043 degrees.
    t -= degrees * 1000000.0;
    const double minutes = std::trunc(std::trunc(t) / 1000.0);
    if (!(minutes <= 60.0)) {
        report.rpterr("Illegal DMS field", "paksz-min");
        err = 1116;
        return -1.0;
    }
    const double seconds = t - minutes * 1000.0;
    if (!(seconds <= 60.0)) {
        report.rpterr("Illegal DMS field", "paksz-sec");
        err = 1116;
        return -1.0;
    }
    return sign * (degrees * 3600.0 + minutes * 60.0 + seconds) / 3600.0;
}

double rad2pakz(double radians)
{
    const double degrees = std::fabs(radians * 57.2957795131);
    // Degrees and minutes are cut, not rounded, and the seconds keep the remaining fraction, so
    // 12.5 degrees packs to about 12030000.
    const double d = std::trunc(degrees);
    const double m = (degrees - d) * 60.0;
    const double whole_minutes = std::trunc(m);
    const double s = (m - whole_minutes) * 60.0;
    const double packed = d * 1000000.0 + whole_minutes * 1000.0 + s;
    return radians < 0 ? -packed : packed;
}

int spheroidz(const Report& report, int datum, Parameters parm, double& major, double& minor, double& radius)
{
    if (datum >= 0) {
        if (datum > 20) {
            report.rpterr("Invalid spheroid selection", "INFORMATIONAL");
            report.rpterr("Reset to 0", "INFORMATIONAL");
            datum = 0;
        }
        major = kSpheroid[datum].major;
        minor = kSpheroid[datum].minor;
        // The sphere radius does not follow the datum: every coded ellipsoid gets the same one.
        radius = kDefaultSphereRadius;
        return 0;
    }

    // Axes from the parameters; slot 1 at most 1 is an eccentricity squared.
    const double a = std::fabs(parm[0]);
    const double b = std::fabs(parm[1]);
    if (a > 0.0) {
        major = a;
        radius = a;
        // With a = 100, a slot 1 of 0.36 gives 100 * sqrt(0.64) = 80, while 90 is taken as the
        // minor axis itself; zero makes a sphere.
        if (b > 1.0)
            minor = b;
        else if (b > 0.0)
            minor = a * std::sqrt(1.0 - b);
        else
            minor = a;
    } else if (b > 0.0) {
        // Without a major axis the value in slot 1 is not used: it only selects Clarke 1866
        // instead of the sphere.
        major = kSpheroid[0].major;
        minor = kSpheroid[0].minor;
        radius = kSpheroid[0].major;
    } else {
        major = kDefaultSphereRadius;
        minor = kDefaultSphereRadius;
        radius = kDefaultSphereRadius;
    }
    return 0;
}

}  // namespace orvalis::engine
