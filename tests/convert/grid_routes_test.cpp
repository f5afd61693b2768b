// Conversions through NTv2 grids, on small grids the tests write: the shifts
// at and between their nodes are known by hand (support/ntv2_writer.h).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "support/ntv2_writer.h"
#include "support/temp_files.h"

namespace orvalis::convert {
namespace {

using test_ntv2::ItalySample;
using test_ntv2::Ntv2File;
using test_ntv2::WriteNtv2;

constexpr System kGeoRoma40{kGeographic, 0, kRoma40};
constexpr System kGeoEd50{kGeographic, 0, kEd50};
constexpr System kGeoWgs84{kGeographic, 0, kWgs84};
constexpr System kGeoRdn2008{kGeographic, 0, kRdn2008};
constexpr System kGbEast{kGaussBoaga, 33, kRoma40};
constexpr System kItalyRdn2008{kItalyZone, 0, kRdn2008};
constexpr System kUtm33Etrs89{kUtm, 33, kEtrs89};

constexpr double kSecond = 1.0 / 3600.0;

class GridRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ROMA40 -> RDN2008 with the sample's shifts; ED50 -> ETRS89 with one
        // shift everywhere, 3" east and 2" south.
        WriteNtv2(dir_ / "roma40.gsb", ItalySample());
        Ntv2File ed50 = ItalySample("ED50", "ETRS89");
        for (test_ntv2::NodeShift& shift : ed50.subgrids.front().shifts)
            shift = {3.0, -2.0};
        WriteNtv2(dir_ / "ed50.gsb", ed50);
        roma40_ = std::make_shared<const grids::Grid>(dir_ / "roma40.gsb");
        ed50_ = std::make_shared<const grids::Grid>(dir_ / "ed50.gsb");
    }

    test_files::TempDir dir_;
    std::shared_ptr<const grids::Grid> roma40_;
    std::shared_ptr<const grids::Grid> ed50_;
};

// The grid, not the local corrections, converts a point it covers: by its
// shift (the centre of the south-west cell: the mean of its four nodes),
// forward and back, between any of the systems on either side.
TEST_F(GridRoutes, GridConvertsWhatItCovers)
{
    const ConversionOptions options{.grids = {roma40_}};
    double x = 12.5, y = 41.5;
    PointMethod method;
    ASSERT_EQ(Conversion(kGeoRoma40, kGeoRdn2008, options).Convert(x, y, method), PointStatus::Converted);
    EXPECT_NEAR(x, 12.5 + 1.0625 * kSecond, 1e-9);
    EXPECT_NEAR(y, 41.5 + 1.9375 * kSecond, 1e-9);
    EXPECT_EQ(method.first, roma40_.get());
    EXPECT_EQ(method.second, nullptr);
    EXPECT_FALSE(method.fallback);

    // The corrections put the point elsewhere.
    double corrX = 12.5, corrY = 41.5;
    ASSERT_EQ(Conversion(kGeoRoma40, kGeoRdn2008).Convert(corrX, corrY, method), PointStatus::Converted);
    EXPECT_EQ(method.first, nullptr);
    EXPECT_GT(std::hypot(corrX - x, corrY - y), kSecond);

    // Back through the inverse of the same grid.
    ASSERT_EQ(Conversion(kGeoWgs84, kGeoRoma40, options).Convert(x, y, method), PointStatus::Converted);
    EXPECT_NEAR(x, 12.5, 1e-9);
    EXPECT_NEAR(y, 41.5, 1e-9);
    EXPECT_EQ(method.first, roma40_.get());

    // Unprojected, shifted, projected. Gauss-Boaga East of 12.5°E 41.5°N on
    // ROMA40 and the Italy zone of the shifted point, from PROJ:
    //   echo 12.5 41.5 | cs2cs -f %.6f +proj=longlat +ellps=intl +to +proj=tmerc +lon_0=15 +k=0.9996 +x_0=2520000 +ellps=intl
    //   echo 12.500295138889 41.500538194444 | cs2cs -f %.6f +proj=longlat +ellps=GRS80
    //       +to +proj=tmerc +lon_0=12 +k=0.9985 +x_0=7000000 +ellps=GRS80  (one line)
    x = 2311325.370281, y = 4597362.600211;
    ASSERT_EQ(Conversion(kGbEast, kItalyRdn2008, options).Convert(x, y, method), PointStatus::Converted);
    EXPECT_NEAR(x, 7041709.788584, 0.001);
    EXPECT_NEAR(y, 4589388.859912, 0.001);
    EXPECT_EQ(method.first, roma40_.get());
    ASSERT_EQ(Conversion(kItalyRdn2008, kGbEast, options).Convert(x, y, method), PointStatus::Converted);
    EXPECT_NEAR(x, 2311325.370281, 0.001);
    EXPECT_NEAR(y, 4597362.600211, 0.001);
}

