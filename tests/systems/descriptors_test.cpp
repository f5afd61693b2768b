// The description of the datums and systems: what each row must be for every
// layer that reads it, and the ESRI WKT against GDAL's own.
#include "systems/descriptors.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/units.h"
#include "systems/esri_wkt.h"
#include "systems/names.h"
#include "systems/selection.h"

namespace orvalis::systems {
namespace {

// What each datum is, typed from the conventions the program follows: the
// window's datum codes (4 ED50, 20 ROMA40, 12 WGS84; RDN2008 21 and ETRS89 22
// past the engine's last), GRS80 (the engine's ellipsoid 8) under the two
// ETRS89 frames, carried as WGS84 by the routes, ETRS89 for the grids; heights
// above sea level on the classic datums, ellipsoidal on the satellite frames.
struct DatumCase {
    PanelDatum datum;
    std::string_view name;
    int code;
    int ellipsoid;
    int route_datum;
    GridDatum grid;
    HeightKind height;
};
constexpr DatumCase kDatumCases[] = {
    {PanelDatum::Ed50, "ED50", 4, 4, 4, GridDatum::Ed50, HeightKind::AboveSeaLevel},
    {PanelDatum::Roma40, "ROMA40", 20, 20, 20, GridDatum::Roma40, HeightKind::AboveSeaLevel},
    {PanelDatum::Wgs84, "WGS84", 12, 12, 12, GridDatum::Etrs89, HeightKind::Ellipsoidal},
    {PanelDatum::Rdn2008, "RDN2008", 21, 8, 12, GridDatum::Etrs89, HeightKind::Ellipsoidal},
    {PanelDatum::Etrs89, "ETRS89", 22, 8, 12, GridDatum::Etrs89, HeightKind::Ellipsoidal},
};

TEST(Descriptors, EachDatumAsTheLayersTakeIt)
{
    ASSERT_EQ(std::size(kDatumCases), kDatums.size());
    for (const DatumCase& c : kDatumCases) {
        const DatumDescriptor& row = *Describe(c.datum);
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(row.code, c.code) << c.name;
        EXPECT_EQ(row.ellipsoid, c.ellipsoid) << c.name;
        EXPECT_EQ(row.route_datum, c.route_datum) << c.name;
        EXPECT_EQ(row.grid, c.grid) << c.name;
        EXPECT_EQ(row.height, c.height) << c.name;
        EXPECT_EQ(DatumOfCode(c.code), &row) << c.name;
    }
    EXPECT_EQ(DatumOfCode(0), nullptr);
    EXPECT_EQ(Describe(PanelDatum::None), nullptr);
    EXPECT_EQ(Describe(PanelSystem::None), nullptr);
}

// What a new row must keep for the parsers and the code tables to stay
// unambiguous, and for its ellipsoid to be the one its WKT declares.
TEST(Descriptors, RowsAreDistinctAndConsistent)
{
    std::set<std::string_view> names, keys, grid_names;
    std::set<int> codes;
    for (const DatumDescriptor& row : kDatums) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        EXPECT_TRUE(codes.insert(row.code).second) << row.name;
        for (const char c : row.key)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << row.key;
        std::string_view rest = row.grid_names;
        while (!rest.empty()) {
            const std::size_t blank = rest.find(' ');
            EXPECT_TRUE(grid_names.insert(rest.substr(0, blank)).second) << rest.substr(0, blank);
            rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
        }
        // A datum the engine does not know is carried on one it does.
        EXPECT_NE(DatumOfCode(row.route_datum), nullptr) << row.name;
        EXPECT_EQ(DatumOfCode(row.route_datum)->route_datum, row.route_datum) << row.name;

        // "International_1924",6378388.0,297.0: semi-major axis and inverse flattening.
        double major = 0, inverse_flattening = 0;
        const std::string spheroid(row.esri.spheroid);
        ASSERT_EQ(std::sscanf(spheroid.c_str() + spheroid.find(',') + 1, "%lf,%lf", &major, &inverse_flattening), 2)
            << spheroid;
        const engine::Report report;
        const std::array<double, 15> none{};
        double a = 0, b = 0, radius = 0;
        engine::spheroidz(report, row.ellipsoid, none, a, b, radius);
        EXPECT_EQ(a, major) << row.name;
        EXPECT_NEAR(a / (a - b), inverse_flattening, 1e-5) << row.name;
    }
    std::set<std::string_view> system_keys;
    for (const SystemDescriptor& row : kSystems)
        EXPECT_TRUE(system_keys.insert(row.key).second) << row.key;
}

// The window's codes, as its lists give them (GB 31, geographic 0, UTM 1 and
// the Italy zone on the engine's Transverse Mercator, 9).
TEST(Descriptors, CodeTablesOfTheLists)
{
    EXPECT_EQ(kSystemCode, (SystemCodeTable{31, 0, 1, 9}));
    EXPECT_EQ(kDatumCode, (DatumCodeTable{4, 20, 12, 21, 22}));
}

// gdalsrsinfo -o wkt_esri EPSG:N on one line: the blanks between its
// elements removed (no name holds one).
std::string GdalEsriWkt(int code)
{
    const std::string command = ORVALIS_GDALSRSINFO " -o wkt_esri EPSG:" + std::to_string(code);
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string wkt;
    if (pipe == nullptr)
        return wkt;
    for (int c = std::fgetc(pipe.get()); c != EOF; c = std::fgetc(pipe.get()))
        if (c != ' ' && c != '\n')
            wkt += static_cast<char>(c);
    return wkt;
}

// Every EPSG code a system is written with (the easting-first ones: ESRI WKT
// has no axis order), at the ends and in the middle of each range.
TEST(EsriWkt, AsGdalWritesIt)
{
    for (const EpsgCodes& codes : kEpsgCodes) {
        for (const int code : {codes.first, (codes.first + codes.last) / 2, codes.last}) {
            const PanelSelection panel = *SelectionOfEpsg(code);
            if (EpsgOf(panel) != code)
                continue;
            EXPECT_EQ(EsriWkt(panel), GdalEsriWkt(code)) << code;
        }
    }
}

TEST(EsriWkt, SystemsWithoutEpsgCodeAreNamedTheSameWay)
{
    EXPECT_EQ(EsriWkt(ParseSystem("utm:33:roma40")),
              R"(PROJCS["Monte_Mario_UTM_Zone_33N",GEOGCS["GCS_Monte_Mario",DATUM["D_Monte_Mario",)"
              R"(SPHEROID["International_1924",6378388.0,297.0]],PRIMEM["Greenwich",0.0],)"
              R"(UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
              R"(PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],)"
              R"(PARAMETER["Central_Meridian",15.0],PARAMETER["Scale_Factor",0.9996],)"
              R"(PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])");
    EXPECT_EQ(EsriWkt(ParseSystem("italy:etrs89")),
              R"wkt(PROJCS["ETRS_1989_Italy_zone_(E-N)",GEOGCS["GCS_ETRS_1989",DATUM["D_ETRS_1989",)wkt"
              R"(SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],)"
              R"(UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
              R"(PARAMETER["False_Easting",7000000.0],PARAMETER["False_Northing",0.0],)"
              R"(PARAMETER["Central_Meridian",12.0],PARAMETER["Scale_Factor",0.9985],)"
              R"(PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])");
    EXPECT_EQ(EsriWkt(PanelSelection{}), "");
    EXPECT_EQ(EsriWkt({.system = PanelSystem::Utm, .datum = PanelDatum::None}), "");
}

}  // namespace
}  // namespace orvalis::systems
