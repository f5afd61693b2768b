// GIS vector files through orvalis-cli file: each format made with ogr2ogr
// from a small GeoJSON, converted, and read back with GDAL: layers, feature
// counts, attributes and coordinate system intact, every vertex equal to what
// orvalis-cli point gives for it, Z kept where asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "cli_runner.h"

namespace orvalis::cli_test {
namespace {

// A point, a line, a polygon with a hole, a multipolygon and a line with Z,
// with accented texts, in Gauss-Boaga East metres around Rome ...
constexpr std::string_view kGaussBoaga = R"({"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {"nome": "Città di Castello", "quota": 288.5, "n": 1},
 "geometry": {"type": "Point", "coordinates": [2312345.67, 4641234.56]}},
{"type": "Feature", "properties": {"nome": "Perché sì", "quota": 10.25, "n": 2},
 "geometry": {"type": "LineString", "coordinates": [[2310000.0, 4640000.0], [2311000.5, 4641000.5], [2312500.0, 4640500.0]]}},
{"type": "Feature", "properties": {"nome": "Àrea con buco", "quota": -3.0, "n": 3},
 "geometry": {"type": "Polygon", "coordinates": [
   [[2300000.0, 4630000.0], [2304000.0, 4630000.0], [2304000.0, 4634000.0], [2300000.0, 4634000.0], [2300000.0, 4630000.0]],
   [[2301000.0, 4631000.0], [2301000.0, 4632000.0], [2302000.0, 4632000.0], [2301000.0, 4631000.0]]]}},
{"type": "Feature", "properties": {"nome": "Isole", "quota": 0.0, "n": 4},
 "geometry": {"type": "MultiPolygon", "coordinates": [
   [[[2320000.0, 4650000.0], [2321000.0, 4650000.0], [2321000.0, 4651000.0], [2320000.0, 4650000.0]]],
   [[[2325000.0, 4655000.0], [2326000.0, 4655000.0], [2326000.0, 4656000.0], [2325000.0, 4655000.0]]]]}},
{"type": "Feature", "properties": {"nome": "Strada in quota", "quota": 512.0, "n": 5},
 "geometry": {"type": "LineString", "coordinates": [[2315000.0, 4645000.0, 100.5], [2316000.0, 4646000.0, 200.25]]}}
]})";

// ... the same shapes in longitude and latitude ...
constexpr std::string_view kGeographic = R"({"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {"name": "Città di Castello", "quota": 288.5, "n": 1},
 "geometry": {"type": "Point", "coordinates": [12.4923, 41.8903]}},
{"type": "Feature", "properties": {"name": "Perché sì", "quota": 10.25, "n": 2},
 "geometry": {"type": "LineString", "coordinates": [[12.49, 41.89], [12.5, 41.9], [12.51, 41.905]]}},
{"type": "Feature", "properties": {"name": "Àrea con buco", "quota": -3.0, "n": 3},
 "geometry": {"type": "Polygon", "coordinates": [
   [[12.40, 41.80], [12.44, 41.80], [12.44, 41.84], [12.40, 41.84], [12.40, 41.80]],
   [[12.41, 41.81], [12.41, 41.82], [12.42, 41.82], [12.41, 41.81]]]}},
{"type": "Feature", "properties": {"name": "Isole", "quota": 0.0, "n": 4},
 "geometry": {"type": "MultiPolygon", "coordinates": [
   [[[12.6, 42.0], [12.61, 42.0], [12.61, 42.01], [12.6, 42.0]]],
   [[[12.65, 42.05], [12.66, 42.05], [12.66, 42.06], [12.65, 42.05]]]]}},
{"type": "Feature", "properties": {"name": "Strada in quota", "quota": 512.0, "n": 5},
 "geometry": {"type": "LineString", "coordinates": [[12.55, 41.95, 100.5], [12.56, 41.96, 200.25]]}}
]})";

