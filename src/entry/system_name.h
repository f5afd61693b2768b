#pragma once

#include <string_view>

#include "files/panel.h"

namespace orvalis::entry {

// A system by its name, as the panels' lists would select it:
//   gb:32, gb:west, gb:33, gb:east   Gauss-Boaga, whose datum is ROMA40
//   utm:ZONE:DATUM                   UTM, ZONE 1..60
//   geo:DATUM                        longitude and latitude in decimal degrees
// with DATUM ed50, roma40 or wgs84, letters in any case. Any other text raises
// std::invalid_argument saying what is wrong with it.
files::PanelSelection ParseSystem(std::string_view name);

}  // namespace orvalis::entry
