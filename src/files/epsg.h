#pragma once

#include <array>
#include <optional>

#include "files/panel.h"

namespace orvalis::files {

// EPSG codes of the systems the panels select: codes `first` .. `last` are
// `system` on `datum`, the first of them in zone `first_zone` and each next
// one in the next zone (UTM), or with no zone (0, geographic).
struct EpsgCodes {
    int first;
    int last;
    PanelSystem system;
    PanelDatum datum;
    int first_zone;
};

// From the EPSG registry. Only ED50 and ETRS89 zones 28 to 38 and RDN2008
// zones 32 to 34 have codes of their own. Where the registry has two codes for
// one system, one per axis order, the easting-first one comes first: it is the
// one EpsgOf gives.
inline constexpr std::array kEpsgCodes = std::to_array<EpsgCodes>({
    {3003, 3003, PanelSystem::GaussBoaga, PanelDatum::Roma40, 32},  // Monte Mario / Italy zone 1
    {3004, 3004, PanelSystem::GaussBoaga, PanelDatum::Roma40, 33},  // Monte Mario / Italy zone 2
    {23028, 23038, PanelSystem::Utm, PanelDatum::Ed50, 28},         // ED50 / UTM zone 28N .. 38N
    {32601, 32660, PanelSystem::Utm, PanelDatum::Wgs84, 1},         // WGS 84 / UTM zone 1N .. 60N
    {4230, 4230, PanelSystem::Geographic, PanelDatum::Ed50, 0},     // ED50
    {4265, 4265, PanelSystem::Geographic, PanelDatum::Roma40, 0},   // Monte Mario
    {4326, 4326, PanelSystem::Geographic, PanelDatum::Wgs84, 0},    // WGS 84
    {7791, 7793, PanelSystem::Utm, PanelDatum::Rdn2008, 32},        // RDN2008 / UTM zone 32N .. 34N
    {6707, 6709, PanelSystem::Utm, PanelDatum::Rdn2008, 32},        // RDN2008 / UTM zone 32N .. 34N (N-E)
    {7794, 7794, PanelSystem::ItalyZone, PanelDatum::Rdn2008, 0},   // RDN2008 / Italy zone (E-N)
    {6875, 6875, PanelSystem::ItalyZone, PanelDatum::Rdn2008, 0},   // RDN2008 / Italy zone (N-E)
    {6706, 6706, PanelSystem::Geographic, PanelDatum::Rdn2008, 0},  // RDN2008
    {25828, 25838, PanelSystem::Utm, PanelDatum::Etrs89, 28},       // ETRS89 / UTM zone 28N .. 38N
    {4258, 4258, PanelSystem::Geographic, PanelDatum::Etrs89, 0},   // ETRS89
});

// The panel selection of an EPSG code; none for a code not in the table.
std::optional<PanelSelection> SelectionOfEpsg(int code);
// The EPSG code of a panel selection; none where the registry has no code
// for it (UTM on ROMA40, ED50 UTM outside zones 28..38, the Italy zone off
// RDN2008, no selection).
std::optional<int> EpsgOf(const PanelSelection& panel);

}  // namespace orvalis::files
