#pragma once

#include "engine/central_meridian_ellipsoid.h"

namespace orvalis::engine {

// Lambert Conformal Conic, ellipsoidal (Snyder, chapter 15), code 4; the state
// plane drives it too.
class LambertConformalConic final : public CentralMeridianEllipsoid {
public:
    LambertConformalConic() : CentralMeridianEllipsoid("LAMBERT CONFORMAL CONIC") {}

    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;

    // 0, or 41 for standard parallels symmetric about the equator (nothing stored).
    int init(const Report& report, Direction direction, double a, double b, double lat1, double lat2, double lon0,
             double lat0, double fe, double fn);

private:
    double ns_ = 0, f0_ = 0, rh_ = 0;
};

}  // namespace orvalis::engine
