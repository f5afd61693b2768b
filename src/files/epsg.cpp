/*
 * Converts between EPSG codes and panel selections by searching kEpsgCodes in both directions,
 * with the zone as the offset within a row.
 */
#include "files/epsg.h"

namespace orvalis::files {
namespace {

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

std::optional<PanelSelection> SelectionOfEpsg(int code)
{
    // For example, 32632 falls in the row from 32601, whose first zone is 1, so the zone is 1 + 31
    // = 32.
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
        // Rejects zones outside the row: ED50 zone 27 gives 23027, below 23028.
        if (code >= codes.first && code <= codes.last)
            return code;
    }
    return std::nullopt;
}

}  // namespace orvalis::files
