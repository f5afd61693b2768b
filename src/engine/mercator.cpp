#include "engine/mercator.h"

#include <cmath>

#include "engine/helpers.h"

namespace orvalis::engine {

int Mercator::setup(const SetupContext& ctx)
{
    double lon0, lat_ts;
    if (int err = ctx.angle(4, lon0))
        return err;
    if (int err = ctx.angle(5, lat_ts))
        return err;
    return init(ctx.report, ctx.major, ctx.minor, lon0, lat_ts, ctx.parm[6], ctx.parm[7]);
}

int Mercator::init(const Report& report, double a, double b, double lon0, double lat_ts, double fe, double fn)
{
    set_frame(report, a, b, lon0, fe, fn);
    // The scale on the equator that makes lat_ts true to scale.
    m1_ = msz(e_, std::sin(lat_ts), std::cos(lat_ts));
    report_setup(b, {}, lat_ts);
    return 0;
}

int Mercator::forward(double lon, double lat, double& x, double& y) const
{
    if (std::fabs(std::fabs(lat) - kHalfPi) <= 1.0e-10) {
        report_->rpterr("Transformation cannot be computed at the poles", "mer-forward");
        return 53;
    }
    // Snyder 7-6 and 7-7, the latter as -ln t.
    x = fe_ + a_ * m1_ * adjust_lon(lon - lon0_);
    y = fn_ - a_ * m1_ * std::log(tsz(e_, lat, std::sin(lat)));
    return 0;
}

int Mercator::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y -= fn_;
    // Snyder's ellipsoidal inverse (chapter 7): t from y, latitude from t.
    int flag = 0;
    lat = phi2z(*report_, e_, std::exp(-y / (a_ * m1_)), flag);
    if (flag != 0)
        return flag;
    lon = adjust_lon(lon0_ + x / (a_ * m1_));
    return 0;
}

}  // namespace orvalis::engine
