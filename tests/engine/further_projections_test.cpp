/*
 * Runs single points through the engine's convert call, from geographic degrees to projected
 * metres and back, and holds the results against tables. One table pairs frames with coordinates
 * computed by PROJ; the other pairs frames at or just past a limit with the error code and the
 * exact text printed. Further tests read the parameter report from captured stdout and check that
 * two frames of one projection do not disturb each other within a call. Engines are created fresh
 * for each frame or case, so that set-up held from an earlier one cannot decide a result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "call.h"
#include "projection_frames.h"

namespace orvalis::engine {
namespace {

using namespace testing_support;

struct Point {
    // Longitude and latitude are in degrees, x and y in metres with the false easting and northing
    // already added: the origin (-96, 23) of kLambertWgs84 is listed as (1000000, 500000), not as
    // (0, 0).
    double lon, lat, x, y;
};

struct Reference {
    // Held by value, with the name for failure messages and the frame for the call. The frame's
    // datum code is used for the geographic side too, so no datum shift enters the comparison.
    NamedFrame setup;
    // Both tests treat the points of a frame alike, so a new point can go anywhere in the list.
    std::vector<Point> points;  // the first is the origin or centre
};

// Datum 0 is Clarke 1866, 4 International 1909, 8 GRS 1980, 12 WGS 84; the
// spherical members use the 6370997 m sphere of any non-negative datum code.
// Values from PROJ 9.1, e.g.
//   echo "-75 35" | proj -f '%.6f' +proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=23 +lon_0=-96 +ellps=clrk66
// with the +proj, parameters and ellipsoid (+ellps=clrk66, +ellps=intl,
// +a=6378137 +b=6356752.314245, +a=6378137 +es=0.0066943800229, +R=6370997)
// of each frame. The first point of a frame is its origin or centre. The
// points (-75, 35) of the Clarke 1866 Albers, Lambert and Mercator frames and
// (-75, 40) of the polyconic one are Snyder's worked examples too.
//
// PROJ's meridian distance is a longer series than Snyder's e0..e3 (3-21), so
// the conics that use it part from PROJ by up to a millimetre at 70 degrees.
const std::vector<Reference>& References()
{
    // A local static is built at the first call, while a test runs, so the frame constants copied
    // into it are initialised by then. The polar frames allow a check by hand: 19 degrees from the
    // pole the southern one gives y = 2082760.108543. The northern one mirrors that to
    // -2082760.108543 and adds its false northing of 2000, which makes the -2080760.108543 listed
    // at latitude 71.
    static const std::vector<Reference> refs = {
        {kAlbers,
         {{-96, 23, 0, 0},
          {-75, 35, 1885472.725813, 1535925.004984},
          {-120, 50, -1731916.857217, 3217606.372959},
          {-80, -10, 2212118.458453, -3085566.902126}}},
        {kAlbersSouth,
         {{20, -30, 500000, 1000000},
          {40, -10, 2768639.426376, 3010378.045702},
          {0, -60, -844584.521928, -2311596.999098}}},
        {kLambert,
         {{-96, 23, 0, 0}, {-75, 35, 1894410.898357, 1564649.478496}, {-120, 50, -1724446.864452, 3238996.263973}}},
        {kLambertWgs84,
         {{-96, 23, 1000000, 500000},
          {-100, 40, 660356.221522, 2404595.046447},
          {-70, 60, 2537575.968545, 4889191.465627}}},
        {kLambertOneParallel,
         {{10, -40, 0, 0}, {30, -20, 2196495.468773, 2012850.440509}, {-5, -75, -566272.981777, -4278490.304532}}},
        {kMercator, {{-75, 35, 11688673.715436, 4139145.662600}, {10, -80, -18924519.348802, -15496270.751043}}},
        {kMercatorTrueScale40,
         {{10, 0, 100, 200},
          {25.5, 45.25, 1323704.782859, 4319473.299421},
          {-160, -60, -14516855.682965, -6414876.807752}}},
        {kPolarStereographicNorth,
         {{-100, 90, 1000, 2000},
          {-100, 71, 1000, -2080760.108543},
          {-40, 60, 2887578.742146, -1664567.013815},
          {80, 45, 1000, 5149077.197892}}},
        {kPolarStereographicSouth,
         {{0, -90, 0, 0},
          {0, -71, 0, 2082760.108543},
          {120, -60, 2886578.742146, -1666567.013815},
          {-45, -80, -770166.179002, 770166.179002}}},
        {kPolarStereographicTrueAtPole,
         {{0, 90, 0, 0}, {45, 80, 791767.737192, -791767.737192}, {-150, 60, -1713304.925380, 2967531.179615}}},
        {kPolarStereographicTrueAtSouthPole,
         {{45, -80, 791767.737192, 791767.737192}, {-150, -60, -1713304.925380, -2967531.179615}}},
        {kPolyconic,
         {{-96, 30, 0, 0},
          {-75, 40, 1776774.540239, 1319657.775978},
          {-96, 0, 0, -3319933.299108},
          {-120, 0, -2671696.849243, -3319933.299108},
          {-150, 70, -1802961.873718, 5303890.143487},
          {-80, -20, 1671834.379334, -5612067.196689}}},
        {kEquidistantConic,
         {{-96, 23, 0, 0},
          {-75, 35, 1885051.856733, 1540507.639868},
          {-120, 60, -1449961.896770, 4294758.525047},
          {-80, -10, 2281129.345974, -3456430.700578}}},
        {kEquidistantConicOneParallel,
         {{10, 30, 1000, 2000}, {30, 50, 1447317.650041, 2385676.730338}, {-10, 10, -2432091.312336, -1938144.915894}}},
        {kStereographic,
         {{-100, 40, 1000, 2000},
          {-75, 35, 2277828.864842, -246755.822286},
          {-120, 60, -1135917.789397, 2404694.748820},
          {-100, -10, 1000, -5939689.382365},
          {-160, 80, -1126479.284708, 5239625.738055}}},
        {kStereographicNorthPolar,
         {{30, 60, 1707103.501131, -2956789.997738}, {-120, -30, -19112991.000000, 11034890.498869}}},
        {kLambertAzimuthal,
         {{-100, 40, 1000, 2000},
          {-75, 35, 2241914.485850, -242831.982855},
          {-120, 60, -1111958.769332, 2354061.174226},
          {-100, -10, 1000, -5382999.355390},
          {-160, 80, -1038341.854559, 4830189.503709}}},
        {kLambertAzimuthalSouthPolar,
         {{30, -60, 1648935.359891, 2856039.821728}, {-120, 30, -9556495.500000, -5517445.249434}}},
        {kAzimuthalEquidistant,
         {{-100, 40, 1000, 2000},
          {-75, 35, 2253771.958494, -244127.475636},
          {-120, 60, -1119843.310636, 2370723.897039},
          {-100, -10, 1000, -5557743.714234},
          {-160, 80, -1066300.600402, 4960069.891596}}},
        {kAzimuthalEquidistantEquatorial,
         {{30, 60, 1984273.494312, 6873725.016520},
          {-120, -30, -10700730.535003, -7133820.356668},
          {179, 0, 19903882.496960, 0}}},
        {kGnomonic,
         {{-100, 40, 1000, 2000},
          {-75, 35, 2353849.862363, -255061.525908},
          {-120, 60, -1187645.336067, 2514012.683601},
          {-100, -10, 1000, -7590658.563157},
          {-160, 80, -1368619.242785, 6364469.887157}}},
        {kOrthographic,
         {{-100, 40, 1000, 2000},
          {-75, 35, 2206566.615231, -238970.037516},
          {-120, 60, -1088504.653534, 2304494.634417},
          {-100, -10, 1000, -4878466.848978},
          {-160, 80, -957094.312941, 4452759.762071}}},
        {kVerticalPerspective,
         {{-100, 40, 1000, 2000},
          {-75, 35, 1947769.298283, -210695.036097},
          {-120, 60, -924562.219556, 1958028.400094},
          {-160, 80, -583884.760035, 2719041.026389}}},
        // Hotine with u from the natural origin: PROJ's +proj=omerc +no_uoff.
        {kObliqueMercatorAzimuth,
         {{-133.6666666666667, 57, 818676.734401, 575097.688875},
          {-131, 55, 989301.707909, 355740.915364},
          {-138, 59.5, 573363.764383, 861392.305795},
          {-10, 60, 3942366.901176, 6910114.169914},
          {-133.6666666666667, 90, 715546.221237, 4325907.992708}}},
        {kObliqueMercatorAzimuthSouth,
         {{20, -30, -1868323.985856, -3236032.068503},
          {30, -20, -819301.661771, -2166639.128970},
          {-10, 10, -5644030.819219, 1639020.887495}}},
        // PROJ measures u from the centre in the two-point form whatever
        // +no_uoff says. These values are its azimuth form with +no_uoff for
        // the same line: the centre (-91.583992690794, 40) and the azimuth
        // 55.914767089 there both come from PROJ's two-point form
        //   +proj=omerc +lat_0=40 +lat_1=35 +lon_1=-100 +lat_2=45 +lon_2=-80 +k_0=0.9996 +ellps=clrk66
        // (the inverse of 0,0 and the direction between the two points' images).
        {kObliqueMercatorTwoPoints,
         {{-90, 40, 5312383.917156, 3504603.971825},
          {-100, 35, 4409239.577077, 2983754.902821},
          {-80, 45, 6088497.487356, 4120066.893777},
          {-120, 30, 2458572.977125, 2775385.030777},
          {-60, -20, 10459785.191707, -5021405.122402}}},
    };
    return refs;
}

TEST(FurtherProjections, ForwardMatchesProj)
{
    for (const Reference& ref : References()) {
        // One engine serves the points of one frame, so the points after the first run on an
        // engine that has already met that frame. The next frame starts with a new one.
        Engine engine;
        for (const Point& p : ref.points) {
            const Result r = convert(engine, p.lon, p.lat, Geo(ref.setup.frame.datum), ref.setup.frame);
            // Without a result there is nothing to compare, so an error code ends the whole test
            // here, and the frames further down the table are then not tried.
            ASSERT_EQ(r.err, 0) << ref.setup.name << " " << p.lon << " " << p.lat;
            // 2 mm leaves room for the millimetre by which the conics' shorter meridian series
            // departs from PROJ. The six decimals of the table add at most half a micrometre to
            // that.
            EXPECT_NEAR(r.x, p.x, 0.002) << ref.setup.name << " " << p.lon << " " << p.lat;
            EXPECT_NEAR(r.y, p.y, 0.002) << ref.setup.name << " " << p.lon << " " << p.lat;
        }
    }
}

TEST(FurtherProjections, InverseMatchesProj)
{
    for (const Reference& ref : References()) {
        Engine engine;
        for (const Point& p : ref.points) {
            // At a pole the longitude that comes back need not be the one listed, so comparing it
            // would mean nothing. The absolute value catches both poles, and the exact comparison
            // is sound because 90 is stored without rounding. The forward test still covers these
            // points.
            if (std::fabs(p.lat) == 90)
                continue;  // every longitude is the pole
            // The input is PROJ's x and y, not the output of the engine's own forward projection.
            // In a round trip an error made alike in both directions would cancel; here it shows.
            const Result r = convert(engine, p.x, p.y, ref.setup.frame, Geo(ref.setup.frame.datum));
            ASSERT_EQ(r.err, 0) << ref.setup.name << " " << p.x << " " << p.y;
            // 2e-8 degrees: the 2 mm of the forward comparison.
            EXPECT_NEAR(r.x, p.lon, 2e-8) << ref.setup.name << " " << p.x << " " << p.y;
            EXPECT_NEAR(r.y, p.lat, 2e-8) << ref.setup.name << " " << p.x << " " << p.y;
        }
    }
}

// Set-up and transform failures at their boundaries: each case gives its code
// and the one error line, or 0 and no line just inside the boundary.
struct Failure {
    // Used in failure messages only. The forward and inverse cases of one set-up may share a name;
    // the expected line then tells them apart.
    const char* name;
    CallFrame frame;
    bool output;  // the frame is the output side (forward), else the input side (inverse)
    double a, b;  // longitude, latitude in degrees for an output frame, else x, y
    // Codes raised by a projection itself begin with its system code: 31 belongs to system 3, 103
    // to system 10, 205 to system 20. Codes 1, 2 and 3 come from latitude iterations, which
    // projections may share: Mercator and Lambert both end in 2. 1116 reports an angle that cannot
    // be unpacked. 0 means the call succeeds.
    int code;
    // The complete stdout of the call, compared byte for byte with its spelling, spacing and
    // trailing newlines, so a change to a message in the engine has to be repeated here. It is
    // empty where the code is 0.
    const char* line;
};

const Failure kFailures[] = {
    {"albers symmetric parallels", Projected(3, 12, {{2, 30000000}, {3, -30000000}}), true, 0, 0, 31,
     "[alber-forinit] Equal latitudes for St. Parallels on opposite sides of equator\n"},
    {"albers symmetric parallels", Projected(3, 12, {{2, 30000000}, {3, -30000000}}), false, 0, 0, 31,
     "[alber-invinit] Equal latitudes for Standard Parallels on opposite sides of equator\n"},
    {"albers nearly symmetric", Projected(3, 12, {{2, 30000000}, {3, -29059059.99}}), true, 0, 0, 0, ""},
    {"albers inverse of nan", Projected(3, 12, {{2, 30000000}, {3, 40000000}}), false, NAN, 0, 1,
     "[phi1z-conv] Convergence error\n"},
    {"lambert symmetric parallels", Projected(4, 12, {{2, 30000000}, {3, -30000000}}), true, 0, 0, 41,
     "[lamcc-for] Equal Latitiudes for St. Parallels on opposite sides of equator\n"},
    {"lambert symmetric parallels", Projected(4, 12, {{2, 30000000}, {3, -30000000}}), false, 0, 0, 41,
     "[lamcc-inv] Equal Latitiudes for St. Parallels on opposite sides of equator\n"},
    {"lambert south pole, n > 0", Projected(4, 12, {{2, 33000000}, {3, 45000000}}), true, 0, -90, 44,
     "[lamcc-for] Point can not be projected\n"},
    {"lambert north pole, n > 0", Projected(4, 12, {{2, 33000000}, {3, 45000000}}), true, 0, 90, 0, ""},
    {"lambert north pole, n < 0", Projected(4, 12, {{2, -33000000}, {3, -45000000}}), true, 0, 90, 44,
     "[lamcc-for] Point can not be projected\n"},
    {"lambert inverse of nan", Projected(4, 12, {{2, 33000000}, {3, 45000000}}), false, 0, NAN, 2,
     "[phi2z-conv] Convergence error\n"},
    {"mercator north pole", Projected(5, 12, {}), true, 10, 90, 53,
     "[mer-forward] Transformation cannot be computed at the poles\n"},
    {"mercator south pole", Projected(5, 12, {}), true, 10, -90, 53,
     "[mer-forward] Transformation cannot be computed at the poles\n"},
    {"mercator near the pole", Projected(5, 12, {}), true, 10, 89.9999, 0, ""},
    {"mercator inverse of nan", Projected(5, 12, {}), false, 0, NAN, 2, "[phi2z-conv] Convergence error\n"},
    {"polar stereographic inverse of nan", Projected(6, 12, {{5, 71000000}}), false, NAN, 0, 2,
     "[phi2z-conv] Convergence error\n"},
    {"polyconic inverse of nan", Projected(7, 0, {{4, -96000000}, {5, 30000000}}), false, NAN, 1e6, 74,
     "[phi4z-conv] Lattitude failed to converge\n"},
    // The image of (-186, -75): Newton's method settles on a "latitude" of
    // 1255 degrees there (PROJ's too), which is refused.
    {"polyconic inverse beyond the pole", Projected(7, 0, {{4, -96000000}, {5, 30000000}}), false, -1712002.255985,
     -13269453.935574, 74, "[phi4z-conv] Lattitude failed to converge\n"},
    {"equidistant conic symmetric parallels", Projected(8, 12, {{2, 30000000}, {3, -30000000}, {8, 1}}), true, 0, 0, 81,
     "[eqcon_for] Standard Parallels on opposite sides of equator\n"},
    {"equidistant conic symmetric parallels", Projected(8, 12, {{2, 30000000}, {3, -30000000}, {8, 1}}), false, 0, 0,
     81, "[eqcon-for] Standard Parallels on opposite sides of equator\n"},
    // With one parallel slot 3 is not used ...
    {"equidistant conic one parallel", Projected(8, 12, {{2, 30000000}, {3, -30000000}}), true, 0, 0, 0, ""},
    // ... but still decoded, as every slot of the code is.
    {"equidistant conic one parallel, bad slot 3", Projected(8, 12, {{2, 30000000}, {3, 361000000}}), true, 0, 0, 1116,
     "[paksz-deg] Illegal DMS field\n"},
    // One parallel on the equator is the same flat cone (n = 0).
    {"equidistant conic one parallel on the equator", Projected(8, 12, {}), true, 0, 0, 81,
     "[eqcon_for] Standard Parallels on opposite sides of equator\n"},
    {"equidistant conic inverse of nan", Projected(8, 12, {{2, 30000000}, {3, 40000000}, {8, 1}}), false, NAN, 0, 3,
     "[PHI3Z-CONV] Latitude failed to converge after 15 iterations\n"},
    {"stereographic antipode", Projected(10, 19, {{4, -100000000}, {5, 40000000}}), true, 80, -40, 103,
     "[ster-for] Point projects into infinity\n"},
    {"lambert azimuthal antipode", Projected(11, 19, {}), true, 180, 0, 113,
     "[lamaz-forward] Point projects to a circle of radius = 12741994.000000\n\n"},
    {"lambert azimuthal beyond 2R", Projected(11, 19, {}), false, 2 * 6370997.0 + 1, 0, 115,
     "[lamaz-inverse] Input data error\n"},
    {"lambert azimuthal within 2R", Projected(11, 19, {}), false, 2 * 6370997.0 - 1, 0, 0, ""},
    {"azimuthal equidistant antipode", Projected(12, 19, {}), true, 180, 0, 123,
     "[azim-for] Point projects into a circle of radius =  20015077.37\n"},
    {"azimuthal equidistant beyond pi R", Projected(12, 19, {}), false, M_PI * 6370997.0 + 1, 0, 125,
     "[azim-inv] Input data error\n"},
    {"azimuthal equidistant within pi R", Projected(12, 19, {}), false, M_PI * 6370997.0 - 1, 0, 0, ""},
    {"gnomonic beyond 90 degrees", Projected(13, 19, {}), true, 90.1, 0, 133,
     "[gnomfor-conv] Point projects into infinity\n"},
    {"gnomonic within 90 degrees", Projected(13, 19, {}), true, 89.9, 0, 0, ""},
    {"orthographic 91 degrees away", Projected(14, 19, {}), true, 91, 0, 143,
     "[orth-for] Point can not be projected\n"},
    {"orthographic 90 degrees away", Projected(14, 19, {}), true, 90, 0, 0, ""},
    {"orthographic beyond R", Projected(14, 19, {}), false, 6370997.0 + 1, 0, 145, "[orth-inv] Input data error\n"},
    {"orthographic at R", Projected(14, 19, {}), false, 6370997.0, 0, 0, ""},
    // Height 3000 km: the horizon is acos(1/P) = 47.17 degrees away and
    // R sqrt((P - 1)/(P + 1)) = 2781263 m from the centre.
    {"perspective beyond the horizon", Projected(15, 19, {{2, 3000000}}), true, 48, 0, 153,
     "[gvnsp-for] Point cannot be projected\n"},
    {"perspective within the horizon", Projected(15, 19, {{2, 3000000}}), true, 47, 0, 0, ""},
    {"perspective beyond the disc", Projected(15, 19, {{2, 3000000}}), false, 2790000, 0, 155,
     "[gvnsp-for] Input data error\n"},
    {"perspective within the disc", Projected(15, 19, {{2, 3000000}}), false, 2770000, 0, 0, ""},
    {"oblique mercator origin on the equator", Projected(20, 12, {{2, 1}, {3, 30000000}, {12, 1}}), true, 0, 0, 201,
     "[omer-init] Input data error\n"},
    {"oblique mercator origin at the pole", Projected(20, 12, {{2, 1}, {5, -90000000}, {12, 1}}), false, 0, 0, 201,
     "[omer-init] Input data error\n"},
    {"oblique mercator equal latitudes",
     Projected(20, 12, {{2, 1}, {5, 40000000}, {8, -100000000}, {9, 35000000}, {10, -80000000}, {11, 35000000}}), true,
     0, 0, 202, "[omer-init] Input data error\n"},
    {"oblique mercator first point on the equator",
     Projected(20, 12, {{2, 1}, {5, 40000000}, {8, -100000000}, {10, -80000000}, {11, 35000000}}), false, 0, 0, 202,
     "[omer-init] Input data error\n"},
    {"oblique mercator first point at the pole",
     Projected(20, 12, {{2, 1}, {5, 40000000}, {8, -100000000}, {9, 90000000}, {10, -80000000}, {11, 35000000}}), true,
     0, 0, 202, "[omer-init] Input data error\n"},
    {"oblique mercator two points, origin at the pole",
     Projected(20, 12, {{2, 1}, {5, 90000000}, {8, -100000000}, {9, 35000000}, {10, -80000000}, {11, 45000000}}), true,
     0, 0, 202, "[omer-init] Input data error\n"},
    // A meridian as centre line on the sphere: the equator 90 degrees away
    // is the aposphere's pole, where U = -1.
    {"oblique mercator at infinity", Projected(20, 19, {{2, 1}, {4, 10000000}, {5, 40000000}, {12, 1}}), true, 100, 0,
     205, "[omer-for] Point projects into infinity\n"},
    {"oblique mercator inverse of nan", Projected(20, 12, {{2, 1}, {3, 30000000}, {5, 40000000}, {12, 1}}), false, NAN,
     0, 2, "[phi2z-conv] Convergence error\n"},
};

TEST(FurtherProjections, FailuresGiveTheirCodesAndLines)
{
    Reports screen;
    // Error lines go to stdout. The parameter report keeps its default mode, which prints nothing
    // there; otherwise the cases that expect empty output would fail.
    screen.err_mode = 0;
    for (const Failure& f : kFailures) {
        Engine engine;
        // GoogleTest allows one stdout capture at a time, so each capture has to be closed by
        // GetCapturedStdout before the next pass of the loop opens another.
        testing::internal::CaptureStdout();
        // An output frame is tested forward, with a and b as longitude and latitude, an input
        // frame inverse, with a and b as x and y. Geo takes the frame's own datum, so an error can
        // only stem from the projection.
        const Result r = f.output ? convert(engine, f.a, f.b, Geo(f.frame.datum), f.frame, screen)
                                  : convert(engine, f.a, f.b, f.frame, Geo(f.frame.datum), screen);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), f.line) << f.name;
        EXPECT_EQ(r.err, f.code) << f.name;
        // A refused point must leave the result at kUnwritten, so a caller cannot mistake a
        // half-computed value for a coordinate. For an accepted point the value itself is not
        // checked, only that it is a number: right at a limit, as with the orthographic x = R, an
        // arcsine or square root pushed out of its range would give NaN without any error code.
        if (f.code != 0)
            EXPECT_EQ(r.x, kUnwritten) << f.name;
        else
            EXPECT_FALSE(std::isnan(r.x) || std::isnan(r.y)) << f.name;
    }
}

TEST(FurtherProjections, ReportsCarryTheirTitles)
{
    const std::pair<int, const char*> titles[] = {
        {3, "ALBERS CONICAL EQUAL-AREA"},
        {4, "LAMBERT CONFORMAL CONIC"},
        {5, "MERCATOR"},
        {6, "POLAR STEREOGRAPHIC"},
        {7, "POLYCONIC"},
        {8, "EQUIDISTANT CONIC"},
        {10, "STEREOGRAPHIC"},
        {11, "LAMBERT AZIMUTHAL EQUAL-AREA"},
        {12, "AZIMUTHAL EQUIDISTANT"},
        {13, "GNOMONIC"},
        {14, "ORTHOGRAPHIC"},
        {15, "GENERAL VERTICAL NEAR-SIDE PERSPECTIVE"},
        {20, "OBLIQUE MERCATOR (HOTINE)"},
    };
    Reports screen;
    screen.parm_mode = 0;
    for (auto [code, title] : titles) {
        Engine engine;
        // One parameter set has to suit all the listed projections, which read the slots
        // differently. Slots 2 and 3 are the parallels of the conics, but slot 2 is the height of
        // the perspective. Slot 8 selects two parallels for the equidistant conic, and slot 12 the
        // azimuth form of the oblique Mercator. That form refuses an origin on the equator with
        // code 201, hence the 10 degrees in slot 5.
        const CallFrame frame = Projected(code, 12, {{2, 33000000}, {3, 45000000}, {5, 10000000}, {8, 1}, {12, 1}});
        testing::internal::CaptureStdout();
        // An EXPECT, not an ASSERT: leaving the test here would skip GetCapturedStdout and keep
        // the capture open for whatever runs next.
        EXPECT_EQ(convert(engine, 1, 20, Geo(12), frame, screen).err, 0) << code;
        const std::string report = testing::internal::GetCapturedStdout();
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. It fixes the blank line, the title and the heading, and leaves the
        // parameters that follow unchecked.
        EXPECT_EQ(report.rfind("\n" + std::string(title) + " PROJECTION PARAMETERS:\n\n", 0), 0u) << report;
    }
}

TEST(FurtherProjections, LambertReportListsEveryParameter)
{
    Engine engine;
    Reports screen;
    screen.parm_mode = 0;
    // The slots can be read off the expected text: 2 and 3 are the parallels (33000000 is
    // 33°00'00"), 4 the central meridian, 5 the latitude of origin and 6 the false easting. The
    // false northing is not given and prints as 0.
    const CallFrame frame = Projected(4, 12, {{2, 33000000}, {3, 45000000}, {4, -96000000}, {5, 23000000}, {6, 1000}});
    testing::internal::CaptureStdout();
    // The converted point does not matter and the result is dropped; the call is made for the
    // report it prints. The exact comparison below also shows that the geographic input adds no
    // text of its own.
    convert(engine, -96, 23, Geo(12), frame, screen);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nLAMBERT CONFORMAL CONIC PROJECTION PARAMETERS:\n\n"
              "   Semi-Major Axis of Ellipsoid:     6378137.000000 meters\n"
              "   Semi-Minor Axis of Ellipsoid:     6356752.314245 meters\n"
              "   1st Standard Parallel:     33.000000 degrees\n"
              "   2nd Standard Parallel:     45.000000 degrees\n"
              "   Longitude of Central Meridian:     -96.000000 degrees\n"
              "   Latitude of Origin:     23.000000 degrees\n"
              "   False Easting:      1000.000000 meters \n"
              "   False Northing:     0.000000 meters \n");
}

// An input and an output of one code with other centres keep their own
// set-ups: one call gives what two calls through geographic give.
TEST(FurtherProjections, InputAndOutputOfOneCodeKeepTheirOwnSetup)
{
    // The direct engine holds both frames within one call, while the stepwise one sees a single
    // projected frame per call and so provides the undisturbed answer.
    Engine direct, stepwise;
    const CallFrame a = Projected(10, 19, {{4, 10000000}, {5, 45000000}});
    const CallFrame b = Projected(10, 19, {{4, 15000000}, {5, 40000000}});
    const Result one = convert(direct, 120000, -340000, a, b);
    // The geographic stop uses datum 19 like both frames, so the detour adds no datum shift. Its
    // degrees are passed on as unrounded doubles, which is why the two routes can be held to a
    // micrometre.
    const Result geo = convert(stepwise, 120000, -340000, a, Geo(19));
    const Result two = convert(stepwise, geo.x, geo.y, Geo(19), b);
    ASSERT_EQ(one.err, 0);
    EXPECT_NEAR(one.x, two.x, 1e-6);
    EXPECT_NEAR(one.y, two.y, 1e-6);
    // If the output reused the input's set-up, the inverse and forward steps would cancel and
    // return about 120000. The centres lie 5 degrees apart in both directions, so a correct
    // easting differs by far more than a kilometre.
    EXPECT_GT(std::fabs(one.x - 120000), 1000);
}

}  // namespace
}  // namespace orvalis::engine
