#pragma once

#include "engine/central_meridian_ellipsoid.h"

namespace orvalis::engine {

// Mercator, ellipsoidal (Snyder, chapter 7), code 5, true to scale along the
// latitude of true scale.
class Mercator final : public CentralMeridianEllipsoid {
public:
    Mercator() : CentralMeridianEllipsoid("MERCATOR") {}

    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;

    int init(const Report& report, double a, double b, double lon0, double lat_ts, double fe, double fn);

private:
    double m1_ = 0;
};

}  // namespace orvalis::engine
