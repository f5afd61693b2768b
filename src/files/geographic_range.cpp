/*
 * Refuses a point by the first range it falls outside; NaN fails every comparison, so it is
 * refused too.
 */
#include "files/geographic_range.h"

namespace orvalis::files {

std::optional<int> CheckGeographicPoint(double longitude, double latitude)
{
    if (!kLongitudeRange.Contains(longitude))
        return kLongitudeRange.message;
    if (!kLatitudeRange.Contains(latitude))
        return kLatitudeRange.message;
    return std::nullopt;
}

}  // namespace orvalis::files
