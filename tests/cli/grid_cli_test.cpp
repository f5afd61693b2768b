// orvalis-cli with NTv2 grids: the grid command against cct, and --grid on the
// point and file commands, on a grid the test writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "support/ntv2_writer.h"

namespace {

using orvalis::cli_test::Cli;
using orvalis::cli_test::Contains;
using orvalis::test_files::ReadFile;
using orvalis::test_files::WriteFile;

std::vector<double> Numbers(const std::string& text)
{
    std::istringstream in(text);
    std::vector<double> numbers;
    for (std::string word; in >> word;)
        numbers.push_back(word == "nan" ? NAN : std::strtod(word.c_str(), nullptr));
    return numbers;
}

// Debian's proj-data grid of Germany, both ways, against PROJ's own cct.
TEST_F(Cli, GridCommandShiftsAsCct)
{
    const std::string grid = ORVALIS_PROJ_GRIDS "/BETA2007.gsb";
    const std::string points = "10 52\n6.5 50.25\n13.9 53.6\n";
    for (const bool inverse : {false, true}) {
        std::vector<std::string> args = {"grid", "--grid", grid};
        if (inverse)
            args.push_back("--inverse");
        const Result r = Run(args, points);
        ASSERT_EQ(r.status, 0) << r.err;
        WriteFile(Path("in.txt"), points);
        const std::string cct = std::string("'") + ORVALIS_CCT + "' -d 12 -z 0 -t 0 " + (inverse ? "-I " : "") +
                                "+proj=hgridshift '+grids=" + grid + "' < '" + Path("in.txt") + "' > '" +
                                Path("cct.txt") + "'";
        ASSERT_EQ(std::system(cct.c_str()), 0);
        std::vector<double> expected;
        for (const double value : Numbers(ReadFile(Path("cct.txt"))))
            expected.push_back(value);
        const std::vector<double> got = Numbers(r.out);
        ASSERT_EQ(got.size(), 6u) << r.out;
        ASSERT_EQ(expected.size(), 12u);  // cct adds height and time
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(got[2 * i], expected[4 * i], 1e-9) << i;
            EXPECT_NEAR(got[2 * i + 1], expected[4 * i + 1], 1e-9) << i;
        }
    }
    // Outside the grid: nan nan and a message, the next line still shifted.
    const Result r = Run({"grid", "--grid", grid}, "30 52\n10 52\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.starts_with("nan nan\n")) << r.out;
    EXPECT_EQ(Numbers(r.out).size(), 4u);
    EXPECT_TRUE(Contains(r.err, "line 1: no loaded grid covers the point: 30 52")) << r.err;
}

class GridCli : public Cli {
protected:
    void SetUp() override
    {
        Cli::SetUp();
        orvalis::test_ntv2::WriteNtv2(Path("roma40.gsb"), orvalis::test_ntv2::ItalySample());
        orvalis::test_ntv2::WriteNtv2(Path("named.gsb"), orvalis::test_ntv2::ItalySample("MM", "NEW"));
    }
};

// The grid, not the corrections: the centre of the sample's south-west cell
// moves by the mean of its nodes' shifts (1.0625", 1.9375"), printed rounded
// to 6 decimals (a datum changed).
TEST_F(GridCli, PointThroughTheGrid)
{
    Result r = Run({"point", "--from", "geo:roma40", "--to", "geo:rdn2008", "--grid", "roma40.gsb", "12.5", "41.5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Numbers(r.out).size(), 2u);
    EXPECT_NEAR(Numbers(r.out)[0], 12.5 + 1.0625 / 3600, 1e-6);
    EXPECT_NEAR(Numbers(r.out)[1], 41.5 + 1.9375 / 3600, 1e-6);

    // A grid whose names are not known serves the pair stated for it.
    r = Run({"point", "--from", "geo:roma40", "--to", "geo:wgs84", "--grid", "named.gsb", "12.5", "41.5"});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(Contains(r.err, "named.gsb: the grid converts from \"MM\" to \"NEW\": systems not recognised")) << r.err;
    r = Run({"point", "--from", "geo:roma40", "--to", "geo:wgs84", "--no-round", "--grid", "named.gsb:roma40:wgs84",
             "12.5", "41.5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NEAR(Numbers(r.out)[0], 12.5 + 1.0625 / 3600, 1e-9);
    EXPECT_NEAR(Numbers(r.out)[1], 41.5 + 1.9375 / 3600, 1e-9);
}

// A point no grid covers stops the run naming it, unless --grid-fallback hands
// it to the local corrections; the summary counts those.
TEST_F(GridCli, PointsNoGridCovers)
{
    const std::string input = "12.5 41.5\n9.19 45.46\n13 42\n";
    Result r = Run({"point", "--from", "geo:roma40", "--to", "geo:rdn2008", "--grid", "roma40.gsb"}, input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Numbers(r.out).size(), 2u) << r.out;
    EXPECT_TRUE(Contains(r.err, "line 2: no loaded grid covers the point: 9.19 45.46")) << r.err;

    r = Run({"point", "--from", "geo:roma40", "--to", "geo:rdn2008", "--grid", "roma40.gsb", "--grid-fallback"}, input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Numbers(r.out).size(), 6u) << r.out;
    EXPECT_TRUE(Contains(r.err, "1 points no grid covers converted by the local corrections")) << r.err;
    const Result routes = Run({"point", "--from", "geo:roma40", "--to", "geo:rdn2008", "9.19", "45.46"});
    EXPECT_TRUE(Contains(r.out, routes.out)) << r.out << routes.out;

    EXPECT_EQ(Run({"point", "--from", "geo:roma40", "--to", "geo:rdn2008", "--grid-fallback", "1", "2"}).status, 2);
}

// Files: a line no grid covers stops the conversion naming it; with the
// fallback the file is written and the summary follows.
TEST_F(GridCli, FileThroughTheGrid)
{
    WriteFile(Path("in.csv"), "12.5,41.5,a\n9.19,45.46,b\n");
    Result r = Run({"file", "--from", "geo:roma40", "--to", "geo:rdn2008", "--grid", "roma40.gsb", "in.csv", "out.csv"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.err, "in.csv: line 2: no loaded grid covers the point: 9.19 45.46")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(Path("out.csv")));

    r = Run({"file", "--from", "geo:roma40", "--to", "geo:rdn2008", "--grid", "roma40.gsb", "--grid-fallback", "in.csv",
             "out.csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.err, "1 points no grid covers converted by the local corrections")) << r.err;
    EXPECT_TRUE(ReadFile(Path("out.csv")).starts_with("12.500295,41.500538,a\n")) << ReadFile(Path("out.csv"));

    // A damaged grid ends the run naming the file, in either language.
    WriteFile(Path("cut.gsb"), ReadFile(Path("roma40.gsb")).substr(0, 300));
    r = Run({"file", "--from", "geo:roma40", "--to", "geo:rdn2008", "--grid", "cut.gsb", "in.csv", "out2.csv"});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(Contains(r.err, "cut.gsb: truncated grid file")) << r.err;
    r = Run({"file", "--lang", "it", "--from", "geo:roma40", "--to", "geo:rdn2008", "--grid", "cut.gsb", "in.csv",
             "out2.csv"});
    EXPECT_TRUE(Contains(r.err, "cut.gsb: file di griglia troncato")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(Path("out2.csv")));
}

// A PROJ of another major version found first on the run path is refused,
// naming the library, before any of its functions is called: the grid is not
// shifted and the run ends as a file error, in the run's language.
TEST_F(Cli, ProjOfAnotherVersionRefused)
{
    const std::string grid = ORVALIS_PROJ_GRIDS "/BETA2007.gsb";
    const std::string library = ORVALIS_OLD_PROJ_DIR "/libproj.so";
    Result r = Run({"grid", "--grid", grid}, "10 52\n", {"LANG=C", "LD_LIBRARY_PATH=" ORVALIS_OLD_PROJ_DIR});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(Contains(r.err, grid + ": PROJ cannot be loaded: " + library)) << r.err;
    EXPECT_TRUE(Contains(r.err, ": PROJ of version 4, this program needs version ")) << r.err;
    r = Run({"point", "--from", "geo:roma40", "--to", "geo:rdn2008", "--grid", grid, "10", "52"}, "",
            {"LANG=it_IT.UTF-8", "LD_LIBRARY_PATH=" ORVALIS_OLD_PROJ_DIR});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(Contains(r.err, grid + ": impossibile caricare PROJ: " + library)) << r.err;
    r = Run({"grid", "--grid", grid}, "10 52\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
