/*
 * Runs whole conversions in a temporary folder and checks what the user would see and what is left
 * on disk. Each test writes or copies its inputs, calls ConvertFile with a RecordingFrontEnd, then
 * compares the result with the messages, questions and progress positions that the front end
 * recorded. The front end's answer and stop_after, set before the call, steer the run into
 * declining or cancelling. Outputs are then read back to show that a run that did not complete
 * left the old files alone.
 */
#include "files/convert_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "test_support.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

using namespace test;

// The same system on both sides, since these tests look at the course of a conversion and not at
// its coordinates.
const ConversionFrame kIdentity(GeoPanel(kWgs84), GeoPanel(kWgs84));

TEST(GetFileType, ByTheExtension)
{
    struct Case {
        std::string_view path;
        FileType type;
        int code;  // the signed 8-bit value of the type
    };
    // Only the end of the last path component counts: dir.csv/a.erv is ErMapper. A bare ".csv" is
    // Csv, although std::filesystem would report no extension for that name, and "csv" without its
    // dot is Unknown. Several extensions may share a type, as .txt and .csv do.
    const Case cases[] = {
        {"a.shp", FileType::Shapefile, 0},   {"dir.csv/a.erv", FileType::ErMapper, 1},
        {"a.dxf", FileType::Dxf, 2},         {"/x/a.csv", FileType::Csv, 3},
        {"A.SHP", FileType::Shapefile, 0},   {"a.Csv", FileType::Csv, 3},
        {".csv", FileType::Csv, 3},          {"csv", FileType::Unknown, -1},
        {"a.txt", FileType::Csv, 3},         {"a.shpx", FileType::Unknown, -1},
        {"", FileType::Unknown, -1},         {"a.GPKG", FileType::GeoPackage, 4},
        {"a.geojson", FileType::GeoJson, 5}, {"a.json", FileType::GeoJson, 5},
        {"a.kml", FileType::Kml, 6},         {"a.gpx", FileType::Gpx, 7},
        {"a.gml", FileType::Gml, 8},         {"a.fgb", FileType::FlatGeobuf, 9},
        {"gpkg", FileType::Unknown, -1},     {"ageojson", FileType::Unknown, -1},
        {"a.kmz", FileType::Unknown, -1},    {"a.doc", FileType::Unknown, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileType(c.path), c.type) << c.path;
        EXPECT_EQ(static_cast<std::int8_t>(GetFileType(c.path)), c.code) << c.path;
    }
}

TEST(ConvertFile, ChecksComeInOrder)
{
    TempDir dir;
    WriteFile(dir / "existing.csv", "keep");
    struct Case {
        std::string input, output;
        bool answer;
        ConversionResult result;
        std::vector<int> messages;
        int questions;
    };
    // Each row passes the checks of the rows before it or fails several at once, so the recorded
    // message shows which check came first. With both paths empty only the input is reported. The
    // input in.csv is never created, yet the fourth row ends as Declined, so the question also
    // comes before the input is opened.
    const Case cases[] = {
        {"", "", true, ConversionResult::Refused, {text::kNoInputPath}, 0},
        {"in.csv", "", true, ConversionResult::Refused, {text::kNoOutputPath}, 0},
        // The overwrite question comes before the type check.
        {"in.doc", "existing.csv", true, ConversionResult::Refused, {text::kUnknownInputType}, 1},
        {"in.csv", "existing.csv", false, ConversionResult::Declined, {}, 1},
        {"in.erv", "new.erv", true, ConversionResult::Stopped, {text::kNotImplemented, text::kConversionStopped}, 0},
        // Through GDAL, whose message names the file.
        {"in.dxf", "new.dxf", true, ConversionResult::FileError, {}, 0},
        // A file error: its message alone, no final message.
        {"missing.csv", "new.csv", true, ConversionResult::FileError, {}, 0},
    };
    for (const Case& c : cases) {
        RecordingFrontEnd front_end;
        front_end.answer = c.answer;
        // An empty name has to stay an empty path to reach the missing-path checks; joined to the
        // folder it would no longer be empty.
        const auto path = [&](const std::string& name) { return name.empty() ? std::filesystem::path() : dir / name; };
        EXPECT_EQ(ConvertFile(path(c.input), path(c.output), kIdentity, front_end), c.result) << c.input;
        EXPECT_EQ(front_end.messages, c.messages) << c.input;
        EXPECT_EQ(front_end.questions, c.questions) << c.input;
        if (c.result == ConversionResult::FileError) {
            ASSERT_EQ(front_end.file_errors.size(), 1u) << c.input;
            EXPECT_TRUE(front_end.file_errors[0].starts_with((dir / c.input).string() + ": ")) << c.input;
        }
        // Progress was either not shown at all, as for a refused path, or set back to 0 at the
        // end.
        EXPECT_TRUE(front_end.positions.empty() || front_end.positions.back() == 0) << c.input;
    }
    // Two rows aimed at this file, one answering yes and then refused for its input type, one
    // answering no; neither may change it.
    EXPECT_EQ(ReadFile(dir / "existing.csv"), "keep");
    EXPECT_FALSE(std::filesystem::exists(dir / "new.erv"));
    EXPECT_FALSE(std::filesystem::exists(dir / "new.dxf"));
}

