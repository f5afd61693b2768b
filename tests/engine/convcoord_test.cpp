/*
 * Runs coordinate conversions through an Engine, and through the free convcoord entry, and checks
 * coordinates, error codes and the lines printed on standard output. An engine keeps its
 * projection set-up from one call to the next, so the order of calls on one engine is part of what
 * several tests check, and a test that needs a clean start makes a new engine. Reports are
 * switched to the screen only where a test captures them. The last tests compare threaded runs
 * with the same work done alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "call.h"

namespace orvalis::engine {
namespace {

using namespace testing_support;

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Mode 0 puts error lines on standard output, where gtest can capture them; the parameter report
// keeps its default of -1, so it does not mix into the captured text.
Reports ScreenErrors()
{
    Reports r;
    r.err_mode = 0;
    return r;
}

Reports ScreenParameters()
{
    Reports r;
    r.parm_mode = 0;
    return r;
}

TEST(Convcoord, GeographicPassesThroughTheUnits)
{
    Engine engine;
    struct Case {
        int in_unit, out_unit;
        double x, y, want_x, want_y, tol;
    };
    // The wanted values show the unit codes: 12.5 in unit 4 becomes 45000 in unit 3, a factor of
    // 3600 from degrees to arc seconds, and 3600 in unit 3 becomes 0.01745 in unit 0, one degree
    // in radians. The tolerance of 0 in the last row asks for exact equality.
    const Case cases[] = {
        {4, 4, 12.5, 41.5, 12.5, 41.5, 1e-12},
        {4, 3, 12.5, 41.5, 45000.0, 149400.0, 1e-8},
        {3, 0, 3600.0, -7200.0, 0.0174532925199433, -0.0349065850398866, 1e-15},
        {0, 4, 0.5, -0.25, 0.5 * 57.29577951308231, -0.25 * 57.29577951308231, 0},
    };
    for (const Case& c : cases) {
        const Result r = convert(engine, c.x, c.y, {0, 0, c.in_unit, 4}, {0, 0, c.out_unit, 4});
        EXPECT_EQ(r.err, 0);
        EXPECT_NEAR(r.x, c.want_x, c.tol);
        EXPECT_NEAR(r.y, c.want_y, c.tol);
    }
}

TEST(Convcoord, ProjectedUnitsScaleTheGrid)
{
    Engine engine;
    const Result m = convert(engine, 9.5, 45, Geo(12), Utm(32, 12));
    const Result ft = convert(engine, 9.5, 45, Geo(12), {1, 32, 1, 12});
    // Exact equality holds only if the feet are the metre result times this very factor, with no
    // further rounding step between.
    EXPECT_EQ(ft.x, m.x * 3.280833333333333);
    EXPECT_EQ(ft.y, m.y * 3.280833333333333);
    const Result back = convert(engine, ft.x, ft.y, {1, 32, 1, 12}, Geo(12));
    EXPECT_NEAR(back.x, 9.5, 1e-9);
    EXPECT_NEAR(back.y, 45, 1e-9);
}

TEST(Convcoord, FailuresGiveTheirCodesAndLines)
{
    struct Case {
        const char* what;
        CallFrame in, out;
        int err;
        const char* line;
        bool out_written;
    };
    // Code 31 is in use by GaussBoaga, so 32 and -1 probe just outside the codes. In the last row
    // the unit mismatch is found on the output side, after the output has been written, so a
    // nonzero error does not mean that the output is untouched.
    const Case cases[] = {
        {"input code 32", {32, 0, 4, 4}, Geo(4), 1, "[CONVCOORD-INPUT] Insys is illegal\n", false},
        {"input code -1", {-1, 0, 4, 4}, Geo(4), 1, "[CONVCOORD-INPUT] Insys is illegal\n", false},
        {"output code 32", Geo(4), {32, 0, 4, 4}, 2, "[CONVCOORD-OUTPUT] Outsys is illegal\n", false},
        {"input unit 6", {0, 0, 6, 4}, Geo(4), 5, "[untfz-unit] Illegal source or target unit code\n", false},
        {"input metres for geographic", {0, 0, 2, 4}, Geo(4), 1101, "[untfz-code] Uncompatable unit codes\n", false},
        {"output degrees for UTM", Geo(4), {1, 32, 4, 4}, 1101, "[untfz-code] Uncompatable unit codes\n", true},
    };
    for (const Case& c : cases) {
        Engine engine;
        testing::internal::CaptureStdout();
        const Result r = convert(engine, 9, 45, c.in, c.out, ScreenErrors());
        // The whole captured text is compared, so an extra line fails the test as well as a wrong
        // one.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.x != kUnwritten, c.out_written) << c.what;
    }
}

TEST(Convcoord, OutputUnitOutsideTheTableIsNeverAPlausibleNumber)
{
    Engine engine;
    const Result r = convert(engine, 9, 45, Geo(4), {1, 32, 9, 4});
    EXPECT_EQ(r.err, 5);
    // NaN compares unequal to everything, so a caller that ignores the error code still cannot
    // take the result for a position.
    EXPECT_TRUE(std::isnan(r.x));
    EXPECT_TRUE(std::isnan(r.y));
}

TEST(Convcoord, SetupIsCachedOnTheFirstThirteenSlots)
{
    Engine engine;
    CallFrame tm{9, 0, 2, 4};
    tm.parm[2] = 0.9996;
    tm.parm[4] = 15000000.0;
    // Counts the set-ups made by one conversion, by the heading that each prints: 1 means the
    // projection was set up anew, 0 that the stored set-up was used.
    auto setups = [&](const CallFrame& out) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(convert(engine, 15, 42, Geo(4), out, ScreenParameters()).err, 0);
        return CountOf(testing::internal::GetCapturedStdout(), "PROJECTION PARAMETERS");
    };
    EXPECT_EQ(setups(tm), 1);
    EXPECT_EQ(setups(tm), 0);
    // Slots 13 and 14 lie outside the compared thirteen, so changing them causes no new set-up;
    // slot 12, the last one compared, does. The datum and the zone count as well.
    tm.parm[13] = 1;
    tm.parm[14] = 2;
    EXPECT_EQ(setups(tm), 0);
    tm.parm[12] = 1;
    EXPECT_EQ(setups(tm), 1);
    tm.datum = 12;
    EXPECT_EQ(setups(tm), 1);
    EXPECT_EQ(setups(Utm(33, 12)), 1);
    EXPECT_EQ(setups(Utm(32, 12)), 1);
    EXPECT_EQ(setups(Utm(32, 12)), 0);
}

TEST(Convcoord, InputAndOutputOfOneCodeKeepTheirOwnSetup)
{
    Engine engine;
    // Near 12E both zones' series hold to a few millimetres.
    const Result east = convert(engine, 1740000, 4650000, GaussBoaga(32), GaussBoaga(33));
    const Result west = convert(engine, east.x, east.y, GaussBoaga(33), GaussBoaga(32));
    EXPECT_GT(east.x, 2200000);
    EXPECT_NEAR(west.x, 1740000, 0.005);
    EXPECT_NEAR(west.y, 4650000, 0.005);
}

TEST(Convcoord, FailedSetupIsTriedAgain)
{
    Engine engine;
    // The second attempt has to fail like the first. A failed set-up stored as valid would let it
    // skip the check and return without error 11 or its line.
    for (int attempt = 0; attempt < 2; ++attempt) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(convert(engine, 9, 45, Geo(20), GaussBoaga(34), ScreenErrors()).err, 11);
        EXPECT_EQ(CountOf(testing::internal::GetCapturedStdout(), "gaussboaga-forint"), 1);
    }
}

TEST(Convcoord, UtmZoneZeroTakesTheZoneOfTheFirstPoint)
{
    Engine engine, fixed;
    // Longitude 9.5 falls in zone 32: (9.5 + 180) / 6 is 31.58, whose whole part plus one is 32.
    // The second engine is always given zone 32 outright and serves as the reference.
    const Result first = convert(engine, 9.5, 45, Geo(12), Utm(0, 12));
    EXPECT_EQ(first.x, convert(fixed, 9.5, 45, Geo(12), Utm(32, 12)).x);
    EXPECT_EQ(first.y, convert(fixed, 9.5, 45, Geo(12), Utm(32, 12)).y);
    // The entry stays valid, so a point of zone 33 is still projected in zone 32.
    const Result later = convert(engine, 15.5, 45, Geo(12), Utm(0, 12));
    EXPECT_EQ(later.x, convert(fixed, 15.5, 45, Geo(12), Utm(32, 12)).x);

    // A new engine, since the zone is taken from the first point only. Longitude 15 is the central
    // meridian of zone 33, hence x = 500000, and the negative latitude brings in the southern
    // false northing of 10,000,000.
    Engine south;
    const Result s = convert(south, 15, -33.5, Geo(12), Utm(0, 12));
    EXPECT_NEAR(s.x, 500000.0, 1e-6);
    EXPECT_NEAR(s.y, 6293280.779496, 0.001);

    Engine greenwich;
    const Result g = convert(greenwich, 0.0, 45, Geo(12), Utm(0, 12));
    const Result zone31 = convert(greenwich, 0.0, 45, Geo(12), Utm(31, 12));
    EXPECT_EQ(g.err, 0);
    EXPECT_EQ(g.x, zone31.x);
}

TEST(Convcoord, DatumShiftRunsBetweenTheProjections)
{
    Engine engine;
    // The input is on datum 20, so the Geo(20) result is unshifted and the difference between the
    // two latitudes is the datum shift alone, turned into arc seconds by 3600.
    const Result wgs = convert(engine, 2520000, 4550000, GaussBoaga(33), Geo(12));
    const Result roma = convert(engine, 2520000, 4550000, GaussBoaga(33), Geo(20));
    // ROMA40 to WGS84 moves Italy by a few tenths of an arc second.
    EXPECT_NEAR((wgs.y - roma.y) * 3600, -0.38, 0.1);
    EXPECT_NEAR(roma.x, 15.0, 1e-9);
    // An unknown datum is reported by the shift; the point goes on unshifted.
    testing::internal::CaptureStdout();
    const Result odd = convert(engine, 15, 41, Geo(8), Utm(33, 12), ScreenErrors());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[cnvdatum - input] FROMdatum illegal!\n");
    EXPECT_EQ(odd.err, 0);
    EXPECT_EQ(odd.x, convert(engine, 15, 41, Geo(12), Utm(33, 12)).x);
}

TEST(Convcoord, NotANumberNeverHangs)
{
    Engine engine;
    // Comparisons with NaN are false, so a loop that waits for a difference to become small would
    // never end on one without a limit. Here the forward projection passes the NaN on without an
    // error, while the inverse gives error 95.
    const double nan = std::nan("");
    const Result a = convert(engine, nan, 45, Geo(4), Utm(32, 4));
    EXPECT_EQ(a.err, 0);
    EXPECT_TRUE(std::isnan(a.x));
    EXPECT_EQ(convert(engine, nan, nan, Utm(32, 4), Geo(4)).err, 95);
    const Result inf = convert(engine, HUGE_VAL, 45, Geo(4), GaussBoaga(32));
    EXPECT_EQ(inf.err, 0);
}

TEST(Convcoord, EnginesOnTwoThreadsAgree)
{
    auto run = [](double* sum) {
        Engine engine;
        // The output alternates between UTM and geographic, so each engine has to switch target at
        // every step.
        for (int i = 0; i < 2000; ++i) {
            const Result r =
                convert(engine, 1400000 + i * 100.0, 4500000 + i * 50.0, GaussBoaga(32), i % 2 ? Utm(33, 12) : Geo(12));
            *sum += r.x + r.y;
        }
    };
    double a = 0, b = 0, c = 0;
    std::thread t1(run, &a), t2(run, &b);
    t1.join();
    t2.join();
    // The reference run comes after both joins. Same operations in the same order give the same
    // rounding, so the sums can be compared exactly.
    run(&c);
    EXPECT_EQ(a, c);
    EXPECT_EQ(b, c);
}

TEST(Convcoord, DefaultEngineEntry)
{
    const std::array<double, 2> in{654851.0, 4555903.0};
    std::array<double, 2> out{};
    const std::array<double, 15> parm{};
    int in_unit = 2, out_unit = 4, err = -1;
    convcoord(in, 1, 33, parm, in_unit, 4, -1, "errors.log", -1, "coord.log", out, 0, 0, parm, out_unit, 4, "", "",
              err);
    EXPECT_EQ(err, 0);
    // A hundredth of a degree is about a kilometre, enough to show that the arguments reach the
    // right places but no test of accuracy.
    EXPECT_NEAR(out[0], 16.84, 0.01);
    EXPECT_NEAR(out[1], 41.14, 0.01);
}

// The free entry keeps an engine per thread: two threads converting in two
// zones at once never see each other's set-up, as they do on one shared engine.
TEST(Convcoord, FreeEntryOnTwoThreadsKeepsTheirOwnSetups)
{
    auto run = [](int zone, double* sum) {
        const std::array<double, 15> parm{};
        for (int i = 0; i < 50000; ++i) {
            // Eastings run from 400000 to 599996, across the central meridian at 500000.
            const std::array<double, 2> in{400000.0 + i * 4.0, 4500000.0 + i * 2.0};
            std::array<double, 2> out{};
            int in_unit = 2, out_unit = 4, err = -1;
            convcoord(in, 1, zone, parm, in_unit, 4, -1, "errors.log", -1, "coord.log", out, 0, 0, parm, out_unit, 4,
                      "", "", err);
            *sum += out[0] + out[1];
        }
    };
    double west = 0, east = 0, west_alone = 0, east_alone = 0;
    std::thread t1(run, 32, &west), t2(run, 33, &east);
    t1.join();
    t2.join();
    run(32, &west_alone);
    run(33, &east_alone);
    EXPECT_EQ(west, west_alone);
    EXPECT_EQ(east, east_alone);
    // The same grid point lies 6 degrees further east in zone 33 than in zone 32, so the sums must
    // differ; equal ones would mean that the zone had no effect and the checks above proved
    // nothing.
    EXPECT_NE(west, east);
}

}  // namespace
}  // namespace orvalis::engine
