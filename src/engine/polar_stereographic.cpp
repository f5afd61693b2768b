/*
 * Projects the ellipsoid onto a plane touching or cutting it around one pole, and back. The sign
 * of the true-scale latitude picks the pole, and fac_ mirrors southern input and output so that
 * one set of northern formulas serves both. Init must precede either direction.
 */
#include "engine/polar_stereographic.h"

#include <cmath>

#include "engine/helpers.h"

namespace orvalis::engine {

int PolarStereographic::setup(const SetupContext& ctx)
{
    double lon0, lat_ts;
    if (int err = ctx.angle(4, lon0))
        return err;
    if (int err = ctx.angle(5, lat_ts))
        return err;
    return init(ctx.report, ctx.major, ctx.minor, lon0, lat_ts, ctx.parm[6], ctx.parm[7]);
}

int PolarStereographic::init(const Report& report, double a, double b, double lon0, double lat_ts, double fe, double fn)
{
    set_frame(report, a, b, lon0, fe, fn);
    e4_ = e4z(e_);
    fac_ = lat_ts < 0 ? -1.0 : 1.0;
    at_pole_ = std::fabs(std::fabs(lat_ts) - kHalfPi) <= 1.0e-10;
    // At the pole mcs_ and tcs_ both tend to 0 and their ratio is undefined, so rho_per_t uses e4_
    // there and ignores them.
    if (!at_pole_) {
        const double phi = fac_ * lat_ts;
        const double sinphi = std::sin(phi);
        mcs_ = msz(e_, sinphi, std::cos(phi));
        tcs_ = tsz(e_, phi, sinphi);
    }
    report_setup(b, {}, lat_ts, "Latitude of True Scale:     ");
    return 0;
}

double PolarStereographic::rho_per_t() const
{
    return at_pole_ ? 2.0 * a_ / e4_ : a_ * mcs_ / tcs_;
}

int PolarStereographic::forward(double lon, double lat, double& x, double& y) const
{
    // For the south, -70 degrees becomes 70, and fac_ cancels in x but turns y round.
    const double dlon = fac_ * adjust_lon(lon - lon0_);
    const double phi = fac_ * lat;
    const double rho = rho_per_t() * tsz(e_, phi, std::sin(phi));
    x = fe_ + fac_ * rho * std::sin(dlon);
    y = fn_ - fac_ * rho * std::cos(dlon);
    return 0;
}

int PolarStereographic::inverse(double x, double y, double& lon, double& lat) const
{
    x = fac_ * (x - fe_);
    y = fac_ * (y - fn_);
    const double rho = std::sqrt(x * x + y * y);
    int flag = 0;
    const double phi = phi2z(*report_, e_, rho / rho_per_t(), flag);
    if (flag != 0)
        return flag;
    lat = fac_ * phi;
    // At the pole atan2 would depend on the signs of zeros, so the central meridian is returned.
    lon = rho == 0.0 ? lon0_ : adjust_lon(fac_ * std::atan2(x, -y) + lon0_);
    return 0;
}

}  // namespace orvalis::engine
