#include "engine/transverse_mercator.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace orvalis::engine {
namespace {

// Central meridian of a 6-degree zone, in radians.
double zone_meridian(int zone)
{
    return (6 * std::abs(zone) - 183) * kSetupDegreesToRadians;
}

// sum c_j sin(2j mu), j = 1..5, by Clenshaw's recurrence from sin 2mu and cos 2mu.
double sine_series(const std::array<double, 5>& c, double sin2, double cos2)
{
    const double two_cos = 2.0 * cos2;
    double b1 = 0.0, b2 = 0.0;
    for (int k = 4; k >= 0; --k) {
        const double b = c[k] + two_cos * b1 - b2;
        b2 = b1;
        b1 = b;
    }
    return b1 * sin2;
}

// How far from the central meridian Snyder's series is kept, in radians;
// beyond, Krüger's takes over. Measured over Italy (35.5-47.1°N) on the
// International and WGS84 ellipsoids: at 2.4° the inverse series is at most
// 0.07 mm from the exact projection and the forward one 0.01 mm, so no seam
// shows; the inverse drifts fast beyond (0.35 mm at 3°, 1 mm at 3.5°). One
// reach for both directions, so that a round trip stays within one form.
constexpr double kSeriesReach = 2.4 * kPi / 180.0;
// 0.1% beyond the reach: the inverse's quick estimate of the longitude, 0.03%
// under the series' own at worst, puts no point inside the reach beyond it.
constexpr double kClearlyBeyond = kSeriesReach * 1.001;

}  // namespace

int TransverseMercator::setup(const SetupContext& ctx)
{
    exact_everywhere_ = ctx.exact_transverse_mercator;
    if (variant_ == Variant::General) {
        double lon0, lat0;
        if (int err = ctx.angle(4, lon0))
            return err;
        if (int err = ctx.angle(5, lat0))
            return err;
        const double k0 = ctx.parm[2], fe = ctx.parm[6], fn = ctx.parm[7];
        return ctx.forward() ? tmforint(ctx.report, ctx.major, ctx.minor, k0, lon0, lat0, fe, fn)
                             : tminvint(ctx.report, ctx.major, ctx.minor, k0, lon0, lat0, fe, fn);
    }

    // UTM and Gauss-Boaga take no axes from the parameters: a negative datum code means Clarke 1866.
    double a = ctx.major, b = ctx.minor, radius;
    if (ctx.datum < 0)
        spheroidz(ctx.report, 0, ctx.parm, a, b, radius);

    // Zone 0: the zone of the point in slots 0 and 1. A projected input pair
    // cannot choose its own zone, so an input without that point keeps zone 0
    // and fails.
    int zone = ctx.zone;
    if (zone == 0 && (ctx.forward() || ctx.parm[0] != 0.0)) {
        int err = 0;
        const double lon = paksz(ctx.report, ctx.parm[0], err);
        if (err)
            return err;
        const double lat = paksz(ctx.report, ctx.parm[1], err);
        if (err)
            return err;
        const double z = std::trunc((lon + 180.0) / 6.0 + 1.0);
        zone = z >= -1000.0 && z <= 1000.0 ? static_cast<int>(z) : 1000;  // an absurd longitude stays illegal
        if (lat < 0)
            zone = -zone;
    }

    constexpr double k0 = 0.9996;
    if (variant_ == Variant::Utm)
        return ctx.forward() ? utmforint(ctx.report, a, b, k0, zone) : utminvint(ctx.report, a, b, k0, zone);
    return ctx.forward() ? gaussboagaforint(ctx.report, a, b, k0, zone) : gaussboagainvint(ctx.report, a, b, k0, zone);
}

int TransverseMercator::utmforint(const Report& report, double a, double b, double k0, int zone)
{
    return init_utm(report, a, b, k0, zone, "utm-forint");
}

int TransverseMercator::utminvint(const Report& report, double a, double b, double k0, int zone)
{
    return init_utm(report, a, b, k0, zone, "utm-invint");
}

