#include "systems/esri_wkt.h"

#include <string_view>

namespace orvalis::systems {
namespace {

std::string GeographicSystem(const EsriDatum& datum)
{
    return "GEOGCS[\"" + std::string(datum.gcs) + "\",DATUM[\"" + std::string(datum.datum) + "\",SPHEROID[" +
           std::string(datum.spheroid) + R"(]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";
}

std::string TransverseMercator(std::string_view name, const EsriDatum& datum, std::string_view false_easting,
                               int central_meridian, std::string_view scale = "0.9996")
{
    return "PROJCS[\"" + std::string(name) + "\"," + GeographicSystem(datum) +
           R"(,PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",)" + std::string(false_easting) +
           R"(],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",)" + std::to_string(central_meridian) +
           R"(.0],PARAMETER["Scale_Factor",)" + std::string(scale) +
           R"(],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])";
}

}  // namespace

// As gdalsrsinfo -o wkt_esri EPSG:N writes them: 3003/3004 (Gauss-Boaga
// West/East), 230NN, 326NN, 779N and 258NN (UTM zone NN north on ED50, WGS84,
// RDN2008, ETRS89), 7794 (Italy zone on RDN2008). The systems without an EPSG
// code (UTM on ROMA40, the Italy zone off RDN2008) are named the same way.
std::string EsriWkt(const PanelSelection& panel)
{
    const SystemDescriptor* system = Describe(panel.system);
    const DatumDescriptor* datum =
        Describe(system != nullptr && system->datum != PanelDatum::None ? system->datum : panel.datum);
    if (system == nullptr || datum == nullptr)
        return {};
    const EsriDatum& esri = datum->esri;
    switch (panel.system) {
        case PanelSystem::GaussBoaga:
            return panel.gb_zone == GbZone::West ? TransverseMercator("Monte_Mario_Italy_1", esri, "1500000.0", 9)
                                                 : TransverseMercator("Monte_Mario_Italy_2", esri, "2520000.0", 15);
        case PanelSystem::Geographic:
            return GeographicSystem(esri);
        case PanelSystem::Utm: {
            const std::string name =
                std::string(esri.projected) + std::string(esri.utm_zone) + std::to_string(panel.utm_zone) + "N";
            return TransverseMercator(name, esri, "500000.0", 6 * panel.utm_zone - 183);
        }
        case PanelSystem::ItalyZone:
            return TransverseMercator(std::string(esri.projected) + "_Italy_zone_(E-N)", esri, "7000000.0", 12,
                                      "0.9985");
        case PanelSystem::None:
            break;
    }
    return {};
}

}  // namespace orvalis::systems
