#pragma once

#include <cmath>

#include "engine/report.h"
#include "engine/sine_cosine.h"

namespace orvalis::engine {

inline constexpr double kPi = 3.141592653589793238;
inline constexpr double kHalfPi = kPi * 0.5;
inline constexpr double kTwoPi = kPi * 2.0;

// Longitude brought into -pi..pi in at most five passes; inline for the
// longitude already there, as nearly every one is.
double wrap_lon(double x);
inline double adjust_lon(double x)
{
    return std::fabs(x) <= kPi ? x : wrap_lon(x);
}

// Arcsine with its argument clamped to -1..1.
double asinz(double v);

// Meridian-distance series (Snyder 3-21): the meridian arc is a * m(phi).
struct MeridianSeries {
    double e0, e1, e2, e3;
    explicit MeridianSeries(double es);
    MeridianSeries() = default;
    double m(double phi) const;
    // The same with sin phi and cos phi already at hand.
    double m(double phi, double sinphi, double cosphi) const;
};

// sin phi, cos phi and the multiple angles of the meridian series, carried
// along a latitude iteration. sin 2phi, sin 4phi and sin 6phi come from sin phi
// and cos phi by the double- and triple-angle identities: the e1..e3 terms are
// so small that the identities' rounding never reaches a result.
class MultipleAngles {
public:
    explicit MultipleAngles(double phi) : MultipleAngles(sine_cosine(phi)) {}
    explicit MultipleAngles(SineCosine t) : s_(t.sin), c_(t.cos) {}
    MultipleAngles(double sinphi, double cosphi) : s_(sinphi), c_(cosphi) {}

    // Moves phi by a step. The iterations take small steps, for which the
    // angle-addition formulas with a short series for the step cost far less
    // than a new sincos and agree with it to about one unit in the last place.
    void advance(double dphi)
    {
        const double d2 = dphi * dphi;
        double sin_d, cos_d;
        if (std::fabs(dphi) <= 5.0e-5) {
            // First omitted terms d^5/120 and d^4/24: below 1e-18.
            sin_d = dphi - dphi * d2 * (1.0 / 6.0);
            cos_d = 1.0 - d2 * 0.5;
        } else if (std::fabs(dphi) <= 5.0e-3) {
            // First omitted terms d^7/5040 and d^6/720: below 1e-16.
            sin_d = dphi - dphi * d2 * ((1.0 / 6.0) - d2 * ((1.0 / 120.0) - d2 * (1.0 / 5040.0)));
            cos_d = 1.0 - d2 * (0.5 - d2 * ((1.0 / 24.0) - d2 * (1.0 / 720.0)));
        } else {
            const SineCosine t = sine_cosine(dphi);
            sin_d = t.sin;
            cos_d = t.cos;
        }
        const double s = s_ * cos_d + c_ * sin_d;
        c_ = c_ * cos_d - s_ * sin_d;
        s_ = s;
    }

    double sin() const { return s_; }
    double cos() const { return c_; }
    double sin2() const { return 2.0 * s_ * c_; }
    double cos2() const { return (c_ - s_) * (c_ + s_); }
    double sin4() const { return 2.0 * sin2() * cos2(); }
    double sin6() const
    {
        const double s2 = sin2();
        return s2 * (3.0 - 4.0 * s2 * s2);
    }

private:
    double s_, c_;
};

// Snyder 14-15.
double msz(double e, double sinphi, double cosphi);
// Snyder 15-9.
double tsz(double e, double phi, double sinphi);
// Snyder 3-12.
double qsz(double e, double sinphi, double cosphi);
// Snyder 21-39.
double e4z(double e);

// Latitude from q (Snyder 3-16); flag 1 on failure, result then -1.
double phi1z(const Report& report, double e, double qs, int& flag);
// Latitude from t (Snyder 7-9); flag 2 on failure, result then 2.
double phi2z(const Report& report, double e, double ts, int& flag);
// Latitude from the meridian distance (Snyder 3-26); flag 3 on failure, result then 3.
double phi3z(const Report& report, double ml, const MeridianSeries& s, int& flag);
// Latitude of the ellipsoidal polyconic inverse by Newton-Raphson (Snyder,
// chapter 18), from A = (M0 + y) / a and B = x^2 / a^2 + A^2; flag 4 on failure
// (also for a root beyond the pole), result then 4.
double phi4z(const Report& report, double es, double a, double b, const MeridianSeries& s, int& flag);

}  // namespace orvalis::engine
