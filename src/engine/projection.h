#pragma once

#include <string_view>

#include "engine/report.h"
#include "engine/units.h"

namespace orvalis::engine {

// Which side of convcoord a set-up serves: the inverse routines unproject the
// input, the forward routines project the output. Tags differ by direction.
enum class Direction { Forward, Inverse };

// Everything a set-up may read: the ellipsoid chosen by spheroidz, the raw
// parameter slots (packed DMS angles among them), zone, datum code and the
// state-plane parameter files.
struct SetupContext {
    Direction direction;
    int zone;
    int datum;
    Parameters parm;
    double major;   // semi-major axis, metres
    double minor;   // semi-minor axis, metres
    double radius;  // sphere radius, metres
    std::string_view nad27_file;
    std::string_view nad83_file;
    const Report& report;
    // Transverse Mercator by Krüger's series throughout, not only far from
    // the central meridian.
    bool exact_transverse_mercator = false;

    // Packed DMS slot to radians; returns 0 or the paksz code.
    int angle(int slot, double& radians) const
    {
        int err = 0;
        const double degrees = paksz(report, parm[slot], err);
        radians = degrees * 3600.0 * kRadiansPerArcSecond;
        return err;
    }
    bool forward() const { return direction == Direction::Forward; }
};

// One projection's state for one direction. A set-up computes every constant
// once and reports its parameters; the transforms only read the state, so
// engines on different threads never share anything.
class Projection {
public:
    virtual ~Projection() = default;

    // Decodes the parameter slots and sets up; 0 or the projection's code.
    virtual int setup(const SetupContext& ctx) = 0;
    // Longitude, latitude in radians to x, y in metres.
    virtual int forward(double lon, double lat, double& x, double& y) const = 0;
    // x, y in metres to longitude, latitude in radians.
    virtual int inverse(double x, double y, double& lon, double& lat) const = 0;
};

}  // namespace orvalis::engine
