/*
 * Gives the projections their shared numerical steps: wrapping longitudes, evaluating the
 * ellipsoid's functions of latitude, and iterating back from such a value to the latitude. The
 * direct functions are closed expressions in the eccentricity and the sine and cosine of the
 * latitude. The phi solvers refine a first guess until the step is tiny; if the passes run out,
 * they report, set the flag and return the flag's number or -1, which is not a latitude. Callers
 * must therefore test the flag before using the result, and clear it beforehand, since only phi2z
 * resets it.
 */
#include "engine/helpers.h"

#include <cmath>

namespace orvalis::engine {

double wrap_lon(double x)
{
    for (int pass = 0; pass < 5; ++pass) {
        if (std::fabs(x) <= kPi)
            break;
        // Less than a full turn needs one subtraction: 3.5 becomes -2.783. Larger values first
        // lose their whole turns, which may leave more than pi: 10 becomes 3.717, and the next
        // pass makes it -2.566.
        if (std::fabs(x) < kTwoPi)
            x -= std::copysign(kTwoPi, x);
        else
            x -= std::trunc(x / kTwoPi) * kTwoPi;
    }
    return x;
}

double asinz(double v)
{
    // Rounding can carry a computed sine just past 1, where std::asin would return NaN. A NaN
    // argument fails both tests and passes through.
    if (v > 1.0)
        v = 1.0;
    else if (v < -1.0)
        v = -1.0;
    return std::asin(v);
}

// Powers of es up to the third, in nested form. With es = 0, e0 is 1 and the rest vanish, so
// m(phi) is phi itself.
MeridianSeries::MeridianSeries(double es)
    : e0(1.0 - 0.25 * es * (1.0 + es / 16.0 * (3.0 + 1.25 * es))),
      e1(0.375 * es * (1.0 + 0.25 * es * (1.0 + 0.46875 * es))),
      e2(0.05859375 * es * es * (1.0 + 0.75 * es)),
      e3(0.011393229166666666 * es * es * es)
{
}

double MeridianSeries::m(double phi) const
{
    return m(phi, std::sin(phi), std::cos(phi));
}

// The sine and cosine must belong to phi: the linear term uses phi, the others only the pair.
double MeridianSeries::m(double phi, double sinphi, double cosphi) const
{
    const MultipleAngles a(sinphi, cosphi);
    return e0 * phi - e1 * a.sin2() + e2 * a.sin4() - e3 * a.sin6();
}

double msz(double e, double sinphi, double cosphi)
{
    const double con = e * sinphi;
    return cosphi / std::sqrt(1.0 - con * con);
}

double tsz(double e, double phi, double sinphi)
{
    const double con = e * sinphi;
    const double com = 0.5 * e;
    return std::tan(0.5 * (kHalfPi - phi)) / std::pow((1.0 - con) / (1.0 + con), com);
}

double qsz(double e, double sinphi, [[maybe_unused]] double cosphi)
{
    // The general formula divides by e, so a near-sphere takes its limit, 2 sin phi.
    if (e < 1.0e-7)
        return 2.0 * sinphi;
    const double con = e * sinphi;
    return (1.0 - e * e) * (sinphi / (1.0 - con * con) - (0.5 / e) * std::log((1.0 - con) / (1.0 + con)));
}

double e4z(double e)
{
    return std::sqrt(std::pow(1.0 + e, 1.0 + e) * std::pow(1.0 - e, 1.0 - e));
}

double phi1z(const Report& report, double e, double qs, int& flag)
{
    // The spherical latitude starts Newton's method, and is already the answer when e is
    // negligible.
    double phi = asinz(0.5 * qs);
    if (e < 1.0e-10)
        return phi;
    const double es = e * e;
    for (int pass = 0; pass < 25; ++pass) {
        const double sinphi = std::sin(phi);
        const double cosphi = std::cos(phi);
        const double con = e * sinphi;
        const double com = 1.0 - con * con;
        const double dphi =
            0.5 * com * com / cosphi * (qs / (1.0 - es) - sinphi / com + 0.5 / e * std::log((1.0 - con) / (1.0 + con)));
        phi += dphi;
        if (std::fabs(dphi) <= 1.0e-7)
            return phi;
    }
    report.rpterr("Convergence error", "phi1z-conv");
    flag = 1;
    return -1.0;
}

double phi2z(const Report& report, double e, double ts, int& flag)
{
    flag = 0;
    const double eccnth = 0.5 * e;
    double phi = kHalfPi - 2.0 * std::atan(ts);
    for (int pass = 0; pass < 16; ++pass) {
        const double con = e * std::sin(phi);
        // Fixed-point step: the new estimate less the old. With ts = 0 it is zero at once, giving
        // the pole.
        const double dphi = kHalfPi - 2.0 * std::atan(ts * std::pow((1.0 - con) / (1.0 + con), eccnth)) - phi;
        phi += dphi;
        if (std::fabs(dphi) <= 1.0e-10)
            return phi;
    }
    report.rpterr("Convergence error", "phi2z-conv");
    flag = 2;
    return 2.0;
}

double phi3z(const Report& report, double ml, const MeridianSeries& s, int& flag)
{
    double phi = ml;
    MultipleAngles a(phi);
    for (int pass = 0; pass < 15; ++pass) {
        const double dphi = (ml + s.e1 * a.sin2() - s.e2 * a.sin4() + s.e3 * a.sin6()) / s.e0 - phi;
        phi += dphi;
        // Keeps the angles in step with phi, as the next pass reads only them.
        a.advance(dphi);
        if (std::fabs(dphi) <= 1.0e-10)
            return phi;
    }
    report.rpterr("Latitude failed to converge after 15 iterations", "PHI3Z-CONV");
    flag = 3;
    return 3.0;
}

double phi4z(const Report& report, double es, double a, double b, const MeridianSeries& s, int& flag)
{
    // a must not be zero: the step divides by c and sin2, which both vanish at the equator.
    double phi = a;
    for (int pass = 0; pass < 15; ++pass) {
        const double sinphi = std::sin(phi);
        const double sin2 = std::sin(2.0 * phi);
        const double c = std::sqrt(1.0 - es * sinphi * sinphi) * std::tan(phi);
        const double ml = s.m(phi);
        // dM/dphi of the series, in units of a.
        const double mlp = s.e0 - 2.0 * s.e1 * std::cos(2.0 * phi) + 4.0 * s.e2 * std::cos(4.0 * phi) -
                           6.0 * s.e3 * std::cos(6.0 * phi);
        const double dphi =
            (a * (c * ml + 1.0) - ml - 0.5 * (ml * ml + b) * c) /
            (es * sin2 * (ml * ml + b - 2.0 * a * ml) / (4.0 * c) + (a - ml) * (c * mlp - 2.0 / sin2) - mlp);
        phi -= dphi;
        // Far from the central meridian Newton's method can settle on a root
        // beyond the pole, which is no latitude at all.
        if (std::fabs(dphi) <= 1.0e-10 && std::fabs(phi) <= kHalfPi)
            return phi;
    }
    report.rpterr("Lattitude failed to converge", "phi4z-conv");
    flag = 4;
    return 4.0;
}

}  // namespace orvalis::engine