// ... and, for GPX, whose waypoints are points only, two waypoints.
constexpr std::string_view kWaypoints = R"({"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {"name": "Città di Castello", "quota": 288.5, "n": 1},
 "geometry": {"type": "Point", "coordinates": [12.4923, 41.8903]}},
{"type": "Feature", "properties": {"name": "Perché sì", "quota": 10.25, "n": 2},
 "geometry": {"type": "Point", "coordinates": [12.5, 41.9]}}
]})";

struct Vertex {
    double x, y, z;
};

// What GDAL reads from a file: per layer its coordinate system's EPSG code
// (0 for none) and its features as attribute texts and vertices.
struct Feature {
    std::vector<std::string> attributes;
    std::vector<Vertex> vertices;
};
struct Layer {
    int epsg = 0;
    std::vector<Feature> features;
};

class VertexCollector final : public OGRDefaultConstGeometryVisitor {
public:
    explicit VertexCollector(std::vector<Vertex>& vertices) : vertices_(vertices) {}
    using OGRDefaultConstGeometryVisitor::visit;
    void visit(const OGRPoint* point) override
    {
        if (!point->IsEmpty())
            vertices_.push_back({point->getX(), point->getY(), point->getZ()});
    }

private:
    std::vector<Vertex>& vertices_;
};

std::map<std::string, Layer> ReadBack(const std::string& path)
{
    GDALAllRegister();
    std::map<std::string, Layer> layers;
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    EXPECT_TRUE(dataset) << path;
    if (!dataset)
        return layers;
    for (OGRLayer* layer : dataset->GetLayers()) {
        Layer& read = layers[layer->GetName()];
        if (const OGRSpatialReference* reference = layer->GetSpatialRef()) {
            const char* code = reference->GetAuthorityCode(nullptr);
            read.epsg = code != nullptr ? std::atoi(code) : -1;
        }
        for (const auto& feature : *layer) {
            Feature f;
            for (int i = 0; i < feature->GetFieldCount(); ++i)
                f.attributes.push_back(std::string(feature->GetFieldDefnRef(i)->GetNameRef()) + "=" +
                                       feature->GetFieldAsString(i));
            for (int i = 0; i < feature->GetGeomFieldCount(); ++i) {
                VertexCollector collector(f.vertices);
                if (const OGRGeometry* geometry = feature->GetGeomFieldRef(i))
                    geometry->accept(&collector);
            }
            read.features.push_back(std::move(f));
        }
    }
    return layers;
}

class GisFormats : public Cli {
protected:
    // orvalis-cli point --no-round on every vertex of the input, in order.
    std::vector<Vertex> Expected(const std::vector<Vertex>& input, const std::string& from, const std::string& to)
    {
        std::ostringstream pairs;
        pairs.precision(17);
        for (const Vertex& v : input)
            pairs << v.x << ' ' << v.y << '\n';
        const Result r = Run({"point", "--no-round", "--from", from, "--to", to}, pairs.str());
        EXPECT_EQ(r.status, 0) << r.err;
        std::istringstream lines(r.out);
        std::vector<Vertex> expected;
        for (const Vertex& v : input) {
            Vertex e{0, 0, v.z};
            lines >> e.x >> e.y;
            expected.push_back(e);
        }
        return expected;
    }

    // The files of the test's folder, less those of the runs themselves.
    std::vector<std::filesystem::path> Listing() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(Path("")))
            if (!Contains(" stdin stdout stderr ", " " + entry.path().filename().string() + " "))
                files.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        return files;
    }

    void Make(const std::string& path, std::string_view geojson, const std::vector<std::string>& options)
    {
        WriteFile(Path("source.geojson"), std::string(geojson));
        std::string command = "ogr2ogr";
        for (const std::string& option : options)
            command += " " + option;
        command += " " + Path(path) + " " + Path("source.geojson") + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
};

