#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "call.h"
#include "projection_frames.h"

namespace orvalis::engine {
namespace {

using namespace testing_support;

CallFrame Equirectangular(double lon0_packed, double lat1_packed, double fe, double fn)
{
    CallFrame f = World(17, lon0_packed, fe, fn);
    f.parm[5] = lat1_packed;
    return f;
}

CallFrame Landsat(int satellite, int path, int datum, double fe = 0, double fn = 0)
{
    CallFrame f{22, 0, 2, datum};
    f.parm[2] = satellite;
    f.parm[3] = path;
    f.parm[6] = fe;
    f.parm[7] = fn;
    f.parm[12] = 1;
    return f;
}

CallFrame Alaska(int datum, double fe = 0, double fn = 0)
{
    CallFrame f{23, 0, 2, datum};
    f.parm[6] = fe;
    f.parm[7] = fn;
    return f;
}

CallFrame Oblated(double m, double n, double lon0_packed, double lat0_packed, double theta_packed, double fe, double fn)
{
    CallFrame f{30, 0, 2, kSphere};
    f.parm[2] = m;
    f.parm[3] = n;
    f.parm[4] = lon0_packed;
    f.parm[5] = lat0_packed;
    f.parm[8] = theta_packed;
    f.parm[6] = fe;
    f.parm[7] = fn;
    return f;
}

// PROJ's wag4 carries the constants in full; the engine the published 0.8631
// and 1.56548. PROJ's own, read off its output at 1 radian on the equator and
// at the pole (sin 60 degrees times it):
//   echo "57.295779513082320876798 0\n0 90" | proj -f '%.15f' +proj=wag4 +R=1
constexpr double kWagnerX = 0.8631 / 0.863095139886258;
constexpr double kWagnerY = 1.56548 / (1.355746675407861 / 0.8660254037844386);

struct Reference {
    const char* name;
    CallFrame grid;
    double lon, lat;  // degrees
    double x, y;      // metres
    double tol;       // metres
};

// Unless a comment says otherwise, x and y come from PROJ 9.1 with the command
// named, e.g. echo "10 45" | proj -f '%.6f' +proj=sinu +R=6370997 +lon_0=10 +x_0=500000 +y_0=-1000000
const Reference kReferences[] = {
    // +proj=sinu +R=6370997 +lon_0=10 +x_0=500000 +y_0=-1000000
    {"sinusoidal", World(16, 10e6, 5e5, -1e6), 10, 45, 500000.000000, 4003769.342811, 2e-6},
    {"sinusoidal", World(16, 10e6, 5e5, -1e6), -30, -20, -3679560.113381, -3223897.485694, 2e-6},
    {"sinusoidal", World(16, 10e6, 5e5, -1e6), 170, 80, 3589405.965670, 7895589.942774, 2e-6},
    {"sinusoidal", World(16, 10e6, 5e5, -1e6), -179, -89, 831845.701899, -10896343.811337, 2e-6},
    // +proj=eqc +R=6370997 +lon_0=10 +lat_ts=30 +x_0=500000 +y_0=-1000000
    {"equirectangular", Equirectangular(10e6, 30e6, 5e5, -1e6), 10, 45, 500000.000000, 4003769.342811, 2e-6},
    {"equirectangular", Equirectangular(10e6, 30e6, 5e5, -1e6), -30, -20, -3351903.436046, -3223897.485694, 2e-6},
    {"equirectangular", Equirectangular(10e6, 30e6, 5e5, -1e6), 170, 80, 15907613.744184, 7895589.942774, 2e-6},
    // +proj=mill +R=6370997 +lon_0=10 +x_0=500000 +y_0=-1000000
    {"Miller", World(18, 10e6, 5e5, -1e6), 10, 45, 500000.000000, 4369758.806418, 2e-6},
    {"Miller", World(18, 10e6, 5e5, -1e6), -30, -20, -3947794.971387, -3253378.088629, 2e-6},
    {"Miller", World(18, 10e6, 5e5, -1e6), -179, -89, 19514323.502680, -15322706.044534, 2e-6},
    // +proj=vandg +R=6370997 +lon_0=10 +x_0=500000 +y_0=-1000000. The point a
    // metre off the central meridian near the pole cancels away in the radicands as published.
    {"Van der Grinten", World(19, 10e6, 5e5, -1e6), 10, 45, 500000.000000, 4363023.818071, 2e-6},
    {"Van der Grinten", World(19, 10e6, 5e5, -1e6), -30, -20, -3893519.198318, -3264279.960410, 2e-6},
    {"Van der Grinten", World(19, 10e6, 5e5, -1e6), 170, 80, 11328298.897791, 14237423.779432, 2e-6},
    {"Van der Grinten", World(19, 10e6, 5e5, -1e6), -179, -89, 4552525.275953, -20386999.478327, 2e-6},
    {"Van der Grinten", World(19, 10e6, 5e5, -1e6), 100, 0, 10507538.685621, -1000000.000000, 2e-6},
    {"Van der Grinten", World(19, 10e6, 5e5, -1e6), 10.000001, 89.99, 500000.003266, 18718909.492098, 2e-6},
    {"Van der Grinten", World(19, 10e6, 5e5, -1e6), 10, 90, 500000.000000, 19015077.371243, 2e-6},
    // Robinson: PROJ's robin draws another curve through the nodes (and at
    // other scales, x 0.8487 R and y 1.3523 R), so the references follow
    // Stirling's formula on the table, worked in Python with the table, the
    // 0.9858 factor and the 0.01745329252 divisor: for 47.5 degrees p = 9.5,
    // k = 9, s = 0.5 and Y = Y45 + s (Y50 - Y40) / 2 + s^2 (Y50 - 2 Y45 + Y40) / 2.
    // At the nodes they agree with PROJ's, rescaled, to a few centimetres.
    {"Robinson", World(21, 10e6), 100, 45, 8841399.832447, 5575199.801742, 1e-4},
    {"Robinson", World(21, 10e6), -60, -60, -6127748.437030, -7351537.918435, 1e-4},
    {"Robinson", World(21, 10e6), 40, 0, 3288477.212095, 0.0, 1e-4},
    {"Robinson", World(21, 10e6), -35, 5, -4925810.015997, 620467.398507, 1e-4},
    {"Robinson", World(21, 10e6), 10, 90, 0.0, 10007538.685611, 1e-4},
    {"Robinson", World(21, 10e6), 55, 47.5, 4352690.096881, 5878928.600850, 1e-4},
    {"Robinson", World(21, 10e6), -80, -22.5, -9646172.418170, -2792103.293279, 1e-4},
    {"Robinson", World(21, 10e6), 10, 88, 0.0, 9927238.195195, 1e-4},
    // +proj=lsat +lsat=5 +path=16 +ellps=WGS84 +x_0=500000 +y_0=-1000000 and
    // +proj=lsat +lsat=1 +path=20 +ellps=WGS84. PROJ stops its iterations at
    // 1e-7 and integrates more coarsely; the engine's inverse of PROJ's
    // points comes back closer to them than PROJ's own.
    {"SOM Landsat 5", Landsat(5, 16, 12, 5e5, -1e6), -81, 40, 16156889.286185, -676870.229147, 0.05},
    {"SOM Landsat 5", Landsat(5, 16, 12, 5e5, -1e6), -85, 45, 15626901.234325, -1047859.342816, 0.05},
    {"SOM Landsat 5", Landsat(5, 16, 12, 5e5, -1e6), -70, 30, 17097246.886507, 491118.161812, 0.05},
    {"SOM Landsat 5", Landsat(5, 16, 12, 5e5, -1e6), -75, 10, 19398554.075987, 321212.308063, 0.05},
    {"SOM Landsat 5", Landsat(5, 16, 12, 5e5, -1e6), -60, -20, 22898756.796031, 2221416.815299, 0.05},
    {"SOM Landsat 5", Landsat(5, 16, 12, 5e5, -1e6), -90, 60, 13940899.701738, -1387347.671759, 0.05},
    // By the northern turn, just before the path's start.
    {"SOM Landsat 5", Landsat(5, 16, 12, 5e5, -1e6), -150, 81, 10949401.730, -1990932.306, 0.05},
    {"SOM Landsat 1", Landsat(1, 20, 12), -81, 40, 15619567.478589, 691099.602523, 0.05},
    {"SOM Landsat 1", Landsat(1, 20, 12), -75, 10, 18833091.226457, 1854979.596730, 0.05},
    {"SOM Landsat 1", Landsat(1, 20, 12), -90, 60, 13467093.870502, -172711.387091, 0.05},
    // +proj=alsk +ellps=clrk66 +x_0=500000 +y_0=-1000000 (PROJ rounds Clarke
    // 1866's e^2 to 0.00676866).
    {"Alaska", Alaska(0, 5e5, -1e6), -152, 64, 500000.000000, -1000000.000000, 5e-3},
    {"Alaska", Alaska(0, 5e5, -1e6), -160, 60, 55571.542412, -1416894.695492, 5e-3},
    {"Alaska", Alaska(0, 5e5, -1e6), -140, 70, 955416.291549, -287029.548889, 5e-3},
    {"Alaska", Alaska(0, 5e5, -1e6), -170, 55, -639976.615843, -1842536.771060, 5e-3},
    {"Alaska", Alaska(0, 5e5, -1e6), -130, 58, 1777789.352861, -1452145.195678, 5e-3},
    // +proj=moll +R=6370997 +lon_0=10 +x_0=500000 +y_0=-1000000 (PROJ's 2 sqrt(2) / pi
    // has more digits than 0.900316316158).
    {"Mollweide", World(25, 10e6, 5e5, -1e6), 10, 45, 500000.000000, 4334266.778953, 1e-4},
    {"Mollweide", World(25, 10e6, 5e5, -1e6), -30, -20, -3353427.979783, -3450839.217785, 1e-4},
    {"Mollweide", World(25, 10e6, 5e5, -1e6), 170, 80, 5720708.463003, 7517939.954834, 1e-4},
    {"Mollweide", World(25, 10e6, 5e5, -1e6), -179, -89, 1715900.664660, -9987194.916432, 1e-4},
    // +proj=hammer +R=6370997 +lon_0=10 +x_0=500000 +y_0=-1000000 (the engine's
    // sqrt(2) is 1.414213562: a few millimetres).
    {"Hammer", World(27, 10e6, 5e5, -1e6), 10, 45, 500000.000000, 3876149.999095, 5e-3},
    {"Hammer", World(27, 10e6, 5e5, -1e6), -30, -20, -3720483.168147, -3245672.188326, 5e-3},
    {"Hammer", World(27, 10e6, 5e5, -1e6), 170, 80, 3536148.937049, 7742242.440552, 5e-3},
    {"Hammer", World(27, 10e6, 5e5, -1e6), -179, -89, 813306.729701, -10002416.707914, 5e-3},
    // +proj=wag4 +R=6370997 +lon_0=10, rescaled to the published constants
    // (PROJ stops its iteration earlier: a few tenths of a millimetre).
    {"Wagner IV", World(28, 10e6), 10, 45, 0.0, 5515185.427302 * kWagnerY, 1e-3},
    {"Wagner IV", World(28, 10e6), -30, -20, -3710993.804656 * kWagnerX, -2552799.366172 * kWagnerY, 1e-3},
    {"Wagner IV", World(28, 10e6), 170, 80, 8227892.608309 * kWagnerX, 8421048.377446 * kWagnerY, 1e-3},
    {"Wagner IV", World(28, 10e6), -179, -89, 8211987.489407 * kWagnerX, -8635210.381125 * kWagnerY, 1e-3},
    // +proj=wag7 +R=6370997 +lon_0=10. PROJ carries sin 65 degrees in full
    // (0.90630778703664996), the engine the published 0.90631, so PROJ is
    // asked at the latitude whose sine is larger by their ratio:
    //   echo "10 45.00013990127502\n-30 -20.00005091984591\n170 80.00079344974678\n-179 -89.00804730519192" | proj ...
    {"Wagner VII", World(29, 10e6), 10, 45, 0.0, 5389775.146591, 2e-6},
    {"Wagner VII", World(29, 10e6), -30, -20, -3797582.659278, -2498090.030085, 2e-6},
    {"Wagner VII", World(29, 10e6), 170, 80, 7715888.233509, 8858385.379752, 2e-6},
    {"Wagner VII", World(29, 10e6), -179, -89, 7684405.719867, -9134977.201724, 2e-6},
    // +proj=oea +R=6370997 +m=1 +n=2 +lon_0=10 +lat_0=45 +theta=30 +x_0=500000 +y_0=-1000000
    {"oblated", Oblated(1, 2, 10e6, 45e6, 30e6, 5e5, -1e6), 10, 45, 500000.000000, -1000000.000000, 2e-6},
    {"oblated", Oblated(1, 2, 10e6, 45e6, 30e6, 5e5, -1e6), 20, 50, 1415558.154093, -834858.166656, 2e-6},
    {"oblated", Oblated(1, 2, 10e6, 45e6, 30e6, 5e5, -1e6), -5, 30, -1497028.392375, -1631402.449309, 2e-6},
    {"oblated", Oblated(1, 2, 10e6, 45e6, 30e6, 5e5, -1e6), 30, 60, 2341908.991764, 48965.690135, 2e-6},
};

TEST(SmallScaleProjections, ForwardMatchesIndependentSources)
{
    Engine engine;
    for (const Reference& r : kReferences) {
        const Result g = convert(engine, r.lon, r.lat, Geo(r.grid.datum), r.grid);
        ASSERT_EQ(g.err, 0) << r.name << " " << r.lon << " " << r.lat;
        EXPECT_NEAR(g.x, r.x, r.tol) << r.name << " " << r.lon << " " << r.lat;
        EXPECT_NEAR(g.y, r.y, r.tol) << r.name << " " << r.lon << " " << r.lat;
    }
}

TEST(SmallScaleProjections, InverseReturnsTheInput)
{
    Engine engine;
    for (const Reference& r : kReferences) {
        const Result g = convert(engine, r.lon, r.lat, Geo(r.grid.datum), r.grid);
        const Result p = convert(engine, g.x, g.y, r.grid, Geo(r.grid.datum));
        ASSERT_EQ(p.err, 0) << r.name << " " << r.lon << " " << r.lat;
        // Near a pole the longitude is ill-conditioned: compare along the parallel.
        EXPECT_NEAR(std::remainder(p.x - r.lon, 360.0) * std::cos(r.lat * 0.0174532925199433), 0.0, 1e-9)
            << r.name << " " << r.lon << " " << r.lat;
        // At a pole Van der Grinten's cubic meets its double root.
        EXPECT_NEAR(p.y, r.lat, std::fabs(r.lat) == 90 ? 1e-6 : 1e-9) << r.name << " " << r.lon << " " << r.lat;
    }
}

// Landsat 5's orbit written out: inclination 98.2 degrees, node longitude
// 129.3 - 16 * 360 / 233 degrees, period 16 / 233 of a day in minutes.
CallFrame Orbit(int start_flag)
{
    CallFrame f{22, 0, 2, 12};
    f.parm[3] = 98012000.0;
    f.parm[4] = 104034044.2918455;
    f.parm[8] = 98.88412020000001;
    f.parm[10] = start_flag;
    return f;
}

TEST(SmallScaleProjections, SpaceObliqueMercatorOrbitAndStartFlag)
{
    Engine engine;
    for (const auto& [lon, lat] : {std::pair{-81.0, 40.0}, {-60.0, -20.0}, {-150.0, 81.0}}) {
        const Result landsat = convert(engine, lon, lat, Geo(12), Landsat(5, 16, 12));
        const Result orbit = convert(engine, lon, lat, Geo(12), Orbit(0));
        EXPECT_NEAR(orbit.x, landsat.x, 1e-3) << lon << " " << lat;
        EXPECT_NEAR(orbit.y, landsat.y, 1e-3) << lon << " " << lat;
    }
    // A point the path passes only at its two ends: the start flag takes it
    // at the end, a revolution further along x.
    const Result start = convert(engine, -150, 81, Geo(12), Orbit(0));
    const Result end = convert(engine, -150, 81, Geo(12), Orbit(1));
    EXPECT_NEAR(end.x - start.x, 40.6e6, 0.1e6);
    const Result back = convert(engine, end.x, end.y, Orbit(1), Geo(12));
    EXPECT_NEAR(back.x, -150, 1e-9);
    EXPECT_NEAR(back.y, 81, 1e-9);
    // Points the path passes once do not depend on the flag.
    EXPECT_NEAR(convert(engine, -81, 40, Geo(12), Orbit(1)).x, convert(engine, -81, 40, Geo(12), Orbit(0)).x, 1e-5);
}

Reports ScreenErrors()
{
    Reports r;
    r.err_mode = 0;
    return r;
}

TEST(SmallScaleProjections, FailuresGiveTheirCodesAndLines)
{
    const double nan = std::nan("");
    CallFrame alaska_flat = Alaska(-1);  // an eccentricity so large that the latitude iteration crawls
    alaska_flat.parm[0] = 6378206.4;
    alaska_flat.parm[1] = 0.2 * 6378206.4;
    CallFrame bad_meridian = World(16, 10500000.0);  // 10 degrees 500 minutes
    struct Case {
        const char* what;
        CallFrame in, out;
        double x, y;
        int err;
        const char* line;
    };
    const Case cases[] = {
        {"sinusoidal beyond the pole", World(16, 0), Geo(kSphere), 0, 1.1e7, 164,
         "[sinusoidal-inverse] Input data error\n"},
        {"equirectangular beyond the pole", Equirectangular(0, 0, 0, 0), Geo(kSphere), 0, -1.1e7, 174,
         "[equi-inv] Input data error\n"},
        {"Robinson beyond the pole", World(21, 0), Geo(kSphere), 0, 1.1e7, 234,
         "[robinv-conv] Too many iterations in inverse\n"},
        {"Robinson not a number", World(21, 0), Geo(kSphere), 0, nan, 234,
         "[robinv-conv] Too many iterations in inverse\n"},
        {"Mollweide not a number", Geo(kSphere), World(25, 0), 0, nan, 241,
         "[Mollweide-forward] Iteration failed to converge\n"},
        {"SOM forward", Geo(12), Landsat(5, 16, 12), 0, nan, 214, "[som-forward] 50 iterations without conv\n\n"},
        {"SOM inverse", Landsat(5, 16, 12), Geo(12), nan, 0, 214, "[som-inverse] 50 iterations without convergence\n"},
        {"Alaska polynomial", Alaska(0), Geo(0), nan, 0, 235, "[alcon-inv] Too many iterations in inverse\n"},
        {"Alaska latitude", alaska_flat, Geo(-1), 0, 2.1e6, 236, "[alcon-inv] Too many iterations in inverse\n"},
        {"bad packed meridian", Geo(kSphere), bad_meridian, 0, 0, 1116, "[paksz-min] Illegal DMS field\n"},
    };
    for (const Case& c : cases) {
        Engine engine;
        testing::internal::CaptureStdout();
        const Result r = convert(engine, c.x, c.y, c.in, c.out, ScreenErrors());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.x, kUnwritten) << c.what;
    }
}

int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Wagner IV reports every pass after the 30th, the interrupted Mollweide every
// pass after the 50th, and both go on; an input that never converges stops
// after 100 passes and succeeds with what it has, here not a number.
TEST(SmallScaleProjections, IterationsThatReportButGoOn)
{
    struct Case {
        CallFrame out;
        const char* line;
        int lines;
    };
    const Case cases[] = {
        {World(28, 0), "[wagneriv-forward] Iteration failed to converge\n", 70},
        {{26, 0, 2, kSphere}, "[IntMoll-forward] Iteration failed to converge\n", 50},
    };
    for (const Case& c : cases) {
        Engine engine;
        testing::internal::CaptureStdout();
        const Result good = convert(engine, 30, 89.5, Geo(kSphere), c.out, ScreenErrors());
        const Result nan = convert(engine, 30, std::nan(""), Geo(kSphere), c.out, ScreenErrors());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(good.err, 0);
        EXPECT_EQ(nan.err, 0);
        EXPECT_TRUE(std::isnan(nan.y));
        EXPECT_EQ(CountOf(out, c.line), c.lines) << c.line;
        EXPECT_EQ(CountOf(out, "\n"), c.lines) << c.line;
    }
}

// Near a pole the Mollweide angle's equation t + sin t = pi sin(phi) meets
// its triple root at t = pi: each code that solves it converges, reports
// nothing and lands on the map. References: 50-digit solutions (Python
// mpmath) of u - sin u = pi (1 - sin|phi|), t = pi - u, with the published
// constants and the lobes of each code; latitudes within 1e-10 rad of a pole
// (89.99999999999) take x as the false easting. PROJ's moll (e.g.
// echo "10 89.995" | proj -f '%.9f' +proj=moll +R=6370997) agrees to 2e-5 m
// at 89.995 degrees and drifts nearer the pole, by 7 mm in x at 89.9999, 14 m
// at 89.9999999 and 0.18 mm in y at the pole: it meets the same rounding at
// t = pi. 2 micrometres cover the engine's degree factor, 0.0174532925199433,
// 2.4e-16 larger than pi / 180, which moves x by half a micrometre at
// 89.9999999.
TEST(SmallScaleProjections, MollweidePartsConvergeNearThePoles)
{
    const CallFrame mollweide = World(25, 10e6, 5e5, -1e6);
    const CallFrame goode{24, 0, 2, kSphere};
    const CallFrame interrupted{26, 0, 2, kSphere};
    struct Case {
        CallFrame frame;
        double lon, lat, x, y;
    };
    const Case cases[] = {
        {mollweide, 40, 89.998786632, 502427.959465392564, 8009947.41899940714},
        {mollweide, -160, 89.99701885, 474948.721574956738, 8009940.60222727107},
        {mollweide, 100, 89.9999, 501379.434306227471, 8009950.25764180139},
        {mollweide, 10.5, 89.9999999, 500000.076635239414, 8009950.36322777333},
        {mollweide, -60, 89.99999999999, 500000, 8009950.3632383329807},
        {mollweide, 175, -89.998786632, 513353.777059659102, -10009947.4189994071},
        {mollweide, -20, -89.9995, 498655.503230426667, -10009949.4604006796},
        {mollweide, 70, 89.0000001, 926631.783749118318, 7987194.91946643112},
        {mollweide, 70, 88.9999999, 926631.840574357433, 7987194.91339693183},
        {mollweide, -100, -89.5, 7117.70845381815766, -10000921.1200309757},
        {goode, 60, 89.998786632, 3338274.18800582789, 8673536.3039992813},
        {goode, -150, 89.99701885, -11126855.4515343069, 8673529.48722714524},
        {goode, -40, 89.9999, -11118567.8055972994, 8673539.14264167555},
        {goode, 179, -89.998786632, 15570438.7471603752, -8673536.3039992813},
        {goode, -120, -89.9995, -17789387.2231895573, -8673538.34540055379},
        {goode, 0, -89.9999999, 2223894.42028404697, -8673539.24822764749},
        {goode, 100, 89.99999999999, 3335846.22854043533, 8673539.2482382071433},
        {goode, -170, 89.0000001, -11617224.5095087558, 8650783.80446630528},
        {interrupted, 100, 89.998786632, -14012241.0646652883, 9009947.41899940714},
        {interrupted, -50, 89.99701885, 13011425.5387066436, 9009940.60222727107},
        {interrupted, 150, 89.9999, -1001718.67614935888, 9009950.25764180139},
        {interrupted, 30, -89.998786632, -11017017.474888896, -9009947.41899940714},
        {interrupted, -160, -89.9999999, 2002208.12306138342, -9009950.36322777333},
        {interrupted, 0, -89.9995, 14016374.6751321939, -9009949.46040067962},
        {interrupted, -100, 89.99999999999, 13014372.74793311923, 9009950.3632383329807},
        {interrupted, 110, -88.9999999, -10869950.9424333251, -8987194.91339693183},
    };
    for (const Case& c : cases) {
        Engine engine;
        testing::internal::CaptureStdout();
        const Result r = convert(engine, c.lon, c.lat, Geo(kSphere), c.frame, ScreenErrors());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.frame.sys << ": " << c.lon << " " << c.lat;
        ASSERT_EQ(r.err, 0) << c.frame.sys << ": " << c.lon << " " << c.lat;
        EXPECT_NEAR(r.x, c.x, 2e-6) << c.frame.sys << ": " << c.lon << " " << c.lat;
        EXPECT_NEAR(r.y, c.y, 2e-6) << c.frame.sys << ": " << c.lon << " " << c.lat;
    }
}

TEST(SmallScaleProjections, ReportsTheirParameters)
{
    const std::pair<CallFrame, const char*> titles[] = {
        {World(16, 0), "SINUSOIDAL"},
        {Equirectangular(0, 0, 0, 0), "EQUIRECTANGULAR"},
        {World(18, 0), "MILLER CYLINDRICAL"},
        {World(19, 0), "VAN DER GRINTEN"},
        {World(21, 0), "ROBINSON"},
        {Landsat(5, 16, 12), "SPACE OBLIQUE MERCATOR"},
        {Alaska(0), "ALASKA CONFORMAL"},
        {{24, 0, 2, kSphere}, "GOODE'S HOMOLOSINE EQUAL-AREA"},
        {World(25, 0), "MOLLWEIDE"},
        {{26, 0, 2, kSphere}, "INTERRUPTED MOLLWEIDE EQUAL-AREA"},
        {World(27, 0), "HAMMER"},
        {World(28, 0), "WAGNER IV"},
        {World(29, 0), "WAGNER VII"},
        {Oblated(1, 2, 0, 0, 0, 0, 0), "OBLATED EQUAL-AREA"},
    };
    Reports screen;
    screen.parm_mode = 0;
    for (const auto& [frame, title] : titles) {
        Engine engine;
        testing::internal::CaptureStdout();
        convert(engine, 0, 10, Geo(frame.datum), frame, screen);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.rfind(std::string("\n") + title + " PROJECTION PARAMETERS:\n\n", 0), 0u) << out;
    }

    // The world projections on the sphere share their report.
    Engine engine;
    testing::internal::CaptureStdout();
    convert(engine, 0, 10, Geo(kSphere), World(16, -10030000.0, 500000, -1000000), screen);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nSINUSOIDAL PROJECTION PARAMETERS:\n\n"
              "   Radius of Sphere:     6370997.000000 meters\n"
              "   Longitude of Central Meridian:     -10.500000 degrees\n"
              "   False Easting:      500000.000000 meters \n"
              "   False Northing:     -1000000.000000 meters \n");
    testing::internal::CaptureStdout();
    convert(engine, 0, 10, Geo(12), Landsat(5, 16, 12), screen);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("   Landsat Ratio:     0.520161\n"), std::string::npos);
}

}  // namespace
}  // namespace orvalis::engine
