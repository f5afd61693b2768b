#pragma once

#include <cmath>
#include <limits>

#include "convert/punto.h"

// Internal to the conversion layer: the frames in which engine steps are
// written, GEO(d), UTM(z, d) and GB(z).
namespace orvalis::convert::detail {

struct Frame {
    int system;
    int zone;
    int unit;
    int datum;
};

constexpr Frame Geo(int datum)
{
    return {kGeographic, 0, engine::kDegrees, datum};
}
constexpr Frame Utm(int zone, int datum)
{
    return {kUtm, zone, engine::kMetres, datum};
}
constexpr Frame Gb(int zone)
{
    return {kGaussBoaga, zone, engine::kMetres, kRoma40};
}

// One engine step from frame `from` to frame `to`, in place.
inline void Step(const Frame& from, const Frame& to, double& x, double& y)
{
    EngineConvert(x, y, from.system, from.zone, from.unit, from.datum, &x, &y, to.system, to.zone, to.unit, to.datum);
}

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The outside-area marker: both values exactly -1.0.
inline constexpr double kOutside = -1.0;

inline bool Failed(double x, double y)
{
    return std::isnan(x) || std::isnan(y);
}

}  // namespace orvalis::convert::detail