// ROMA40 <-> ED50 through both grids: forward on the ROMA40 grid, then back on
// the ED50 grid (its constant shift taken off).
TEST_F(GridRoutes, Roma40ToEd50ThroughTwoGrids)
{
    const ConversionOptions options{.grids = {roma40_, ed50_}};
    double x = 12.5, y = 41.5;
    PointMethod method;
    const Conversion conversion(kGeoRoma40, kGeoEd50, options);
    ASSERT_TRUE(conversion.UsesGrids());
    ASSERT_EQ(conversion.Convert(x, y, method), PointStatus::Converted);
    EXPECT_NEAR(x, 12.5 + (1.0625 - 3.0) * kSecond, 1e-9);
    EXPECT_NEAR(y, 41.5 + (1.9375 + 2.0) * kSecond, 1e-9);
    EXPECT_EQ(method.first, roma40_.get());
    EXPECT_EQ(method.second, ed50_.get());

    ASSERT_EQ(Conversion(kGeoEd50, kGeoRoma40, options).Convert(x, y, method), PointStatus::Converted);
    EXPECT_NEAR(x, 12.5, 1e-9);
    EXPECT_NEAR(y, 41.5, 1e-9);
    EXPECT_EQ(method.first, ed50_.get());
    EXPECT_EQ(method.second, roma40_.get());

    // One of the two grids serves ED50 <-> ETRS89 alone (UTM 33 of 12.5°E 41.5°N
    // shifted by 3" and -2": within a millimetre of the unshifted point's
    // projection moved by the shift, so only the method and status are checked).
    x = 12.5, y = 41.5;
    ASSERT_EQ(Conversion(kGeoEd50, kUtm33Etrs89, options).Convert(x, y, method), PointStatus::Converted);
    EXPECT_EQ(method.first, ed50_.get());
    EXPECT_EQ(method.second, nullptr);
}

// Conversions no loaded grid serves take the routes as without grids.
TEST_F(GridRoutes, OtherConversionsTakeTheRoutes)
{
    struct Case {
        System from, to;
        std::vector<std::shared_ptr<const grids::Grid>> grids;
    };
    const Case cases[] = {
        {kGeoRoma40, kGeoEd50, {roma40_}},   // the second grid is missing
        {kGeoEd50, kGeoWgs84, {roma40_}},    // not the grid's pair
        {kGeoWgs84, kGeoRdn2008, {roma40_}}, // one datum for the grids
        {kGeoRoma40, kGbEast, {roma40_}},
    };
    for (const Case& c : cases) {
        const Conversion withGrids(c.from, c.to, {.grids = c.grids});
        EXPECT_FALSE(withGrids.UsesGrids());
        double x = 12.5, y = 41.5, routeX = 12.5, routeY = 41.5;
        PointMethod method;
        EXPECT_EQ(withGrids.Convert(x, y, method), Conversion(c.from, c.to).Convert(routeX, routeY));
        EXPECT_EQ(x, routeX);
        EXPECT_EQ(y, routeY);
        EXPECT_EQ(method.first, nullptr);
    }
}

