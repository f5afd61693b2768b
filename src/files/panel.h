#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orvalis::files {

// The systems, datums and Gauss-Boaga zones of a parameter panel, in the order
// of the window's lists: an enumerator's value is its list entry, and None (-1)
// is a list without selection. New entries go at the end.
enum class PanelSystem : int { None = -1, GaussBoaga = 0, Geographic = 1, Utm = 2, ItalyZone = 3 };
enum class PanelDatum : int { None = -1, Ed50 = 0, Roma40 = 1, Wgs84 = 2, Rdn2008 = 3, Etrs89 = 4 };
enum class GbZone : int { West = 0, East = 1 };  // zones 32 and 33

constexpr PanelSystem SystemAt(int entry)
{
    return static_cast<PanelSystem>(entry);
}
constexpr PanelDatum DatumAt(int entry)
{
    return static_cast<PanelDatum>(entry);
}
constexpr GbZone GbZoneAt(int entry)
{
    return static_cast<GbZone>(entry);
}
constexpr int EntryOf(PanelSystem system)
{
    return static_cast<int>(system);
}
constexpr int EntryOf(PanelDatum datum)
{
    return static_cast<int>(datum);
}
constexpr int EntryOf(GbZone zone)
{
    return static_cast<int>(zone);
}

// The UTM zone lists hold zones 1..60 in order.
constexpr int UtmZoneAt(int entry)
{
    return entry + 1;
}
constexpr int EntryOfUtmZone(int zone)
{
    return zone - 1;
}

// Projection and datum codes per list entry (m_aSystemCode, m_aDatumCode):
// the conversion layer's kGaussBoaga, kGeographic, kUtm, kItalyZone and
// kEd50, kRoma40, kWgs84, kRdn2008, kEtrs89.
using SystemCodeTable = std::array<std::int32_t, 4>;
using DatumCodeTable = std::array<std::int32_t, 5>;
inline constexpr SystemCodeTable kSystemCode = {31, 0, 1, 9};
inline constexpr DatumCodeTable kDatumCode = {4, 20, 12, 21, 22};

// The code of a list entry; -1 for no selection.
int CodeAt(std::span<const std::int32_t> table, int entry);

// One parameter panel as the window's lists select it. The zone that counts is
// the one of the selected system.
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

}  // namespace orvalis::files
