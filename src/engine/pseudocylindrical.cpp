#include "engine/pseudocylindrical.h"

#include <array>

#include "engine/helpers.h"

namespace orvalis::engine {
namespace {

// Wagner IV: t + sin t = (2 pi / 3 + sqrt(3) / 2) sin(phi); x and y factors.
constexpr double kWagnerRhs = 2.9604205062;
constexpr double kWagnerX = 0.8631;
constexpr double kWagnerY = 1.56548;

// Robinson's table for -5, 0, 5, ..., 90 degrees: the length of the parallel
// (x) and its distance from the equator (y), both relative, as published.
constexpr std::array<double, 20> kRobinsonXPublished = {
    0.9986, 1.0,    0.9986, 0.9954, 0.99,   0.9822, 0.973,  0.96,   0.9427, 0.9216,
    0.8962, 0.8679, 0.835,  0.7986, 0.7597, 0.7186, 0.6732, 0.6213, 0.5722, 0.5322,
};
constexpr std::array<double, 20> kRobinsonY = {
    -0.062, 0.0,    0.062,  0.124,  0.186,  0.248,  0.31,   0.372,  0.434,  0.4958,
    0.5571, 0.6176, 0.6769, 0.7346, 0.7903, 0.8435, 0.8936, 0.9394, 0.9761, 1.0,
};
// The x column scaled for the map's equator.
constexpr std::array<double, 20> kRobinsonX = [] {
    std::array<double, 20> x{};
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = kRobinsonXPublished[i] * 0.9858;
    return x;
}();
// Radians per degree of the Robinson steps; deliberately not full precision.
constexpr double kRobinsonRadiansPerDegree = 0.01745329252;
// Steps of 5 degrees from the equator to the pole.
constexpr double kRobinsonLastStep = 18.0;

// Table step below p (steps of 5 degrees from the equator) whose nodes
// interpolate it. It stays on the table whatever p is, a p that is not a
// number included (fmax and fmin drop it).
int robinson_step(double p)
{
    return static_cast<int>(std::fmin(std::fmax(p - 1.0e-10, 0.0), kRobinsonLastStep - 1.0));
}

// Stirling's interpolation at p on the nodes around step k, and its derivative.
double robinson_value(const std::array<double, 20>& table, double p)
{
    const int k = robinson_step(p);
    const double s = p - k;
    const double below = table[k], at = table[k + 1], above = table[k + 2];
    return at + s * (above - below) / 2.0 + s * s * (above - 2.0 * at + below) / 2.0;
}

double robinson_slope(const std::array<double, 20>& table, double p)
{
    const int k = robinson_step(p);
    const double s = p - k;
    const double below = table[k], at = table[k + 1], above = table[k + 2];
    return (above - below) / 2.0 + s * (above - 2.0 * at + below);
}

// Newton's steps for t of t + sin t = rhs (Snyder 31-4, t = 2 theta), from t = phi.
struct PlainNewton {
    double phi, rhs;

    double start() const { return phi; }
    double step(double t) const { return -(std::sin(t) + t - rhs) / (std::cos(t) + 1.0); }
    double angle(double t) const { return t; }
};

// u - sin u without cancellation: below 0.5 by its Taylor series, whose first
// omitted term (u^17 / 17!) is below 1e-18 of the sum there.
double u_minus_sin_u(double u)
{
    if (std::fabs(u) >= 0.5)
        return u - std::sin(u);
    const double u2 = u * u;
    return u * u2 / 6.0 *
           (1.0 -
            u2 / 20.0 *
                (1.0 - u2 / 42.0 * (1.0 - u2 / 72.0 * (1.0 - u2 / 110.0 * (1.0 - u2 / 156.0 * (1.0 - u2 / 210.0))))));
}

// Distance from a pole (radians) within which Mollweide's angle is iterated in
// u = pi - |t|: one degree, where rounding in t still moves x by nanometres only.
constexpr double kMollweidePolarCap = 0.0174532925199433;

// Newton's steps for Mollweide's t of t + sin t = pi sin(phi), from t = phi.
// Near a pole the residual is the difference of two numbers close to pi and
// the slope 1 + cos t vanishes: the rounding of that difference (and of
// sin(pi), 1.2e-16 in doubles) moves the root by up to 1e-5 near the pole,
// x by metres, and within a few thousandths of a degree of it can keep the
// steps above 1e-10 for good. Within the polar cap the same steps are taken in u = pi - |t|: the
// residual is pi (1 - sin|phi|) - (u - sin u) with pi (1 - sin|phi|) =
// 2 pi sin^2(delta / 2), delta the distance from the pole, and the slope is
// 1 - cos u = 2 sin^2(u / 2); nothing cancels. At the pole itself (delta
// below 1e-10) u = 0 is the root, a triple one that the steps would only
// crawl towards, and is taken at once. The steps have the magnitude of t's,
// so the stopping rule holds unchanged.
class MollweideNewton {
public:
    explicit MollweideNewton(double phi)
        : phi_(phi),
          delta_(kHalfPi - std::fabs(phi)),
          in_cap_(std::fabs(delta_) < kMollweidePolarCap),
          at_pole_(std::fabs(delta_) < 1.0e-10)
    {
        if (in_cap_) {
            const double s = std::sin(delta_ / 2.0);
            rhs_ = 2.0 * kPi * s * s;
        } else {
            rhs_ = kPi * std::sin(phi);
        }
    }

