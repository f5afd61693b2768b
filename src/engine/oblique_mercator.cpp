/*
 * Projects the ellipsoid along a slanted centre line, given either by an azimuth at the origin or
 * by two points. Each set-up form first runs init_common for the constants that depend on the
 * origin's latitude, then finds where the line crosses the equator of the aposphere and the angles
 * gamma and alpha. Forward computes us along the line and vs across it and rotates them by alpha
 * into x and y. Inverse rotates back and retraces the steps, so one of the two set-up forms must
 * have succeeded before either is called.
 */
#include "engine/oblique_mercator.h"

#include <cmath>
#include <utility>

#include "engine/helpers.h"

namespace orvalis::engine {
namespace {

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1.0e-10;
}

// Takes in both poles, within the tolerance of near.
bool at_pole(double lat)
{
    return near(std::fabs(lat), kHalfPi);
}

}  // namespace

int ObliqueMercator::setup(const SetupContext& ctx)
{
    const double k0 = ctx.parm[2], fe = ctx.parm[6], fn = ctx.parm[7];
    double lat_origin;
    if (int err = ctx.angle(5, lat_origin))
        return err;
    // A nonzero slot 12 picks the azimuth form. Just the angles of the chosen form are decoded, so
    // a bad value in the other form's slots does not stop set-up.
    if (ctx.parm[12] != 0.0) {
        double azimuth, lon_origin;
        for (auto [slot, value] : {std::pair{3, &azimuth}, {4, &lon_origin}})
            if (int err = ctx.angle(slot, *value))
                return err;
        return init_azimuth(ctx.report, ctx.major, ctx.minor, k0, azimuth, lon_origin, lat_origin, fe, fn);
    }
    double lon1, lat1, lon2, lat2;
    for (auto [slot, value] : {std::pair{8, &lon1}, {9, &lat1}, {10, &lon2}, {11, &lat2}})
        if (int err = ctx.angle(slot, *value))
            return err;
    return init_two_point(ctx.report, ctx.major, ctx.minor, k0, lon1, lat1, lon2, lat2, lat_origin, fe, fn);
}

// Must run before the rest of either set-up form, which reads d_, f_, el_ and bl_. The origin may
// not lie at a pole, since d_ divides by its cosine; both callers check this first.
void ObliqueMercator::init_common(const Report& report, double a, double b, double k0, double lat_origin, double fe,
                                  double fn)
{
    report_ = &report;
    fe_ = fe;
    fn_ = fn;
    const double ratio = b / a;
    const double es = 1.0 - ratio * ratio;
    e_ = std::sqrt(es);
    const double sin0 = std::sin(lat_origin), cos0 = std::cos(lat_origin);
    const double com = std::sqrt(1.0 - es);
    const double w = 1.0 - es * sin0 * sin0;
    bl_ = std::sqrt(1.0 + es * std::pow(cos0, 4.0) / (1.0 - es));
    al_ = a * bl_ * k0 * com / w;
    const double ts0 = tsz(e_, lat_origin, sin0);
    d_ = bl_ * com / (cos0 * std::sqrt(w));
    // D >= 1 in exact arithmetic; near the equator rounding may take D^2 - 1 below 0.
    const double root = std::sqrt(std::fmax(d_ * d_ - 1.0, 0.0));
    // The root takes the sign of the origin's hemisphere. On a sphere at 60 degrees d_ is 2, f_ is
    // 3.732 and ts0 is 0.268, so el_ is 1; at -60 degrees f_ is 0.268 and ts0 is 3.732, again
    // giving 1.
    f_ = d_ + (lat_origin < 0 ? -root : root);
    el_ = f_ * std::pow(ts0, bl_);
}

void ObliqueMercator::report_common(double a, double b, double k0, double lat_origin) const
{
    report_->title("OBLIQUE MERCATOR (HOTINE)");
    report_->axes(a, b);
    report_->number("Scale Factor at Center:     ", k0);
    report_->origin_latitude(lat_origin);
}

// Refuses an origin on the equator as well as at a pole, whereas the two-point form accepts the
// equator. The checks come before init_common so that a refused call leaves the object as it was.
int ObliqueMercator::init_azimuth(const Report& report, double a, double b, double k0, double azimuth,
                                  double lon_origin, double lat_origin, double fe, double fn)
{
    if (near(lat_origin, 0.0) || at_pole(lat_origin)) {
        report.rpterr("Input data error", "omer-init");
        return 201;
    }
    init_common(report, a, b, k0, lat_origin, fe, fn);
    // gamma0 and lambda0 of the azimuth form (Snyder, chapter 9).
    const double g = 0.5 * (f_ - 1.0 / f_);
    const double gamma0 = asinz(std::sin(azimuth) / d_);
    sin_gamma_ = std::sin(gamma0);
    cos_gamma_ = std::cos(gamma0);
    // Moves from the origin's longitude back to the crossing. On a sphere at 45 degrees with
    // azimuth 90, gamma0 is 45 degrees and g is 1, so the crossing lies 90 degrees west of the
    // origin.
    lon_origin_ = adjust_lon(lon_origin - asinz(g * std::tan(gamma0)) / bl_);
    sin_alpha_ = std::sin(azimuth);
    cos_alpha_ = std::cos(azimuth);

    report_common(a, b, k0, lat_origin);
    report.angle("Azimuth of Central Line:     ", azimuth);
    report.angle("Longitude of Origin:     ", lon_origin);
    report.false_origin(fe, fn);
    return 0;
}

