#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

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
    std::string output;          // "" when there is none
    std::vector<int> messages;   // IDs shown with ShowMessage
    std::vector<int> stops;      // the `what` of each file message
    std::vector<std::string> texts;  // and its English text
};

Outcome ConvertBytes(const std::string& input, const ConversionFrame& frame = kIdentity)
{
    TempDir dir;
    WriteFile(dir / "in.csv", input);
    RecordingFrontEnd front_end;
    const bool completed = ConvertCsv(dir / "in.csv", dir / "out.csv", frame, front_end);
    std::vector<int> stops;
    for (const FileMessage& m : front_end.file_messages)
        stops.push_back(m.what);
    return {completed, std::filesystem::exists(dir / "out.csv") ? ReadFile(dir / "out.csv") : "",
            front_end.messages, stops, front_end.file_errors};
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
        {"1e1,2E1m\n", "10.000000,20.000000m\n"},  // an exponent belongs to its number
        {"12.5,41.5east\n", "12.500000,41.500000east\n"},
        {"10,20\r", "10.000000,20.000000\r"},
        // Decimal commas are written back as decimal commas, everything else as it was.
        {"12,5;41,5\r\n-1,25 ;\t2,0;Bari\n", "12,500000;41,500000\r\n-1,250000 ;\t2,000000;Bari\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const Outcome run = ConvertBytes(c.input);
        EXPECT_TRUE(run.completed) << c.input;
        EXPECT_EQ(run.output, c.output) << c.input;
        EXPECT_TRUE(run.messages.empty()) << c.input;
    }
}

// A line that does not fit, or holds a number that is not one, stops the
// conversion naming the line; no output is left.
TEST(ConvertCsv, BadLinesStop)
{
    struct Case {
        std::string bad;
        std::string text;  // the end of the English message
    };
    const Case cases[] = {
        {"Easting,Northing\n", "line 2: Error reading file: the line is not number, separator, number"},
        {"5-3\n", "not number, separator, number"},
        {"1,\n", "not number, separator, number"},
        {"+1,2\n", "not number, separator, number"},
        {" 1,2\n", "not number, separator, number"},
        {".5,2\n", "not number, separator, number"},
        {"1;x\n", "not number, separator, number"},
        {"1.2.3,4\n", "line 2: Error reading file: \"1.2.3\" is not a number"},
        {"--654851,2\n", "\"--654851\" is not a number"},
        {"7,.5\n", "\".5\" is not a number"},
    };
    for (const Case& c : cases) {
        const Outcome run = ConvertBytes("1,2\n" + c.bad + "3,4\n");
        EXPECT_FALSE(run.completed) << c.bad;
        EXPECT_EQ(run.output, "") << c.bad;
        EXPECT_EQ(run.stops, std::vector<int>{text::kBadLine}) << c.bad;
        ASSERT_EQ(run.texts.size(), 1u) << c.bad;
        EXPECT_TRUE(run.texts[0].ends_with(c.text)) << run.texts[0];
        EXPECT_NE(run.texts[0].find("in.csv: line 2: "), std::string::npos) << run.texts[0];
    }
    // A file that begins with an empty line stops at once.
    const Outcome run = ConvertBytes("\n1,2\n");
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(run.stops, std::vector<int>{text::kBadLine});
}

TEST(ConvertCsv, PointOutsideTheAreaStops)
{
    // Gauss-Boaga East to UTM 33 ED50: the second point lies in Libya.
    const ConversionFrame frame(GbPanel(33), UtmPanel(33, kEd50));
    const Outcome run = ConvertBytes("2654870,4555930\n2600000,3500000\n2654870,4555930\n", frame);
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(run.stops, std::vector<int>{text::kOutsideArea});
    ASSERT_EQ(run.texts.size(), 1u);
    EXPECT_TRUE(run.texts[0].ends_with("in.csv: line 2: The coordinates are not in the Gauss-Boaga datum suitability "
                                       "area: 2600000 3500000"))
        << run.texts[0];
    EXPECT_EQ(run.output, "");
}

