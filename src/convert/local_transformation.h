#pragma once

#include <array>
#include <string>

#include "convert/conversion.h"

namespace orvalis::convert {

// The metric plane in which a local transformation is fitted and applied: the
// output system's own plane for a projected output; for a geographic output
// the plane tangent to the output datum's ellipsoid at an origin near the
// control points (east, north in metres), mapped orthographically. Its scale
// departs from the ellipsoid's by (d/R)^2 / 2: 1.2 ppm at 10 km from the
// origin, where a survey's control points lie.
class LocalFrame {
public:
    // The output's own plane: coordinates pass unchanged.
    LocalFrame() = default;
    // The tangent plane at (lon0, lat0), decimal degrees on `datum` (kEd50,
    // kRoma40, kWgs84, kRdn2008, kEtrs89).
    LocalFrame(int datum, double lon0, double lat0);

    bool Tangent() const { return m_bTangent; }
    double OriginLongitude() const { return m_dLon0; }
    double OriginLatitude() const { return m_dLat0; }

    // Output coordinates into the plane, and back; NaN where there is no
    // such point (a plane point beyond the ellipsoid's horizon).
    void ToPlane(double x, double y, double& east, double& north) const;
    void FromPlane(double east, double north, double& x, double& y) const;

private:
    bool m_bTangent = false;
    double m_dLon0 = 0;
    double m_dLat0 = 0;
    double m_dA = 0;   // semi-major axis, m
    double m_dE2 = 0;  // first eccentricity squared
    // The origin, earth-centred (X, Y, Z in metres), and the plane's axes as
    // earth-centred unit vectors: east, north, up.
    std::array<double, 3> m_aOrigin{};
    std::array<double, 3> m_aEast{};
    std::array<double, 3> m_aNorth{};
    std::array<double, 3> m_aUp{};
};

// The shape of a local transformation: a shift (2 parameters), a similarity
// (Helmert: shift, rotation, scale; 4) or an affine map (6).
enum class LocalModel { Shift, Helmert, Affine };

// A plane map written around the control points' centroid, which keeps its
// numbers well conditioned with coordinates of millions of metres:
//   (e, n) -> (toEast, toNorth) + M (e - centroidEast, n - centroidNorth).
// A shift has M the identity, a similarity M = [a -b; b a].
struct LocalCoefficients {
    double centroidEast = 0;
    double centroidNorth = 0;
    double toEast = 0;
    double toNorth = 0;
    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
};

// A transformation fitted on a surveyor's control points, applied to points
// already converted from `from` into `to`. Valid within `radius` of the
// centroid (twice the farthest control point's distance from it).
class LocalTransformation {
public:
    LocalTransformation(std::string name, const System& from, const System& to, LocalModel model,
                        const LocalFrame& frame, const LocalCoefficients& coefficients, double radius, double rms);

    // How messages and the method line name it: its file's name.
    const std::string& Name() const { return m_strName; }
    const System& From() const { return m_from; }
    const System& To() const { return m_to; }
    LocalModel Model() const { return m_model; }
    const LocalFrame& Frame() const { return m_frame; }
    const LocalCoefficients& Coefficients() const { return m_coefficients; }
    double Radius() const { return m_dRadius; }
    // The root mean square of its control points' residuals, m.
    double Rms() const { return m_dRms; }

    // Whether it was fitted for a conversion between these systems.
    bool Serves(const System& from, const System& to) const;

    // The map in the plane.
    void MapPlane(double& east, double& north) const;
    // A point in the output system, in place; false, and the point as it
    // was, when it lies farther than the radius from the centroid.
    bool Apply(double& x, double& y) const;

private:
    std::string m_strName;
    System m_from;
    System m_to;
    LocalModel m_model;
    LocalFrame m_frame;
    LocalCoefficients m_coefficients;
    double m_dRadius;
    double m_dRms;
};

// Whether two sides name the same system: Gauss-Boaga whatever datum it
// carries, geographic and the Italy zone whatever zone.
bool SameSystem(const System& a, const System& b);

}  // namespace orvalis::convert
