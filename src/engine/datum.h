#pragma once

#include "engine/report.h"
#include "engine/units.h"

namespace orvalis::engine {

// Datum codes the shift knows; they also select the ellipsoid.
inline constexpr int kWgs84 = 12;
inline constexpr int kEd50 = 4;
inline constexpr int kRoma40 = 20;

// Shifts a geographic position (radians, ellipsoidal height zero) from one datum
// to another by a three-parameter geocentric translation (standard Molodensky
// formulas). Pairs without a direct translation go through WGS84. Illegal codes
// are reported and leave the outputs unwritten; no error code is set.
void cnvdatum(const Report& report, double lat, double lon, double& lat_out, double& lon_out, int from_datum,
              Parameters from_parm, int to_datum, Parameters to_parm);

}  // namespace orvalis::engine
