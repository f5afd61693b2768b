#include "convert/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orvalis::convert {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr System kGeoEd50{kGeographic, 0, kEd50};
constexpr System kGeoWgs84{kGeographic, 0, kWgs84};
constexpr System kGeoRoma40{kGeographic, 0, kRoma40};
constexpr System kGbWest{kGaussBoaga, 32, kRoma40};
constexpr System kGbEast{kGaussBoaga, 33, kRoma40};
constexpr System kUtm32Ed50{kUtm, 32, kEd50};
constexpr System kUtm33Ed50{kUtm, 33, kEd50};
constexpr System kUtm32Wgs84{kUtm, 32, kWgs84};
constexpr System kUtm33Wgs84{kUtm, 33, kWgs84};
constexpr System kUtm32Roma40{kUtm, 32, kRoma40};
constexpr System kUtm33Roma40{kUtm, 33, kRoma40};
constexpr System kUtm34Ed50{kUtm, 34, kEd50};

struct RouteResult {
    System from;
    double x, y;
    System to;
    bool round;
    double outX, outY;  // NaN: not convertible; (-1, -1): the outside-area marker
};

// Every route between the twelve systems above, for places inside and outside
// the area of validity, in both zones and along 12°E, as orvalis-cli point
// printed them with Snyder's Transverse Mercator series throughout
// (tests/tools/route_results.py at commit 87a9973): an implementation of the
// specified formulas independent of today's.
const RouteResult kRouteResults[] = {
#include "route_results.inc"
};

std::string Name(const System& s)
{
    return std::to_string(s.system) + "/" + std::to_string(s.zone) + "/" + std::to_string(s.datum);
}

std::string What(const RouteResult& r)
{
    return Name(r.from) + " -> " + Name(r.to) + (r.round ? " rounded" : "") + " at " + std::to_string(r.x) + ", " +
           std::to_string(r.y);
}

bool Roma40Side(const RouteResult& r)
{
    return r.from.datum == kRoma40 || r.to.datum == kRoma40;
}

bool SameSystem(const System& a, const System& b)
{
    return a.system == b.system && a.zone == b.zone && a.datum == b.datum;
}

// The table's own unrounded result of a row's input point in `to`; NaN when it holds none.
std::pair<double, double> TableResult(const RouteResult& r, const System& to)
{
    for (const RouteResult& other : kRouteResults)
        if (SameSystem(other.from, r.from) && other.x == r.x && other.y == r.y && SameSystem(other.to, to) &&
            !other.round)
            return {other.outX, other.outY};
    return {kNaN, kNaN};
}

// The area of validity, ED50 degrees, as published.
bool InArea(double lon, double lat)
{
    return 4.241666 <= lon && lon <= 21.463812 && 34.091225 <= lat && lat <= 48.848855;
}

// The table pins the routes as they were; the conversion layer refuses input
// its system cannot hold, and points outside the area on a route that
// corrects the points inside it. These rules, restated here, tell the rows
// it must refuse from the table's own values.
PointStatus ExpectedStatus(const RouteResult& r)
{
    const bool projected = r.from.system != kGeographic;
    if (r.from.system == kGaussBoaga) {
        const double falseEasting = r.from.zone == 32 ? 1500000.0 : 2520000.0;
        const double otherFalseEasting = r.from.zone == 32 ? 2520000.0 : 1500000.0;
        if (std::abs(r.x - falseEasting) > 500000.0)
            return std::abs(r.x - otherFalseEasting) <= 500000.0 ? PointStatus::OtherGaussBoagaZone
                                                                 : PointStatus::FarFromZone;
    }
    if (projected) {
        const int datum = r.from.system == kGaussBoaga ? kRoma40 : r.from.datum;
        const double lon = TableResult(r, {kGeographic, 0, datum}).first;
        const double centralMeridian = r.from.system == kGaussBoaga ? (r.from.zone == 32 ? 9.0 : 15.0)
                                                                    : 6.0 * r.from.zone - 183.0;
        if (std::isfinite(lon) && std::abs(std::remainder(lon - centralMeridian, 360.0)) > 10.0)
            return PointStatus::FarFromZone;
    } else if (!InArea(r.x, r.y) && InArea(r.y, r.x)) {
        return PointStatus::LonLatSwapped;
    }
    const auto onRoma40 = [](const System& s) { return s.system == kGaussBoaga || s.datum == kRoma40; };
    const bool corrected = onRoma40(r.from) != onRoma40(r.to) ||
                           (r.from.system == kUtm && r.to.system == kGaussBoaga) ||
                           (r.from.system == kGaussBoaga && r.to.system == kUtm) ||
                           (r.from.system == kUtm && r.from.datum == kRoma40 && r.to.system == kGeographic &&
                            r.to.datum == kRoma40);
    if (corrected) {
        const auto [lon, lat] = projected || r.from.datum != kEd50 ? TableResult(r, {kGeographic, 0, kEd50})
                                                                   : std::pair{r.x, r.y};
        if (std::isfinite(lon) && !InArea(lon, lat))
            return PointStatus::OutsideArea;
    }
    if (std::isnan(r.outX))
        return PointStatus::NotConvertible;
    if (Roma40Side(r) && r.outX == -1.0 && r.outY == -1.0)
        return PointStatus::OutsideArea;
    return PointStatus::Converted;
}

