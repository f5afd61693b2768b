#include <gtest/gtest.h>

#include <cmath>

#include "call.h"
#include "engine/interrupted.h"

namespace orvalis::engine {
namespace {

using namespace testing_support;

constexpr int kSphere = 19;
constexpr double kR = 6370997.0;
const CallFrame kGoode{24, 0, 2, kSphere};
const CallFrame kInterrupted{26, 0, 2, kSphere};

Reports ScreenErrors()
{
    Reports r;
    r.err_mode = 0;
    return r;
}

struct Point {
    double lon, lat, x, y;
};

// echo "lon lat" | proj -f '%.6f' +proj=igh +R=6370997. PROJ's y-shift of the
// Mollweide parts has a few more digits: half a millimetre. The rows on -40,
// -100, -20, 80 and 180 degrees lie on lobe limits (the western lobe takes
// them; 180 is the eastern edge, -180 the western).
const Point kGoodeReferences[] = {
    {-150, 60, -14358676.909363, 6532649.696912},   {-100, 50, -11119487.428468, 5530485.788608},
    {-120, -10, -13410956.913918, -1111948.742847}, {-60, -50, -6671692.457081, -5530485.788608},
    {0, -41, 543003.136480, -4558968.118085},       {100, -60, 12975930.815139, -6532649.696912},
    {179, -75, 17219427.741069, -7827102.723187},   {30, 89, 3335846.228540, 8650783.801978},
    {-40, 30, -5341632.274399, 3335846.228540},     {-40, 60, -7232460.051394, 6532649.696912},
    {-100, -20, -11521839.715477, -2223897.485694}, {-20, -20, -2492132.343700, -2223897.485694},
    {80, -20, 8493237.655766, -2223897.485694},     {-100, -60, -13904152.508475, -6532649.696912},
    {-20, -60, -4080340.872365, -6532649.696912},   {80, -60, 6110924.862768, -6532649.696912},
    {180, 30, 17780484.113713, 3335846.228540},     {-180, 30, -18823294.300560, 3335846.228540},
};

TEST(Goode, MatchesPROJAndRoundTrips)
{
    Engine engine;
    for (const Point& p : kGoodeReferences) {
        const Result g = convert(engine, p.lon, p.lat, Geo(kSphere), kGoode);
        ASSERT_EQ(g.err, 0) << p.lon << " " << p.lat;
        EXPECT_NEAR(g.x, p.x, 1e-3) << p.lon << " " << p.lat;
        EXPECT_NEAR(g.y, p.y, 1e-3) << p.lon << " " << p.lat;
        const Result back = convert(engine, g.x, g.y, kGoode, Geo(kSphere));
        ASSERT_EQ(back.err, 0) << p.lon << " " << p.lat;
        EXPECT_NEAR(std::remainder(back.x - p.lon, 360.0), 0.0, 1e-9) << p.lon << " " << p.lat;
        EXPECT_NEAR(back.y, p.lat, 1e-9) << p.lon << " " << p.lat;
    }
}

TEST(Goode, BandEdgesBelongToTheBandPolewards)
{
    Report report;
    GoodeHomolosine goode;
    goode.init(report, kR);
    const double band = 0.710987989993;
    double x, y;
    // North: the edge is in the Mollweide part, whose y falls half a
    // millimetre short of the sinusoidal part's R times the edge.
    ASSERT_EQ(goode.forward(0.0, band, x, y), 0);
    EXPECT_GT(kR * band - y, 1e-4);
    EXPECT_LT(kR * band - y, 1e-3);
    // South: the edge is in the sinusoidal part.
    ASSERT_EQ(goode.forward(0.0, -band, x, y), 0);
    EXPECT_EQ(y, -kR * band);
}

TEST(Goode, InterruptionsAndFailures)
{
    struct Case {
        const char* what;
        double x, y;
        int err;
        const char* line;
    };
    const Case cases[] = {
        // On the equator's -40 degrees, at 60N: between the lobes of -100 and 30 degrees.
        {"northern interruption", -40 * 0.0174532925199433 * kR, 6532649.696912, -2, ""},
        // Between the lobes of -160 and -60 degrees at 20S.
        {"southern interruption", -100 * 0.0174532925199433 * kR - 1e5, -2223897.485694, -2, ""},
        {"beyond the eastern edge", 2.1e7, 0.0, -2, ""},
        {"beyond the pole", 0.0, 1.4 * kR, 252, "[goode-inverse] Input data error\n"},
    };
    for (const Case& c : cases) {
        Engine engine;
        testing::internal::CaptureStdout();
        const Result r = convert(engine, c.x, c.y, kGoode, Geo(kSphere), ScreenErrors());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.x, kUnwritten) << c.what;
    }
    Engine engine;
    testing::internal::CaptureStdout();
    const Result r = convert(engine, 0, std::nan(""), Geo(kSphere), kGoode, ScreenErrors());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[goode-forward] Iteration failed to converge\n");
    EXPECT_EQ(r.err, 251);
}

// A lobe of the interrupted Mollweide is the Mollweide projection (code 25)
// about the lobe's central meridian, moved by the lobe's false easting.
struct MollweidePoint {
    double lon, lat;
    double lobe_lon0;  // packed DMS
    double fe;         // in sphere radii
};

const MollweidePoint kLobes[] = {
    {20, 30, 60e6, -2.19988776387},                                      // western limit of lobe 0
    {60, 0, 60e6, -2.19988776387},                                       // the equator belongs to the north
    {109.5, 70, 60e6, -2.19988776387},  {110, 30, -170e6, -0.15713484},  // lobe 1 runs from 110 eastward round to -100
    {180, 60, -170e6, -0.15713484},     {-180, 5, -170e6, -0.15713484},   {-100.5, 45, -170e6, -0.15713484},
    {-100, 30, -30e6, 2.04275292359},   {19.5, 89, -30e6, 2.04275292359}, {20, -30, 90e6, -1.72848324304},
    {139.5, -50, 90e6, -1.72848324304}, {140, -30, -140e6, 0.31426968},   {180, -10, -140e6, 0.31426968},
    {-70.5, -45, -140e6, 0.31426968},   {-70, -30, -20e6, 2.19988776387}, {19.5, -89, -20e6, 2.19988776387},
};

TEST(InterruptedMollweide, LobesAreMovedMollweideMaps)
{
    Engine engine;
    for (const MollweidePoint& p : kLobes) {
        CallFrame mollweide{25, 0, 2, kSphere};
        mollweide.parm[4] = p.lobe_lon0;
        const Result m = convert(engine, p.lon, p.lat, Geo(kSphere), mollweide);
        const Result g = convert(engine, p.lon, p.lat, Geo(kSphere), kInterrupted);
        ASSERT_EQ(g.err, 0) << p.lon << " " << p.lat;
        EXPECT_NEAR(g.x, m.x + p.fe * kR, 1e-6) << p.lon << " " << p.lat;
        EXPECT_NEAR(g.y, m.y, 1e-6) << p.lon << " " << p.lat;
        const Result back = convert(engine, g.x, g.y, kInterrupted, Geo(kSphere));
        ASSERT_EQ(back.err, 0) << p.lon << " " << p.lat;
        EXPECT_NEAR(std::remainder(back.x - p.lon, 360.0) * std::cos(p.lat * 0.0174532925199433), 0.0, 1e-9)
            << p.lon << " " << p.lat;
        EXPECT_NEAR(back.y, p.lat, 1e-9) << p.lon << " " << p.lat;
    }
}

TEST(InterruptedMollweide, PointsOffTheLobesGiveMinusTwoSilently)
{
    // Lobes 0 and 1 meet on the equator at x = -sqrt(2) R; at 70N the seam lies in a gap.
    const double seam = (-2.19988776387 + 0.900316316158 * 50 * 0.0174532925199433) * kR;
    const double y70 = 1.4142135623731 * kR * 0.9;
    const std::pair<double, double> points[] = {
        {seam, y70}, {seam - 1000, y70}, {seam + 1000, y70}, {3e7, 0.0}, {0.0, 1.5 * kR}, {0.0, -1.5 * kR},
    };
    for (const auto& [x, y] : points) {
        Engine engine;
        testing::internal::CaptureStdout();
        const Result r = convert(engine, x, y, kInterrupted, Geo(kSphere), ScreenErrors());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << x << " " << y;
        EXPECT_EQ(r.err, -2) << x << " " << y;
        EXPECT_EQ(r.x, kUnwritten) << x << " " << y;
    }
}

}  // namespace
}  // namespace orvalis::engine
