// Heights through a geoid on the point command, against PROJ's cct on
// Debian's EGM96 grid. The undulations N were read once from
//   cct -d 6 +proj=vgridshift +grids=/usr/share/proj/egm96_15.gtx +multiplier=1
// at these WGS84 places:
//   12.5 41.9 (Rome)      48.480958    16.87 41.12 (Bari)     45.974894
//   9.19 45.46 (Milan)    42.519972    13.36 38.12 (Palermo)  43.328945
//   7.32 45.74 (Aosta)    53.011948    12.33 45.44 (Venice)   43.738631
// their UTM 32 WGS84 coordinates from `proj +proj=utm +zone=32 +datum=WGS84`,
// and the ED50 places that shift to Rome, Palermo and Bari from `cs2cs
// +proj=longlat +datum=WGS84 +to +proj=longlat +ellps=intl +towgs84=-87,-98,-121`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

using orvalis::cli_test::Cli;
using orvalis::cli_test::Contains;
using orvalis::test_files::ReadFile;
using orvalis::test_files::WriteFile;

const std::string kEgm96 = ORVALIS_PROJ_GRIDS "/egm96_15.gtx";

std::vector<double> Numbers(const std::string& text)
{
    std::istringstream in(text);
    std::vector<double> numbers;
    for (std::string word; in >> word;)
        numbers.push_back(std::strtod(word.c_str(), nullptr));
    return numbers;
}

struct HeightCase {
    const char* from;
    const char* to;
    const char* x;
    const char* y;
    const char* h;
    double expected;  // the height printed
};

// Ellipsoidal h on WGS84, RDN2008 and ETRS89; H above sea level on ED50,
// ROMA40 and Gauss-Boaga: H = h - N at the point's WGS84 place.
const HeightCase kCases[] = {
    // To sea level: N where the input lies.
    {"geo:wgs84", "geo:ed50", "12.5", "41.9", "100", 100 - 48.480958},
    {"geo:wgs84", "gb:east", "16.87", "41.12", "300", 300 - 45.974894},
    {"utm:32:wgs84", "gb:west", "514854.599", "5034070.192", "150", 150 - 42.519972},
    {"utm:32:wgs84", "utm:32:ed50", "369306.215", "5066532.816", "2000", 2000 - 53.011948},
    {"geo:rdn2008", "geo:roma40", "12.33", "45.44", "10", 10 - 43.738631},
    {"geo:etrs89", "italy:ed50", "13.36", "38.12", "500", 500 - 43.328945},
    // To the ellipsoid: N where the output lies.
    {"geo:ed50", "geo:wgs84", "12.500926063", "41.900990081", "51.519042", 100},
    {"geo:ed50", "geo:rdn2008", "13.360858068", "38.121059777", "0", 43.328945},
    {"geo:ed50", "utm:33:wgs84", "16.870816046", "41.120974150", "254.025106", 300},
    // One kind: unchanged, geoid or not.
    {"geo:wgs84", "utm:33:rdn2008", "12.5", "41.9", "100", 100},
    {"geo:ed50", "gb:east", "12.5", "41.9", "100", 100},
};

TEST_F(Cli, PointHeightsAsCct)
{
    for (const HeightCase& c : kCases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const Result r = Run({"point", "--from", c.from, "--to", c.to, "--geoid", kEgm96, "--no-round", c.x, c.y, c.h});
        EXPECT_EQ(r.status, 0) << r.err;
        const std::vector<double> numbers = Numbers(r.out);
        ASSERT_EQ(numbers.size(), 3u) << r.out;
        EXPECT_NEAR(numbers[2], c.expected, 1e-3);
        // The pair converts as without a height.
        const Result plain = Run({"point", "--from", c.from, "--to", c.to, "--no-round", c.x, c.y});
        const std::vector<double> pair = Numbers(plain.out);
        ASSERT_EQ(pair.size(), 2u) << plain.out;
        EXPECT_EQ(pair[0], numbers[0]);
        EXPECT_EQ(pair[1], numbers[1]);
    }
}

// Lines of standard input with a third column, and without one among them;
// rounded to centimetres as the window rounds.
TEST_F(Cli, PointHeightsFromStandardInput)
{
    const Result r = Run({"point", "--from", "geo:wgs84", "--to", "geo:ed50", "--geoid", kEgm96},
                         "12.5 41.9 100\n9.19,45.46,0\n\n7.32 45.74\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::vector<double>> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(Numbers(line));
    ASSERT_EQ(rows.size(), 4u) << r.out;
    ASSERT_EQ(rows[0].size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0][2], 51.52);
    ASSERT_EQ(rows[1].size(), 3u);
    EXPECT_DOUBLE_EQ(rows[1][2], -42.52);
    EXPECT_TRUE(rows[2].empty());
    EXPECT_EQ(rows[3].size(), 2u);
}