// Geographic input is held to the ranges of the window's fields.
TEST(ConvertCsv, GeographicInputOutOfRangeStops)
{
    const ConversionFrame frame(GeoPanel(kWgs84), GbPanel(33));
    struct Case {
        std::string line;
        int message;
    };
    const Case cases[] = {
        {"16,95\n", text::kLatitudeOutOfRange},   {"16,-90\n", text::kLatitudeOutOfRange},
        {"360,41\n", text::kLongitudeOutOfRange}, {"-180,41\n", text::kLongitudeOutOfRange},
    };
    for (const Case& c : cases) {
        const Outcome run = ConvertBytes("16,41\n" + c.line, frame);
        EXPECT_FALSE(run.completed) << c.line;
        EXPECT_EQ(run.stops, std::vector<int>{c.message}) << c.line;
    }
}

// A pair the engine cannot convert is never written as a number: the
// conversion stops there, naming the file and the line.
TEST(ConvertCsv, PairThatCannotBeConvertedStops)
{
    struct Case {
        const char* what;
        ConversionFrame frame;
        std::string good_line;  // before and after the bad one
        std::string bad_line;
    };
    const Case cases[] = {
        // The corrected branch hands UTM zone 34 to a Gauss-Boaga frame, which
        // has zones 32 and 33 only; outside the area the corrections refuse,
        // so no point of this conversion is converted.
        {"ROMA40 to UTM 34", ConversionFrame(GeoPanel(kRoma40), UtmPanel(34, kEd50)), "", "18.2,40.3\n"},
        {"infinite easting", ConversionFrame(UtmPanel(33, kEd50), GeoPanel(kEd50)), "25,40\n",
         std::string(400, '9') + ",4e6\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir / "in.csv", c.good_line + c.bad_line + c.good_line);
        RecordingFrontEnd front_end;
        EXPECT_FALSE(ConvertCsv(dir / "in.csv", dir / "out.csv", c.frame, front_end)) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.csv")) << c.what;
        ASSERT_EQ(front_end.file_errors.size(), 1u) << c.what;
        const std::string line = c.good_line.empty() ? "line 1" : "line 2";
        EXPECT_NE(front_end.file_errors[0].find("in.csv: " + line + ": the pair"), std::string::npos)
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

// Files that cannot be used are file errors naming the file and the cause;
// nothing is created and the input is untouched.
TEST(ConvertCsv, FilesThatCannotBeUsed)
{
    TempDir dir;
    const std::string content = "1,2\n";
    WriteFile(dir / "in.csv", content);
    std::filesystem::create_hard_link(dir / "in.csv", dir / "hard.csv");
    std::filesystem::create_symlink(dir / "in.csv", dir / "soft.csv");
    std::filesystem::create_directory(dir / "sub");
    struct Case {
        std::filesystem::path input, output;
        int what;
        std::string detail;
    };
    const Case cases[] = {
        {dir / "missing.csv", dir / "out.csv", text::kCannotOpenInput, "No such file or directory"},
        {dir / "sub", dir / "out.csv", text::kCannotOpenInput, "Is a directory"},
        // The input under another name: same path, another spelling, a hard link, a symbolic link.
        {dir / "in.csv", dir / "in.csv", text::kCannotOpenOutput, "is the input file"},
        {dir / "in.csv", dir / "sub/../in.csv", text::kCannotOpenOutput, "is the input file"},
        {dir / "in.csv", dir / "hard.csv", text::kCannotOpenOutput, "is the input file"},
        {dir / "in.csv", dir / "soft.csv", text::kCannotOpenOutput, "is the input file"},
        {dir / "in.csv", dir / "no/such/folder.csv", text::kCannotOpenOutput, "No such file or directory"},
        {dir / "in.csv", "/dev/full", text::kCannotOpenOutput, "is not a regular file"},
        {dir / "in.csv", dir / "sub", text::kCannotOpenOutput, "is not a regular file"},
    };
    for (const Case& c : cases) {
        RecordingFrontEnd front_end;
        try {
            ConvertCsv(c.input, c.output, kIdentity, front_end);
            ADD_FAILURE() << c.output << ": no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.message().what, c.what) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.detail), std::string::npos) << error.what();
        }
        EXPECT_EQ(ReadFile(dir / "in.csv"), content) << c.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "out.csv"));
}

// A big file on several threads: the output, the progress, the questions to
// stop and the message of the first line that stops it are those of one
// thread, wherever in the chunks the faults fall.
struct ThreadedRun {
    bool completed;
    std::string output;
    std::vector<std::string> texts;
    std::vector<int> positions;
    int stop_questions;
};

ThreadedRun ConvertOnThreads(const std::string& input, const ConversionFrame& frame, unsigned threads,
                             int stop_after = std::numeric_limits<int>::max(), const CsvLayout& layout = {})
{
    TempDir dir;
    WriteFile(dir / "in.csv", input);
    RecordingFrontEnd front_end;
    front_end.stop_after = stop_after;
    bool completed = false;
    try {
        completed = ConvertCsv(dir / "in.csv", dir / "out.csv", frame, front_end, threads, layout);
    } catch (const ConversionCancelled&) {
    }
    // The texts from the file name on: each run has its own folder.
    std::vector<std::string> texts;
    for (const std::string& text : front_end.file_errors)
        texts.push_back(text.substr(text.find("in.csv")));
    return {completed, std::filesystem::exists(dir / "out.csv") ? ReadFile(dir / "out.csv") : "", texts,
            front_end.positions, front_end.stop_questions};
}

// Gauss-Boaga East lines of several shapes, about 2.4 MB: enough for threads.
// One convention per file: decimal points, or the decimal commas of
// spreadsheets with their whole numbers.
std::vector<std::string> BigFileLines(bool decimal_commas = false)
{
    std::vector<std::string> lines;
    for (long long i = 0; i < 50000; ++i) {
        const std::string x = std::to_string(2600000 + (i * 7919) % 200000);
        const std::string y = std::to_string(4500000 + (i * 104729) % 400000);
        if (decimal_commas) {
            switch (i % 4) {
                case 0: lines.push_back(x + ",25;" + y + ",5;label " + std::to_string(i) + "\n"); break;
                case 1: lines.push_back(x + ",75;" + y + ";Bari\r\n"); break;
                case 2: lines.push_back(x + "\t" + y + "\n\n"); break;
                default: lines.push_back(x + " ; " + y + ",5\r"); break;
            }
            continue;
        }
        switch (i % 4) {
            case 0: lines.push_back(x + ".25," + y + ".5,label " + std::to_string(i) + "\n"); break;
            case 1: lines.push_back(x + ".75;" + y + ".125;Bari\r\n"); break;
            case 2: lines.push_back(x + "\t" + y + "e0\n\n"); break;
            default: lines.push_back(x + " , " + y + "\r"); break;
        }
    }
    return lines;
}

// The number of the line that lines[index] starts, as an editor counts:
// every "\n", "\r\n" and lone "\r" ends one, blank lines included.
std::size_t EditorLineOf(const std::vector<std::string>& lines, std::size_t index)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < index; ++i) {
        const std::string& text = lines[i];
        for (std::size_t c = 0; c < text.size(); ++c)
            line += text[c] == '\n' || (text[c] == '\r' && (c + 1 == text.size() || text[c + 1] != '\n'));
    }
    return line;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line;
    return text;
}

