#pragma once

#include "engine/central_meridian_sphere.h"

namespace orvalis::engine {

// Hammer (code 27): the equatorial Lambert azimuthal equal-area hemisphere
// stretched to the whole world (Snyder, An Album of Map Projections, USGS PP 1453).
class Hammer final : public CentralMeridianSphere {
public:
    Hammer() : CentralMeridianSphere("HAMMER") {}
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;
};

// Wagner VII (code 29): Hammer's construction on a band of the sphere up to
// 65 degrees, with a third of the longitude (Snyder, An Album of Map
// Projections, USGS PP 1453).
class WagnerVII final : public CentralMeridianSphere {
public:
    WagnerVII() : CentralMeridianSphere("WAGNER VII") {}
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;
};

}  // namespace orvalis::engine
