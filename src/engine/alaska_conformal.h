#pragma once

#include "engine/projection.h"

namespace orvalis::engine {

// Alaska conformal (code 23), Snyder chapter 22: the oblique stereographic
// projection of the conformal sphere centred on 64N 152W, reshaped by a
// sixth-degree complex polynomial fitted to Alaska on the ellipsoid. Slots 6
// and 7 only; the axes come from the datum.
class AlaskaConformal final : public Projection {
public:
    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    // 235 when the polynomial's Newton iteration, 236 when the latitude
    // iteration needs more than 20 passes.
    int inverse(double x, double y, double& lon, double& lat) const override;

    // Set-up with decoded values; always 0.
    int init(const Report& report, double a, double b, double fe, double fn);

private:
    // Conformal latitude of a geodetic latitude (Snyder 3-1).
    double conformal(double lat) const;

    const Report* report_ = nullptr;
    double a_ = 0, b_ = 0, e_ = 0;
    double fe_ = 0, fn_ = 0;
    double chi1_ = 0, sin_chi1_ = 0, cos_chi1_ = 0;
};

}  // namespace orvalis::engine
