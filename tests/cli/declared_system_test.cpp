// The coordinate system an input declares (a shapefile's .prj, a GIS file's
// layers), as GDAL's tools write it: checked against --from, and taken by
// --from auto.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace orvalis::cli_test {
namespace {

// Two points in Gauss-Boaga East metres, near Rome; and in UTM zone 33.
constexpr std::string_view kPoints = "x,y,nome\n2312345.67,4641234.56,uno\n2315000,4645000,due\n";
constexpr std::string_view kUtmPoints = "x,y,nome\n292345.67,4641234.56,uno\n295000,4645000,due\n";

class DeclaredSystem : public Cli {
protected:
    // `path` made by ogr2ogr from the points, with `options` (-a_srs EPSG:N, -f ...).
    void Make(const std::string& path, const std::string& options, std::string_view points = kPoints)
    {
        WriteFile(Path("points.csv"), std::string(points));
        const std::string command = "ogr2ogr " + options + " -oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y " +
                                    Path(path) + " " + Path("points.csv") + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // gdalsrsinfo -o FORMAT EPSG:N written as the .prj `path`.
    void WritePrj(const std::string& path, const std::string& format, int code)
    {
        const std::string command =
            "gdalsrsinfo -o " + format + " EPSG:" + std::to_string(code) + " > " + Path(path) + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::vector<std::string> Listing() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(Path("")))
            if (!Contains(" stdin stdout stderr ", " " + entry.path().filename().string() + " "))
                files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        return files;
    }
};

// The case that was measured: a .prj of EPSG:3004 converted as West. Zone and
// datum both count; an old output stays as it was and nothing new is written.
TEST_F(DeclaredSystem, ContradictionIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        std::string input;
        std::string make;  // ogr2ogr's options
        int ogc_prj;       // 0, or the EPSG code of an OGC WKT .prj written over GDAL's
        std::string from;
        std::string declared;  // as the message names them, in English
        std::string chosen;
    };
    const Case cases[] = {
        {"east.shp", "-a_srs EPSG:3004", 0, "gb:west", "Gauss-Boaga East (EPSG:3004)", "Gauss-Boaga West (EPSG:3003)"},
        {"ogc.shp", "-a_srs EPSG:3004", 3004, "EPSG:3003", "Gauss-Boaga East (EPSG:3004)",
         "Gauss-Boaga West (EPSG:3003)"},
        {"east.gpkg", "-a_srs EPSG:3004", 0, "gb:32", "Gauss-Boaga East (EPSG:3004)", "Gauss-Boaga West (EPSG:3003)"},
        {"east.geojson", "-a_srs EPSG:3004", 0, "utm:33:ed50", "Gauss-Boaga East (EPSG:3004)",
         "UTM zone 33 ED50 (EPSG:23033)"},
        {"ed50.shp", "-a_srs EPSG:23033", 0, "utm:33:wgs84", "UTM zone 33 ED50 (EPSG:23033)",
         "UTM zone 33 WGS84 (EPSG:32633)"},
        {"zone32.gpkg", "-a_srs EPSG:32632", 0, "EPSG:32633", "UTM zone 32 WGS84 (EPSG:32632)",
         "UTM zone 33 WGS84 (EPSG:32633)"},
        {"rdn.shp", "-a_srs EPSG:6708", 0, "utm:33:etrs89", "UTM zone 33 RDN2008 (EPSG:7792)",
         "UTM zone 33 ETRS89 (EPSG:25833)"},
        {"italy.gpkg", "-a_srs EPSG:6875", 0, "utm:33:rdn2008", "Italy zone RDN2008 (EPSG:7794)",
         "UTM zone 33 RDN2008 (EPSG:7792)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Make(c.input, c.make);
        if (c.ogc_prj != 0)
            WritePrj(std::filesystem::path(c.input).replace_extension(".prj").string(), "wkt1", c.ogc_prj);
        WriteFile(Path("out.geojson"), "old output");
        const std::vector<std::string> before = Listing();
        const Result r = Run({"file", "--overwrite", "--from", c.from, "--to", "geo:wgs84", c.input, "out.geojson"});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(Contains(r.err, c.input + ": the file declares " + c.declared +
                                        ", but the chosen input system is " + c.chosen + "\n"))
            << r.err;
        EXPECT_EQ(ReadFile(Path("out.geojson")), "old output");
        EXPECT_EQ(Listing(), before);
    }
    const Result italian = Run({"file", "--lang", "it", "--from", "gb:west", "--to", "geo:wgs84", "east.shp", "o.shp"});
    EXPECT_EQ(italian.status, 1);
    EXPECT_TRUE(Contains(italian.err, "east.shp: il file dichiara Gauss-Boaga Est (EPSG:3004), ma il sistema di "
                                      "partenza scelto è Gauss-Boaga Ovest (EPSG:3003)\n"))
        << italian.err;
}

// The declared system under any of its names converts; so do inputs that
// declare nothing, or a system the program does not know.
TEST_F(DeclaredSystem, AgreeingOrUnknownDeclarationsConvert)
{
    struct Case {
        std::string input;
        std::string make;
        std::string from;
    };
    const Case cases[] = {
        {"east.shp", "-a_srs EPSG:3004", "gb:east"},
        {"east.gpkg", "-a_srs EPSG:3004", "EPSG:3004"},
        {"rdn.gpkg", "-a_srs EPSG:6708", "EPSG:7792"},
        {"rdn.shp", "-a_srs EPSG:6708", "utm:33:rdn2008"},
        {"etrs.gpkg", "-a_srs EPSG:25833", "utm:33:etrs89"},
        {"none.shp", "", "gb:east"},
        {"osgb.shp", "-a_srs EPSG:27700", "gb:east"},
        {"none.dxf", "-f DXF", "gb:east"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Make(c.input, c.make, c.from.starts_with("gb") || c.from == "EPSG:3004" ? kPoints : kUtmPoints);
        const Result r = Run({"file", "--overwrite", "--from", c.from, "--to", "geo:wgs84", c.input, "out.geojson"});
        EXPECT_EQ(r.status, 0) << r.err;
    }
    // A GeoJSON with no "crs" is WGS84 to GDAL, whatever it holds: that is no declaration of the file's.
    Make("plain.geojson", "");
    EXPECT_EQ(Run({"file", "--from", "gb:east", "--to", "geo:wgs84", "plain.geojson", "o.geojson"}).status, 0);
}

// --from auto converts as the declared system given by name does; an
// output's own declaration reads back as its system.
TEST_F(DeclaredSystem, AutoTakesTheDeclaredSystem)
{
    struct Case {
        std::string input;
        std::string make;
        std::string from;  // the system it declares, by name
    };
    const Case cases[] = {
        {"east.shp", "-a_srs EPSG:3004", "gb:east"},
        {"esri.shp", "-a_srs EPSG:3004", "gb:east"},  // .prj replaced by ESRI WKT below
        {"east.gpkg", "-a_srs EPSG:3004", "gb:east"},
        {"east.gml", "-a_srs EPSG:3004", "gb:east"},
        {"east.geojson", "-a_srs EPSG:3004", "gb:east"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Make(c.input, c.make);
        if (c.input == "esri.shp")
            WritePrj("esri.prj", "wkt_esri", 3004);
        const Result automatic =
            Run({"file", "--overwrite", "--from", "auto", "--to", "geo:wgs84", c.input, "auto.geojson"});
        ASSERT_EQ(automatic.status, 0) << automatic.err;
        EXPECT_EQ(Run({"file", "--overwrite", "--from", c.from, "--to", "geo:wgs84", c.input, "named.geojson"}).status,
                  0);
        EXPECT_EQ(ReadFile(Path("auto.geojson")), ReadFile(Path("named.geojson")));
    }
    // Written as Gauss-Boaga East (shapefile, GeoPackage), read back as it.
    for (const std::string output : {"back.shp", "back.gpkg"}) {
        SCOPED_TRACE(output);
        Make("rdn.gpkg", "-a_srs EPSG:7792", kUtmPoints);
        ASSERT_EQ(Run({"file", "--overwrite", "--from", "EPSG:7792", "--to", "gb:east", "rdn.gpkg", output}).status, 0);
        EXPECT_EQ(Run({"file", "--from", "gb:west", "--to", "geo:wgs84", output, "west.geojson"}).status, 1);
        const Result r = Run({"file", "--overwrite", "--from", "AUTO", "--to", "gb:east", output, "again.gpkg"});
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

// --from auto with nothing, or nothing known, declared: refused, nothing written.
TEST_F(DeclaredSystem, AutoRefusesWhatDeclaresNoKnownSystem)
{
    WriteFile(Path("points.csv"), std::string(kPoints).substr(std::string(kPoints).find('\n') + 1));
    Make("none.shp", "");
    Make("osgb.shp", "-a_srs EPSG:27700");
    Make("osgb.gpkg", "-a_srs EPSG:27700");
    Make("plain.geojson", "");
    struct Case {
        std::string input;
        std::string message;
    };
    const Case cases[] = {
        {"points.csv", "points.csv: the file declares no coordinate system: choose the input system\n"},
        {"none.shp", "none.shp: the file declares no coordinate system: choose the input system\n"},
        {"osgb.shp",
         "osgb.shp: the file declares a coordinate system the program does not know (British_National_Grid): "
         "choose the input system\n"},
        {"osgb.gpkg",
         "osgb.gpkg: the file declares a coordinate system the program does not know (OSGB36 / British National "
         "Grid): choose the input system\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::vector<std::string> before = Listing();
        const Result r = Run({"file", "--from", "auto", "--to", "geo:wgs84", c.input, "out.geojson"});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(Contains(r.err, c.message)) << r.err;
        EXPECT_EQ(Listing(), before);
    }
    // A GeoJSON without "crs" is WGS84 by the format's definition.
    EXPECT_EQ(Run({"file", "--from", "auto", "--to", "gb:east", "plain.geojson", "plain.csv"}).status, 1);
    // Of many inputs, each with its own system; the refused one is reported and the run goes on.
    Make("east.shp", "-a_srs EPSG:3004");
    Make("east.gpkg", "-a_srs EPSG:3004");
    std::filesystem::create_directory(Path("out"));
    const Result r = Run({"file", "--from", "auto", "--to", "geo:wgs84", "--output-dir", "out", "east.shp",
                          "points.csv", "east.gpkg"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.err, "1 of 3 files not converted: points.csv")) << r.err;
    EXPECT_TRUE(std::filesystem::exists(Path("out/east.shp")));
    EXPECT_TRUE(std::filesystem::exists(Path("out/east.gpkg")));
}

}  // namespace
}  // namespace orvalis::cli_test
