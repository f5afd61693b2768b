#pragma once

#include <optional>

#include "text/messages.h"

namespace orvalis::files {

// The values a geographic input accepts, and the message that refuses any other:
// the same for a typed point and for a point of a file.
struct ValueRange {
    double lower;
    bool lower_included;
    double upper;  // excluded
    int message;

    constexpr bool Contains(double value) const
    {
        return (lower_included ? value >= lower : value > lower) && value < upper;
    }
};

// Longitude and latitude in decimal degrees, east and north positive.
inline constexpr ValueRange kLongitudeRange = {-180.0, false, 360.0, text::kLongitudeOutOfRange};
inline constexpr ValueRange kLatitudeRange = {-90.0, false, 90.0, text::kLatitudeOutOfRange};
// The minutes and the seconds of an angle.
inline constexpr ValueRange kMinutesRange = {0.0, true, 60.0, text::kMinutesSecondsOutOfRange};

// The message that refuses a geographic point in decimal degrees, the
// longitude checked first; none when both values are accepted.
std::optional<int> CheckGeographicPoint(double longitude, double latitude);

}  // namespace orvalis::files
