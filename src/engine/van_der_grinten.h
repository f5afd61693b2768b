#pragma once

#include "engine/central_meridian_sphere.h"

namespace orvalis::engine {

// Van der Grinten (code 19), Snyder chapter 29: the forward by the
// intersecting circles, the inverse by the solution of Snyder's cubic.
class VanDerGrinten final : public CentralMeridianSphere {
public:
    VanDerGrinten() : CentralMeridianSphere("VAN DER GRINTEN") {}
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;
};

}  // namespace orvalis::engine
