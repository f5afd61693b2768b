#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "convert/conversion.h"

namespace orvalis::convert {
namespace {

constexpr System kGeoRdn2008{kGeographic, 0, kRdn2008};
constexpr System kGeoEtrs89{kGeographic, 0, kEtrs89};
constexpr System kGeoWgs84{kGeographic, 0, kWgs84};
constexpr System kUtm32Rdn2008{kUtm, 32, kRdn2008};
constexpr System kUtm33Rdn2008{kUtm, 33, kRdn2008};
constexpr System kItalyRdn2008{kItalyZone, 0, kRdn2008};

struct Case {
    System from;
    double x, y;
    System to;
    double outX, outY;
    double tolerance;
};

std::string What(const Case& c)
{
    return std::to_string(c.from.system) + "/" + std::to_string(c.from.zone) + " -> " + std::to_string(c.to.system) +
           "/" + std::to_string(c.to.zone) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y);
}

// Projections on RDN2008 against PROJ, e.g.
//   echo 45.74 7.32 | cs2cs -f %.6f EPSG:6706 EPSG:7794
// (EPSG:6706 takes latitude first; 7791, 7792 are UTM 32N, 33N, 7794 the Italy
// zone). Within 4.7 degrees of the central meridian: the engine's Transverse
// Mercator series stay within a millimetre of PROJ's there, and not at the
// edges of the Italy zone (1 cm at 18.5°E).
TEST(ItalianDatums, ProjectionsOnRdn2008MatchProj)
{
    constexpr double kMm = 0.001, kDeg = 1e-8;
    const Case cases[] = {
        {kGeoRdn2008, 7.32, 45.74, kItalyRdn2008, 6636334.044223, 5070235.192632, kMm},   // Aosta
        {kGeoRdn2008, 9.19, 45.46, kItalyRdn2008, 6780551.354439, 5032350.072280, kMm},   // Milan
        {kGeoRdn2008, 12.5, 41.9, kItalyRdn2008, 7041427.998586, 4633689.575240, kMm},    // Rome
        {kGeoRdn2008, 15.08, 37.5, kItalyRdn2008, 7271976.050272, 4150226.744109, kMm},   // Catania
        {kGeoRdn2008, 13.77, 45.65, kItalyRdn2008, 7137764.539397, 5051120.275128, kMm},  // Trieste
        {kGeoRdn2008, 7.32, 45.74, kUtm32Rdn2008, 369306.214786, 5066532.816194, kMm},
        {kGeoRdn2008, 9.19, 45.46, kUtm32Rdn2008, 514854.598853, 5034070.191488, kMm},
        {kGeoRdn2008, 12.5, 41.9, kUtm33Rdn2008, 292624.875253, 4641695.877793, kMm},
        {kGeoRdn2008, 15.08, 37.5, kUtm33Rdn2008, 507071.206518, 4150344.346905, kMm},
        {kGeoRdn2008, 18.17, 40.35, kUtm33Rdn2008, 769226.119295, 4471429.722307, kMm},  // Lecce
        // echo 383642.866 5084030.814 | cs2cs -f %.6f EPSG:7791 EPSG:7794
        {kUtm32Rdn2008, 383642.866, 5084030.814, kItalyRdn2008, 6651322.573918, 5087186.418634, kMm},
        // echo 6780551.354 5032350.072 | cs2cs -f %.10f EPSG:7794 EPSG:6706
        {kItalyRdn2008, 6780551.354, 5032350.072, kGeoRdn2008, 9.1899999945, 45.4599999973, kDeg},
    };
    for (const Case& c : cases) {
        double x = c.x, y = c.y;
        ASSERT_EQ(Conversion(c.from, c.to).Convert(x, y), PointStatus::Converted) << What(c);
        EXPECT_NEAR(x, c.outX, c.tolerance) << What(c);
        EXPECT_NEAR(y, c.outY, c.tolerance) << What(c);
    }
}

// RDN2008 and ETRS89 are projected on GRS80, not on WGS84's ellipsoid. The two
// differ by a tenth of a millimetre in the northing here, less than the
// engine's own distance from PROJ; the difference is PROJ's:
//   echo 12 47 | cs2cs -f %.6f +proj=longlat +ellps=GRS80 +to +proj=tmerc +lon_0=12 +k=0.9985 +x_0=7000000 +ellps=GRS80
//   -> 5199436.138321; with +ellps=WGS84 in both places 5199436.138442.
TEST(ItalianDatums, ProjectedOnGrs80)
{
    double wgsX = 12.0, wgsY = 47.0;
    ASSERT_EQ(Conversion(kGeoWgs84, {kItalyZone, 0, kWgs84}).Convert(wgsX, wgsY), PointStatus::Converted);
    for (const int datum : {kRdn2008, kEtrs89}) {
        double x = 12.0, y = 47.0;
        ASSERT_EQ(Conversion({kGeographic, 0, datum}, {kItalyZone, 0, datum}).Convert(x, y), PointStatus::Converted);
        EXPECT_NEAR(y - wgsY, 5199436.138321 - 5199436.138442, 0.00002) << datum;
        EXPECT_NEAR(y, 5199436.138321, 0.001) << datum;
    }
}

// Without a grid RDN2008, ETRS89 and WGS84 are one datum: every route from one
// of them gives what the same route gives from WGS84, the local corrections
// and their area included.
TEST(ItalianDatums, TakenEqualToWgs84)
{
    const System targets[] = {
        {kGaussBoaga, 33, kRoma40}, {kUtm, 33, kEd50}, {kGeographic, 0, kRoma40}, kGeoWgs84, kGeoRdn2008, kGeoEtrs89};
    const double points[][2] = {{12.5, 41.9}, {15.08, 37.5}, {2.35, 48.85} /* Paris: outside */};
    for (const System& from : {kGeoRdn2008, kGeoEtrs89}) {
        for (const System& to : targets) {
            for (const auto& p : points) {
                for (const bool round : {false, true}) {
                    double x = p[0], y = p[1], wgsX = p[0], wgsY = p[1];
                    const System wgsTo = to.datum == kRdn2008 || to.datum == kEtrs89 ? kGeoWgs84 : to;
                    const PointStatus status = Conversion(from, to, {.round = round}).Convert(x, y);
                    EXPECT_EQ(status, Conversion(kGeoWgs84, wgsTo, {.round = round}).Convert(wgsX, wgsY));
                    if (status == PointStatus::Converted) {
                        EXPECT_EQ(x, wgsX) << to.system << "/" << to.datum << " " << p[0];
                        EXPECT_EQ(y, wgsY) << to.system << "/" << to.datum << " " << p[0];
                    }
                }
            }
        }
    }
    // UTM takes the routes of UTM on WGS84, projected on GRS80 instead of
    // WGS84's ellipsoid (a tenth of a millimetre apart): from and to
    // Gauss-Boaga, inside the area and out of it (Libya: the marker).
    constexpr System kGbEast{kGaussBoaga, 33, kRoma40};
    constexpr System kUtm33Wgs84{kUtm, 33, kWgs84};
    const std::pair<System, System> utm[] = {{kGbEast, kUtm33Rdn2008}, {kUtm33Rdn2008, kGbEast}};
    const std::pair<System, System> wgs[] = {{kGbEast, kUtm33Wgs84}, {kUtm33Wgs84, kGbEast}};
    const double gbPoints[][2] = {{2320000.0, 4640000.0}, {2600000.0, 3500000.0}};
    const double utmPoints[][2] = {{292624.875, 4641695.878}, {507071.207, 4150344.347}, {600000.0, 3500000.0}};
    for (int i = 0; i < 2; ++i) {
        for (const auto& p : i == 0 ? std::span<const double[2]>(gbPoints) : std::span<const double[2]>(utmPoints)) {
            double x = p[0], y = p[1], wgsX = p[0], wgsY = p[1];
            const PointStatus status = Conversion(utm[i].first, utm[i].second).Convert(x, y);
            ASSERT_EQ(status, Conversion(wgs[i].first, wgs[i].second).Convert(wgsX, wgsY)) << i << " " << p[0];
            if (status == PointStatus::Converted) {
                EXPECT_NEAR(x, wgsX, 0.001) << i << " " << p[0];
                EXPECT_NEAR(y, wgsY, 0.001) << i << " " << p[0];
            }
        }
    }
}

// The window rounds a datum kept to centimetres and a datum changed to whole metres.
TEST(ItalianDatums, RoundsAsTheRoutesDo)
{
    double x = 12.5, y = 42.0;
    ASSERT_EQ(Conversion(kGeoRdn2008, kItalyRdn2008, {.round = true}).Convert(x, y), PointStatus::Converted);
    EXPECT_DOUBLE_EQ(x, 7041363.30);
    EXPECT_DOUBLE_EQ(y, 4644780.19);
    x = 2320000.0, y = 4640000.0;
    ASSERT_EQ(Conversion({kGaussBoaga, 33, kRoma40}, kItalyRdn2008, {.round = true}).Convert(x, y),
              PointStatus::Converted);
    EXPECT_EQ(x, std::round(x));
    EXPECT_EQ(y, std::round(y));
}

// A point the routes leave outside the area is never projected from the marker.
TEST(ItalianDatums, OutsideStaysOutside)
{
    double x = 2600000.0, y = 3500000.0;  // Libya
    EXPECT_EQ(Conversion({kGaussBoaga, 33, kRoma40}, kUtm33Rdn2008).Convert(x, y), PointStatus::OutsideArea);
    EXPECT_TRUE(std::isnan(x) && std::isnan(y));
}

}  // namespace
}  // namespace orvalis::convert
