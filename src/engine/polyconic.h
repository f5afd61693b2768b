#pragma once

#include "engine/helpers.h"
#include "engine/projection.h"

namespace orvalis::engine {

// American Polyconic, ellipsoidal (Snyder, chapter 18), code 7; the state plane
// drives it too.
class Polyconic final : public Projection {
public:
    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;

    int init(const Report& report, double a, double b, double lon0, double lat0, double fe, double fn);

private:
    const Report* report_ = nullptr;
    double a_ = 0, es_ = 0, e_ = 0;
    double lon0_ = 0, fe_ = 0, fn_ = 0;
    MeridianSeries series_{};
    double ml0_ = 0;
};

}  // namespace orvalis::engine
