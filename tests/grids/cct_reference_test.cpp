/*
 * Compares the grid reader and shifter with PROJ's cct program on three real grids. SpreadOver
 * makes points inside, by the edges and outside a grid; RunCct writes them to a file, runs cct on
 * it and reads back one result for each point. The test then shifts the same points itself and
 * compares the two by index, so the results must keep the order and number of the points, failures
 * included. Another test checks each grid's extent and system names against the table.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "grids/grid.h"
#include "support/temp_files.h"

// The real NTv2 grids of Debian's proj-data against PROJ's own cct, run from
// the test on the same points:
//   cct -d 12 -z 0 -t 0 [-I] +proj=hgridshift +grids=/usr/share/proj/FILE
namespace orvalis::grids {
namespace {

using test_files::TempDir;

// In degrees: about a tenth of a millimetre on the ground, and far coarser than the 12 decimals
// cct is asked to print.
constexpr double kDegreeTolerance = 1e-9;

struct RealGrid {
    const char* file;
    // West, south, east and north of the outer nodes. For BETA2007 the corner 5.4166667 plus half
    // a cell of 1/6 gives 5.5, and 46.95 plus half of 0.1 gives 47.0.
    GridArea nodes;
    const char* system_from;
    const char* system_to;
};

// The nodes' extents from `gdalinfo /usr/share/proj/FILE`, whose corners lie
// half a cell outside the outer nodes:
//   BETA2007.gsb        corners 5.4166667..15.75 E, 46.95..55.35 N, cells 1/6 x 0.1 degree
//   ntf_r93.gsb         corners -5.55..10.05 E, 40.95..52.05 N, cells 0.1 degree
//   nzgd2kgrid0005.gsb  corners 165.95..180.05 E, -48.05..-33.95 N, cells 0.1 degree
// and the SYSTEM_F and SYSTEM_T metadata it lists.
const RealGrid kRealGrids[] = {
    {"BETA2007.gsb", {5.5, 47.0, 15.666666666666667, 55.3}, "DHDN90", "ETRS89"},
    {"ntf_r93.gsb", {-5.5, 41.0, 10.0, 52.0}, "NTF", "RGF93"},
    {"nzgd2kgrid0005.gsb", {166.0, -48.0, 180.0, -34.0}, "NZGD49", "NZGD2000"},
};

enum class Place {
    Inside,   // must be shifted
    Edge,     // on or by the edge: shifted or refused as cct does
    Outside,  // must be refused
};

struct TestPoint {
    LonLat point;
    Place place;
};

// A 9 x 9 lattice over the nodes' extent, edges and corners included, and
// points by the edges.
std::vector<TestPoint> SpreadOver(const GridArea& nodes)
{
    constexpr int kSteps = 8;
    std::vector<TestPoint> points;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            // Of the 81 lattice points 32 lie on the border and 49 inside.
            const bool on_edge = i == 0 || i == kSteps || j == 0 || j == kSteps;
            points.push_back({{nodes.west + (nodes.east - nodes.west) * i / kSteps,
                               nodes.south + (nodes.north - nodes.south) * j / kSteps},
                              on_edge ? Place::Edge : Place::Inside});
        }
    }
    // The middle of the extent: a point moved off one edge from here stays well away from the
    // other three.
    const double lon = (nodes.west + nodes.east) / 2;
    const double lat = (nodes.south + nodes.north) / 2;
    // A hair and about 30 m from each edge, inside and out; well beyond; far away.
    for (const double margin : {1e-7, 3e-4}) {
        for (const LonLat near : {LonLat{nodes.west + margin, lat}, LonLat{nodes.east - margin, lat},
                                  LonLat{lon, nodes.south + margin}, LonLat{lon, nodes.north - margin}})
            points.push_back({near, Place::Edge});
    }
    for (const double margin : {3e-4, 0.05}) {
        for (const LonLat beyond :
             {LonLat{nodes.west - margin, lat}, LonLat{nodes.east + margin, lat}, LonLat{lon, nodes.south - margin},
              LonLat{lon, nodes.north + margin}, LonLat{nodes.west - margin, nodes.south - margin}})
            points.push_back({beyond, Place::Outside});
    }
    // The second point is mirrored over the equator for a northern grid. For the New Zealand one,
    // with its middle at -41, it goes to -41 + 60 = 19.
    for (const LonLat far : {LonLat{lon - 100, lat}, LonLat{lon, lat > 0 ? -lat : lat + 60}})
        points.push_back({far, Place::Outside});
    // 81 on the lattice, 2 * 4 by the edges, 2 * 5 a little beyond and 2 far away: 101 points.
    return points;
}

std::string NumberText(double value)
{
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so cct starts from exactly the same point. That takes at most 24 characters, so the buffer
    // cannot run out.
    std::array<char, 32> text{};
    return std::string(text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr);
}

// Takes one number off the front of text and leaves the rest for the next call. Blanks are skipped
// by hand because from_chars does not skip them.
std::optional<double> ParseNumber(std::string_view& text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(result.ptr - text.data()));
    return value;
}

// cct's result for each point, none where it reports a transformation error.
std::vector<std::optional<LonLat>> RunCct(const std::filesystem::path& grid, Direction direction,
                                          const std::vector<TestPoint>& points)
{
    TempDir dir;
    {
        // The inner block closes the stream, so all lines are on disk before cct reads them.
        std::ofstream input(dir / "in.txt");
        for (const TestPoint& p : points)
            input << NumberText(p.point.lon) << ' ' << NumberText(p.point.lat) << '\n';
    }
    // The height and time are fixed with -z and -t, so a line needs only longitude and latitude.
    // The paths are quoted for the shell.
    const std::string command = std::string("'") + ORVALIS_CCT + "' -d 12 -z 0 -t 0 " +
                                (direction == Direction::Inverse ? "-I " : "") +
                                "+proj=hgridshift '+grids=" + grid.string() + "' < '" + (dir / "in.txt").string() +
                                "' > '" + (dir / "out.txt").string() + "' 2>/dev/null";
    // Expected to be 0 even though some points lie outside the grid: cct reports those in its
    // output.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;

    // A failed point takes two lines: "# Record N TRANSFORMATION ERROR: ..."
    // and " (reason)".
    std::vector<std::optional<LonLat>> results;
    std::istringstream output(test_files::ReadFile(dir / "out.txt"));
    for (std::string line; std::getline(output, line);) {
        if (line.starts_with("# Record")) {
            // An empty result holds the failed point's place, so later results keep their index.
            results.emplace_back();
            continue;
        }
        std::string_view text = line;
        const std::optional<double> lon = ParseNumber(text);
        const std::optional<double> lat = lon ? ParseNumber(text) : std::nullopt;
        // The "(reason)" line does not start with a number, so it adds nothing and a failed point
        // still counts once.
        if (lon && lat)
            results.push_back(LonLat{*lon, *lat});
    }
    return results;
}

std::filesystem::path PathOf(const RealGrid& real)
{
    return std::filesystem::path(ORVALIS_PROJ_GRIDS) / real.file;
}

class CctReference : public ::testing::TestWithParam<RealGrid> {};

TEST_P(CctReference, HeaderDescribesTheGrid)
{
    const RealGrid& real = GetParam();
    const Grid grid(PathOf(real));
    // The tolerance takes up the rounding of the header's values, which NTv2 keeps in seconds of
    // arc, and of the decimals typed in the table.
    EXPECT_NEAR(grid.extent().west, real.nodes.west, 1e-12);
    EXPECT_NEAR(grid.extent().south, real.nodes.south, 1e-12);
    EXPECT_NEAR(grid.extent().east, real.nodes.east, 1e-12);
    EXPECT_NEAR(grid.extent().north, real.nodes.north, 1e-12);
    EXPECT_EQ(grid.system_from(), real.system_from);
    EXPECT_EQ(grid.system_to(), real.system_to);
    EXPECT_FALSE(grid.pair()) << "none of them shifts between Italian datums";
}

TEST_P(CctReference, ShiftsAsCctDoesBothWays)
{
    const RealGrid& real = GetParam();
    const Grid grid(PathOf(real));
    GridShifter shifter(grid);
    const std::vector<TestPoint> points = SpreadOver(real.nodes);
    for (const Direction direction : {Direction::Forward, Direction::Inverse}) {
        const char* way = direction == Direction::Forward ? "forward" : "inverse";
        const std::vector<std::optional<LonLat>> expected = RunCct(grid.path(), direction, points);
        // Fatal, because with a result too few or too many the indexes below would pair a point
        // with another's result.
        ASSERT_EQ(expected.size(), points.size()) << way;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TestPoint& p = points[i];
            // Shift writes its result into its argument, so it works on a copy; p.point is still
            // needed for Covers and the messages.
            LonLat point = p.point;
            const ShiftStatus status = shifter.Shift(point, direction);
            const std::string where = std::string(way) + " " + NumberText(p.point.lon) + " " + NumberText(p.point.lat);
            // Depends on the point alone and not on the direction; points on the edge count as
            // covered.
            EXPECT_EQ(grid.Covers(p.point), p.place != Place::Outside) << where;
            switch (p.place) {
                case Place::Inside:
                    EXPECT_TRUE(expected[i]) << where << ": refused by cct";
                    EXPECT_EQ(status, ShiftStatus::Shifted) << where;
                    break;
                case Place::Outside:
                    EXPECT_FALSE(expected[i]) << where << ": shifted by cct";
                    EXPECT_EQ(status, ShiftStatus::OutsideGrid) << where;
                    break;
                case Place::Edge:
                    // Whether the edge itself is shifted is left to cct; only a disagreement is a
                    // failure.
                    EXPECT_EQ(status == ShiftStatus::Shifted, expected[i].has_value()) << where;
                    break;
            }
            // Coordinates are compared only where both sides have them; a disagreement was already
            // reported above.
            if (status == ShiftStatus::Shifted && expected[i]) {
                EXPECT_NEAR(point.lon, expected[i]->lon, kDegreeTolerance) << where;
                EXPECT_NEAR(point.lat, expected[i]->lat, kDegreeTolerance) << where;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ProjData, CctReference, ::testing::ValuesIn(kRealGrids),
                         [](const ::testing::TestParamInfo<RealGrid>& info) {
                             std::string name = std::filesystem::path(info.param.file).stem().string();
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, which must also differ from each other: ntf_r93.gsb becomes
                             // ntfr93. The cast is needed because isalnum is undefined for
                             // negative values of char.
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

}  // namespace
}  // namespace orvalis::grids
