#pragma once

#include <string>
#include <string_view>

#include "files/panel.h"

namespace orvalis::entry {

// A system by its name, as the panels' lists would select it:
//   gb:32, gb:west, gb:33, gb:east   Gauss-Boaga, whose datum is ROMA40
//   utm:ZONE:DATUM                   UTM, ZONE 1..60
//   geo:DATUM                        longitude and latitude in decimal degrees
//   italy:DATUM                      the Italy zone (Transverse Mercator, 12°E)
//   EPSG:CODE                        a code of files/epsg.h
// with DATUM ed50, roma40, wgs84, rdn2008 or etrs89, letters in any case. Any other text raises
// std::invalid_argument saying what is wrong with it. An EPSG code names only
// the system: coordinates stay easting then northing, longitude then
// latitude, whatever axis order the EPSG definition gives.
files::PanelSelection ParseSystem(std::string_view name);

// The name ParseSystem reads back as the same panel: gb:32, gb:33,
// utm:ZONE:DATUM, geo:DATUM, italy:DATUM (lower case); "" for no system.
std::string SystemName(const files::PanelSelection& panel);

// The EPSG codes ParseSystem knows, as "EPSG:3003, EPSG:3004, EPSG:23028..23038, ...".
std::string EpsgNames();

}  // namespace orvalis::entry
