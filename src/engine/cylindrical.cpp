/*
 * Converts between longitude and latitude in radians and metres on a sphere, for two cylindrical
 * projections whose x depends on longitude alone and y on latitude alone. Each inverse undoes its
 * forward step by step, using constants that set-up must have stored first.
 */
#include "engine/cylindrical.h"

#include <cmath>

#include "engine/helpers.h"

namespace orvalis::engine {

int Equirectangular::setup(const SetupContext& ctx)
{
    double lon0, lat1;
    if (int err = ctx.angle(4, lon0))
        return err;
    if (int err = ctx.angle(5, lat1))
        return err;
    return init(ctx.report, ctx.radius, lon0, lat1, ctx.parm[6], ctx.parm[7]);
}

int Equirectangular::init(const Report& report, double radius, double lon0, double lat1, double fe, double fn)
{
    report_ = &report;
    r_ = radius;
    lon0_ = lon0;
    lat1_ = lat1;
    fe_ = fe;
    fn_ = fn;
    report.title("EQUIRECTANGULAR");
    report.radius(radius);
    report.central_meridian(lon0);
    // The latitude of true scale is the projection's standard parallel.
    report.standard_parallel(lat1);
    report.false_origin(fe, fn);
    return 0;
}

int Equirectangular::forward(double lon, double lat, double& x, double& y) const
{
    // cos(lat1) makes east-west distances true at lat1: with lat1 at 60 degrees, x is half of what
    // it would be with lat1 on the equator.
    x = r_ * adjust_lon(lon - lon0_) * std::cos(lat1_) + fe_;
    y = r_ * lat + fn_;
    return 0;
}

int Equirectangular::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y -= fn_;
    lat = y / r_;
    // On this failure lat is already overwritten, but lon is not.
    if (std::fabs(lat) > kHalfPi) {
        report_->rpterr("Input data error", "equi-inv");
        return 174;
    }
    lon = adjust_lon(lon0_ + x / (r_ * std::cos(lat1_)));
    return 0;
}

int Miller::forward(double lon, double lat, double& x, double& y) const
{
    x = r_ * adjust_lon(lon - lon0_) + fe_;
    // Dividing by 2.5 keeps the poles finite: at 90 degrees the tangent is taken of 45 + 36 = 81
    // degrees, giving y of about 2.303 radii.
    y = r_ * std::log(std::tan(kPi / 4.0 + lat / 2.5)) * 1.25 + fn_;
    return 0;
}

int Miller::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y -= fn_;
    lon = adjust_lon(lon0_ + x / r_);
    lat = 2.5 * std::atan(std::exp(y / r_ / 1.25)) - 2.5 * (kPi / 4.0);
    return 0;
}

}  // namespace orvalis::engine