TEST_F(GisFormats, EveryFormatKeepsAllButTheCoordinates)
{
    struct Case {
        std::string file;                  // made with ogr2ogr ...
        std::string_view source;           // ... from this GeoJSON
        std::vector<std::string> options;  // ... with these options
        std::string from, to;
        int epsg;          // of the output's layers (0: the format has none)
        double tolerance;  // of a vertex, in the output's units (the digits the format writes)
    };
    const std::vector<std::string> kLayer = {"-dim XYZ", "-nln punti"};
    // Declaring the system of the coordinates they hold.
    const std::vector<std::string> kGaussBoagaLayer = {"-dim XYZ", "-nln punti", "-a_srs EPSG:3004"};
    const Case cases[] = {
        {"in.gpkg", kGaussBoaga, kGaussBoagaLayer, "EPSG:3004", "EPSG:23033", 23033, 1e-6},
        {"in.fgb", kGaussBoaga, kGaussBoagaLayer, "gb:east", "utm:33:wgs84", 32633, 1e-6},
        {"in.gml", kGaussBoaga, kGaussBoagaLayer, "gb:east", "geo:roma40", 4265, 1e-11},
        {"in.dxf", kGaussBoaga, kLayer, "gb:east", "utm:33:ed50", 0, 1e-4},
        {"in.geojson", kGeographic, kLayer, "geo:ed50", "geo:wgs84", 4326, 1e-11},
        {"in.json", kGeographic, {"-f GeoJSON", "-dim XYZ", "-nln punti"}, "EPSG:4265", "EPSG:4326", 4326, 1e-11},
        {"in.kml", kGeographic, kLayer, "EPSG:4265", "EPSG:4326", 4326, 1e-11},
        {"in.gpx",
         kWaypoints,
         {"-f GPX", "-dsco GPX_USE_EXTENSIONS=YES", "-nln waypoints"},
         "geo:ed50",
         "EPSG:4326",
         4326,
         1e-11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Make(c.file, c.source, c.options);
        const std::string input_bytes = ReadFile(Path(c.file));
        const std::string output = "out" + std::filesystem::path(c.file).extension().string();
        // Heights between kinds pass unchanged here; through a geoid they are tested apart.
        const Result r = Run({"file", "--keep-heights", "--from", c.from, "--to", c.to, c.file, output});
        ASSERT_EQ(r.status, 0) << r.err;
        // The summary counts the features converted.
        EXPECT_TRUE(r.err.starts_with("orvalis-cli: Conversion completed: ") &&
                    (Contains(r.err, " features in ") || Contains(r.err, " feature in ")))
            << r.err;
        EXPECT_EQ(ReadFile(Path(c.file)), input_bytes);

        const std::map<std::string, Layer> in = ReadBack(Path(c.file));
        const std::map<std::string, Layer> out = ReadBack(Path(output));
        ASSERT_EQ(out.size(), in.size());
        std::size_t vertices = 0;
        for (const auto& [name, in_layer] : in) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(out.contains(name));
            const Layer& out_layer = out.at(name);
            ASSERT_EQ(out_layer.features.size(), in_layer.features.size());
            if (!in_layer.features.empty()) {
                EXPECT_EQ(out_layer.epsg, c.epsg);
            }
            // FlatGeobuf stores features in the order of a spatial index: matched by attributes.
            std::map<std::vector<std::string>, const Feature*> out_by_attributes;
            for (const Feature& f : out_layer.features)
                out_by_attributes[f.attributes] = &f;
            for (const Feature& f : in_layer.features) {
                ASSERT_TRUE(out_by_attributes.contains(f.attributes)) << f.attributes.front();
                const Feature& converted = *out_by_attributes.at(f.attributes);
                const std::vector<Vertex> expected = Expected(f.vertices, c.from, c.to);
                ASSERT_EQ(converted.vertices.size(), expected.size());
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    EXPECT_NEAR(converted.vertices[i].x, expected[i].x, c.tolerance) << i;
                    EXPECT_NEAR(converted.vertices[i].y, expected[i].y, c.tolerance) << i;
                    EXPECT_EQ(converted.vertices[i].z, expected[i].z) << i;
                }
                vertices += expected.size();
            }
        }
        EXPECT_GT(vertices, 0u);
    }
    // The accented texts went through: one attribute of one output, by name.
    const std::map<std::string, Layer> gpkg = ReadBack(Path("out.gpkg"));
    EXPECT_EQ(gpkg.at("punti").features.at(2).attributes.at(0), "nome=Àrea con buco");
    // Reading the GML input wrote no schema file beside it; the output has its own.
    EXPECT_FALSE(std::filesystem::exists(Path("in.gfs")));
    EXPECT_TRUE(std::filesystem::exists(Path("out.xsd")));
}

