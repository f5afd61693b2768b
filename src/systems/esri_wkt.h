#pragma once

#include <string>

#include "systems/selection.h"

namespace orvalis::systems {

// The ESRI well-known text of a panel's system, as GIS software writes it
// into a shapefile's .prj; empty when the panel selects no system.
std::string EsriWkt(const PanelSelection& panel);

}  // namespace orvalis::systems
