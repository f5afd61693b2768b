/*
 * Translates panel selections into zones, conversion-layer codes and EPSG codes, and EPSG codes
 * back into selections. Both EPSG directions scan the same table and count zones from a row's
 * first code, so GetZone's numbering must agree with the table's first_zone column.
 */
#include "systems/selection.h"

namespace orvalis::systems {
namespace {

constexpr int kFirstGbZone = 32;  // entry West

PanelSelection SelectionOf(const EpsgCodes& codes, int zone)
{
    PanelSelection panel{.system = codes.system, .datum = codes.datum};
    if (codes.system == PanelSystem::GaussBoaga)
        panel.gb_zone = zone == 33 ? GbZone::East : GbZone::West;
    else if (codes.system == PanelSystem::Utm)
        panel.utm_zone = zone;
    return panel;
}

}  // namespace

int CodeAt(std::span<const std::int32_t> table, int entry)
{
    // None is -1, so the sign must be tested before the cast to an unsigned index.
    return entry >= 0 && entry < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(entry)] : -1;
}

int GetZone(const PanelSelection& panel)
{
    const SystemDescriptor* system = Describe(panel.system);
    switch (system != nullptr ? system->zones : Zones::None) {
        case Zones::GaussBoaga:
            return EntryOf(panel.gb_zone) + kFirstGbZone;
        case Zones::Utm:
            return panel.utm_zone;
        case Zones::None:
            break;
    }
    return 0;
}

int GetSystemCode(const PanelSelection& panel)
{
    return CodeAt(kSystemCode, EntryOf(panel.system));
}

int GetDatumCode(const PanelSelection& panel)
{
    return CodeAt(kDatumCode, EntryOf(panel.datum));
}

std::optional<PanelSelection> SelectionOfEpsg(int code)
{
    for (const EpsgCodes& codes : kEpsgCodes)
        if (code >= codes.first && code <= codes.last)
            return SelectionOf(codes, codes.first_zone + (code - codes.first));
    return std::nullopt;
}

std::optional<int> EpsgOf(const PanelSelection& panel)
{
    const int zone = GetZone(panel);
    for (const EpsgCodes& codes : kEpsgCodes) {
        if (codes.system != panel.system || codes.datum != panel.datum)
            continue;
        const int code = codes.first + (zone - codes.first_zone);
        // Zone 20 on ED50 gives 23028 + (20 - 28) = 23020, outside the row, so it has no code. The
        // scan goes on because Gauss-Boaga has one row per zone. The earlier of two matching rows
        // wins: RDN2008 zone 33 gives 7792, not 6708.
        if (code >= codes.first && code <= codes.last)
            return code;
    }
    return std::nullopt;
}

}  // namespace orvalis::systems
