/*
 * Projects the ellipsoid onto a cone with distances true along the meridians. init derives the
 * cone constant ns_, the offset g_ and the origin radius rh_; forward gets a point's radius from
 * its meridian distance and its angle from ns_, and inverse runs those steps backwards. Both need
 * a successful init first.
 */
#include "engine/equidistant_conic.h"

#include <cmath>
#include <utility>

namespace orvalis::engine {

int EquidistantConic::setup(const SetupContext& ctx)
{
    // Slot 3 is decoded whichever form slot 8 chooses.
    const bool two_parallels = ctx.parm[8] != 0.0;
    double lat1, lat2, lon0, lat0;
    for (auto [slot, value] : {std::pair{2, &lat1}, {3, &lat2}, {4, &lon0}, {5, &lat0}})
        if (int err = ctx.angle(slot, *value))
            return err;
    return init(ctx.report, ctx.direction, ctx.major, ctx.minor, lat1, lat2, lon0, lat0, ctx.parm[6], ctx.parm[7],
                two_parallels);
}

int EquidistantConic::init(const Report& report, Direction direction, double a, double b, double lat1, double lat2,
                           double lon0, double lat0, double fe, double fn, bool two_parallels)
{
    // One parallel on the equator is the same degenerate cone (n = 0) as two
    // symmetric ones, and is refused the same way.
    if (!two_parallels)
        lat2 = lat1;
    // Tested before any member is written, so a refused set-up keeps the earlier constants.
    if (std::fabs(lat1 + lat2) < 1.0e-10) {
        report.rpterr("Standard Parallels on opposite sides of equator",
                      direction == Direction::Forward ? "eqcon_for" : "eqcon-for");
        return 81;
    }
    set_frame(report, a, b, lon0, fe, fn);
    series_ = MeridianSeries(es_);

    // Snyder's constants (chapter 16), meridian distances in units of a.
    const double sin1 = std::sin(lat1);
    const double ms1 = msz(e_, sin1, std::cos(lat1));
    const double ml1 = series_.m(lat1);
    // Equal parallels would make the quotient 0/0; its limit is the sine of the parallel.
    if (std::fabs(lat1 - lat2) >= 1.0e-10) {
        const double sin2 = std::sin(lat2);
        const double ms2 = msz(e_, sin2, std::cos(lat2));
        ns_ = (ms1 - ms2) / (series_.m(lat2) - ml1);
    } else {
        ns_ = sin1;
    }
    g_ = ml1 + ms1 / ns_;
    // Radius of the origin parallel: at lat0 on the central meridian rh1 equals rh_ and theta is
    // 0, so y comes out as fn_.
    rh_ = a_ * (g_ - series_.m(lat0));
    if (two_parallels)
        report_setup(b, {lat1, lat2}, lat0);
    else
        report_setup(b, {lat1}, lat0);
    return 0;
}

int EquidistantConic::forward(double lon, double lat, double& x, double& y) const
{
    const double rh1 = a_ * (g_ - series_.m(lat));
    const double theta = ns_ * adjust_lon(lon - lon0_);
    x = fe_ + rh1 * std::sin(theta);
    y = fn_ + rh_ - rh1 * std::cos(theta);
    return 0;
}

int EquidistantConic::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y = rh_ - (y - fn_);
    // With a negative ns_ the radii are negative too. s gives the root that sign and flips both
    // atan2 arguments, so theta matches the angle used in forward.
    const double s = ns_ >= 0 ? 1.0 : -1.0;
    const double rh1 = s * std::sqrt(x * x + y * y);
    // At the apex every longitude meets, so theta 0 picks the central meridian.
    const double theta = rh1 != 0.0 ? std::atan2(s * x, s * y) : 0.0;
    int flag = 0;
    lat = phi3z(*report_, g_ - rh1 / a_, series_, flag);  // meridian distance in units of a
    if (flag != 0)
        return flag;
    lon = adjust_lon(lon0_ + theta / ns_);
    return 0;
}

}  // namespace orvalis::engine
