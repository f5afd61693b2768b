// The copy of a vector file with every vertex converted, on small GeoPackages
// the tests write with GDAL; the expected geometries are typed by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "gdal/vector_file.h"
#include "support/temp_files.h"

namespace orvalis::gdal {
namespace {

using test_files::TempDir;
using test_files::WriteFile;

// Open takes a list of driver names, so even a single one is passed as an array.
constexpr const char* kGeoPackage[] = {"GPKG"};

// Moves every vertex by (+10, +20) and a Z by +100; a vertex at x = 666 is refused.
class ShiftClient : public CopyClient {
public:
    bool Convert(double& x, double& y, double* z) override
    {
        // Counted before it is looked at, so a refused vertex is included in the total.
        ++vertices;
        if (x == 666)
            return false;
        x += 10;
        y += 20;
        // z is null for a vertex without a height. A measure is not passed at all, which is why M
        // values are expected unchanged.
        if (z != nullptr)
            *z += 100;
        return true;
    }
    void FeatureWritten(std::uint64_t written) override
    {
        // Stored before the throw, so the count that cancelled is the last one in the list. With
        // cancel_at at 0 nothing is thrown, as the counts start from 1.
        counts.push_back(written);
        if (written == cancel_at)
            throw Cancelled{};
    }
    // Has to be defined to make the class usable; no test here ends a copy while the output is
    // closed.
    void Closing() override {}

