#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/projection.h"

namespace orvalis::engine {

// Base of the ellipsoidal projections set up from the axes, a central
// meridian and a false easting and northing: codes 3 to 8 (Albers, Lambert
// conformal conic, Mercator, polar stereographic, polyconic, equidistant
// conic). The lines their set-ups share and their report are here; each
// member decodes its own slots and computes its own constants.
class CentralMeridianEllipsoid : public Projection {
protected:
    explicit CentralMeridianEllipsoid(const char* title) : title_(title) {}

    // Stores the report, the axes as a, e^2 and e, the central meridian
    // (radians) and the false origin.
    void set_frame(const Report& report, double a, double b, double lon0, double fe, double fn);
    // The parameter report: title, axes, the standard parallels given (none,
    // one or two), central meridian, the latitude (of origin, unless a label
    // says otherwise) and false origin.
    void report_setup(double b, std::initializer_list<double> parallels, double latitude,
                      std::string_view label = {}) const;

    const Report* report_ = nullptr;
    double a_ = 0, es_ = 0, e_ = 0;
    double lon0_ = 0, fe_ = 0, fn_ = 0;

private:
    const char* title_;
};

}  // namespace orvalis::engine
