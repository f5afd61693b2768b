/*
 * Projects an ellipsoid onto a cone and back, measuring each point by its distance from the apex
 * and its angle about it. Set-up decodes four angles and boils them down to the cone constant ns_,
 * the factor f0_ and the origin's radius rh_. Both directions read these along with the frame kept
 * by set_frame, so init must succeed first. The radii carry the sign of ns_, which is negative for
 * a cone opening around the south pole.
 */
#include "engine/lambert_conformal_conic.h"

#include <cmath>
#include <utility>

#include "engine/helpers.h"

namespace orvalis::engine {

int LambertConformalConic::setup(const SetupContext& ctx)
{
    double lat1, lat2, lon0, lat0;
    for (auto [slot, value] : {std::pair{2, &lat1}, {3, &lat2}, {4, &lon0}, {5, &lat0}})
        if (int err = ctx.angle(slot, *value))
            return err;
    return init(ctx.report, ctx.direction, ctx.major, ctx.minor, lat1, lat2, lon0, lat0, ctx.parm[6], ctx.parm[7]);
}

int LambertConformalConic::init(const Report& report, Direction direction, double a, double b, double lat1, double lat2,
                                double lon0, double lat0, double fe, double fn)
{
    // With parallels at 30 and -30 degrees ms1 equals ms2, so ns_ would be 0 and f0_ would divide
    // by it.
    if (std::fabs(lat1 + lat2) < 1.0e-10) {
        report.rpterr("Equal Latitiudes for St. Parallels on opposite sides of equator",
                      direction == Direction::Forward ? "lamcc-for" : "lamcc-inv");
        return 41;
    }
    set_frame(report, a, b, lon0, fe, fn);

    // Snyder's constants (chapter 15), with the one-parallel limit n = sin(lat1).
    const double sin1 = std::sin(lat1);
    const double ms1 = msz(e_, sin1, std::cos(lat1));
    const double ts1 = tsz(e_, lat1, sin1);
    const double sin2 = std::sin(lat2);
    const double ms2 = msz(e_, sin2, std::cos(lat2));
    const double ts2 = tsz(e_, lat2, sin2);
    const double ts0 = tsz(e_, lat0, std::sin(lat0));
    // Equal parallels would give 0/0 here; two at 45 degrees use sin(45) = 0.7071 instead.
    ns_ = std::fabs(lat1 - lat2) > 1.0e-10 ? std::log(ms1 / ms2) / std::log(ts1 / ts2) : sin1;
    f0_ = ms1 / (ns_ * std::pow(ts1, ns_));
    rh_ = a_ * f0_ * std::pow(ts0, ns_);
    report_setup(b, {lat1, lat2}, lat0);
    return 0;
}

int LambertConformalConic::forward(double lon, double lat, double& x, double& y) const
{
    double rh1 = 0.0;
    if (std::fabs(std::fabs(lat) - kHalfPi) > 1.0e-10) {
        // Radii shrink towards the apex; at the pole on the apex rh1 keeps its initial 0.
        rh1 = a_ * f0_ * std::pow(tsz(e_, lat, std::sin(lat)), ns_);
    } else if (lat * ns_ <= 0.0) {
        // The pole away from the apex lies at infinity.
        report_->rpterr("Point can not be projected", "lamcc-for");
        return 44;
    }
    const double theta = ns_ * adjust_lon(lon - lon0_);
    x = rh1 * std::sin(theta) + fe_;
    y = rh_ - rh1 * std::cos(theta) + fn_;
    return 0;
}

int LambertConformalConic::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y = rh_ - (y - fn_);
    // The square root drops the sign that forward's radii carry, so s restores it and also turns
    // both atan2 arguments back.
    const double s = ns_ > 0 ? 1.0 : -1.0;
    const double rh1 = s * std::sqrt(x * x + y * y);
    const double theta = rh1 != 0.0 ? std::atan2(s * x, s * y) : 0.0;
    // With a negative ns_ a zero radius would be raised to a negative power, so the south pole is
    // set directly.
    if (rh1 != 0.0 || ns_ > 0.0) {
        int flag = 0;
        lat = phi2z(*report_, e_, std::pow(rh1 / (a_ * f0_), 1.0 / ns_), flag);
        if (flag != 0)
            return flag;
    } else {
        lat = -kHalfPi;
    }
    lon = adjust_lon(theta / ns_ + lon0_);
    return 0;
}

}  // namespace orvalis::engine
