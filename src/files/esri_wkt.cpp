#include "files/esri_wkt.h"

#include <string_view>

namespace orvalis::files {
namespace {

// ESRI WKT as GDAL writes it (gdalsrsinfo -o wkt_esri EPSG:N, on one line):
// geographic ROMA40 4265, ED50 4230, WGS84 4326, RDN2008 6706, ETRS89 4258.
constexpr std::string_view kGcsRoma40 =
    R"(GEOGCS["GCS_Monte_Mario",DATUM["D_Monte_Mario",SPHEROID["International_1924",6378388.0,297.0]],)"
    R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";
constexpr std::string_view kGcsEd50 =
    R"(GEOGCS["GCS_European_1950",DATUM["D_European_1950",SPHEROID["International_1924",6378388.0,297.0]],)"
    R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";
constexpr std::string_view kGcsWgs84 =
    R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],)"
    R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";
constexpr std::string_view kGcsRdn2008 =
    R"(GEOGCS["GCS_RDN2008",DATUM["D_Rete_Dinamica_Nazionale_2008",SPHEROID["GRS_1980",6378137.0,298.257222101]],)"
    R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";
constexpr std::string_view kGcsEtrs89 =
    R"(GEOGCS["GCS_ETRS_1989",DATUM["D_ETRS_1989",SPHEROID["GRS_1980",6378137.0,298.257222101]],)"
    R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";

// A datum's geographic system and the prefix of its projected systems' names:
// EPSG 3003/3004 (Gauss-Boaga West/East), 230NN, 326NN, 779N and 258NN (UTM
// zone NN north on ED50, WGS84, RDN2008, ETRS89), 7794 (Italy zone on
// RDN2008). The systems without an EPSG code (UTM on ROMA40, the Italy zone
// off RDN2008) are named the same way.
struct DatumWkt {
    std::string_view gcs;
    std::string_view prefix;
    std::string_view utm_zone;  // as the prefix's own systems spell it
};

DatumWkt DatumWktOf(PanelDatum datum)
{
    switch (datum) {
        case PanelDatum::Roma40:
            return {kGcsRoma40, "Monte_Mario", "_UTM_Zone_"};
        case PanelDatum::Ed50:
            return {kGcsEd50, "ED_1950", "_UTM_Zone_"};
        case PanelDatum::Rdn2008:
            return {kGcsRdn2008, "RDN2008", "_UTM_zone_"};
        case PanelDatum::Etrs89:
            return {kGcsEtrs89, "ETRS_1989", "_UTM_Zone_"};
        case PanelDatum::Wgs84:
        case PanelDatum::None:
            break;
    }
    return {kGcsWgs84, "WGS_1984", "_UTM_Zone_"};
}

std::string TransverseMercator(std::string_view name, std::string_view gcs, std::string_view false_easting,
                               int central_meridian, std::string_view scale = "0.9996")
{
    return "PROJCS[\"" + std::string(name) + "\"," + std::string(gcs) +
           R"(,PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",)" + std::string(false_easting) +
           R"(],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",)" + std::to_string(central_meridian) +
           R"(.0],PARAMETER["Scale_Factor",)" + std::string(scale) +
           R"(],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])";
}

}  // namespace

std::string EsriWkt(const PanelSelection& output)
{
    if (output.datum == PanelDatum::None && output.system != PanelSystem::GaussBoaga)
        return {};
    const DatumWkt datum = DatumWktOf(output.datum);
    switch (output.system) {
        case PanelSystem::GaussBoaga:
            return output.gb_zone == GbZone::West ? TransverseMercator("Monte_Mario_Italy_1", kGcsRoma40, "1500000.0", 9)
                                                  : TransverseMercator("Monte_Mario_Italy_2", kGcsRoma40, "2520000.0", 15);
        case PanelSystem::Geographic:
            return std::string(datum.gcs);
        case PanelSystem::Utm: {
            const std::string name =
                std::string(datum.prefix) + std::string(datum.utm_zone) + std::to_string(output.utm_zone) + "N";
            return TransverseMercator(name, datum.gcs, "500000.0", 6 * output.utm_zone - 183);
        }
        case PanelSystem::ItalyZone:
            return TransverseMercator(std::string(datum.prefix) + "_Italy_zone_(E-N)", datum.gcs, "7000000.0", 12,
                                      "0.9985");
        case PanelSystem::None:
            break;
    }
    return {};
}

}  // namespace orvalis::files
