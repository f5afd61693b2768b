#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/datum.h"
#include "engine/engine.h"

// The one description of the datums and coordinate systems Orvalis converts
// between: their codes in the conversion layer, their ellipsoids, what the
// grids take them for, their names in the program's lists, on the command line
// and in grid headers, their EPSG codes and their ESRI well-known text. Every
// layer reads them from here; a new datum is one row of kDatums, with rows of
// kEpsgCodes where the registry has codes for its systems.
namespace orvalis::systems {

// The systems, datums and Gauss-Boaga zones of the window's lists: an
// enumerator's value is its list entry, which is its row in kSystems or
// kDatums; None (-1) is a list without selection. The enumerators name the
// rows the program singles out (Gauss-Boaga is on ROMA40, a GeoJSON file is on
// WGS84, ...); a row of its own needs none.
enum class PanelSystem : int { None = -1, GaussBoaga = 0, Geographic = 1, Utm = 2, ItalyZone = 3 };
enum class PanelDatum : int { None = -1, Ed50 = 0, Roma40 = 1, Wgs84 = 2, Rdn2008 = 3, Etrs89 = 4 };
enum class GbZone : int { West = 0, East = 1 };  // zones 32 and 33

// The datums a grid can shift between, as far as the conversions are concerned.
enum class GridDatum {
    Roma40,
    Ed50,
    // ETRS89 and the frames taken equal to it in Italy: its realisations
    // ETRF89 (IGM95) and ETRF2000 (RDN2008), and WGS84.
    Etrs89,
};

// What a height on a datum is measured from: the ellipsoid (the satellite
// frames), or mean sea level (the classic Italian datums, levelled heights).
enum class HeightKind { Ellipsoidal, AboveSeaLevel };

// The engine's code of the GRS80 ellipsoid, without a datum shift of its own.
inline constexpr int kGrs80Ellipsoid = 8;

// A datum's geographic system in ESRI well-known text, as GDAL writes it
// (gdalsrsinfo -o wkt_esri EPSG:N): GEOGCS["gcs",DATUM["datum",SPHEROID[spheroid]],
// PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]]. A .prj declares
// the datum by the DATUM name.
struct EsriDatum {
    std::string_view gcs;
    std::string_view datum;
    std::string_view spheroid;
    // The start of the names of the datum's projected systems, and the UTM
    // zones as they spell them: "ED_1950" + "_UTM_Zone_" + "33N".
    std::string_view projected;
    std::string_view utm_zone;
};

struct DatumDescriptor {
    std::string_view name;  // as the lists and messages show it
    std::string_view key;   // in system names (geo:KEY, utm:33:KEY), any case
    // The conversion layer's datum code: the engine's own, or past its last
    // (20) for datums the engine does not know.
    int code;
    // The engine code whose ellipsoid the datum's coordinates are projected on.
    int ellipsoid;
    // The engine datum the routes carry its points on: datums the engine does
    // not know are taken equal to one it does.
    int route_datum;
    GridDatum grid;
    // The names an NTv2 header's SYSTEM_F or SYSTEM_T gives it, reduced to
    // upper-case letters and digits, separated by blanks.
    std::string_view grid_names;
    EsriDatum esri;
    HeightKind height;
    // The DATUM names of OGC well-known text, as GDAL writes them (gdalsrsinfo
    // -o wkt1 EPSG:N), separated by blanks.
    std::string_view ogc_datums;
};

// In the order of the window's datum list. RDN2008 (ETRF2000) and ETRS89 are
// on the GRS80 ellipsoid; without a grid they are taken equal to WGS84: in
// Italy they differ from it by well under a metre, inside the local
// corrections' own error. MONTEMAR is "Monte Mario", the origin of ROMA40,
// cut to the 8 characters of an NTv2 name.
// clang-format off
inline constexpr std::array kDatums = std::to_array<DatumDescriptor>({
    {"ED50", "ed50", engine::kEd50, engine::kEd50, engine::kEd50, GridDatum::Ed50, "ED50 ED1950",
     {"GCS_European_1950", "D_European_1950", R"("International_1924",6378388.0,297.0)", "ED_1950", "_UTM_Zone_"},
     HeightKind::AboveSeaLevel, "European_Datum_1950"},
    {"ROMA40", "roma40", engine::kRoma40, engine::kRoma40, engine::kRoma40, GridDatum::Roma40,
     "ROMA40 ROMA1940 MONTEMAR MONTEMARIO MMARIO",
     {"GCS_Monte_Mario", "D_Monte_Mario", R"("International_1924",6378388.0,297.0)", "Monte_Mario", "_UTM_Zone_"},
     HeightKind::AboveSeaLevel, "Monte_Mario"},
    {"WGS84", "wgs84", engine::kWgs84, engine::kWgs84, engine::kWgs84, GridDatum::Etrs89, "WGS84 WGS1984",
     {"GCS_WGS_1984", "D_WGS_1984", R"("WGS_1984",6378137.0,298.257223563)", "WGS_1984", "_UTM_Zone_"},
     HeightKind::Ellipsoidal, "WGS_1984"},
    {"RDN2008", "rdn2008", 21, kGrs80Ellipsoid, engine::kWgs84, GridDatum::Etrs89, "RDN2008 RDN08 ETRF2000 ETRF00",
     {"GCS_RDN2008", "D_Rete_Dinamica_Nazionale_2008", R"("GRS_1980",6378137.0,298.257222101)", "RDN2008",
      "_UTM_zone_"},
     HeightKind::Ellipsoidal, "Rete_Dinamica_Nazionale_2008"},
    {"ETRS89", "etrs89", 22, kGrs80Ellipsoid, engine::kWgs84, GridDatum::Etrs89,
     "ETRS89 ETRS1989 ETRF89 ETRF1989 IGM95 IGM1995",
     {"GCS_ETRS_1989", "D_ETRS_1989", R"("GRS_1980",6378137.0,298.257222101)", "ETRS_1989", "_UTM_Zone_"},
     HeightKind::Ellipsoidal, "European_Terrestrial_Reference_System_1989 Istituto_Geografico_Militaire_1995"},
});
// clang-format on

// Which zones a system has, and how it names them.
enum class Zones {
    None,
    GaussBoaga,  // 32 (West) and 33 (East)
    Utm,         // 1..60
};

struct SystemDescriptor {
    std::string_view key;  // in system names (KEY:DATUM, utm:ZONE:DATUM, gb:ZONE), any case
    int code;              // the conversion layer's projection code
    Zones zones;
    // The datum the system is always on (its list is then locked); None for any.
    PanelDatum datum;
};

// In the order of the window's system list. The Italy zone is the engine's
// Transverse Mercator (its code 9) with central meridian 12°E, scale 0.9985,
// false easting 7,000,000 m and false northing 0.
inline constexpr std::array kSystems = std::to_array<SystemDescriptor>({
    {"gb", engine::kGaussBoaga, Zones::GaussBoaga, PanelDatum::Roma40},
    {"geo", engine::kGeographic, Zones::None, PanelDatum::None},
    {"utm", engine::kUtm, Zones::Utm, PanelDatum::None},
    {"italy", 9, Zones::None, PanelDatum::None},
});

// EPSG codes of the systems: codes `first` .. `last` are `system` on `datum`,
// the first of them in zone `first_zone` and each next one in the next zone
// (UTM), or with no zone (0, geographic).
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
// one a system is written with.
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

// The row of a selection; null for None.
constexpr const DatumDescriptor* Describe(PanelDatum datum)
{
    const int entry = EntryOf(datum);
    return entry >= 0 && entry < static_cast<int>(kDatums.size()) ? &kDatums[static_cast<std::size_t>(entry)] : nullptr;
}
constexpr const SystemDescriptor* Describe(PanelSystem system)
{
    const int entry = EntryOf(system);
    return entry >= 0 && entry < static_cast<int>(kSystems.size()) ? &kSystems[static_cast<std::size_t>(entry)]
                                                                   : nullptr;
}

// The row of a conversion-layer datum code; null for a code no row has.
constexpr const DatumDescriptor* DatumOfCode(int code)
{
    for (const DatumDescriptor& datum : kDatums)
        if (datum.code == code)
            return &datum;
    return nullptr;
}

// The conversion layer's code of a datum or system.
constexpr int CodeOf(PanelDatum datum)
{
    return Describe(datum)->code;
}
constexpr int CodeOf(PanelSystem system)
{
    return Describe(system)->code;
}

// The enumerators name the rows they stand for.
static_assert(Describe(PanelDatum::Ed50)->key == "ed50" && Describe(PanelDatum::Roma40)->key == "roma40" &&
              Describe(PanelDatum::Wgs84)->key == "wgs84" && Describe(PanelDatum::Rdn2008)->key == "rdn2008" &&
              Describe(PanelDatum::Etrs89)->key == "etrs89");
static_assert(Describe(PanelSystem::GaussBoaga)->key == "gb" && Describe(PanelSystem::Geographic)->key == "geo" &&
              Describe(PanelSystem::Utm)->key == "utm" && Describe(PanelSystem::ItalyZone)->key == "italy");

}  // namespace orvalis::systems
