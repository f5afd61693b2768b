#pragma once

#include <string>

#include "files/panel.h"

namespace orvalis::files {

// The ESRI well-known text of an output panel's system, as GIS software writes
// it into a shapefile's .prj; empty when the panel selects no system.
std::string EsriWkt(const PanelSelection& output);

}  // namespace orvalis::files
