/*
 * Checks where the engine's error lines and projection parameter reports go, and their exact text.
 * In err_mode and parm_mode, 0 means the screen, 1 the file and 2 both, and settings left at their
 * defaults write nothing. Tests capture stdout around a conversion and compare it, or the log read
 * back from a scratch directory, byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "call.h"

namespace orvalis::engine {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Binary mode keeps line ends as written. A file that does not exist gives an empty string, so a
// report that was never written shows up as a text mismatch.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own empty directory, named after the test so that tests running side by side
// do not share logs.
class ReportFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("orvalis-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Error logs are appended to, so a file left by an aborted run would spoil the exact
        // comparisons. Removing a path that does not exist is no error.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ReportFiles, SilentModesWriteNothingWhateverFails)
{
    const fs::path cwd = fs::current_path();
    // A file opened under a relative name would now land in the scratch directory, where the
    // emptiness check finds it. The old directory has to be restored before TearDown deletes this
    // one.
    fs::current_path(dir_);
    Engine engine;
    testing::internal::CaptureStdout();
    // The return codes are not checked here, only the silence. The calls differ in what is wrong:
    // the input system code, the Gauss-Boaga zone (32 and 33 are the Italian ones), and datum 8
    // paired with datum 4.
    convert(engine, 9, 45, {40, 0, 4, 4}, Geo(4));
    convert(engine, 9, 45, Geo(4), GaussBoaga(34));
    convert(engine, 9, 45, Geo(8), Utm(32, 4));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(fs::is_empty(dir_));
    fs::current_path(cwd);
}

TEST_F(ReportFiles, EmptyFileNames)
{
    Engine engine;
    Reports both;
    both.err_mode = 2;
    both.err_file = "";
    testing::internal::CaptureStdout();
    EXPECT_EQ(convert(engine, 9, 45, Geo(4), Geo(4), both).err, 6);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[report-file] Output file name not specified\n");

    // With the file as the only target and no name for it, the complaint has nowhere to go, and
    // code 6 alone tells the caller.
    Reports file_only;
    file_only.err_mode = 1;
    file_only.err_file = "";
    testing::internal::CaptureStdout();
    EXPECT_EQ(convert(engine, 9, 45, Geo(4), Geo(4), file_only).err, 6);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // The parameter settings' complaint follows the error settings just made.
    Reports parm;
    parm.err_mode = 0;
    parm.parm_mode = 2;
    parm.parm_file = "";
    testing::internal::CaptureStdout();
    EXPECT_EQ(convert(engine, 9, 45, Geo(4), Geo(4), parm).err, 6);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[report-file] Output file name not specified\n");
}

TEST_F(ReportFiles, UtmParameterReportInTheFile)
{
    Engine engine;
    Reports r;
    r.parm_mode = 1;
    r.parm_file = (dir_ / "coord.log").string();
    // Zone 32 has its central meridian at 32 * 6 - 183 = 9 degrees, the value the report prints.
    ASSERT_EQ(convert(engine, 9, 45, Geo(12), Utm(32, 12), r).err, 0);
    EXPECT_EQ(Slurp(dir_ / "coord.log"),
              "\nUNIVERSAL TRANSVERSE MERCATOR (UTM) PROJECTION PARAMETERS:\n\n"
              "   Zone:      32\n"
              "   Semi-Major Axis of Ellipsoid:     6378137.000000 meters\n"
              "   Semi-Minor Axis of Ellipsoid:     6356752.314245 meters\n"
              "   Scale Factor at C. Meridian:      0.999600\n"
              "   Longitude of Central Meridian:     9.000000 degrees\n");
}

TEST_F(ReportFiles, ScreenAndFileCopiesDifferInTheLatitudeLines)
{
    CallFrame tm{9, 0, 2, 4};
    tm.parm[2] = 0.9996;
    // Packed angles come out as decimal degrees: 42030000 is 42 degrees 30 minutes, printed as
    // 42.500000.
    tm.parm[4] = 15000000.0;
    tm.parm[5] = 42030000.0;
    tm.parm[6] = 2520000.0;
    Reports r;
    r.parm_mode = 2;
    r.parm_file = (dir_ / "coord.log").string();
    Engine engine;
    testing::internal::CaptureStdout();
    ASSERT_EQ(convert(engine, 15, 42, Geo(4), tm, r).err, 0);
    const std::string screen = testing::internal::GetCapturedStdout();
    // The engine is still alive here, so the report must have reached the file by the time convert
    // returns.
    const std::string file = Slurp(dir_ / "coord.log");
    const std::string common_head =
        "\nTRANSVERSE MERCATOR (TM) PROJECTION PARAMETERS:\n\n"
        "   Semi-Major Axis of Ellipsoid:     6378388.000000 meters\n"
        "   Semi-Minor Axis of Ellipsoid:     6356911.946130 meters\n"
        "   Scale Factor at C. Meridian:     0.999600\n"
        "   Longitude of Central Meridian:     15.000000 degrees\n";
    const std::string tail =
        "   False Easting:      2520000.000000 meters \n"
        "   False Northing:     0.000000 meters \n";
    // The two copies differ by one space: the file has two between "Latitude" and "of", the screen
    // one.
    EXPECT_EQ(screen, common_head + "   Latitude of Origin:     42.500000 degrees\n" + tail);
    EXPECT_EQ(file, common_head + "   Latitude  of Origin:     42.500000 degrees\n" + tail);
}

TEST_F(ReportFiles, ErrorLinesAppendAcrossCalls)
{
    Reports r;
    r.err_mode = 1;
    r.err_file = (dir_ / "errors.log").string();
    // A new engine for each run shows that the second line is appended to an existing file, not
    // written through a stream kept open; truncating on open would leave one line.
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        EXPECT_EQ(convert(engine, 9, 45, {33, 0, 4, 4}, Geo(4), r).err, 1);
    }
    EXPECT_EQ(Slurp(dir_ / "errors.log"), "[CONVCOORD-INPUT] Insys is illegal\n[CONVCOORD-INPUT] Insys is illegal\n");
}

TEST_F(ReportFiles, UnopenableFileLosesOnlyTheLine)
{
    Reports r;
    r.err_mode = 2;
    // Opening a file does not create its parent directory, so the open fails. The screen copy
    // still appears, and the result stays 1 for the illegal input system instead of turning into a
    // file error.
    r.err_file = (dir_ / "missing-dir" / "errors.log").string();
    Engine engine;
    testing::internal::CaptureStdout();
    EXPECT_EQ(convert(engine, 9, 45, {33, 0, 4, 4}, Geo(4), r).err, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[CONVCOORD-INPUT] Insys is illegal\n");
}

}  // namespace
}  // namespace orvalis::engine