int TransverseMercator::gaussboagaforint(const Report& report, double a, double b, double k0, int zone)
{
    return init_gauss_boaga(report, a, b, k0, zone);
}

int TransverseMercator::gaussboagainvint(const Report& report, double a, double b, double k0, int zone)
{
    return init_gauss_boaga(report, a, b, k0, zone);
}

int TransverseMercator::tmforint(const Report& report, double a, double b, double k0, double lon0, double lat0,
                                 double fe, double fn)
{
    init(report, a, b, k0, lon0, lat0, fe, fn);
    report.title("TRANSVERSE MERCATOR (TM)");
    report.axes(a, b);
    report.number("Scale Factor at C. Meridian:    ", k0);
    report.central_meridian(lon0);
    report.origin_latitude(lat0);
    report.false_origin(fe, fn);
    return 0;
}

int TransverseMercator::tminvint(const Report& report, double a, double b, double k0, double lon0, double lat0,
                                 double fe, double fn)
{
    return tmforint(report, a, b, k0, lon0, lat0, fe, fn);
}

int TransverseMercator::init_utm(const Report& report, double a, double b, double k0, int zone, const char* tag)
{
    if (zone < -60 || zone > 60 || zone == 0) {
        report.rpterr("Illegal zone number", tag);
        return 11;
    }
    init(report, a, b, k0, zone_meridian(zone), 0.0, 500000.0, zone < 0 ? 10000000.0 : 0.0);
    report.title("UNIVERSAL TRANSVERSE MERCATOR (UTM)");
    report.integer("Zone:     ", zone);
    report.axes(a, b);
    report.number("Scale Factor at C. Meridian:     ", k0);
    report.central_meridian(lon0_);
    return 0;
}

int TransverseMercator::init_gauss_boaga(const Report& report, double a, double b, double k0, int zone)
{
    if (zone != 32 && zone != 33) {
        report.rpterr("Illegal zone number! Select 32 (West) or 33 (East)", "gaussboaga-forint");
        return 11;
    }
    init(report, a, b, k0, zone_meridian(zone), 0.0, zone == 32 ? 1500000.0 : 2520000.0, 0.0);
    report.title("GAUSS-BOAGA");
    report.integer("Zone:     ", zone);
    report.axes(a, b);
    report.number("Scale Factor at C. Meridian:     ", k0);
    report.central_meridian(lon0_);
    return 0;
}

void TransverseMercator::init(const Report& report, double a, double b, double k0, double lon0, double lat0, double fe,
                              double fn)
{
    report_ = &report;
    a_ = a;
    b_ = b;
    k0_ = k0;
    lon0_ = lon0;
    lat0_ = lat0;
    fe_ = fe;
    fn_ = fn;
    const double ratio = b / a;
    es_ = 1.0 - ratio * ratio;
    e_ = std::sqrt(es_);
    series_ = MeridianSeries(es_);
    ml0_ = a * series_.m(lat0);
    esp_ = es_ / (1.0 - es_);
    inv_a_k0_ = 1.0 / (a * k0);
    ml0_over_a_ = ml0_ / a;
    inv_e0_ = 1.0 / series_.e0;
    inv_one_minus_es_ = 1.0 / (1.0 - es_);
    spherical_ = es_ < 0.00001;
    // The series' arc, M / a = e0 (phi - g1 sin 2phi + g2 sin 4phi - g3 sin 6phi)
    // with g_i = e_i / e0, reversed by Lagrange's formula to the fifth order
    // in g1 (g2 counts as g1^2, g3 as g1^3): the first omitted terms lie near
    // g1^6 = 2.5e-16.
    const double g1 = series_.e1 / series_.e0, g2 = series_.e2 / series_.e0, g3 = series_.e3 / series_.e0;
    const double g1_2 = g1 * g1, g1_3 = g1_2 * g1, g1_4 = g1_2 * g1_2, g1_5 = g1_4 * g1;
    footpoint_ = {
        g1 - g1_3 / 2 + g1_5 / 12 + g1 * g2 - g1_3 * g2 / 3 + g1_2 * g3 / 2 - g1 * g2 * g2 + g2 * g3,
        g1_2 - 4 * g1_4 / 3 - g2 + 4 * g1_2 * g2 - 2 * g1 * g3,
        3 * g1_3 / 2 - 27 * g1_5 / 8 - 3 * g1 * g2 + 27 * g1_3 * g2 / 2 + g3 - 9 * g1_2 * g3 - 9 * g1 * g2 * g2 / 2,
        8 * g1_4 / 3 - 8 * g1_2 * g2 + 4 * g1 * g3 + 2 * g2 * g2,
        125 * g1_5 / 24 - 125 * g1_3 * g2 / 6 + 25 * g1_2 * g3 / 2 + 25 * g1 * g2 * g2 / 2 - 5 * g2 * g3,
    };
    if (!spherical_)
        exact_ = ExactTransverseMercator(a, b, k0, lat0);
}