// Central meridian of a projected system, in degrees.
std::optional<double> CentralMeridian(const System& s)
{
    if (s.system == kUtm)
        return 6.0 * s.zone - 183.0;
    if (s.system == kGaussBoaga)
        return s.zone == kGaussBoagaWest ? 9.0 : 15.0;
    return std::nullopt;
}

// False easting of a projected system.
double FalseEasting(const System& s)
{
    if (s.system == kGaussBoaga)
        return s.zone == kGaussBoagaWest ? 1500000.0 : 2520000.0;
    return 500000.0;
}

// Whether Snyder's series, which the table's program used throughout, holds
// for a row: its point lies within 2.4° (the series' reach, within 0.1 mm)
// of the central meridian of every projected system it passes through.
// Beyond, the engine projects exactly and the table's numbers carry the
// series' own errors (the engine's tests hold it to PROJ there). A grid
// point more than 300 km from its meridian is beyond 2.4° at any latitude.
bool SeriesHolds(const RouteResult& r)
{
    if (r.from.system != kGeographic && std::fabs(r.x - FalseEasting(r.from)) > 300000.0)
        return false;
    double lon = r.x, lat = r.y;
    if (r.from.system != kGeographic && Conversion(r.from, {kGeographic, 0, kEd50}).Convert(lon, lat) != PointStatus::Converted)
        return false;
    std::vector<double> meridians;
    for (const System& s : {r.from, r.to})
        if (std::optional<double> m = CentralMeridian(s))
            meridians.push_back(*m);
    // Between geographic ED50 and ROMA40 the corrections pass through zone 32.
    if (r.from.system == kGeographic && r.to.system == kGeographic && Roma40Side(r))
        meridians.push_back(9.0);
    return std::ranges::all_of(meridians, [lon](double m) { return std::fabs(lon - m) <= 2.4; });
}

// Within 1e-6 m or 1e-11° where the series holds, or both NaN, or both the
// outside-area marker.
void ExpectClose(double got, double expected, bool geographic, const std::string& what)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(got)) << what << ": " << got;
    else
        EXPECT_NEAR(got, expected, geographic ? 1e-11 : 1e-6) << what;
}

TEST(Conversion, EveryRouteAgreesWithTheSeriesWhereItHolds)
{
    int compared = 0;
    for (const RouteResult& r : kRouteResults) {
        if (r.round || !SeriesHolds(r))
            continue;
        ++compared;
        const PointStatus expected = ExpectedStatus(r);
        const bool geographic = r.to.system == kGeographic;
        double x = r.x, y = r.y;
        EXPECT_EQ(Conversion(r.from, r.to).Convert(x, y), expected) << What(r);
        ExpectClose(x, expected == PointStatus::Converted ? r.outX : kNaN, geographic, What(r));
        ExpectClose(y, expected == PointStatus::Converted ? r.outY : kNaN, geographic, What(r));

        // The record's own operations give the routes' raw results, marker included.
        double rawX = kNaN, rawY = kNaN;
        ConvertRecord(CPunto(r.x, r.y, r.from.system, r.from.zone, r.from.datum), r.to, &rawX, &rawY, false);
        ExpectClose(rawX, r.outX, geographic, What(r));
        ExpectClose(rawY, r.outY, geographic, What(r));
    }
    EXPECT_GT(compared, 0);
}

// The rounded outputs, as the window shows them, are those of the table
// (centimetres, whole metres, 8 or 6 decimals of a degree) wherever the
// series holds.
TEST(Conversion, RoundedOutputsAreUnchanged)
{
    int compared = 0;
    for (const RouteResult& r : kRouteResults) {
        if (!r.round || !SeriesHolds(r))
            continue;
        ++compared;
        const PointStatus expected = ExpectedStatus(r);
        double x = r.x, y = r.y;
        EXPECT_EQ(Conversion(r.from, r.to, {.round = true}).Convert(x, y), expected) << What(r);
        if (expected != PointStatus::Converted)
            continue;
        EXPECT_EQ(x, r.outX) << What(r);
        EXPECT_EQ(y, r.outY) << What(r);
    }
    EXPECT_GT(compared, 0);
}

TEST(Conversion, TableHoldsEveryKindOfResult)
{
    std::map<PointStatus, int> seen;
    for (const RouteResult& r : kRouteResults)
        ++seen[ExpectedStatus(r)];
    EXPECT_GT(seen[PointStatus::Converted], 0);
    EXPECT_GT(seen[PointStatus::OutsideArea], 0);
    EXPECT_GT(seen[PointStatus::NotConvertible], 0);
    EXPECT_GT(seen[PointStatus::FarFromZone], 0);
    EXPECT_GT(seen[PointStatus::OtherGaussBoagaZone], 0);
}

