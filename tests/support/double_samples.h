/*
 * Supplies a large set of doubles and the C library's own text for a value, so that number
 * formatting can be compared with printf.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace orvalis::test_numbers {

// What the C library's printf writes for the value.
inline std::string Printf(const char* format, double value)
{
    // Even the largest double printed with "%.6f" fits: sign, 309 digits, point and 6 decimals are
    // 317 characters. The format must stay below 400, because n is the full length even when the
    // text is cut.
    char text[400];
    const int n = std::snprintf(text, sizeof text, format, value);
    return {text, static_cast<std::size_t>(n)};
}

// Doubles of every magnitude, halfway cases of the sixth decimal among them.
inline std::vector<double> Samples()
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5e-6,
                                  -0.5e-6,
                                  0.0000025,
                                  1.0000005,
                                  2.5,
                                  654851.0,
                                  4555903.123456789,
                                  -1.0,
                                  1e300,
                                  -1.7976931348623157e308,
                                  5e-324,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed gives the same random sequence on every run.
    std::mt19937_64 random(42);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over all exponents and can also be NaN, infinite or
        // subnormal.
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        // Shifting by 11 leaves 53 bits, which a double holds exactly.
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 80)));
        // Close to a tie in the sixth decimal: 1234567 gives -1.2345675.
        values.push_back(-static_cast<double>(random() % 100000000) / 1e6 - 0.0000005);
    }
    return values;
}

}  // namespace orvalis::test_numbers