const ConversionFrame kGbToUtm(GbPanel(33), UtmPanel(33, kEd50));

TEST(ConvertCsv, ThreadsGiveTheOutputOfOneThread)
{
    for (const bool decimal_commas : {false, true}) {
        const std::string input = Joined(BigFileLines(decimal_commas));
        const ThreadedRun one = ConvertOnThreads(input, kGbToUtm, 1);
        ASSERT_TRUE(one.completed) << (one.texts.empty() ? "" : one.texts[0]);
        for (const unsigned threads : {2u, 3u, 8u}) {
            const ThreadedRun run = ConvertOnThreads(input, kGbToUtm, threads);
            EXPECT_TRUE(run.completed) << threads;
            EXPECT_TRUE(run.output == one.output) << threads;
            EXPECT_EQ(run.positions, one.positions) << threads;
            EXPECT_EQ(run.stop_questions, one.stop_questions) << threads;
        }
        // The conversion itself is pinned elsewhere: here only that lines kept their shape.
        EXPECT_EQ(std::count(one.output.begin(), one.output.end(), '\r'), 25000);
        EXPECT_NE(one.output.find(";Bari\r\n"), std::string::npos);
        // Every number of a file of decimal commas is written back with one, whole ones too.
        EXPECT_EQ(std::count(one.output.begin(), one.output.end(), '.'), decimal_commas ? 0 : 100000);
    }
}

