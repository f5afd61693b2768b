#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "systems/selection.h"

namespace orvalis::systems {

// A coordinate system as a file's well-known text declares it: one of the
// program's systems when the text is one of them, and the text's own name
// for it, for messages.
struct WktSystem {
    std::optional<PanelSelection> system;
    std::string name;
};

// Reads the WKT 1 a shapefile's .prj or GDAL gives, in the OGC flavour or in
// ESRI's. A system is one of ours by its EPSG code when the text gives one
// that kEpsgCodes has (AUTHORITY["EPSG",N], or WKT 2's ID["EPSG",N]), else by
// its parameters: a geographic system (degrees, Greenwich) or a Transverse
// Mercator in metres whose central meridian, scale, false easting and
// northing are those of Gauss-Boaga, UTM (north) or the Italy zone, on a
// datum of kDatums named as ESRI, OGC or the grids name it and on that
// datum's ellipsoid. Anything else, text that is no WKT included, is none.
WktSystem RecogniseWkt(std::string_view wkt);

}  // namespace orvalis::systems
