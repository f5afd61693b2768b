#include "engine/van_der_grinten.h"

#include <cmath>

#include "engine/helpers.h"

namespace orvalis::engine {

int VanDerGrinten::forward(double lon, double lat, double& x, double& y) const
{
    const double dlon = adjust_lon(lon - lon0_);
    if (std::fabs(lat) <= 1.0e-10) {
        x = r_ * dlon + fe_;
        y = fn_;
        return 0;
    }
    const double theta = asinz(2.0 * std::fabs(lat / kPi));
    if (std::fabs(dlon) <= 1.0e-10 || std::fabs(std::fabs(lat) - kHalfPi) <= 1.0e-10) {
        // The central meridian and the poles: a straight line of length pi R.
        x = fe_;
        y = std::copysign(kPi * r_ * std::tan(0.5 * theta), lat) + fn_;
        return 0;
    }
    const double sin_theta = std::sin(theta);
    const double cos_theta = std::cos(theta);
    const double a = 0.5 * std::fabs(kPi / dlon - dlon / kPi);
    const double as = a * a;
    const double g = cos_theta / (sin_theta + cos_theta - 1.0);
    const double gs = g * g;
    const double p = g * (2.0 / sin_theta - 1.0);
    const double ps = p * p;
    const double q = as + g;
    // Snyder's radicands (A^2 + 1)(P^2 + A^2) - Q^2 for y and P^2 times it for
    // x, with the A^4 terms cancelled by hand: near the central meridian A is
    // huge and they would swamp the rest. Rounding must not carry a radicand
    // that vanishes on the boundary below zero.
    const double root = std::sqrt(std::fmax(0.0, as * (ps + 1.0 - 2.0 * g) + ps - gs));
    const double cx = a * (g - ps) + p * root;
    const double cy = p * q - a * root;
    x = std::copysign(kPi * r_ * cx / (ps + as), dlon) + fe_;
    y = std::copysign(kPi * r_ * cy / (ps + as), lat) + fn_;
    return 0;
}

int VanDerGrinten::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y -= fn_;
    const double xx = x / (kPi * r_);
    const double yy = y / (kPi * r_);
    const double xs = xx * xx;
    const double ys = yy * yy;
    const double xys = xs + ys;

    if (yy == 0.0) {
        lat = 0.0;  // the cubic's coefficients all vanish at the centre
    } else {
        const double c1 = -std::fabs(yy) * (1.0 + xys);
        const double c2 = c1 - 2.0 * ys + xs;
        const double c3 = -2.0 * c1 + 1.0 + 2.0 * ys + xys * xys;
        const double d = ys / c3 + (2.0 * c2 * c2 * c2 / (c3 * c3 * c3) - 9.0 * c1 * c2 / (c3 * c3)) / 27.0;
        const double a1 = (c1 - c2 * c2 / (3.0 * c3)) / c3;
        const double m1 = 2.0 * std::sqrt(-a1 / 3.0);
        const double con = std::fmin(1.0, std::fmax(-1.0, 3.0 * d / (a1 * m1)));
        const double th1 = std::acos(con) / 3.0;
        lat = std::copysign(kPi * (-m1 * std::cos(th1 + kPi / 3.0) - c2 / (3.0 * c3)), yy);
    }

    // Snyder's longitude pi (xys - 1 + sqrt(D)) / (2 X) multiplied through by
    // its conjugate: near the central meridian the numerator cancels away.
    if (xx == 0.0)
        lon = lon0_;
    else
        lon = adjust_lon(lon0_ + 2.0 * kPi * xx / (1.0 - xys + std::sqrt(1.0 + 2.0 * (xs - ys) + xys * xys)));
    return 0;
}

}  // namespace orvalis::engine
