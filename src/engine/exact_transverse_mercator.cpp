#include "engine/exact_transverse_mercator.h"

#include <cmath>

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

// A polynomial in n without constant term, coefficients of n^1..n^6.
double in_n(const double (&c)[6], double n)
{
    double sum = 0.0;
    for (int k = 5; k >= 0; --k)
        sum = (sum + c[k]) * n;
    return sum;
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
    const double ratio = b / a;
    const double es = 1.0 - ratio * ratio;
    e_ = std::sqrt(es);
    e2m_ = 1.0 - es;
    const double n = (a - b) / (a + b);
    const double n2 = n * n;
    // Rectifying radius (Karney 2011, eq. 14).
    const double rectifying = a / (1.0 + n) * (1.0 + n2 * (1.0 / 4 + n2 * (1.0 / 64 + n2 * (1.0 / 256))));
    scale_ = k0 * rectifying;
    for (int j = 0; j < kOrder; ++j) {
        alpha_[j] = in_n(kAlpha[j], n);
        beta_[j] = in_n(kBeta[j], n);
    }
    double x;
    forward(0.0, lat0, x, y0_);
}

double ExactTransverseMercator::conformal(double tau) const
{
    const double tau1 = std::hypot(1.0, tau);
    const double sigma = std::sinh(e_ * std::atanh(e_ * tau / tau1));
    return std::hypot(1.0, sigma) * tau - sigma * tau1;
}

double ExactTransverseMercator::geodetic(double tau_prime) const
{
    double tau = tau_prime / e2m_;
    // Quadratic convergence: two passes reach the last bits between the
    // poles' neighbourhoods; the bound only guards against a runaway.
    for (int pass = 0; pass < 5; ++pass) {
        const double t = conformal(tau);
        const double dtau = (tau_prime - t) * (1.0 + e2m_ * tau * tau) /
                            (e2m_ * std::hypot(1.0, t) * std::hypot(1.0, tau));
        tau += dtau;
        if (!(std::fabs(dtau) > 1.0e-12 * std::fmax(1.0, std::fabs(tau))))
            break;
    }
    return tau;
}

void ExactTransverseMercator::forward(double dlon, double lat, double& x, double& y) const
{
    const double tau_prime = conformal(std::tan(lat));
    const double sin_lon = std::sin(dlon);
    const double cos_lon = std::cos(dlon);
    // Gauss-Schreiber on the conformal sphere (Karney eq. 10).
    const double r = std::hypot(tau_prime, cos_lon);
    const double xi_prime = std::atan2(tau_prime, cos_lon);
    const double eta_prime = std::asinh(sin_lon / r);
    const double sin_xi = tau_prime / r, cos_xi = cos_lon / r;
    const double sinh_eta = sin_lon / r, cosh_eta = std::hypot(1.0, sinh_eta);
    double dxi, deta;
    clenshaw(alpha_, 2.0 * sin_xi * cos_xi, (cos_xi - sin_xi) * (cos_xi + sin_xi), 2.0 * sinh_eta * cosh_eta,
             cosh_eta * cosh_eta + sinh_eta * sinh_eta, dxi, deta);
    x = scale_ * (eta_prime + deta);
    y = scale_ * (xi_prime + dxi) - y0_;
}

void ExactTransverseMercator::inverse(double x, double y, double& dlon, double& lat) const
{
    const double xi = (y + y0_) / scale_;
    const double eta = x / scale_;
    double dxi, deta;
    clenshaw(beta_, std::sin(2.0 * xi), std::cos(2.0 * xi), std::sinh(2.0 * eta), std::cosh(2.0 * eta), dxi, deta);
    const double xi_prime = xi - dxi;
    const double eta_prime = eta - deta;
    const double sin_xi = std::sin(xi_prime), cos_xi = std::cos(xi_prime);
    const double sinh_eta = std::sinh(eta_prime);
    // Karney eq. 18.
    const double tau_prime = sin_xi / std::hypot(sinh_eta, cos_xi);
    dlon = std::atan2(sinh_eta, cos_xi);
    lat = std::atan(geodetic(tau_prime));
}

}  // namespace orvalis::engine
