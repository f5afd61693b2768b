#pragma once

#include "engine/central_meridian_ellipsoid.h"
#include "engine/helpers.h"

namespace orvalis::engine {

// American Polyconic, ellipsoidal (Snyder, chapter 18), code 7; the state plane
// drives it too.
class Polyconic final : public CentralMeridianEllipsoid {
public:
    Polyconic() : CentralMeridianEllipsoid("POLYCONIC") {}

    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;

    int init(const Report& report, double a, double b, double lon0, double lat0, double fe, double fn);

private:
    MeridianSeries series_{};
    double ml0_ = 0;
};

}  // namespace orvalis::engine