    // Derived from nothing, so a handler for Error or std::exception does not catch it on its way
    // to the test.
    struct Cancelled {};
    int vertices = 0;
    std::uint64_t cancel_at = 0;
    std::vector<std::uint64_t> counts;
};

// One layer per geometry, named layer0, layer1, ..., each with a text and a
// number field and one feature of FID 7.
void WriteGeoPackage(const std::filesystem::path& path, const std::vector<std::string>& wkts)
{
    // GetDriverByName finds only registered drivers. Repeating the call in every test does no
    // harm.
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
    // No size and no bands: a dataset for vector layers only. The pointer closes it when the
    // function returns, and the file is complete only then, so callers open it afterwards.
    GDALDatasetUniquePtr dataset(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    // A fatal assertion in a helper ends the helper alone; the calling test goes on.
    ASSERT_TRUE(dataset);
    OGRSpatialReference ed50_utm33;
    // ED50 / UTM zone 33N. The copies ask for other systems, so one that kept the input's would be
    // noticed.
    ed50_utm33.importFromEPSG(23033);
    for (std::size_t i = 0; i < wkts.size(); ++i) {
        OGRGeometry* geometry = nullptr;
        ASSERT_EQ(OGRGeometryFactory::createFromWkt(wkts[i].c_str(), nullptr, &geometry), OGRERR_NONE) << wkts[i];
        const std::string name = "layer" + std::to_string(i);
        // The layer takes the type of its geometry, so Z, M and curves are declared by the layer
        // as well as held by the feature.
        OGRLayer* layer = dataset->CreateLayer(name.c_str(), &ed50_utm33, geometry->getGeometryType(), nullptr);
        ASSERT_NE(layer, nullptr);
        OGRFieldDefn text("nome", OFTString);
        OGRFieldDefn number("quota", OFTReal);
        layer->CreateField(&text);
        layer->CreateField(&number);
        // Made after the fields are added, because a feature takes its fields from the layer's
        // definition as it stands at that moment.
        OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
        // A new GeoPackage layer would number its first feature 1, so a copy that drops the FID
        // shows up as a difference.
        feature->SetFID(7);
        feature->SetField("nome", "Città più à");
        feature->SetField("quota", 12.5);
        // The feature takes ownership of the geometry and frees it; it must not be destroyed here
        // as well.
        feature->SetGeometryDirectly(geometry);
        ASSERT_EQ(layer->CreateFeature(feature.get()), OGRERR_NONE);
    }
}

// The ISO variant writes Z, M and ZM after the type's name, as the expected texts do. GDAL
// allocates the text, so it is copied into a string and given back with CPLFree.
std::string Wkt(const OGRGeometry* geometry)
{
    char* text = nullptr;
    geometry->exportToWkt(&text, wkbVariantIso);
    std::string wkt = text;
    CPLFree(text);
    return wkt;
}

TEST(VectorCopy, EveryVertexOfEveryGeometryZWithItMKept)
{
    struct Case {
        const char* input;
        const char* expected;
    };
    // The expected texts follow from the client's shift: POINT ZM (1 2 3 4) becomes 1 + 10, 2 + 20
    // and 3 + 100, with the measure 4 kept. In LINESTRING M the third number is a measure and
    // stays. The first and last vertex of a ring are both converted, so the ring stays closed, and
    // so are both copies of the joint in the COMPOUNDCURVE. An empty point has no vertex to
    // convert but still has to arrive as a feature.
    const Case cases[] = {
        {"POINT (1 2)", "POINT (11 22)"},
        {"POINT ZM (1 2 3 4)", "POINT ZM (11 22 103 4)"},
        {"LINESTRING Z (1 2 3,4 5 6)", "LINESTRING Z (11 22 103,14 25 106)"},
        {"LINESTRING M (1 2 3,4 5 6)", "LINESTRING M (11 22 3,14 25 6)"},
        {"LINESTRING ZM (1 2 3 7,4 5 6 8)", "LINESTRING ZM (11 22 103 7,14 25 106 8)"},
        {"POLYGON Z ((0 0 1,4 0 2,4 4 3,0 0 1))", "POLYGON Z ((10 20 101,14 20 102,14 24 103,10 20 101))"},
        {"MULTIPOINT Z ((1 2 -5),(3 4 0))", "MULTIPOINT Z ((11 22 95),(13 24 100))"},
        {"CIRCULARSTRING Z (0 0 1,1 1 2,2 0 3)", "CIRCULARSTRING Z (10 20 101,11 21 102,12 20 103)"},
        {"POLYGON ((0 0,4 0,4 4,0 4,0 0),(1 1,2 1,2 2,1 1))",
         "POLYGON ((10 20,14 20,14 24,10 24,10 20),(11 21,12 21,12 22,11 21))"},
        {"MULTIPOINT ((1 2),(3 4))", "MULTIPOINT ((11 22),(13 24))"},
        {"MULTIPOLYGON (((0 0,1 0,1 1,0 0)),((5 5,6 5,6 6,5 5)))",
         "MULTIPOLYGON (((10 20,11 20,11 21,10 20)),((15 25,16 25,16 26,15 25)))"},
        {"GEOMETRYCOLLECTION (POINT (1 2),LINESTRING (3 4,5 6))",
         "GEOMETRYCOLLECTION (POINT (11 22),LINESTRING (13 24,15 26))"},
        {"CIRCULARSTRING (0 0,1 1,2 0)", "CIRCULARSTRING (10 20,11 21,12 20)"},
        {"COMPOUNDCURVE ((0 0,1 0),CIRCULARSTRING (1 0,2 1,3 0))",
         "COMPOUNDCURVE ((10 20,11 20),CIRCULARSTRING (11 20,12 21,13 20))"},
        {"CURVEPOLYGON (CIRCULARSTRING (0 0,2 0,0 0))", "CURVEPOLYGON (CIRCULARSTRING (10 20,12 20,10 20))"},
        {"POINT EMPTY", "POINT EMPTY"},
    };
    std::vector<std::string> inputs;
    for (const Case& c : cases)
        inputs.push_back(c.input);
    TempDir dir;
    // Case i becomes the layer named "layer" plus i, and the checks below find it again by that
    // name.
    WriteGeoPackage(dir / "in.gpkg", inputs);

    ShiftClient client;
    const std::unique_ptr<VectorFile> file = VectorFile::Open(dir / "in.gpkg", kGeoPackage);
    // Counts over all layers, each of which has one feature.
    EXPECT_EQ(file->CountFeatures(), std::size(cases));
    // A result would tell where the copy stopped; none means that every feature was written.
    EXPECT_FALSE(file->CopyConverted(dir / "out.gpkg", "GPKG", {.epsg = 4230}, client));
    EXPECT_EQ(client.counts.size(), std::size(cases));

    // Read back with GDAL directly, so a mistake in VectorFile's reading cannot hide one in its
    // writing.
    GDALDatasetUniquePtr out(GDALDataset::Open((dir / "out.gpkg").c_str(), GDAL_OF_VECTOR));
    ASSERT_TRUE(out);
    ASSERT_EQ(out->GetLayerCount(), static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        OGRLayer* layer = out->GetLayerByName(("layer" + std::to_string(i)).c_str());
        ASSERT_NE(layer, nullptr) << i;
        ASSERT_NE(layer->GetSpatialRef(), nullptr);
        // The input layers are in 23033, so this code can come only from the system asked for.
        EXPECT_STREQ(layer->GetSpatialRef()->GetAuthorityCode(nullptr), "4230");
        OGRFeatureUniquePtr feature(layer->GetNextFeature());
        ASSERT_TRUE(feature) << i;
        EXPECT_EQ(feature->GetFID(), 7);
        EXPECT_STREQ(feature->GetFieldAsString("nome"), "Città più à");
        EXPECT_EQ(feature->GetFieldAsDouble("quota"), 12.5);
        EXPECT_EQ(Wkt(feature->GetGeometryRef()), cases[i].expected) << cases[i].input;
    }
}

// Gauss-Boaga and UTM have EPSG codes; UTM on ROMA40 is UTM on Monte Mario.
TEST(VectorCopy, LayersGetTheOutputSystem)
{
    // A system is an EPSG code alone, or the code of a geographic system with a UTM zone laid over
    // it, as in the last case.
    struct Case {
        CoordinateSystem system;
        const char* name;
    };
    const Case cases[] = {
        {{.epsg = 3003}, "Monte Mario / Italy zone 1"},
        {{.epsg = 32633}, "WGS 84 / UTM zone 33N"},
        {{.epsg = 4265, .utm_zone = 33}, "Monte Mario / UTM zone 33N"},
    };
    TempDir dir;
    WriteGeoPackage(dir / "in.gpkg", {"POINT (1 2)"});
    for (const Case& c : cases) {
        // Clears the output of the case before, so what is read back belongs to this one; on the
        // first round there is nothing to remove, which is no error.
        std::filesystem::remove(dir / "out.gpkg");
        ShiftClient client;
        VectorFile::Open(dir / "in.gpkg", kGeoPackage)->CopyConverted(dir / "out.gpkg", "GPKG", c.system, client);
        GDALDatasetUniquePtr out(GDALDataset::Open((dir / "out.gpkg").c_str(), GDAL_OF_VECTOR));
        ASSERT_TRUE(out);
        // Belongs to the layer, so it is valid only while out is open.
        const OGRSpatialReference* reference = out->GetLayer(0)->GetSpatialRef();
        ASSERT_NE(reference, nullptr);
        EXPECT_STREQ(reference->GetName(), c.name);
        if (c.system.utm_zone != 0) {
            // The central meridian of a UTM zone is 6 * zone - 183 degrees: 6 * 33 - 183 = 15.
            EXPECT_EQ(reference->GetProjParm(SRS_PP_CENTRAL_MERIDIAN), 15.0);
            EXPECT_EQ(reference->GetProjParm(SRS_PP_FALSE_EASTING), 500000.0);
            EXPECT_EQ(reference->GetProjParm(SRS_PP_SCALE_FACTOR), 0.9996);
        }
    }
}

// A layer of a 3D type, or of no single type with a 3D geometry among its
// features; 2D layers and measures alone have no heights.
TEST(VectorCopy, HeightsOfALayer)
{
    // Each text becomes a layer of its own, so the second case asks whether one 3D layer beside a
    // flat one is enough.
    struct Case {
        std::vector<std::string> wkts;
        bool heights;
    };
    const Case cases[] = {
        {{"POINT (1 2)", "LINESTRING M (1 2 3,4 5 6)"}, false},
        {{"POINT (1 2)", "LINESTRING Z (1 2 3,4 5 6)"}, true},
        {{"POINT ZM (1 2 3 4)"}, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteGeoPackage(dir / "in.gpkg", c.wkts);
        EXPECT_EQ(VectorFile::Open(dir / "in.gpkg", kGeoPackage)->HasHeights(), c.heights) << c.wkts.back();
    }
    // GeoJSON of mixed geometries: a layer of no single type.
    constexpr const char* kGeoJson[] = {"GeoJSON"};
    // Stops before the line's coordinates; each file adds its own and closes the brackets. The
    // first feature is a flat point in both files, so the heights of high.geojson are found only
    // by looking past it.
    const std::string start = R"({"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {}, "geometry": {"type": "Point", "coordinates": [1, 2]}},
{"type": "Feature", "properties": {}, "geometry": {"type": "LineString", "coordinates": )";
    TempDir dir;
    WriteFile(dir / "flat.geojson", start + "[[1, 2], [3, 4]]}}]}");
    WriteFile(dir / "high.geojson", start + "[[1, 2, 5], [3, 4, 6]]}}]}");
    EXPECT_FALSE(VectorFile::Open(dir / "flat.geojson", kGeoJson)->HasHeights());
    EXPECT_TRUE(VectorFile::Open(dir / "high.geojson", kGeoJson)->HasHeights());
}

TEST(VectorCopy, StopsAtTheFirstVertexNotConverted)
{
    TempDir dir;
    // The refused vertex is the third met: one in layer0, then the second of the line in layer1.
    WriteGeoPackage(dir / "in.gpkg", {"POINT (1 2)", "LINESTRING (1 2,666 2,3 4)", "POINT (5 6)"});
    ShiftClient client;
    const std::optional<StoppedAt> stop =
        VectorFile::Open(dir / "in.gpkg", kGeoPackage)->CopyConverted(dir / "out.gpkg", "GPKG", {.epsg = 4230}, client);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->layer, "layer1");
    // The feature's FID, not its position in the layer, which has only one.
    EXPECT_EQ(stop->feature, 7);
    EXPECT_EQ(client.vertices, 3);  // none after the refused one
    // Only the feature of layer0 was written: the line that held the refused vertex is not
    // counted, and layer2 is not reached.
    EXPECT_EQ(client.counts, std::vector<std::uint64_t>{1});
}

// Thrown from the client between features: the copy unwinds without leaking
// (the sanitizer build watches) and the exception reaches the caller.
TEST(VectorCopy, ClientMayEndTheCopy)
{
    TempDir dir;
    WriteGeoPackage(dir / "in.gpkg", {"POINT (1 2)", "POINT (3 4)", "POINT (5 6)"});
    ShiftClient client;
    client.cancel_at = 2;
    EXPECT_THROW(VectorFile::Open(dir / "in.gpkg", kGeoPackage)->CopyConverted(dir / "out.gpkg", "GPKG", {.epsg = 4230}, client),
                 ShiftClient::Cancelled);
    // The third feature is not reported, so the copy ended at the exception.
    EXPECT_EQ(client.counts, (std::vector<std::uint64_t>{1, 2}));
}

// GDAL's message, naming the file, and nothing printed on the terminal.
TEST(VectorCopy, DamagedOrMissingInputRaisesGdalMessage)
{
    TempDir dir;
    WriteFile(dir / "text.gpkg", "not a GeoPackage at all\n");
    // Begins as a proper GeoJSON collection and breaks off inside a feature, so the driver has
    // reason to take the file before it fails.
    WriteFile(dir / "cut.geojson", R"({"type": "FeatureCollection", "features": [{"type": "Feature", "geometry": )");
    constexpr const char* kGeoJson[] = {"GeoJSON"};
    struct Case {
        std::filesystem::path path;
        std::span<const char* const> drivers;
    };
    const Case cases[] = {
        {dir / "text.gpkg", kGeoPackage},
        {dir / "cut.geojson", kGeoJson},
        {dir / "missing.gpkg", kGeoPackage},
    };
    for (const Case& c : cases) {
        // GDAL's default error handler prints to stderr; capturing it shows whether a message got
        // past the one that fills the exception.
        testing::internal::CaptureStderr();
        try {
            VectorFile::Open(c.path, c.drivers);
            // Reached only if nothing was thrown. An exception of another type passes the handler
            // below and fails the test as well.
            ADD_FAILURE() << c.path << " opened";
        } catch (const Error& error) {
            EXPECT_EQ(error.path(), c.path.string());
            EXPECT_FALSE(error.detail().empty());
            EXPECT_NE(error.detail(), "operation failed") << "GDAL gave no message for " << c.path;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.path;
    }
}

// An output that cannot be created: GDAL's message, naming it.
TEST(VectorCopy, OutputThatCannotBeCreatedRaisesGdalMessage)
{
    TempDir dir;
    WriteGeoPackage(dir / "in.gpkg", {"POINT (1 2)"});
    ShiftClient client;
    testing::internal::CaptureStderr();
    try {
        VectorFile::Open(dir / "in.gpkg", kGeoPackage)
            ->CopyConverted(dir / "no-such-folder" / "out.gpkg", "GPKG", {.epsg = 4230}, client);
        ADD_FAILURE() << "written into a missing folder";
    } catch (const Error& error) {
        // Of the two files in play, the error must name the output.
        EXPECT_EQ(error.path(), (dir / "no-such-folder" / "out.gpkg").string());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace orvalis::gdal
