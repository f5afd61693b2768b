#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/sine_cosine.h"

namespace orvalis::engine {
namespace {

// Distance from the C library's value in units of its last place.
double Ulps(double value, double library)
{
    const double ulp = std::nextafter(std::fabs(library), std::numeric_limits<double>::infinity()) - std::fabs(library);
    return std::fabs(value - library) / ulp;
}

// Dense tables of arguments over the ranges the engine meets (latitudes,
// longitudes, their multiples) and beyond, against the C library: the two
// may differ by the rounding of each, never by more than one unit in the
// last place.
TEST(SineCosine, AgreesWithTheLibraryWithinOneUnitInTheLastPlace)
{
    struct Range {
        double from, to;
        int steps;
    };
    const Range ranges[] = {
        {-0.8, 0.8, 400001},      // no reduction, both ends of pi/4 included
        {-7.0, 7.0, 700001},      // every quadrant, twice
        {-1e-6, 1e-6, 20001},     // tiny angles
        {1.5707, 1.5709, 20001},  // cosine near its zero at pi/2
        {3.1415, 3.1417, 20001},  // sine near its zero at pi
        {-400.0, 400.0, 400001},
        {5e5, 5.2e5, 20001},  // the end of the reduction's reach, 2^19
    };
    for (const Range& range : ranges) {
        double worst_sin = 0.0, worst_cos = 0.0;
        for (int i = 0; i < range.steps; ++i) {
            const double x = range.from + (range.to - range.from) * i / (range.steps - 1);
            const SineCosine t = sine_cosine(x);
            worst_sin = std::fmax(worst_sin, Ulps(t.sin, std::sin(x)));
            worst_cos = std::fmax(worst_cos, Ulps(t.cos, std::cos(x)));
        }
        EXPECT_LE(worst_sin, 1.0) << range.from << " .. " << range.to;
        EXPECT_LE(worst_cos, 1.0) << range.from << " .. " << range.to;
    }
}

TEST(SineCosine, SpecialArguments)
{
    EXPECT_EQ(sine_cosine(0.0).sin, 0.0);
    EXPECT_FALSE(std::signbit(sine_cosine(0.0).sin));
    EXPECT_TRUE(std::signbit(sine_cosine(-0.0).sin));
    EXPECT_EQ(sine_cosine(-0.0).cos, 1.0);
    for (const double x : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        EXPECT_TRUE(std::isnan(sine_cosine(x).sin)) << x;
        EXPECT_TRUE(std::isnan(sine_cosine(x).cos)) << x;
    }
    // Far beyond the reduction's reach: the library's own values.
    for (const double x : {1e6, -3e10, 1e300}) {
        EXPECT_EQ(sine_cosine(x).sin, std::sin(x)) << x;
        EXPECT_EQ(sine_cosine(x).cos, std::cos(x)) << x;
    }
}

}  // namespace
}  // namespace orvalis::engine
