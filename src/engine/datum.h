#pragma once

#include <array>

#include "engine/helpers.h"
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
// The same shift with its constants (axes, eccentricity, translation)
// worked out once for a pair of datums, for converting many points: the
// same numbers as cnvdatum, bit for bit.
class DatumShift {
public:
    DatumShift() = default;
    DatumShift(int from_datum, Parameters from_parm, int to_datum, Parameters to_parm);

    // Shifts latitude and longitude (radians) in place; an illegal code is
    // reported and leaves them as they were.
    void apply(const Report& report, double& lat, double& lon) const;

private:
    // One Molodensky translation from one ellipsoid to another.
    struct Stage {
        double dx, dy, dz;
        double a1, b1, e2, a1_e2m;  // a1 (1 - e^2)
        double da, df;
        // Reciprocals and ratios of the above, so that a point costs one
        // square root and two divisions.
        double inv_a1, inv_a1_e2m, a1_over_b1;
    };
    static Stage stage(int from, int to, int from_datum, Parameters from_parm, int to_datum, Parameters to_parm);
    static void shift(const Stage& s, double& lat, double& lon, const MultipleAngles& lat_angle,
                      const MultipleAngles& lon_angle);

    int from_index_ = -1;
    int to_index_ = -1;
    int stages_ = 0;  // 0 (same datum), 1, or 2 through WGS84
    std::array<Stage, 2> stage_{};
};

void cnvdatum(const Report& report, double lat, double lon, double& lat_out, double& lon_out, int from_datum,
              Parameters from_parm, int to_datum, Parameters to_parm);

}  // namespace orvalis::engine
