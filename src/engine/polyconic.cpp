#include "engine/polyconic.h"

#include <cmath>

namespace orvalis::engine {

int Polyconic::setup(const SetupContext& ctx)
{
    double lon0, lat0;
    if (int err = ctx.angle(4, lon0))
        return err;
    if (int err = ctx.angle(5, lat0))
        return err;
    return init(ctx.report, ctx.major, ctx.minor, lon0, lat0, ctx.parm[6], ctx.parm[7]);
}

int Polyconic::init(const Report& report, double a, double b, double lon0, double lat0, double fe, double fn)
{
    set_frame(report, a, b, lon0, fe, fn);
    series_ = MeridianSeries(es_);
    ml0_ = a_ * series_.m(lat0);
    report_setup(b, {}, lat0);
    return 0;
}

int Polyconic::forward(double lon, double lat, double& x, double& y) const
{
    const double dlon = adjust_lon(lon - lon0_);
    // On the equator the parallel is the straight line y = -M0, the limit of the general form.
    if (std::fabs(lat) <= 1.0e-7) {
        x = fe_ + a_ * dlon;
        y = fn_ - ml0_;
        return 0;
    }
    // Snyder's ellipsoidal forward (chapter 18), with N cot(phi) = a ms / sin(phi).
    const double sinphi = std::sin(lat);
    const double ms = msz(e_, sinphi, std::cos(lat));
    const double con = dlon * sinphi;
    x = fe_ + a_ * ms * std::sin(con) / sinphi;
    y = fn_ + a_ * series_.m(lat) - ml0_ + a_ * ms * (1.0 - std::cos(con)) / sinphi;
    return 0;
}

int Polyconic::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y -= fn_;
    const double al = ml0_ / a_ + y / a_;  // Snyder's A, in units of a
    if (std::fabs(al) <= 1.0e-7) {
        lat = 0.0;
        lon = adjust_lon(x / a_ + lon0_);
        return 0;
    }
    const double b = al * al + (x / a_) * (x / a_);
    int flag = 0;
    lat = phi4z(*report_, es_, al, b, series_, flag);
    if (flag != 0)
        return 74;
    // Snyder's longitude, with his C at the final latitude.
    const double sinphi = std::sin(lat);
    const double c = std::sqrt(1.0 - es_ * sinphi * sinphi) * std::tan(lat);
    lon = adjust_lon(asinz(x * c / a_) / sinphi + lon0_);
    return 0;
}

}  // namespace orvalis::engine
