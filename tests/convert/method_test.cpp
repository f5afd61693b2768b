#include <gtest/gtest.h>

#include <vector>

#include "convert/conversion.h"
#include "convert/method.h"
#include "text/string_table.h"

namespace orvalis::convert {
namespace {

constexpr System kGbEast{kGaussBoaga, 33, kRoma40};
constexpr System kGeoWgs84{kGeographic, 0, kWgs84};
constexpr System kUtm33Wgs84{kUtm, 33, kWgs84};

// Points in several correction regions and one refused: the tally counts the
// converted ones per method, the regions as one, and the text states each
// method once with the accuracy the README documents.
TEST(MethodTally, ArrayCallsCountConvertedPointsPerMethod)
{
    const Conversion corrected(kGbEast, kGeoWgs84);
    // Bari, Rome, Palermo (East zone), then a West easting refused.
    std::vector<double> x{2674000, 2312000, 2357000, 1520000};
    std::vector<double> y{4553000, 4640000, 4220000, 5030000};
    std::vector<PointStatus> status(x.size());
    std::vector<PointMethod> methods(x.size());
    corrected.Convert(x, y, status, methods);
    EXPECT_EQ(status[3], PointStatus::OtherGaussBoagaZone);
    EXPECT_EQ(methods[3].kind, MethodKind::None);
    EXPECT_EQ(methods[0].kind, MethodKind::LocalCorrections);
    EXPECT_NE(methods[0].correction, 0);

    const Conversion projected(kGeoWgs84, kUtm33Wgs84);
    std::vector<double> lon{12.5, 15.0}, lat{41.9, 40.5};
    std::vector<PointStatus> projectedStatus(2);
    projected.Convert(lon, lat, projectedStatus);
    std::vector<double> moreLon{16.8}, moreLat{41.1};
    projected.Convert(moreLon, moreLat, std::span(projectedStatus).first(1));

    ASSERT_EQ(corrected.Methods().Entries().size(), 1u);
    EXPECT_EQ(corrected.Methods().Entries()[0].count, 3u);
    EXPECT_EQ(TallyText(corrected.Methods(), text::kItalian), "correzioni locali: 3 punti, ±5 m");
    EXPECT_EQ(TallyText(projected.Methods(), text::kEnglish), "projection on the same datum: 3 points, exact (< 1 mm)");
    // Copies share the count.
    const Conversion copy = projected;
    EXPECT_EQ(copy.Methods().Entries()[0].count, 3u);
}

// Points spread over threads are counted as on one: the same tally, the same text.
TEST(MethodTally, ThreadsMergeTheirCounts)
{
    constexpr std::size_t kPoints = 20000;
    std::vector<double> x(kPoints), y(kPoints);
    for (std::size_t i = 0; i < kPoints; ++i) {
        x[i] = 2300000 + static_cast<double>(i % 400) * 1000;
        y[i] = 4200000 + static_cast<double>(i / 50) * 1000;
    }
    std::vector<PointStatus> status(kPoints);
    const Conversion one(kGbEast, kGeoWgs84), four(kGbEast, kGeoWgs84);
    std::vector<double> x1 = x, y1 = y;
    ConvertOnThreads(one, x1, y1, status, 1);
    ConvertOnThreads(four, x, y, status, 4);
    EXPECT_EQ(TallyText(one.Methods(), text::kEnglish), TallyText(four.Methods(), text::kEnglish));
    EXPECT_FALSE(TallyText(four.Methods(), text::kEnglish).empty());
}

TEST(MethodTally, TextGroupsThousandsMostPointsFirst)
{
    MethodTally tally;
    tally.Add({.kind = MethodKind::Projection}, 2);
    tally.Add({.kind = MethodKind::LocalCorrections, .correction = 5}, 1'204);
    tally.Add({.kind = MethodKind::LocalCorrections, .correction = 2}, 1);
    tally.Add({.kind = MethodKind::LocalCorrections, .fallback = true}, 1);
    EXPECT_EQ(TallyText(tally, text::kEnglish),
              "local corrections: 1,205 points, ±5 m\n"
              "projection on the same datum: 2 points, exact (< 1 mm)\n"
              "local corrections, outside the grids: 1 point, ±5 m");
    EXPECT_EQ(TallyText(MethodTally{}, text::kItalian), "");
}

}  // namespace
}  // namespace orvalis::convert