    // The iterate is t, or u in the polar cap.
    double start() const
    {
        if (at_pole_)
            return 0.0;
        return in_cap_ ? kPi - std::fabs(phi_) : phi_;
    }
    double step(double v) const
    {
        if (at_pole_)
            return 0.0;
        if (!in_cap_)
            return PlainNewton{phi_, rhs_}.step(v);
        const double s = std::sin(v / 2.0);
        return (rhs_ - u_minus_sin_u(v)) / (2.0 * s * s);
    }
    double angle(double v) const { return in_cap_ ? std::copysign(kPi - v, phi_) : v; }

private:
    double phi_, delta_;
    bool in_cap_, at_pole_;
    double rhs_;
};

// Newton's iteration for iterations that report but go on: every pass after
// `quiet_passes` reports under `tag`; the bound stops steps that never fall
// below 1e-10 (a latitude that is not a number).
template <class Newton>
double reporting_angle(const Report& report, const Newton& newton, int quiet_passes, const char* tag)
{
    constexpr int kMaxPasses = 100;
    double v = newton.start();
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        const double step = newton.step(v);
        v += step;
        if (std::fabs(step) < 1.0e-10)
            break;
        if (pass > quiet_passes)
            report.rpterr("Iteration failed to converge", tag);
    }
    return newton.angle(v);
}

}  // namespace

bool mollweide_angle(double phi, double& t)
{
    const MollweideNewton newton(phi);
    double v = newton.start();
    for (int pass = 1;; ++pass) {
        const double step = newton.step(v);
        v += step;
        if (std::fabs(step) < 1.0e-10)
            break;
        if (pass >= 51)
            return false;
    }
    t = newton.angle(v);
    return true;
}

double reporting_mollweide_angle(const Report& report, double phi, int quiet_passes, const char* tag)
{
    return reporting_angle(report, MollweideNewton(phi), quiet_passes, tag);
}

double reporting_auxiliary_angle(const Report& report, double phi, double rhs, int quiet_passes, const char* tag)
{
    return reporting_angle(report, PlainNewton{phi, rhs}, quiet_passes, tag);
}

int Sinusoidal::forward(double lon, double lat, double& x, double& y) const
{
    const double dlon = adjust_lon(lon - lon0_);
    x = r_ * dlon * std::cos(lat) + fe_;
    y = r_ * lat + fn_;
    return 0;
}

int Sinusoidal::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y -= fn_;
    lat = y / r_;
    if (std::fabs(lat) > kHalfPi) {
        report_->rpterr("Input data error", "sinusoidal-inverse");
        return 164;
    }
    // At a pole every longitude is the same point.
    lon = std::fabs(std::fabs(lat) - kHalfPi) > 1.0e-10 ? adjust_lon(lon0_ + x / (r_ * std::cos(lat))) : lon0_;
    return 0;
}

int Robinson::forward(double lon, double lat, double& x, double& y) const
{
    const double dlon = adjust_lon(lon - lon0_);
    const double p = std::fabs(lat) / 5.0 / kRobinsonRadiansPerDegree;
    x = r_ * robinson_value(kRobinsonX, p) * dlon + fe_;
    y = std::copysign(r_ * robinson_value(kRobinsonY, p) * kHalfPi, lat) + fn_;
    return 0;
}

int Robinson::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y -= fn_;
    // Newton's method on the interpolated y column. The search stays on the
    // table: for a y beyond the poles it sits at the last step and does not converge.
    const double target = std::fabs(y) / (r_ * kHalfPi);
    double p = target * kRobinsonLastStep;
    for (int pass = 1;; ++pass) {
        const double step = (target - robinson_value(kRobinsonY, p)) / robinson_slope(kRobinsonY, p);
        p = std::fmin(std::fmax(p + step, 0.0), kRobinsonLastStep);
        if (std::fabs(step) <= 1.0e-5)
            break;
        if (pass >= 75) {
            report_->rpterr("Too many iterations in inverse", "robinv-conv");
            return 234;
        }
    }
    lat = std::copysign(p * 5.0 * kRobinsonRadiansPerDegree, y);
    lon = adjust_lon(lon0_ + x / (r_ * robinson_value(kRobinsonX, p)));
    return 0;
}

int Mollweide::forward(double lon, double lat, double& x, double& y) const
{
    double t;
    if (!mollweide_angle(lat, t)) {
        report_->rpterr("Iteration failed to converge", "Mollweide-forward");
        return 241;
    }
    const double theta = t / 2.0;
    // At a pole every longitude is the same point.
    const double dlon = std::fabs(kHalfPi - std::fabs(lat)) < 1.0e-10 ? 0.0 : adjust_lon(lon - lon0_);
    x = kMollweideX * r_ * dlon * std::cos(theta) + fe_;
    y = kMollweideY * r_ * std::sin(theta) + fn_;
    return 0;
}

int Mollweide::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y -= fn_;
    const double theta = asinz(y / (kMollweideY * r_));
    lon = std::fabs(kHalfPi - std::fabs(theta)) < 1.0e-10
              ? lon0_
              : adjust_lon(lon0_ + x / (kMollweideX * r_ * std::cos(theta)));
    lat = asinz((2.0 * theta + std::sin(2.0 * theta)) / kPi);
    return 0;
}

int WagnerIV::forward(double lon, double lat, double& x, double& y) const
{
    const double t = reporting_auxiliary_angle(*report_, lat, kWagnerRhs * std::sin(lat), 30, "wagneriv-forward");
    const double theta = t / 2.0;
    const double dlon = adjust_lon(lon - lon0_);
    x = kWagnerX * r_ * dlon * std::cos(theta) + fe_;
    y = kWagnerY * r_ * std::sin(theta) + fn_;
    return 0;
}

int WagnerIV::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y -= fn_;
    const double theta = asinz(y / (kWagnerY * r_));
    lon = adjust_lon(lon0_ + x / (kWagnerX * r_ * std::cos(theta)));
    lat = asinz((2.0 * theta + std::sin(2.0 * theta)) / kWagnerRhs);
    return 0;
}

}  // namespace orvalis::engine