TEST_F(GisFormats, StopsNamingLayerAndFeatureOrWithGdalsMessage)
{
    // A point far outside the area of validity of the Gauss-Boaga datum.
    Make("far.gpkg", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"n": 1}, "geometry": {"type": "Point", "coordinates": [2312345.67, 4641234.56]}},
        {"type": "Feature", "properties": {"n": 2}, "geometry": {"type": "Point", "coordinates": [100000.0, 100000.0]}}]})",
         {"-nln strade", "-a_srs EPSG:3004"});
    Make("roma.geojson", kGeographic, {});
    WriteFile(Path("text.gpkg"), "not a GeoPackage\n");
    std::filesystem::create_directory(Path("folder.gpkg"));
    WriteFile(Path("cut.kml"), "<?xml version=\"1.0\"?><kml><Document><Placemark><Point><coordinates>12,41");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // the start of standard error
    };
    const Case cases[] = {
        {{"--from", "gb:east", "--to", "utm:33:ed50", "far.gpkg", "far-utm.gpkg"},
         1,
         "orvalis-cli: far.gpkg: layer \"strade\", feature 2: The point lies too far from the central meridian of the "
         "chosen zone: check the input system and zone: 100000 100000\norvalis-cli: Conversion stopped\n"},
        {{"--lang", "it", "--overwrite", "--from", "gb:east", "--to", "utm:33:ed50", "far.gpkg", "far-utm.gpkg"},
         1,
         "orvalis-cli: far.gpkg: livello \"strade\", elemento 2: Il punto è troppo lontano dal meridiano centrale del "
         "fuso scelto: controllare sistema e fuso di input: 100000 100000\n"},
        // GeoJSON, KML and GPX hold WGS84 longitude and latitude only.
        {{"--from", "geo:ed50", "--to", "gb:east", "roma.geojson", "roma-gb.geojson"},
         1,
         "orvalis-cli: roma-gb.geojson: the format holds only geographic WGS84 coordinates: choose Geographic WGS84 "
         "as output\norvalis-cli: Conversion stopped\n"},
        {{"--from", "geo:ed50", "--to", "geo:roma40", "roma.geojson", "roma-gb.geojson"},
         1,
         "orvalis-cli: roma-gb.geojson: the format holds only geographic WGS84 coordinates"},
        // Damaged or missing input: GDAL's message naming the file, exit status 3.
        {{"--from", "gb:east", "--to", "utm:33:ed50", "text.gpkg", "x.gpkg"},
         3,
         "orvalis-cli: text.gpkg: read failed: "},
        {{"--from", "geo:ed50", "--to", "geo:wgs84", "cut.kml", "x.kml"}, 3, "orvalis-cli: cut.kml: read failed: "},
        {{"--from", "gb:east", "--to", "utm:33:ed50", "missing.fgb", "x.fgb"},
         3,
         "orvalis-cli: missing.fgb: read failed: "},
        // The output may not be the input, nor a folder.
        {{"--overwrite", "--from", "gb:east", "--to", "utm:33:ed50", "far.gpkg", "folder.gpkg"},
         3,
         "orvalis-cli: folder.gpkg: Can't open output file: exists and is not a regular file"},
        {{"--overwrite", "--from", "gb:east", "--to", "utm:33:ed50", "far.gpkg", "./far.gpkg"},
         3,
         "orvalis-cli: ./far.gpkg: Can't open output file: is the input file"},
    };
    const std::string far = ReadFile(Path("far.gpkg"));
    for (const Case& c : cases) {
        std::vector<std::string> args = {"file"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = Run(args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
        // A stopped conversion leaves no output behind.
        EXPECT_FALSE(std::filesystem::exists(Path("roma-gb.geojson")));
        EXPECT_FALSE(std::filesystem::exists(Path("far-utm.gpkg")));
    }
    EXPECT_EQ(ReadFile(Path("far.gpkg")), far);
    EXPECT_TRUE(std::filesystem::is_directory(Path("folder.gpkg")));
}

// An existing output is replaced when the user agrees.
TEST_F(GisFormats, ReplacesAnExistingOutputOnlyWhenAsked)
{
    Make("in.gpkg", kGaussBoaga, {"-nln punti", "-a_srs EPSG:3004"});
    WriteFile(Path("out.gpkg"), "old");
    Result r = Run({"file", "--from", "gb:east", "--to", "utm:33:ed50", "in.gpkg", "out.gpkg"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(ReadFile(Path("out.gpkg")), "old");
    r = Run({"file", "--overwrite", "--from", "gb:east", "--to", "utm:33:ed50", "in.gpkg", "out.gpkg"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBack(Path("out.gpkg")).at("punti").features.size(), 5u);
}

// Two lines with accented texts, in longitude and latitude and in UTM 33 on
// WGS84 metres: the first vertex of each set is the reference vertex below.
constexpr std::string_view kLinesGeographic = R"({"type": "FeatureCollection", "name": "strade", "features": [
{"type": "Feature", "properties": {"nome": "Città di Castello", "n": 1},
 "geometry": {"type": "LineString", "coordinates": [[12.5, 41.9], [12.51, 41.91], [12.52, 41.9]]}},
{"type": "Feature", "properties": {"nome": "Perché sì", "n": 2},
 "geometry": {"type": "LineString", "coordinates": [[12.6, 41.8], [12.61, 41.81]]}}
]})";
constexpr std::string_view kLinesUtm = R"({"type": "FeatureCollection", "name": "strade", "features": [
{"type": "Feature", "properties": {"nome": "Città di Castello", "n": 1},
 "geometry": {"type": "LineString", "coordinates": [[291456.0, 4641234.5], [292000.0, 4642000.0], [293000.0, 4641000.0]]}},
{"type": "Feature", "properties": {"nome": "Perché sì", "n": 2},
 "geometry": {"type": "LineString", "coordinates": [[300000.0, 4630000.0], [301000.0, 4631000.0]]}}
]})";

