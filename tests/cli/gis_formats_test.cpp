// GIS vector files through orvalis-cli file: each format made with ogr2ogr
// from a small GeoJSON, converted, and read back with GDAL: layers, feature
// counts, attributes and coordinate system intact, every vertex equal to what
// orvalis-cli point gives for it, Z kept.
#include <gtest/gtest.h>

#include <cmath>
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
    const Case cases[] = {
        {"in.gpkg", kGaussBoaga, kLayer, "EPSG:3004", "EPSG:23033", 23033, 1e-6},
        {"in.fgb", kGaussBoaga, kLayer, "gb:east", "utm:33:wgs84", 32633, 1e-6},
        {"in.gml", kGaussBoaga, kLayer, "gb:east", "geo:roma40", 4265, 1e-11},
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
        const Result r = Run({"file", "--from", c.from, "--to", c.to, c.file, output});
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
         {"-nln strade"});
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
    Make("in.gpkg", kGaussBoaga, {"-nln punti"});
    WriteFile(Path("out.gpkg"), "old");
    Result r = Run({"file", "--from", "gb:east", "--to", "utm:33:ed50", "in.gpkg", "out.gpkg"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(ReadFile(Path("out.gpkg")), "old");
    r = Run({"file", "--overwrite", "--from", "gb:east", "--to", "utm:33:ed50", "in.gpkg", "out.gpkg"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBack(Path("out.gpkg")).at("punti").features.size(), 5u);
}

}  // namespace
}  // namespace orvalis::cli_test
