#pragma once

#include <cmath>

namespace orvalis::engine {

// The exponential, arc tangent and inverse hyperbolic tangent of the exact
// Transverse Mercator, written with additions, multiplications and divisions
// alone (and scalings by powers of two), which every build rounds alike: the
// C libraries of the desktop and of the browser differ in the last bit of
// exp and atan2 for about one point in six, which a shapefile's binary
// coordinates would show. Within a few units in the last place.

// e^x = 2^k e^r, k the nearest integer to x / ln 2 and |r| <= ln 2 / 2
// (ln 2 in two parts, the first of 32 bits, so that k times it is exact);
// e^r by its Taylor series to r^14 (first omitted term below 3e-18).
inline double exponential(double x)
{
    if (!(std::fabs(x) < 700.0))
        return std::exp(x);
    const double k = (x * 0x1.71547652b82fep+0 + 0x1.8p52) - 0x1.8p52;
    const double r = (x - k * 0x1.62e42fee00000p-1) - k * 0x1.a39ef35793c76p-33;
    // 1/n!, n = 0..14
    const double sum =
        1.0 +
        r * (1.0 +
             r * (0.5 +
                  r * (0.16666666666666666 +
                       r * (0.041666666666666664 +
                            r * (0.008333333333333333 +
                                 r * (0.001388888888888889 +
                                      r * (0.0001984126984126984 +
                                           r * (2.48015873015873e-05 +
                                                r * (2.7557319223985893e-06 +
                                                     r * (2.755731922398589e-07 +
                                                          r * (2.505210838544172e-08 +
                                                               r * (2.08767569878681e-09 +
                                                                    r * (1.6059043836821613e-10 +
                                                                         r * (1.1470745597729725e-11))))))))))))));
    return std::ldexp(sum, static_cast<int>(k));
}

// atan t for |t| <= 1: atan t = atan c + atan((t - c) / (1 + t c)) with c
// the nearest multiple of 1/8, which leaves |u| <= 1/16 for the Taylor
// series to u^15 (first omitted term below 2e-19).
inline double arc_tangent_within_one(double t)
{
    // atan(i / 8), i = 0..8
    constexpr double kArcTangentOfEighths[9] = {0.0,
                                                0.12435499454676144,
                                                0.24497866312686414,
                                                0.35877067027057225,
                                                0.4636476090008061,
                                                0.5585993153435624,
                                                0.6435011087932844,
                                                0.7188299996216245,
                                                0.7853981633974483};
    const double magnitude = std::fabs(t);
    const double c = ((magnitude * 8.0 + 0x1.8p52) - 0x1.8p52) * 0.125;
    const double u = (magnitude - c) / (1.0 + magnitude * c);
    const double z = u * u;
    // (-1)^n / (2n + 1), n = 1..7
    const double sum =
        -0.3333333333333333 +
        z * (0.2 + z * (-0.14285714285714285 +
                        z * (0.1111111111111111 +
                             z * (-0.09090909090909091 + z * (0.07692307692307693 + z * (-0.06666666666666667))))));
    const double angle = kArcTangentOfEighths[static_cast<int>(c * 8.0)] + (u + u * z * sum);
    return std::signbit(t) ? -angle : angle;
}

// atan2(y, x), as the C library's for finite arguments.
inline double arc_tangent2(double y, double x)
{
    constexpr double kPi = 0x1.921fb54442d18p+1;
    constexpr double kHalfPi = 0x1.921fb54442d18p+0;
    if (!std::isfinite(x) || !std::isfinite(y) || (x == 0.0 && y == 0.0))
        return std::atan2(y, x);
    double angle;
    if (std::fabs(y) <= std::fabs(x)) {
        angle = arc_tangent_within_one(y / x);
        if (x < 0.0)
            angle += std::signbit(y) ? -kPi : kPi;
    } else {
        angle = (std::signbit(y) ? -kHalfPi : kHalfPi) - arc_tangent_within_one(x / y);
    }
    return angle;
}

// atanh q by its series q + q^3/3 + q^5/5 + ... to q^27 for |q| <= 1/4 (first
// omitted term below 7e-20), as far from a central meridian as 14 degrees;
// beyond, the C library's.
inline double inverse_hyperbolic_tangent(double q)
{
    if (!(std::fabs(q) <= 0.25))
        return std::atanh(q);
    const double z = q * q;
    // 1 / (2n + 1), n = 1..13
    const double sum =
        0.3333333333333333 +
        z * (0.2 + z * (0.14285714285714285 +
                        z * (0.1111111111111111 +
                             z * (0.09090909090909091 +
                                  z * (0.07692307692307693 +
                                       z * (0.06666666666666667 +
                                            z * (0.058823529411764705 +
                                                 z * (0.05263157894736842 +
                                                      z * (0.047619047619047616 +
                                                           z * (0.043478260869565216 +
                                                                z * (0.04 + z * (0.037037037037037035))))))))))));
    return q + q * z * sum;
}

}  // namespace orvalis::engine
