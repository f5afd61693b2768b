#include "files/esri_wkt.h"

#include <string_view>

namespace orvalis::files {
namespace {

// ESRI WKT as GDAL writes it (gdalsrsinfo -o wkt_esri EPSG:N, on one line):
// geographic ROMA40 4265, ED50 4230, WGS84 4326.
constexpr std::string_view kGcsRoma40 =
    R"(GEOGCS["GCS_Monte_Mario",DATUM["D_Monte_Mario",SPHEROID["International_1924",6378388.0,297.0]],)"
    R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";
constexpr std::string_view kGcsEd50 =
    R"(GEOGCS["GCS_European_1950",DATUM["D_European_1950",SPHEROID["International_1924",6378388.0,297.0]],)"
    R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";
constexpr std::string_view kGcsWgs84 =
    R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],)"
    R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";

// The PROJCS names of EPSG 3003/3004 (Gauss-Boaga West/East), 230NN and
// 326NN (UTM zone NN north on ED50 and WGS84); UTM on ROMA40 has no EPSG
// code and is named the same way.
constexpr std::string_view kRoma40Prefix = "Monte_Mario";
constexpr std::string_view kEd50Prefix = "ED_1950";
constexpr std::string_view kWgs84Prefix = "WGS_1984";

std::string TransverseMercator(std::string_view name, std::string_view gcs, std::string_view false_easting,
                               int central_meridian)
{
    return "PROJCS[\"" + std::string(name) + "\"," + std::string(gcs) +
           R"(,PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",)" + std::string(false_easting) +
           R"(],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",)" + std::to_string(central_meridian) +
           R"(.0],PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])";
}

}  // namespace

std::string EsriWkt(const PanelSelection& output)
{
    const std::string_view gcs = output.datum == PanelDatum::Roma40 ? kGcsRoma40
                                 : output.datum == PanelDatum::Ed50 ? kGcsEd50
                                                                    : kGcsWgs84;
    switch (output.system) {
        case PanelSystem::GaussBoaga:
            return output.gb_zone == GbZone::West ? TransverseMercator("Monte_Mario_Italy_1", kGcsRoma40, "1500000.0", 9)
                                                  : TransverseMercator("Monte_Mario_Italy_2", kGcsRoma40, "2520000.0", 15);
        case PanelSystem::Geographic:
            return output.datum == PanelDatum::None ? std::string() : std::string(gcs);
        case PanelSystem::Utm: {
            if (output.datum == PanelDatum::None)
                return {};
            const std::string_view prefix = output.datum == PanelDatum::Roma40 ? kRoma40Prefix
                                            : output.datum == PanelDatum::Ed50 ? kEd50Prefix
                                                                               : kWgs84Prefix;
            const std::string name = std::string(prefix) + "_UTM_Zone_" + std::to_string(output.utm_zone) + "N";
            return TransverseMercator(name, gcs, "500000.0", 6 * output.utm_zone - 183);
        }
        case PanelSystem::None:
            break;
    }
    return {};
}

}  // namespace orvalis::files
