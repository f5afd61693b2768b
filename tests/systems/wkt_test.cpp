#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "systems/names.h"
#include "systems/wkt.h"

namespace orvalis::systems {
namespace {

// gdalsrsinfo -o FORMAT EPSG:N, as GDAL writes it into a .prj or hands it out.
std::string Gdalsrsinfo(const std::string& format, int code)
{
    const std::string command = ORVALIS_GDALSRSINFO " -o " + format + " EPSG:" + std::to_string(code);
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (pipe == nullptr)
        return text;
    for (int c = std::fgetc(pipe.get()); c != EOF; c = std::fgetc(pipe.get()))
        text += static_cast<char>(c);
    return text;
}

// The system a text is recognised as, by name; "" for none.
std::string Recognised(const std::string& wkt)
{
    const std::optional<PanelSelection> system = RecogniseWkt(wkt).system;
    return system ? SystemName(*system) : "";
}

struct DeclaredCase {
    int code;
    const char* system;  // "" where the system is none of ours
};

// What each EPSG system is, by the registry's own definition.
constexpr DeclaredCase kCases[] = {
    {3003, "gb:32"},             // Monte Mario / Italy zone 1
    {3004, "gb:33"},             // Monte Mario / Italy zone 2
    {23032, "utm:32:ed50"},      // ED50 / UTM zone 32N
    {23033, "utm:33:ed50"},      // ED50 / UTM zone 33N
    {23034, "utm:34:ed50"},      // ED50 / UTM zone 34N
    {32632, "utm:32:wgs84"},     // WGS 84 / UTM zone 32N
    {32633, "utm:33:wgs84"},     // WGS 84 / UTM zone 33N
    {32634, "utm:34:wgs84"},     // WGS 84 / UTM zone 34N
    {7791, "utm:32:rdn2008"},    // RDN2008 / UTM zone 32N
    {6708, "utm:33:rdn2008"},    // RDN2008 / UTM zone 33N (N-E)
    {7793, "utm:34:rdn2008"},    // RDN2008 / UTM zone 34N
    {25832, "utm:32:etrs89"},    // ETRS89 / UTM zone 32N
    {25833, "utm:33:etrs89"},    // ETRS89 / UTM zone 33N
    {3065, "utm:33:etrs89"},     // IGM95 / UTM zone 33N: IGM95 is ETRS89's Italian realisation
    {7794, "italy:rdn2008"},     // RDN2008 / Italy zone (E-N)
    {6875, "italy:rdn2008"},     // RDN2008 / Italy zone (N-E)
    {4326, "geo:wgs84"},         // WGS 84
    {4258, "geo:etrs89"},        // ETRS89
    {4265, "geo:roma40"},        // Monte Mario
    {4230, "geo:ed50"},          // ED50
    {6706, "geo:rdn2008"},       // RDN2008
    {32733, ""},                 // WGS 84 / UTM zone 33S: southern
    {4806, ""},                  // Monte Mario (Rome): longitudes from Rome
    {3857, ""},                  // WGS 84 / Pseudo-Mercator
    {3035, ""},                  // ETRS89-extended / LAEA Europe
    {27700, ""},                 // OSGB36 / British National Grid
    {4267, ""},                  // NAD27
};

// `text` with every `from` replaced by `to`.
std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// OGC WKT 1 without its codes: each `, AUTHORITY["EPSG","N"]` taken out.
std::string WithoutCodes(std::string text)
{
    for (std::size_t at = text.find("AUTHORITY[\"EPSG\""); at != std::string::npos;
         at = text.find("AUTHORITY[\"EPSG\"", at)) {
        const std::size_t end = text.find(']', at) + 1;
        at = text.find_last_of(',', at);
        text.erase(at, end - at);
    }
    return text;
}

// The flavours GIS software writes: ESRI's (.prj by GDAL, QGIS, ArcGIS), OGC
// WKT 1 with its EPSG codes and without them, WKT 2.
TEST(RecogniseWkt, SystemsAsGdalWritesThem)
{
    for (const DeclaredCase& c : kCases) {
        const std::string ogc = Gdalsrsinfo("wkt1", c.code);
        ASSERT_NE(ogc.find("PROJCS"), ogc.find("GEOGCS")) << "gdalsrsinfo gave nothing for " << c.code;
        EXPECT_EQ(Recognised(Gdalsrsinfo("wkt_esri", c.code)), c.system) << "ESRI " << c.code;
        EXPECT_EQ(Recognised(ogc), c.system) << "OGC " << c.code;
        EXPECT_EQ(Recognised(WithoutCodes(ogc)), c.system) << "OGC without codes " << c.code;
    }
    EXPECT_EQ(Recognised(Gdalsrsinfo("wkt2_2019", 3004)), "gb:33");
    EXPECT_EQ(Recognised(Gdalsrsinfo("wkt2_2019", 6708)), "utm:33:rdn2008");
}

TEST(RecogniseWkt, NamesTheSystemAsTheTextDoes)
{
    EXPECT_EQ(RecogniseWkt(Gdalsrsinfo("wkt_esri", 3004)).name, "Monte_Mario_Italy_2");
    EXPECT_EQ(RecogniseWkt(Gdalsrsinfo("wkt1", 27700)).name, "OSGB36 / British National Grid");
}

// Texts typed as files come: a byte order mark and CR LF from a Windows
// editor, parameters in another order, parentheses, damaged text.
TEST(RecogniseWkt, TextsAsFilesHoldThem)
{
    const std::string gb_east =
        "PROJCS[\"Monte_Mario_Italy_2\",GEOGCS[\"GCS_Monte_Mario\",DATUM[\"D_Monte_Mario\","
        "SPHEROID[\"International_1924\",6378388.0,297.0]],PRIMEM[\"Greenwich\",0.0],"
        "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
        "PARAMETER[\"False_Easting\",2520000.0],PARAMETER[\"False_Northing\",0.0],"
        "PARAMETER[\"Central_Meridian\",15.0],PARAMETER[\"Scale_Factor\",0.9996],"
        "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";
    const struct {
        std::string text;
        const char* system;
    } cases[] = {
        {gb_east, "gb:33"},
        {"\xEF\xBB\xBF" + gb_east + "\r\n", "gb:33"},
        {Replaced(gb_east, "[", "("), ""},  // brackets opened, never closed
        {Replaced(Replaced(gb_east, "[", "("), "]", ")"), "gb:33"},
        // The zone's parameters on another datum: not Gauss-Boaga.
        {Replaced(gb_east, "Monte_Mario", "WGS_1984"), ""},
        // Gauss-Boaga West's false easting with East's meridian.
        {Replaced(gb_east, "2520000", "1500000"), ""},
        {Replaced(gb_east, R"(UNIT["Meter",1.0])", R"(UNIT["Foot_US",0.3048006096012192])"), ""},
        {Replaced(gb_east, "297.0", "298.257223563"), ""},  // another ellipsoid
        {gb_east.substr(0, gb_east.size() - 1), ""},
        {gb_east + "]", ""},
        {"", ""},
        {"EPSG:3004", ""},
        {std::string(100, '[') , ""},
        {"GEOGCS[\"x\",DATUM[\"D_European_1950\",SPHEROID[\"International_1924\",6378388,297]],"
         "PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.017453292519943295]]",
         "geo:ed50"},
        // An EPSG code the program knows decides, whatever the rest says.
        {R"(PROJCS["x",AUTHORITY["EPSG","3003"]])", "gb:32"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Recognised(c.text), c.system) << c.text;
    EXPECT_EQ(Recognised(std::string(100000, '[') + std::string(100000, ']')), "");
}

}  // namespace
}  // namespace orvalis::systems
