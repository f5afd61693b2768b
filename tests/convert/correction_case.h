#pragma once

#include <cstdint>
#include <string>

#include "convert/zona.h"

namespace orvalis::convert {

// One reference conversion of the corrections (correction_references.inc,
// written by tests/tools/correction_references.py).
struct CorrectionCase {
    const char* place;
    int zoneIn;
    double east, north;
    std::uint8_t code;  // LocateGBPoint's code, or LocateUTMPoint's sector
    int fitZone;        // the zone the locate step moves the point into
    double fitEast, fitNorth;
    int zoneOut;
    double outEast, outNorth;
};

#include "correction_references.inc"

// A coefficient typo of a few parts in ten moves points by decimetres.
inline constexpr double kCorrectionTolerance = 0.001;  // metres

inline std::string Describe(const CorrectionCase& c)
{
    return std::string(c.place) + ", zone " + std::to_string(c.zoneIn) + " -> " + std::to_string(c.zoneOut);
}

}  // namespace orvalis::convert
