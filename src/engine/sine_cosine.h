#pragma once

#include <cmath>

namespace orvalis::engine {

// Sine and cosine of one angle together, for the per-point arithmetic: one
// reduction serves both, the code is inlined, and it is the same code in
// every build (the browser's C library computes its own sin and cos, slower
// and not always to the same last bit as the desktop's). Within about one
// unit in the last place of the exactly rounded values.
//
// The angle is reduced by the nearest multiple k of pi/2 (Cody and Waite:
// pi/2 in three parts, the first two of 33 bits, so k times them is exact for
// |k| < 2^20) into |r| <= pi/4, where sin r = r + r^3 S(r^2) and
// cos r = 1 - r^2/2 + r^4 C(r^2), S and C of degree 5 fitted on Chebyshev
// nodes (error of the fit below 2e-17).
struct SineCosine {
    double sin;
    double cos;
};

namespace detail {

inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
inline constexpr double kHalfPi1 = 0x1.921fb54400000p+0;   // the first 33 bits of pi/2
inline constexpr double kHalfPi2 = 0x1.0b4611a600000p-34;  // the next 33
inline constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;  // the next 53
// Beyond this the reduction's products are no longer exact: the C library's.
inline constexpr double kReducedReach = 0x1p19;

// sin and cos of r + lo, lo a few units in the last place of r at most: the
// tail enters to first order, times cos r and sin r to a few digits.
inline SineCosine sine_cosine_kernel(double r, double lo)
{
    const double z = r * r;
    const double half_z = 0.5 * z;
    const double w = 1.0 - half_z;
    const double s = r + (lo * w + r * z *
                             (-0.16666666666666666 +
                              z * (0.008333333333330948 +
                                   z * (-0.00019841269836758574 +
                                        z * (2.755731610255244e-06 +
                                             z * (-2.5051131845003624e-08 + z * 1.5918129294866608e-10))))));
    // 1 - z/2 carried with the part its rounding lost (Fast2Sum: 1 > z/2).
    const double tail = (1.0 - w) - half_z;
    const double c = w + ((tail - r * lo) + z * z *
                                     (0.041666666666666664 +
                                      z * (-0.0013888888888887398 +
                                           z * (2.480158729876569e-05 +
                                                z * (-2.7557317271729793e-07 +
                                                     z * (2.08761462684032e-09 + z * -1.1382632425521717e-11))))));
    return {s, c};
}

}  // namespace detail

inline SineCosine sine_cosine(double x)
{
    // Zero keeps its sign, as the C library's sine keeps it.
    if (x == 0.0)
        return {x, 1.0};
    if (std::fabs(x) <= 0.78539816339744828)  // pi/4, the multiple k = 0
        return detail::sine_cosine_kernel(x, 0.0);
    if (!(std::fabs(x) < detail::kReducedReach))
        return {std::sin(x), std::cos(x)};
    // Rounded to the nearest integer by adding and taking off 1.5 * 2^52, the
    // same in every build (nearbyint is a library call on plain x86-64).
    const double k = (x * detail::kTwoOverPi + 0x1.8p52) - 0x1.8p52;
    // x - k pi/2 as r + lo: the first two products and the first difference
    // are exact, the second difference's rounding is kept (Fast2Sum).
    const double a = x - k * detail::kHalfPi1;
    const double b = k * detail::kHalfPi2;
    const double r = a - b;
    const double lo = ((a - r) - b) - k * detail::kHalfPi3;
    const SineCosine t = detail::sine_cosine_kernel(r, lo);
    switch (static_cast<int>(k) & 3) {
        case 0:
            return t;
        case 1:
            return {t.cos, -t.sin};
        case 2:
            return {-t.sin, -t.cos};
        default:
            return {-t.cos, t.sin};
    }
}

}  // namespace orvalis::engine
