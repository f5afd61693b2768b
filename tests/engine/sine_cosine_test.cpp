#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "engine/exponential_arc_tangent.h"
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

// The exponential, arc tangent and inverse hyperbolic tangent written without
// the C library: within one to a few units in the last place of its values,
// over dense tables, with the library's answer for the arguments beyond.
TEST(ExponentialArcTangent, AgreeWithTheLibrary)
{
    double worst_exp = 0.0, worst_atan2 = 0.0;
    for (int i = -200000; i <= 200000; ++i) {
        const double x = i * 3.7e-4;
        worst_exp = std::fmax(worst_exp, Ulps(exponential(x), std::exp(x)));
        // Points all around the circle, at radii from 1e-3 to 1e3.
        const double angle = i * 1.6e-5, radius = std::pow(10.0, (i % 7) - 3.0);
        const double y = radius * std::sin(angle), x2 = radius * std::cos(angle);
        worst_atan2 = std::fmax(worst_atan2, Ulps(arc_tangent2(y, x2), std::atan2(y, x2)));
    }
    double worst_atanh = 0.0;
    for (int i = -100000; i <= 100000; ++i) {
        const double q = i * 2.6e-6;  // to 0.26, past the series' reach
        worst_atanh = std::fmax(worst_atanh, Ulps(inverse_hyperbolic_tangent(q), std::atanh(q)));
    }
    EXPECT_LE(worst_exp, 1.0);
    EXPECT_LE(worst_atanh, 2.0);
    EXPECT_LE(worst_atan2, 3.0);
    for (const double x : {800.0, -800.0, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(exponential(x), std::exp(x)) << x;
    EXPECT_TRUE(std::isnan(exponential(std::nan(""))));
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [y, x] : {std::pair{0.0, 0.0}, {-0.0, -1.0}, {1.0, inf}, {inf, -inf}, {0.0, -2.0}, {-0.0, 3.0}})
        EXPECT_EQ(arc_tangent2(y, x), std::atan2(y, x)) << y << " " << x;
}

}  // namespace
}  // namespace orvalis::engine