// The coordinates of a big file in columns, behind a header, become what
// the same pairs become alone, in their places, on any number of threads.
TEST(ConvertCsv, ColumnsOnThreadsGiveThePairsConversion)
{
    std::string pairs;
    std::string columns = "Punto;Nord;Est;Nota\r\n";
    for (long long i = 0; i < 50000; ++i) {
        const std::string x = std::to_string(2600000 + (i * 7919) % 200000) + ",25";
        const std::string y = std::to_string(4500000 + (i * 104729) % 400000);
        pairs += x + ";" + y + "\n";
        columns += "P" + std::to_string(i) + ";" + y + ";" + x + ";q\r\n";
    }
    const ThreadedRun alone = ConvertOnThreads(pairs, kGbToUtm, 1);
    ASSERT_TRUE(alone.completed);
    std::string expected = "Punto;Nord;Est;Nota\r\n";
    std::istringstream lines(alone.output);
    long long i = 0;
    for (std::string line; std::getline(lines, line); ++i) {
        const std::size_t semicolon = line.find(';');
        expected += "P" + std::to_string(i) + ";" + line.substr(semicolon + 1) + ";" + line.substr(0, semicolon) + ";q\r\n";
    }
    ASSERT_EQ(i, 50000);
    for (const unsigned threads : {1u, 3u}) {
        const ThreadedRun run =
            ConvertOnThreads(columns, kGbToUtm, threads, std::numeric_limits<int>::max(), {1, CoordinateColumns{3, 2}});
        EXPECT_TRUE(run.completed) << threads;
        EXPECT_TRUE(run.output == expected) << threads;
    }
}

TEST(ConvertCsv, ThreadsStopAtTheFirstFaultInFileOrder)
{
    const std::string bad = "2654870.1.2,4555930\n";        // not a number
    const std::string outside = "2600000,3500000\n";        // in Libya
    const std::string out_of_range = "1e400,4555930\n";    // read as infinity: not convertible
    struct Fault {
        int line;  // counted from 1
        std::string text;
    };
    struct Case {
        std::vector<Fault> faults;
        int stop_line;  // the record of the lines; its number counts blank lines too
        std::string cause;
    };
    const Case cases[] = {
        {{{1, outside}}, 1, "suitability area"},
        {{{30001, bad}}, 30001, "is not a number"},
        {{{49999, outside}, {50000, bad}}, 49999, "suitability area"},
        // An earlier point that fails in conversion beats a later line that fails in parsing, in one chunk or not.
        {{{30001, outside}, {30003, bad}}, 30001, "suitability area"},
        {{{30001, out_of_range}, {30002, bad}}, 30001, "the pair"},
        {{{20000, bad}, {45000, outside}}, 20000, "is not a number"},
        {{{20000, outside}, {45000, bad}}, 20000, "suitability area"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = BigFileLines();
        for (const Fault& fault : c.faults)
            lines[static_cast<std::size_t>(fault.line - 1)] = fault.text;
        const std::string input = Joined(lines);
        const ThreadedRun one = ConvertOnThreads(input, kGbToUtm, 1);
        ASSERT_EQ(one.texts.size(), 1u) << c.stop_line;
        const std::size_t editor_line = EditorLineOf(lines, static_cast<std::size_t>(c.stop_line - 1));
        EXPECT_NE(one.texts[0].find("in.csv: line " + std::to_string(editor_line) + ": "), std::string::npos)
            << one.texts[0];
        EXPECT_NE(one.texts[0].find(c.cause), std::string::npos) << one.texts[0];
        for (const unsigned threads : {2u, 3u}) {
            const ThreadedRun run = ConvertOnThreads(input, kGbToUtm, threads);
            EXPECT_FALSE(run.completed);
            EXPECT_EQ(run.output, "");
            EXPECT_EQ(run.texts, one.texts) << threads;
            EXPECT_EQ(run.positions, one.positions) << threads;
            EXPECT_EQ(run.stop_questions, one.stop_questions) << threads;
        }
    }
}

TEST(ConvertCsv, ThreadsStopWhenAsked)
{
    const std::string input = Joined(BigFileLines());
    for (const unsigned threads : {1u, 2u}) {
        const ThreadedRun run = ConvertOnThreads(input, kGbToUtm, threads, 20000);
        EXPECT_FALSE(run.completed) << threads;
        EXPECT_EQ(run.output, "") << threads;
        EXPECT_EQ(run.stop_questions, 20001) << threads;
        EXPECT_TRUE(run.texts.empty()) << threads;
    }
}

}  // namespace
}  // namespace orvalis::files
