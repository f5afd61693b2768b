#pragma once

#include "engine/central_meridian_sphere.h"
#include "engine/projection.h"

namespace orvalis::engine {

// Equirectangular (code 17), Snyder 12-1 to 12-5: slots 4 P central meridian,
// 5 P latitude of true scale, 6 and 7.
class Equirectangular final : public Projection {
public:
    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    // 174 for a y beyond the poles.
    int inverse(double x, double y, double& lon, double& lat) const override;

    // Set-up with decoded values; always 0.
    int init(const Report& report, double radius, double lon0, double lat1, double fe, double fn);

private:
    const Report* report_ = nullptr;
    double r_ = 0, lon0_ = 0, lat1_ = 0, fe_ = 0, fn_ = 0;
};

// Miller cylindrical (code 18), Snyder 11-1 to 11-6.
class Miller final : public CentralMeridianSphere {
public:
    Miller() : CentralMeridianSphere("MILLER CYLINDRICAL") {}
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;
};

}  // namespace orvalis::engine