TEST_F(Cli, HeightsBetweenKindsNeedAGeoid)
{
    struct Case {
        std::vector<std::string> args;
        std::string input;
    };
    const Case cases[] = {
        {{"point", "--from", "geo:wgs84", "--to", "gb:east", "12.5", "41.9", "100"}, ""},
        {{"point", "--from", "gb:east", "--to", "utm:33:rdn2008", "2312000", "4640000", "72"}, ""},
        {{"point", "--from", "geo:ed50", "--to", "geo:etrs89"}, "12.5 41.9 100\n"},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.args, c.input);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(Contains(r.err, "--geoid") && Contains(r.err, "--keep-heights")) << r.err;
    }
    // In Italian too.
    const Result italian = Run({"point", "--lang", "it", "--from", "geo:wgs84", "--to", "gb:east", "12.5", "41.9", "1"});
    EXPECT_TRUE(Contains(italian.err, "indicare un modello di geoide con --geoid")) << italian.err;
    // A 2D conversion between kinds needs none.
    EXPECT_EQ(Run({"point", "--from", "geo:wgs84", "--to", "gb:east", "12.5", "41.9"}).status, 0);
}

TEST_F(Cli, KeepHeights)
{
    const Result r = Run({"point", "--from", "geo:wgs84", "--to", "gb:east", "--keep-heights", "12.5", "41.9", "123.45"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<double> numbers = Numbers(r.out);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[2], 123.45);
    const Result both = Run({"point", "--from", "geo:wgs84", "--to", "gb:east", "--keep-heights", "--geoid", kEgm96,
                             "12.5", "41.9", "1"});
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(Contains(both.err, "--geoid and --keep-heights")) << both.err;
}

// A geoid grid of Italy alone, cut from EGM96 by GDAL: its nodes span 6..18.75
// E, 36.25..48 N.
TEST_F(Cli, PointOutsideTheGeoidGrid)
{
    const std::string italy = Path("italy.gtx");
    const std::string command = std::string(ORVALIS_GDAL_TRANSLATE) + " -q -of GTX -projwin 6 48 19 36 " + kEgm96 +
                                " " + italy;
    ASSERT_EQ(std::system(command.c_str()), 0);

    const Result inside = Run({"point", "--from", "geo:wgs84", "--to", "geo:ed50", "--geoid", italy, "--no-round",
                               "12.5", "41.9", "100"});
    EXPECT_EQ(inside.status, 0) << inside.err;
    ASSERT_EQ(Numbers(inside.out).size(), 3u);
    EXPECT_NEAR(Numbers(inside.out)[2], 100 - 48.480958, 1e-3);

    // Converted up to the point outside, which stops the run naming the grid.
    const Result r = Run({"point", "--from", "geo:wgs84", "--to", "utm:31:ed50", "--geoid", italy},
                         "6.5 45 10\n3 41 10\n6.5 45.5 10\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Numbers(r.out).size(), 3u) << r.out;
    EXPECT_TRUE(Contains(r.err, "line 2: the point is outside the geoid grid italy.gtx: 3 41")) << r.err;
    // Without a height the geoid is not asked.
    EXPECT_EQ(Run({"point", "--from", "geo:wgs84", "--to", "utm:31:ed50", "--geoid", italy, "3", "41"}).status, 0);
}

TEST_F(Cli, ExplainNamesTheGeoid)
{
    const Result r =
        Run({"point", "--from", "geo:wgs84", "--to", "geo:ed50", "--geoid", kEgm96, "--explain", "12.5", "41.9", "100"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.err, "heights through the geoid egm96_15.gtx")) << r.err;
}

TEST_F(Cli, GeoidThatCannotBeUsed)
{
    orvalis::test_files::WriteFile(Path("not-a-grid.gtx"), "hello\n");
    for (const char* geoid : {"missing.gtx", "not-a-grid.gtx"}) {
        const Result r = Run({"point", "--from", "geo:wgs84", "--to", "geo:ed50", "--geoid", geoid, "12.5", "41.9", "1"});
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(Contains(r.err, geoid)) << r.err;
    }
}

// Text files with a height column. The places are Rome, Bari and Naples
// (14.25 40.85, N 47.551636 by the same cct) on UTM 33 WGS84 from `proj
// +proj=utm +zone=33 +datum=WGS84`, and on UTM 33 ED50 from cs2cs as above.
struct FilePoint {
    const char* x;
    const char* y;
    const char* h;
    double expected;  // the height, by cct
};

struct HeightFileCase {
    const char* from;
    const char* to;
    const char* columns;
    const char* header_lines;
    std::string input;
    // {xN} {yN} {hN}: point N's numbers as `point --decimals 3` prints them;
    // {XN} {YN} {HN} the same with a decimal comma.
    std::string expected;
    std::vector<FilePoint> points;
};

const HeightFileCase kFileCases[] = {
    {"utm:33:wgs84", "utm:33:ed50", "2,3,4", "1",
     "ID,E,N,H,Note\n"
     "P1,292624.875,4641695.878,100.0,\"rtk, fix\"\n"
     "P2,656988.101,4553763.439,300.5,\n"
     "P3,436780.806,4522376.503,12.25,float\n",
     "ID,E,N,H,Note\n"
     "P1,{x1},{y1},{h1},\"rtk, fix\"\n"
     "P2,{x2},{y2},{h2},\n"
     "P3,{x3},{y3},{h3},float\n",
     {{"292624.875", "4641695.878", "100.0", 100 - 48.480958},
      {"656988.101", "4553763.439", "300.5", 300.5 - 45.974894},
      {"436780.806", "4522376.503", "12.25", 12.25 - 47.551636}}},
    // The height before the coordinates, decimal commas, CRLF.
    {"utm:33:ed50", "utm:33:wgs84", "3,4,2", "0",
     "P1;51,519042;292695,432;4641885,764\r\n"
     "P2; 254,525106 ;657061,432;4553952,628\r\n"
     "P3;-35,301636;436852,425;4522565,417\r\n",
     "P1;{H1};{X1};{Y1}\r\n"
     "P2; {H2} ;{X2};{Y2}\r\n"
     "P3;{H3};{X3};{Y3}\r\n",
     {{"292695.432", "4641885.764", "51.519042", 100},
      {"657061.432", "4553952.628", "254.525106", 300.5},
      {"436852.425", "4522565.417", "-35.301636", 12.25}}},
};

// Each line converts as `point X Y H` does, every other byte kept; the
// heights are cct's.
TEST_F(Cli, FileHeightColumnAsCct)
{
    for (const HeightFileCase& c : kFileCases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        std::map<std::string, std::string> values;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const FilePoint& p = c.points[i];
            const Result r = Run({"point", "--from", c.from, "--to", c.to, "--geoid", kEgm96, "--decimals", "3", p.x,
                                  p.y, p.h});
            ASSERT_EQ(r.status, 0) << r.err;
            std::istringstream numbers(r.out);
            std::string x, y, h;
            numbers >> x >> y >> h;
            EXPECT_NEAR(std::strtod(h.c_str(), nullptr), p.expected, 1e-3);
            const std::string n = std::to_string(i + 1);
            for (auto [key, value] : {std::pair{"x", x}, std::pair{"y", y}, std::pair{"h", h}}) {
                values["{" + std::string(key) + n + "}"] = value;
                std::replace(value.begin(), value.end(), '.', ',');
                std::string upper(key);
                upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
                values["{" + upper + n + "}"] = value;
            }
        }
        std::string expected = c.expected;
        for (const auto& [key, value] : values) {
            for (std::size_t at = expected.find(key); at != std::string::npos; at = expected.find(key))
                expected.replace(at, key.size(), value);
        }
        WriteFile(Path("in.csv"), c.input);
        const Result r = Run({"file", "--overwrite", "--from", c.from, "--to", c.to, "--geoid", kEgm96, "--decimals", "3",
                              "--header-lines", c.header_lines, "--columns", c.columns, "in.csv", "out.csv"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadFile(Path("out.csv")), expected);
    }
}

TEST_F(Cli, FileHeightsNeedAGeoid)
{
    WriteFile(Path("in.csv"), "P1,292624.875,4641695.878,100.0\n");
    const std::vector<std::string> systems = {"file", "--overwrite", "--from", "utm:33:wgs84", "--to", "gb:east"};
    const auto run = [&](std::vector<std::string> options) {
        WriteFile(Path("out.csv"), "old output\n");
        std::vector<std::string> args = systems;
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"in.csv", "out.csv"});
        return Run(args);
    };
    // Refused before anything is written, naming both options.
    const Result refused = run({"--columns", "2,3,4"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(Contains(refused.err, "--geoid") && Contains(refused.err, "--keep-heights")) << refused.err;
    EXPECT_EQ(ReadFile(Path("out.csv")), "old output\n");

    // Without a height column the file is 2D: the same bytes, geoid or not.
    ASSERT_EQ(run({"--columns", "2,3"}).status, 0);
    const std::string plain = ReadFile(Path("out.csv"));
    EXPECT_TRUE(plain.ends_with(",100.0\n")) << plain;
    ASSERT_EQ(run({"--columns", "2,3", "--geoid", kEgm96}).status, 0);
    EXPECT_EQ(ReadFile(Path("out.csv")), plain);

    // --keep-heights: the value unchanged, written as the coordinates are.
    const Result kept = run({"--columns", "2,3,4", "--keep-heights"});
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(ReadFile(Path("out.csv")), plain.substr(0, plain.size() - 6) + "100.000000\n");
}

TEST_F(Cli, FilePointOutsideTheGeoidGrid)
{
    const std::string italy = Path("italy.gtx");
    const std::string command = std::string(ORVALIS_GDAL_TRANSLATE) + " -q -of GTX -projwin 6 48 19 36 " + kEgm96 +
                                " " + italy;
    ASSERT_EQ(std::system(command.c_str()), 0);
    WriteFile(Path("pts.csv"), "6.5,45,10\n3,41,10\n6.5,45.5,10\n");
    WriteFile(Path("out.csv"), "old output\n");
    const Result r = Run({"file", "--overwrite", "--from", "geo:wgs84", "--to", "utm:31:ed50", "--geoid", italy,
                          "--columns", "1,2,3", "pts.csv", "out.csv"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.err, "pts.csv: line 2: the point is outside the geoid grid italy.gtx: 3 41")) << r.err;
    EXPECT_EQ(ReadFile(Path("out.csv")), "old output\n");
}

}  // namespace
