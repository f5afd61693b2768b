#pragma once

#include <cmath>
#include <limits>

#include "convert/punto.h"

// Internal to the conversion layer: the frames in which engine steps are
// written, GEO(d), UTM(z, d) and GB(z).
namespace orvalis::convert::detail {

using engine::Frame;

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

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

// One engine step from frame `from` to frame `to`, in place, on the calling
// thread's engine; NaN, NaN when the engine fails.
inline void Step(const Frame& from, const Frame& to, double& x, double& y)
{
    if (engine::thread_engine().Convert(from, to, x, y) != 0)
        x = y = kNaN;
}

// The outside-area marker: both values exactly -1.0.
inline constexpr double kOutside = -1.0;

inline bool Failed(double x, double y)
{
    return std::isnan(x) || std::isnan(y);
}

}  // namespace orvalis::convert::detail
