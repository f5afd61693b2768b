#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "convert/punto.h"

namespace orvalis::convert {
namespace {

struct Frame {
    const char* name;
    int system, zone, datum;
};

constexpr Frame kGeoEd50{"GEO(4)", 0, 0, 4};
constexpr Frame kGeoWgs84{"GEO(12)", 0, 0, 12};
constexpr Frame kGeoRoma40{"GEO(20)", 0, 0, 20};
constexpr Frame kGbWest{"GB(32)", 31, 32, 20};
constexpr Frame kGbEast{"GB(33)", 31, 33, 20};
constexpr Frame kUtm32Ed50{"UTM(32,4)", 1, 32, 4};
constexpr Frame kUtm33Ed50{"UTM(33,4)", 1, 33, 4};
constexpr Frame kUtm32Wgs84{"UTM(32,12)", 1, 32, 12};
constexpr Frame kUtm32Roma40{"UTM(32,20)", 1, 32, 20};

struct Pair {
    double x, y;
};

// Converts a point given in frame `in` into frame `out` through the record's
// conversion operation for that output system.
Pair Convert(const Frame& in, Pair p, const Frame& out, bool round = false)
{
    const CPunto point(p.x, p.y, in.system, in.zone, in.datum);
    Pair r{12345.0, 12345.0};
    if (out.system == 31)
        point.ToGaussBoaga(&r.x, &r.y, out.zone, round);
    else if (out.system == 1)
        point.ToUTM(&r.x, &r.y, out.zone, out.datum, round);
    else
        point.ToGeographic(&r.x, &r.y, out.datum, round);
    return r;
}

Pair EngineAlone(const Frame& in, Pair p, const Frame& out)
{
    Pair r;
    EngineConvert(p.x, p.y, in.system, in.zone, in.system == 0 ? 4 : 2, in.datum, &r.x, &r.y, out.system, out.zone,
                  out.system == 0 ? 4 : 2, out.datum);
    return r;
}

// Metres between two pairs of a frame (degrees are turned into metres).
double Metres(const Frame& frame, Pair a, Pair b)
{
    if (frame.system != 0)
        return std::hypot(a.x - b.x, a.y - b.y);
    const double metresPerDegree = 111200.0;
    const double dx = (a.x - b.x) * metresPerDegree * std::cos(a.y * std::numbers::pi / 180.0);
    return std::hypot(dx, (a.y - b.y) * metresPerDegree);
}

// Milano, WGS84 9.19°E 45.46°N, in every frame:
//   echo 45.46 9.19 | cs2cs -f %.9f EPSG:4326 EPSG:4230 (EPSG:4265)
//   echo 45.46 9.19 | cs2cs -f %.3f EPSG:4326 EPSG:3003 (3004, 23032, 23033, 32632)
// UTM 32 on ROMA40 has no EPSG code: the ROMA40 position projected with
//   proj +proj=utm +zone=32 +ellps=intl
std::optional<Pair> Milano(const Frame& f)
{
    const std::string name = f.name;
    if (name == "GEO(4)")
        return Pair{9.191052730, 45.460929246};
    if (name == "GEO(12)")
        return Pair{9.19, 45.46};
    if (name == "GEO(20)")
        return Pair{9.190346928, 45.459330046};
    if (name == "GB(32)")
        return Pair{1514882.592, 5034090.199};
    if (name == "GB(33)")
        return Pair{2065775.021, 5050514.426};
    if (name == "UTM(32,4)")
        return Pair{514937.354, 5034268.001};
    if (name == "UTM(33,4)")
        return Pair{45841.625, 5050688.293};
    if (name == "UTM(32,12)")
        return Pair{514854.599, 5034070.192};
    if (name == "UTM(32,20)")
        return Pair{514882.592, 5034090.199};
    return std::nullopt;
}

enum class Branch { Engine, Corrected };

struct RouteCase {
    Frame in, out;
    Branch branch;
    bool matchesProj;
};

// Inside the area of validity every crossing between ROMA40 (Gauss-Boaga
// included) and another datum goes through the local corrections; the rest is
// one engine call. The engine's own ROMA40 shift is about 90 m off in Italy,
// the corrections agree with PROJ within its own accuracy.
constexpr RouteCase kInside[] = {
    // GeoToGB
    {kGeoEd50, kGbWest, Branch::Corrected, true},
    {kGeoWgs84, kGbWest, Branch::Corrected, true},
    {kGeoWgs84, kGbEast, Branch::Corrected, true},
    {kGeoRoma40, kGbWest, Branch::Engine, true},
    // GeoToUTM
    {kGeoRoma40, kUtm32Ed50, Branch::Corrected, true},
    {kGeoRoma40, kUtm32Wgs84, Branch::Corrected, true},
    {kGeoEd50, kUtm32Roma40, Branch::Corrected, true},
    {kGeoWgs84, kUtm32Roma40, Branch::Corrected, true},
    {kGeoEd50, kUtm32Wgs84, Branch::Engine, true},
    {kGeoWgs84, kUtm32Ed50, Branch::Engine, true},
    {kGeoRoma40, kUtm32Roma40, Branch::Engine, true},
    // GeoToGeo
    {kGeoEd50, kGeoRoma40, Branch::Corrected, true},
    {kGeoWgs84, kGeoRoma40, Branch::Corrected, true},
    {kGeoRoma40, kGeoEd50, Branch::Corrected, true},
    {kGeoRoma40, kGeoWgs84, Branch::Corrected, true},
    {kGeoEd50, kGeoWgs84, Branch::Engine, true},
    {kGeoWgs84, kGeoEd50, Branch::Engine, true},
    {kGeoEd50, kGeoEd50, Branch::Engine, true},
    // GBToGB
    {kGbWest, kGbEast, Branch::Engine, true},
    {kGbWest, kGbWest, Branch::Engine, true},
    // GBToUTM, corrected for every datum. UTM on ROMA40 is reached from the
    // corrected ED50 point by the engine's shift, so it is not PROJ's.
    {kGbWest, kUtm32Ed50, Branch::Corrected, true},
    {kGbWest, kUtm33Ed50, Branch::Corrected, true},
    {kGbWest, kUtm32Wgs84, Branch::Corrected, true},
    {kGbWest, kUtm32Roma40, Branch::Corrected, false},
    // GBToGeo
    {kGbWest, kGeoEd50, Branch::Corrected, true},
    {kGbWest, kGeoWgs84, Branch::Corrected, true},
    {kGbWest, kGeoRoma40, Branch::Engine, true},
    // UTMToGB, corrected for every datum; UTM on ROMA40 is first moved to ED50
    // by the engine.
    {kUtm32Ed50, kGbWest, Branch::Corrected, true},
    {kUtm33Ed50, kGbWest, Branch::Corrected, true},
    {kUtm32Wgs84, kGbWest, Branch::Corrected, true},
    {kUtm32Roma40, kGbWest, Branch::Corrected, false},
    // UTMToGeo
    {kUtm32Ed50, kGeoRoma40, Branch::Corrected, true},
    {kUtm32Wgs84, kGeoRoma40, Branch::Corrected, true},
    {kUtm32Roma40, kGeoRoma40, Branch::Corrected, false},
    {kUtm32Roma40, kGeoEd50, Branch::Corrected, true},
    {kUtm32Roma40, kGeoWgs84, Branch::Corrected, true},
    {kUtm32Ed50, kGeoWgs84, Branch::Engine, true},
    {kUtm32Wgs84, kGeoEd50, Branch::Engine, true},
    // UTMToUTM
    {kUtm32Ed50, kUtm32Roma40, Branch::Corrected, true},
    {kUtm32Wgs84, kUtm32Roma40, Branch::Corrected, true},
    {kUtm32Roma40, kUtm32Ed50, Branch::Corrected, true},
    {kUtm32Roma40, kUtm32Wgs84, Branch::Corrected, true},
    {kUtm32Ed50, kUtm32Wgs84, Branch::Engine, true},
    {kUtm32Wgs84, kUtm32Ed50, Branch::Engine, true},
    {kUtm32Ed50, kUtm33Ed50, Branch::Engine, true},
};

constexpr double kProjTolerance = 15.0;
// The engine's ROMA40 shift and the corrections part by tens of metres.
constexpr double kCorrectionSize = 20.0;

TEST(Routes, BranchInsideTheArea)
{
    for (const RouteCase& c : kInside) {
        const Pair in = *Milano(c.in);
        const Pair result = Convert(c.in, in, c.out);
        const Pair engine = EngineAlone(c.in, in, c.out);
        const std::string what = std::string(c.in.name) + " -> " + c.out.name;
        if (c.branch == Branch::Engine) {
            EXPECT_EQ(result.x, engine.x) << what;
            EXPECT_EQ(result.y, engine.y) << what;
        } else {
            EXPECT_GT(Metres(c.out, result, engine), kCorrectionSize) << what;
        }
        if (c.matchesProj) {
            EXPECT_LT(Metres(c.out, result, *Milano(c.out)), kProjTolerance) << what;
        }
    }
}

// Outside the area the engine converts alone, except where a grid meets a grid
// across ROMA40: that needs a correction and yields the marker.
TEST(Routes, BranchOutsideTheArea)
{
    enum class Expect { Engine, Marker };
    struct Case {
        Frame in, out;
        Expect expect;
    };
    const Case cases[] = {
        {kGeoEd50, kGbWest, Expect::Engine},        {kGeoWgs84, kGbWest, Expect::Engine},
        {kGeoRoma40, kUtm32Ed50, Expect::Engine},   {kGeoWgs84, kUtm32Roma40, Expect::Engine},
        {kGeoEd50, kGeoRoma40, Expect::Engine},     {kGeoRoma40, kGeoWgs84, Expect::Engine},
        {kGbWest, kGeoEd50, Expect::Engine},        {kGbWest, kGeoWgs84, Expect::Engine},
        {kUtm32Ed50, kGeoRoma40, Expect::Engine},   {kUtm32Roma40, kGeoWgs84, Expect::Engine},
        {kUtm32Ed50, kUtm32Roma40, Expect::Engine}, {kUtm32Roma40, kUtm32Wgs84, Expect::Engine},
        {kGbWest, kUtm32Ed50, Expect::Marker},      {kGbWest, kUtm32Wgs84, Expect::Marker},
        {kGbWest, kUtm32Roma40, Expect::Marker},    {kUtm32Ed50, kGbWest, Expect::Marker},
        {kUtm32Wgs84, kGbWest, Expect::Marker},     {kUtm32Roma40, kGbWest, Expect::Marker},
    };
    // Massif Central, west of the area.
    const Pair france{3.0, 45.0};
    for (const Case& c : cases) {
        const Pair in = EngineAlone(kGeoWgs84, france, c.in);
        const std::string what = std::string(c.in.name) + " -> " + c.out.name;
        for (const bool round : {false, true}) {
            const Pair result = Convert(c.in, in, c.out, round);
            if (c.expect == Expect::Marker) {
                EXPECT_EQ(result.x, -1.0) << what;
                EXPECT_EQ(result.y, -1.0) << what;
            } else if (!round) {
                const Pair engine = EngineAlone(c.in, in, c.out);
                EXPECT_EQ(result.x, engine.x) << what;
                EXPECT_EQ(result.y, engine.y) << what;
            }
        }
    }
}

// The corrected branch of GeoToGeo passes through zone 32 even at the
// eastern edge of the area (21.463812°E in ED50), 12.5° from its meridian.
// Snyder's series moved such a point about 1e-4° across the edge on the way
// there and back, so that the correction found it outside where the inside
// test had found it inside; the exact projection there keeps the point where
// it is, and the correction converts it.
TEST(Routes, CorrectedBranchFindsThePointWhereTheInsideTestDid)
{
    const CPunto nearEastEdge(21.46295, 40.0, 0, 0, 20);
    double direct, directLat;
    EngineConvert(21.46295, 40.0, 0, 0, 4, 20, &direct, &directLat, 0, 0, 4, 4);
    ASSERT_LT(direct, 21.463812);
    for (const bool round : {false, true}) {
        double lon, lat;
        nearEastEdge.ToGeographic(&lon, &lat, 4, round);
        // The correction and the engine's shift part by tens of metres.
        EXPECT_NEAR(lon, direct, 1e-3);
        EXPECT_NEAR(lat, directLat, 1e-3);
    }
}

// Converting GPS positions to and from Gauss-Boaga: directly, or through UTM
// on WGS84, the corrections apply alike.
//   echo LAT LON | cs2cs -f %.3f EPSG:4326 EPSG:3003   (zone 32)
//   echo LAT LON | cs2cs -f %.3f EPSG:4326 EPSG:3004   (zone 33)
TEST(Routes, Wgs84ToGaussBoagaAgreesWithProj)
{
    struct Case {
        const char* place;
        double lon, lat;
        int zone;
        double refEast, refNorth;
    };
    const Case cases[] = {
        {"Aosta", 7.32, 45.74, 32, 1369331.596, 5066554.050},
        {"Torino", 7.68, 45.07, 32, 1396116.142, 4991593.743},
        {"Milano", 9.19, 45.46, 32, 1514882.592, 5034090.199},
        {"Genova", 8.93, 44.41, 32, 1494453.724, 4917432.544},
        {"Bolzano", 11.35, 46.50, 32, 1680348.955, 5152307.998},
        {"Bologna", 11.34, 44.49, 32, 1686088.322, 4928979.003},
        {"Firenze", 11.25, 43.77, 32, 1681119.595, 4848803.921},
        {"Elba", 10.25, 42.78, 32, 1602277.250, 4737156.252},
        {"Cortina", 12.14, 46.54, 33, 2300717.873, 5158042.266},
        {"Venezia", 12.33, 45.44, 33, 2311186.161, 5035316.392},
        {"Perugia", 12.38, 43.11, 33, 2306828.646, 4776375.172},
        {"Viterbo", 12.10, 42.42, 33, 2281408.852, 4700496.491},
        {"Trieste", 13.77, 45.65, 33, 2424166.952, 5055914.668},
        {"Ancona", 13.51, 43.61, 33, 2399766.285, 4829649.935},
        {"Roma", 12.49, 41.90, 33, 2311799.191, 4641730.401},
        {"Napoli", 14.25, 40.85, 33, 2456787.051, 4522384.097},
        {"Bari", 16.87, 41.12, 33, 2676998.582, 4553770.984},
        {"Lecce", 18.17, 40.35, 33, 2789238.477, 4471435.403},
        {"Reggio", 15.65, 38.11, 33, 2576990.852, 4218220.833},
        {"Palermo", 13.36, 38.12, 33, 2376246.436, 4220401.758},
        {"Trapani", 12.51, 38.02, 33, 2301429.649, 4210962.596},
        {"Catania", 15.09, 37.50, 33, 2527957.571, 4150341.809},
        {"Agrigento", 13.58, 37.31, 33, 2394163.210, 4130203.371},
        {"Cagliari", 9.11, 39.22, 32, 1509526.711, 4341201.779},
        {"Sassari", 8.56, 40.73, 32, 1462874.063, 4508886.150},
        {"Olbia", 9.50, 40.92, 32, 1542132.235, 4530005.389},
        {"Oristano", 8.59, 39.90, 32, 1464981.457, 4416745.056},
        {"Carloforte", 8.31, 39.14, 32, 1440399.406, 4332544.144},
    };
    const Frame gb = kGbWest;
    for (const Case& c : cases) {
        const CPunto gps(c.lon, c.lat, 0, 0, 12);
        Pair direct, utm, viaUtm, back;
        gps.ToGaussBoaga(&direct.x, &direct.y, c.zone, false);
        gps.ToUTM(&utm.x, &utm.y, c.zone, 12, false);
        CPunto(utm.x, utm.y, 1, c.zone, 12).ToGaussBoaga(&viaUtm.x, &viaUtm.y, c.zone, false);
        EXPECT_LT(Metres(gb, direct, viaUtm), 0.001) << c.place;
        EXPECT_LT(Metres(gb, direct, {c.refEast, c.refNorth}), kProjTolerance) << c.place;

        // And back to GPS: the sector fits used in this direction and the
        // region fits used in the other part by a few metres (the engine's
        // shift would leave about 90 m).
        CPunto(direct.x, direct.y, 31, c.zone, 20).ToGeographic(&back.x, &back.y, 12, false);
        EXPECT_LT(Metres(kGeoWgs84, back, {c.lon, c.lat}), 8.0) << c.place;
    }
}

// Output rounding by the frames involved; the result is the unrounded one
// passed through RoundTo.
TEST(Routes, OutputRounding)
{
    struct Case {
        Frame in, out;
        int recordDatum;  // differs from the frame's only for Gauss-Boaga records
        std::uint8_t decimals;
    };
    const Case cases[] = {
        {kGeoRoma40, kGbWest, 20, 2},      {kGeoEd50, kGbWest, 4, 0},      {kGeoWgs84, kGbWest, 12, 0},
        {kUtm32Roma40, kGbWest, 20, 2},    {kUtm32Ed50, kGbWest, 4, 0},    {kGbWest, kGbWest, 20, 2},
        {kGbWest, kGbEast, 20, 0},         {kGeoEd50, kUtm32Ed50, 4, 2},   {kGeoEd50, kUtm32Wgs84, 4, 0},
        {kUtm32Wgs84, kUtm32Wgs84, 12, 2}, {kUtm32Ed50, kUtm33Ed50, 4, 2}, {kUtm32Ed50, kUtm32Roma40, 4, 0},
        {kGbWest, kUtm32Roma40, 20, 2},    {kGbWest, kUtm32Ed50, 20, 0},   {kGeoEd50, kGeoEd50, 4, 8},
        {kGeoEd50, kGeoWgs84, 4, 6},       {kUtm32Ed50, kGeoEd50, 4, 8},   {kUtm32Ed50, kGeoRoma40, 4, 6},
        {kGbWest, kGeoRoma40, 20, 8},      {kGbWest, kGeoRoma40, 4, 6},    {kGbWest, kGeoEd50, 4, 8},
    };
    for (const Case& c : cases) {
        Frame in = c.in;
        in.datum = c.recordDatum;
        const Pair point = *Milano(c.in);
        const Pair raw = Convert(in, point, c.out, false);
        const Pair rounded = Convert(in, point, c.out, true);
        const std::string what = std::string(c.in.name) + " -> " + c.out.name;
        EXPECT_EQ(rounded.x, RoundTo(raw.x, c.decimals)) << what;
        EXPECT_EQ(rounded.y, RoundTo(raw.y, c.decimals)) << what;
    }
}

TEST(Routes, RoundedLatitudeIsClamped)
{
    // WGS84 to ED50 moves this point about 0.0012° towards the pole.
    const CPunto nearPole(-131.6, 89.999, 0, 0, 12);
    double lon, lat;
    nearPole.ToGeographic(&lon, &lat, 4, false);
    EXPECT_GT(lat, 89.999);
    nearPole.ToGeographic(&lon, &lat, 4, true);
    EXPECT_EQ(lat, 89.999);
}

// The window's start values: UTM 33 ED50 to geographic ED50, 16° 50' E 41° 8' N.
//   echo 654851 4555903 | cs2cs -f %.9f EPSG:23033 EPSG:4230 -> 41.138958009 16.844991914
TEST(Routes, StartValuesOfTheWindow)
{
    double lon, lat;
    CPunto(654851.0, 4555903.0, 1, 33, 4).ToGeographic(&lon, &lat, 4, true);
    EXPECT_EQ(lon, RoundTo(lon, 8));
    EXPECT_NEAR(lon, 16.844991914, 1e-8);
    EXPECT_NEAR(lat, 41.138958009, 1e-8);
    EXPECT_EQ(std::floor((lon - 16.0) * 60.0), 50.0);
    EXPECT_EQ(std::floor((lat - 41.0) * 60.0), 8.0);
}

// A point the engine cannot convert comes back as NaN, NaN: never as a
// plausible coordinate, never as the outside-area marker.
TEST(Routes, EngineFailureGivesNaN)
{
    struct Case {
        const char* what;
        CPunto point;
        Frame out;
    };
    const Frame utm34Ed50{"UTM(34,4)", 1, 34, 4};
    const Frame utm34Roma40{"UTM(34,20)", 1, 34, 20};
    const Frame gb34{"GB(34)", 31, 34, 20};
    const Case cases[] = {
        {"Gauss-Boaga zone 34 input", CPunto(2520000.0, 4500000.0, 31, 34, 20), kUtm32Ed50},
        {"Gauss-Boaga zone 34 output", CPunto(500000.0, 4500000.0, 1, 33, 4), gb34},
        {"corrected branch through GB(34)", CPunto(18.2, 40.3, 0, 0, 20), utm34Ed50},
        {"corrected branch through GB(34), WGS84", CPunto(18.2, 40.3, 0, 0, 12), utm34Roma40},
        {"UTM zone 0 input", CPunto(500000.0, 4500000.0, 1, 0, 4), kGbWest},
        {"NaN input", CPunto(std::nan(""), 4500000.0, 31, 32, 20), kUtm32Ed50},
    };
    for (const Case& c : cases) {
        for (const bool round : {false, true}) {
            const Frame in{"", c.point.GetSystem(), c.point.GetZone(), c.point.GetDatum()};
            const Pair result = Convert(in, {c.point.m_dX, c.point.m_dY}, c.out, round);
            EXPECT_TRUE(std::isnan(result.x) && std::isnan(result.y)) << c.what;
        }
    }
}

TEST(Routes, UnknownSystemLeavesTheOutputs)
{
    const CPunto statePlane(1000.0, 2000.0, 2, 3101, 4);
    double x = 7.0, y = 8.0;
    statePlane.ToGaussBoaga(&x, &y, 32, true);
    statePlane.ToUTM(&x, &y, 32, 4, true);
    statePlane.ToGeographic(&x, &y, 4, true);
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 8.0);
}

}  // namespace
}  // namespace orvalis::convert
