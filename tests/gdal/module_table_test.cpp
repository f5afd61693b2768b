// The GDAL module's table as the programs call it: what goes wrong comes back
// as a status and a message naming the file, never as an exception.
#include <gtest/gtest.h>

#include <string>

#include "gdal/module_table.h"
#include "loading/shared_library.h"
#include "support/temp_files.h"

namespace orvalis::gdal {
namespace {

using test_files::TempDir;
using test_files::WriteFile;

// Positions of two numbers, so the file has no heights. Its "name" is what the layer is called
// when a copy reports where it stopped.
constexpr std::string_view kTwoPoints = R"({"type": "FeatureCollection", "name": "places", "features": [
{"type": "Feature", "properties": {"n": 1}, "geometry": {"type": "Point", "coordinates": [12.5, 41.9]}},
{"type": "Feature", "properties": {"n": 2}, "geometry": {"type": "Point", "coordinates": [13.5, 42.9]}}
]})";

// Converts every vertex but the `refuse_vertex`th (from 1), and asks to end
// the copy after `abort_after` features, or while the output is closed.
struct Client {
    int vertices = 0;
    // At 0 no vertex is refused, as the count is already 1 at the first comparison.
    int refuse_vertex = 0;
    // At 0 the copy is not ended, as the counts it reports start from 1.
    std::uint64_t abort_after = 0;
    bool abort_closing = false;

    // The callbacks are lambdas without captures, since the table takes plain function pointers;
    // the object reaches them as the context. The table keeps that bare pointer, so the Client
    // must outlive it. An answer of 1 goes on, 0 refuses the vertex or ends the copy.
    OrvalisGdalCopyClient Table()
    {
        return {this,
                [](void* context, double*, double*, double*) {
                    auto& self = *static_cast<Client*>(context);
                    return ++self.vertices == self.refuse_vertex ? 0 : 1;
                },
                [](void* context, std::uint64_t written) {
                    return written == static_cast<Client*>(context)->abort_after ? 0 : 1;
                },
                [](void* context) { return static_cast<Client*>(context)->abort_closing ? 0 : 1; }};
    }
};

TEST(ModuleTable, FailuresComeBackAsStatusesAndMessages)
{
    // The table and its functions live inside the library, which has to stay loaded as long as
    // module is used.
    const loading::SharedLibrary library(ORVALIS_GDAL_MODULE_PATH);
    const OrvalisGdalModule& module = *library.Get<OrvalisGdalModuleFunction>(ORVALIS_GDAL_MODULE_SYMBOL)();
    // Comes before any call through the table, whose layout is known only for this version.
    ASSERT_EQ(module.version, kOrvalisGdalModuleVersion);

    TempDir dir;
    const char* drivers[] = {"GeoJSON"};
    OrvalisGdalFile* file = nullptr;
    OrvalisGdalMessage message{};
    const std::string missing = (dir / "missing.geojson").string();
    EXPECT_EQ(module.open(missing.c_str(), drivers, 1, &file, &message), kOrvalisGdalFailed);
    EXPECT_EQ(message.path, missing);
    EXPECT_STRNE(message.detail, "");

    WriteFile(dir / "in.geojson", std::string(kTwoPoints));
    ASSERT_EQ(module.open((dir / "in.geojson").c_str(), drivers, 1, &file, &message), kOrvalisGdalDone);
    std::uint64_t count = 0;
    EXPECT_EQ(module.count_features(file, &count, &message), kOrvalisGdalDone);
    EXPECT_EQ(count, 2u);
    // Starts at 1 because the answer expected is 0: a call that wrote nothing would be noticed.
    int heights = 1;
    EXPECT_EQ(module.has_heights(file, &heights, &message), kOrvalisGdalDone);
    EXPECT_EQ(heights, 0);
    OrvalisGdalRefusal refusal{};
    // An unknown driver name is a failure of the call; for a known one only the status is
    // compared, not what refusal holds.
    EXPECT_EQ(module.check_writer(file, "GPX", &refusal, &message), kOrvalisGdalDone);
    EXPECT_EQ(module.check_writer(file, "no such driver", &refusal, &message), kOrvalisGdalFailed);

    OrvalisGdalStoppedAt stopped{};
    Client refusing{.refuse_vertex = 2};
    OrvalisGdalCopyClient table = refusing.Table();
    EXPECT_EQ(module.copy_converted(file, (dir / "a.geojson").c_str(), "GeoJSON", 4326, 0, &table, &stopped, &message),
              kOrvalisGdalStopped);
    EXPECT_STREQ(stopped.layer, "places");
    // GDAL numbers GeoJSON features without an id from 0, so the second vertex, in the second
    // feature, is reported at 1.
    EXPECT_EQ(stopped.feature, 1);

    // Ends the copy after the first of the two features.
    Client aborting{.abort_after = 1};
    table = aborting.Table();
    EXPECT_EQ(module.copy_converted(file, (dir / "b.geojson").c_str(), "GeoJSON", 4326, 0, &table, &stopped, &message),
              kOrvalisGdalAborted);

    // Both features are copied here and only the call made while closing answers 0; the copy still
    // counts as aborted.
    Client closing{.abort_closing = true};
    table = closing.Table();
    EXPECT_EQ(module.copy_converted(file, (dir / "c.geojson").c_str(), "GeoJSON", 4326, 0, &table, &stopped, &message),
              kOrvalisGdalAborted);

    Client converting;
    table = converting.Table();
    const std::string unwritable = (dir / "no-such-folder" / "c.geojson").string();
    EXPECT_EQ(module.copy_converted(file, unwritable.c_str(), "GeoJSON", 4326, 0, &table, &stopped, &message), kOrvalisGdalFailed);
    // The message names the output that could not be created, not the input.
    EXPECT_EQ(message.path, unwritable);
    EXPECT_EQ(module.copy_converted(file, (dir / "d.geojson").c_str(), "GeoJSON", 4326, 0, &table, &stopped, &message),
              kOrvalisGdalDone);
    // The same client served the failed copy and this one, so 2 shows that the failed one
    // converted nothing. It also shows that a copy starts again from the first feature, whatever
    // earlier copies from the same open file came to.
    EXPECT_EQ(converting.vertices, 2);
    module.close(file);
}

}  // namespace
}  // namespace orvalis::gdal
