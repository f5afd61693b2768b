// Heights of shapefiles and GIS layers through orvalis-cli file, on files made
// with ogr2ogr and read back with GDAL. The places are Rome, Bari and Naples
// on UTM 33 WGS84 (from `proj +proj=utm +zone=33 +datum=WGS84`); their geoid
// undulations N from PROJ on Debian's EGM96 grid:
//   cct -d 6 +proj=vgridshift +grids=/usr/share/proj/egm96_15.gtx +multiplier=1
// at 12.5 41.9, 16.87 41.12 and 14.25 40.85 (WGS84 longitude and latitude).
// Converted to Gauss-Boaga (ROMA40, heights above sea level) an ellipsoidal
// height h becomes H = h - N; X and Y are what orvalis-cli point gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "cli_runner.h"

namespace orvalis::cli_test {
namespace {

const std::string kEgm96 = ORVALIS_PROJ_GRIDS "/egm96_15.gtx";

struct Place {
    const char* name;
    double x, y;  // UTM 33 WGS84
    double n;     // the undulation, by cct
};

constexpr Place kRome = {"Rome", 292624.875, 4641695.878, 48.480958};
constexpr Place kBari = {"Bari", 656988.101, 4553763.439, 45.974894};
constexpr Place kNaples = {"Naples", 436780.806, 4522376.503, 47.551636};

// A vertex as GDAL reads it.
struct Vertex {
    double x, y, z, m;
    bool has_z, has_m;
};

class VertexCollector final : public OGRDefaultConstGeometryVisitor {
public:
    explicit VertexCollector(std::vector<Vertex>& vertices) : vertices_(vertices) {}
    using OGRDefaultConstGeometryVisitor::visit;
    void visit(const OGRPoint* point) override
    {
        if (!point->IsEmpty())
            vertices_.push_back({point->getX(), point->getY(), point->getZ(), point->getM(), point->Is3D() != 0,
                                 point->IsMeasured() != 0});
    }

private:
    std::vector<Vertex>& vertices_;
};

// Every vertex of every feature, per layer, in order.
std::map<std::string, std::vector<Vertex>> ReadVertices(const std::string& path)
{
    GDALAllRegister();
    std::map<std::string, std::vector<Vertex>> layers;
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    EXPECT_TRUE(dataset) << path;
    if (!dataset)
        return layers;
    for (OGRLayer* layer : dataset->GetLayers()) {
        std::vector<Vertex>& vertices = layers[layer->GetName()];
        for (const auto& feature : *layer) {
            VertexCollector collector(vertices);
            if (const OGRGeometry* geometry = feature->GetGeometryRef())
                geometry->accept(&collector);
        }
    }
    return layers;
}

// The place a vertex of the input stands on.
const Place& PlaceOf(const Vertex& v)
{
    for (const Place* p : {&kRome, &kBari, &kNaples})
        if (std::abs(v.x - p->x) < 1e-6 && std::abs(v.y - p->y) < 1e-6)
            return *p;
    ADD_FAILURE() << "no place at " << v.x << " " << v.y;
    return kRome;
}

std::string Wkt(const Place& p, double z, const char* m = nullptr)
{
    std::ostringstream text;
    text.precision(12);
    text << p.x << ' ' << p.y << ' ' << z;
    if (m != nullptr)
        text << ' ' << m;
    return text.str();
}

double LittleDouble(const std::string& bytes, std::size_t at)
{
    double value;
    std::memcpy(&value, bytes.data() + at, 8);
    return value;
}

class GisHeights : public Cli {
protected:
    // `wkts`, one feature each, into `path` by ogr2ogr with `options`.
    void Make(const std::string& path, const std::vector<std::string>& wkts, const std::string& options)
    {
        std::string csv = "WKT,n\n";
        for (std::size_t i = 0; i < wkts.size(); ++i)
            csv += "\"" + wkts[i] + "\"," + std::to_string(i + 1) + "\n";
        WriteFile(Path("source.csv"), csv);
        const std::string command = "ogr2ogr " + options + " " + Path(path) + " " + Path("source.csv") + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // What orvalis-cli point --no-round gives for each vertex's X and Y.
    std::vector<std::pair<double, double>> PointsAsCli(const std::vector<Vertex>& input, const std::string& from,
                                                       const std::string& to)
    {
        std::ostringstream pairs;
        pairs.precision(17);
        for (const Vertex& v : input)
            pairs << v.x << ' ' << v.y << '\n';
        const Result r = Run({"point", "--no-round", "--from", from, "--to", to}, pairs.str());
        EXPECT_EQ(r.status, 0) << r.err;
        std::istringstream lines(r.out);
        std::vector<std::pair<double, double>> converted(input.size());
        for (auto& [x, y] : converted)
            lines >> x >> y;
        return converted;
    }

    // The output's vertices against the input's: X and Y as orvalis-cli point,
    // Z as `height` gives it for the vertex's place, M and the dimensions as read.
    // `tolerance` in metres, for the digits a format writes.
    template <typename Height>
    void ExpectConverted(const std::vector<Vertex>& in, const std::vector<Vertex>& out, Height height,
                         double tolerance = 1e-6)
    {
        ASSERT_EQ(out.size(), in.size());
        const std::vector<std::pair<double, double>> xy = PointsAsCli(in, "utm:33:wgs84", "gb:east");
        for (std::size_t i = 0; i < in.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(out[i].x, xy[i].first, tolerance);
            EXPECT_NEAR(out[i].y, xy[i].second, tolerance);
            EXPECT_EQ(out[i].has_z, in[i].has_z);
            EXPECT_EQ(out[i].has_m, in[i].has_m);
            if (in[i].has_z) {
                EXPECT_NEAR(out[i].z, height(in[i]), std::max(tolerance, 1e-3));
            }
            if (in[i].has_m) {
                EXPECT_EQ(out[i].m, in[i].m);
            }
        }
    }
};

// Each Z type as ogr2ogr writes it: PointZ without measures, PolyLineZ with
// them, MultiPointZ, PolygonZ.
struct ShapeCase {
    const char* name;
    std::vector<std::string> wkts;
    const char* type;  // ogr2ogr's -nlt
    std::int32_t shape_type;
};

const ShapeCase kShapeCases[] = {
    {"PointZ",
     {"POINT Z (" + Wkt(kRome, 100) + ")", "POINT Z (" + Wkt(kBari, 300.5) + ")", "POINT Z (" + Wkt(kNaples, 12.25) + ")"},
     "POINTZ",
     11},
    {"PolyLineZ with M",
     {"LINESTRING ZM (" + Wkt(kRome, 100, "1.5") + "," + Wkt(kBari, 300.5, "2.5") + "," + Wkt(kNaples, 12.25, "-3") + ")",
      "LINESTRING ZM (" + Wkt(kNaples, -20, "7") + "," + Wkt(kRome, 0, "8") + ")"},
     "LINESTRINGZM",
     13},
    {"PolygonZ",
     {"POLYGON Z ((" + Wkt(kRome, 100) + "," + Wkt(kBari, 300.5) + "," + Wkt(kNaples, 12.25) + "," + Wkt(kRome, 100) +
      "))"},
     "POLYGONZ",
     15},
    {"MultiPointZ",
     {"MULTIPOINT Z ((" + Wkt(kRome, 100) + "),(" + Wkt(kNaples, 12.25) + "))", "MULTIPOINT Z ((" + Wkt(kBari, 300.5) + "))"},
     "MULTIPOINTZ",
     18},
};

TEST_F(GisHeights, ShapefileZThroughTheGeoidAsCct)
{
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(c.name);
        Make("in.shp", c.wkts, std::string("-nlt ") + c.type);
        const std::string input_bytes = ReadFile(Path("in.shp"));
        std::int32_t type;
        std::memcpy(&type, input_bytes.data() + 32, 4);
        ASSERT_EQ(type, c.shape_type);
        const Result r = Run({"file", "--overwrite", "--from", "utm:33:wgs84", "--to", "gb:east", "--geoid", kEgm96,
                              "in.shp", "out.shp"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadFile(Path("in.shp")), input_bytes);

        const std::vector<Vertex> in = ReadVertices(Path("in.shp")).at("in");
        const std::vector<Vertex> out = ReadVertices(Path("out.shp")).at("out");
        ExpectConverted(in, out, [](const Vertex& v) { return v.z - PlaceOf(v).n; });

        // The headers' Z range bounds the heights written; the M range is the input's.
        const std::string main = ReadFile(Path("out.shp"));
        const std::string index = ReadFile(Path("out.shx"));
        ASSERT_GE(main.size(), 100u);
        ASSERT_GE(index.size(), 100u);
        double low = out.front().z, high = out.front().z;
        for (const Vertex& v : out) {
            low = std::min(low, v.z);
            high = std::max(high, v.z);
        }
        EXPECT_EQ(LittleDouble(main, 68), low);
        EXPECT_EQ(LittleDouble(main, 76), high);
        EXPECT_EQ(main.substr(32, 4), input_bytes.substr(32, 4));
        EXPECT_EQ(main.substr(84, 16), input_bytes.substr(84, 16));
        EXPECT_EQ(index.substr(32, 68), main.substr(32, 68));
    }
}

// Without a geoid, heights between kinds are refused before anything is
// written; --keep-heights passes them unchanged.
TEST_F(GisHeights, ShapefileZNeedsAGeoidOrKeepHeights)
{
    Make("in.shp", kShapeCases[1].wkts, "-nlt LINESTRINGZM");
    const std::vector<std::string> old = {"old main", "old index", "old table"};
    WriteFile(Path("out.shp"), old[0]);
    WriteFile(Path("out.shx"), old[1]);
    WriteFile(Path("out.dbf"), old[2]);
    const Result refused =
        Run({"file", "--overwrite", "--from", "utm:33:wgs84", "--to", "gb:east", "in.shp", "out.shp"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(Contains(refused.err, "give a geoid grid with --geoid, or --keep-heights")) << refused.err;
    EXPECT_EQ(ReadFile(Path("out.shp")), old[0]);
    EXPECT_EQ(ReadFile(Path("out.shx")), old[1]);
    EXPECT_EQ(ReadFile(Path("out.dbf")), old[2]);

    const Result kept = Run({"file", "--overwrite", "--keep-heights", "--from", "utm:33:wgs84", "--to", "gb:east",
                             "in.shp", "out.shp"});
    ASSERT_EQ(kept.status, 0) << kept.err;
    ExpectConverted(ReadVertices(Path("in.shp")).at("in"), ReadVertices(Path("out.shp")).at("out"),
                    [](const Vertex& v) { return v.z; });

    // Between systems of one kind no geoid is asked for, and heights stay.
    const Result same = Run({"file", "--overwrite", "--from", "utm:33:wgs84", "--to", "geo:rdn2008", "in.shp", "out.shp"});
    ASSERT_EQ(same.status, 0) << same.err;
    const std::vector<Vertex> in = ReadVertices(Path("in.shp")).at("in");
    const std::vector<Vertex> out = ReadVertices(Path("out.shp")).at("out");
    ASSERT_EQ(out.size(), in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(out[i].z, in[i].z);
}

// A 2D shapefile converts between kinds without a geoid, to the same bytes
// with one.
TEST_F(GisHeights, TwoDimensionalShapefileUnchangedByAGeoid)
{
    Make("in.shp", {"POINT (292624.875 4641695.878)", "POINT (656988.101 4553763.439)"}, "");
    const std::vector<std::string> base = {"file", "--overwrite", "--from", "utm:33:wgs84", "--to", "gb:east"};
    std::vector<std::string> plain = base;
    plain.insert(plain.end(), {"in.shp", "plain.shp"});
    std::vector<std::string> with_geoid = base;
    with_geoid.insert(with_geoid.end(), {"--geoid", kEgm96, "in.shp", "geoid.shp"});
    ASSERT_EQ(Run(plain).status, 0);
    ASSERT_EQ(Run(with_geoid).status, 0);
    EXPECT_EQ(ReadFile(Path("geoid.shp")), ReadFile(Path("plain.shp")));
    EXPECT_EQ(ReadFile(Path("geoid.shx")), ReadFile(Path("plain.shx")));
    // No Z range in a 2D file.
    EXPECT_EQ(ReadFile(Path("plain.shp")).substr(68, 32), std::string(32, '\0'));
}

// A point outside the geoid grid stops the conversion naming the file and the
// record; the old output stays.
TEST_F(GisHeights, ShapefilePointOutsideTheGeoidGrid)
{
    const std::string italy = Path("italy.gtx");
    const std::string command = std::string(ORVALIS_GDAL_TRANSLATE) + " -q -of GTX -projwin 6 48 19 36 " + kEgm96 +
                                " " + italy;
    ASSERT_EQ(std::system(command.c_str()), 0);
    Make("in.shp", {"POINT Z (6.5 45 10)", "POINT Z (3 41 10)", "POINT Z (6.5 45.5 10)"}, "-nlt POINTZ");
    WriteFile(Path("out.shp"), "old main");
    const Result r = Run({"file", "--overwrite", "--from", "geo:wgs84", "--to", "utm:31:ed50", "--geoid", italy,
                          "in.shp", "out.shp"});
    EXPECT_EQ(r.status, 1);
    // PointZ records of 8 + 28 bytes: the second starts at byte 136.
    EXPECT_TRUE(Contains(r.err, "in.shp: record 2 (byte 136): the point is outside the geoid grid italy.gtx: vertex 1 (3 41)"))
        << r.err;
    EXPECT_EQ(ReadFile(Path("out.shp")), "old main");
}

// A GeoPackage of a 3D layer with measures, a 3D point layer and a 2D layer:
// heights converted, measures as read, the 2D layer left 2D.
TEST_F(GisHeights, GeoPackageLayersThroughTheGeoidAsCct)
{
    Make("in.gpkg", kShapeCases[1].wkts, "-nlt LINESTRINGZM -nln tracciato");
    Make("in.gpkg", kShapeCases[0].wkts, "-update -nlt POINTZ -nln rilievo");
    Make("in.gpkg", {"POINT (292624.875 4641695.878)", "POINT (436780.806 4522376.503)"}, "-update -nln confini");
    const std::string input_bytes = ReadFile(Path("in.gpkg"));

    WriteFile(Path("out.gpkg"), "old output");
    const Result refused = Run({"file", "--overwrite", "--from", "utm:33:wgs84", "--to", "gb:east", "in.gpkg", "out.gpkg"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(Contains(refused.err, "--geoid") && Contains(refused.err, "--keep-heights")) << refused.err;
    EXPECT_EQ(ReadFile(Path("out.gpkg")), "old output");

    const Result r = Run({"file", "--overwrite", "--from", "utm:33:wgs84", "--to", "gb:east", "--geoid", kEgm96,
                          "in.gpkg", "out.gpkg"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(Path("in.gpkg")), input_bytes);
    const auto in = ReadVertices(Path("in.gpkg"));
    const auto out = ReadVertices(Path("out.gpkg"));
    ASSERT_EQ(out.size(), 3u);
    for (const char* layer : {"tracciato", "rilievo", "confini"}) {
        SCOPED_TRACE(layer);
        ASSERT_TRUE(out.contains(layer));
        ExpectConverted(in.at(layer), out.at(layer), [](const Vertex& v) { return v.z - PlaceOf(v).n; });
    }
    EXPECT_FALSE(out.at("confini").front().has_z);

    // --keep-heights: the same points, the heights as read.
    const Result kept = Run({"file", "--overwrite", "--keep-heights", "--from", "utm:33:wgs84", "--to", "gb:east",
                             "in.gpkg", "kept.gpkg"});
    ASSERT_EQ(kept.status, 0) << kept.err;
    const auto kept_layers = ReadVertices(Path("kept.gpkg"));
    for (const char* layer : {"tracciato", "rilievo"})
        ExpectConverted(in.at(layer), kept_layers.at(layer), [](const Vertex& v) { return v.z; });
}

// The formats of one layer that hold Z, each made with ogr2ogr from the
// polylines with Z and M (measures where the format keeps them).
TEST_F(GisHeights, OtherGisFormatsThroughTheGeoidAsCct)
{
    struct Case {
        const char* file;
        double tolerance;  // the digits the format writes
    };
    const Case cases[] = {{"in.fgb", 1e-6}, {"in.gml", 1e-6}, {"in.dxf", 1e-4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Make(c.file, kShapeCases[1].wkts, "-nlt LINESTRINGZM -nln tracciato");
        const std::string output = "out" + std::filesystem::path(c.file).extension().string();
        const Result r = Run({"file", "--overwrite", "--from", "utm:33:wgs84", "--to", "gb:east", "--geoid", kEgm96,
                              c.file, output});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto in = ReadVertices(Path(c.file));
        const auto out = ReadVertices(Path(output));
        ASSERT_EQ(in.size(), 1u);
        ASSERT_EQ(out.size(), 1u);
        ExpectConverted(in.begin()->second, out.begin()->second,
                        [](const Vertex& v) { return v.z - PlaceOf(v).n; }, c.tolerance);
        EXPECT_TRUE(out.begin()->second.front().has_z);
    }
}

}  // namespace
}  // namespace orvalis::cli_test
