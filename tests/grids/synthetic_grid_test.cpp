/*
 * Writes small NTv2 files whose shifts are known by hand, then checks what Grid reports about them
 * and what GridShifter does to points. The SyntheticGrid fixture puts the Italian sample at path_;
 * a test that needs other contents overwrites it before opening a Grid. A GridShifter made from a
 * Grid changes the point it is given in place and returns a status. ExpectKnownShifts runs the
 * kItalyShifts table forward and, where possible, back, for files of either byte order. The two
 * scoped classes change process-wide state and put it back when they are destroyed.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "grids/grid.h"
#include "support/ntv2_writer.h"
#include "support/temp_files.h"

namespace orvalis::grids {
namespace {

using test_files::TempDir;
using test_ntv2::ItalySample;
using test_ntv2::Ntv2File;
using test_ntv2::SubGrid;
using test_ntv2::WriteNtv2;

// In degrees: 1e-9 is 3.6e-6 seconds of arc, about a tenth of a millimetre on the ground, while
// the shifts in the table are mostly a second or so.
constexpr double kDegreeTolerance = 1e-9;

// One point and the shift expected there. The shift is in seconds of arc, the point in degrees;
// Shifted() joins the two.
struct KnownShift {
    const char* where;
    LonLat point;
    LonLat shift_seconds;  // east and north
    // Node 14E 41N moves 2 seconds east, past the grid's edge at 14E, so there is no way back from
    // its target. The north edge point lands exactly on the 43N border and is left out of the
    // inverse as well.
    bool target_inside;    // the shifted point is still inside the grid, so the inverse applies
};

// The sample's node shifts, and bilinear interpolation between them worked by
// hand from the table in ntv2_writer.h.
constexpr KnownShift kItalyShifts[] = {
    {"node 12E 41N", {12, 41}, {1.0, 2.0}, true},
    {"node 13E 41N", {13, 41}, {1.5, 2.5}, true},
    {"node 14E 41N", {14, 41}, {2.0, 3.5}, false},
    {"node 12E 42N", {12, 42}, {0.5, 1.0}, true},
    {"node 13E 42N", {13, 42}, {1.25, 2.25}, true},
    {"node 14E 42N", {14, 42}, {3.0, 4.0}, false},
    {"node 12E 43N", {12, 43}, {-1.0, 0.5}, false},
    {"node 13E 43N", {13, 43}, {0.0, -0.5}, true},
    {"node 14E 43N", {14, 43}, {2.5, 1.5}, false},
    // (1 + 1.5 + 0.5 + 1.25) / 4, (2 + 2.5 + 1 + 2.25) / 4
    {"centre of the south-west cell", {12.5, 41.5}, {1.0625, 1.9375}, true},
    // halfway between the nodes at 42N and 43N on the east edge
    {"east edge", {14, 42.5}, {2.75, 2.75}, false},
    // halfway between the nodes at 12E and 13E on the north edge
    {"north edge", {12.5, 43}, {-0.5, 0.0}, false},
    // weights 0.1875 (13E 42N), 0.0625 (14E 42N), 0.5625 (13E 43N), 0.1875 (14E 43N)
    {"three quarters up, a quarter east", {13.25, 42.75}, {0.890625, 0.671875}, true},
};

// The shifts are angles, so the longitude needs no scaling by latitude: 1.25 seconds east of 13 is
// 13 + 1.25 / 3600 = 13.000347 degrees.
LonLat Shifted(LonLat point, LonLat shift_seconds)
{
    return {point.lon + shift_seconds.lon / 3600.0, point.lat + shift_seconds.lat / 3600.0};
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // Keeps the name as a bare pointer, so it must outlive the object; the callers pass literals.
    // The value is copied by setenv and may be a temporary.
    ScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        // The old value is copied at once, because the setenv below may invalidate the text getenv
        // points to.
        if (const char* old = ::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        // A variable that was set but empty is set to empty again; only one that did not exist is
        // removed.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Changes the working folder for the life of the object. The folder belongs to the whole process,
// so other threads see the change too.
class ScopedWorkingDirectory {
public:
    // The old folder is read in the initialiser, before the body moves away from it.
    explicit ScopedWorkingDirectory(const std::filesystem::path& path) : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~ScopedWorkingDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

// GoogleTest builds a new fixture for each test, so a test that overwrites path_ does not affect
// the others.
class SyntheticGrid : public ::testing::Test {
protected:
    SyntheticGrid() { WriteNtv2(path_, ItalySample()); }

    // Has to stay ahead of path_, whose initialiser uses it. Both are ready before the
    // constructor's body writes the file.
    TempDir dir_;
    std::filesystem::path path_ = dir_ / "italia.gsb";
};

void ExpectKnownShifts(const std::filesystem::path& path)
{
    // The Grid is a temporary that is gone after this statement, so the shifter has to work
    // without it.
    GridShifter shifter{Grid(path)};
    for (const KnownShift& c : kItalyShifts) {
        const LonLat expected = Shifted(c.point, c.shift_seconds);
        LonLat point = c.point;
        ASSERT_EQ(shifter.Shift(point, Direction::Forward), ShiftStatus::Shifted) << c.where;
        EXPECT_NEAR(point.lon, expected.lon, kDegreeTolerance) << c.where;
        EXPECT_NEAR(point.lat, expected.lat, kDegreeTolerance) << c.where;
        if (!c.target_inside)
            continue;
        // The inverse starts from the expected target, not from the forward result, so an error in
        // one direction cannot cancel out in the other.
        point = expected;
        ASSERT_EQ(shifter.Shift(point, Direction::Inverse), ShiftStatus::Shifted) << c.where << ", inverse";
        EXPECT_NEAR(point.lon, c.point.lon, kDegreeTolerance) << c.where << ", inverse";
        EXPECT_NEAR(point.lat, c.point.lat, kDegreeTolerance) << c.where << ", inverse";
    }
}

TEST_F(SyntheticGrid, ShiftsByTheNodesAndBetweenThemBothWays)
{
    ExpectKnownShifts(path_);
}

// The same values are stored with their bytes reversed, so names and shifts must come out as from
// the little-endian file.
TEST_F(SyntheticGrid, ReadsTheBigEndianFormAlike)
{
    Ntv2File file = ItalySample();
    file.byte_order = std::endian::big;
    WriteNtv2(path_, file);
    const Grid grid(path_);
    EXPECT_EQ(grid.system_from(), "ROMA40");
    EXPECT_EQ(grid.system_to(), "RDN2008");
    ExpectKnownShifts(path_);
}

TEST_F(SyntheticGrid, RefusesPointsItDoesNotCoverAndLeavesNoNumber)
{
    const Grid grid(path_);
    GridShifter shifter(grid);
    // The first four points lie 0.1 degrees beyond the west, east, south and north edges in turn;
    // the last two are far away.
    constexpr LonLat kOutside[] = {{11.9, 42}, {14.1, 42}, {13, 40.9}, {13, 43.1}, {0, 0}, {-170, -80}};
    for (const LonLat outside : kOutside) {
        for (const Direction direction : {Direction::Forward, Direction::Inverse}) {
            // A fresh copy for each direction, since a refused Shift overwrites both coordinates
            // with NaN.
            LonLat point = outside;
            EXPECT_EQ(shifter.Shift(point, direction), ShiftStatus::OutsideGrid) << outside.lon << ' ' << outside.lat;
            EXPECT_TRUE(std::isnan(point.lon) && std::isnan(point.lat));
        }
        EXPECT_FALSE(grid.Covers(outside)) << outside.lon << ' ' << outside.lat;
    }
    // The same shifter goes on shifting after a refusal.
    LonLat point{13, 42};
    EXPECT_EQ(shifter.Shift(point, Direction::Forward), ShiftStatus::Shifted);
}

// NaN compares false with every bound, so a check that only looks for too small or too large would
// let it through. Which refusal comes back is left open.
TEST_F(SyntheticGrid, NotANumberIsNeverShifted)
{
    GridShifter shifter{Grid(path_)};
    LonLat point{std::nan(""), 42};
    EXPECT_NE(shifter.Shift(point, Direction::Forward), ShiftStatus::Shifted);
}

TEST_F(SyntheticGrid, DescribesItsExtent)
{
    // The file holds seconds with longitudes positive west, so 12E to 14E is stored as -43200 and
    // -50400. Whole degrees survive the conversion exactly, which allows EXPECT_EQ. The corners
    // count as covered.
    const Grid grid(path_);
    EXPECT_EQ(grid.extent().west, 12);
    EXPECT_EQ(grid.extent().south, 41);
    EXPECT_EQ(grid.extent().east, 14);
    EXPECT_EQ(grid.extent().north, 43);
    EXPECT_TRUE(grid.Covers({12, 41}));
    EXPECT_TRUE(grid.Covers({14, 43}));
    EXPECT_TRUE(grid.Covers({13.3, 42.2}));
}

// Two top-level grids (central Italy and Sardinia) and a finer sub-grid inside
// the first: the header walk must step over each grid's shifts to the next.
TEST_F(SyntheticGrid, WalksEverySubGrid)
{
    // In the file the Italian header starts at byte 176, the finer grid's at 496 and Sardinia's at
    // 816, so Sardinia is found only if both node blocks before it are stepped over correctly.
    Ntv2File file = ItalySample();
    SubGrid sardinia;
    sardinia.name = "SARDEGNA";
    sardinia.west = 8;
    sardinia.south = 39;
    sardinia.lon_step = 1;
    sardinia.lat_step = 1;
    sardinia.columns = 2;
    sardinia.rows = 2;
    sardinia.shifts = {{4, -4}, {4, -4}, {4, -4}, {4, -4}};
    SubGrid fine;
    fine.name = "ROMA";
    fine.parent = "ITALIA";
    fine.west = 12.25;
    fine.south = 41.75;
    fine.lon_step = 0.25;
    fine.lat_step = 0.25;
    fine.columns = 3;
    fine.rows = 3;
    // A constant shift needs no interpolation and differs from the parent's: at 12.5E 42N the
    // parent alone would give (0.5 + 1.25) / 2 = 0.875 and (1 + 2.25) / 2 = 1.625.
    fine.shifts.assign(9, {5, 6});
    file.subgrids.push_back(fine);
    file.subgrids.push_back(sardinia);
    WriteNtv2(path_, file);

    const Grid grid(path_);
    // The extent is the box around all grids: Sardinia gives the west and south edges, Italy the
    // east and north.
    EXPECT_EQ(grid.extent().west, 8);
    EXPECT_EQ(grid.extent().south, 39);
    EXPECT_EQ(grid.extent().east, 14);
    EXPECT_EQ(grid.extent().north, 43);
    EXPECT_TRUE(grid.Covers({8.5, 39.5}));
    EXPECT_FALSE(grid.Covers({10.5, 40.5}));  // inside the extent, between the two grids

    struct Case {
        LonLat point;
        std::optional<LonLat> shift_seconds;
    };
    const Case cases[] = {
        {{8.5, 39.5}, LonLat{4, -4}},                  // Sardinia
        {{12.5, 42}, LonLat{5, 6}},                    // the finer grid, not its parent
        {{13.25, 42.75}, LonLat{0.890625, 0.671875}},  // the parent, outside the finer grid
        {{10.5, 40.5}, std::nullopt},
    };
    GridShifter shifter(grid);
    for (const Case& c : cases) {
        LonLat point = c.point;
        const ShiftStatus status = shifter.Shift(point, Direction::Forward);
        if (!c.shift_seconds) {
            EXPECT_EQ(status, ShiftStatus::OutsideGrid);
            continue;
        }
        ASSERT_EQ(status, ShiftStatus::Shifted) << c.point.lon << ' ' << c.point.lat;
        const LonLat expected = Shifted(c.point, *c.shift_seconds);
        EXPECT_NEAR(point.lon, expected.lon, kDegreeTolerance) << c.point.lon << ' ' << c.point.lat;
        EXPECT_NEAR(point.lat, expected.lat, kDegreeTolerance) << c.point.lon << ' ' << c.point.lat;
    }
}

TEST(GridPair, ComesFromTheHeaderNamesOrFromTheUser)
{
    struct Case {
        const char* system_from;
        const char* system_to;
        std::optional<DatumPair> pair;
    };
    // Both names must be known for there to be a pair; one unknown name, on either side, leaves it
    // empty. Names shorter than 8 characters are padded with spaces in the file and must be read
    // back without them, though the space inside "ROMA 40" stays.
    const Case cases[] = {
        {"ROMA40", "RDN2008", DatumPair{GridDatum::Roma40, GridDatum::Etrs89}},
        {"ROMA 40", "ED 50", DatumPair{GridDatum::Roma40, GridDatum::Ed50}},
        {"MONTEMAR", "ETRF2000", DatumPair{GridDatum::Roma40, GridDatum::Etrs89}},
        {"ED50", "IGM95", DatumPair{GridDatum::Ed50, GridDatum::Etrs89}},
        {"ETRS89", "ED50", DatumPair{GridDatum::Etrs89, GridDatum::Ed50}},
        {"ROMA40", "LOCALE", std::nullopt},
        {"CATASTO", "RDN2008", std::nullopt},
    };
    TempDir dir;
    const std::filesystem::path path = dir / "grid.gsb";
    for (const Case& c : cases) {
        WriteNtv2(path, ItalySample(c.system_from, c.system_to));
        const Grid grid(path);
        EXPECT_EQ(grid.system_from(), c.system_from);
        EXPECT_EQ(grid.system_to(), c.system_to);
        EXPECT_EQ(grid.pair(), c.pair) << c.system_from << " -> " << c.system_to;

        // No row above has this pair, so getting it back shows that the user's choice wins over
        // the header, also where the header gives none.
        const DatumPair stated{GridDatum::Ed50, GridDatum::Roma40};
        EXPECT_EQ(Grid(path, stated).pair(), stated) << c.system_from << " -> " << c.system_to;
    }
}

// A grid given by path opens whatever PROJ's own settings say: no data folder,
// the network switched on, a relative name, a space in a folder's name.
TEST_F(SyntheticGrid, OpensByPathWhateverPROJsSettings)
{
    TempDir empty;
    // PROJ looks for its data folder under either name, so both point to a folder with nothing in
    // it.
    const ScopedEnvironment data("PROJ_DATA", empty.path().string());
    const ScopedEnvironment lib("PROJ_LIB", empty.path().string());
    const ScopedEnvironment network("PROJ_NETWORK", "ON");

    const std::filesystem::path spaced = dir_ / "con spazio";
    std::filesystem::create_directory(spaced);
    WriteNtv2(spaced / "italia.gsb", ItalySample());

    // Needed for the relative name below. As a local it is destroyed before the fixture's dir_, so
    // the process has left the temporary folder by then.
    const ScopedWorkingDirectory working(dir_.path());
    for (const std::filesystem::path& path : {std::filesystem::path("italia.gsb"), spaced / "italia.gsb"}) {
        const Grid grid(path);
        EXPECT_TRUE(grid.path().is_absolute()) << path;
        GridShifter shifter(grid);
        LonLat point{13, 42};
        ASSERT_EQ(shifter.Shift(point, Direction::Forward), ShiftStatus::Shifted) << path;
        EXPECT_NEAR(point.lat, 42 + 2.25 / 3600, kDegreeTolerance) << path;
    }
}

// Each thread with its own shifter of the one grid, all at once.
TEST_F(SyntheticGrid, ThreadsShiftAtOnce)
{
    const Grid grid(path_);
    constexpr int kRounds = 2000;
    // The shifter is made inside the thread's own run, and only the const Grid is shared.
    // Mismatches are counted instead of reported one by one, which keeps a bad run to two numbers.
    auto run = [&grid](Direction direction, std::atomic<int>& wrong) {
        GridShifter shifter(grid);
        for (int round = 0; round < kRounds; ++round) {
            for (const KnownShift& c : kItalyShifts) {
                if (direction == Direction::Inverse && !c.target_inside)
                    continue;
                const LonLat target = Shifted(c.point, c.shift_seconds);
                LonLat point = direction == Direction::Forward ? c.point : target;
                const LonLat expected = direction == Direction::Forward ? target : c.point;
                if (shifter.Shift(point, direction) != ShiftStatus::Shifted ||
                    std::abs(point.lon - expected.lon) > kDegreeTolerance ||
                    std::abs(point.lat - expected.lat) > kDegreeTolerance)
                    ++wrong;
            }
        }
    };
    std::atomic<int> wrong_forward = 0;
    std::atomic<int> wrong_inverse = 0;
    // std::thread copies its arguments and an atomic cannot be copied, hence std::ref. The forward
    // thread makes 2000 * 13 = 26000 shifts, the inverse one 2000 * 7 = 14000.
    std::thread forward(run, Direction::Forward, std::ref(wrong_forward));
    std::thread inverse(run, Direction::Inverse, std::ref(wrong_inverse));
    // Both joins come before the counters are read and before the grid and counters go out of
    // scope.
    forward.join();
    inverse.join();
    EXPECT_EQ(wrong_forward, 0);
    EXPECT_EQ(wrong_inverse, 0);
}

}  // namespace
}  // namespace orvalis::grids