double TransverseMercator::footpoint_offset(double sin2mu, double cos2mu) const
{
    return sine_series(footpoint_, sin2mu, cos2mu);
}

void TransverseMercator::exact_forward(double dlon, double lat, double& x, double& y) const
{
    exact_.forward(dlon, lat, x, y);
    x += fe_;
    y += fn_;
}

void TransverseMercator::exact_inverse(double x, double y, double& lon, double& lat) const
{
    double dlon;
    exact_.inverse(x - fe_, y - fn_, dlon, lat);
    lon = adjust_lon(lon0_ + dlon);
}

int TransverseMercator::forward(double lon, double lat, double& x, double& y) const
{
    const double dlon = adjust_lon(lon - lon0_);
    const auto [sin_phi, cos_phi] = sine_cosine(lat);

    if (spherical_) {
        const double b = cos_phi * std::sin(dlon);
        if (std::fabs(std::fabs(b) - 1.0) < 1.0e-10) {
            report_->rpterr("Point projects into infinity", variant_ == Variant::General ? "tm-for" : "utm-for");
            return 93;
        }
        x = 0.5 * a_ * k0_ * std::log((1.0 + b) / (1.0 - b));
        // Rounding can carry the cosine a hair past 1 near the equator.
        double c = std::acos(std::fmin(1.0, std::fmax(-1.0, cos_phi * std::cos(dlon) / std::sqrt(1.0 - b * b))));
        if (lat < 0)
            c = -c;
        y = a_ * k0_ * (c - lat0_);
        return 0;
    }

    if (exact_everywhere_ || std::fabs(dlon) > kSeriesReach) {
        exact_forward(dlon, lat, x, y);
        return 0;
    }

    const double al = cos_phi * dlon;
    const double als = al * al;
    const double c = esp_ * cos_phi * cos_phi;
    const double tq = sin_phi / cos_phi;  // tan: the one sincos serves all three
    const double t = tq * tq;
    const double n = a_ / std::sqrt(1.0 - es_ * sin_phi * sin_phi);
    const double ml = a_ * series_.m(lat, sin_phi, cos_phi);

    x = k0_ * n * al *
            (1.0 + als / 6.0 * (1.0 - t + c + als / 20.0 * (5.0 - 18.0 * t + t * t + 72.0 * c - 58.0 * esp_))) +
        fe_;
    y = k0_ * (ml - ml0_ +
               n * tq *
                   (als * (0.5 + als / 24.0 *
                                     (5.0 - t + 9.0 * c + 4.0 * c * c +
                                      als / 30.0 * (61.0 - 58.0 * t + t * t + 600.0 * c - 330.0 * esp_))))) +
        fn_;
    return 0;
}

