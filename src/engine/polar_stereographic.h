#pragma once

#include "engine/central_meridian_ellipsoid.h"

namespace orvalis::engine {

// Polar Stereographic, ellipsoidal (Snyder, chapter 21), code 6. The sign of
// the latitude of true scale chooses the pole; the south polar aspect is the
// north one with every angle and coordinate negated.
class PolarStereographic final : public CentralMeridianEllipsoid {
public:
    PolarStereographic() : CentralMeridianEllipsoid("POLAR STEREOGRAPHIC") {}

    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;

    int init(const Report& report, double a, double b, double lon0, double lat_ts, double fe, double fn);

private:
    // rho per unit of t: true to scale at the latitude of true scale, or with
    // k0 = 1 at the pole when that latitude is the pole.
    double rho_per_t() const;

    double e4_ = 0;
    double fac_ = 1;  // +1 north pole, -1 south pole
    bool at_pole_ = false;
    double mcs_ = 0, tcs_ = 0;
};

}  // namespace orvalis::engine
