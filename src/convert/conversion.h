#pragma once

#include <cstdint>
#include <span>

#include "convert/punto.h"

namespace orvalis::convert {

// One side of a conversion: the projection system (kGeographic, kUtm or
// kGaussBoaga), its zone (UTM 1..60, Gauss-Boaga 32 or 33; geographic ignores
// it) and datum (kEd50, kWgs84, kRoma40). Gauss-Boaga is on ROMA40 whatever
// datum the side names.
struct System {
    int system;
    int zone;
    int datum;
};

// What became of one point.
enum class PointStatus : std::uint8_t {
    Converted = 0,
    OutsideArea = 1,     // outside the area of validity of a correction its route needs
    NotConvertible = 2,  // the engine cannot convert it, or it held no number
};

// How a conversion works beyond its two systems, fixed when it is set up.
struct ConversionOptions {
    // Results rounded as the window shows them: to centimetres or whole metres,
    // to 8 or 6 decimals of a degree, by the systems involved.
    bool round = false;
};

// Converts points from one system into another: set up once, then used for
// any number of points, on any number of threads at once (each thread
// converts on its own engine). Every front end converts points through it.
class Conversion {
public:
    Conversion(const System& from, const System& to, const ConversionOptions& options = {});

    // Converts (x, y) in place; a geographic input latitude is held within
    // +-89.999 first. A point outside the area or not convertible is left
    // NaN, NaN. With a system other than the three above on either side no
    // point is convertible.
    PointStatus Convert(double& x, double& y) const;
    // Converts arrays in place, point by point, with a status per point.
    // Throws std::invalid_argument when the three lengths differ.
    void Convert(std::span<double> x, std::span<double> y, std::span<PointStatus> status) const;

private:
    System m_from;
    System m_to;
    ConversionOptions m_options;
    // Only a side on ROMA40 makes the routes return the outside-area marker;
    // without one, (-1, -1) is a converted point like any other.
    bool m_bMarkerMeansOutside;
};

// Conversion::Convert over arrays, in contiguous parts on `threads` threads (0:
// one per hardware thread), the calling thread among them. The results are
// those of one thread. Arrays too small to be worth a thread stay on fewer.
void ConvertOnThreads(const Conversion& conversion, std::span<double> x, std::span<double> y,
                      std::span<PointStatus> status, unsigned threads);

// The record converted into the system `to` by the route of its system and
// `to`'s, rounded when asked, with the routes' own results: the outside-area
// marker and NaN as they come. With a system other than the three above on
// either side the outputs keep their values.
void ConvertRecord(const CPunto& point, const System& to, double* x, double* y, bool round);

}  // namespace orvalis::convert