int TransverseMercator::inverse(double x, double y, double& lon, double& lat) const
{
    if (spherical_) {
        const double f = std::exp(x / (a_ * k0_));
        const double g = 0.5 * (f - 1.0 / f);
        const double t = lat0_ + y / (a_ * k0_);
        const double h = std::cos(t);
        const double con = std::sqrt((1.0 - h * h) / (1.0 + g * g));
        lat = asinz(con);
        if (t < 0)
            lat = -lat;
        lon = (g == 0.0 && h == 0.0) ? lon0_ : adjust_lon(std::atan2(g, h) + lon0_);
        return 0;
    }

    if (exact_everywhere_) {
        exact_inverse(x, y, lon, lat);
        return 0;
    }
    const double x_grid = x, y_grid = y;
    x -= fe_;
    y -= fn_;
    // The series' meridian arc over a: (M0 + y / k0) / a.
    const double mu = (ml0_over_a_ + y * inv_a_k0_) * inv_e0_;
    MultipleAngles m(mu);
    // x / (a k0 cos mu) lies within 0.04% of the series' longitude near the
    // switch (0.9997 to 1.0011 times it, from the equator to 89°): a point
    // clearly beyond goes to Krüger's without the series, its sincos carried
    // from mu to Krüger's xi, 1e-11 away. The few points closer to the switch
    // take the series' own decision below.
    if (std::fabs(mu) < kHalfPi && std::fabs(x) * inv_a_k0_ > kClearlyBeyond * m.cos()) {
        m.advance(exact_.rectifying(y) - mu);
        double dlon;
        exact_.inverse(x, m.sin(), m.cos(), dlon, lat);
        lon = adjust_lon(lon0_ + dlon);
        return 0;
    }
    const double offset = footpoint_offset(m.sin2(), m.cos2());
    const double phi = mu + offset;
    m.advance(offset);
    // A coordinate that is not a number has no footpoint: code 95, as for a
    // latitude that never converges.
    if (std::isnan(phi)) {
        report_->rpterr("Latitude failed to converge", variant_ == Variant::General ? "TM-INVERSE" : "UTM-INVERSE");
        return 95;
    }

    if (std::fabs(phi) >= kHalfPi) {
        lat = y < 0 ? -kHalfPi : kHalfPi;
        lon = lon0_;
        return 0;
    }

    // sin phi and cos phi come along from the footpoint.
    const double sin_phi = m.sin();
    const double cos_phi = m.cos();
    const double sec_phi = 1.0 / cos_phi;
    const double tan_phi = sin_phi * sec_phi;
    const double c = esp_ * cos_phi * cos_phi;
    const double cs = c * c;
    const double t = tan_phi * tan_phi;
    const double ts = t * t;
    const double w = 1.0 - es_ * sin_phi * sin_phi;
    // N = a / sqrt(w) and R = N (1 - e^2) / w enter only as D = x / (N k0) and
    // N / R = w / (1 - e^2): written without dividing by N or R, the chain of
    // dependent divisions gets much shorter; the last place may differ.
    const double d = x * std::sqrt(w) * inv_a_k0_;
    const double ds = d * d;

    // The series' divisions by constants are multiplications by reciprocals:
    // they scale small correction terms.
    const double dlon =
        d *
        (1.0 - ds * (1.0 / 6.0) *
                   (1.0 + 2.0 * t + c - ds * (1.0 / 20.0) * (5.0 - 2.0 * c + 28.0 * t - 3.0 * cs + 8.0 * esp_ + 24.0 * ts))) *
        sec_phi;
    // Decided on the series' own longitude: at the switch both agree far
    // below what could move a point across it visibly.
    if (!(std::fabs(dlon) <= kSeriesReach)) {
        exact_inverse(x_grid, y_grid, lon, lat);
        return 0;
    }
    const double n_over_r = w * inv_one_minus_es_;
    lat =
        phi - (tan_phi * ds * n_over_r) *
                  (0.5 - ds * (1.0 / 24.0) *
                             (5.0 + 3.0 * t + 10.0 * c - 4.0 * cs - 9.0 * esp_ -
                              ds * (1.0 / 30.0) * (61.0 + 90.0 * t + 298.0 * c + 45.0 * ts - 252.0 * esp_ - 3.0 * cs)));
    lon = adjust_lon(lon0_ + dlon);
    return 0;
}

}  // namespace orvalis::engine
