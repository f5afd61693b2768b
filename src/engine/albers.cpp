/*
 * Maps the ellipsoid onto a cone so that areas are kept, and back. init reduces the two standard
 * parallels and the origin latitude to the cone constant ns0_, the constant c_ and the origin
 * radius rh_, which forward and inverse then share, so it must succeed before they are called.
 * Both directions work in polar coordinates about the cone's apex: a radius that depends on
 * latitude and an angle proportional to longitude.
 */
#include "engine/albers.h"

#include <cmath>
#include <utility>

#include "engine/helpers.h"

namespace orvalis::engine {

int AlbersConicalEqualArea::setup(const SetupContext& ctx)
{
    double lat1, lat2, lon0, lat0;
    // The first slot that fails ends the set-up with its code, so init never sees an angle that
    // was not decoded.
    for (auto [slot, value] : {std::pair{2, &lat1}, {3, &lat2}, {4, &lon0}, {5, &lat0}})
        if (int err = ctx.angle(slot, *value))
            return err;
    return init(ctx.report, ctx.direction, ctx.major, ctx.minor, lat1, lat2, lon0, lat0, ctx.parm[6], ctx.parm[7]);
}

int AlbersConicalEqualArea::init(const Report& report, Direction direction, double a, double b, double lat1,
                                 double lat2, double lon0, double lat0, double fe, double fn)
{
    // Parallels such as 30 and -30 degrees make ns0_ zero, and the radii and the inverse divide by
    // it. The test precedes set_frame so that a refused set-up stores nothing.
    if (std::fabs(lat1 + lat2) < 1.0e-10) {
        if (direction == Direction::Forward)
            report.rpterr("Equal latitudes for St. Parallels on opposite sides of equator", "alber-forinit");
        else
            report.rpterr("Equal latitudes for Standard Parallels on opposite sides of equator", "alber-invinit");
        return 31;
    }
    set_frame(report, a, b, lon0, fe, fn);

    // Snyder's constants (chapter 14); equal parallels give the limit n = sin(lat1).
    const double sin1 = std::sin(lat1), cos1 = std::cos(lat1);
    const double ms1 = msz(e_, sin1, cos1);
    const double qs1 = qsz(e_, sin1, cos1);
    const double sin2 = std::sin(lat2), cos2 = std::cos(lat2);
    const double ms2 = msz(e_, sin2, cos2);
    const double qs2 = qsz(e_, sin2, cos2);
    const double qs0 = qsz(e_, std::sin(lat0), std::cos(lat0));
    // For equal parallels the quotient would be 0/0.
    ns0_ = std::fabs(lat1 - lat2) > 1.0e-10 ? (ms1 * ms1 - ms2 * ms2) / (qs2 - qs1) : sin1;
    c_ = ms1 * ms1 + ns0_ * qs1;
    // Radius of the origin parallel, from which y is measured. It takes the sign of ns0_, so it is
    // negative for a cone opening about the south pole.
    rh_ = a_ * std::sqrt(c_ - ns0_ * qs0) / ns0_;
    q_pole_ = qsz(e_, 1.0, 0.0);
    report_setup(b, {lat1, lat2}, lat0);
    return 0;
}

int AlbersConicalEqualArea::forward(double lon, double lat, double& x, double& y) const
{
    const double qs = qsz(e_, std::sin(lat), std::cos(lat));
    const double rh1 = a_ * std::sqrt(c_ - ns0_ * qs) / ns0_;
    const double theta = ns0_ * adjust_lon(lon - lon0_);
    x = rh1 * std::sin(theta) + fe_;
    y = rh_ - rh1 * std::cos(theta) + fn_;
    return 0;
}

int AlbersConicalEqualArea::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y = rh_ - (y - fn_);
    // With a negative ns0_ the radii are negative too. Flipping x and y keeps the angle near 0 on
    // the central meridian, where atan2 would otherwise give pi.
    const double s = ns0_ >= 0 ? 1.0 : -1.0;
    const double rh1 = s * std::sqrt(x * x + y * y);
    const double theta = rh1 != 0.0 ? std::atan2(s * x, s * y) : 0.0;
    const double con = rh1 * ns0_ / a_;
    const double qs = (c_ - con * con) / ns0_;  // rho = a sqrt(C - n q) / n solved for q
    if (std::fabs(std::fabs(qs) - q_pole_) <= 1.0e-10) {
        lat = qs >= 0 ? kHalfPi : -kHalfPi;
    } else {
        // Also where qs is not a number: phi1z reports it.
        int flag = 0;
        // On failure lat has already been overwritten, while lon is untouched.
        lat = phi1z(*report_, e_, qs, flag);
        if (flag != 0)
            return flag;
    }
    lon = adjust_lon(theta / ns0_ + lon0_);
    return 0;
}

}  // namespace orvalis::engine
