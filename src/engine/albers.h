#pragma once

#include "engine/central_meridian_ellipsoid.h"

namespace orvalis::engine {

// Albers Conical Equal-Area, ellipsoidal (Snyder, chapter 14), code 3.
class AlbersConicalEqualArea final : public CentralMeridianEllipsoid {
public:
    AlbersConicalEqualArea() : CentralMeridianEllipsoid("ALBERS CONICAL EQUAL-AREA") {}

    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;

    // 0, or 31 for standard parallels symmetric about the equator (nothing stored).
    int init(const Report& report, Direction direction, double a, double b, double lat1, double lat2, double lon0,
             double lat0, double fe, double fn);

private:
    double ns0_ = 0, c_ = 0, rh_ = 0;
    double q_pole_ = 0;
};

}  // namespace orvalis::engine