// The output's format follows its name: each pair read back with GDAL, the
// reference vertex against PROJ's cs2cs:
//   echo 41.9 12.5 | cs2cs -f %.4f EPSG:4326 EPSG:32633  ->  292624.8753 4641695.8779
//   echo 291456.0 4641234.5 | cs2cs -f %.9f EPSG:32633 EPSG:4326  ->  41.895540912 12.486084670
TEST_F(GisFormats, OutputFormatFollowsTheOutputName)
{
    struct Vertex2 {
        double x, y;
    };
    constexpr Vertex2 kToUtm = {292624.8753, 4641695.8779};
    constexpr Vertex2 kToGeographic = {12.486084670, 41.895540912};
    struct Case {
        std::string input;  // made with ogr2ogr ...
        std::vector<std::string> options;
        bool utm;  // ... from kLinesUtm (EPSG:32633), else from kLinesGeographic
        std::string output;
        int epsg;         // the output's declared system (0: the format has none)
        bool attributes;  // DXF keeps none of another format's
    };
    const std::vector<std::string> kUtm = {"-a_srs EPSG:32633"};
    const std::vector<std::string> kGpx = {"-f GPX", "-dsco GPX_USE_EXTENSIONS=YES", "-nlt LINESTRING"};
    const Case cases[] = {
        {"a.geojson", {}, false, "a.gpkg", 32633, true},
        {"b.geojson", {}, false, "b.shp", 32633, true},
        {"c.geojson", {}, false, "c.gml", 32633, true},
        {"d.geojson", {}, false, "d.fgb", 32633, true},
        {"e.geojson", {}, false, "e.dxf", 0, false},
        {"f.kml", {}, false, "f.gpkg", 32633, true},
        {"g.gpx", kGpx, false, "g.shp", 32633, true},
        {"h.gpkg", kUtm, true, "h.geojson", 4326, true},
        {"i.gpkg", kUtm, true, "i.kml", 4326, true},
        {"j.gpkg", kUtm, true, "j.gpx", 4326, true},
        {"k.shp", kUtm, true, "k.fgb", 4326, true},
        {"l.shp", kUtm, true, "l.GPKG", 4326, true},
        {"m.gml", kUtm, true, "m.shp", 4326, true},
        {"n.fgb", kUtm, true, "n.gml", 4326, true},
        {"o.dxf", {}, true, "o.geojson", 4326, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " -> " + c.output);
        Make(c.input, c.utm ? kLinesUtm : kLinesGeographic, c.options);
        const Result r = Run({"file", "--from", c.utm ? "EPSG:32633" : "geo:wgs84",
                              "--to", c.utm ? "geo:wgs84" : "utm:33:wgs84", c.input, c.output});
        ASSERT_EQ(r.status, 0) << r.err;

        // The output is of the format its name says, whatever the input's.
        GDALAllRegister();
        GDALDatasetUniquePtr dataset(GDALDataset::Open(Path(c.output).c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
        ASSERT_TRUE(dataset);
        const std::string extension = std::filesystem::path(c.output).extension().string();
        const std::map<std::string, std::string> kDrivers = {
            {".gpkg", "GPKG"}, {".GPKG", "GPKG"}, {".shp", "ESRI Shapefile"}, {".gml", "GML"}, {".fgb", "FlatGeobuf"},
            {".dxf", "DXF"},   {".geojson", "GeoJSON"}, {".kml", "LIBKML"},   {".gpx", "GPX"}};
        const std::string driver = dataset->GetDriverName();
        EXPECT_TRUE(driver == kDrivers.at(extension) || (extension == ".kml" && driver == "KML")) << driver;
        dataset.reset();

        std::vector<Feature> features;
        int epsg = 0;
        for (const auto& [name, layer] : ReadBack(Path(c.output))) {
            // GPX shows its routes' vertices again as a layer of points.
            if (layer.features.empty() || name == "route_points")
                continue;
            epsg = layer.epsg;
            features.insert(features.end(), layer.features.begin(), layer.features.end());
        }
        EXPECT_EQ(epsg, c.epsg);
        ASSERT_EQ(features.size(), 2u);
        // FlatGeobuf stores its features in the order of its spatial index: the longer line is the first.
        const auto first = std::max_element(features.begin(), features.end(), [](const Feature& a, const Feature& b) {
            return a.vertices.size() < b.vertices.size();
        });
        EXPECT_EQ(first->vertices.size() + (first == features.begin() ? features[1] : features[0]).vertices.size(), 5u);
        ASSERT_EQ(first->vertices.size(), 3u);
        const Vertex2 expected = c.utm ? kToGeographic : kToUtm;
        const double tolerance = c.utm ? 1e-8 : 1e-3;  // about a millimetre
        EXPECT_NEAR(first->vertices[0].x, expected.x, tolerance);
        EXPECT_NEAR(first->vertices[0].y, expected.y, tolerance);
        if (c.attributes) {
            // GPX keeps another format's fields in its extensions, as "ogr_" fields.
            EXPECT_TRUE(std::find(first->attributes.begin(), first->attributes.end(), "nome=Città di Castello") !=
                            first->attributes.end() ||
                        std::find(first->attributes.begin(), first->attributes.end(),
                                  "ogr_nome=Città di Castello") != first->attributes.end())
                << ::testing::PrintToString(first->attributes);
        }
    }
    // A shapefile written by GDAL comes with its companions, named in the case of the output's extension.
    for (const char* companion : {"b.shx", "b.dbf", "b.prj", "b.cpg", "c.xsd"})
        EXPECT_TRUE(std::filesystem::exists(Path(companion))) << companion;
}

// An output whose format cannot hold the input is refused before anything is
// written: the old output stays as it was, and nothing else appears.
TEST_F(GisFormats, OutputFormatThatCannotHoldTheInputIsRefused)
{
    WriteFile(Path("points.csv"), "12.5,41.9\n");
    Make("lines.geojson", kLinesGeographic, {});
    Make("area.geojson", R"({"type": "FeatureCollection", "name": "aree", "features": [
{"type": "Feature", "properties": {"n": 1},
 "geometry": {"type": "Polygon", "coordinates": [[[12.4, 41.8], [12.44, 41.8], [12.44, 41.84], [12.4, 41.8]]]}}]})",
         {});
    Make("two.gpkg", kLinesGeographic, {"-nln first"});
    Make("two.gpkg", kLinesGeographic, {"-update", "-nln second"});
    struct Case {
        std::string input, output;
        std::string message;  // in English, after "orvalis-cli: OUTPUT: "
    };
    const Case cases[] = {
        {"points.csv", "out.gpx", "the output's format (GPX) cannot hold this input (CSV)"},
        {"lines.geojson", "out.csv", "the output's format (CSV) cannot hold this input (GeoJSON)"},
        {"points.csv", "out.shp", "the output's format (ArcView Shapefile) cannot hold this input (CSV)"},
        {"lines.geojson", "out.xyz",
         "the name's extension tells no format: .csv, .txt, .shp, .gpkg, .geojson, .json, .kml, .gpx, .gml, .fgb or "
         ".dxf"},
        {"area.geojson", "out.gpx",
         "the output's format (GPX) cannot hold this input (GeoJSON): layer \"aree\": geometries of type Polygon"},
        {"two.gpkg", "out.geojson",
         "the output's format (GeoJSON) cannot hold this input (GeoPackage): the format has one layer, the input has 2 layers with "
         "features"},
        {"two.gpkg", "out.fgb",
         "the output's format (FlatGeobuf) cannot hold this input (GeoPackage): the format has one layer, the input has 2 layers "
         "with features"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " -> " + c.output);
        WriteFile(Path(c.output), "the old output");
        const std::vector<std::filesystem::path> before = Listing();
        const Result r = Run({"file", "--lang", "en", "--overwrite", "--from", "geo:wgs84", "--to", "geo:wgs84",
                              c.input, c.output});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.starts_with("orvalis-cli: " + Path(c.output) + ": " + c.message + "\n") ||
                    r.err.starts_with("orvalis-cli: " + c.output + ": " + c.message + "\n"))
            << r.err;
        EXPECT_EQ(ReadFile(Path(c.output)), "the old output");
        EXPECT_EQ(Listing(), before);
    }
    // The same in Italian.
    const Result r = Run({"file", "--lang", "it", "--from", "geo:wgs84", "--to", "geo:wgs84", "area.geojson", "a.gpx"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.starts_with(
        "orvalis-cli: a.gpx: il formato dell'output (GPX) non può contenere questo input (GeoJSON): livello \"aree\": geometrie di "
        "tipo Polygon\n"))
        << r.err;
}

}  // namespace
}  // namespace orvalis::cli_test
