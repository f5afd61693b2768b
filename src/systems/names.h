#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "systems/selection.h"

// The names of the systems and datums, as every front end and the grid files
// give them: the one parser of them.
namespace orvalis::systems {

// A system by its name, as the panels' lists would select it:
//   gb:32, gb:west, gb:33, gb:east   Gauss-Boaga, whose datum is ROMA40
//   utm:ZONE:DATUM                   UTM, ZONE 1..60
//   geo:DATUM                        longitude and latitude in decimal degrees
//   italy:DATUM                      the Italy zone (Transverse Mercator, 12°E)
//   EPSG:CODE                        a code of kEpsgCodes
// with DATUM a key of kDatums, letters in any case. Any other text raises
// a text::TextError (a std::invalid_argument) saying what is wrong with it. An EPSG code names only
// the system: coordinates stay easting then northing, longitude then
// latitude, whatever axis order the EPSG definition gives.
PanelSelection ParseSystem(std::string_view name);

// The name ParseSystem reads back as the same panel: gb:32, gb:33,
// utm:ZONE:KEY, geo:KEY, italy:KEY (lower case); "" for no system.
std::string SystemName(const PanelSelection& panel);

// A system as messages name it, in the language of the offset
// (text/string_table.h), with its EPSG code where it has one: "Gauss-Boaga
// Est (EPSG:3004)", "UTM zone 33 ED50 (EPSG:23033)"; "" for no system.
std::string SystemTitle(const PanelSelection& panel, int language);

// A datum by its key (ed50, roma40, ...), any case; none for another name.
std::optional<PanelDatum> DatumNamed(std::string_view key);

// The keys of the datums, as "ed50, roma40, wgs84, rdn2008 or etrs89".
std::string DatumKeys();

// The EPSG codes ParseSystem knows, as "EPSG:3003, EPSG:3004, EPSG:23028..23038, ...".
std::string EpsgNames();

// The datum an NTv2 SYSTEM_F or SYSTEM_T name stands for, ignoring case,
// spaces and punctuation ("ROMA 40", "Roma40", "ED-50"); none for a name of
// no row of kDatums.
std::optional<GridDatum> DatumOfGridName(std::string_view name);

}  // namespace orvalis::systems