// The question names every existing file that the conversion would replace
// or remove, a shapefile's companions too; "No" leaves them all alone.
TEST(ConvertFile, OneQuestionCoversEveryReplacedFile)
{
    TempDir dir;
    std::filesystem::copy_file(std::filesystem::path(ORVALIS_FIXTURES) / "bari_point.shp", dir / "in.shp");
    WriteFile(dir / "out.shx", "old index");
    WriteFile(dir / "out.dbf", "old table");
    RecordingFrontEnd front_end;
    front_end.answer = false;
    EXPECT_EQ(ConvertFile(dir / "in.shp", dir / "out.shp", kIdentity, front_end), ConversionResult::Declined);
    // out.shp itself does not exist, so it is not in the list, yet its companions alone are enough
    // to raise the question.
    EXPECT_EQ(front_end.asked_about, (std::vector<std::filesystem::path>{dir / "out.shx", dir / "out.dbf"}));
    EXPECT_EQ(ReadFile(dir / "out.shx"), "old index");
    EXPECT_EQ(ReadFile(dir / "out.dbf"), "old table");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.shp"));
}

// An output that is a pipe, a folder or a device is refused before the
// question, and without opening it (a pipe would wait for a writer).
TEST(ConvertFile, OutputThatIsNoRegularFileIsRefused)
{
    TempDir dir;
    WriteFile(dir / "in.csv", "1,2\n");
    ASSERT_EQ(::mkfifo((dir / "fifo.csv").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.csv");
    for (const std::filesystem::path& output : {dir / "fifo.csv", dir / "folder.csv", std::filesystem::path("/dev/null")}) {
        RecordingFrontEnd front_end;
        EXPECT_EQ(ConvertFile(dir / "in.csv", output, kIdentity, front_end), ConversionResult::FileError) << output;
        EXPECT_EQ(front_end.questions, 0) << output;
        ASSERT_EQ(front_end.file_messages.size(), 1u) << output;
        EXPECT_EQ(front_end.file_messages[0].detail, text::kNotRegularFile) << output;
        EXPECT_EQ(front_end.file_messages[0].path, output);
    }
}

TEST(ConvertFile, ProgressFollowsTheInputIn65535ByteUnits)
{
    TempDir dir;
    std::string input;
    // Each line is 10 bytes, so the input ends at exactly 200000 bytes. That is 200000 / 65535 =
    // 3.05 units, which gives the range of 3 expected below.
    while (input.size() < 200000)
        input += "12.5,41.5\n";
    WriteFile(dir / "in.csv", input);
    RecordingFrontEnd front_end;
    EXPECT_EQ(ConvertFile(dir / "in.csv", dir / "out.csv", kIdentity, front_end), ConversionResult::Completed);
    EXPECT_EQ(front_end.messages, std::vector<int>{text::kConversionCompleted});
    EXPECT_EQ(front_end.ranges, std::vector<int>{3});
    // An assertion that ends the test, because the index size() - 2 below would wrap around on a
    // shorter list.
    ASSERT_GE(front_end.positions.size(), 3u);
    EXPECT_EQ(front_end.positions.front(), 0);
    EXPECT_EQ(front_end.positions[front_end.positions.size() - 2], 3);  // the end of the input
    EXPECT_EQ(front_end.positions.back(), 0);                           // set back after the message
}

// A text file and a shapefile take the same path to cancellation: one stop question, the cancelled
// message last, and the progress set back to 0.
TEST(ConvertFile, StopsBetweenLinesOrRecordsWhenAsked)
{
    TempDir dir;
    WriteFile(dir / "in.csv", "12.5,41.5\n12.6,41.6\n12.7,41.7\n");
    std::filesystem::copy_file(std::filesystem::path(ORVALIS_FIXTURES) / "bari_point.shp", dir / "in.shp");
    for (const char* input : {"in.csv", "in.shp"}) {
        RecordingFrontEnd front_end;
        // With 0 the very first stop question is answered with a stop, hence the single question
        // expected below.
        front_end.stop_after = 0;
        const auto output = dir / ("out" + std::filesystem::path(input).extension().string());
        EXPECT_EQ(ConvertFile(dir / input, output, kIdentity, front_end), ConversionResult::Cancelled) << input;
        ASSERT_FALSE(front_end.messages.empty()) << input;
        EXPECT_EQ(front_end.messages.back(), text::kConversionCancelled) << input;
        EXPECT_EQ(front_end.stop_questions, 1) << input;
        EXPECT_EQ(front_end.positions.back(), 0) << input;
    }
}

// The final message counts what Progress was told about: the lines of a text
// file, the records of a shapefile, each conversion on its own.
TEST(ConvertFile, TheSummaryCountsLinesOrRecords)
{
    // Keeps the summaries themselves, in order of the runs, so that one front end can serve three
    // conversions and their counts can be compared afterwards.
    class SummaryFrontEnd : public RecordingFrontEnd {
    public:
        void ShowCompleted(const ConversionSummary& summary) override { summaries.push_back(summary); }
        std::vector<ConversionSummary> summaries;
    };
    TempDir dir;
    WriteFile(dir / "in.csv", "12.5,41.5\n12.6,41.6\n12.7,41.7");  // the last line without its end
    std::filesystem::copy_file(std::filesystem::path(ORVALIS_FIXTURES) / "bari_point.shp", dir / "in.shp");
    SummaryFrontEnd front_end;
    // The second pass finds out.csv already there and replaces it. Its count must again be 3 and
    // not 6, which shows that counting starts afresh with each conversion.
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(ConvertFile(dir / "in.csv", dir / "out.csv", kIdentity, front_end), ConversionResult::Completed);
    EXPECT_EQ(ConvertFile(dir / "in.shp", dir / "out.shp", kIdentity, front_end), ConversionResult::Completed);
    ASSERT_EQ(front_end.summaries.size(), 3u);
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(front_end.summaries[run].count, 3u);
        EXPECT_EQ(front_end.summaries[run].item, text::CountedItem::Lines);
    }
    EXPECT_EQ(front_end.summaries[2].count, 1u);
    EXPECT_EQ(front_end.summaries[2].item, text::CountedItem::Records);
    for (const ConversionSummary& summary : front_end.summaries) {
        // The time depends on the machine, so the bounds rule out just a negative or absurdly
        // large value.
        EXPECT_GE(summary.seconds, 0.0);
        EXPECT_LT(summary.seconds, 60.0);
    }
}

TEST(ConvertFile, FileErrorEndsWithoutFinalMessage)
{
    // The extension is accepted, so the failure comes from the content: 15 bytes, where a
    // shapefile header alone takes 100.
    TempDir dir;
    WriteFile(dir / "in.shp", "not a shapefile");
    RecordingFrontEnd front_end;
    EXPECT_EQ(ConvertFile(dir / "in.shp", dir / "out.shp", kIdentity, front_end), ConversionResult::FileError);
    EXPECT_TRUE(front_end.messages.empty());
    ASSERT_EQ(front_end.file_errors.size(), 1u);
    EXPECT_NE(front_end.file_errors[0].find("in.shp"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.shp"));
}

// A GIS file counts its features for progress, and stops between features
// when asked.
TEST(ConvertFile, GisFilesCountFeaturesAndStopWhenAsked)
{
    TempDir dir;
    WriteFile(dir / "in.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {}, "geometry": {"type": "Point", "coordinates": [12.5, 41.9]}},
        {"type": "Feature", "properties": {}, "geometry": {"type": "Point", "coordinates": [12.6, 41.8]}},
        {"type": "Feature", "properties": {}, "geometry": {"type": "Point", "coordinates": [12.7, 41.7]}}]})");
    RecordingFrontEnd front_end;
    EXPECT_EQ(ConvertFile(dir / "in.geojson", dir / "out.geojson", kIdentity, front_end), ConversionResult::Completed);
    EXPECT_EQ(front_end.messages, std::vector<int>{text::kConversionCompleted});
    EXPECT_EQ(front_end.ranges, std::vector<int>{3});
    // The start, one step for each of the three features, then the return to 0.
    EXPECT_EQ(front_end.positions, (std::vector<int>{0, 1, 2, 3, 0}));

    RecordingFrontEnd stopping;
    // One question is let through and the next one stops the run, which makes two questions in
    // all.
    stopping.stop_after = 1;
    EXPECT_EQ(ConvertFile(dir / "in.geojson", dir / "out2.geojson", kIdentity, stopping), ConversionResult::Cancelled);
    EXPECT_EQ(stopping.messages, std::vector<int>{text::kConversionCancelled});
    EXPECT_EQ(stopping.stop_questions, 2);
}

// GDAL may work as long closing an output as writing its features: a
// GeoPackage builds its spatial index, FlatGeobuf writes its features in the
// index's order. A stop asked for there ends the run as cancelled, the old
// output as it was and no temporary left.
TEST(ConvertFile, GisOutputStopsWhileClosing)
{
    // Enough features for the closing step to ask at least twice, which the stop below relies on.
    constexpr int kFeatures = 20000;
    TempDir dir;
    std::string geojson = R"({"type": "FeatureCollection", "features": [)";
    // A comma goes before each feature but the first, keeping the array valid JSON. The step of
    // 1e-5 degrees survives the six decimals of std::to_string, so the points stay distinct, from
    // 12, 42 to 12.19999, 41.80001.
    for (int i = 0; i < kFeatures; ++i)
        geojson += std::string(i == 0 ? "" : ",") + R"({"type": "Feature", "properties": {"n": )" + std::to_string(i) +
                   R"(}, "geometry": {"type": "Point", "coordinates": [)" + std::to_string(12 + i * 1e-5) + ", " +
                   std::to_string(42 - i * 1e-5) + "]}}\n";
    WriteFile(dir / "source.geojson", geojson + "]}");
    for (const char* name : {"in.gpkg", "in.fgb"}) {
        const std::filesystem::path input = dir / name;
        // ogr2ogr takes the destination first and the source second, and picks the format by the
        // extension. It has to be on the PATH for this test to run.
        const std::string command = "ogr2ogr " + input.string() + " " + (dir / "source.geojson").string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::filesystem::path output = dir / ("out" + input.extension().string());
        WriteFile(output, "the old output");

        RecordingFrontEnd front_end;
        // Once per feature written, then the closing asks: the second question there stops.
        front_end.stop_after = kFeatures + 1;
        EXPECT_EQ(ConvertFile(input, output, kIdentity, front_end), ConversionResult::Cancelled) << name;
        EXPECT_EQ(front_end.messages, std::vector<int>{text::kConversionCancelled}) << name;
        // 20000 questions while writing, then two while closing: 20002. A smaller number would
        // mean that the stop came before the closing had begun.
        EXPECT_EQ(front_end.stop_questions, kFeatures + 2) << name;
        EXPECT_EQ(ReadFile(output), "the old output") << name;
    }
    // Listing the whole folder catches a leftover temporary under whatever name. The names are
    // sorted because directory_iterator promises no order.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"in.fgb", "in.gpkg", "out.fgb", "out.gpkg", "source.geojson"}));
}

}  // namespace
}  // namespace orvalis::files
