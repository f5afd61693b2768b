#pragma once

#include <array>
#include <span>

#include "engine/report.h"

namespace orvalis::engine {

// Unit codes of the engine.
enum Unit : int {
    kRadians = 0,
    kUsFeet = 1,
    kMetres = 2,
    kArcSeconds = 3,
    kDegrees = 4,
    kInternationalFeet = 5,
    kStatePlaneZoneUnit = 6,  // state plane only: the unit of the zone
};

// Radians per arc second: packed DMS parameters become radians as degrees * 3600 * this.
inline constexpr double kRadiansPerArcSecond = 4.848136811095359e-06;
// Degrees to radians as the zone and state-plane set-ups use it.
inline constexpr double kSetupDegreesToRadians = 0.01745329251994328;

using Parameters = std::span<const double, 15>;

// Unit factors [source][target]; a zero marks an angle/length pair. Typed as
// published: no entry is derived from another.
inline constexpr std::array<std::array<double, 6>, 6> kUnitFactor{{
    {1.0, 0.0, 0.0, 206264.8062470963, 57.29577951308231, 0.0},
    {0.0, 1.0, 0.3048006096012192, 0.0, 0.0, 1.000002000004},
    {0.0, 3.280833333333333, 1.0, 0.0, 0.0, 3.280839895013124},
    {4.84813681109536e-06, 0.0, 0.0, 1.0, 0.00027777777777778, 0.0},
    {0.0174532925199433, 0.0, 0.0, 3600.0, 1.0, 0.0},
    {0.0, 0.999998, 0.3048, 0.0, 0.0, 1.0},
}};

// Factor that turns a value in `source` units into `target` units.
// 0 with the factor set; 1101 (factor 0) for an angle against a length;
// 5 with the factor untouched when a code lies outside 0..5.
int untfz(const Report& report, int source, int target, double& factor);

// Packed DMS (sign * (D*1e6 + M*1e3 + S)) to degrees. err is 0, or 1116 on a
// bad field, and the result then is -1.0.
double paksz(const Report& report, double packed, int& err);

// Radians to packed DMS.
double rad2pakz(double radians);

// Semi-major and semi-minor axes and sphere radius for a datum code; a negative
// code takes them from parameter slots 0 and 1. Never fails: returns 0.
int spheroidz(const Report& report, int datum, Parameters parm, double& major, double& minor, double& radius);

}  // namespace orvalis::engine