// Bit for bit, or both NaN.
void ExpectSame(double got, double expected, const std::string& what)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(got)) << what << ": " << got;
    else
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
            << what << ": " << got << " instead of " << expected;
}

// Arrays on one thread and spread over several give the same bits as the
// points one by one; the points of each conversion are repeated so that
// every thread gets a part. Among them points beyond the series' reach.
TEST(Conversion, ArraysOnThreadsGiveTheSameBits)
{
    const std::pair<System, System> conversions[] = {
        {kGbEast, kUtm33Ed50}, {kUtm33Ed50, kGeoRoma40}, {kGeoRoma40, kGeoEd50}, {kGeoWgs84, kGbWest}};
    constexpr std::size_t kPoints = 13000;  // three parts of at least 4096 points
    for (const auto& [from, to] : conversions) {
        std::vector<const RouteResult*> rows;
        for (const RouteResult& r : kRouteResults)
            if (SameSystem(r.from, from) && SameSystem(r.to, to) && !r.round)
                rows.push_back(&r);
        ASSERT_FALSE(rows.empty());
        for (const unsigned threads : {1u, 2u, 3u}) {
            std::vector<double> x(kPoints), y(kPoints);
            for (std::size_t i = 0; i < kPoints; ++i) {
                x[i] = rows[i % rows.size()]->x;
                y[i] = rows[i % rows.size()]->y;
            }
            std::vector<PointStatus> status(kPoints);
            const Conversion conversion(from, to);
            ConvertOnThreads(conversion, x, y, status, threads);
            for (std::size_t i = 0; i < kPoints; ++i) {
                const RouteResult& r = *rows[i % rows.size()];
                const std::string what = What(r) + " on " + std::to_string(threads) + " threads";
                double oneX = r.x, oneY = r.y;
                ASSERT_EQ(status[i], conversion.Convert(oneX, oneY)) << what;
                ASSERT_EQ(status[i], ExpectedStatus(r)) << what;
                ExpectSame(x[i], oneX, what);
                ExpectSame(y[i], oneY, what);
            }
        }
    }
}

TEST(Conversion, ArraysOfDifferentLengthsAreRefused)
{
    const Conversion conversion(kUtm33Ed50, kGeoWgs84);
    std::vector<double> x(3), y(2);
    std::vector<PointStatus> status(3);
    EXPECT_THROW(conversion.Convert(x, y, status), std::invalid_argument);
    EXPECT_THROW(ConvertOnThreads(conversion, x, y, status, 2), std::invalid_argument);
    std::vector<double> y3(3);
    std::vector<PointStatus> status2(2);
    EXPECT_THROW(ConvertOnThreads(conversion, x, y3, status2, 2), std::invalid_argument);
    // Empty arrays are no error.
    EXPECT_NO_THROW(ConvertOnThreads(conversion, {}, {}, {}, 0));
}

// Without a side on ROMA40 no route is corrected: (-1, -1) is a point like any other.
TEST(Conversion, MarkerCountsOnlyWithRoma40)
{
    double x = -1.0, y = -1.0;
    EXPECT_EQ(Conversion(kGeoWgs84, kGeoWgs84).Convert(x, y), PointStatus::Converted);
    EXPECT_EQ(x, -1.0);
    EXPECT_EQ(y, -1.0);
    // Gauss-Boaga is on ROMA40 whatever datum its side names.
    x = 2600000.0, y = 3500000.0;  // Libya
    EXPECT_EQ(Conversion({kGaussBoaga, 33, kEd50}, kUtm33Ed50).Convert(x, y), PointStatus::OutsideArea);
    EXPECT_TRUE(std::isnan(x) && std::isnan(y));
}

TEST(Conversion, UnknownSystemConvertsNothing)
{
    const System statePlane{2, 3101, kEd50};
    for (const auto& [from, to] : {std::pair{statePlane, kGeoEd50}, std::pair{kGeoEd50, statePlane}}) {
        double x = 12.0, y = 42.0;
        EXPECT_EQ(Conversion(from, to).Convert(x, y), PointStatus::NotConvertible);
        EXPECT_TRUE(std::isnan(x) && std::isnan(y));
    }
}

TEST(Conversion, GeographicLatitudeIsHeldBeforeConverting)
{
    double x = 12.0, y = 95.0, heldX = 12.0, heldY = 89.999;
    const Conversion conversion(kGeoWgs84, kUtm33Wgs84);
    EXPECT_EQ(conversion.Convert(x, y), PointStatus::Converted);
    EXPECT_EQ(conversion.Convert(heldX, heldY), PointStatus::Converted);
    EXPECT_EQ(x, heldX);
    EXPECT_EQ(y, heldY);
}

}  // namespace
}  // namespace orvalis::convert
