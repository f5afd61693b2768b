/*
 * Compares the transverse Mercator conversions of the UTM, Gauss-Boaga and general codes with
 * independent coordinates, then checks symmetry, zone limits, the poles and the failure codes. One
 * table of reference points serves both directions. Most tests go through an engine with degrees
 * and metres; the spherical form is driven on the class itself, in radians, where one tminvint
 * call has to come before forward and inverse.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "call.h"
#include "engine/transverse_mercator.h"

namespace orvalis::engine {
namespace {

using namespace testing_support;

// Reference grid coordinates from PROJ's Snyder-series Transverse Mercator, e.g.
//   echo "9 45" | proj -f '%.6f' +proj=tmerc +approx +lon_0=9 +k=0.9996 +x_0=1500000 +a=6378388.0 +b=6356911.94613
struct Reference {
    const char* frame;
    CallFrame grid;
    int datum;  // of the geographic side
    double lon, lat, x, y;
};

// Code 9 takes the scale as a plain number, the two angles packed as D*1000000 + M*1000 + S, so
// that -96000000 is 96 degrees west, and the false origin in metres.
CallFrame Tm(double k0, double lon0_packed, double lat0_packed, double fe, double fn, int datum)
{
    CallFrame f{9, 0, 2, datum};
    f.parm[2] = k0;
    f.parm[4] = lon0_packed;
    f.parm[5] = lat0_packed;
    f.parm[6] = fe;
    f.parm[7] = fn;
    return f;
}

// The sign of a UTM zone, not the latitude, picks the false northing: in zone -33 latitude 38
// comes out at 10000000 + 4208764.46 = 14208764.46. The first Clarke 1866 row is the projection
// origin, so it returns just the false easting and northing.
const Reference kReferences[] = {
    {"GB West", GaussBoaga(32), 20, 9, 45, 1500000.000000, 4983043.122230},
    {"GB West", GaussBoaga(32), 20, 7.5, 44, 1379732.774875, 4873055.756458},
    {"GB West", GaussBoaga(32), 20, 10.5, 46.5, 1615102.551818, 5150794.572294},
    {"GB West", GaussBoaga(32), 20, 12, 37, 1766973.998455, 4099147.670875},
    {"GB West", GaussBoaga(32), 20, 8.123456, 39.987654, 1425161.096098, 4426830.688577},
    {"GB East", GaussBoaga(33), 20, 15, 41, 2520000.000000, 4538836.159385},
    {"GB East", GaussBoaga(33), 20, 12.5, 38, 2300479.845092, 4208834.340834},
    {"GB East", GaussBoaga(33), 20, 17.9, 40.2, 2766848.370915, 4454066.270985},
    {"GB East", GaussBoaga(33), 20, 16.9, 47, 2664453.562932, 5207016.143689},
    {"UTM 32 WGS84", Utm(32, 12), 12, 9, 45, 500000.000000, 4982950.400227},
    {"UTM 32 WGS84", Utm(32, 12), 12, 7.5, 44, 379738.331229, 4872966.514856},
    {"UTM 32 WGS84", Utm(32, 12), 12, 10.5, 46.5, 615097.162593, 5150696.346232},
    {"UTM 32 WGS84", Utm(32, 12), 12, 12, 37, 766962.120174, 4099080.693447},
    {"UTM -33 WGS84", Utm(-33, 12), 12, 15, -33.5, 500000.000000, 6293280.779496},
    {"UTM -33 WGS84", Utm(-33, 12), 12, 12.5, 38, 280489.664249, 14208764.463560},
    {"TM Clarke 1866", Tm(0.9999, -96000000.0, 23000000.0, 200000, -100000, 0), 0, -96, 23, 200000.0, -100000.0},
    {"TM Clarke 1866", Tm(0.9999, -96000000.0, 23000000.0, 200000, -100000, 0), 0, -94.5, 30, 344726.196744,
     676413.366493},
    {"TM Clarke 1866", Tm(0.9999, -96000000.0, 23000000.0, 200000, -100000, 0), 0, -98, 25.25, -1499.348489,
     150674.655471},
};

// One engine runs through frames that differ in code, zone and datum, so a set-up left over from
// the row before would show as a wrong coordinate.
TEST(TransverseMercator, ForwardMatchesIndependentSeries)
{
    Engine engine;
    for (const Reference& r : kReferences) {
        const Result g = convert(engine, r.lon, r.lat, Geo(r.datum), r.grid);
        ASSERT_EQ(g.err, 0) << r.frame;
        EXPECT_NEAR(g.x, r.x, 0.001) << r.frame << " " << r.lon << " " << r.lat;
        EXPECT_NEAR(g.y, r.y, 0.001) << r.frame << " " << r.lon << " " << r.lat;
    }
}

TEST(TransverseMercator, InverseReturnsTheInput)
{
    Engine engine;
    for (const Reference& r : kReferences) {
        const Result p = convert(engine, r.x, r.y, r.grid, Geo(r.datum));
        ASSERT_EQ(p.err, 0) << r.frame;
        EXPECT_NEAR(p.x, r.lon, 1e-8) << r.frame << " " << r.lon << " " << r.lat;
        EXPECT_NEAR(p.y, r.lat, 1e-8) << r.frame << " " << r.lon << " " << r.lat;
    }
}

TEST(TransverseMercator, FalseOriginAndSymmetry)
{
    Engine engine;
    // The unit table's degree factor and the set-ups' differ in the last bits,
    // so "exactly" holds to a few nanometres.
    const Result west = convert(engine, 9, 0, Geo(20), GaussBoaga(32));
    EXPECT_NEAR(west.x, 1500000.0, 1e-8);
    EXPECT_NEAR(west.y, 0.0, 1e-8);
    const Result utm = convert(engine, 15, 0, Geo(12), Utm(33, 12));
    EXPECT_NEAR(utm.x, 500000.0, 1e-8);
    EXPECT_NEAR(utm.y, 0.0, 1e-8);
    const Result south = convert(engine, 15, 0, Geo(12), Utm(-33, 12));
    EXPECT_NEAR(south.y, 10000000.0, 1e-8);

    // 18 and 12 lie three degrees either side of the central meridian, 15, so the eastings must be
    // equally far from the false easting and the northings the same.
    for (const CallFrame& grid : {GaussBoaga(33), Utm(33, 12)}) {
        const int datum = grid.datum;
        const Result e = convert(engine, 18, 42.25, Geo(datum), grid);
        const Result w = convert(engine, 12, 42.25, Geo(datum), grid);
        const double fe = grid.sys == 31 ? 2520000.0 : 500000.0;
        EXPECT_NEAR(e.x - fe, fe - w.x, 1e-6);
        EXPECT_NEAR(e.y, w.y, 1e-6);
    }
}

TEST(TransverseMercator, IllegalZonesFailWithTheirTags)
{
    struct Case {
        CallFrame grid;
        bool output;
        const char* line;
    };
    // The UTM tag names the direction, while Gauss-Boaga reports the same tag for both, as its
    // zone 34 row on the input side shows.
    const char* utm_for = "[utm-forint] Illegal zone number\n";
    const char* utm_inv = "[utm-invint] Illegal zone number\n";
    const char* gb = "[gaussboaga-forint] Illegal zone number! Select 32 (West) or 33 (East)\n";
    // Zone 0 with a longitude in slot 0 has the zone worked out: (180 + 180) / 6 + 1 = 61, one
    // past the last.
    CallFrame utm180 = Utm(0, 12);
    utm180.parm[0] = 180000000.0;  // 180E selects zone 61
    const Case cases[] = {
        {Utm(61, 12), true, utm_for}, {Utm(-61, 12), true, utm_for}, {Utm(61, 12), false, utm_inv},
        {Utm(0, 12), false, utm_inv}, {utm180, true, utm_for},       {GaussBoaga(31), true, gb},
        {GaussBoaga(34), false, gb},  {GaussBoaga(-32), true, gb},   {GaussBoaga(0), true, gb},
    };
    for (const Case& c : cases) {
        Engine engine;
        testing::internal::CaptureStdout();
        Reports screen;
        screen.err_mode = 0;
        const Result r = c.output ? convert(engine, 9, 45, Geo(c.grid.datum), c.grid, screen)
                                  : convert(engine, 500000, 4000000, c.grid, Geo(c.grid.datum), screen);
        EXPECT_EQ(r.err, 11) << c.line;
        EXPECT_EQ(r.x, kUnwritten);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    }
}

TEST(TransverseMercator, InverseBeyondThePoleGivesThePole)
{
    Engine engine;
    // The meridian from equator to pole is about 10002 km, or 9998 km after the scale of 0.9996,
    // so 10100 km lies past the pole. Even 1e300 is held there, and the longitude is the central
    // meridian, 32 * 6 - 183 = 9.
    for (double y : {10100000.0, 1e300}) {
        const Result n = convert(engine, 500000, y, Utm(32, 12), Geo(12));
        EXPECT_EQ(n.err, 0);
        EXPECT_NEAR(n.x, 9.0, 1e-12);
        EXPECT_NEAR(n.y, 90.0, 1e-12);
    }
    const Result s = convert(engine, 500000, -10100000, Utm(32, 12), Geo(12));
    EXPECT_NEAR(s.y, -90.0, 1e-12);
}

TEST(TransverseMercator, SphericalFormRoundTripsAndFailsAtInfinity)
{
    Report report;
    report.rptinit(0, -1, "", "");
    TransverseMercator tm(TransverseMercator::Variant::General);
    const double r = 6370997.0, rad = 0.01745329251994328;
    // Equal axes select the spherical form, here with scale 1, central meridian 10 degrees and no
    // false origin.
    ASSERT_EQ(tm.tminvint(report, r, r, 1.0, 10 * rad, 0.0, 0.0, 0.0), 0);
    // Snyder's own sphere example (8-1, 8-3): x = R k0 atanh(B).
    for (const auto& [lon, lat] : {std::pair{10.0, 0.0}, {40.0, 30.0}, {-20.0, -60.0}, {10.0, 45.0}, {30.0, 0.0}}) {
        double x = 0, y = 0, lon2 = 0, lat2 = 0;
        ASSERT_EQ(tm.forward(lon * rad, lat * rad, x, y), 0);
        // The logarithm below is atanh(b) written out. For 40 east, 30 north: b = cos 30 * sin 30
        // = 0.433, atanh(b) = 0.4636 and x is about 2953.6 km. y has no such formula here and is
        // checked by the way back.
        const double b = std::cos(lat * rad) * std::sin((lon - 10) * rad);
        EXPECT_NEAR(x, 0.5 * r * std::log((1 + b) / (1 - b)), 1e-6);
        ASSERT_FALSE(std::isnan(y)) << lon << " " << lat;
        ASSERT_EQ(tm.inverse(x, y, lon2, lat2), 0);
        EXPECT_NEAR(lon2 / rad, lon, 1e-9);
        EXPECT_NEAR(lat2 / rad, lat, 1e-9);
    }
    testing::internal::CaptureStdout();
    double x, y;
    // 100 is 90 degrees from the central meridian, so on the equator b = 1 and the logarithm has
    // no finite value.
    EXPECT_EQ(tm.forward(100 * rad, 0.0, x, y), 93);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[tm-for] Point projects into infinity\n");
}

TEST(TransverseMercator, NonConvergingInverseFailsWith95)
{
    Engine engine;
    // Unlike the finite 1e300 above, these leave no latitude to settle on, so the inverse ends
    // with its error.
    for (double y : {std::nan(""), HUGE_VAL}) {
        const Result r = convert(engine, 500000, y, Utm(32, 12), Geo(12));
        EXPECT_EQ(r.err, 95) << y;
    }
    // The ellipsoidal forward form has no failure: it returns numbers for any input.
    EXPECT_EQ(convert(engine, 100, 80, Geo(12), Utm(32, 12)).err, 0);
}

}  // namespace
}  // namespace orvalis::engine
