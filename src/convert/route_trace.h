#pragma once

#include <cstdint>

#include "convert/punto.h"

// Internal to the conversion layer: the routes as a conversion runs them.
namespace orvalis::convert::detail {

// What a conversion asks of the routes, and what they tell it back.
struct RouteTrace {
    // A point outside the area of validity, on a route that corrects the
    // points inside it, yields the outside-area marker instead of the
    // engine's datum shift: the corrections are defined nowhere else.
    bool refuseOutside = false;
    // The correction the route applied: a region 1..8 or a sector 101..103
    // (sector + 100, in either direction); 0 when none was.
    std::uint8_t correction = 0;
};

// The record converted into `system` (kGaussBoaga, kUtm or kGeographic) with
// its zone and datum, as CPunto's operations convert it, under `trace`.
void ConvertRecord(const CPunto& point, int system, int zone, int datum, double* x, double* y, bool round,
                   RouteTrace& trace);

}  // namespace orvalis::convert::detail
