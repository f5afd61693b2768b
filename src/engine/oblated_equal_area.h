#pragma once

#include "engine/projection.h"

namespace orvalis::engine {

// Oblated equal-area (code 30), sphere: Snyder's equal-area projection for
// oblong regions (Snyder, "New equal-area map projections for noncircular
// regions", The American Cartographer 15, 1988). Shape parameters m and n
// (slots 2 and 3), centre (slots 4 and 5), the angle theta that turns the
// oblong (slot 8), slots 6 and 7.
class OblatedEqualArea final : public Projection {
public:
    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;

    // Set-up with decoded values (angles in radians); always 0.
    int init(const Report& report, double radius, double m, double n, double lon0, double lat0, double theta, double fe,
             double fn);

private:
    double r_ = 0, m_ = 0, n_ = 0;
    double lon0_ = 0, sin_lat0_ = 0, cos_lat0_ = 0, theta_ = 0;
    double fe_ = 0, fn_ = 0;
};

}  // namespace orvalis::engine
