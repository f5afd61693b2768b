/*
 * Projects a sphere onto a plane around a chosen centre, in six variants that share one set of
 * formulas. They differ only in how the angular distance c from the centre becomes a distance on
 * the plane: forward asks scale for the factor k, and inverse asks distance for the sine and
 * cosine of c. The rest, direction from the centre and false origin, is common to them. init must
 * run first, since it stores the centre, radius and report that the other methods read.
 */
#include "engine/azimuthal.h"

#include <array>
#include <cmath>
#include <string>

#include "decimal/decimal_text.h"
#include "engine/helpers.h"

namespace orvalis::engine {
namespace {

const char* title(Azimuthal::Variant variant)
{
    switch (variant) {
        case Azimuthal::Variant::Stereographic:
            return "STEREOGRAPHIC";
        case Azimuthal::Variant::LambertEqualArea:
            return "LAMBERT AZIMUTHAL EQUAL-AREA";
        case Azimuthal::Variant::Equidistant:
            return "AZIMUTHAL EQUIDISTANT";
        case Azimuthal::Variant::Gnomonic:
            return "GNOMONIC";
        case Azimuthal::Variant::Orthographic:
            return "ORTHOGRAPHIC";
        case Azimuthal::Variant::Perspective:
            return "GENERAL VERTICAL NEAR-SIDE PERSPECTIVE";
    }
    return "";
}

// printf's "%.2lf" right-aligned in `width` characters, independent of the locale.
std::string fixed2(double value, std::size_t width)
{
    // Text that is already longer than width is returned whole, not cut.
    std::string s = decimal::Fixed(value, 2);
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

}  // namespace

int Azimuthal::setup(const SetupContext& ctx)
{
    double lon, lat;
    if (int err = ctx.angle(4, lon))
        return err;
    if (int err = ctx.angle(5, lat))
        return err;
    // Slot 2 is read for the perspective alone; the others get height 0, which makes p_ equal to
    // 1.
    const double height = variant_ == Variant::Perspective ? ctx.parm[2] : 0.0;
    return init(ctx.report, ctx.radius, lon, lat, ctx.parm[6], ctx.parm[7], height);
}

int Azimuthal::init(const Report& report, double radius, double center_lon, double center_lat, double fe, double fn,
                    double height)
{
    report_ = &report;
    r_ = radius;
    lon_center_ = center_lon;
    lat_center_ = center_lat;
    sin_p_ = std::sin(center_lat);
    cos_p_ = std::cos(center_lat);
    fe_ = fe;
    fn_ = fn;
    // Distance of the viewpoint from the sphere's centre, in radii: a height of one radius gives
    // 2.
    p_ = 1.0 + height / radius;

    report.title(title(variant_));
    report.radius(radius);
    if (variant_ == Variant::Perspective)
        report.number("Height of Point Above Surface of Sphere:", height);
    report.center_longitude(center_lon);
    report.center_latitude(center_lat);
    report.false_origin(fe, fn);
    return 0;
}

// Sets k so that a point at angular distance c lies r_ * k * sin(c) from the centre. On an error
// code k is left alone and forward writes neither x nor y.
int Azimuthal::scale(double cos_c, double& k) const
{
    switch (variant_) {
        case Variant::Stereographic:  // Snyder, chapter 21
            // The antipode of the centre, where the denominator vanishes.
            if (std::fabs(1.0 + cos_c) <= 1.0e-10) {
                report_->rpterr("Point projects into infinity", "ster-for");
                return 103;
            }
            k = 2.0 / (1.0 + cos_c);
            return 0;
        case Variant::LambertEqualArea:  // chapter 24
            if (cos_c == -1.0) {
                report_->rpterr("Point projects to a circle of radius = " + fixed6(2.0 * r_) + "\n", "lamaz-forward");
                return 113;
            }
            // k * sin(c) equals 2 sin(c/2), which tends to 2 at the antipode; there the direction
            // is lost, so no single point can be given.
            k = std::sqrt(2.0 / (1.0 + cos_c));
            return 0;
        case Variant::Equidistant: {  // chapter 25
            // c / sin(c) breaks down at both ends, as 0/0 at the centre and pi/0 at the antipode.
            // The sign of cos_c tells them apart.
            if (std::fabs(std::fabs(cos_c) - 1.0) < 1.0e-10) {
                if (cos_c < 0.0) {
                    report_->rpterr("Point projects into a circle of radius = " + fixed2(kPi * r_, 12), "azim-for");
                    return 123;
                }
                k = 1.0;  // the centre
                return 0;
            }
            const double c = std::acos(cos_c);
            // This makes the plane distance exactly r_ * c, the distance along the sphere.
            k = c / std::sin(c);
            return 0;
        }
        case Variant::Gnomonic:  // chapter 22
            // Rays from the sphere's centre at 90 degrees or more never meet the tangent plane. At
            // 60 degrees k is 2 and the distance r_ * tan(60), about 1.732 radii.
            if (cos_c <= 0.0) {
                report_->rpterr("Point projects into infinity", "gnomfor-conv");
                return 133;
            }
            k = 1.0 / cos_c;
            return 0;
        case Variant::Orthographic:  // chapter 20: the visible hemisphere
            // The tolerance keeps points on the horizon whose cos_c rounds slightly below 0.
            if (cos_c <= 0.0 && std::fabs(cos_c) > 1.0e-10) {
                report_->rpterr("Point can not be projected", "orth-for");
                return 143;
            }
            k = 1.0;
            return 0;
        case Variant::Perspective:  // chapter 23
            // The viewpoint's horizon lies where cos_c = 1 / p_: with p_ = 2, points more than 60
            // degrees from the centre are hidden.
            if (cos_c < 1.0 / p_) {
                report_->rpterr("Point cannot be projected", "gvnsp-for");
                return 153;
            }
            k = (p_ - 1.0) / (p_ - cos_c);
            return 0;
    }
    return 0;
}

// Undoes scale: solves rho = r_ * k * sin(c) for c, refusing a rho that the variant cannot reach.
// Stereographic and gnomonic cover the whole plane and need no such test.
int Azimuthal::distance(double rho, double& sin_c, double& cos_c) const
{
    double c = 0.0;
    switch (variant_) {
        case Variant::Stereographic:
            c = 2.0 * std::atan(rho / (2.0 * r_));
            break;
        case Variant::LambertEqualArea:
            // Here rho = 2 r_ sin(c/2), so nothing lies beyond 2 r_.
            if (rho / (2.0 * r_) > 1.0) {
                report_->rpterr("Input data error", "lamaz-inverse");
                return 115;
            }
            c = 2.0 * asinz(rho / (2.0 * r_));
            break;
        case Variant::Equidistant:
            if (rho > r_ * kPi) {
                report_->rpterr("Input data error", "azim-inv");
                return 125;
            }
            c = rho / r_;
            break;
        case Variant::Gnomonic:
            c = std::atan(rho / r_);
            break;
        case Variant::Orthographic:
            // The slack is in the units of the radius, so the ratio passed to asinz can be
            // slightly above 1.
            if (rho > r_ + 1.0e-7) {
                report_->rpterr("Input data error", "orth-inv");
                return 145;
            }
            c = asinz(rho / r_);
            break;
        case Variant::Perspective: {  // sin c from rho, Snyder chapter 23
            const double r = rho / r_;
            // Radius of the horizon on the plane; beyond it the square root below would have a
            // negative argument.
            if (r > std::sqrt((p_ - 1.0) / (p_ + 1.0))) {
                report_->rpterr("Input data error", "gvnsp-for");
                return 155;
            }
            // The formula divides by r, and c is already 0 for the centre.
            if (r == 0.0)
                break;
            // With p_ = 2 and r = 0.577, the horizon, the root is 0 and the quotient 2 / 2.309 =
            // 0.866, the sine of 60 degrees.
            c = asinz((p_ - std::sqrt(1.0 - r * r * (p_ + 1.0) / (p_ - 1.0))) / ((p_ - 1.0) / r + r / (p_ - 1.0)));
            break;
        }
    }
    sin_c = std::sin(c);
    cos_c = std::cos(c);
    return 0;
}

int Azimuthal::forward(double lon, double lat, double& x, double& y) const
{
    const double dlon = adjust_lon(lon - lon_center_);
    const double sinphi = std::sin(lat), cosphi = std::cos(lat);
    const double coslon = std::cos(dlon);
    const double cos_c = sin_p_ * sinphi + cos_p_ * cosphi * coslon;  // Snyder 5-3
    double k = 0.0;
    if (int err = scale(cos_c, k))
        return err;
    // The x and y that the azimuthal chapters share, scaled by k'.
    x = fe_ + r_ * k * cosphi * std::sin(dlon);
    y = fn_ + r_ * k * (cos_p_ * sinphi - sin_p_ * cosphi * coslon);
    return 0;
}

int Azimuthal::inverse(double x, double y, double& lon, double& lat) const
{
    x -= fe_;
    y -= fn_;
    const double rho = std::sqrt(x * x + y * y);
    double sin_c = 0.0, cos_c = 1.0;
    if (int err = distance(rho, sin_c, cos_c))
        return err;
    // Both formulas below need a direction from the centre, and the latitude divides by rho, so
    // the centre is answered directly.
    if (rho <= 1.0e-10) {
        lon = lon_center_;
        lat = lat_center_;
        return 0;
    }
    // Snyder 20-14 and 20-15, which hold for every aspect.
    lat = asinz(cos_c * sin_p_ + y * sin_c * cos_p_ / rho);
    // Both arguments carry the factor rho, which leaves the angle unchanged and avoids a division.
    lon = adjust_lon(lon_center_ + std::atan2(x * sin_c, rho * cos_p_ * cos_c - y * sin_p_ * sin_c));
    return 0;
}

}  // namespace orvalis::engine
