// A program of its own, so that its conversions are the process's first:
// nothing calls BuildAreas, as a command-line program or another user of the
// library would not, and the first conversions run on many threads at once.
// Every region and sector must then give its reference result: a table filled
// at start-up, or filled lazily without a lock, gives wrong ones or none.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <latch>
#include <thread>
#include <vector>

#include "correction_case.h"

namespace orvalis::convert {
namespace {

TEST(StartUp, TheFirstConversionsOnManyThreadsGiveTheReferenceResults)
{
    constexpr std::size_t kThreads = 8;
    constexpr std::size_t kToUtm = std::size(kGaussBoagaToUtm);
    constexpr std::size_t kCases = kToUtm + std::size(kUtmToGaussBoaga);
    std::vector<std::array<double, 2>> results(kCases);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (std::size_t first = 0; first < kThreads; ++first) {
        threads.emplace_back([&, first] {
            start.arrive_and_wait();
            for (std::size_t i = first; i < kCases; i += kThreads) {
                double* out = results[i].data();
                if (i < kToUtm) {
                    const CorrectionCase& c = kGaussBoagaToUtm[i];
                    GBToUTM(c.east, c.north, c.zoneIn, &out[0], &out[1], c.zoneOut, kEd50);
                } else {
                    const CorrectionCase& c = kUtmToGaussBoaga[i - kToUtm];
                    UTMToGB(c.east, c.north, c.zoneIn, kEd50, &out[0], &out[1], c.zoneOut);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < kCases; ++i) {
        const CorrectionCase& c = i < kToUtm ? kGaussBoagaToUtm[i] : kUtmToGaussBoaga[i - kToUtm];
        EXPECT_NEAR(results[i][0], c.outEast, kCorrectionTolerance) << Describe(c);
        EXPECT_NEAR(results[i][1], c.outNorth, kCorrectionTolerance) << Describe(c);
    }
}

}  // namespace
}  // namespace orvalis::convert
