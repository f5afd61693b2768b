/*
 * Holds the frame that the derived ellipsoidal projections share and prints their set-up report.
 * set_frame must run before report_setup, which reads the stored report pointer, major axis,
 * central meridian and false origin.
 */
#include "engine/central_meridian_ellipsoid.h"

#include <cmath>

namespace orvalis::engine {

void CentralMeridianEllipsoid::set_frame(const Report& report, double a, double b, double lon0, double fe, double fn)
{
    report_ = &report;
    a_ = a;
    lon0_ = lon0;
    fe_ = fe;
    fn_ = fn;
    const double ratio = b / a;
    // Equal axes give a ratio of 1 and an eccentricity of exactly 0; b must not exceed a, or the
    // square root is NaN.
    es_ = 1.0 - ratio * ratio;
    e_ = std::sqrt(es_);
}

void CentralMeridianEllipsoid::report_setup(double b, std::initializer_list<double> parallels, double latitude,
                                            std::string_view label) const
{
    report_->title(title_);
    report_->axes(a_, b);
    if (parallels.size() == 2)
        report_->standard_parallels(parallels.begin()[0], parallels.begin()[1]);
    else if (parallels.size() == 1)
        report_->standard_parallel(parallels.begin()[0]);
    report_->central_meridian(lon0_);
    if (label.empty())
        report_->origin_latitude(latitude);
    else
        report_->angle(label, latitude);
    report_->false_origin(fe_, fn_);
}

}  // namespace orvalis::engine
