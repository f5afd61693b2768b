#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "systems/descriptors.h"

namespace orvalis::systems {

// The UTM zone lists hold zones 1..60 in order.
constexpr int UtmZoneAt(int entry)
{
    return entry + 1;
}
constexpr int EntryOfUtmZone(int zone)
{
    return zone - 1;
}

// Projection and datum codes per list entry (m_aSystemCode, m_aDatumCode).
using SystemCodeTable = std::array<std::int32_t, kSystems.size()>;
using DatumCodeTable = std::array<std::int32_t, kDatums.size()>;
inline constexpr SystemCodeTable kSystemCode = [] {
    SystemCodeTable codes{};
    for (std::size_t i = 0; i < kSystems.size(); ++i)
        codes[i] = kSystems[i].code;
    return codes;
}();
inline constexpr DatumCodeTable kDatumCode = [] {
    DatumCodeTable codes{};
    for (std::size_t i = 0; i < kDatums.size(); ++i)
        codes[i] = kDatums[i].code;
    return codes;
}();

// The code of a list entry; -1 for no selection.
int CodeAt(std::span<const std::int32_t> table, int entry);

// One parameter panel as the window's lists select it, or a system name
// (systems/names.h) gives it. The zone that counts is the one of the selected
// system.
struct PanelSelection {
    PanelSystem system = PanelSystem::None;
    GbZone gb_zone = GbZone::West;
    int utm_zone = 33;  // 1..60
    PanelDatum datum = PanelDatum::None;
};

// The zone a panel gives: Gauss-Boaga 32 or 33, the UTM zone, else 0.
int GetZone(const PanelSelection& panel);
// Projection and datum code of a panel's selections; -1 for no selection.
int GetSystemCode(const PanelSelection& panel);
int GetDatumCode(const PanelSelection& panel);

// The panel selection of an EPSG code; none for a code not in kEpsgCodes.
std::optional<PanelSelection> SelectionOfEpsg(int code);
// The EPSG code of a panel selection; none where the registry has no code
// for it (UTM on ROMA40, ED50 UTM outside zones 28..38, the Italy zone off
// RDN2008, no selection).
std::optional<int> EpsgOf(const PanelSelection& panel);

}  // namespace orvalis::systems
