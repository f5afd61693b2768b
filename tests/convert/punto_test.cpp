/*
 * Pins down what a coordinate record holds after construction or Set, how values are rounded, and
 * how EngineConvert behaves from call to call and from thread to thread. The engine calls take
 * codes for system, zone, unit and datum, first for the input and, after the two output pointers,
 * for the result. The engine keeps state between calls, so the later tests vary the codes, the
 * order of calls and the thread to show that no earlier set-up leaks into a result.
 */
#include "convert/punto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace orvalis::convert {
namespace {

TEST(CPunto, Constructors)
{
    const CPunto none;
    EXPECT_EQ(none.m_dX, 0.0);
    EXPECT_EQ(none.m_dY, 0.0);
    EXPECT_EQ(none.GetSystem(), 0);
    EXPECT_EQ(none.GetDatum(), 4);
    EXPECT_EQ(none.GetZone(), 0);

    const CPunto corner(4.241666, 34.091225);
    EXPECT_EQ(corner.m_dX, 4.241666);
    EXPECT_EQ(corner.m_dY, 34.091225);
    EXPECT_EQ(corner.GetSystem(), 0);
    EXPECT_EQ(corner.GetDatum(), 4);
    EXPECT_EQ(corner.GetZone(), 0);

    const CPunto grid(2520000.0, 4500000.0, 31, 33, 20);
    EXPECT_EQ(grid.GetSystem(), 31);
    EXPECT_EQ(grid.GetZone(), 33);
    EXPECT_EQ(grid.GetDatum(), 20);
}

TEST(CPunto, SetClampsGeographicLatitudesOnly)
{
    struct Case {
        double y;
        int system, zone, datum;
        double stored;
    };
    // The limit is 89.999 either way, and a value on it stays as it is. In system 1 the same 95.0
    // is a northing in metres, so clamping it would move the point.
    const Case cases[] = {
        {90.0, 0, 0, 4, 89.999},     {-95.0, 0, 0, 12, -89.999}, {89.999, 0, 0, 4, 89.999},
        {-89.999, 0, 0, 4, -89.999}, {95.0, 1, 32, 4, 95.0},     {0.0, 0, 0, 4, 0.0},
    };
    for (const Case& c : cases) {
        CPunto p;
        p.Set(10.0, c.y, c.system, c.zone, c.datum);
        EXPECT_EQ(p.m_dY, c.stored) << c.y << " system " << c.system;
        EXPECT_EQ(p.m_dX, 10.0);
    }
}

TEST(CPunto, UnitOfSystem)
{
    // Unit 4 goes with longitude and latitude in degrees, unit 2 with grids in metres; -1 answers
    // a system without a known unit.
    EXPECT_EQ(CPunto(0, 0, 0, 0, 4).GetUnit(), 4);
    EXPECT_EQ(CPunto(0, 0, 1, 32, 4).GetUnit(), 2);
    EXPECT_EQ(CPunto(0, 0, 31, 32, 20).GetUnit(), 2);
    EXPECT_EQ(CPunto(0, 0, 2, 0, 4).GetUnit(), -1);
}

TEST(RoundTo, HalvesRoundUpwards)
{
    struct Case {
        double value;
        std::uint8_t decimals;
        double rounded;
    };
    // -2.5 becomes -2 where std::round would give -3. The -1.0 rows keep the outside-area marker
    // intact when results are rounded, and 654851.125 is exact in binary, so it is a true half.
    const Case cases[] = {
        {0.5, 0, 1.0},
        {-0.5, 0, 0.0},
        {2.5, 0, 3.0},
        {-2.5, 0, -2.0},
        {-1.0, 0, -1.0},
        {-1.0, 2, -1.0},
        {-1.0, 6, -1.0},
        {-1.0, 8, -1.0},
        {4555903.004, 2, 4555903.0},
        {654851.125, 2, 654851.13},
        {16.844991914, 8, 16.84499191},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundTo(c.value, c.decimals), c.rounded) << c.value << " to " << int(c.decimals);
}

TEST(EngineConvert, ConvertsOnePair)
{
    // The first call of a thread, all values zero: radians pass unchanged.
    std::thread([] {
        double x = 1, y = 1;
        EngineConvert(0, 0, 0, 0, 0, 0, &x, &y, 0, 0, 0, 0);
        EXPECT_EQ(x, 0.0);
        EXPECT_EQ(y, 0.0);
    }).join();

    // UTM 33 ED50 to geographic ED50; PROJ:
    // echo 654851 4555903 | cs2cs -f %.9f EPSG:23033 EPSG:4230 -> 41.138958009 16.844991914
    double lon = 0, lat = 0;
    EngineConvert(654851.0, 4555903.0, 1, 33, 2, 4, &lon, &lat, 0, 0, 4, 4);
    EXPECT_NEAR(lon, 16.844991914, 1e-8);
    EXPECT_NEAR(lat, 41.138958009, 1e-8);
}

TEST(EngineConvert, FailureGivesNaN)
{
    struct Case {
        double x, y;
        int inSystem, inZone, inUnit, outSystem, outZone, outUnit;
    };
    const Case cases[] = {
        {1500000.0, 5000000.0, 31, 34, 2, 0, 0, 4},  // Gauss-Boaga knows zones 32 and 33 only
        {500000.0, 5000000.0, 1, 0, 2, 0, 0, 4},     // a projected pair cannot choose its own zone
        {9.0, 45.0, 32, 0, 4, 0, 0, 4},              // no such system
        {9.0, 45.0, 0, 0, 4, 1, 32, 4},              // a length cannot be given in degrees
    };
    for (const Case& c : cases) {
        // A start value that is neither NaN nor an expected result proves that a failed call
        // overwrites both outputs.
        double x = 12345.0, y = 12345.0;
        EngineConvert(c.x, c.y, c.inSystem, c.inZone, c.inUnit, 4, &x, &y, c.outSystem, c.outZone, c.outUnit, 4);
        EXPECT_TRUE(std::isnan(x) && std::isnan(y)) << c.inSystem << "/" << c.inZone << " -> " << c.outSystem;
    }
}

// A repeated pair is converted anew when any code differs.
TEST(EngineConvert, RepeatedPairInAnotherFrame)
{
    double utmE, utmN, gbE, gbN, againE, againN;
    EngineConvert(12.5, 42.0, 0, 0, 4, 4, &utmE, &utmN, 1, 33, 2, 4);
    EngineConvert(12.5, 42.0, 0, 0, 4, 4, &gbE, &gbN, 31, 33, 2, 4);
    EngineConvert(12.5, 42.0, 0, 0, 4, 20, &againE, &againN, 31, 33, 2, 4);
    // Equal datum, zone and scale leave just the false eastings apart: 2520000 - 500000 = 2020000.
    EXPECT_NEAR(gbE - utmE, 2020000.0, 1e-6);
    EXPECT_NEAR(gbN, utmN, 1e-6);
    EXPECT_GT(std::hypot(againE - gbE, againN - gbN), 50.0);

    double x, y;
    EngineConvert(12.5, 42.0, 0, 0, 4, 4, &x, &y, 31, 34, 2, 4);
    EXPECT_TRUE(std::isnan(x) && std::isnan(y));
    // The repeated call must fail again, and the valid zone after it must give the earlier result
    // bit for bit.
    EngineConvert(12.5, 42.0, 0, 0, 4, 4, &x, &y, 31, 34, 2, 4);
    EXPECT_TRUE(std::isnan(x) && std::isnan(y));
    EngineConvert(12.5, 42.0, 0, 0, 4, 4, &x, &y, 31, 33, 2, 4);
    EXPECT_EQ(x, gbE);
    EXPECT_EQ(y, gbN);
}

// Two threads alternate between set-ups that would overwrite each other's
// state on one shared engine.
TEST(EngineConvert, EachThreadHasItsOwnEngine)
{
    auto convertAll = [](int zoneA, int zoneB, std::vector<double>& out) {
        for (int i = 0; i < 2000; ++i) {
            double x, y;
            // Odd i takes zoneA and even i zoneB, and the output goes to the other zone, so each
            // call changes the set-up of the one before.
            const int zone = i % 2 ? zoneA : zoneB;
            EngineConvert(400000.0 + i, 4500000.0 + i, 1, zone, 2, 4, &x, &y, 31, zone == 32 ? 33 : 32, 2, 20);
            out.push_back(x);
            out.push_back(y);
        }
    };
    std::vector<double> expectedA, expectedB, a, b;
    convertAll(32, 33, expectedA);
    convertAll(33, 32, expectedB);
    // std::thread copies its arguments, so the output vectors need std::ref. The swapped zones put
    // the two threads in opposite set-ups at the same i.
    std::thread first(convertAll, 32, 33, std::ref(a));
    std::thread second(convertAll, 33, 32, std::ref(b));
    first.join();
    second.join();
    EXPECT_EQ(a, expectedA);
    EXPECT_EQ(b, expectedB);
}

}  // namespace
}  // namespace orvalis::convert
