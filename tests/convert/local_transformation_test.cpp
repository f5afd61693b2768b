#include "convert/local_transformation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvalis::convert {
namespace {

// The tangent plane of a geographic output is the ellipsoidal orthographic
// projection at its origin. Reference values:
//   printf '12.01 42.01\n...' | cs2cs +proj=longlat +ellps=GRS80 +to +proj=ortho +lat_0=42 +lon_0=12 +ellps=GRS80 -f %.6f
//   printf '9.5 45.5\n...' | cs2cs +proj=longlat +ellps=intl +to +proj=ortho +lat_0=45.45 +lon_0=9.47 +ellps=intl -f %.6f
struct FrameCase {
    int datum;
    double lon0, lat0;
    double lon, lat;
    double east, north;
};
constexpr FrameCase kFrameCases[] = {
    {kRdn2008, 12, 42, 12.01, 42.01, 828.377882, 1110.782172},
    {kEtrs89, 12, 42, 11.95, 41.97, -4144.482742, -3330.979581},
    {kRdn2008, 12, 42, 12.2, 42.3, 16492.060459, 33341.967292},
    {kEd50, 9.47, 45.45, 9.5, 45.5, 2344.851008, 5557.670466},
    {kRoma40, 9.47, 45.45, 9.43, 45.41, -3131.444967, -4444.972298},
};

TEST(LocalFrame, TangentPlaneIsTheOrthographicProjectionAndReadsBack)
{
    for (const FrameCase& c : kFrameCases) {
        const LocalFrame frame(c.datum, c.lon0, c.lat0);
        double east = 0, north = 0;
        frame.ToPlane(c.lon, c.lat, east, north);
        EXPECT_NEAR(east, c.east, 1e-5) << c.lon << " " << c.lat;
        EXPECT_NEAR(north, c.north, 1e-5) << c.lon << " " << c.lat;
        double lon = 0, lat = 0;
        frame.FromPlane(east, north, lon, lat);
        EXPECT_NEAR(lon, c.lon, 1e-11);
        EXPECT_NEAR(lat, c.lat, 1e-11);
    }
}

TEST(LocalFrame, PlaneBeyondTheHorizonIsNoPoint)
{
    const LocalFrame frame(kWgs84, 12, 42);
    double lon = 0, lat = 0;
    frame.FromPlane(7e6, 0, lon, lat);
    EXPECT_TRUE(std::isnan(lon) && std::isnan(lat));
}

TEST(LocalTransformation, AppliesWithinItsRadiusOnly)
{
    // A shift of (0.5, -0.25) m around the centroid (1000, 2000), valid within 100 m.
    const System utm{kUtm, 33, kWgs84};
    const LocalTransformation local("site.json", {kGaussBoaga, 33, kRoma40}, utm, LocalModel::Shift, LocalFrame(),
                                    {.centroidEast = 1000, .centroidNorth = 2000, .toEast = 1000.5, .toNorth = 1999.75},
                                    100, 0.01);
    double x = 1060, y = 2080;  // 100 m from the centroid
    EXPECT_TRUE(local.Apply(x, y));
    EXPECT_DOUBLE_EQ(x, 1060.5);
    EXPECT_DOUBLE_EQ(y, 2079.75);
    x = 1060.1;
    y = 2080;
    EXPECT_FALSE(local.Apply(x, y));
    EXPECT_EQ(x, 1060.1);
    EXPECT_TRUE(local.Serves({kGaussBoaga, 33, kRoma40}, utm));
    EXPECT_FALSE(local.Serves({kGaussBoaga, 32, kRoma40}, utm));
    EXPECT_FALSE(local.Serves({kGaussBoaga, 33, kRoma40}, {kUtm, 33, kEd50}));
}

TEST(LocalTransformation, ConversionAppliesItAfterItsOwnStepsAndRefusesOtherSystems)
{
    const System from{kUtm, 33, kEd50};
    const System to{kGeographic, 0, kWgs84};
    double lon = 654851, lat = 4555903;
    ASSERT_EQ(Conversion(from, to).Convert(lon, lat), PointStatus::Converted);
    // A shift of 1 m east in the tangent plane at the point, within 10 m of it.
    const LocalFrame frame(kWgs84, lon, lat);
    const auto local = std::make_shared<const LocalTransformation>(
        "site.json", from, to, LocalModel::Shift, frame, LocalCoefficients{.toEast = 1.0}, 10.0, 0.005);
    const Conversion conversion(from, to, {.round = true, .local = local});
    double x = 654851, y = 4555903;
    PointMethod method;
    ASSERT_EQ(conversion.Convert(x, y, method), PointStatus::Converted);
    EXPECT_EQ(method.local, local.get());
    double east = 0, north = 0;
    frame.ToPlane(x, y, east, north);
    // Rounded to 8 decimals of a degree (about 1 mm), not the 6 of a datum change.
    EXPECT_NEAR(east, 1.0, 0.002);
    EXPECT_NEAR(north, 0.0, 0.002);
    EXPECT_EQ(x, std::round(x * 1e8) / 1e8);

    x = 654851 + 30;
    y = 4555903;
    EXPECT_EQ(conversion.Convert(x, y), PointStatus::OutsideLocal);
    EXPECT_TRUE(std::isnan(x) && std::isnan(y));
    EXPECT_THROW(Conversion({kUtm, 32, kEd50}, to, {.local = local}), std::invalid_argument);
}

}  // namespace
}  // namespace orvalis::convert
