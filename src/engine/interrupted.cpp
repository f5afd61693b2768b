#include "engine/interrupted.h"

#include <cmath>

#include "engine/helpers.h"
#include "engine/pseudocylindrical.h"

namespace orvalis::engine {
namespace {

// Decimal degrees to radians as convcoord turns geographic input into radians,
// so that a longitude given on a lobe limit lands on it exactly.
constexpr double kDegreesToRadians = 0.0174532925199433;

// Goode: the parallel (radians) where the sinusoidal and the Mollweide parts
// meet, and the shift that brings the Mollweide parts down onto it (times R).
constexpr double kGoodeBand = 0.710987989993;
constexpr double kGoodeShift = 0.0528035274542;

// Inverse longitudes up to this much (radians) outside a lobe still belong to it.
constexpr double kLobeTolerance = 1.0e-10;

// Goode's lobes: central meridian and the longitude limits, in degrees.
struct GoodeLobe {
    double lon0, west, east;
};
constexpr std::array<GoodeLobe, 12> kGoodeLobes = {{
    {-100, -180, -40},
    {-100, -180, -40},
    {30, -40, 180},
    {30, -40, 180},
    {-160, -180, -100},
    {-60, -100, -20},
    {-160, -180, -100},
    {-60, -100, -20},
    {20, -20, 80},
    {140, 80, 180},
    {20, -20, 80},
    {140, 80, 180},
}};

// Interrupted Mollweide's lobes: central meridian and the span west and east
// of it, in degrees, and the false easting in sphere radii.
struct MollweideLobe {
    double lon0, west, east, fe;
};
constexpr std::array<MollweideLobe, 6> kMollweideLobes = {{
    {60, -40, 50, -2.19988776387},
    {-170, -80, 70, -0.15713484},
    {-30, -70, 50, 2.04275292359},
    {90, -70, 50, -1.72848324304},
    {-140, -80, 70, 0.31426968},
    {-20, -50, 40, 2.19988776387},
}};

// Longitude into -pi..pi without moving the map's edges: 180 and -180 degrees
// as convcoord makes them lie a hair beyond pi and stay where they are.
double wrap_to_edges(double lon)
{
    constexpr double kEdge = 180.0 * kDegreesToRadians;
    return std::fabs(lon) <= kEdge ? lon : adjust_lon(lon);
}

bool is_mollweide_part(int lobe)
{
    return lobe == 0 || lobe == 2 || lobe == 6 || lobe == 7 || lobe == 10 || lobe == 11;
}

// Goode's lobe of a longitude (within the map's edges) in a latitude band: a
// longitude on a limit belongs to the western lobe, a band includes its
// southern bound.
int goode_lobe(double lon, double lat)
{
    const auto at_most = [lon](double degrees) { return lon <= degrees * kDegreesToRadians; };
    if (lat >= kGoodeBand)
        return at_most(-40) ? 0 : 2;
    if (lat >= 0.0)
        return at_most(-40) ? 1 : 3;
    const int first = lat >= -kGoodeBand ? 4 : 6;
    if (at_most(-100))
        return first;
    if (at_most(-20))
        return first + 1;
    return at_most(80) ? first + 4 : first + 5;
}

// Whether a longitude difference lies within a lobe's span.
bool within(const Lobe& lobe, double dlon)
{
    return dlon >= lobe.west - kLobeTolerance && dlon <= lobe.east + kLobeTolerance;
}

}  // namespace

int GoodeHomolosine::setup(const SetupContext& ctx)
{
    return init(ctx.report, ctx.radius);
}

int GoodeHomolosine::init(const Report& report, double radius)
{
    report_ = &report;
    r_ = radius;
    for (size_t i = 0; i < lobes_.size(); ++i) {
        const GoodeLobe& g = kGoodeLobes[i];
        const double lon0 = g.lon0 * kDegreesToRadians;
        lobes_[i] = {lon0, radius * lon0, (g.west - g.lon0) * kDegreesToRadians, (g.east - g.lon0) * kDegreesToRadians};
    }
    report.title("GOODE'S HOMOLOSINE EQUAL-AREA");
    report.radius(radius);
    return 0;
}

int GoodeHomolosine::forward(double lon, double lat, double& x, double& y) const
{
    const int index = goode_lobe(wrap_to_edges(lon), lat);
    const Lobe& lobe = lobes_[index];
    if (!is_mollweide_part(index)) {
        x = r_ * adjust_lon(lon - lobe.lon0) * std::cos(lat) + lobe.fe;
        y = r_ * lat;
        return 0;
    }
    double t;
    if (!mollweide_angle(lat, t)) {
        report_->rpterr("Iteration failed to converge", "goode-forward");
        return 251;
    }
    const double theta = t / 2.0;
    // At a pole every longitude is the same point.
    const double dlon = std::fabs(kHalfPi - std::fabs(lat)) < 1.0e-10 ? 0.0 : adjust_lon(lon - lobe.lon0);
    x = kMollweideX * r_ * dlon * std::cos(theta) + lobe.fe;
    y = (kMollweideY * std::sin(theta) - std::copysign(kGoodeShift, lat)) * r_;
    return 0;
}

int GoodeHomolosine::inverse(double x, double y, double& lon, double& lat) const
{
    // The lobe from the band of y and from where the lobe limits meet the equator.
    const double band = kGoodeBand * r_;
    const int index = goode_lobe(x / r_, y >= band ? kGoodeBand : y >= 0.0 ? 0.0 : y >= -band ? -kGoodeBand : -kHalfPi);
    const Lobe& lobe = lobes_[index];
    double dlon;
    if (is_mollweide_part(index)) {
        const double arg = (y / r_ + std::copysign(kGoodeShift, y)) / kMollweideY;
        if (std::fabs(arg) > 1.0) {
            report_->rpterr("Input data error", "goode-inverse");
            return 252;
        }
        const double theta = std::asin(arg);
        const double cos_theta = std::cos(theta);
        dlon = std::fabs(kHalfPi - std::fabs(theta)) < 1.0e-10 ? 0.0 : (x - lobe.fe) / (kMollweideX * r_ * cos_theta);
        lat = asinz((2.0 * theta + std::sin(2.0 * theta)) / kPi);
    } else {
        lat = y / r_;
        dlon = (x - lobe.fe) / (r_ * std::cos(lat));
    }
    if (!within(lobe, dlon))
        return -2;
    lon = adjust_lon(lobe.lon0 + dlon);
    return 0;
}

int InterruptedMollweide::setup(const SetupContext& ctx)
{
    return init(ctx.report, ctx.radius);
}

int InterruptedMollweide::init(const Report& report, double radius)
{
    report_ = &report;
    r_ = radius;
    for (size_t i = 0; i < lobes_.size(); ++i) {
        const MollweideLobe& m = kMollweideLobes[i];
        lobes_[i] = {m.lon0 * kDegreesToRadians, radius * m.fe, m.west * kDegreesToRadians, m.east * kDegreesToRadians};
    }
    const auto east_edge = [&](int i) { return lobes_[i].fe + kMollweideX * radius * lobes_[i].east; };
    seams_ = {east_edge(0), east_edge(1), east_edge(3), east_edge(4)};
    report.title("INTERRUPTED MOLLWEIDE EQUAL-AREA");
    report.radius(radius);
    return 0;
}

int InterruptedMollweide::forward(double lon, double lat, double& x, double& y) const
{
    // A lobe includes its western limit; 180 degrees belongs to the lobe that
    // runs round it.
    lon = wrap_to_edges(lon);
    const auto from = [lon](double west, double east) {
        return lon >= west * kDegreesToRadians && lon < east * kDegreesToRadians;
    };
    const int index = lat >= 0.0 ? (from(20, 110)    ? 0
                                    : from(-100, 20) ? 2
                                                     : 1)
                                 : (from(20, 140)   ? 3
                                    : from(-70, 20) ? 5
                                                    : 4);
    const Lobe& lobe = lobes_[index];

    const double t = reporting_mollweide_angle(*report_, lat, 50, "IntMoll-forward");
    const double theta = t / 2.0;
    // At a pole every longitude is the same point.
    const double dlon = std::fabs(kHalfPi - std::fabs(lat)) < 1.0e-10 ? 0.0 : adjust_lon(lon - lobe.lon0);
    x = kMollweideX * r_ * dlon * std::cos(theta) + lobe.fe;
    y = kMollweideY * r_ * std::sin(theta);
    return 0;
}

int InterruptedMollweide::lobe_at(double x, double y) const
{
    // A point on a seam belongs to the eastern lobe, as its longitude does.
    if (y >= 0.0)
        return x < seams_[0] ? 0 : x < seams_[1] ? 1 : 2;
    return x < seams_[2] ? 3 : x < seams_[3] ? 4 : 5;
}

int InterruptedMollweide::inverse(double x, double y, double& lon, double& lat) const
{
    const double sin_theta = y / (kMollweideY * r_);
    if (!(std::fabs(sin_theta) <= 1.0))
        return -2;  // beyond the poles
    const Lobe& lobe = lobes_[lobe_at(x, y)];
    const double theta = std::asin(sin_theta);
    const double dlon =
        std::fabs(kHalfPi - std::fabs(theta)) < 1.0e-10 ? 0.0 : (x - lobe.fe) / (kMollweideX * r_ * std::cos(theta));
    if (!within(lobe, dlon))
        return -2;
    lat = asinz((2.0 * theta + std::sin(2.0 * theta)) / kPi);
    lon = adjust_lon(lobe.lon0 + dlon);
    return 0;
}

}  // namespace orvalis::engine
