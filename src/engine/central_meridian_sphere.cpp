/*
 * Decodes the central meridian, then stores and reports the constants that the derived spherical
 * projections read in their transforms.
 */
#include "engine/central_meridian_sphere.h"

namespace orvalis::engine {

int CentralMeridianSphere::setup(const SetupContext& ctx)
{
    double lon0;
    // A failed decode returns before init, so the constants of an earlier set-up stay.
    if (int err = ctx.angle(4, lon0))
        return err;
    return init(ctx.report, ctx.radius, lon0, ctx.parm[6], ctx.parm[7]);
}

int CentralMeridianSphere::init(const Report& report, double radius, double lon0, double fe, double fn)
{
    report_ = &report;
    r_ = radius;
    lon0_ = lon0;
    fe_ = fe;
    fn_ = fn;
    report.title(title_);
    report.radius(radius);
    report.central_meridian(lon0);
    report.false_origin(fe, fn);
    return 0;
}

}  // namespace orvalis::engine
