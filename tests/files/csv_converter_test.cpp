#include <gtest/gtest.h>

#include <algorithm>

#include "files/converters.h"
#include "files/file_error.h"
#include "test_support.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

using namespace test;

// Geographic WGS84 to itself gives back every number: the cases test what a
// line becomes, not the projections.
const ConversionFrame kIdentity(GeoPanel(kWgs84), GeoPanel(kWgs84));

struct Outcome {
    bool completed;
    std::string output;
    std::vector<int> messages;
};

Outcome ConvertBytes(const std::string& input, const ConversionFrame& frame = kIdentity)
{
    TempDir dir;
    WriteFile(dir / "in.csv", input);
    RecordingFrontEnd front_end;
    const bool completed = ConvertCsv(dir / "in.csv", dir / "out.csv", frame, front_end);
    return {completed, ReadFile(dir / "out.csv"), front_end.messages};
}

TEST(ConvertCsv, LinesKeepEverythingButThePair)
{
    struct Case {
        std::string input;
        std::string output;
    };
    const Case cases[] = {
        {"12.5,41.5\r\n", "12.500000,41.500000\r\n"},
        {"12.5\t41.5\tlabel\n", "12.500000\t41.500000\tlabel\n"},
        {"12.5;-3.25", "12.500000;-3.250000"},  // no line end after the last line: none written
        {"1 , 2 ,x\n\n\n3,4\n", "1.000000 , 2.000000 ,x\n\n\n3.000000,4.000000\n"},
        {"1.2.3,--5 rest\n", "1.200000,--5.000000 rest\n"},  // atof reads 1.2; the separator takes a "-"
        {"7,.5\n", "7.000000,.5.000000\n"},                  // the "." joins the separator
        {"1e3,2E1m\n", "1.000000e3.000000,2E1m\n"},          // an exponent letter ends a number
        {"10,20\r", "10.000000,20.000000\r"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const Outcome run = ConvertBytes(c.input);
        EXPECT_TRUE(run.completed) << c.input;
        EXPECT_EQ(run.output, c.output) << c.input;
        EXPECT_TRUE(run.messages.empty()) << c.input;
    }
}

// A line that does not fit stops with the bad-line message; the lines before it stay.
TEST(ConvertCsv, BadLinesStop)
{
    const std::string bad_lines[] = {
        "Easting,Northing\n", "5-3\n", "1,\n", "+1,2\n", " 1,2\n", ".5,2\n", "1;x\n",
    };
    for (const std::string& bad : bad_lines) {
        const Outcome run = ConvertBytes("1,2\n" + bad + "3,4\n");
        EXPECT_FALSE(run.completed) << bad;
        EXPECT_EQ(run.output, "1.000000,2.000000\n") << bad;
        EXPECT_EQ(run.messages, std::vector<int>{text::kBadLine}) << bad;
    }
    // A file that begins with an empty line stops at once.
    const Outcome run = ConvertBytes("\n1,2\n");
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.messages, std::vector<int>{text::kBadLine});
}

TEST(ConvertCsv, PointOutsideTheAreaStops)
{
    // Gauss-Boaga East to UTM 33 ED50: the second point lies in Libya.
    const ConversionFrame frame(GbPanel(33), UtmPanel(33, kEd50));
    const Outcome run = ConvertBytes("2654870,4555930\n2600000,3500000\n2654870,4555930\n", frame);
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(run.messages, std::vector<int>{text::kOutsideArea});
    // UTM 33 ED50 of the first point, as the engine and the corrections give it.
    EXPECT_EQ(run.output, "634928.541048,4556116.416211\n");
}

// A pair the engine cannot convert is never written as a number: the
// conversion stops there, naming the file and the line.
TEST(ConvertCsv, PairThatCannotBeConvertedStops)
{
    struct Case {
        const char* what;
        ConversionFrame frame;
        std::string bad_line;
    };
    const Case cases[] = {
        // The corrected branch hands UTM zone 34 to a Gauss-Boaga frame, which has zones 32 and 33 only.
        {"ROMA40 to UTM 34", ConversionFrame(GeoPanel(kRoma40), UtmPanel(34, kEd50)), "18.2,40.3\n"},
        {"infinite easting", ConversionFrame(UtmPanel(33, kEd50), GeoPanel(kEd50)), std::string(400, '9') + ",4e6\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir / "in.csv", "25,40\n" + c.bad_line + "25,40\n");
        RecordingFrontEnd front_end;
        EXPECT_FALSE(ConvertCsv(dir / "in.csv", dir / "out.csv", c.frame, front_end)) << c.what;
        const std::string output = ReadFile(dir / "out.csv");
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << c.what;
        EXPECT_EQ(output.find("nan"), std::string::npos) << c.what;
        ASSERT_EQ(front_end.file_errors.size(), 1u) << c.what;
        EXPECT_NE(front_end.file_errors[0].find("in.csv: line 2: the pair"), std::string::npos)
            << front_end.file_errors[0];
        EXPECT_TRUE(front_end.messages.empty()) << c.what;
    }
}

TEST(ConvertCsv, MarkerIsWrittenWhenNoSideIsRoma40)
{
    const Outcome run = ConvertBytes("-1,-1\n");
    EXPECT_TRUE(run.completed);
    EXPECT_EQ(run.output, "-1.000000,-1.000000\n");
}

TEST(ConvertCsv, InputThatCannotBeOpened)
{
    TempDir dir;
    RecordingFrontEnd front_end;
    EXPECT_FALSE(ConvertCsv(dir / "missing.csv", dir / "out.csv", kIdentity, front_end));
    EXPECT_EQ(front_end.messages, std::vector<int>{text::kCannotOpenInput});
    EXPECT_FALSE(std::filesystem::exists(dir / "out.csv"));
}

// An output that is the input under another name is refused before it is
// emptied: same path, another spelling, a hard link, a symbolic link.
TEST(ConvertCsv, OutputNamingTheInputIsRefused)
{
    TempDir dir;
    const std::string content = "1,2\n";
    WriteFile(dir / "in.csv", content);
    std::filesystem::create_hard_link(dir / "in.csv", dir / "hard.csv");
    std::filesystem::create_symlink(dir / "in.csv", dir / "soft.csv");
    std::filesystem::create_directory(dir / "sub");
    const std::filesystem::path outputs[] = {dir / "in.csv", dir / "sub/../in.csv", dir / "hard.csv", dir / "soft.csv"};
    for (const auto& output : outputs) {
        RecordingFrontEnd front_end;
        EXPECT_FALSE(ConvertCsv(dir / "in.csv", output, kIdentity, front_end)) << output;
        EXPECT_EQ(front_end.messages, std::vector<int>{text::kCannotOpenOutput}) << output;
        EXPECT_EQ(ReadFile(dir / "in.csv"), content) << output;
    }
}

TEST(ConvertCsv, OutputThatCannotBeCreated)
{
    TempDir dir;
    WriteFile(dir / "in.csv", "1,2\n");
    RecordingFrontEnd front_end;
    EXPECT_FALSE(ConvertCsv(dir / "in.csv", dir / "no/such/folder.csv", kIdentity, front_end));
    EXPECT_EQ(front_end.messages, std::vector<int>{text::kCannotOpenOutput});
}

TEST(ConvertCsv, FullDiskIsAFileErrorNamingTheFile)
{
    TempDir dir;
    WriteFile(dir / "in.csv", "1,2\n");
    RecordingFrontEnd front_end;
    try {
        ConvertCsv(dir / "in.csv", "/dev/full", kIdentity, front_end);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("/dev/full"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace orvalis::files
