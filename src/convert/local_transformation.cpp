#include "convert/local_transformation.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "convert/frame.h"
#include "engine/report.h"
#include "engine/units.h"

namespace orvalis::convert {
namespace {

using Vector = std::array<double, 3>;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// The engine's code of the GRS80 ellipsoid.
constexpr int kGrs80 = 8;

double Dot(const Vector& a, const Vector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Earth-centred coordinates of a point on the ellipsoid (height 0).
Vector EarthCentred(double a, double e2, double lonRadians, double latRadians)
{
    const double sinLat = std::sin(latRadians);
    const double n = a / std::sqrt(1.0 - e2 * sinLat * sinLat);
    return {n * std::cos(latRadians) * std::cos(lonRadians), n * std::cos(latRadians) * std::sin(lonRadians),
            n * (1.0 - e2) * sinLat};
}

}  // namespace

LocalFrame::LocalFrame(int datum, double lon0, double lat0) : m_bTangent(true), m_dLon0(lon0), m_dLat0(lat0)
{
    const int ellipsoid = datum == kRdn2008 || datum == kEtrs89 ? kGrs80 : datum;
    const engine::Report quiet;
    constexpr std::array<double, 15> kNoParameters{};
    double major = 0, minor = 0, radius = 0;
    engine::spheroidz(quiet, ellipsoid, kNoParameters, major, minor, radius);
    m_dA = major;
    m_dE2 = 1.0 - (minor * minor) / (major * major);
    const double lon = lon0 * kRadiansPerDegree;
    const double lat = lat0 * kRadiansPerDegree;
    m_aOrigin = EarthCentred(m_dA, m_dE2, lon, lat);
    m_aEast = {-std::sin(lon), std::cos(lon), 0.0};
    m_aNorth = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    m_aUp = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

void LocalFrame::ToPlane(double x, double y, double& east, double& north) const
{
    if (!m_bTangent) {
        east = x;
        north = y;
        return;
    }
    const Vector point = EarthCentred(m_dA, m_dE2, x * kRadiansPerDegree, y * kRadiansPerDegree);
    const Vector d{point[0] - m_aOrigin[0], point[1] - m_aOrigin[1], point[2] - m_aOrigin[2]};
    east = Dot(d, m_aEast);
    north = Dot(d, m_aNorth);
}

// The inverse of the orthographic mapping: where the plane's normal through
// (east, north) meets the ellipsoid, on the origin's side of the earth.
void LocalFrame::FromPlane(double east, double north, double& x, double& y) const
{
    if (!m_bTangent) {
        x = east;
        y = north;
        return;
    }
    Vector q;
    for (std::size_t i = 0; i < 3; ++i)
        q[i] = m_aOrigin[i] + east * m_aEast[i] + north * m_aNorth[i];
    // |q + t up| on the ellipsoid, X^2 + Y^2 + Z^2 / (1 - e2) = a^2: a
    // quadratic in t whose root near 0 is taken in the form that keeps its
    // digits (C / q rather than the difference of two near numbers).
    const double k = 1.0 / (1.0 - m_dE2);
    const double a = m_aUp[0] * m_aUp[0] + m_aUp[1] * m_aUp[1] + k * m_aUp[2] * m_aUp[2];
    const double b = 2.0 * (q[0] * m_aUp[0] + q[1] * m_aUp[1] + k * q[2] * m_aUp[2]);
    const double c = q[0] * q[0] + q[1] * q[1] + k * q[2] * q[2] - m_dA * m_dA;
    const double discriminant = b * b - 4.0 * a * c;
    if (!(discriminant >= 0.0)) {
        x = y = detail::kNaN;
        return;
    }
    const double half = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    const double t = c / half;
    const Vector p{q[0] + t * m_aUp[0], q[1] + t * m_aUp[1], q[2] + t * m_aUp[2]};
    // On the ellipsoid tan(lat) = Z / ((1 - e2) p) exactly.
    x = std::atan2(p[1], p[0]) / kRadiansPerDegree;
    y = std::atan2(p[2], (1.0 - m_dE2) * std::hypot(p[0], p[1])) / kRadiansPerDegree;
}

LocalTransformation::LocalTransformation(std::string name, const System& from, const System& to, LocalModel model,
                                         const LocalFrame& frame, const LocalCoefficients& coefficients, double radius,
                                         double rms)
    : m_strName(std::move(name)),
      m_from(from),
      m_to(to),
      m_model(model),
      m_frame(frame),
      m_coefficients(coefficients),
      m_dRadius(radius),
      m_dRms(rms)
{
}

bool LocalTransformation::Serves(const System& from, const System& to) const
{
    return SameSystem(m_from, from) && SameSystem(m_to, to);
}

void LocalTransformation::MapPlane(double& east, double& north) const
{
    const LocalCoefficients& c = m_coefficients;
    const double u = east - c.centroidEast;
    const double v = north - c.centroidNorth;
    east = c.toEast + c.m11 * u + c.m12 * v;
    north = c.toNorth + c.m21 * u + c.m22 * v;
}

bool LocalTransformation::Apply(double& x, double& y) const
{
    double east = 0, north = 0;
    m_frame.ToPlane(x, y, east, north);
    // Written so that a NaN fails it too.
    if (!(std::hypot(east - m_coefficients.centroidEast, north - m_coefficients.centroidNorth) <= m_dRadius))
        return false;
    MapPlane(east, north);
    m_frame.FromPlane(east, north, x, y);
    return true;
}

bool SameSystem(const System& a, const System& b)
{
    if (a.system != b.system)
        return false;
    if (a.system == kGaussBoaga)
        return a.zone == b.zone;
    if (a.system == kUtm)
        return a.zone == b.zone && a.datum == b.datum;
    return a.datum == b.datum;
}

}  // namespace orvalis::convert
