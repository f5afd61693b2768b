#pragma once

#include <string_view>

#include "engine/lambert_conformal_conic.h"
#include "engine/oblique_mercator.h"
#include "engine/polyconic.h"
#include "engine/projection.h"
#include "engine/transverse_mercator.h"

namespace orvalis::engine {

// State Plane Coordinate System, code 2: the zone's constants come from a
// parameter file of 432-byte records (NAD 27 or NAD 83, by datum code 0 or 8),
// and the zone's own projection does the work. It drives instances of its own,
// so the set-ups cached for codes 4, 7, 9 and 20 are never disturbed.
class StatePlane final : public Projection {
public:
    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;

private:
    // The record's projection (id 1 to 4) set up from its values; 0 or the set-up's code.
    int init_projection(const SetupContext& ctx, int id, const double (&p)[9]);

    // Zone and datum of the last successful set-up; zone 0 is never valid.
    int last_zone_ = 0;
    int last_datum_ = 0;
    const Projection* active_ = nullptr;

    TransverseMercator tm_{TransverseMercator::Variant::General};
    LambertConformalConic lcc_;
    Polyconic polyconic_;
    ObliqueMercator oblique_;
};

}  // namespace orvalis::engine
