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

}  // namespace

bool mollweide_angle(double phi, double& t)
{
    const double rhs = kPi * std::sin(phi);
    t = phi;
    for (int pass = 1;; ++pass) {
        const double step = auxiliary_step(t, rhs);
        t += step;
        if (std::fabs(step) < 1.0e-10)
            return true;
        if (pass >= 51)
            return false;
    }
}

double reporting_auxiliary_angle(const Report& report, double phi, double rhs, int quiet_passes, const char* tag)
{
    constexpr int kMaxPasses = 100;
    double t = phi;
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        const double step = auxiliary_step(t, rhs);
        t += step;
        if (std::fabs(step) < 1.0e-10)
            break;
        if (pass > quiet_passes)
            report.rpterr("Iteration failed to converge", tag);
    }
    return t;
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
