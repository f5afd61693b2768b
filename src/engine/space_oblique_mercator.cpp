#include "engine/space_oblique_mercator.h"

#include <climits>
#include <cmath>

#include "engine/helpers.h"

namespace orvalis::engine {
namespace {

// Where a path's revolution starts, as a fraction of pi of the transformed
// longitude: just past the northernmost point, so that no Landsat scene is cut.
constexpr double kLandsatRatio = 0.5201613;
constexpr double kPathStart = kLandsatRatio * kPi;

// Minutes in the day of the Earth's rotation that the periods are measured in.
constexpr double kMinutesPerDay = 1440.0;

// Steps of the quadrature of Snyder's coefficients over a quarter revolution.
// The integrands are smooth, even and of period pi, so the trapezoid rule
// converges geometrically: with steps of a degree its error lies far below
// the last digit.
constexpr int kQuadratureSteps = 90;

// An integer parameter slot, truncated; values beyond int saturate.
int truncated(double value)
{
    return static_cast<int>(std::fmin(std::fmax(std::trunc(value), INT_MIN), INT_MAX));
}

}  // namespace

int SpaceObliqueMercator::setup(const SetupContext& ctx)
{
    const double fe = ctx.parm[6], fn = ctx.parm[7];
    if (ctx.parm[12] != 0.0)
        return init_landsat(ctx.report, ctx.major, ctx.minor, truncated(ctx.parm[2]), truncated(ctx.parm[3]), fe, fn);
    double inclination, node_lon;
    if (int err = ctx.angle(3, inclination))
        return err;
    if (int err = ctx.angle(4, node_lon))
        return err;
    return init(ctx.report, ctx.major, ctx.minor, inclination, node_lon, ctx.parm[8], truncated(ctx.parm[10]), fe, fn);
}

int SpaceObliqueMercator::init(const Report& report, double a, double b, double inclination, double node_lon,
                               double period_minutes, int start, double fe, double fn)
{
    const double period_ratio = period_minutes / kMinutesPerDay;
    init_orbit(report, a, b, inclination, node_lon, period_ratio, start, fe, fn);
    report.title("SPACE OBLIQUE MERCATOR");
    report.axes(a, b);
    report_orbit(report, inclination, period_ratio, start);
    report.false_origin(fe, fn);
    return 0;
}

int SpaceObliqueMercator::init_landsat(const Report& report, double a, double b, int satellite, int path, double fe,
                                       double fn)
{
    // Landsat 1 to 3 repeat their 251 paths in 18 days, Landsat 4 and later
    // their 233 paths in 16 days.
    double inclination, period_ratio, node_degrees;
    if (satellite <= 3) {
        inclination = 1.7294816623862197;
        period_ratio = 0.07171314743055555;
        node_degrees = 128.87 - path * 1.4342629482071714;
    } else {
        inclination = 1.7139133254584302;
        period_ratio = 0.06866952791666667;
        node_degrees = 129.3 - path * 1.5450643776824033;
    }
    init_orbit(report, a, b, inclination, node_degrees * 0.01745329251994328, period_ratio, 0, fe, fn);
    report.title("SPACE OBLIQUE MERCATOR");
    report.axes(a, b);
    report.integer("Satellite Number:    ", satellite);
    report.integer("Path Number:    ", path);
    report_orbit(report, inclination, period_ratio, 0);
    report.false_origin(fe, fn);
    return 0;
}

void SpaceObliqueMercator::report_orbit(const Report& report, double inclination, double period_ratio, int start) const
{
    report.angle("Inclination of Orbit:    ", inclination);
    report.angle("Longitude of Ascending Orbit:    ", node_lon_);
    report.number("Period of Satellite Revolution (minutes):    ", period_ratio * kMinutesPerDay);
    report.number("Landsat Ratio:    ", kLandsatRatio);
    report.integer("Start Flag:    ", start);
}

void SpaceObliqueMercator::init_orbit(const Report& report, double a, double b, double inclination, double node_lon,
                                      double period_ratio, int start, double fe, double fn)
{
    report_ = &report;
    a_ = a;
    const double ratio = b / a;
    es_ = 1.0 - ratio * ratio;
    sin_i_ = std::sin(inclination);
    cos_i_ = std::cos(inclination);
    node_lon_ = node_lon;
    p21_ = period_ratio;
    fe_ = fe;
    fn_ = fn;
    start_ = start;

    // The constants of the ellipsoidal form (Snyder chapter 27).
    const double one_es = 1.0 - es_;
    q_ = es_ * sin_i_ * sin_i_ / one_es;
    t_ = es_ * sin_i_ * sin_i_ * (2.0 - es_) / (one_es * one_es);
    const double w = (1.0 - es_ * cos_i_ * cos_i_) / one_es;
    w_ = w * w - 1.0;
    j_ = one_es * one_es * one_es;

    // The Fourier coefficients of the groundtrack's x and y rates, by the
    // trapezoid rule over a quarter revolution.
    double sum_b = 0, sum_a2 = 0, sum_a4 = 0, sum_c1 = 0, sum_c3 = 0;
    const double h = kHalfPi / kQuadratureSteps;
    for (int i = 0; i <= kQuadratureSteps; ++i) {
        const double lon2 = i * h;
        const double weight = (i == 0 || i == kQuadratureSteps) ? 0.5 * h : h;
        const double s = std::sin(lon2), c = std::cos(lon2);
        const double ss = s * s;
        const double sq = s_of(s, c);
        const double hh = std::sqrt((1.0 + q_ * ss) / (1.0 + w_ * ss)) *
                          ((1.0 + w_ * ss) / ((1.0 + q_ * ss) * (1.0 + q_ * ss)) - p21_ * cos_i_);
        const double root = std::sqrt(j_ * j_ + sq * sq);
        const double fx = weight * (hh * j_ - sq * sq) / root;
        const double fy = weight * sq * (hh + j_) / root;
        sum_b += fx;
        sum_a2 += fx * std::cos(2.0 * lon2);
        sum_a4 += fx * std::cos(4.0 * lon2);
        sum_c1 += fy * c;
        sum_c3 += fy * std::cos(3.0 * lon2);
    }
    series_b_ = 2.0 / kPi * sum_b;
    series_a2_ = 4.0 / (2.0 * kPi) * sum_a2;
    series_a4_ = 4.0 / (4.0 * kPi) * sum_a4;
    series_c1_ = 4.0 / kPi * sum_c1;
    series_c3_ = 4.0 / (3.0 * kPi) * sum_c3;
}

double SpaceObliqueMercator::s_of(double sin_lon, double cos_lon) const
{
    const double ss = sin_lon * sin_lon;
    return p21_ * sin_i_ * cos_lon * std::sqrt((1.0 + t_ * ss) / ((1.0 + w_ * ss) * (1.0 + q_ * ss)));
}

bool SpaceObliqueMercator::transformed_longitude(double dlon, double tan_lat, double& lon2) const
{
    // tan lon2 = cos i tan lt + (1 - e^2) sin i tan lat / cos lt, with lt the
    // longitude the Earth has turned the point to while the satellite moved
    // lon2 round the orbit; the quadrant follows cos lt. Each pass keeps the
    // turn of the orbit nearest the estimate.
    for (int pass = 1;; ++pass) {
        const double lt = dlon + p21_ * lon2;
        const double angle = std::atan2(cos_i_ * std::sin(lt) + (1.0 - es_) * sin_i_ * tan_lat, std::cos(lt));
        const double next = angle + kTwoPi * std::nearbyint((lon2 - angle) / kTwoPi);
        const double step = next - lon2;
        lon2 = next;
        if (std::fabs(step) <= 1.0e-10)
            return true;
        if (pass >= 50)
            return false;
    }
}

int SpaceObliqueMercator::forward(double lon, double lat, double& x, double& y) const
{
    const double dlon = lon - node_lon_;
    const double tan_lat = std::tan(lat);

    // The iteration starts at the beginning of the path's revolution, or
    // with a start flag at its end. A solution off the revolution lies towards
    // its other end, where the iteration runs again; when that one is off the
    // revolution too (a point by the northern turn), the first one stands. So
    // a point that the path passes twice, or passes just before its start and
    // just after its end, is taken at the end the flag chooses.
    const auto on_path = [](double l) { return l >= kPathStart && l < kPathStart + kTwoPi; };
    double lon2 = start_ != 0 ? kPathStart + kTwoPi : kPathStart;
    const bool converged = transformed_longitude(dlon, tan_lat, lon2);
    if (converged && !on_path(lon2)) {
        double other = lon2 + (lon2 < kPathStart ? kTwoPi : -kTwoPi);
        if (transformed_longitude(dlon, tan_lat, other) && on_path(other))
            lon2 = other;
    }
    if (!converged) {
        report_->rpterr("50 iterations without conv\n", "som-forward");
        return 214;
    }

    const double lt = dlon + p21_ * lon2;
    const double sin_lat = std::sin(lat), cos_lat = std::cos(lat);
    const double sin_lat2 =
        ((1.0 - es_) * cos_i_ * sin_lat - sin_i_ * cos_lat * std::sin(lt)) / std::sqrt(1.0 - es_ * sin_lat * sin_lat);
    // ln tan(pi/4 + lat2/2) of the transformed latitude.
    const double iso = std::atanh(sin_lat2);
    const double s = std::sin(lon2), c = std::cos(lon2);
    const double sq = s_of(s, c);
    const double root = std::sqrt(j_ * j_ + sq * sq);
    x = a_ * (series_b_ * lon2 + series_a2_ * std::sin(2.0 * lon2) + series_a4_ * std::sin(4.0 * lon2) -
              iso * sq / root) +
        fe_;
    y = a_ * (series_c1_ * s + series_c3_ * std::sin(3.0 * lon2) + iso * j_ / root) + fn_;
    return 0;
}

int SpaceObliqueMercator::inverse(double x, double y, double& lon, double& lat) const
{
    const double xx = (x - fe_) / a_;
    const double yy = (y - fn_) / a_;

    // Transformed longitude: x + (S / J) y no longer holds the latitude term.
    double lon2 = xx / series_b_;
    for (int pass = 1;; ++pass) {
        const double s = std::sin(lon2), c = std::cos(lon2);
        const double sj = s_of(s, c) / j_;
        const double next = (xx + sj * yy - series_a2_ * std::sin(2.0 * lon2) - series_a4_ * std::sin(4.0 * lon2) -
                             sj * (series_c1_ * s + series_c3_ * std::sin(3.0 * lon2))) /
                            series_b_;
        const double step = next - lon2;
        lon2 = next;
        if (std::fabs(step) <= 1.0e-10)
            break;
        if (pass >= 50) {
            report_->rpterr("50 iterations without convergence", "som-inverse");
            return 214;
        }
    }
    const double s = std::sin(lon2), c = std::cos(lon2);
    const double sq = s_of(s, c);
    const double iso = (yy - series_c1_ * s - series_c3_ * std::sin(3.0 * lon2)) * std::sqrt(j_ * j_ + sq * sq) / j_;
    const double z = std::tanh(iso);  // sin of the transformed latitude

    // The point on the ellipsoid (unit semi-major axis) in the orbit's frame
    // lies at height z, in the direction lon2 at the distance r that puts it
    // on the surface X^2 + Y^2 + Z^2 / (1 - e^2) = 1 once the frame is turned
    // back by the inclination.
    const double ep = es_ / (1.0 - es_);
    const double qa = 1.0 + q_ * s * s;
    const double qb = 2.0 * s * z * sin_i_ * cos_i_ * ep;
    const double qc = z * z * (1.0 + ep * cos_i_ * cos_i_) - 1.0;
    const double r = (-qb + std::sqrt(std::fmax(0.0, qb * qb - 4.0 * qa * qc))) / (2.0 * qa);
    const double px = r * c;
    const double py = r * s * cos_i_ - z * sin_i_;
    const double pz = r * s * sin_i_ + z * cos_i_;
    lat = std::atan2(pz, (1.0 - es_) * std::hypot(px, py));
    lon = adjust_lon(std::atan2(py, px) - p21_ * lon2 + node_lon_);
    return 0;
}

}  // namespace orvalis::engine
