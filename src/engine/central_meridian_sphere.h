#pragma once

#include "engine/projection.h"

namespace orvalis::engine {

// Base of the world projections on the sphere that take a central meridian
// (slot 4, packed DMS) and a false easting and northing (slots 6 and 7):
// codes 16, 18, 19, 21, 25, 27, 28 and 29. The set-up and its report are the
// same for all of them; each member brings its own transforms.
class CentralMeridianSphere : public Projection {
public:
    int setup(const SetupContext& ctx) final;

    // Set-up with decoded values (radius in metres, central meridian in
    // radians); always 0.
    int init(const Report& report, double radius, double lon0, double fe, double fn);

protected:
    explicit CentralMeridianSphere(const char* title) : title_(title) {}

    const Report* report_ = nullptr;
    double r_ = 0, lon0_ = 0, fe_ = 0, fn_ = 0;

private:
    const char* title_;
};

}  // namespace orvalis::engine