// A point no grid covers (Milan) is refused, or with the fallback converted by
// the routes and counted.
TEST_F(GridRoutes, PointsNoGridCoversAreRefusedOrFallBack)
{
    double x = 9.19, y = 45.46;
    PointMethod method;
    EXPECT_EQ(Conversion(kGeoRoma40, kGeoWgs84, {.grids = {roma40_}}).Convert(x, y, method),
              PointStatus::OutsideGrids);
    EXPECT_TRUE(std::isnan(x) && std::isnan(y));

    const Conversion fallback(kGeoRoma40, kGeoWgs84, {.grids = {roma40_}, .gridFallback = true});
    const Conversion copy = fallback;
    double routeX = 9.19, routeY = 45.46;
    ASSERT_EQ(Conversion(kGeoRoma40, kGeoWgs84).Convert(routeX, routeY), PointStatus::Converted);
    for (const Conversion* conversion : {&fallback, &copy}) {
        x = 9.19, y = 45.46;
        ASSERT_EQ(conversion->Convert(x, y, method), PointStatus::Converted);
        EXPECT_EQ(x, routeX);
        EXPECT_EQ(y, routeY);
        EXPECT_TRUE(method.fallback);
        EXPECT_EQ(method.first, nullptr);
    }
    // A covered point is no fallback; the count is shared by the copies.
    x = 12.5, y = 41.5;
    ASSERT_EQ(fallback.Convert(x, y, method), PointStatus::Converted);
    EXPECT_FALSE(method.fallback);
    EXPECT_EQ(fallback.FallbackCount(), 2u);
    EXPECT_EQ(copy.FallbackCount(), 2u);

    // Outside the grid on the second step of two.
    x = 12.5, y = 41.5;
    Ntv2File small = ItalySample("ED50", "ETRS89");
    small.subgrids.front().west = 14.5;  // 14.5..16.5°E
    WriteNtv2(dir_ / "east.gsb", small);
    const auto east = std::make_shared<const grids::Grid>(dir_ / "east.gsb");
    EXPECT_EQ(Conversion(kGeoRoma40, kGeoEd50, {.grids = {roma40_, east}}).Convert(x, y), PointStatus::OutsideGrids);
}

// The first grid of a pair that covers the point converts it; a grid whose
// header names are not known serves the pair it is given.
TEST_F(GridRoutes, FirstCoveringGridOfThePair)
{
    Ntv2File unknown = ItalySample("MYDATUM", "OTHER");
    unknown.subgrids.front().west = 8;  // 8..10°E
    WriteNtv2(dir_ / "unknown.gsb", unknown);
    const auto unnamed = std::make_shared<const grids::Grid>(dir_ / "unknown.gsb");
    const auto stated = std::make_shared<const grids::Grid>(
        dir_ / "unknown.gsb", grids::DatumPair{grids::GridDatum::Roma40, grids::GridDatum::Etrs89});
    EXPECT_FALSE(Conversion(kGeoRoma40, kGeoWgs84, {.grids = {unnamed}}).UsesGrids());

    const Conversion conversion(kGeoRoma40, kGeoWgs84, {.grids = {stated, roma40_}});
    PointMethod method;
    double x = 9.0, y = 41.0;  // a node of the western grid: 1.5", 2.5"
    ASSERT_EQ(conversion.Convert(x, y, method), PointStatus::Converted);
    EXPECT_EQ(method.first, stated.get());
    EXPECT_NEAR(x, 9.0 + 1.5 * kSecond, 1e-9);
    EXPECT_NEAR(y, 41.0 + 2.5 * kSecond, 1e-9);
    x = 13.0, y = 42.0;  // only in the sample: 1.25", 2.25"
    ASSERT_EQ(conversion.Convert(x, y, method), PointStatus::Converted);
    EXPECT_EQ(method.first, roma40_.get());
    EXPECT_NEAR(x, 13.0 + 1.25 * kSecond, 1e-9);
    EXPECT_NEAR(y, 42.0 + 2.25 * kSecond, 1e-9);
}

// Arrays spread over threads, each thread on shifters of its own, give what
// one thread gives.
TEST_F(GridRoutes, ThreadsGiveTheSameResults)
{
    const Conversion conversion(kGbEast, kGeoRdn2008, {.grids = {roma40_, ed50_}, .gridFallback = true});
    constexpr std::size_t kPoints = 13000;
    std::vector<double> x(kPoints), y(kPoints);
    for (std::size_t i = 0; i < kPoints; ++i) {
        x[i] = 2250000.0 + static_cast<double>(i % 130) * 1000.0;  // part of them west of the grid
        y[i] = 4550000.0 + static_cast<double>(i / 130) * 1000.0;
    }
    std::vector<double> x1 = x, y1 = y, x2 = x, y2 = y;
    std::vector<PointStatus> s1(kPoints), s2(kPoints);
    ConvertOnThreads(conversion, x1, y1, s1, 1);
    const std::size_t fallbacks = conversion.FallbackCount();
    EXPECT_GT(fallbacks, 0u);
    EXPECT_LT(fallbacks, kPoints);
    ConvertOnThreads(conversion, x2, y2, s2, 3);
    EXPECT_EQ(conversion.FallbackCount(), 2 * fallbacks);
    for (std::size_t i = 0; i < kPoints; ++i) {
        ASSERT_EQ(s1[i], s2[i]) << i;
        ASSERT_EQ(x1[i], x2[i]) << i;
        ASSERT_EQ(y1[i], y2[i]) << i;
    }
}

}  // namespace
}  // namespace orvalis::convert
