/*
 * Converts points through an engine that is given two state-plane record files, and compares the
 * results with reference coordinates, resolved unit codes, error codes and report lines. The
 * fixture writes both files before a test body runs and deletes them afterwards; its Convert
 * passes their names on. A set-up lives in the engine and is remembered there for each direction,
 * so the choice between one engine for a whole test and a new one for each row is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "state_plane_files.h"

namespace orvalis::engine {
namespace {

using namespace testing_support;

// Error mode 0 sends the error lines to standard output, where a test can capture them; the other
// report settings keep their defaults.
Reports ScreenErrors()
{
    Reports r;
    r.err_mode = 0;
    return r;
}

// GoogleTest builds a new fixture for each test, so a test may delete one of the files without
// disturbing another; the destructor's remove accepts a file that is already gone.
class StatePlaneTest : public ::testing::Test {
protected:
    Call Convert(Engine& engine, double x, double y, const CallFrame& in, const CallFrame& out, const Reports& reports = {})
    {
        return ConvertWithFiles(engine, x, y, in, out, files_.nad27, files_.nad83, reports);
    }

    StatePlaneFiles files_;
};

struct Reference {
    int zone, datum;
    double lon, lat, x, y;
};

// PROJ 9.1 with each zone's constants, e.g. for zone 3900:
//   echo "-80 33" | proj -f '%.6f' +proj=lcc +lat_1=34.83333333333334 +lat_2=32.5
//     +lat_0=31.83333333333333 +lon_0=-81 +x_0=609600 +a=6378137 +es=0.0066943800229
// zone 101: +proj=tmerc +approx (Snyder's series) +lat_0=30.5 +lon_0=-85.83333333333333 +k=0.99996 +x_0=200000;
// zone 5001: +proj=omerc +no_uoff +lat_0=57 +lonc=-133.66666666666667 +alpha=-36.86989763888889 +k_0=0.9999
//   +x_0=5000000 +y_0=-5000000;
// zone 5400: +proj=poly +lat_0=13.472466352777777 +lon_0=144.74875070555555 +x_0=50000 +y_0=50000
//   +a=6378206.4 +b=6356583.8.
const Reference kReferences[] = {
    {101, kNad83, -85.8333333333333, 30.5, 200000, 0},
    {101, kNad83, -86.5, 33.25, 137876.076471, 305118.954732},
    {101, kNad83, -85, 31, 279585.029290, 55728.469112},
    {3900, kNad83, -81, 31.8333333333333, 609600, 0},
    {3900, kNad83, -80, 33, 703038.803194, 129834.690967},
    {3900, kNad83, -82.5, 34.75, 472261.320254, 324458.326745},
    {5001, kNad83, -131, 55, 989301.707909, 355740.915364},
    {5001, kNad83, -138, 59.5, 573363.764383, 861392.305795},
    {5400, kNad27, 144.74875070555555, 13.472466352777777, 50000, 50000},
    {5400, kNad27, 144.9, 13.6, 66368.142164, 64113.966687},
    {5400, kNad27, 144.6, 13.25, 33878.915319, 25393.969474},
};

// Rows of one zone stand together, so the engine both reuses a set-up and replaces it when the
// zone changes. A tolerance of 1e-8 degrees is about a millimetre on the ground, in step with the
// 0.001 metres of the forward check.
TEST_F(StatePlaneTest, ZonesMatchProjBothWays)
{
    Engine engine;
    for (const Reference& r : kReferences) {
        const Result f = Convert(engine, r.lon, r.lat, Geo(r.datum), StatePlane(r.zone, r.datum)).result;
        ASSERT_EQ(f.err, 0) << r.zone;
        EXPECT_NEAR(f.x, r.x, 0.001) << r.zone << " " << r.lon << " " << r.lat;
        EXPECT_NEAR(f.y, r.y, 0.001) << r.zone << " " << r.lon << " " << r.lat;
        // The way back starts from the reference coordinates, not from f, so an error shared by
        // both directions cannot cancel out.
        const Result i = Convert(engine, r.x, r.y, StatePlane(r.zone, r.datum), Geo(r.datum)).result;
        ASSERT_EQ(i.err, 0) << r.zone;
        EXPECT_NEAR(i.x, r.lon, 1e-8) << r.zone << " " << r.x << " " << r.y;
        EXPECT_NEAR(i.y, r.lat, 1e-8) << r.zone << " " << r.x << " " << r.y;
    }
}

// Unit 6 is the zone's unit: US survey feet for NAD 27, the unit table by
// zone / 100 for NAD 83; the resolved code is written back.
TEST_F(StatePlaneTest, UnitSixIsTheUnitOfTheZone)
{
    struct Case {
        int zone, datum, unit;
        double factor;
        double lon, lat;  // a point of the zone
    };
    // For NAD 83 the integer quotient picks the unit: 3900 / 100 = 39 gives metres, 101 / 100 = 1
    // international feet (1 / 0.3048) and 5001 / 100 = 50 US survey feet (3937 / 1200).
    const Case cases[] = {
        {3900, kNad83, 2, 1.0, -80, 33},
        {101, kNad83, 5, 3.280839895013124, -86.5, 33.25},
        {5001, kNad83, 1, 3.280833333333333, -131, 55},
        {5400, kNad27, 1, 3.280833333333333, 144.9, 13.6},
    };
    for (const Case& c : cases) {
        Engine engine;
        const Result metres = Convert(engine, c.lon, c.lat, Geo(c.datum), StatePlane(c.zone, c.datum)).result;
        // The metre call has already set the zone up, so code 6 has to be resolved on a remembered
        // set-up as well.
        const Call feet = Convert(engine, c.lon, c.lat, Geo(c.datum), StatePlane(c.zone, c.datum, 6));
        ASSERT_EQ(feet.result.err, 0) << c.zone;
        EXPECT_EQ(feet.out_unit, c.unit) << c.zone;
        EXPECT_DOUBLE_EQ(feet.result.x, metres.x * c.factor) << c.zone;

        // Here the zone is on the input side, so the resolved code comes back in in_unit; the
        // return to the starting point also covers y.
        const Call back = Convert(engine, feet.result.x, feet.result.y, StatePlane(c.zone, c.datum, 6), Geo(c.datum));
        EXPECT_EQ(back.in_unit, c.unit) << c.zone;
        EXPECT_NEAR(back.result.x, c.lon, 1e-9) << c.zone;
        EXPECT_NEAR(back.result.y, c.lat, 1e-9) << c.zone;
    }
}

TEST_F(StatePlaneTest, FailuresGiveTheirCodesAndLines)
{
    // 133 records of 432 bytes end at 57456, just where the record at position 133 would begin,
    // and WriteFile drops what lies past the end. The second file has 100 bytes more, but the nine
    // values of a record reach byte 108, so they are cut off.
    const std::string short_file = WriteFile("short.dat", kNad27Records, 133);  // ends before zone 5400's record
    const std::string cut_record = WriteFile("cut.dat", kNad27Records, 133, 100);
    // Values left out of a record are zero. 3610000 unpacks to 361 degrees, one over the limit,
    // and 300000 with -300000 puts the parallels at 30 degrees north and south.
    const std::string bad_records =
        WriteFile("bad.dat", {
                                 {0, 0, {6378137.0, kGrs80Es}},                            // 101: no projection
                                 {1, 5, {6378137.0, kGrs80Es}},                            // 102: unknown projection
                                 {95, 2, {6378137.0, kGrs80Es, 3610000.0, 0, 300000}},     // 3900: 361 degrees
                                 {6, 2, {6378137.0, kGrs80Es, 0, 0, 300000, -300000, 0}},  // 203: symmetric parallels
                             });
    struct Case {
        int zone, datum;
        bool output;
        std::string nad27, nad83;
        int code;
        const char* line;
    };
    const std::string nad27 = files_.nad27, nad83 = files_.nad83;
    // A zone missing from its datum's list, a datum without a list and a record with an unusable
    // projection id share code 21; file trouble is 22, tagged by direction. 1116 and 41 come up
    // from the angle decoding and the Lambert set-up. Zone and datum are printed four wide.
    const Case cases[] = {
        {407, kNad83, true, nad27, nad83, 21, "[state-init] Illegal zone # 407  for spheroid #   8\n"},
        {2501, kNad83, false, nad27, nad83, 21, "[state-init] Illegal zone #2501  for spheroid #   8\n"},
        {2500, kNad27, true, nad27, nad83, 21, "[state-init] Illegal zone #2500  for spheroid #   0\n"},
        {0, kNad83, true, nad27, nad83, 21, "[state-init] Illegal zone #   0  for spheroid #   8\n"},
        {-101, kNad27, true, nad27, nad83, 21, "[state-init] Illegal zone #-101  for spheroid #   0\n"},
        {101, 12, true, nad27, nad83, 21, "[state-init] Illegal zone # 101  for spheroid #  12\n"},
        {101, kNad83, true, nad27, "", 22, "[state-for] Error opening State Plane parameter file\n"},
        {101, kNad83, false, nad27, "", 22, "[state-inv] Error opening State Plane parameter file\n"},
        {101, kNad83, true, nad27, nad83 + ".missing", 22, "[state-for] Error opening State Plane parameter file\n"},
        {5400, kNad27, true, short_file, nad83, 22, "[state-for] Error reading State Plane parameter file\n"},
        {5400, kNad27, false, cut_record, nad83, 22, "[state-inv] Error reading State Plane parameter file\n"},
        {101, kNad83, true, nad27, bad_records, 21, "[state-init] Illegal zone # 101  for spheroid #   8\n"},
        {102, kNad83, true, nad27, bad_records, 21, "[state-init] Illegal zone # 102  for spheroid #   8\n"},
        {3900, kNad83, true, nad27, bad_records, 1116, "[paksz-deg] Illegal DMS field\n"},
        {203, kNad83, false, nad27, bad_records, 41,
         "[lamcc-inv] Equal Latitiudes for St. Parallels on opposite sides of equator\n"},
    };
    for (const Case& c : cases) {
        // A new engine for each row, since a zone set up earlier would be answered without opening
        // the file.
        Engine engine;
        testing::internal::CaptureStdout();
        const CallFrame sp = StatePlane(c.zone, c.datum);
        const Result r =
            c.output
                ? ConvertWithFiles(engine, -81, 33, Geo(c.datum), sp, c.nad27, c.nad83, ScreenErrors()).result
                : ConvertWithFiles(engine, 600000, 100000, sp, Geo(c.datum), c.nad27, c.nad83, ScreenErrors()).result;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.zone;
        EXPECT_EQ(r.err, c.code) << c.zone;
        EXPECT_EQ(r.x, kUnwritten) << c.zone;
    }
    for (const std::string& f : {short_file, cut_record, bad_records})
        std::filesystem::remove(f);
}

// Each direction remembers its last successful zone and datum: the same zone
// again reads no file and reports nothing, and a failed set-up forgets nothing.
TEST_F(StatePlaneTest, LastSuccessfulSetupIsRememberedPerDirection)
{
    Engine engine;
    Reports reports = ScreenErrors();
    reports.parm_mode = 0;
    testing::internal::CaptureStdout();
    const Result first = Convert(engine, -80, 33, Geo(kNad83), StatePlane(3900, kNad83), reports).result;
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("\nSTATE PLANE PROJECTION PARAMETERS:\n\n"
                                                           "   Zone:      3900\n"
                                                           "   Datum:     NAD 83\n"
                                                           "\nLAMBERT CONFORMAL CONIC PROJECTION PARAMETERS:\n\n",
                                                           0),
              0u);
    ASSERT_EQ(first.err, 0);

    // From here on, any attempt to read the file ends in code 22.
    std::filesystem::remove(files_.nad83);
    testing::internal::CaptureStdout();
    const Result again = Convert(engine, -80, 33, Geo(kNad83), StatePlane(3900, kNad83), reports).result;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(again.err, 0);
    EXPECT_EQ(again.x, first.x);

    // Another zone needs the file, which is gone; the remembered zone still works.
    EXPECT_EQ(Convert(engine, -80, 33, Geo(kNad83), StatePlane(101, kNad83)).result.err, 22);
    EXPECT_EQ(Convert(engine, -80, 33, Geo(kNad83), StatePlane(3900, kNad83)).result.x, first.x);
    // The input side has never been set up.
    EXPECT_EQ(Convert(engine, first.x, first.y, StatePlane(3900, kNad83), Geo(kNad83)).result.err, 22);
}

// The state plane drives instances of its own: the cached set-up of code 4
// is the same before and after a Lambert zone.
TEST_F(StatePlaneTest, LeavesTheSetupOfTheDrivenCodesAlone)
{
    CallFrame lambert{4, 0, 2, 12};
    // Packed angles here are D*1000000 + M*1000 + S, unlike the two-digit form of the record
    // files: 33000000 is 33 degrees.
    lambert.parm[2] = 33000000;
    lambert.parm[3] = 45000000;
    lambert.parm[4] = -96000000;
    lambert.parm[5] = 23000000;
    Engine engine;
    // This call fills the cache of code 4; a shared instance would be overwritten by zone 3900,
    // and the third call would then give other coordinates. The comparison is exact because equal
    // constants give equal results.
    const Result before = Convert(engine, -80, 33, Geo(12), lambert).result;
    ASSERT_EQ(Convert(engine, -80, 33, Geo(kNad83), StatePlane(3900, kNad83)).result.err, 0);
    const Result after = Convert(engine, -80, 33, Geo(12), lambert).result;
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

}  // namespace
}  // namespace orvalis::engine
