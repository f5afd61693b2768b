#pragma once

#include "systems/selection.h"

namespace orvalis::files {

// The parameter panels' selections are those of the systems' description,
// under the names the converters and the window give them.
using systems::CodeAt;
using systems::DatumAt;
using systems::DatumCodeTable;
using systems::EntryOf;
using systems::EntryOfUtmZone;
using systems::GbZone;
using systems::GbZoneAt;
using systems::GetDatumCode;
using systems::GetSystemCode;
using systems::GetZone;
using systems::kDatumCode;
using systems::kSystemCode;
using systems::PanelDatum;
using systems::PanelSelection;
using systems::PanelSystem;
using systems::SystemAt;
using systems::SystemCodeTable;
using systems::UtmZoneAt;

}  // namespace orvalis::files
