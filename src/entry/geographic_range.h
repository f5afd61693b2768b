#pragma once

// The geographic ranges live with the file converters, which check every
// point of a file by them too; point entry uses them under its own names.
#include "files/geographic_range.h"

namespace orvalis::entry {

using files::CheckGeographicPoint;
using files::kLatitudeRange;
using files::kLongitudeRange;
using files::kMinutesRange;
using files::ValueRange;

}  // namespace orvalis::entry
