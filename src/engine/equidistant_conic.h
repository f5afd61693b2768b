#pragma once

#include "engine/central_meridian_ellipsoid.h"
#include "engine/helpers.h"

namespace orvalis::engine {

// Equidistant Conic, ellipsoidal (Snyder, chapter 16), code 8, with one
// standard parallel or two.
class EquidistantConic final : public CentralMeridianEllipsoid {
public:
    EquidistantConic() : CentralMeridianEllipsoid("EQUIDISTANT CONIC") {}

    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;

    // 0, or 81 for standard parallels symmetric about the equator or one parallel
    // on it (nothing stored).
    int init(const Report& report, Direction direction, double a, double b, double lat1, double lat2, double lon0,
             double lat0, double fe, double fn, bool two_parallels);

private:
    MeridianSeries series_{};
    double ns_ = 0, g_ = 0, rh_ = 0;
};

}  // namespace orvalis::engine
