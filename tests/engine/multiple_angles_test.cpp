#include <gtest/gtest.h>

#include <cmath>

#include "engine/helpers.h"

namespace orvalis::engine {
namespace {

// The latitude iterations carry sin/cos along by angle addition instead of new
// sincos calls; every step size must stay within a few units in the last place.
TEST(MultipleAngles, AdvanceAgreesWithTheLibrary)
{
    for (double phi = -1.5; phi <= 1.5; phi += 0.05) {
        for (double step : {1e-11, 4e-8, 3e-5, 5e-5, 2e-4, 4.9e-3, 5.1e-3, 0.3, -2e-3, -7e-6}) {
            MultipleAngles a(phi);
            a.advance(step);
            const double p = phi + step;
            EXPECT_NEAR(a.sin(), std::sin(p), 4e-16) << phi << " " << step;
            EXPECT_NEAR(a.cos(), std::cos(p), 4e-16) << phi << " " << step;
            EXPECT_NEAR(a.sin2(), std::sin(2 * p), 8e-16) << phi << " " << step;
            EXPECT_NEAR(a.sin4(), std::sin(4 * p), 2e-15) << phi << " " << step;
            EXPECT_NEAR(a.sin6(), std::sin(6 * p), 4e-15) << phi << " " << step;
        }
    }
}

TEST(AdjustLon, WrapsIntoHalfTurns)
{
    struct Case {
        double in, out;
    };
    const Case cases[] = {
        {0.5, 0.5}, {kPi, kPi}, {-kPi, -kPi}, {kPi + 0.5, 0.5 - kPi}, {-kPi - 0.5, kPi - 0.5}, {3 * kTwoPi + 0.25, 0.25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(adjust_lon(c.in), c.out, 1e-12) << c.in;
    EXPECT_TRUE(std::isnan(adjust_lon(std::nan(""))));
}

}  // namespace
}  // namespace orvalis::engine
