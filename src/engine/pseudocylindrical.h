#pragma once

#include "engine/central_meridian_sphere.h"

namespace orvalis::engine {

// Mollweide's x and y factors, 2 sqrt(2) / pi and sqrt(2), as published.
inline constexpr double kMollweideX = 0.900316316158;
inline constexpr double kMollweideY = 1.4142135623731;

// Mollweide's auxiliary angle t of t + sin t = pi sin(phi) (Snyder 31-4,
// t = 2 theta), by Newton steps from t = phi until a step is below 1e-10;
// false after 51 passes without that (a latitude that is not a number).
bool mollweide_angle(double phi, double& t);

// The same for iterations that report but go on: every pass after
// `quiet_passes` reports "Iteration failed to converge" under `tag`, and steps
// that never fall below 1e-10 stop after 100 passes with t as it stands.
double reporting_mollweide_angle(const Report& report, double phi, int quiet_passes, const char* tag);

// Wagner IV's t of t + sin t = rhs, reporting and going on as above.
double reporting_auxiliary_angle(const Report& report, double phi, double rhs, int quiet_passes, const char* tag);

// Sinusoidal (code 16), Snyder 30-1 to 30-5.
class Sinusoidal final : public CentralMeridianSphere {
public:
    Sinusoidal() : CentralMeridianSphere("SINUSOIDAL") {}
    int forward(double lon, double lat, double& x, double& y) const override;
    // 164 for a y beyond the poles.
    int inverse(double x, double y, double& lon, double& lat) const override;
};

// Robinson (code 21): Robinson's tables (Snyder, An Album of Map Projections,
// USGS PP 1453) with Stirling's central-difference interpolation, on a map
// scaled so that the equator runs at 0.9858 R dlon.
class Robinson final : public CentralMeridianSphere {
public:
    Robinson() : CentralMeridianSphere("ROBINSON") {}
    int forward(double lon, double lat, double& x, double& y) const override;
    // 234 when the latitude search does not converge (a y beyond the poles).
    int inverse(double x, double y, double& lon, double& lat) const override;
};

// Mollweide (code 25), Snyder 31-1 to 31-8.
class Mollweide final : public CentralMeridianSphere {
public:
    Mollweide() : CentralMeridianSphere("MOLLWEIDE") {}
    // 241 when the auxiliary angle does not converge in 51 passes.
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;
};

// Wagner IV (code 28): Mollweide's construction with a pole line half the
// equator's length (Snyder, An Album of Map Projections, USGS PP 1453).
class WagnerIV final : public CentralMeridianSphere {
public:
    WagnerIV() : CentralMeridianSphere("WAGNER IV") {}
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;
};

}  // namespace orvalis::engine
