/*
 * Projects longitude and latitude in radians onto a plane by a stereographic step on the conformal
 * sphere followed by a complex polynomial, and undoes both by iteration. init stores the axes,
 * false origin and centre terms that forward and inverse read, so it has to run before either.
 * forward goes from geodetic to conformal latitude, then to the complex point w, then through
 * polynomial; inverse takes these stages backwards, and each of its two loops gives up after 20
 * passes.
 */
#include "engine/alaska_conformal.h"

#include <array>
#include <cmath>
#include <complex>

#include "engine/helpers.h"

namespace orvalis::engine {
namespace {

using Complex = std::complex<double>;

// Centre of the projection in degrees, turned into radians as the set-ups do.
constexpr double kCenterLon = -152.0 * 0.01745329251994328;
constexpr double kCenterLat = 64.0 * 0.01745329251994328;

// Snyder's coefficients A_j + i B_j, j = 1..6, for Alaska on the ellipsoid
// (Snyder, chapter 22).
constexpr std::array<Complex, 6> kCoefficients = {{
    {0.9945303, 0.0},
    {0.0052083, -0.0027404},
    {0.0072721, 0.0048181},
    {-0.0151089, -0.1932526},
    {0.0642675, -0.1381226},
    {0.3582802, -0.2884586},
}};

// The polynomial sum of c_j w^j and its derivative, by Horner's rule.
Complex polynomial(Complex w)
{
    // There is no constant term, hence the closing multiplication by w: the projection centre, w =
    // 0, lands on the false origin.
    Complex sum = kCoefficients[5];
    for (int j = 4; j >= 0; --j)
        sum = sum * w + kCoefficients[j];
    return sum * w;
}

Complex derivative(Complex w)
{
    // kCoefficients[j] belongs to w^(j+1), so its factor in the derivative is j + 1, which is 6
    // for the top term.
    Complex sum = 6.0 * kCoefficients[5];
    for (int j = 4; j >= 0; --j)
        sum = sum * w + static_cast<double>(j + 1) * kCoefficients[j];
    return sum;
}

}  // namespace

int AlaskaConformal::setup(const SetupContext& ctx)
{
    return init(ctx.report, ctx.major, ctx.minor, ctx.parm[6], ctx.parm[7]);
}

int AlaskaConformal::init(const Report& report, double a, double b, double fe, double fn)
{
    // Only the address is kept and inverse reports through it, so the report must outlive the use
    // of this object.
    report_ = &report;
    a_ = a;
    b_ = b;
    const double ratio = b / a;
    e_ = std::sqrt(1.0 - ratio * ratio);
    fe_ = fe;
    fn_ = fn;
    // conformal reads e_, which therefore has to be set first.
    const double chi1 = conformal(kCenterLat);
    chi1_ = chi1;
    sin_chi1_ = std::sin(chi1);
    cos_chi1_ = std::cos(chi1);
    report.title("ALASKA CONFORMAL");
    report.axes(a, b);
    report.center_longitude(kCenterLon);
    report.center_latitude(kCenterLat);
    report.false_origin(fe, fn);
    return 0;
}

double AlaskaConformal::conformal(double lat) const
{
    const double con = e_ * std::sin(lat);
    return 2.0 * std::atan(std::tan(kPi / 4.0 + lat / 2.0) * std::pow((1.0 - con) / (1.0 + con), e_ / 2.0)) - kHalfPi;
}

int AlaskaConformal::forward(double lon, double lat, double& x, double& y) const
{
    const double dlon = adjust_lon(lon - kCenterLon);
    const double chi = conformal(lat);
    const double sin_chi = std::sin(chi), cos_chi = std::cos(chi);
    const double cos_dlon = std::cos(dlon);
    // The oblique stereographic point on the conformal sphere (Snyder chapter 22).
    const double k = 2.0 / (1.0 + sin_chi1_ * sin_chi + cos_chi1_ * cos_chi * cos_dlon);
    const Complex w(k * cos_chi * std::sin(dlon), k * (cos_chi1_ * sin_chi - sin_chi1_ * cos_chi * cos_dlon));
    const Complex z = polynomial(w);
    x = a_ * z.real() + fe_;
    y = a_ * z.imag() + fn_;
    return 0;
}

int AlaskaConformal::inverse(double x, double y, double& lon, double& lat) const
{
    // Newton's method on the polynomial, from the point itself.
    const Complex z((x - fe_) / a_, (y - fn_) / a_);
    // The first coefficient is close to 1 (0.9945303), so near the centre z is already a good
    // guess for w.
    Complex w = z;
    for (int pass = 1;; ++pass) {
        const Complex step = (z - polynomial(w)) / derivative(w);
        w += step;
        // A step that is not a number fails this test as well, so such input ends at pass 20 with
        // 235, and lon and lat stay unwritten.
        if (std::abs(step) <= 1.0e-10)
            break;
        if (pass >= 20) {
            report_->rpterr("Too many iterations in inverse", "alcon-inv");
            return 235;
        }
    }

    // Back from the stereographic plane to the conformal sphere (Snyder chapter 21).
    const double rho = std::abs(w);
    // At the centre the division by rho is skipped and these starting values are the answer.
    double chi = chi1_;
    double dlon = 0.0;
    if (rho != 0.0) {
        const double c = 2.0 * std::atan(rho / 2.0);
        const double sin_c = std::sin(c), cos_c = std::cos(c);
        chi = asinz(cos_c * sin_chi1_ + w.imag() * sin_c * cos_chi1_ / rho);
        dlon = std::atan2(w.real() * sin_c, rho * cos_chi1_ * cos_c - w.imag() * sin_chi1_ * sin_c);
    }
    lon = adjust_lon(kCenterLon + dlon);

    // Geodetic latitude of the conformal latitude (Snyder 3-4).
    double phi = chi;
    // Only con changes between passes, while chi stays fixed. With e_ = 0 the power is 1 and the
    // first pass gives chi back.
    for (int pass = 1;; ++pass) {
        const double con = e_ * std::sin(phi);
        const double next =
            2.0 * std::atan(std::tan(kPi / 4.0 + chi / 2.0) * std::pow((1.0 + con) / (1.0 - con), e_ / 2.0)) - kHalfPi;
        const double step = next - phi;
        phi = next;
        if (std::fabs(step) <= 1.0e-10)
            break;
        if (pass >= 20) {
            // By now lon has been written, but lat has not.
            report_->rpterr("Too many iterations in inverse", "alcon-inv");
            return 236;
        }
    }
    lat = phi;
    return 0;
}

}  // namespace orvalis::engine