int ObliqueMercator::init_two_point(const Report& report, double a, double b, double k0, double lon1, double lat1,
                                    double lon2, double lat2, double lat_origin, double fe, double fn)
{
    // Equal latitudes make l equal h and p zero, and p is a divisor below. A first point on the
    // equator of a sphere makes f 1 and g 0, which is a divisor too.
    if (near(lat1, lat2) || near(lat1, 0.0) || at_pole(lat1) || at_pole(lat_origin)) {
        report.rpterr("Input data error", "omer-init");
        return 202;
    }
    init_common(report, a, b, k0, lat_origin, fe, fn);
    // lambda0, gamma0 and the azimuth of the two-point form (Snyder, chapter 9);
    // the second point is taken on the near side of the first.
    if (lon1 - lon2 < -kPi)
        lon2 -= kTwoPi;
    else if (lon1 - lon2 > kPi)
        lon2 += kTwoPi;
    const double h = std::pow(tsz(e_, lat1, std::sin(lat1)), bl_);
    const double l = std::pow(tsz(e_, lat2, std::sin(lat2)), bl_);
    const double f = el_ / h;
    const double g = 0.5 * (f - 1.0 / f);
    const double j = (el_ * el_ - l * h) / (el_ * el_ + l * h);
    const double p = (l - h) / (l + h);
    // Mean and difference need the shifted lon2: 170 and -170 become 170 and 190, whose mean is
    // 180 rather than 0.
    lon_origin_ = adjust_lon(0.5 * (lon1 + lon2) - std::atan(j * std::tan(0.5 * bl_ * (lon1 - lon2)) / p) / bl_);
    // Needs lon_origin_ from the line above, as gamma0 follows from the first point's distance in
    // longitude from the crossing.
    const double gamma0 = std::atan(std::sin(bl_ * adjust_lon(lon1 - lon_origin_)) / g);
    sin_gamma_ = std::sin(gamma0);
    cos_gamma_ = std::cos(gamma0);
    // Reverses the relation init_azimuth uses, where sin(gamma0) is sin(azimuth) / d_.
    const double alpha = asinz(d_ * sin_gamma_);
    sin_alpha_ = std::sin(alpha);
    cos_alpha_ = std::cos(alpha);

    report_common(a, b, k0, lat_origin);
    report.angle("Longitude of First Point:     ", lon1);
    report.angle("Latitude of First Point:     ", lat1);
    report.angle("Longitude of Second Point:     ", lon2);
    report.angle("Latitude of Second Point:     ", lat2);
    report.false_origin(fe, fn);
    return 0;
}

int ObliqueMercator::forward(double lon, double lat, double& x, double& y) const
{
    const double dlon = adjust_lon(lon - lon_origin_);
    double us, u;
    if (!at_pole(lat)) {
        // Q, S, T, V and U of Snyder, chapter 9.
        const double q = el_ / std::pow(tsz(e_, lat, std::sin(lat)), bl_);
        const double s = 0.5 * (q - 1.0 / q);
        const double t = 0.5 * (q + 1.0 / q);
        const double v = std::sin(bl_ * dlon);
        u = (-v * cos_gamma_ + s * sin_gamma_) / t;
        // The two-argument arctangent keeps the quadrant and copes with a zero cosine, 90 degrees
        // of bl_ * dlon from the crossing.
        us = al_ * std::atan2(s * cos_gamma_ + v * sin_gamma_, std::cos(bl_ * dlon)) / bl_;
    } else {
        // Their limits at the poles.
        u = lat >= 0 ? sin_gamma_ : -sin_gamma_;
        us = al_ * lat / bl_;
    }
    // At u = 1 or -1 the logarithm below has a zero argument or divisor, so vs would be infinite.
    if (near(std::fabs(u), 1.0)) {
        report_->rpterr("Point projects into infinity", "omer-for");
        return 205;
    }
    const double vs = 0.5 * al_ * std::log((1.0 - u) / (1.0 + u)) / bl_;
    // Rotates by alpha: at 0, vs runs east and us north; at 90 degrees, us runs east and vs south.
    x = fe_ + vs * cos_alpha_ + us * sin_alpha_;
    y = fn_ + us * cos_alpha_ - vs * sin_alpha_;
    return 0;
}

int ObliqueMercator::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y -= fn_;
    // Snyder's ellipsoidal inverse (chapter 9).
    const double vs = x * cos_alpha_ - y * sin_alpha_;
    const double us = y * cos_alpha_ + x * sin_alpha_;
    // Undoes the logarithm in forward's vs; the s, t, v and u that follow belong to the rotated
    // system, not to forward's values of those names.
    const double q = std::exp(-bl_ * vs / al_);
    const double s = 0.5 * (q - 1.0 / q);
    const double t = 0.5 * (q + 1.0 / q);
    const double v = std::sin(bl_ * us / al_);
    const double u = (v * cos_gamma_ + s * sin_gamma_) / t;
    // A pole has no single longitude, so the crossing's is returned. Leaving early also avoids
    // dividing by 1 - u = 0 below.
    if (near(std::fabs(u), 1.0)) {
        lon = lon_origin_;
        lat = u >= 0 ? kHalfPi : -kHalfPi;
        return 0;
    }
    // The square root equals forward's q, so this solves q = el_ / ts^bl_ for ts.
    const double ts = std::pow(el_ / std::sqrt((1.0 + u) / (1.0 - u)), 1.0 / bl_);
    int flag = 0;
    lat = phi2z(*report_, e_, ts, flag);
    if (flag != 0)
        return flag;
    lon = adjust_lon(lon_origin_ - std::atan2(s * cos_gamma_ - v * sin_gamma_, std::cos(bl_ * us / al_)) / bl_);
    return 0;
}

}  // namespace orvalis::engine
