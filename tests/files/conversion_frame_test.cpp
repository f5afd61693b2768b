#include "files/conversion_frame.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace orvalis::files {
namespace {

using namespace test;

const ConversionFrame kIdentity(GeoPanel(kWgs84), GeoPanel(kWgs84));

TEST(GetFileType, ByTheLastFourCharacters)
{
    struct Case {
        std::string_view path;
        int type;
    };
    const Case cases[] = {
        {"a.shp", 0}, {"dir.csv/a.erv", 1}, {"a.dxf", 2},  {"/x/a.csv", 3}, {"A.SHP", 0}, {"a.Csv", 3},
        {".csv", 3},  {"csv", -1},          {"a.txt", -1}, {"a.shpx", -1},  {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFileType(c.path), c.type) << c.path;
}

TEST(ConversionFrame, PanelsGiveTheWindowsCodes)
{
    EXPECT_EQ(GetZone(GbPanel(32)), 32);
    EXPECT_EQ(GetZone(GbPanel(33)), 33);
    EXPECT_EQ(GetZone(UtmPanel(60, kWgs84)), 60);
    EXPECT_EQ(GetZone(GeoPanel(kEd50)), 0);
    EXPECT_EQ(GetSystemCode(GbPanel(32)), 31);
    EXPECT_EQ(GetSystemCode(GeoPanel(kEd50)), 0);
    EXPECT_EQ(GetSystemCode(UtmPanel(33, kEd50)), 1);
    EXPECT_EQ(GetDatumCode(GbPanel(33)), 20);
    EXPECT_EQ(GetDatumCode(GeoPanel(kWgs84)), 12);
    EXPECT_EQ(GetDatumCode(PanelSelection{}), -1);
}

TEST(ConversionFrame, MarkerCountsOnlyWithRoma40)
{
    EXPECT_TRUE(ConversionFrame(GbPanel(33), UtmPanel(33, kEd50)).IsOutside(-1.0, -1.0));
    EXPECT_TRUE(ConversionFrame(UtmPanel(33, kEd50), GeoPanel(kRoma40)).IsOutside(-1.0, -1.0));
    EXPECT_FALSE(ConversionFrame(UtmPanel(33, kEd50), GbPanel(33)).IsOutside(-1.0, -0.5));
    EXPECT_FALSE(ConversionFrame(UtmPanel(33, kEd50), GeoPanel(kWgs84)).IsOutside(-1.0, -1.0));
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
    const Case cases[] = {
        {"", "", true, ConversionResult::Refused, {203}, 0},
        {"in.csv", "", true, ConversionResult::Refused, {204}, 0},
        // The overwrite question comes before the type check.
        {"in.txt", "existing.csv", true, ConversionResult::Refused, {205}, 1},
        {"in.csv", "existing.csv", false, ConversionResult::Declined, {}, 1},
        {"in.erv", "new.erv", true, ConversionResult::Stopped, {404, 403}, 0},
        {"in.dxf", "new.dxf", true, ConversionResult::Stopped, {404, 403}, 0},
        {"missing.csv", "new.csv", true, ConversionResult::Stopped, {206, 403}, 0},
    };
    for (const Case& c : cases) {
        RecordingFrontEnd front_end;
        front_end.answer = c.answer;
        const auto path = [&](const std::string& name) { return name.empty() ? std::filesystem::path() : dir / name; };
        EXPECT_EQ(ConvertFile(path(c.input), path(c.output), kIdentity, front_end), c.result) << c.input;
        EXPECT_EQ(front_end.messages, c.messages) << c.input;
        EXPECT_EQ(front_end.questions, c.questions) << c.input;
        EXPECT_TRUE(front_end.positions.empty() || front_end.positions.back() == 0) << c.input;
    }
    EXPECT_EQ(ReadFile(dir / "existing.csv"), "keep");
    EXPECT_FALSE(std::filesystem::exists(dir / "new.erv"));
    EXPECT_FALSE(std::filesystem::exists(dir / "new.dxf"));
}

TEST(ConvertFile, ProgressFollowsTheInputIn65535ByteUnits)
{
    TempDir dir;
    std::string input;
    while (input.size() < 200000)
        input += "12.5,41.5\n";
    WriteFile(dir / "in.csv", input);
    RecordingFrontEnd front_end;
    EXPECT_EQ(ConvertFile(dir / "in.csv", dir / "out.csv", kIdentity, front_end), ConversionResult::Completed);
    EXPECT_EQ(front_end.messages, std::vector<int>{402});
    EXPECT_EQ(front_end.ranges, std::vector<int>{3});
    ASSERT_GE(front_end.positions.size(), 3u);
    EXPECT_EQ(front_end.positions.front(), 0);
    EXPECT_EQ(front_end.positions[front_end.positions.size() - 2], 3);  // the end of the input
    EXPECT_EQ(front_end.positions.back(), 0);                           // set back after the message
}

TEST(ConvertFile, FileErrorEndsWithoutFinalMessage)
{
    TempDir dir;
    WriteFile(dir / "in.shp", "not a shapefile");
    RecordingFrontEnd front_end;
    EXPECT_EQ(ConvertFile(dir / "in.shp", dir / "out.shp", kIdentity, front_end), ConversionResult::FileError);
    EXPECT_TRUE(front_end.messages.empty());
    ASSERT_EQ(front_end.file_errors.size(), 1u);
    EXPECT_NE(front_end.file_errors[0].find("in.shp"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.shp"));
}

}  // namespace
}  // namespace orvalis::files
