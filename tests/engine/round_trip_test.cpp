#include <gtest/gtest.h>

#include <cmath>

#include "call.h"
#include "projection_frames.h"
#include "state_plane_files.h"

namespace orvalis::engine {
namespace {

using namespace testing_support;

// Geographic points from west to east and south to north, bounds included (degrees).
struct Grid {
    double west, east, lon_step, south, north, lat_step;
};

// 60 degrees either side of a centre meridian, 85 degrees either side of the equator.
constexpr Grid Around(double lon0)
{
    return {lon0 - 60, lon0 + 60, 15, -85, 85, 10};
}
// The world maps' grid stops short of their edge, the meridian opposite the
// central one (-170): there Van der Grinten's cubic has a double root and
// gives the latitude back to a few centimetres only.
constexpr Grid kWorld{-165, 180, 15, -85, 85, 15};
// A zone 3 degrees either side of a central meridian.
constexpr Grid Zone(double lon0)
{
    return {lon0 - 3, lon0 + 3, 1, -80, 84, 8};
}

// Tolerances in degrees, along the meridian and along the parallel. 1e-10
// degrees is 11 micrometres on the ground.
constexpr double kTight = 1e-10;
// Snyder's Transverse Mercator series (chapter 8) are cut off in powers of
// the distance from the central meridian, and the inverse undoes the forward
// only to 0.4 mm 3 degrees from it, 1.1 mm at 3.5.
constexpr double kTransverseMercatorSeries = 1e-8;
// The space oblique Mercator iterations are fixed-point ones, stopped at a
// step of 1e-10 rad.
constexpr double kFixedPointIterations = 1e-9;

struct Domain {
    NamedFrame setup;
    Grid grid;
    int refused;  // the code the forward gives for the points it cannot project, else 0
    double tolerance;
};

// Geographic -> projected -> geographic through convcoord, for every code,
// over a grid of its domain: catches the inverse branches (quadrants, signs,
// hemispheres, lobes) that reference points miss. A point the projection
// refuses by its documented check is skipped; any other failure fails.
TEST(RoundTrip, EveryCodeOverAGridOfItsDomain)
{
    const Domain domains[] = {
        {{"geographic", {0, 0, 4, 4}}, {-180, 180, 30, -90, 90, 15}, 0, kTight},
        {{"UTM 32 ED50", Utm(32, 4)}, Zone(9), 0, kTransverseMercatorSeries},
        {{"UTM -33 WGS84", Utm(-33, 12)}, Zone(15), 0, kTransverseMercatorSeries},
        // The state plane with a zone of each projection it drives.
        {{"state plane 101, Transverse Mercator", StatePlane(101, kNad83)},
         {-88, -83.5, 0.5, 30, 35, 0.5},
         0,
         kTransverseMercatorSeries},
        {{"state plane 3900, Lambert", StatePlane(3900, kNad83)}, {-83.5, -78.5, 0.5, 32, 35.5, 0.5}, 0, kTight},
        {{"state plane 5001, Hotine", StatePlane(5001, kNad83)}, {-141, -129, 1, 54, 60, 0.5}, 0, kTight},
        {{"state plane 5400, polyconic", StatePlane(5400, kNad27)}, {144.5, 145, 0.1, 13.2, 13.7, 0.1}, 0, kTight},
        {kAlbers, Around(-96), 0, kTight},
        {kAlbersSouth, Around(20), 0, kTight},
        {kLambert, Around(-96), 0, kTight},
        {kLambertWgs84, Around(-96), 0, kTight},
        {kLambertOneParallel, Around(10), 0, kTight},
        {kMercator, Around(-75), 0, kTight},
        {kMercatorTrueScale40, Around(10), 0, kTight},
        {kPolarStereographicNorth, Around(-100), 0, kTight},
        {kPolarStereographicSouth, Around(0), 0, kTight},
        {kPolarStereographicTrueAtPole, Around(0), 0, kTight},
        {kPolarStereographicTrueAtSouthPole, Around(45), 0, kTight},
        {kPolyconic, Around(-96), 0, kTight},
        {kEquidistantConic, Around(-96), 0, kTight},
        {kEquidistantConicOneParallel, Around(10), 0, kTight},
        {{"transverse mercator",
          Projected(9, 0, {{2, 0.9999}, {4, -96000000}, {5, 23000000}, {6, 200000}, {7, -100000}})},
         Zone(-96),
         0,
         kTransverseMercatorSeries},
        {kStereographic, Around(-100), 103, kTight},
        {kStereographicNorthPolar, Around(30), 103, kTight},
        {kLambertAzimuthal, Around(-100), 113, kTight},
        {kLambertAzimuthalSouthPolar, Around(30), 113, kTight},
        {kAzimuthalEquidistant, Around(-100), 123, kTight},
        {kAzimuthalEquidistantEquatorial, Around(30), 123, kTight},
        {kGnomonic, Around(-100), 133, kTight},
        {kOrthographic, Around(-100), 143, kTight},
        {kVerticalPerspective, Around(-100), 153, kTight},
        {{"sinusoidal", World(16, 10e6, 5e5, -1e6)}, kWorld, 0, kTight},
        {{"equirectangular", Projected(17, kSphere, {{4, 10000000}, {5, 30000000}, {6, 500000}, {7, -1000000}})},
         kWorld,
         0,
         kTight},
        {{"Miller", World(18, 10e6, 5e5, -1e6)}, kWorld, 0, kTight},
        {{"Van der Grinten", World(19, 10e6, 5e5, -1e6)}, kWorld, 0, kTight},
        {kObliqueMercatorAzimuth, Around(-133.6666666666667), 205, kTight},
        {kObliqueMercatorAzimuthSouth, Around(20), 205, kTight},
        {kObliqueMercatorTwoPoints, Around(-90), 205, kTight},
        {{"Robinson", World(21, 10e6, 5e5, -1e6)}, kWorld, 0, kTight},
        // Where path 16 runs over the Americas.
        {{"space oblique mercator, Landsat 5 path 16",
          Projected(22, 12, {{2, 5}, {3, 16}, {6, 500000}, {7, -1000000}, {12, 1}})},
         {-100, -50, 5, -60, 80, 10},
         0,
         kFixedPointIterations},
        {{"space oblique mercator, the same orbit given",
          Projected(22, 12, {{3, 98012000.0}, {4, 104034044.2918455}, {8, 98.88412020000001}})},
         {-100, -50, 5, -60, 80, 10},
         0,
         kFixedPointIterations},
        {{"Alaska conformal", Projected(23, 0, {{6, 500000}, {7, -1000000}})},
         {-175, -130, 2.5, 52, 72, 2.5},
         0,
         kTight},
        // The interrupted maps have no central meridian: the grid runs over
        // the lobe limits -100, -40, -20 and 80 and their eastern edge.
        {{"Goode", Projected(24, kSphere, {})}, {-175, 180, 15, -85, 85, 15}, 0, kTight},
        {{"Mollweide", World(25, 10e6, 5e5, -1e6)}, kWorld, 0, kTight},
        {{"interrupted Mollweide", Projected(26, kSphere, {})}, {-175, 180, 15, -85, 85, 15}, 0, kTight},
        {{"Hammer", World(27, 10e6, 5e5, -1e6)}, kWorld, 0, kTight},
        {{"Wagner IV", World(28, 10e6, 5e5, -1e6)}, kWorld, 0, kTight},
        {{"Wagner VII", World(29, 10e6, 5e5, -1e6)}, kWorld, 0, kTight},
        {{"oblated equal-area",
          Projected(30, kSphere,
                    {{2, 1}, {3, 2}, {4, 10000000}, {5, 45000000}, {8, 30000000}, {6, 500000}, {7, -1000000}})},
         {-10, 30, 5, 30, 60, 5},
         0,
         kTight},
        // Italy: the East zone reaches 3.5 degrees east of its meridian.
        {{"Gauss-Boaga West", GaussBoaga(32)}, {6, 12, 0.5, 36, 47.5, 0.5}, 0, kTransverseMercatorSeries},
        {{"Gauss-Boaga East", GaussBoaga(33)}, {12, 18.5, 0.5, 36, 47.5, 0.5}, 0, kTransverseMercatorSeries},
    };

    const StatePlaneFiles files;
    for (const Domain& d : domains) {
        Engine engine;
        const CallFrame geo = Geo(d.setup.frame.datum);
        int projected = 0;
        for (double lon = d.grid.west; lon <= d.grid.east; lon += d.grid.lon_step) {
            for (double lat = d.grid.south; lat <= d.grid.north; lat += d.grid.lat_step) {
                const Result f =
                    ConvertWithFiles(engine, lon, lat, geo, d.setup.frame, files.nad27, files.nad83).result;
                if (d.refused != 0 && f.err == d.refused)
                    continue;
                ASSERT_EQ(f.err, 0) << d.setup.name << ": " << lon << " " << lat;
                ++projected;
                const Result i =
                    ConvertWithFiles(engine, f.x, f.y, d.setup.frame, geo, files.nad27, files.nad83).result;
                ASSERT_EQ(i.err, 0) << d.setup.name << ": " << lon << " " << lat;
                // Along the parallel, which shrinks towards a pole.
                EXPECT_NEAR(std::remainder(i.x - lon, 360.0) * std::cos(lat * 0.0174532925199433), 0.0, d.tolerance)
                    << d.setup.name << ": " << lon << " " << lat;
                EXPECT_NEAR(i.y, lat, d.tolerance) << d.setup.name << ": " << lon << " " << lat;
            }
        }
        EXPECT_GT(projected, 20) << d.setup.name;
    }
}

}  // namespace
}  // namespace orvalis::engine
