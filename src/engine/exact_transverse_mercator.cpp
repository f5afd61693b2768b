#include "engine/exact_transverse_mercator.h"

#include <cmath>

#include "engine/exponential_arc_tangent.h"
#include "engine/helpers.h"

namespace orvalis::engine {
namespace {

// Coefficients of n^1..n^6 in Krüger's alpha_j (Karney 2011, eq. 35), row j - 1.
constexpr double kAlpha[6][6] = {
    {1.0 / 2, -2.0 / 3, 5.0 / 16, 41.0 / 180, -127.0 / 288, 7891.0 / 37800},
    {0, 13.0 / 48, -3.0 / 5, 557.0 / 1440, 281.0 / 630, -1983433.0 / 1935360},
    {0, 0, 61.0 / 240, -103.0 / 140, 15061.0 / 26880, 167603.0 / 181440},
    {0, 0, 0, 49561.0 / 161280, -179.0 / 168, 6601661.0 / 7257600},
    {0, 0, 0, 0, 34729.0 / 80640, -3418889.0 / 1995840},
    {0, 0, 0, 0, 0, 212378941.0 / 319334400},
};

// Coefficients of n^1..n^6 in Krüger's beta_j (Karney 2011, eq. 36), row j - 1.
constexpr double kBeta[6][6] = {
    {1.0 / 2, -2.0 / 3, 37.0 / 96, -1.0 / 360, -81.0 / 512, 96199.0 / 604800},
    {0, 1.0 / 48, 1.0 / 15, -437.0 / 1440, 46.0 / 105, -1118711.0 / 3870720},
    {0, 0, 17.0 / 480, -37.0 / 840, -209.0 / 4480, 5569.0 / 90720},
    {0, 0, 0, 4397.0 / 161280, -11.0 / 504, -830251.0 / 7257600},
    {0, 0, 0, 0, 4583.0 / 161280, -108847.0 / 3991680},
    {0, 0, 0, 0, 0, 20648693.0 / 638668800},
};

// Coefficients of n^1..n^6 in the series from the geodetic latitude phi to the
// conformal latitude chi = phi + sum c_j sin(2j phi), and back (Engsager and
// Poder 2007; Karney 2011, eqs. 15 and 20): one trigonometric series each way
// in place of the closed form and its Newton iteration, to a nanometre.
constexpr double kToConformal[6][6] = {
    {-2, 2.0 / 3, 4.0 / 3, -82.0 / 45, 32.0 / 45, 4642.0 / 4725},
    {0, 5.0 / 3, -16.0 / 15, -13.0 / 9, 904.0 / 315, -1522.0 / 945},
    {0, 0, -26.0 / 15, 34.0 / 21, 8.0 / 5, -12686.0 / 2835},
    {0, 0, 0, 1237.0 / 630, -12.0 / 5, -24832.0 / 14175},
    {0, 0, 0, 0, -734.0 / 315, 109598.0 / 31185},
    {0, 0, 0, 0, 0, 444337.0 / 155925},
};
constexpr double kToGeodetic[6][6] = {
    {2, -2.0 / 3, -2, 116.0 / 45, 26.0 / 45, -2854.0 / 675},
    {0, 7.0 / 3, -8.0 / 5, -227.0 / 45, 2704.0 / 315, 2323.0 / 945},
    {0, 0, 56.0 / 15, -136.0 / 35, -1262.0 / 105, 73814.0 / 2835},
    {0, 0, 0, 4279.0 / 630, -332.0 / 35, -399572.0 / 14175},
    {0, 0, 0, 0, 4174.0 / 315, -144838.0 / 6237},
    {0, 0, 0, 0, 0, 601676.0 / 22275},
};

// A polynomial in n without constant term, coefficients of n^1..n^6.
double in_n(const double (&c)[6], double n)
{
    double sum = 0.0;
    for (int k = 5; k >= 0; --k)
        sum = (sum + c[k]) * n;
    return sum;
}

// sum c_j sin(2j phi), j = 1..6, for a real phi, by Clenshaw's recurrence
// from sin 2phi and cos 2phi.
double sine_series(const std::array<double, 6>& c, double sin2, double cos2)
{
    const double two_cos = 2.0 * cos2;
    double b1 = 0.0, b2 = 0.0;
    for (int k = 5; k >= 0; --k) {
        const double b = c[k] + two_cos * b1 - b2;
        b2 = b1;
        b1 = b;
    }
    return b1 * sin2;
}

// sum c_j sin(2j zeta) for the complex zeta = xi + i eta, given sin 2xi,
// cos 2xi, sinh 2eta and cosh 2eta, by Clenshaw's recurrence in complex
// arithmetic: one set of trigonometric and hyperbolic functions serves all
// six terms. Written out rather than with std::complex, whose products carry
// checks for infinities that no value here needs.
void clenshaw(const std::array<double, 6>& c, double sin2xi, double cos2xi, double sinh2eta, double cosh2eta,
              double& real, double& imag)
{
    // 2 cos(2 zeta) = 2 (cos 2xi cosh 2eta - i sin 2xi sinh 2eta)
    const double ar = 2.0 * cos2xi * cosh2eta;
    const double ai = -2.0 * sin2xi * sinh2eta;
    double b1r = 0.0, b1i = 0.0;  // b_{k+1}
    double b2r = 0.0, b2i = 0.0;  // b_{k+2}
    for (int k = 5; k >= 0; --k) {
        const double r = c[k] + ar * b1r - ai * b1i - b2r;
        const double i = ar * b1i + ai * b1r - b2i;
        b2r = b1r;
        b2i = b1i;
        b1r = r;
        b1i = i;
    }
    // times sin(2 zeta) = sin 2xi cosh 2eta + i cos 2xi sinh 2eta
    const double sr = sin2xi * cosh2eta;
    const double si = cos2xi * sinh2eta;
    real = b1r * sr - b1i * si;
    imag = b1r * si + b1i * sr;
}

}  // namespace

ExactTransverseMercator::ExactTransverseMercator(double a, double b, double k0, double lat0)
{
    const double n = (a - b) / (a + b);
    const double n2 = n * n;
    // Rectifying radius (Karney 2011, eq. 14).
    const double rectifying = a / (1.0 + n) * (1.0 + n2 * (1.0 / 4 + n2 * (1.0 / 64 + n2 * (1.0 / 256))));
    scale_ = k0 * rectifying;
    inv_scale_ = 1.0 / scale_;
    for (int j = 0; j < kOrder; ++j) {
        alpha_[j] = in_n(kAlpha[j], n);
        beta_[j] = in_n(kBeta[j], n);
        to_conformal_[j] = in_n(kToConformal[j], n);
        to_geodetic_[j] = in_n(kToGeodetic[j], n);
    }
    double x;
    forward(0.0, lat0, x, y0_);
}

void ExactTransverseMercator::forward(double dlon, double lat, double& x, double& y) const
{
    const auto [sin_lat, cos_lat] = sine_cosine(lat);
    const double to_conformal =
        sine_series(to_conformal_, 2.0 * sin_lat * cos_lat, (cos_lat - sin_lat) * (cos_lat + sin_lat));
    // chi lies within 0.0034 of lat: its sine and cosine by the angle-addition
    // formulas rather than another sincos.
    MultipleAngles conformal(sin_lat, cos_lat);
    conformal.advance(to_conformal);
    const double sin_chi = conformal.sin(), cos_chi = conformal.cos();
    const auto [sin_lon, cos_lon] = sine_cosine(dlon);
    // Gauss-Schreiber on the conformal sphere (Karney eq. 10), with
    // r = 1 / cosh eta'.
    // Both terms lie within 1: no overflow or underflow for std::hypot to guard.
    const double r = std::sqrt(sin_chi * sin_chi + cos_chi * cos_lon * (cos_chi * cos_lon));
    const double xi_prime = arc_tangent2(sin_chi, cos_chi * cos_lon);
    const double eta_prime = inverse_hyperbolic_tangent(cos_chi * sin_lon);
    const double sin_xi = sin_chi / r, cos_xi = cos_chi * cos_lon / r;
    const double sinh_eta = cos_chi * sin_lon / r, cosh_eta = 1.0 / r;
    double dxi, deta;
    clenshaw(alpha_, 2.0 * sin_xi * cos_xi, (cos_xi - sin_xi) * (cos_xi + sin_xi), 2.0 * sinh_eta * cosh_eta,
             cosh_eta * cosh_eta + sinh_eta * sinh_eta, dxi, deta);
    x = scale_ * (eta_prime + deta);
    y = scale_ * (xi_prime + dxi) - y0_;
}

namespace {

// exp(d) for |d| below 0.002, as the corrections of the series are: the
// first omitted term, d^6 / 720, lies below 1e-19.
double exp_small(double d)
{
    return 1.0 + d * (1.0 + d * (1.0 / 2 + d * (1.0 / 6 + d * (1.0 / 24 + d * (1.0 / 120)))));
}

}  // namespace

void ExactTransverseMercator::inverse(double x, double y, double& dlon, double& lat) const
{
    const auto [sin_xi, cos_xi] = sine_cosine(rectifying(y));
    inverse(x, sin_xi, cos_xi, dlon, lat);
}

void ExactTransverseMercator::inverse(double x, double sin_xi0, double cos_xi0, double& dlon, double& lat) const
{
    const double eta = x * inv_scale_;
    // One sincos and one exp serve the whole inverse: xi' and eta' lie within
    // 0.001 of xi and eta, and their functions follow by the addition formulas.
    MultipleAngles angle(sin_xi0, cos_xi0);
    const double exp1 = exponential(eta);
    const double exp2 = exp1 * exp1;
    double dxi, deta;
    clenshaw(beta_, angle.sin2(), angle.cos2(), 0.5 * (exp2 - 1.0 / exp2), 0.5 * (exp2 + 1.0 / exp2), dxi, deta);
    angle.advance(-dxi);
    const double sin_xi = angle.sin(), cos_xi = angle.cos();
    const double exp_prime = exp1 * exp_small(-deta);
    const double sinh_eta = 0.5 * (exp_prime - 1.0 / exp_prime);
    const double cosh_eta = 0.5 * (exp_prime + 1.0 / exp_prime);
    // Karney eq. 18: the conformal latitude and the longitude.
    // Nothing for std::hypot to guard: sinh eta stays below 1e150 for any
    // easting under 2e9 m.
    const double r = std::sqrt(sinh_eta * sinh_eta + cos_xi * cos_xi);
    dlon = arc_tangent2(sinh_eta, cos_xi);
    const double chi = arc_tangent2(sin_xi, r);
    const double sin_chi = sin_xi / cosh_eta, cos_chi = r / cosh_eta;
    lat = chi + sine_series(to_geodetic_, 2.0 * sin_chi * cos_chi, (cos_chi - sin_chi) * (cos_chi + sin_chi));
}

}  // namespace orvalis::engine
