#include "engine/hammer.h"

#include <cmath>

#include "engine/helpers.h"

namespace orvalis::engine {
namespace {

// Hammer: sqrt(2), to ten digits.
constexpr double kHammerRoot2 = 1.414213562;

// Wagner VII: sin of the band's edge (65 degrees), the y and x factors and
// the longitude divisor.
constexpr double kWagnerSinEdge = 0.90631;
constexpr double kWagnerY = 1.24104;
constexpr double kWagnerX = 2.66723;
constexpr double kWagnerLonDivisor = 3.0;

}  // namespace

int Hammer::forward(double lon, double lat, double& x, double& y) const
{
    const double half = adjust_lon(lon - lon0_) / 2.0;
    const double cos_lat = std::cos(lat);
    const double d = std::sqrt(1.0 + cos_lat * std::cos(half));
    x = 2.0 * kHammerRoot2 * r_ * cos_lat * std::sin(half) / d + fe_;
    y = kHammerRoot2 * r_ * std::sin(lat) / d + fn_;
    return 0;
}

// With u = x / (2 c R) and v = y / (c R), c the constant above, and
// w = cos(lat) cos(dlon / 2): u^2 + v^2 = 1 - w, so w and the divisor
// sqrt(1 + w) follow from the point, and with them the angles. The same c on
// both sides keeps the pair each other's exact inverse.
int Hammer::inverse(double x, double y, double& lon, double& lat) const
{
    const double u = (x - fe_) / (2.0 * kHammerRoot2 * r_);
    const double v = (y - fn_) / (kHammerRoot2 * r_);
    const double w = 1.0 - u * u - v * v;
    const double d = std::sqrt(1.0 + w);
    lon = adjust_lon(lon0_ + 2.0 * std::atan2(u * d, w));
    lat = asinz(v * d);
    return 0;
}

int WagnerVII::forward(double lon, double lat, double& x, double& y) const
{
    const double third = adjust_lon(lon - lon0_) / kWagnerLonDivisor;
    const double sin_psi = kWagnerSinEdge * std::sin(lat);
    const double cos_psi = std::sqrt(1.0 - sin_psi * sin_psi);
    const double d = std::sqrt(0.5 * (1.0 + cos_psi * std::cos(third)));
    x = kWagnerX * r_ * cos_psi * std::sin(third) / d + fe_;
    y = kWagnerY * r_ * sin_psi / d + fn_;
    return 0;
}

// As for Hammer: with u = x / (kx R), v = y / (ky R) and
// w = cos(psi) cos(dlon / 3), u^2 + v^2 = 2 (1 - w).
int WagnerVII::inverse(double x, double y, double& lon, double& lat) const
{
    const double u = (x - fe_) / (kWagnerX * r_);
    const double v = (y - fn_) / (kWagnerY * r_);
    const double s = u * u + v * v;
    const double w = 1.0 - 0.5 * s;
    const double d = std::sqrt(1.0 - 0.25 * s);
    lon = adjust_lon(lon0_ + kWagnerLonDivisor * std::atan2(u * d, w));
    lat = asinz(v * d / kWagnerSinEdge);
    return 0;
}

}  // namespace orvalis::engine
