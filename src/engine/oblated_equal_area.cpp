/*
 * Maps a sphere equal-area into an oblong outline and back. Forward turns a point into distance
 * and azimuth from the centre, then into two intermediate angles, and stretches those by the shape
 * parameters; inverse undoes the same steps in reverse order. Both depend on the values init
 * stores. The locals m and n are the intermediate angles, while m_ and n_ are the shape
 * parameters.
 */
#include "engine/oblated_equal_area.h"

#include <cmath>

#include "engine/helpers.h"

namespace orvalis::engine {

int OblatedEqualArea::setup(const SetupContext& ctx)
{
    double lon0, lat0, theta;
    if (int err = ctx.angle(4, lon0))
        return err;
    if (int err = ctx.angle(5, lat0))
        return err;
    if (int err = ctx.angle(8, theta))
        return err;
    return init(ctx.report, ctx.radius, ctx.parm[2], ctx.parm[3], lon0, lat0, theta, ctx.parm[6], ctx.parm[7]);
}

// Forward and inverse divide by both shape parameters, and inverse by the radius as well, so these
// must be nonzero.
int OblatedEqualArea::init(const Report& report, double radius, double m, double n, double lon0, double lat0,
                           double theta, double fe, double fn)
{
    r_ = radius;
    m_ = m;
    n_ = n;
    lon0_ = lon0;
    sin_lat0_ = std::sin(lat0);
    cos_lat0_ = std::cos(lat0);
    theta_ = theta;
    fe_ = fe;
    fn_ = fn;
    report.title("OBLATED EQUAL-AREA");
    report.radius(radius);
    report.number("Shape Parameter m:    ", m);
    report.number("Shape Parameter n:    ", n);
    report.center_longitude(lon0);
    report.center_latitude(lat0);
    report.angle("Oblique Angle theta:    ", theta);
    report.false_origin(fe, fn);
    return 0;
}

// Distance z and azimuth Az from the centre, turned by theta, become the
// oblong's coordinates M and N.
int OblatedEqualArea::forward(double lon, double lat, double& x, double& y) const
{
    const double dlon = adjust_lon(lon - lon0_);
    const double sin_lat = std::sin(lat), cos_lat = std::cos(lat), cos_dlon = std::cos(dlon);
    // Rounding can push the cosine slightly past 1 for a point at the centre, where acos would
    // return NaN; the clamp prevents that.
    const double z = std::acos(std::fmin(1.0, std::fmax(-1.0, sin_lat0_ * sin_lat + cos_lat0_ * cos_lat * cos_dlon)));
    const double az =
        std::atan2(cos_lat * std::sin(dlon), cos_lat0_ * sin_lat - sin_lat0_ * cos_lat * cos_dlon) + theta_;
    const double sin_half_z = std::sin(z / 2.0);
    const double m = asinz(sin_half_z * std::sin(az));
    const double n = asinz(sin_half_z * std::cos(az) * std::cos(m) / std::cos(2.0 * m / m_));
    x = m_ * r_ * std::sin(2.0 * m / m_) * std::cos(n) / std::cos(2.0 * n / n_) + fe_;
    y = n_ * r_ * std::sin(2.0 * n / n_) + fn_;
    return 0;
}

int OblatedEqualArea::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y -= fn_;
    // N comes first because y depends on it alone, while x mixes both angles and needs N to be
    // solved for M.
    const double n = n_ / 2.0 * asinz(y / (n_ * r_));
    const double m = m_ / 2.0 * asinz(x * std::cos(2.0 * n / n_) / (m_ * r_ * std::cos(n)));
    const double sin_m = std::sin(m);
    // Solves forward's equation for N to recover sin(z/2) cos(az); sin_m is the matching sin(z/2)
    // sin(az).
    const double cos_term = std::cos(2.0 * m / m_) * std::sin(n) / std::cos(m);
    // The squares add up to sin(z/2) squared: 0.3 and 0.4 give 0.5, so z is 60 degrees.
    const double z = 2.0 * asinz(std::sqrt(sin_m * sin_m + cos_term * cos_term));
    // Forward added theta_ to the azimuth, so it comes off before the return to latitude and
    // longitude.
    const double az = std::atan2(sin_m, cos_term) - theta_;
    const double sin_z = std::sin(z), cos_z = std::cos(z);
    lat = asinz(sin_lat0_ * cos_z + cos_lat0_ * sin_z * std::cos(az));
    lon = adjust_lon(lon0_ + std::atan2(std::sin(az) * sin_z, cos_lat0_ * cos_z - sin_lat0_ * sin_z * std::cos(az)));
    return 0;
}

}  // namespace orvalis::engine
